// The virtual report list that shows a transaction list's rows, and the layouts and fill applied to it.
#pragma once

#include <functional>
#include <vector>

#include <wx/listctrl.h>

#include "view/transaction_list_columns.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"


// A report-mode list whose rows live in a TransactionRows model. The item operations keep the
// names and arguments of wxListCtrl but act on the model and repaint only the visible lines, so a
// list of 100,000 rows costs no more to show than one of 100. Selection is the control's own and
// follows the rows when one is inserted or deleted.
class TransactionListCtrl : public wxListCtrl {
public:
    TransactionListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                        const wxSize& size = wxDefaultSize,
                        long style = wxLC_REPORT | wxLC_VIRTUAL | wxLC_VRULES);

    TransactionRows& Rows() { return m_rows; }
    const TransactionRows& Rows() const { return m_rows; }
    // After the model was changed directly: adopts its row count and repaints; the list counts as filled.
    void RowsChanged();

    long InsertItem(long index, const wxString& label);
    bool SetItem(long index, int column, const wxString& text, int imageId = -1);
    wxString GetItemText(long index, int column = 0) const;
    bool SetItemData(long index, long data);
    wxUIntPtr GetItemData(long index) const;
    void SetItemBackgroundColour(long index, const wxColour& colour);
    wxColour GetItemBackgroundColour(long index) const;
    void SetItemTextColour(long index, const wxColour& colour);
    wxColour GetItemTextColour(long index) const;
    bool DeleteItem(long index);
    // Every fill starts here: a list emptied is no longer one that could not be filled.
    bool DeleteAllItems();
    // The rows could not be read (a sum past the books' range, a base that failed): the list is
    // empty though the account is not, and nothing may be written or printed from it.
    void MarkNotFilled() { m_notFilled = true; }
    bool NotFilled() const { return m_notFilled; }
    // Where the pointer is over the rows, in the coordinates a click there reports: the list sends
    // its middle click without the point.
    wxPoint PointerOverRows() const;

    // What the columns of the layout applied last show, and where each takes clicks as shown now
    // (the columns widen to their texts after a fill, and a person may drag them).
    void SetColumnRoles(std::vector<ColumnRole> roles, bool compositeRows);
    int ColumnOf(ColumnRole role) const { return ColumnOfRole(m_columnRoles, role); }
    ListClickZones ClickZones() const;

protected:
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;

private:
    TransactionRows m_rows;
    bool m_notFilled = false;
    std::vector<ColumnRole> m_columnRoles;
    bool m_compositeRows = false;
    mutable wxItemAttr m_attr; // handed to the painter for one line at a time
};

// After an action on a row: that row (or, where it is gone, the one now at its place, the last when
// it was last) is the one chosen and the list's cursor, in view, so that the keys move from it.
// In a transaction list the keys rest on a transaction, never on a totals line: the nearest one
// before, else after; none is chosen when only totals lines are left. Nothing when the list is empty.
void ChooseListRow(wxListCtrl* list, long row);

// The row whose first column (the Ordinal) holds that text, -1 when none does.
long RowOfOrdinal(const TransactionListCtrl* list, const wxString& ordinal);

// Shift+F10 and the menu key on a list open the menu of its current row, as a right click on the
// row's first column does (choosing the row alone when it is not chosen), with the point at the row.
void OpenRowMenuByKeyboard(wxListCtrl* list);

// The point of a row event (in the list's own coordinates, its header included) in the client
// coordinates of another window, where a menu opens.
wxPoint RowPointIn(wxListCtrl* list, const wxPoint& rowPoint, wxWindow* window);

RowColour ToRowColour(const wxColour& colour);
wxColour ToColour(RowColour colour);

// Fills the list through a headless fill of its rows, as a list is filled: busy cursor, the rows
// shown even when the fill throws, columns fitted to the texts, the returned row kept in view.
// Returns what the fill returned.
long FillListRows(TransactionListCtrl* list, const std::function<long(TransactionRows&)>& fill);

// Each layout empties the list (items, then columns) and inserts its columns at the widths of the
// list's client width; a transaction list keeps what each column shows.
void SetTransactionListColumns(wxListCtrl* list, bool showAccount, bool showAccountingDate, bool showBalance);
void SetCardTransactionListColumns(wxListCtrl* list);
void SetSharesListColumns(wxListCtrl* list, bool showAccount);
// Halves the list's width first, at every call.
void SetShareValueListColumns(wxListCtrl* list);
