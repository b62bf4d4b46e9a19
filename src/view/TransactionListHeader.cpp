// Reading a clicked header and choosing the sort order it stands for.
#include "view/TransactionListHeader.h"

#include <wx/listctrl.h>

#include "view/sort_order.h"

// Turns a clicked column into its header text, that text into a sort column, and that into the
// sort state the caller holds by reference.
wxString ColumnHeaderText(wxListCtrl* list, int column)
{
    if (column < 0 || column >= list->GetColumnCount())
        return wxString();
    wxListItem item;
    // The mask names the fields asked of GetColumn; only the text is needed.
    item.SetMask(wxLIST_MASK_TEXT);
    if (!list->GetColumn(column, item))
        return wxString();
    return item.GetText();
}

bool SortByHeaderClick(wxListCtrl* list, int column, const wxArrayString& titles, const wxArrayString& fields,
                       const wxString& accountType, wxString& sortColumn, wxString& sortDirection,
                       wxString& orderBy)
{
    // A column out of range is not stopped here: it is looked up as an empty title.
    const wxString sortBy = SortColumnOfHeader(titles, fields, accountType, ColumnHeaderText(list, column));
    return ApplyHeaderSort(accountType, sortBy, sortColumn, sortDirection, orderBy);
}
