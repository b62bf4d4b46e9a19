// Where things are in a report table, computed from the report's figures without a window.
#include "reports/report_table_layout.h"

#include <algorithm>

#include <wx/intl.h>

// Sizes a report table for its mode, names its months and rows, and turns pixel positions into
// rows and month slots. LayoutReportTable has to run first, because the click lookups and the
// visible range divide by the sizes it returns. A column becomes a slot through monthOfColumn,
// whose entry 0 is the exercise total, and the slot and row then index the amounts.
// ToggleReportDetails changes rowCount, the limit that the click lookups and the visible range
// apply to rows.
ReportTableLayout LayoutReportTable(ReportState& state, int columnWidth, int rowHeight, int rowLabelWidth,
                                    int budgetColumnWidth)
{
    ReportTableLayout layout;
    const int w = columnWidth;
    const int h = rowHeight;
    layout.columnWidth = w;
    layout.rowHeight = h;
    layout.labelColumnWidth = rowLabelWidth;
    // Integer arithmetic rounds down: a cell of 95 gives 855 / 10 = 85, unless the width passed in
    // is larger.
    layout.budgetColumnWidth = std::max(w * 9 / 10, budgetColumnWidth);
    if (state.byThirdParty) {
        // A month spans two cells in this mode, so a scroll step is two cells wide and the corner
        // keeps two more for the exercise amounts.
        layout.scrollUnitX = 2 * w;
        layout.cornerWidth = rowLabelWidth + 2 * w;
        layout.cornerHeight = 4 * h + 5;
        layout.boxTop = h;
    } else if (state.budgetMode) {
        layout.scrollUnitX = w;
        // With w = 80, labels of 200 and budget columns of 72, the corner is 80 + 15 + 200 + 216 =
        // 511 pixels wide.
        layout.cornerWidth = w + 15 + rowLabelWidth + 3 * layout.budgetColumnWidth;
        layout.cornerHeight = 3 * h + 5;
        layout.boxTop = state.table.budgetLabelOffset;
    } else {
        layout.scrollUnitX = w;
        layout.cornerWidth = rowLabelWidth + w;
        layout.cornerHeight = h / 2 + 2 * h;
        layout.boxTop = state.table.categoryLabelOffset;
    }
    // The state keeps its own copy of these sizes, so a change of cell size has to come through
    // here for both to agree.
    state.table.columnWidth = w;
    state.table.rowHeight = h;
    state.table.cornerWidth = layout.cornerWidth;
    state.table.cornerHeight = layout.cornerHeight;
    return layout;
}

wxArrayString ReportMonthNames()
{
    wxArrayString names;
    for (const char* name : {"Jan-Dec", "January", "February", "March", "April", "May", "June", "July", "August",
                             "September", "October", "November", "December"})
        names.push_back(wxGetTranslation(name));
    return names;
}

wxString ReportSlotName(const ReportState& state, const wxArrayString& monthNames, int slot)
{
    if (slot < 0 || static_cast<size_t>(slot) >= monthNames.size())
        return wxString();
    // Checking the larger month bounds both lookups below. An exercise from April to March reads
    // "Apri-Marc" in English.
    if (slot != 0 || state.exercise.calendarExercise || static_cast<size_t>(std::max(state.exercise.startMonth, state.exercise.endMonth)) >=
                                                   monthNames.size())
        return monthNames[slot];
    // A fiscal exercise is named by its own months, shortened as the month columns are.
    return monthNames[state.exercise.startMonth].Left(4) + "-" + monthNames[state.exercise.endMonth].Left(4);
}

int ReportYearOfSlot(const ReportState& state, int slot)
{
    // For April 2023 to March 2024, slot 2 gives 2024 and slot 5 gives 2023. Slot 0 gives the end
    // year.
    return slot <= state.exercise.endMonth ? state.exercise.endYearNumber : state.exercise.startYearNumber;
}

wxString ReportColumnHeading(const ReportState& state, const wxArrayString& monthNames, int column)
{
    // Entry 0 of monthOfColumn is the exercise total, so month column 0 reads entry 1.
    const size_t index = static_cast<size_t>(column) + 1;
    if (column < 0 || index >= state.exercise.monthOfColumn.size())
        return wxString();
    const int slot = state.exercise.monthOfColumn[index];
    if (slot < 0 || static_cast<size_t>(slot) >= monthNames.size())
        return wxString();
    if (state.exercise.calendarExercise)
        return monthNames[slot];
    return monthNames[slot].Left(4) + wxString::Format("%d", ReportYearOfSlot(state, slot)).Mid(2);
}

wxString ReportRowText(const wxString& name, const wxString& indent)
{
    const int colon = name.Find(':');
    // The first colon splits the name, so "a:b:c" shows "b:c". A name without a colon, or starting
    // with one, stays whole and gets no indent.
    return colon > 0 ? indent + name.Mid(colon + 1) : name;
}

