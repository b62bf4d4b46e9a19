// The report figures: one query per report over the chosen rows, every value bound, and one pass
// that adds each transaction to its rows through hash look-ups.
#include "reports/report_builder.h"

#include <algorithm>
#include <unordered_map>

#include <wx/hashmap.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "reports/budget_lines.h"
#include "store/base_error.h"
#include "store/date_period.h"
#include "store/text_dates.h"
#include "store/money.h"
#include "store/money_rows.h"
#include "store/plain_text.h"
#include "store/whole_units.h"

namespace {

using RowIndex = std::unordered_map<wxString, int, wxStringHash, wxStringEqual>;

// A WHERE clause and the values bound to its '?' in order.
struct Filter {
    wxString sql;
    wxArrayString values;

    // Conditions are joined as they stand, without brackets, so one that holds an OR must bring
    // its own or the AND would bind tighter than its alternatives.
    void And(const wxString& condition)
    {
        sql += sql.empty() ? condition : " AND " + condition;
    }
    void AndValue(const wxString& condition, const wxString& value)
    {
        And(condition);
        // The value goes in as its '?' is added. Run binds by position alone, so the order of
        // values must follow the order of the question marks in sql.
        values.push_back(value);
    }
    // column = ?, or column IN (?, ...) for a group's members.
    void AndSelection(const char* column, const ReportSelection& selection)
    {
        // A selection of everything adds no condition, so the clause may stay empty and callers
        // must then leave out the WHERE.
        if (selection.IsAll())
            return;
        if (selection.kind == ReportSelection::Kind::One) {
            AndValue(wxString(column) + " = ?", selection.name);
            return;
        }
        // Builds one '?' per member: three members give "?, ?, ?". An empty group gives IN (),
        // which SQLite accepts and which matches no row.
        wxString list;
        for (const wxString& member : selection.members) {
            list += list.empty() ? "?" : ", ?";
            values.push_back(member);
        }
        And(wxString(column) + " IN (" + list + ")");
    }
    void Append(const Filter& other)
    {
        // An empty clause adds nothing, which here means no restriction. A caller that wants no
        // rows has to pass a condition that is false.
        if (other.sql.empty())
            return;
        And(other.sql);
        for (const wxString& value : other.values)
            values.push_back(value);
    }
};

// Prepares the statement and binds the values in order, as text. SQLite numbers its parameters
// from 1 while the array starts at 0, hence the shift.
wxSQLite3ResultSet Run(wxSQLite3Database& db, const wxString& sql, const wxArrayString& values)
{
    wxSQLite3Statement statement = db.PrepareStatement(sql);
    for (size_t i = 0; i < values.size(); ++i)
        statement.Bind(static_cast<int>(i) + 1, values[i]);
    return statement.ExecuteQuery();
}

// Leaves out the bookkeeping categories by exact name, and those containing the translated
// "Grouped" by pattern. EscapeLike and the ESCAPE clause keep a '%' or '_' in the translation from
// acting as a wildcard. A NULL category satisfies neither test, so its movements are left out too.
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

// The month slot of a date's sixth and seventh characters (as the queries cut them out); 0 when
// they are not a month.
int MonthSlot(const wxString& month)
{
    if (month.length() != 2)
        return 0;
    int slot = 0;
    for (const wxUniChar c : month) {
        if (c < '0' || c > '9')
            return 0;
        // "03" gives 0 * 10 + 0, then 0 * 10 + 3 = 3; "13" reaches 13 and is turned down by the
        // range test below.
        slot = slot * 10 + static_cast<int>(c.GetValue() - '0');
    }
    return slot >= 1 && slot <= 12 ? slot : 0;
}

// A month's sum for one category: the query groups the movements, the report adds the groups.
struct CategorySum {
    wxString category;
    // A calendar month from 1 to 12. Sums without a readable month are dropped before they get
    // here, because slot 0 of the amounts holds the row totals.
    int slot;
    Money amount;
};

// SQLite's substr counts from 1, so "2024-03-15" gives "03". The same expression is used to select
// and to group, which keeps the two in step.
const char* const kMonth = "substr(DateOperation, 6, 2)";
// Debits count as negative and everything else as positive, so a plain SUM gives the net movement.
const char* const kSigned = "CASE WHEN DebitCredit = 'D' THEN -Montant ELSE Montant END";

// The movements of table selected by filter, summed by category and month. True when any was found.
bool ReadCategorySums(wxSQLite3Database& db, const wxString& table, const Filter& filter, std::vector<CategorySum>& sums)
{
    wxSQLite3ResultSet result = Run(db,
                                    wxString::Format("SELECT Categorie, %s, SUM(%s) FROM ", kMonth, kSigned) + table +
                                        " WHERE " + filter.sql + wxString::Format(" GROUP BY Categorie, %s", kMonth),
                                    filter.values);
    bool found = false;
    while (result.NextRow()) {
        // Set before the month is checked: a movement with an unreadable month still counts as
        // data, though its amount enters no column.
        found = true;
        if (const int slot = MonthSlot(result.GetAsString(1)); slot != 0)
            sums.push_back({result.GetAsString(0), slot, StoredMoney(result, 2)});
    }
    return found;
}

// Bounds the loops over the months: a negative month count gives 0 and one above 12 gives 12, the
// number of month slots.
int SlotCount(const ReportState& state)
{
    return std::clamp(state.exercise.monthCount, 0, 12);
}

// Gives every slot, the totals' slot 0 included, the same number of rows, all at nought. Earlier
// figures are discarded, and 0 rows empties the slots.
void Zero(ReportSlotAmounts& amounts, size_t rows)
{
    for (auto& slot : amounts)
        slot.assign(rows, Money());
}

// Appends the label unless the index knows it already; emplace leaves an existing entry alone, so
// a duplicate keeps its first position. The index stores positions in labels, so nothing may be
// inserted or sorted there afterwards without remapping.
void AddRow(wxArrayString& labels, RowIndex& index, const wxString& label)
{
    if (index.emplace(label, static_cast<int>(labels.size())).second)
        labels.push_back(label);
}

// Looks a label up without adding it, unlike the map's operator[], and returns -1 when the report
// has no such row.
int Find(const RowIndex& index, const wxString& label)
{
    const auto found = index.find(label);
    return found == index.end() ? -1 : found->second;
}

bool ContainsGrouped(const wxString& category)
{
    return category.Contains(_("Grouped"));
}

// Lays out the columns and must run before a builder, which reads these fields. monthOfColumn maps
// a display column to its calendar month slot, so an exercise starting in April has 4 at column 1.
void SetColumns(ReportState& state, int startMonth, int endMonth, int startYear, int endYear)
{
    state.exercise.startMonth = startMonth;
    state.exercise.endMonth = endMonth;
    state.exercise.startYearNumber = startYear;
    state.exercise.endYearNumber = endYear;
    state.exercise.calendarExercise = startMonth == 1 && endMonth == 12;
    // Column 0 points at slot 0, where the row totals are kept, so loops can treat the total
    // column like a month column.
    state.exercise.monthOfColumn.assign(1, 0);
    state.exercise.monthColumns = state.exercise.calendarExercise ? 12 : endMonth - startMonth + 13;
    // Wraps from December to January. April to March gives 3 - 4 + 13 = 12 columns, in the order 4
    // to 12, then 1 to 3. The cap of 12 keeps a month from appearing twice.
    for (int i = 0, month = startMonth; i < state.exercise.monthColumns && i < 12; ++i) {
        state.exercise.monthOfColumn.push_back(month);
        month = month == 12 ? 1 : month + 1;
    }
    // Counts both end months: April 2023 to March 2024 gives 12 - 4 + 3 + 1 = 12.
    state.exercise.monthCount = (endYear - startYear) * 12 - startMonth + endMonth + 1;
}

// The movements every report reads: the exercise's dates, no composite summary, no valuation.
Filter ExerciseFilter(const ReportState& state)
{
    Filter filter;
    const PeriodCondition period = BindPeriod(
        DatePeriod::Months(state.exercise.startYearNumber, state.exercise.startMonth, state.exercise.endYearNumber, state.exercise.endMonth),
        "DateOperation");
    // The period comes first in the clause, so its values are bound first. SumEveryCategory relies
    // on this filter holding all its own values when it places it inside a larger query.
    filter.And(period.sql);
    for (const wxString& day : period.values)
        filter.values.push_back(day);
    filter.And(kCategoryMoneyRows);
    filter.And("Instrument != 'Update value'");
    return filter;
}

// Narrows the exercise's movements to the chosen accounts. The builders add their own conditions
// on third parties or categories to the result.
Filter MovementFilter(const ReportState& state)
{
    Filter filter = ExerciseFilter(state);
    filter.AndSelection("Compte", state.choice.accounts);
    return filter;
}

// Builds one row per third party with separate debit and credit sums. Amounts are gathered in
// reading order first, since the number of rows and their sorted places are known only once the
// query has been read.
bool BuildByThirdParty(ReportState& state, wxSQLite3Database& db)
{
    state.table.thirdPartyLabelOffset = state.table.rowHeight;
    state.title = _("Report by third-parties");
    Filter filter = MovementFilter(state);
    filter.AndSelection("Tier", state.choice.thirdParties);
    filter.Append(ExcludedCategoriesFilter());

    struct Row {
        // The party's position in reading order, not its row in the sorted table.
        int party;
        int slot;
        Money debit;
        Money credit;
    };
    std::vector<Row> rows;
    RowIndex index;
    wxArrayString parties;
    wxSQLite3ResultSet result = Run(
        db,
        wxString::Format("SELECT Tier, %s, SUM(CASE WHEN DebitCredit = 'D' THEN Montant ELSE 0 END), "
                         "SUM(CASE WHEN DebitCredit = 'D' THEN 0 ELSE Montant END) FROM Mouvements WHERE ",
                         kMonth) +
            filter.sql + wxString::Format(" GROUP BY Tier, %s", kMonth),
        filter.values);
    while (result.NextRow()) {
        state.hasData = true;
        const wxString party = result.GetAsString(0);
        // Added before the month is checked, so a party whose dates cannot be read still gets a
        // row.
        AddRow(parties, index, party);
        const int slot = MonthSlot(result.GetAsString(1));
        if (slot != 0)
            rows.push_back({index[party], slot, StoredMoney(result, 2), StoredMoney(result, 3)});
    }
    // Last build's figures are emptied before the early return, so a report without data does not
    // keep them.
    state.parties.thirdParties.clear();
    Zero(state.parties.debitAmounts, 0);
    Zero(state.parties.creditAmounts, 0);
    state.parties.debitTotals.fill(Money());
    state.parties.creditTotals.fill(Money());
    if (!state.hasData)
        return false;

    // Rows sorted by name; the positions found while reading are mapped onto the sorted order.
    wxArrayString sorted = parties;
    sorted.Sort();
    std::vector<int> position(parties.size());
    // index still gives the reading position of each name. If B was read first and A second, the
    // sorted order is A, B, so position[1] becomes 0 and position[0] becomes 1.
    for (size_t i = 0; i < sorted.size(); ++i)
        position[index[sorted[i]]] = static_cast<int>(i);
    state.parties.thirdParties = sorted;
    // Added after sorting so that it stays last. No movement maps to this row: its entries in the
    // amount arrays remain nought, and the sums down the columns go to debitTotals and
    // creditTotals.
    state.parties.thirdParties.push_back(_("Totals"));
    Zero(state.parties.debitAmounts, state.parties.thirdParties.size());
    Zero(state.parties.creditAmounts, state.parties.thirdParties.size());
    for (const Row& row : rows) {
        state.parties.debitAmounts[row.slot][position[row.party]] += row.debit;
        state.parties.creditAmounts[row.slot][position[row.party]] += row.credit;
    }

    const int slots = SlotCount(state);
    for (size_t row = 0; row < state.parties.thirdParties.size(); ++row) {
        for (int slot = 1; slot <= slots; ++slot) {
            state.parties.debitAmounts[0][row] += state.parties.debitAmounts[slot][row];
            state.parties.creditAmounts[0][row] += state.parties.creditAmounts[slot][row];
        }
    }
    for (int slot = 0; slot <= slots; ++slot) {
        for (size_t row = 0; row < state.parties.thirdParties.size(); ++row) {
            state.parties.debitTotals[slot] += state.parties.debitAmounts[slot][row];
            state.parties.creditTotals[slot] += state.parties.creditAmounts[slot][row];
        }
    }
    // Each month takes a debit cell and a credit cell, so there are twice as many columns as
    // months.
    state.exercise.cellsPerMonth = 2;
    state.exercise.columnCount = 2 * state.exercise.monthCount;
    // The row count and labels are stored under categories here as well, because BuildReport and
    // FitReportToScreen read rowCount there for both kinds of report.
    state.categories.rowCount = static_cast<int>(state.parties.thirdParties.size());
    state.categories.rowLabels = state.parties.thirdParties;
    return true;
}

// Adds each month's sum to its rows (the category's, its parent's, the group's) and to its main
// category's entry, each only when it exists.
void AccumulateReportRows(ReportState& state, const RowIndex& rows, const RowIndex& mains,
                          const std::vector<CategorySum>& sums)
{
    const wxString* last = nullptr;
    int parent = -1, own = -1, entry = -1;
    for (const CategorySum& sum : sums) {
        const wxString& category = sum.category;
        // The sums of one category mostly follow each other: its rows are looked up once.
        if (!last || *last != category) {
            // Points into sums, which must not change during the loop.
            last = &category;
            const int colon = category.Find(':');
            const wxString main = colon == wxNOT_FOUND ? category : category.Left(colon);
            // A category without a colon has no parent. It is its own main category, and treating
            // it as its parent would add the amount twice to the same row.
            parent = colon == wxNOT_FOUND ? -1 : Find(rows, main);
            own = Find(rows, category);
            entry = Find(mains, main);
        }
        auto& slotRows = state.categories.rowAmounts[sum.slot];
        if (state.categories.groupRow >= 0)
            slotRows[state.categories.groupRow] += sum.amount;
        if (parent >= 0)
            slotRows[parent] += sum.amount;
        if (own >= 0)
            slotRows[own] += sum.amount;
        // mainCategoryAmounts is kept beside the rows: "Food:Bread" adds to the rows "Food" and
        // "Food:Bread", and to the entry of "Food" here.
        if (entry >= 0)
            state.categories.mainCategoryAmounts[sum.slot][entry] += sum.amount;
    }
}

// A sub-category's row is inside its parent's row, when the report shows that row.
bool CountsInTotals(const wxArrayString& labels, size_t row)
{
    // With "Food" and "Food:Bread" both shown, only "Food" counts, as its row already includes the
    // bread. When "Food:Bread" stands without its parent, it counts itself.
    const wxString& label = labels[row];
    const int colon = label.Find(':');
    return colon == wxNOT_FOUND || labels.Index(label.Left(colon), true) == wxNOT_FOUND;
}

// Fills slot 0 of each row, then the column totals. The rows must come first, because column 0
// adds up those row totals to give the grand total.
void ComputeReportTotals(ReportState& state)
{
    const int slots = SlotCount(state);
    state.exercise.columnCount = state.exercise.monthCount;
    for (size_t row = 0; row < state.categories.rowLabels.size(); ++row) {
        Money total;
        // Goes through monthOfColumn because amounts are stored by calendar month: for an exercise
        // starting in April, column 1 reads slot 4.
        for (int column = 1; column <= slots; ++column)
            total += state.categories.rowAmounts[state.exercise.monthOfColumn[column]][row];
        state.categories.rowAmounts[0][row] = total;
    }
    state.categories.columnTotals.fill(Money());
    for (int column = 0; column <= slots; ++column) {
        const int slot = state.exercise.monthOfColumn[column];
        if (state.categories.groupRow >= 0) {
            // The group's row already holds every selected movement once.
            state.categories.columnTotals[slot] = state.categories.rowAmounts[slot][state.categories.groupRow];
            continue;
        }
        for (size_t row = 0; row < state.categories.rowLabels.size(); ++row)
            if (CountsInTotals(state.categories.rowLabels, row))
                state.categories.columnTotals[slot] += state.categories.rowAmounts[slot][row];
    }
}

// Sets each budgeted amount beside the exercise's figure. It reads slot 0 of the rows, so
// ComputeReportTotals must have run.
void ReadBudgetLines(ReportState& state, wxSQLite3Database& db, const wxString& account)
{
    state.budget.amounts.clear();
    state.budget.margins.clear();
    state.budget.exercise.clear();
    state.budget.receiptTotal = state.budget.expenditureTotal = state.budget.marginTotal = Money();
    state.budget.exerciseTotal = Money();
    size_t line = 0;
    for (const BudgetLine& budgetLine : ::ReadBudgetLines(db, account)) {
        const wxString& category = budgetLine.category;
        // BudgetRows skips the same lines. Lines and rows are matched by position, so both must
        // skip alike and follow the same order.
        if (ContainsGrouped(category))
            continue;
        // The budget's figures are whole units: each line is rounded once, and its totals add the
        // lines shown.
        const Money actual =
            line < state.categories.rowAmounts[0].size() ? WholeUnits::Rounded(state.categories.rowAmounts[0][line]).ToMoney() : Money();
        const Money budget = budgetLine.amount;
        const bool main = !category.Contains(":");
        state.budget.amounts.push_back(budget);
        state.budget.exercise.push_back(actual);
        // Only main categories enter the totals: a main row already includes its sub-categories,
        // which would otherwise count twice.
        if (main)
            state.budget.exerciseTotal += actual;
        if (budget.IsZero()) {
            state.budget.margins.push_back(actual);
            if (main)
                state.budget.marginTotal += actual;
        } else {
            // Actual less budget, both signed: -120 spent against a budget of -100 gives a margin
            // of -20.
            const Money margin = actual - budget;
            state.budget.margins.push_back(margin);
            if (main) {
                if (budgetLine.direction == "C")
                    state.budget.receiptTotal += budget;
                else
                    state.budget.expenditureTotal -= budget;
                // Lines marked "C" add to the receipts as they are; the others are subtracted, so
                // a budget of -100 adds 100 to the expenditure total.
                state.budget.marginTotal += margin;
            }
        }
        ++line;
    }
}

// The budget's lines as rows, main categories first met; filter keeps the movements under a
// budgeted main category.
void BudgetRows(ReportState& state, wxSQLite3Database& db, Filter& filter, RowIndex& rows, RowIndex& mains)
{
    state.title = _("Budget report on %");
    // The date takes the place of the '%' after translation, so a translated title has to keep
    // that sign.
    state.title.Replace("%", ShownDate(state.today, state.dateOrder));
    state.budget.rows.clear();
    state.budget.mainCategories.clear();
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
        // Only a main category adds a pattern. "Food%" takes in "Food" and "Food:Bread" alike, so
        // a sub-category's line needs none of its own. Amounts are later placed by exact name.
        if (!category.Contains(":")) {
            if (budgetMains.find(category) == budgetMains.end()) {
                AddRow(state.budget.mainCategories, budgetMains, category);
                AddRow(state.budget.rows, budgetRows, category);
            }
            alternatives += alternatives.empty() ? "Categorie LIKE ? ESCAPE '\\'" : " OR Categorie LIKE ? ESCAPE '\\'";
            prefixes.values.push_back(EscapeLike(category) + "%");
        } else {
            AddRow(state.budget.rows, budgetRows, category);
        }
    }
    // Lines without a main category select no movement.
    prefixes.sql = alternatives.empty() ? wxString("0") : "(" + alternatives + ")";
    // Append ignores an empty clause. Without the "0" set above, a budget with no main category
    // would select every movement of the account.
    filter.Append(prefixes);
    state.categories.rowLabels = state.budget.rows;
    state.categories.mainCategories = state.budget.mainCategories;
    rows = budgetRows;
    mains = budgetMains;
}

