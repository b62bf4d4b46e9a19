// The Totals to-date switch: sort check, removal of the shown row, date pick and reload.
#include "view/totals_to_date.h"

#include <wx/translation.h>

wxString TotalsToDateSortMessage()
{
    return _("'Totals to-date' info can only be displayed when page is sorted by transaction date");
}

long TotalsToDateRowFromBound(const wxString& bound)
{
    if (bound.empty() || !bound.IsNumber())
        return -1;
    long row = -1;
    if (!bound.ToLong(&row) || row < 0)
        return -1;
    return row;
}

bool RemoveTotalsToDateRow(TransactionRows& rows, long& totalsToDateRow)
{
    const long row = totalsToDateRow;
    totalsToDateRow = -1;
    if (row < 0 || row >= rows.GetItemCount() || rows.GetItemKind(row) != RowKind::TotalsToDate)
        return false;
    return rows.DeleteItem(row);
}

TotalsToDateOutcome ToggleTotalsToDate(wxString& lastIncludedDate, long& totalsToDateRow,
                                       const wxString& sortColumn, TransactionRows& rows,
                                       const std::function<std::optional<wxString>()>& pickDate,
                                       const std::function<void(bool showTotalsToDate)>& reload)
{
    if (sortColumn != "DateOperation")
        return TotalsToDateOutcome::SortMessage;
    if (totalsToDateRow != -1) {
        RemoveTotalsToDateRow(rows, totalsToDateRow);
        return TotalsToDateOutcome::Removed;
    }

    const std::optional<wxString> picked = pickDate();
    lastIncludedDate = picked ? *picked : wxString();
    // Without a date the fill would place the row above the first transaction.
    reload(!lastIncludedDate.empty());
    totalsToDateRow = TotalsToDateRowFromBound(lastIncludedDate);
    return totalsToDateRow == -1 ? TotalsToDateOutcome::NotShown : TotalsToDateOutcome::Shown;
}
