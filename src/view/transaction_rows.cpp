// The in-memory rows of a transaction list, addressed the way a report-mode list addresses them.
#include "view/transaction_rows.h"

TransactionRows::Row* TransactionRows::At(long index)
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return &rows_[static_cast<size_t>(index)];
}

const TransactionRows::Row* TransactionRows::At(long index) const
{
    if (index < 0 || index >= GetItemCount())
        return nullptr;
    return &rows_[static_cast<size_t>(index)];
}

long TransactionRows::InsertItem(long index, const wxString& label)
{
    if (index < 0)
        return -1;
    if (index > GetItemCount())
        index = GetItemCount();
    rows_.emplace(rows_.begin() + index);
    if (!label.empty())
        SetItem(index, 0, label);
    return index;
}

bool TransactionRows::SetItem(long index, int column, const wxString& text)
{
    if (At(index) == nullptr || column < 0 || column >= kMaxColumns)
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return SetItemUtf8(index, column, std::string_view(utf8.data(), utf8.length()));
}

bool TransactionRows::SetItemUtf8(long index, int column, std::string_view text)
{
    Row* row = At(index);
    if (row == nullptr || column < 0 || column >= kMaxColumns)
        return false;
    const size_t begin = column == 0 ? 0 : row->ends[static_cast<size_t>(column) - 1];
    const size_t end = row->ends[static_cast<size_t>(column)];
    row->text.replace(begin, end - begin, text);
    const auto shift = static_cast<uint32_t>(text.size()) - static_cast<uint32_t>(end - begin);
    for (size_t i = static_cast<size_t>(column); i < kMaxColumns; ++i)
        row->ends[i] += shift; // unsigned: a shorter text wraps back to the right end
    return true;
}

bool TransactionRows::SetItemsUtf8(long index, const std::array<std::string_view, kMaxColumns>& cells)
{
    Row* row = At(index);
    if (row == nullptr)
        return false;
    size_t length = 0;
    for (const std::string_view cell : cells)
        length += cell.size();
    row->text.clear();
    row->text.reserve(length);
    for (size_t i = 0; i < kMaxColumns; ++i) {
        row->text.append(cells[i]);
        row->ends[i] = static_cast<uint32_t>(row->text.size());
    }
    return true;
}

std::string_view TransactionRows::GetItemUtf8(long index, int column) const
{
    const Row* row = At(index);
    if (row == nullptr || column < 0 || column >= kMaxColumns)
        return {};
    const size_t begin = column == 0 ? 0 : row->ends[static_cast<size_t>(column) - 1];
    return std::string_view(row->text).substr(begin, row->ends[static_cast<size_t>(column)] - begin);
}

wxString TransactionRows::GetItemText(long index, int column) const
{
    const std::string_view text = GetItemUtf8(index, column);
    return text.empty() ? wxString() : wxString::FromUTF8(text.data(), text.size());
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
    row->textColour = colour;
    return true;
}

std::optional<RowColour> TransactionRows::GetItemTextColour(long index) const
{
    const Row* row = At(index);
    return row == nullptr ? std::nullopt : row->textColour;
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