// Every category of the chosen accounts as a row, and the exercise's sums by month.
void SumEveryCategory(ReportState& state, wxSQLite3Database& db, const Filter& accounts, RowIndex& rows,
                      RowIndex& mains, std::vector<CategorySum>& sums)
{
    // One pass: the rows are the categories of the chosen accounts whatever their dates,
    // the sums those of the exercise's movements.
    const Filter exercise = ExerciseFilter(state);
    // The bookkeeping categories are left out per group rather than per movement.
    const Filter& list = accounts;
    // The exercise's condition stands inside the SELECT list, ahead of the WHERE on accounts, so
    // its values must be bound first.
    wxArrayString values = exercise.values;
    for (const wxString& value : list.values)
        values.push_back(value);
    const wxArrayString excludedList = ExcludedReportCategories();
    const RowIndex excluded = [&] {
        RowIndex index;
        for (const wxString& category : excludedList)
            index.emplace(category, 0);
        return index;
    }();
    // Lowered on both sides, since SQLite's LIKE ignores ASCII case while Contains does not.
    const wxString grouped = wxString(_("Grouped")).Lower();
    wxString lastCategory;
    bool seenCategory = false;
    bool lastExcluded = false;
    // The dates are tested in the Inside column rather than in the WHERE, so categories with
    // movements only outside the exercise are still returned and get a row. The coalesce turns a
    // NULL test into 0, which counts as outside.
    wxSQLite3ResultSet found = Run(
        db,
        wxString::Format("SELECT Categorie, Month, SUM(CASE WHEN Inside THEN Amount ELSE 0 END), MAX(Inside) "
                         "FROM (SELECT Categorie, %s AS Month, %s AS Amount, coalesce((",
                         kMonth, kSigned) +
            exercise.sql + "), 0) AS Inside FROM Mouvements" + (list.sql.empty() ? wxString() : " WHERE " + list.sql) +
            ") GROUP BY Categorie, Month ORDER BY Categorie",
        values);
    while (found.NextRow()) {
        // As the query's NOT IN and NOT LIKE would: no NULL, no excluded name, nothing
        // containing "Grouped" in any ASCII case.
        if (found.IsNull(0))
            continue;
        const wxString category = found.GetAsString(0);
        // The groups of one category come one after another: its rows are set up once.
        if (category != lastCategory || !seenCategory) {
            // The flag matters when the first category is an empty string: it equals the initial
            // lastCategory and would otherwise be taken as already set up.
            seenCategory = true;
            lastCategory = category;
            lastExcluded = excluded.count(category) != 0 || category.Lower().Contains(grouped);
            if (!lastExcluded) {
                const int colon = category.Find(':');
                const wxString main = colon == wxNOT_FOUND ? category : category.Left(colon);
                // The main category gets its row before its first sub-category, even if no
                // movement carries the plain name. For "Food:Bread" this adds "Food", then
                // "Food:Bread"; for "Food" alone the second AddRow changes nothing.
                if (mains.find(main) == mains.end()) {
                    AddRow(state.categories.mainCategories, mains, main);
                    AddRow(state.categories.rowLabels, rows, main);
                }
                AddRow(state.categories.rowLabels, rows, category);
            }
        }
        if (lastExcluded)
            continue;
        // MAX(Inside) is 0 when no movement of the group falls in the exercise. The row stays, but
        // the group is neither data nor a sum. Testing the sum instead would miss movements that
        // cancel out.
        if (found.GetInt(3) == 0)
            continue;
        state.hasData = true;
        if (const int slot = MonthSlot(found.GetAsString(1)); slot != 0)
            sums.push_back({category, slot, StoredMoney(found, 2)});
    }
}

