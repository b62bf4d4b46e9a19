// The virtual transaction list: list operations on the row model, painting from it, layouts applied.
#include "view/TransactionListCtrl.h"

#include "view/ListColumnFit.h"
#include "view/SteadyScrollbars.h"

#include <algorithm>
#include <vector>

#include <wx/utils.h>

TransactionListCtrl::TransactionListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                         long style)
    : wxListCtrl(parent, id, pos, size, style | wxLC_REPORT | wxLC_VIRTUAL)
{
    UseSteadyScrollbars(this);
    OpenRowMenuByKeyboard(this);
}

wxPoint RowPointIn(wxListCtrl* list, const wxPoint& rowPoint, wxWindow* window)
{
    return window->ScreenToClient(list->ClientToScreen(rowPoint));
}

void OpenRowMenuByKeyboard(wxListCtrl* list)
{
    list->Bind(wxEVT_CONTEXT_MENU, [list](wxContextMenuEvent& event) {
        // A click has its own right-click event; the menu key and Shift+F10 come without a point.
        if (event.GetPosition() != wxDefaultPosition) {
            event.Skip();
            return;
        }
        long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        if (row < 0)
            row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (row < 0 || row >= list->GetItemCount())
            return;
        // A right click on a row not chosen chooses it alone before its menu opens: so do the keys,
        // on a row whose choice was taken off (a cancelled row command does so) as on any other.
        if (list->GetItemState(row, wxLIST_STATE_SELECTED) == 0) {
            for (long chosen = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); chosen != -1;
                 chosen = list->GetNextItem(chosen, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
                list->SetItemState(chosen, 0, wxLIST_STATE_SELECTED);
            list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
        }
        list->EnsureVisible(row);
        wxRect rect;
        if (!list->GetItemRect(row, rect))
            return;
        // As a right click on the row's first column: the row's menu, not a column's action, at the
        // row (in the list's coordinates, as a click's point).
        wxListEvent rowMenu(wxEVT_LIST_ITEM_RIGHT_CLICK, list->GetId());
        rowMenu.SetEventObject(list);
        rowMenu.SetIndex(row);
        rowMenu.SetPoint(wxPoint(rect.x + 2, rect.y + rect.height / 2));
        list->GetEventHandler()->ProcessEvent(rowMenu);
    });
}

namespace {

// A transaction list's totals lines are no rows to act on: the nearest transaction row, the one
// before first; -1 when none is left.
long NearestTransactionRow(const TransactionListCtrl& list, long row)
{
    const TransactionRows& rows = list.Rows();
    for (long k = row; k >= 0; --k)
        if (rows.GetItemKind(k) == RowKind::Transaction)
            return k;
    for (long k = row + 1; k < rows.GetItemCount(); ++k)
        if (rows.GetItemKind(k) == RowKind::Transaction)
            return k;
    return -1;
}

} // namespace

void ChooseListRow(wxListCtrl* list, long row)
{
    const long count = list->GetItemCount();
    if (count == 0 || row < 0)
        return;
    row = std::min(row, count - 1);
    if (const auto* transactions = dynamic_cast<const TransactionListCtrl*>(list))
        row = NearestTransactionRow(*transactions, row);
    if (row < 0) {
        // Only totals lines are left: none is chosen.
        for (long chosen = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); chosen != -1;
             chosen = list->GetNextItem(chosen, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            list->SetItemState(chosen, 0, wxLIST_STATE_SELECTED);
        return;
    }
    for (long chosen = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); chosen != -1;
         chosen = list->GetNextItem(chosen, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (chosen != row)
            list->SetItemState(chosen, 0, wxLIST_STATE_SELECTED);
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
}

long RowOfOrdinal(const TransactionListCtrl* list, const wxString& ordinal)
{
    if (ordinal.empty())
        return -1;
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, 0) == ordinal)
            return row;
    return -1;
}

void TransactionListCtrl::RowsChanged()
{
    m_notFilled = false; // the rows were read again (a failed reading marks the list after this)
    SetItemCount(m_rows.GetItemCount());
    Refresh();
}

long TransactionListCtrl::InsertItem(long index, const wxString& label)
{
    const long row = m_rows.InsertItem(index, label);
    if (row < 0)
        return -1;
    // The control keeps the selection by row number: the selected rows below move down by one.
    std::vector<long> moved;
    for (long i = GetNextItem(row - 1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
         i = GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        moved.push_back(i);
    SetItemCount(m_rows.GetItemCount());
    for (auto i = moved.rbegin(); i != moved.rend(); ++i) {
        SetItemState(*i, 0, wxLIST_STATE_SELECTED);
        SetItemState(*i + 1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    RefreshItems(row, GetItemCount() - 1);
    return row;
}

bool TransactionListCtrl::SetItem(long index, int column, const wxString& text, int)
{
    if (!m_rows.SetItem(index, column, text))
        return false;
    RefreshItem(index);
    return true;
}

wxString TransactionListCtrl::GetItemText(long index, int column) const
{
    return m_rows.GetItemText(index, column);
}

bool TransactionListCtrl::SetItemData(long index, long data)
{
    return m_rows.SetItemData(index, data);
}

wxUIntPtr TransactionListCtrl::GetItemData(long index) const
{
    return static_cast<wxUIntPtr>(m_rows.GetItemData(index));
}

void TransactionListCtrl::SetItemBackgroundColour(long index, const wxColour& colour)
{
    if (m_rows.SetItemBackgroundColour(index, ToRowColour(colour)))
        RefreshItem(index);
}

wxColour TransactionListCtrl::GetItemBackgroundColour(long index) const
{
    const auto colour = m_rows.GetItemBackgroundColour(index);
    return colour ? ToColour(*colour) : wxNullColour;
}

void TransactionListCtrl::SetItemTextColour(long index, const wxColour& colour)
{
    if (m_rows.SetItemTextColour(index, ToRowColour(colour)))
        RefreshItem(index);
}

wxColour TransactionListCtrl::GetItemTextColour(long index) const
{
    const auto colour = m_rows.GetItemTextColour(index);
    return colour ? ToColour(*colour) : wxNullColour;
}

bool TransactionListCtrl::DeleteItem(long index)
{
    if (index < 0 || index >= m_rows.GetItemCount())
        return false;
    // The control first: its delete notice still finds the row, and its selection closes the gap.
    wxListCtrl::DeleteItem(index);
    return m_rows.DeleteItem(index);
}

bool TransactionListCtrl::DeleteAllItems()
{
    wxListCtrl::DeleteAllItems();
    m_rows.DeleteAllItems();
    m_notFilled = false;
    return true;
}

wxString TransactionListCtrl::OnGetItemText(long item, long column) const
{
    return m_rows.GetItemText(item, static_cast<int>(column));
}

wxItemAttr* TransactionListCtrl::OnGetItemAttr(long item) const
{
    const auto background = m_rows.GetItemBackgroundColour(item);
    const auto text = m_rows.GetItemTextColour(item);
    if (!background && !text)
        return nullptr;
    m_attr = wxItemAttr();
    if (background)
        m_attr.SetBackgroundColour(ToColour(*background));
    if (text)
        m_attr.SetTextColour(ToColour(*text));
    return &m_attr;
}

RowColour ToRowColour(const wxColour& colour)
{
    return {colour.Red(), colour.Green(), colour.Blue()};
}

wxColour ToColour(RowColour colour)
{
    return wxColour(colour.red, colour.green, colour.blue);
}

long FillListRows(TransactionListCtrl* list, const std::function<long(TransactionRows&)>& fill)
{
    wxBusyCursor busy;
    long result = 0;
    {
        struct ShowRows {
            TransactionListCtrl* list;
            ~ShowRows() { list->RowsChanged(); }
        } show{list};
        try {
            result = fill(list->Rows());
        } catch (...) {
            // A fill stopped part-way shows none of its rows: a part of the list would read as all of it.
            list->DeleteAllItems();
            throw;
        }
    }
    FitColumnsToTexts(list);
    if (result >= 0 && result < list->GetItemCount())
        list->EnsureVisible(result);
    return result;
}

namespace {

void ClearList(wxListCtrl* list)
{
    // The model must empty too; the list operations are not virtual in wxListCtrl.
    if (auto* rows = dynamic_cast<TransactionListCtrl*>(list))
        rows->DeleteAllItems();
    else
        list->DeleteAllItems();
    list->DeleteAllColumns();
}

wxListColumnFormat FormatOf(ColumnAlignment alignment)
{
    switch (alignment) {
    case ColumnAlignment::Right: return wxLIST_FORMAT_RIGHT;
    case ColumnAlignment::Centre: return wxLIST_FORMAT_CENTRE;
    case ColumnAlignment::Left: break;
    }
    return wxLIST_FORMAT_LEFT;
}

void InsertColumns(wxListCtrl* list, const ColumnLayout& layout)
{
    long index = 0;
    std::vector<ColumnRole> roles;
    for (const ListColumn& column : layout.columns) {
        list->InsertColumn(index++, column.title, FormatOf(column.alignment), column.width);
        roles.push_back(column.role);
    }
    if (auto* rows = dynamic_cast<TransactionListCtrl*>(list))
        rows->SetColumnRoles(std::move(roles), layout.compositeRows);
}

} // namespace

void SetTransactionListColumns(wxListCtrl* list, bool showAccount, bool showAccountingDate, bool showBalance)
{
    ClearList(list);
    InsertColumns(list, TransactionListColumns(list->GetClientSize().GetWidth(), showAccount, showAccountingDate,
                                               showBalance));
}

void SetCardTransactionListColumns(wxListCtrl* list)
{
    ClearList(list);
    InsertColumns(list, CardTransactionListColumns(list->GetClientSize().GetWidth()));
}

void SetSharesListColumns(wxListCtrl* list, bool showAccount)
{
    ClearList(list);
    InsertColumns(list, SharesListColumns(list->GetClientSize().GetWidth(), showAccount));
}

void SetShareValueListColumns(wxListCtrl* list)
{
    ClearList(list);
    const wxSize client = list->GetClientSize();
    list->SetSize(client.GetWidth() / 2, client.GetHeight());
    InsertColumns(list, ShareValueListColumns(list->GetClientSize().GetWidth()));
}

wxPoint TransactionListCtrl::PointerOverRows() const
{
    // The rows are the list's tallest child, below the column titles.
    const wxWindow* rows = this;
    for (const wxWindow* child : GetChildren())
        if (rows == this || child->GetSize().y > rows->GetSize().y)
            rows = child;
    return rows->ScreenToClient(wxGetMousePosition());
}

void TransactionListCtrl::SetColumnRoles(std::vector<ColumnRole> roles, bool compositeRows)
{
    m_columnRoles = std::move(roles);
    m_compositeRows = compositeRows;
}

ListClickZones TransactionListCtrl::ClickZones() const
{
    std::vector<int> widths;
    for (int column = 0; column < GetColumnCount(); ++column)
        widths.push_back(GetColumnWidth(column));
    // Columns inserted by hand past the layout show nothing the clicks look for.
    std::vector<ColumnRole> roles = m_columnRoles;
    roles.resize(widths.size(), ColumnRole::Other);
    return ClickZonesOf(roles, widths, m_compositeRows);
}
