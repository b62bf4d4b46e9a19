// The in-memory rows of a transaction list, addressed the way a report-mode list addresses them.
#include "view/transaction_rows.h"

#include <algorithm>

namespace {

// The characters a figure, a date or a row number is made of; 0 ends a packed text.
constexpr char kSymbols[16] = {'\0', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ',', '.', '-', ' ', '/'};

int SymbolOf(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0' + 1;
    switch (c) {
    case ',': return 11;
    case '.': return 12;
    case '-': return 13;
    case ' ': return 14;
    case '/': return 15;
    default: return -1;
    }
}

// The text packed 4 bits a character, the first in the lowest bits; empty when it does not pack.
std::optional<uint64_t> Pack(std::string_view text)
{
    if (text.empty() || text.size() > 16)
        return std::nullopt;
    uint64_t packed = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int symbol = SymbolOf(text[i]);
        if (symbol < 0)
            return std::nullopt;
        packed |= static_cast<uint64_t>(symbol) << (4 * i);
    }
    return packed;
}

void Unpack(uint64_t packed, std::string& text)
{
    for (; packed != 0; packed >>= 4)
        text += kSymbols[packed & 0xF];
}

// Characters, not bytes: what a column's width follows.
size_t Characters(std::string_view text)
{
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

TransactionRows::TransactionRows(const TransactionRows& other)
    : rows_(other.rows_), texts_(other.texts_), packed_(other.packed_), longest_(other.longest_)
{
    for (size_t i = 1; i < texts_.size(); ++i)
        textIndex_.emplace(texts_[i], static_cast<Cell>(i));
}

TransactionRows& TransactionRows::operator=(const TransactionRows& other)
{
    if (this != &other)
        *this = TransactionRows(other);
    return *this;
}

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

TransactionRows::Cell TransactionRows::Encode(std::string_view text)
{
    if (text.empty())
        return kShared;
    if (const std::optional<uint64_t> packed = Pack(text)) {
        if (text.size() <= 7)
            return kInline | static_cast<Cell>(*packed);
        packed_.push_back(*packed);
        return kPacked | static_cast<Cell>(packed_.size() - 1);
    }
    if (const auto found = textIndex_.find(text); found != textIndex_.end())
        return found->second;
    if (texts_.empty()) // a list moved from
        texts_.emplace_back();
    const Cell cell = static_cast<Cell>(texts_.size());
    texts_.emplace_back(text);
    textIndex_.emplace(texts_.back(), cell);
    return cell;
}

std::string TransactionRows::Decode(Cell cell) const
{
    std::string text;
    const Cell value = cell & ~kKindMask;
    switch (cell & kKindMask) {
    case kShared: text = texts_[value]; break;
    case kInline: Unpack(value, text); break;
    case kPacked: Unpack(packed_[value], text); break;
    default: break;
    }
    return text;
}

bool TransactionRows::SameText(Cell a, Cell b) const
{
    if (a == b)
        return true;
    // Packed texts are kept once per cell: equal digits make equal texts.
    return (a & kKindMask) == kPacked && (b & kKindMask) == kPacked &&
           packed_[a & ~kKindMask] == packed_[b & ~kKindMask];
}

void TransactionRows::Track(int column, Cell cell, std::string_view text)
{
    if (text.empty())
        return;
    std::vector<Longest>& longest = longest_[static_cast<size_t>(column)];
    // A text has no more characters than bytes: most are done with here.
    if (longest.size() == kLongestKept && text.size() <= longest.back().characters)
        return;
    const size_t characters = text.size() <= 16 && (cell & kKindMask) != kShared ? text.size() : Characters(text);
    if (longest.size() == kLongestKept && characters <= longest.back().characters)
        return;
    for (const Longest& kept : longest)
        if (kept.characters == characters && SameText(kept.cell, cell))
            return;
    // Kept longest first.
    const auto at = std::find_if(longest.begin(), longest.end(),
                                 [characters](const Longest& kept) { return kept.characters < characters; });
    longest.insert(at, Longest{characters, cell});
    if (longest.size() > kLongestKept)
        longest.pop_back();
}

std::vector<wxString> TransactionRows::LongestTexts(int column) const
{
    std::vector<wxString> texts;
    if (column < 0 || column >= kMaxColumns)
        return texts;
    for (const Longest& kept : longest_[static_cast<size_t>(column)])
        texts.push_back(wxString::FromUTF8(Decode(kept.cell)));
    return texts;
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
    const Cell cell = Encode(text);
    row->cells[static_cast<size_t>(column)] = cell;
    Track(column, cell, text);
    return true;
}

bool TransactionRows::SetItemsUtf8(long index, const std::array<std::string_view, kMaxColumns>& cells)
{
    Row* row = At(index);
    if (row == nullptr)
        return false;
    for (size_t i = 0; i < kMaxColumns; ++i) {
        const Cell cell = Encode(cells[i]);
        row->cells[i] = cell;
        Track(static_cast<int>(i), cell, cells[i]);
    }
    return true;
}

std::string TransactionRows::GetItemUtf8(long index, int column) const
{
    const Row* row = At(index);
    if (row == nullptr || column < 0 || column >= kMaxColumns)
        return {};
    return Decode(row->cells[static_cast<size_t>(column)]);
}

wxString TransactionRows::GetItemText(long index, int column) const
{
    const Row* row = At(index);
    if (row == nullptr || column < 0 || column >= kMaxColumns)
        return wxString();
    const Cell cell = row->cells[static_cast<size_t>(column)];
    if (cell == kShared)
        return wxString();
    const std::string text = Decode(cell);
    if ((cell & kKindMask) != kShared)
        return wxString::FromAscii(text.data(), text.size());
    return wxString::FromUTF8(text.data(), text.size());
}

void TransactionRows::DeleteAllItems()
{
    rows_.clear();
    texts_.assign(1, std::string());
    textIndex_.clear();
    packed_.clear();
    for (std::vector<Longest>& longest : longest_)
        longest.clear();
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
    row->hasBackground = true;
    return true;
}

std::optional<RowColour> TransactionRows::GetItemBackgroundColour(long index) const
{
    const Row* row = At(index);
    return row == nullptr || !row->hasBackground ? std::nullopt : std::optional<RowColour>(row->background);
}

bool TransactionRows::SetItemTextColour(long index, RowColour colour)
{
    Row* row = At(index);
    if (row == nullptr)
        return false;
    row->textColour = colour;
    row->hasTextColour = true;
    return true;
}

std::optional<RowColour> TransactionRows::GetItemTextColour(long index) const
{
    const Row* row = At(index);
    return row == nullptr || !row->hasTextColour ? std::nullopt : std::optional<RowColour>(row->textColour);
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
