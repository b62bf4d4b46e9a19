// The report figures: one query per report over the chosen rows, every value bound, and one pass
// that adds each transaction to its rows through hash look-ups.
#include "reports/report_builder.h"

#include <algorithm>
#include <unordered_map>

#include <wx/hashmap.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/text_dates.h"

namespace {

using RowIndex = std::unordered_map<wxString, int, wxStringHash, wxStringEqual>;

// A WHERE clause and the values bound to its '?' in order.
struct Filter {
    wxString sql;
    wxArrayString values;

    void And(const wxString& condition)
    {
        sql += sql.empty() ? condition : " AND " + condition;
    }
    void AndValue(const wxString& condition, const wxString& value)
    {
        And(condition);
        values.push_back(value);
    }
    // column = ?, or column IN (?, ...) for a group's members.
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
            values.push_back(member);
        }
        And(wxString(column) + " IN (" + list + ")");
    }
    void Append(const Filter& other)
    {
        if (other.sql.empty())
            return;
        And(other.sql);
        for (const wxString& value : other.values)
            values.push_back(value);
    }
};

wxString EscapeLike(const wxString& text)
{
    wxString escaped;
    for (const wxUniChar c : text) {
        if (c == '\\' || c == '%' || c == '_')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

wxSQLite3ResultSet Run(wxSQLite3Database& db, const wxString& sql, const wxArrayString& values)
{
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    for (size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i) + 1, values[i]);
    return statement.ExecuteQuery();
}

Filter ExcludedCategoriesFilter()
{
    Filter filter;
    const wxArrayString excluded = ExcludedReportCategories();
    wxString list;
    for (const wxString& category : excluded) {
        list += list.empty() ? "?" : ", ?";
        filter.values.push_back(category);
    }
    filter.And("Categorie NOT IN (" + list + ")");
    filter.AndValue("Categorie NOT LIKE ? ESCAPE '\\'", "%" + EscapeLike(_("Grouped")) + "%");
    return filter;
}

// The month slot of a "YYYY-MM-DD" date: its sixth and seventh characters; 0 when they are not a month.
int MonthSlot(const wxString& date)
{
    if (date.length() < 7)
        return 0;
    int slot = 0;
    for (size_t i = 5; i < 7; ++i) {
        const wxUniChar c = date[i];
        if (c < '0' || c > '9')
            return 0;
        slot = slot * 10 + (c.GetValue() - '0');
    }
    return slot >= 1 && slot <= 12 ? slot : 0;
}

int SlotCount(const ReportState& state)
{
    return std::clamp(state.monthCount, 0, 12);
}

void Zero(ReportSlotAmounts& amounts, size_t rows)
{
    for (auto& slot : amounts)
        slot.assign(rows, 0);
}

void AddRow(wxArrayString& labels, RowIndex& index, const wxString& label)
{
    if (index.emplace(label, static_cast<int>(labels.size())).second)
        labels.push_back(label);
}

int Find(const RowIndex& index, const wxString& label)
{
    const auto found = index.find(label);
    return found == index.end() ? -1 : found->second;
}

bool ContainsGrouped(const wxString& category)
{
    return category.Contains(_("Grouped"));
}

void SetColumns(ReportState& state, int startMonth, int endMonth, int startYear, int endYear)
{
    state.startMonth = startMonth;
    state.endMonth = endMonth;
    state.startYearNumber = startYear;
    state.endYearNumber = endYear;
    state.calendarExercise = startMonth == 1 && endMonth == 12;
    state.monthOfColumn.assign(1, 0);
    state.monthColumns = state.calendarExercise ? 12 : endMonth - startMonth + 13;
    for (int i = 0, month = startMonth; i < state.monthColumns && i < 12; ++i) {
        state.monthOfColumn.push_back(month);
        month = month == 12 ? 1 : month + 1;
    }
    state.monthCount = (endYear - startYear) * 12 - startMonth + endMonth + 1;
}

// The rows common to every report: the exercise's dates, no composite summary, no valuation.
Filter MovementFilter(const ReportState& state)
{
    Filter filter;
    filter.AndValue("DateOperation BETWEEN ?", wxString::Format("%d-%02d-00", state.startYearNumber, state.startMonth));
    filter.sql += " AND ?";
    filter.values.push_back(wxString::Format("%d-%02d-32", state.endYearNumber, state.endMonth));
    filter.And("Nature != 'Global'");
    filter.And("Instrument != 'Update value'");
    filter.AndSelection("Compte", state.choice.accounts);
    return filter;
}

bool BuildByThirdParty(ReportState& state, wxSQLite3Database& db)
{
    state.thirdPartyLabelOffset = state.rowHeight;
    state.title = _("Report by third-parties");
    Filter filter = MovementFilter(state);
    filter.AndSelection("Tier", state.choice.thirdParties);
    filter.Append(ExcludedCategoriesFilter());

    struct Row {
        int party;
        int slot;
        bool debit;
        int64_t amount;
    };
    std::vector<Row> rows;
    RowIndex index;
    wxArrayString parties;
    wxSQLite3ResultSet result =
        Run(db, "SELECT Tier, DebitCredit, Montant, DateOperation FROM Mouvements WHERE " + filter.sql, filter.values);
    while (result.NextRow()) {
        state.hasData = true;
        const wxString party = result.GetAsString(0);
        AddRow(parties, index, party);
        const int slot = MonthSlot(result.GetAsString(3));
        if (slot != 0)
            rows.push_back({index[party], slot, result.GetAsString(1) == "D", result.GetInt64(2).GetValue()});
    }
    state.thirdParties.clear();
    Zero(state.debitAmounts, 0);
    Zero(state.creditAmounts, 0);
    state.debitTotals.fill(0);
    state.creditTotals.fill(0);
    if (!state.hasData)
        return false;

    // Rows sorted by name; the positions found while reading are mapped onto the sorted order.
    wxArrayString sorted = parties;
    sorted.Sort();
    std::vector<int> position(parties.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        position[index[sorted[i]]] = static_cast<int>(i);
    state.thirdParties = sorted;
    state.thirdParties.push_back(_("Totals"));
    Zero(state.debitAmounts, state.thirdParties.size());
    Zero(state.creditAmounts, state.thirdParties.size());
    for (const Row& row : rows)
        (row.debit ? state.debitAmounts : state.creditAmounts)[row.slot][position[row.party]] += row.amount;

    const int slots = SlotCount(state);
    for (size_t row = 0; row < state.thirdParties.size(); ++row) {
        for (int slot = 1; slot <= slots; ++slot) {
            state.debitAmounts[0][row] += state.debitAmounts[slot][row];
            state.creditAmounts[0][row] += state.creditAmounts[slot][row];
        }
    }
    for (int slot = 0; slot <= slots; ++slot) {
        for (size_t row = 0; row < state.thirdParties.size(); ++row) {
            state.debitTotals[slot] += state.debitAmounts[slot][row];
            state.creditTotals[slot] += state.creditAmounts[slot][row];
        }
    }
    state.cellsPerMonth = 2;
    state.columnCount = 2 * state.monthCount;
    state.rowCount = static_cast<int>(state.thirdParties.size());
    state.rowLabels = state.thirdParties;
    return true;
}

// Adds each movement of the result to its rows (the category's, its parent's, the group's) and to
// its main category's entry, each only when it exists.
void AccumulateReportRows(ReportState& state, const RowIndex& rows, const RowIndex& mains, wxSQLite3ResultSet& result)
{
    while (result.NextRow()) {
        state.hasData = true;
        const int slot = MonthSlot(result.GetAsString(3));
        if (slot == 0)
            continue;
        int64_t amount = result.GetInt64(2).GetValue();
        if (result.GetAsString(1) == "D")
            amount = -amount;
        const wxString category = result.GetAsString(0);
        auto& slotRows = state.rowAmounts[slot];
        if (state.groupRow >= 0)
            slotRows[state.groupRow] += amount;
        const int colon = category.Find(':');
        const wxString main = colon == wxNOT_FOUND ? category : category.Left(colon);
        if (colon != wxNOT_FOUND) {
            if (const int parent = Find(rows, main); parent >= 0)
                slotRows[parent] += amount;
        }
        if (const int own = Find(rows, category); own >= 0)
            slotRows[own] += amount;
        if (const int entry = Find(mains, main); entry >= 0)
            state.mainCategoryAmounts[slot][entry] += amount;
    }
}

void ComputeReportTotals(ReportState& state)
{
    const int slots = SlotCount(state);
    state.columnCount = state.monthCount;
    for (size_t row = 0; row < state.rowLabels.size(); ++row) {
        int64_t total = 0;
        for (int column = 1; column <= slots; ++column)
            total += state.rowAmounts[state.monthOfColumn[column]][row];
        state.rowAmounts[0][row] = total;
    }
    state.columnTotals.fill(0);
    for (int column = 0; column <= slots; ++column) {
        const int slot = state.monthOfColumn[column];
        if (state.groupRow >= 0) {
            // The group's row already holds every selected movement once.
            state.columnTotals[slot] = state.rowAmounts[slot][state.groupRow];
            continue;
        }
        for (size_t row = 0; row < state.rowLabels.size(); ++row)
            if (!state.rowLabels[row].Contains(":"))
                state.columnTotals[slot] += state.rowAmounts[slot][row];
    }
}

void ReadBudgetLines(ReportState& state, wxSQLite3Database& db, const wxString& account)
{
    state.budgetAmounts.clear();
    state.budgetMargins.clear();
    state.budgetReceiptTotal = state.budgetExpenditureTotal = state.budgetMarginTotal = 0;
    wxSQLite3Statement query =
        db.PrepareStatement("SELECT Categorie, Montant, DebitCredit FROM Budget WHERE Compte = ? ORDER BY Categorie");
    query.Bind(1, account);
    wxSQLite3ResultSet lines = query.ExecuteQuery();
    size_t line = 0;
    while (lines.NextRow()) {
        const wxString category = lines.GetAsString(0);
        if (ContainsGrouped(category))
            continue;
        const int64_t actual = line < state.rowAmounts[0].size() ? state.rowAmounts[0][line] / 100 : 0;
        const int64_t budget = lines.GetInt64(1).GetValue();
        const bool main = !category.Contains(":");
        state.budgetAmounts.push_back(budget);
        if (budget == 0) {
            state.budgetMargins.push_back(actual);
            if (main)
                state.budgetMarginTotal += actual;
        } else {
            const int64_t margin = actual - budget;
            state.budgetMargins.push_back(margin);
            if (main) {
                if (lines.GetAsString(2) == "C")
                    state.budgetReceiptTotal += budget;
                else
                    state.budgetExpenditureTotal += -budget;
                state.budgetMarginTotal += margin;
            }
        }
        ++line;
    }
}

bool BuildByCategory(ReportState& state, wxSQLite3Database& db)
{
    state.rowLabels.clear();
    state.mainCategories.clear();
    state.groupRow = -1;
    state.columnCount = state.monthCount;
    RowIndex rows;
    RowIndex mains;
    Filter filter = MovementFilter(state);
    const ReportSelection& categories = state.choice.categories;

    if (state.budgetMode) {
        state.title = _("Budget report on %");
        state.title.Replace("%", IsoToDisplayDate(state.today, 1));
        state.budgetRows.clear();
        state.budgetMainCategories.clear();
        RowIndex budgetRows;
        RowIndex budgetMains;
        Filter prefixes;
        wxString alternatives;
        wxSQLite3Statement query =
            db.PrepareStatement("SELECT Categorie FROM Budget WHERE Compte = ? ORDER BY Categorie");
        query.Bind(1, state.choice.accounts.name);
        wxSQLite3ResultSet lines = query.ExecuteQuery();
        while (lines.NextRow()) {
            const wxString category = lines.GetAsString(0);
            if (ContainsGrouped(category))
                continue;
            if (!category.Contains(":")) {
                if (budgetMains.find(category) == budgetMains.end()) {
                    AddRow(state.budgetMainCategories, budgetMains, category);
                    AddRow(state.budgetRows, budgetRows, category);
                }
                alternatives += alternatives.empty() ? "Categorie LIKE ? ESCAPE '\\'" : " OR Categorie LIKE ? ESCAPE '\\'";
                prefixes.values.push_back(EscapeLike(category) + "%");
            } else {
                AddRow(state.budgetRows, budgetRows, category);
            }
        }
        // Lines without a main category select no movement.
        prefixes.sql = alternatives.empty() ? wxString("0") : "(" + alternatives + ")";
        filter.Append(prefixes);
        state.rowLabels = state.budgetRows;
        state.mainCategories = state.budgetMainCategories;
        rows = budgetRows;
        mains = budgetMains;
    } else {
        state.title = _("Report by categories");
        Filter accounts;
        accounts.AndSelection("Compte", state.choice.accounts);
        if (categories.IsAll()) {
            const Filter excluded = ExcludedCategoriesFilter();
            filter.Append(excluded);
            Filter list = accounts;
            list.Append(excluded);
            wxSQLite3ResultSet found =
                Run(db, "SELECT DISTINCT Categorie FROM Mouvements WHERE " + list.sql + " ORDER BY Categorie", list.values);
            while (found.NextRow()) {
                const wxString category = found.GetAsString(0);
                const int colon = category.Find(':');
                const wxString main = colon == wxNOT_FOUND ? category : category.Left(colon);
                if (mains.find(main) == mains.end()) {
                    AddRow(state.mainCategories, mains, main);
                    AddRow(state.rowLabels, rows, main);
                }
                AddRow(state.rowLabels, rows, category);
            }
        } else if (categories.kind == ReportSelection::Kind::One) {
            filter.AndValue("Categorie = ?", categories.name);
            AddRow(state.mainCategories, mains, categories.name);
            AddRow(state.rowLabels, rows, categories.name);
        } else {
            // The group's own row first, then each member that has movements of the chosen accounts.
            state.groupRow = 0;
            state.rowLabels.push_back(categories.name);
            state.mainCategories.push_back(categories.name);
            Filter members;
            members.AndSelection("Categorie", categories);
            filter.Append(members);
            Filter list = accounts;
            list.Append(members);
            wxSQLite3ResultSet found =
                Run(db, "SELECT DISTINCT Categorie FROM Mouvements WHERE " + list.sql + " ORDER BY Categorie", list.values);
            while (found.NextRow()) {
                const wxString category = found.GetAsString(0);
                AddRow(state.rowLabels, rows, category);
                state.mainCategories.push_back(category);
                mains.emplace(category, static_cast<int>(state.mainCategories.size()) - 1);
            }
        }
    }

    state.rowCount = static_cast<int>(state.showSubcategories ? state.rowLabels.size() : state.mainCategories.size());
    state.columnTotals.fill(0);
    Zero(state.rowAmounts, state.rowLabels.size());
    Zero(state.mainCategoryAmounts, state.rowLabels.size());

    const wxString select = "SELECT Categorie, DebitCredit, Montant, DateOperation FROM ";
    wxSQLite3ResultSet posted = Run(db, select + "Mouvements WHERE " + filter.sql, filter.values);
    AccumulateReportRows(state, rows, mains, posted);
    if (!state.hasData)
        return false;
    if (state.budgetMode) {
        // Pending transactions count against the budget too.
        wxSQLite3ResultSet pending = Run(db, select + "MouvementsEnAttente WHERE " + filter.sql, filter.values);
        AccumulateReportRows(state, rows, mains, pending);
    }
    ComputeReportTotals(state);
    if (state.budgetMode)
        ReadBudgetLines(state, db, state.choice.accounts.name);
    return true;
}

} // namespace

wxArrayString ExcludedReportCategories()
{
    wxArrayString excluded;
    for (const char* category :
         {"Totals", "Account to account transfer", "Update value", "Year-end value", "Loan management"})
        excluded.push_back(wxGetTranslation(category));
    excluded.push_back("Update value");
    excluded.push_back("Year-end value");
    return excluded;
}

ReportBuildResult BuildReport(ReportState& state, wxSQLite3Database& db, const ReportChoice& choice, int startMonth,
                              int endMonth, int startYear, int endYear)
{
    ReportBuildResult result;
    state.hasData = false;
    state.choice = choice;
    state.cellsPerMonth = 1;
    state.accountsTitle = AccountsTitle(choice.accounts);
    SetColumns(state, startMonth, endMonth, startYear, endYear);
    try {
        const bool built = state.byThirdParty ? BuildByThirdParty(state, db) : BuildByCategory(state, db);
        result.outcome = built ? ReportBuildOutcome::Built : ReportBuildOutcome::NoData;
    } catch (const wxSQLite3Exception& e) {
        result.outcome = ReportBuildOutcome::Failed;
        result.error = e.GetMessage();
        state.hasData = false;
        return result;
    }
    for (auto& marks : state.cellMarks)
        marks.assign(result.outcome == ReportBuildOutcome::Built ? state.rowCount : 0, 0);
    return result;
}

void FitReportToScreen(ReportState& state, const ReportScreen& screen)
{
    state.gap = 10;
    const int height = screen.clientHeight;
    const int width = screen.clientWidth - 28;
    state.visibleRows = state.rowCount;
    if (state.rowHeight > 0 && state.rowCount * state.rowHeight + state.cornerHeight > height)
        state.visibleRows = (height - 3 * state.gap - state.cornerHeight - screen.frameBorderHeight - screen.captionHeight) /
                                state.rowHeight -
                            1;
    state.visibleColumns = state.columnCount;
    int needed = 2 * screen.frameBorderWidth + 28 + state.columnWidth * state.visibleColumns + state.cornerWidth + state.gap;
    const int step = state.byThirdParty ? 2 : 1;
    while (needed > width && state.visibleColumns > step && state.columnWidth > 0) {
        state.visibleColumns -= step;
        needed -= step * state.columnWidth;
    }
}