// Each branch settles the rows and, where needed, the filter. Only then are the amount arrays
// sized, the sums added to their rows and the totals computed, so no row may be added after the
// sizing.
bool BuildByCategory(ReportState& state, wxSQLite3Database& db)
{
    state.categories.rowLabels.clear();
    state.categories.mainCategories.clear();
    // Reset because the state outlives a build: an earlier group report would otherwise still have
    // its row 0 used as the totals.
    state.categories.groupRow = -1;
    state.exercise.columnCount = state.exercise.monthCount;
    RowIndex rows;
    RowIndex mains;
    Filter filter = MovementFilter(state);
    const ReportSelection& categories = state.choice.categories;
    std::vector<CategorySum> sums;
    bool summed = false;

    if (state.budgetMode) {
        BudgetRows(state, db, filter, rows, mains);
    } else {
        state.title = _("Report by categories");
        Filter accounts;
        accounts.AndSelection("Compte", state.choice.accounts);
        if (categories.IsAll()) {
            SumEveryCategory(state, db, accounts, rows, mains, sums);
            summed = true;
        } else if (categories.kind == ReportSelection::Kind::One) {
            // Matches the exact name, so choosing "Food" does not bring in the movements of
            // "Food:Bread".
            filter.AndValue("Categorie = ?", categories.name);
            AddRow(state.categories.mainCategories, mains, categories.name);
            AddRow(state.categories.rowLabels, rows, categories.name);
        } else {
            // The group's own row first, then each member that has movements of the chosen accounts.
            state.categories.groupRow = 0;
            // Pushed without entering it in rows: the members added next are then indexed from 1,
            // and row 0 is reached only through groupRow.
            state.categories.rowLabels.push_back(categories.name);
            state.categories.mainCategories.push_back(categories.name);
            Filter members;
            members.AndSelection("Categorie", categories);
            filter.Append(members);
            // Built from the accounts without the exercise's dates, so a member used only in
            // another period is still listed, with nought.
            Filter list = accounts;
            list.Append(members);
            wxSQLite3ResultSet found =
                Run(db, "SELECT DISTINCT Categorie FROM Mouvements WHERE " + list.sql + " ORDER BY Categorie", list.values);
            while (found.NextRow()) {
                const wxString category = found.GetAsString(0);
                AddRow(state.categories.rowLabels, rows, category);
                state.categories.mainCategories.push_back(category);
                mains.emplace(category, static_cast<int>(state.categories.mainCategories.size()) - 1);
            }
        }
    }

    state.categories.rowCount = static_cast<int>(state.showSubcategories ? state.categories.rowLabels.size() : state.categories.mainCategories.size());
    state.categories.columnTotals.fill(Money());
    Zero(state.categories.rowAmounts, state.categories.rowLabels.size());
    // Sized by the rows as well: each main category also has a row, so there are at least as many
    // entries as main categories.
    Zero(state.categories.mainCategoryAmounts, state.categories.rowLabels.size());

    // SumEveryCategory has already filled sums and hasData in its single pass; reading again would
    // count every movement twice.
    if (!summed)
        state.hasData = ReadCategorySums(db, "Mouvements", filter, sums);
    if (!state.hasData)
        return false;
    // Pending transactions count against the budget too.
    if (state.budgetMode)
        ReadCategorySums(db, "MouvementsEnAttente", filter, sums);
    AccumulateReportRows(state, rows, mains, sums);
    ComputeReportTotals(state);
    if (state.budgetMode)
        ReadBudgetLines(state, db, state.choice.accounts.name);
    return true;
}

} // namespace

