// The list behind an amount of a report table, selecting exactly the transactions the amount adds up.
#include "reports/report_drill_down.h"

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "reports/report_builder.h"
#include "reports/report_table_layout.h"
#include "store/money_rows.h"
#include "store/plain_text.h"
#include "view/transaction_list_fill.h"

namespace {

// Turns a cell of a built report into the query that lists the transactions behind it. Conditions
// collects SQL text and values side by side; the marks are positional, so values must be added in
// the order their '?' appear. BuildReportDrillDown sets the period and heading parts, adds the
// filters for the accounts, the mode and the row, then copies text and values into the drill-down.
// PrepareDrillDown binds them, and DrillDownHasRows runs the result to see whether a row comes.
class Conditions {
public:
    // Each condition brings its own leading " AND ", so the collected text can only follow a
    // condition already written; the period takes that place.
    void And(const wxString& condition) { sql_ += " AND " + condition; }
    void Value(const wxString& value) { values_.push_back(value); }
    void AndValue(const wxString& condition, const wxString& value)
    {
        And(condition);
        Value(value);
    }
    // As the report selected its rows: column = ?, or column IN (?, ...).
    void AndSelection(const char* column, const ReportSelection& selection)
    {
        if (selection.IsAll())
            return;
        if (selection.kind == ReportSelection::Kind::One) {
            AndValue(wxString(column) + " = ?", selection.name);
            return;
        }
        wxString list;
        for (const wxString& member : selection.members) {
            list += list.empty() ? "?" : ", ?";
            Value(member);
        }
        // A group without members becomes IN (NULL), which is true for no row: it selects nothing
        // rather than everything.
        And(wxString(column) + " IN (" + (list.empty() ? wxString("NULL") : list) + ")");
    }
    const wxString& Sql() const { return sql_; }
    const wxArrayString& Values() const { return values_; }

private:
    wxString sql_;
    wxArrayString values_;
};

// The bookkeeping categories the reports over all categories leave out.
void AndNotExcluded(Conditions& conditions)
{
    wxString list;
    for (const wxString& category : ExcludedReportCategories()) {
        list += list.empty() ? "?" : ", ?";
        conditions.Value(category);
    }
    conditions.And("Categorie NOT IN (" + list + ")");
    // Escaping keeps a '%' or '_' in the translated word literal. A row whose Categorie is NULL
    // drops out as well, since NOT LIKE on NULL is not true.
    conditions.AndValue("Categorie NOT LIKE ? ESCAPE '\\'", "%" + EscapeLike(wxGetTranslation("Grouped")) + "%");
}

// A main category's row adds up the category and its sub-categories, nothing else.
void AndCategoryRow(Conditions& conditions, const wxString& name)
{
    if (name.Contains(":")) {
        conditions.AndValue("Categorie = ?", name);
        return;
    }
    // For "Food" this takes "Food" and "Food:Bread" but not "Foodstuff", because the pattern is
    // "Food:%". The brackets keep the OR from escaping the other AND conditions. Two marks, so the
    // pattern is added right after the name.
    conditions.AndValue("(Categorie = ? OR Categorie LIKE ? ESCAPE '\\')", name);
    conditions.Value(EscapeLike(name) + ":%");
}

} // namespace

namespace {

// Fills the template's marks at once, so that a name holding "$" or "?" stays as written.
wxString FillHeading(const wxString& headerTemplate, const wxString* name, const wxString& monthName,
                     const ReportSelection& accounts, const wxString& accountLabel)
{
    wxString accountsPart;
    if (accounts.IsAll()) {
        accountsPart = wxGetTranslation("for all accounts");
    } else {
        accountsPart = wxGetTranslation("for account '*'");
        accountsPart.Replace("*", accountLabel);
    }
    wxString heading;
    // One pass over the template: inserted text is never scanned again, which successive
    // replacements would do. Without a name, a '*' is copied as it stands.
    for (const wxUniChar c : headerTemplate) {
        if (c == '$')
            heading += monthName;
        else if (c == '?')
            heading += accountsPart;
        else if (c == '*' && name)
            heading += *name;
        else
            heading += c;
    }
    return heading;
}

} // namespace

wxString ReportDetailHeading(const wxString& headerTemplate, const wxString& monthName, const ReportSelection& accounts,
                             const wxString& accountLabel)
{
    return FillHeading(headerTemplate, nullptr, monthName, accounts, accountLabel);
}

