// The in-memory rows of a transaction list, addressed the way a report-mode list addresses them.
#include "view/transaction_rows.h"

namespace {

const wxString kEmpty;

} // namespace

TransactionRows::Row* TransactionRows::At(long index)
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return rows_[static_cast<size_t>(index)].get();
}

const TransactionRows::Row* TransactionRows::At(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return rows_[static_cast<size_t>(index)].get();
}

long TransactionRows::InsertItem(long index, const wxString& label)
{
    if (index < 0)
        return -1;
    if (index > GetItemCount())
        index = GetItemCount();
    auto row = std::make_unique<Row>();
    row->cells[0] = label;
    rows_.insert(rows_.begin() + index, std::move(row));
    return index;
}

bool TransactionRows::SetItem(long index, int column, wxString text)
{
    Row* row = At(index);
    if (row == nullptr || column < 0 || column >= kMaxColumns)
        return false;
    row->cells[static_cast<size_t>(column)].swap(text);
    return true;
}

const wxString& TransactionRows::GetItemText(long index, int column) const
{
    const Row* row = At(index);
    if (row == nullptr || column < 0 || column >= kMaxColumns)
        return kEmpty;
    return row->cells[static_cast<size_t>(column)];
}

bool TransactionRows::SetItemData(long index, long data)
{
    Row* row = At(index);
    if (row == nullptr)
        return false;
    row->data = data;
    return true;
}

long TransactionRows::GetItemData(long index) const
{
    const Row* row = At(index);
    return row == nullptr ? 0 : row->data;
}

bool TransactionRows::SetItemBackgroundColour(long index, RowColour colour)
{
    Row* row = At(index);
    if (row == nullptr)
        return false;
    row->background = colour;
    return true;
}

std::optional<RowColour> TransactionRows::GetItemBackgroundColour(long index) const
{
    const Row* row = At(index);
    return row == nullptr ? std::nullopt : row->background;
}

bool TransactionRows::SetItemTextColour(long index, RowColour colour)
{
    Row* row = At(index);
    if (row == nullptr)
        return false;
    row->text = colour;
    return true;
}

std::optional<RowColour> TransactionRows::GetItemTextColour(long index) const
{
    const Row* row = At(index);
    return row == nullptr ? std::nullopt : row->text;
}

bool TransactionRows::SetItemKind(long index, RowKind kind)
{
    Row* row = At(index);
    if (row == nullptr)
        return false;
    row->kind = kind;
    return true;
}

RowKind TransactionRows::GetItemKind(long index) const
{
    const Row* row = At(index);
    return row == nullptr ? RowKind::Transaction : row->kind;
}

bool TransactionRows::DeleteItem(long index)
{
    if (At(index) == nullptr)
        return false;
    rows_.erase(rows_.begin() + index);
    return true;
}