// Gives the bookkeeping names as translated, then two of them untranslated as well, so either form
// is left out. Where the translation equals the English name it appears twice, which changes
// nothing in a NOT IN list or a look-up.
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

// Runs one build: stores the choice, sets up the columns, then hands over to the builder by third
// party or by category. Errors from the database or from amounts out of range come back in the
// result as Failed with a text, while an empty selection is NoData.
ReportBuildResult BuildReport(ReportState& state, wxSQLite3Database& db, const ReportChoice& choice, int startMonth,
                              int endMonth, int startYear, int endYear)
{
    ReportBuildResult result;
    state.hasData = false;
    state.choice = choice;
    state.exercise.cellsPerMonth = 1;
    state.accountsTitle = AccountsTitle(choice.accounts);
    SetColumns(state, startMonth, endMonth, startYear, endYear);
    try {
        const bool built = state.byThirdParty ? BuildByThirdParty(state, db) : BuildByCategory(state, db);
        result.outcome = built ? ReportBuildOutcome::Built : ReportBuildOutcome::NoData;
    } catch (const wxSQLite3Exception& e) {
        result.outcome = ReportBuildOutcome::Failed;
        result.error = DescribeBaseError(e);
        // The builder may have set hasData before the exception, with the figures only partly
        // filled.
        state.hasData = false;
        return result;
    } catch (const MoneyOverflow& e) {
        result.outcome = ReportBuildOutcome::Failed;
        result.error = wxString::FromUTF8(e.what());
        state.hasData = false;
        return result;
    }
    // One mark per row, cleared for the new table; without data the lists are emptied. A failed
    // build has returned by now and leaves the marks as they were.
    for (auto& marks : state.table.cellMarks)
        marks.assign(result.outcome == ReportBuildOutcome::Built ? state.categories.rowCount : 0, 0);
    return result;
}