wxString ReportShownRowName(const ReportState& state, int row)
{
    const wxArrayString& list =
        state.byThirdParty ? state.parties.thirdParties : (state.showSubcategories ? state.categories.rowLabels : state.categories.mainCategories);
    return row >= 0 && static_cast<size_t>(row) < list.size() ? list[row] : wxString();
}

namespace {

bool IsTotalsRow(const ReportState& state, int row)
{
    // The totals row is recognised by its translated text, so the label stored in the figures must
    // come from the same translation.
    return state.byThirdParty && ReportShownRowName(state, row) == wxGetTranslation("Totals");
}

Money At(const ReportSlotAmounts& amounts, int slot, int row)
{
    // A slot or row outside the stored amounts reads as zero, which lets callers ask about a list
    // shorter than the rows shown.
    if (slot < 0 || slot >= kReportSlots || row < 0 || static_cast<size_t>(row) >= amounts[slot].size())
        return Money();
    return amounts[slot][row];
}

} // namespace

std::optional<ReportCell> ReportCellAt(const ReportState& state, const ReportTableLayout& layout, int x, int y)
{
    // Negative positions are refused before dividing, since -5 / 80 truncates to 0 and would hit
    // the first cell.
    if (x < 0 || y < 0 || layout.columnWidth <= 0 || layout.rowHeight <= 0)
        return std::nullopt;
    const int column = x / layout.columnWidth;
    const int row = y / layout.rowHeight;
    if (column >= state.exercise.columnCount || row >= state.categories.rowCount || IsTotalsRow(state, row))
        return std::nullopt;
    const int perMonth = std::max(1, state.exercise.cellsPerMonth);
    // With two cells per month, columns 0 and 1 give entry 1, and columns 2 and 3 give entry 2.
    // With one cell the result is column + 1.
    const size_t month = static_cast<size_t>((column + perMonth) / perMonth);
    if (month >= state.exercise.monthOfColumn.size())
        return std::nullopt;
    return ReportCell{row, state.exercise.monthOfColumn[month]};
}

bool ReportCellHasAmount(const ReportState& state, int row, int slot)
{
    if (state.byThirdParty)
        return !At(state.parties.debitAmounts, slot, row).IsZero() || !At(state.parties.creditAmounts, slot, row).IsZero();
    // A row index has meaning only in the list on show, so the amounts are picked by the same flag
    // as the row names.
    return !At(state.showSubcategories ? state.categories.rowAmounts : state.categories.mainCategoryAmounts, slot, row).IsZero();
}

ReportLabelClick ReportLabelClickAt(const ReportState& state, const ReportTableLayout& layout, int x, int y)
{
    ReportLabelClick click;
    const int amountStart = layout.cornerWidth - (state.byThirdParty ? 2 : 1) * layout.columnWidth;
    // This test precedes the row checks, so a click left of the amounts changes the level of
    // details at any height, even below the last row.
    if (x < amountStart) {
        click.kind = ReportLabelClick::Kind::LevelOfDetails;
        return click;
    }
    if (y < 0 || layout.rowHeight <= 0)
        return click;
    const int row = y / layout.rowHeight;
    if (row >= state.categories.rowCount || IsTotalsRow(state, row))
        return click;
    click.kind = ReportLabelClick::Kind::ExerciseRow;
    click.row = row;
    return click;
}

void ToggleReportDetails(ReportState& state)
{
    if (!state.byCategory)
        return;
    state.showSubcategories = !state.showSubcategories;
    // The count must follow the flag at once, or clicks and drawing would use the row limit of the
    // other list.
    state.categories.rowCount = static_cast<int>(state.showSubcategories ? state.categories.rowLabels.size() : state.categories.mainCategories.size());
}

ReportVisibleCells ReportVisibleRange(const ReportState& state, const ReportTableLayout& layout, int left, int top,
                                      int width, int height)
{
    ReportVisibleCells cells;
    if (layout.columnWidth <= 0 || layout.rowHeight <= 0)
        return cells;
    // The start rounds down and the end rounds up, so partly visible cells are included: left 90,
    // width 100 and cells of 80 give columns 1 and 2, with end (190 + 79) / 80 = 3.
    const auto first = [](int position, int size) { return std::max(0, position) / size; };
    const auto end = [](int position, int extent, int size, int count) {
        return std::clamp((std::max(0, position + extent) + size - 1) / size, 0, count);
    };
    // Scrolled past the last column, first and end both equal the count, which makes an empty
    // range.
    cells.firstColumn = std::min(first(left, layout.columnWidth), state.exercise.columnCount);
    cells.endColumn = end(left, width, layout.columnWidth, state.exercise.columnCount);
    cells.firstRow = std::min(first(top, layout.rowHeight), state.categories.rowCount);
    cells.endRow = end(top, height, layout.rowHeight, state.categories.rowCount);
    return cells;
}
