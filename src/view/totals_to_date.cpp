// The Totals to-date switch: sort check, removal of the shown row, date pick and reload.
#include "view/totals_to_date.h"

#include <wx/translation.h>

wxString TotalsToDateSortMessage()
{
    return _("'Totals to-date' info can only be displayed when page is sorted by transaction date");
}

bool RemoveTotalsToDateRow(TransactionRows& rows, long& totalsToDateRow)
{
    const long row = totalsToDateRow;
    totalsToDateRow = -1;
    if (row < 0 || row >= rows.GetItemCount() || rows.GetItemKind(row) != RowKind::TotalsToDate)
        return false;
    return rows.DeleteItem(row);
}

TotalsToDateOutcome ToggleTotalsToDate(long& totalsToDateRow, const wxString& sortColumn, TransactionRows& rows,
                                       const std::function<std::optional<CivilDate>()>& pickDate,
                                       const std::function<long(const std::optional<CivilDate>& lastIncluded)>& reload)
{
    if (sortColumn != "DateOperation")
        return TotalsToDateOutcome::SortMessage;
    if (totalsToDateRow != -1) {
        RemoveTotalsToDateRow(rows, totalsToDateRow);
        return TotalsToDateOutcome::Removed;
    }

    // Without a date the fill would place the row above the first transaction: none is asked for.
    totalsToDateRow = reload(pickDate());
    return totalsToDateRow == -1 ? TotalsToDateOutcome::NotShown : TotalsToDateOutcome::Shown;
}