// Works out how many rows and columns fit in the window. It uses the counts left by BuildReport,
// so it has to follow it.
void FitReportToScreen(ReportState& state, const ReportScreen& screen)
{
    state.table.gap = 10;
    const int height = screen.clientHeight;
    const int width = screen.clientWidth - 28;
    state.table.visibleRows = state.categories.rowCount;
    // The test on rowHeight also guards the division. With a height of 600, 30 rows of 20, a
    // corner of 40, a gap of 10, a border of 4 and a caption of 20, 640 is too tall: (600 - 30 -
    // 40 - 4 - 20) / 20 = 25, less 1 leaves 24 rows.
    if (state.table.rowHeight > 0 && state.categories.rowCount * state.table.rowHeight + state.table.cornerHeight > height)
        state.table.visibleRows = (height - 3 * state.table.gap - state.table.cornerHeight - screen.frameBorderHeight - screen.captionHeight) /
                                state.table.rowHeight -
                            1;
    state.table.visibleColumns = state.exercise.columnCount;
    int needed = 2 * screen.frameBorderWidth + 28 + state.table.columnWidth * state.table.visibleColumns + state.table.cornerWidth + state.table.gap;
    // By third party, columns go in pairs so that a month's debit is not shown without its credit.
    const int step = state.byThirdParty ? 2 : 1;
    // Drops columns until the rest fits, but keeps at least one step. With 80 per column, a need
    // of 1156 and a width of 972, it passes 1076 and 996 and stops at 916, three columns fewer.
    while (needed > width && state.table.visibleColumns > step && state.table.columnWidth > 0) {
        state.table.visibleColumns -= step;
        needed -= step * state.table.columnWidth;
    }
}
