// Where things are in a report table, computed from the report's figures without a window.
#include "reports/report_table_layout.h"

#include <algorithm>

#include <wx/intl.h>

#include "store/plain_text.h"

ReportTableLayout LayoutReportTable(const ReportRequest& request, BuiltReport& report, int columnWidth, int rowHeight,
                                    int rowLabelWidth, int budgetColumnWidth)
{
    ReportTableLayout layout;
    const int w = columnWidth;
    const int h = rowHeight;
    layout.columnWidth = w;
    layout.rowHeight = h;
    layout.labelColumnWidth = rowLabelWidth;
    layout.budgetColumnWidth = std::max(w * 9 / 10, budgetColumnWidth);
    if (request.byThirdParty) {
        layout.scrollUnitX = 2 * w;
        layout.cornerWidth = rowLabelWidth + 2 * w;
        layout.cornerHeight = 4 * h + 5;
        layout.boxTop = h;
    } else if (request.budgetMode) {
        layout.scrollUnitX = w;
        layout.cornerWidth = w + 15 + rowLabelWidth + 3 * layout.budgetColumnWidth;
        layout.cornerHeight = 3 * h + 5;
        layout.boxTop = 40;
    } else {
        layout.scrollUnitX = w;
        layout.cornerWidth = rowLabelWidth + w;
        layout.cornerHeight = h / 2 + 2 * h;
        layout.boxTop = 24;
    }
    report.table.columnWidth = w;
    report.table.rowHeight = h;
    report.table.cornerWidth = layout.cornerWidth;
    report.table.cornerHeight = layout.cornerHeight;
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

wxString ReportSlotName(const BuiltReport& report, const wxArrayString& monthNames, int slot)
{
    if (slot < 0 || static_cast<size_t>(slot) >= monthNames.size())
        return wxString();
    const ReportColumns& exercise = report.exercise;
    if (slot != 0 || exercise.calendarExercise ||
        static_cast<size_t>(std::max(exercise.startMonth, exercise.endMonth)) >= monthNames.size())
        return monthNames[slot];
    // A fiscal exercise is named by its own months, shortened as the month columns are.
    return ShortMonthName(monthNames[exercise.startMonth]) + "-" + ShortMonthName(monthNames[exercise.endMonth]);
}

int ReportYearOfSlot(const BuiltReport& report, int slot)
{
    return slot <= report.exercise.endMonth ? report.exercise.endYearNumber : report.exercise.startYearNumber;
}

wxString ReportColumnHeading(const BuiltReport& report, const wxArrayString& monthNames, int column)
{
    const size_t index = static_cast<size_t>(column) + 1;
    if (column < 0 || index >= report.exercise.monthOfColumn.size())
        return wxString();
    const int slot = report.exercise.monthOfColumn[index];
    if (slot < 0 || static_cast<size_t>(slot) >= monthNames.size())
        return wxString();
    if (report.exercise.calendarExercise)
        return monthNames[slot];
    return ShortMonthName(monthNames[slot]) + wxString::Format("%d", ReportYearOfSlot(report, slot)).Mid(2);
}

wxString ReportRowText(const wxString& name, const wxString& indent)
{
    const int colon = name.Find(':');
    return colon > 0 ? indent + name.Mid(colon + 1) : name;
}

wxString ReportShownRowName(const ReportRequest& request, const BuiltReport& report, int row)
{
    const wxArrayString& list =
        request.byThirdParty ? report.parties.thirdParties
                             : (request.showSubcategories ? report.categories.rowLabels : report.categories.mainCategories);
    return row >= 0 && static_cast<size_t>(row) < list.size() ? list[row] : wxString();
}

namespace {

bool IsTotalsRow(const ReportRequest& request, const BuiltReport& report, int row)
{
    return request.byThirdParty && ReportShownRowName(request, report, row) == wxGetTranslation("Totals");
}

Money At(const ReportSlotAmounts& amounts, int slot, int row)
{
    if (slot < 0 || slot >= kReportSlots || row < 0 || static_cast<size_t>(row) >= amounts[slot].size())
        return Money();
    return amounts[slot][row];
}

} // namespace

std::optional<ReportCell> ReportCellAt(const ReportRequest& request, const BuiltReport& report,
                                       const ReportTableLayout& layout, int x, int y)
{
    if (x < 0 || y < 0 || layout.columnWidth <= 0 || layout.rowHeight <= 0)
        return std::nullopt;
    const int column = x / layout.columnWidth;
    const int row = y / layout.rowHeight;
    if (column >= report.exercise.columnCount || row >= report.categories.rowCount || IsTotalsRow(request, report, row))
        return std::nullopt;
    const int perMonth = std::max(1, report.exercise.cellsPerMonth);
    const size_t month = static_cast<size_t>((column + perMonth) / perMonth);
    if (month >= report.exercise.monthOfColumn.size())
        return std::nullopt;
    return ReportCell{row, report.exercise.monthOfColumn[month]};
}

bool ReportCellHasAmount(const ReportRequest& request, const BuiltReport& report, int row, int slot)
{
    if (request.byThirdParty)
        return !At(report.parties.debitAmounts, slot, row).IsZero() || !At(report.parties.creditAmounts, slot, row).IsZero();
    const ReportSlotAmounts& shown =
        request.showSubcategories ? report.categories.rowAmounts : report.categories.mainCategoryAmounts;
    return !At(shown, slot, row).IsZero();
}

ReportLabelClick ReportLabelClickAt(const ReportRequest& request, const BuiltReport& report,
                                    const ReportTableLayout& layout, int x, int y)
{
    ReportLabelClick click;
    const int amountStart = layout.cornerWidth - (request.byThirdParty ? 2 : 1) * layout.columnWidth;
    if (x < amountStart) {
        click.kind = ReportLabelClick::Kind::LevelOfDetails;
        return click;
    }
    if (y < 0 || layout.rowHeight <= 0)
        return click;
    const int row = y / layout.rowHeight;
    if (row >= report.categories.rowCount || IsTotalsRow(request, report, row))
        return click;
    click.kind = ReportLabelClick::Kind::ExerciseRow;
    click.row = row;
    return click;
}

void ToggleReportDetails(ReportRequest& request, BuiltReport& report)
{
    if (!request.byCategory)
        return;
    request.showSubcategories = !request.showSubcategories;
    report.categories.rowCount = static_cast<int>(request.showSubcategories ? report.categories.rowLabels.size()
                                                                            : report.categories.mainCategories.size());
}

ReportVisibleCells ReportVisibleRange(const BuiltReport& report, const ReportTableLayout& layout, int left, int top,
                                      int width, int height)
{
    ReportVisibleCells cells;
    if (layout.columnWidth <= 0 || layout.rowHeight <= 0)
        return cells;
    const auto first = [](int position, int size) { return std::max(0, position) / size; };
    const auto end = [](int position, int extent, int size, int count) {
        return std::clamp((std::max(0, position + extent) + size - 1) / size, 0, count);
    };
    cells.firstColumn = std::min(first(left, layout.columnWidth), report.exercise.columnCount);
    cells.endColumn = end(left, width, layout.columnWidth, report.exercise.columnCount);
    cells.firstRow = std::min(first(top, layout.rowHeight), report.categories.rowCount);
    cells.endRow = end(top, height, layout.rowHeight, report.categories.rowCount);
    return cells;
}