std::optional<ReportDrillDown> BuildReportDrillDown(const ReportState& state, int row, int slot,
                                                    const wxString& currentYear)
{
    // Slot 0 is the whole exercise and 1 to 12 are calendar months, not column positions.
    if (row < 0 || row >= state.categories.rowCount || slot < 0 || slot > 12)
        return std::nullopt;
    const wxString name = ReportShownRowName(state, row);
    if (state.byThirdParty && name == wxGetTranslation("Totals"))
        return std::nullopt;

    ReportDrillDown drill;
    drill.slot = slot;
    drill.byThirdParty = state.byThirdParty;
    drill.budgetMode = state.budgetMode;
    drill.rowName = name;
    drill.accounts = state.choice.accounts;
    drill.accountLabel = state.choice.accounts.IsAll() ? wxString() : state.accountsTitle;
    if (slot >= 1) {
        // An exercise can run over two calendar years, so the year is looked up for the month
        // rather than taken from its start.
        const int year = ReportYearOfSlot(state, slot);
        drill.period = DatePeriod::Month(year, slot);
        drill.yearText = wxString::Format("%d", year);
    } else {
        drill.period =
            DatePeriod::Months(state.exercise.startYearNumber, state.exercise.startMonth, state.exercise.endYearNumber, state.exercise.endMonth);
        drill.yearText = currentYear;
    }
    const wxArrayString months = ReportMonthNames();
    drill.monthName = ReportSlotName(state, months, slot);

    Conditions conditions;
    const PeriodCondition period = BindPeriod(drill.period, "DateOperation");
    // The period's days go in first because its SQL stands first after WHERE; everything added
    // below follows in the same order as its text.
    for (const wxString& day : period.values)
        conditions.Value(day);
    conditions.And(kCategoryMoneyRows);
    conditions.And("Instrument != 'Update value'");
    conditions.AndSelection("Compte", state.choice.accounts);
    if (state.byThirdParty) {
        drill.modeTitle = wxGetTranslation("Details by third-party");
        conditions.AndSelection("Tier", state.choice.thirdParties);
        // Both filters apply: the report's own choice of third parties, then the one on this row.
        conditions.AndValue("Tier = ?", name);
        AndNotExcluded(conditions);
    } else {
        drill.modeTitle = wxGetTranslation("Details by category");
        const ReportSelection& categories = state.choice.categories;
        // The group's row carries the group's name, which is no category. The selection's IN list
        // already covers its members, so the row's own name is not added as a condition.
        const bool groupRow = state.categories.groupRow >= 0 && row == state.categories.groupRow;
        if (state.budgetMode) {
            // The budget report adds up only the categories under a main category of its budget.
            const wxString main = name.BeforeFirst(':');
            // "Food:Bread" is looked up as "Food". When that is not in the budget, the condition
            // "0" makes the query return no row, yet a drill-down is still handed back. The
            // category choice and the exclusions are not applied in this mode.
            if (state.budget.mainCategories.Index(main) == wxNOT_FOUND)
                conditions.And("0");
        } else {
            conditions.AndSelection("Categorie", categories);
            if (categories.IsAll())
                AndNotExcluded(conditions);
        }
        if (!groupRow)
            AndCategoryRow(conditions, name);
    }
    // In date order, rows of one day as entered: a fiscal exercise's rows are not stored in date order.
    drill.sql = wxString("SELECT ") + kFillColumns + " FROM Mouvements WHERE " + period.sql +
                conditions.Sql() + " ORDER BY DateOperation, Ordinal";
    drill.values = conditions.Values();
    if (state.budgetMode) {
        // Pending transactions count against the budget: the list shows them after the posted ones.
        const wxString columns = kFillColumns;
        const wxString where = " WHERE " + period.sql + conditions.Sql();
        // The outer SELECT names only the list's columns, so Pending orders the rows without
        // reaching the reader. DateOperation and Ordinal must be among kFillColumns, or the outer
        // ORDER BY could not see them.
        drill.sql = "SELECT " + columns + " FROM (SELECT " + columns + ", 0 AS Pending FROM Mouvements" + where +
                    " UNION ALL SELECT " + columns + ", 1 FROM MouvementsEnAttente" + where +
                    ") ORDER BY Pending, DateOperation, Ordinal";
        // The same WHERE text occurs twice, so its values are needed twice: with two days and
        // three other values, marks 1 to 5 serve the posted rows and 6 to 10 the pending ones.
        for (const wxString& value : conditions.Values())
            drill.values.push_back(value);
    }

    drill.headerTemplate = wxGetTranslation("Transactions for '*' during $ ?");
    // Only the row's name is put in here; "$" and "?" stay for ReportDetailHeading to fill.
    drill.headerTemplate.Replace("*", name);
    // Starts again from the untouched template: in headerTemplate the name is already in place,
    // and a "$" in it would be taken for the month.
    drill.heading = FillHeading(wxGetTranslation("Transactions for '*' during $ ?"), &name, drill.monthName,
                                drill.accounts, drill.accountLabel);
    return drill;
}

wxSQLite3Statement PrepareDrillDown(wxSQLite3Database& db, const ReportDrillDown& drillDown)
{
    wxSQLite3Statement statement = db.PrepareStatement(drillDown.sql);
    // SQLite numbers its marks from 1, the array from 0. Every value is bound as text.
    for (size_t i = 0; i < drillDown.values.size(); ++i)
        statement.Bind(static_cast<int>(i) + 1, drillDown.values[i]);
    return statement;
}

bool DrillDownHasRows(wxSQLite3Database& db, const ReportDrillDown& drillDown)
{
    wxSQLite3Statement statement = PrepareDrillDown(db, drillDown);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    // One row is enough to answer, so the rest is never read.
    const bool found = rows.NextRow();
    rows.Finalize();
    return found;
}
