// The in-memory rows of a transaction list, addressed the way a report-mode list addresses them.
#include "view/transaction_rows.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// The characters a figure, a date or a row number is made of; 0 ends a packed text.
constexpr char kSymbols[16] = {'\0', '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ',', '.', '-', ' ', '/'};

// Gives each packable character its position in kSymbols, so '0' is 1 and ',' is 11. The two must
// stay in step, and 0 must not stand for a character, because Unpack stops at the first 0.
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
        // The widening comes before the shift because the sixteenth character is shifted by 60
        // bits. "1,5" packs as 2 | 11 << 4 | 6 << 8 = 0x6B2.
        packed |= static_cast<uint64_t>(symbol) << (4 * i);
    }
    return packed;
}

// Appends the characters from the lowest four bits up. No length is stored: a packed symbol is at
// least 1, so the value reaches 0 right after the last character.
void Unpack(uint64_t packed, std::string& text)
{
    for (; packed != 0; packed >>= 4)
        text += kSymbols[packed & 0xF];
}

// A date in one of the two shapes the list shows ("2026-06-15", "15-06-2026" or "06-15-2026"):
// a bit for the shape, then the three numbers, in 29 bits; empty for any other text.
std::optional<uint32_t> PackDate(std::string_view text)
{
    if (text.size() != 10)
        return std::nullopt;
    // Only the dashes are tested here. The other eight positions are tested as digits by number(),
    // so a text that passes both is rebuilt exactly by UnpackDate.
    const bool yearFirst = text[4] == '-' && text[7] == '-';
    if (!yearFirst && !(text[2] == '-' && text[5] == '-'))
        return std::nullopt;
    // Reads a fixed run of digits, or gives -1 if it meets anything else. A real number here is at
    // least 0, so -1 cannot be confused with one.
    const auto number = [&text](size_t from, size_t digits) -> int {
        int value = 0;
        for (size_t i = from; i < from + digits; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int year = number(yearFirst ? 0 : 6, 4);
    // The two short numbers are kept in the order they are written, with no decision about which
    // is the month. Nor is the calendar checked: "99-99-2026" packs and comes back unchanged.
    const int first = number(yearFirst ? 5 : 0, 2);
    const int second = number(yearFirst ? 8 : 3, 2);
    if (year < 0 || first < 0 || second < 0)
        return std::nullopt;
    // The year takes 14 bits (9999 is below 16384) and the others 7 each (99 is below 128).
    // "2026-06-15" becomes 1 << 28 | 2026 << 14 | 6 << 7 | 15. Bits 30 and 31 stay clear for the
    // cell's kind.
    return (yearFirst ? 1u << 28 : 0u) | static_cast<uint32_t>(year) << 14 | static_cast<uint32_t>(first) << 7 |
           static_cast<uint32_t>(second);
}

void UnpackDate(uint32_t packed, std::string& text)
{
    // Fills the buffer from its last digit backwards, which keeps leading zeros: 6 in two digits
    // gives "06". The buffer holds four characters, the longest number asked for.
    const auto append = [&text](unsigned value, int digits) {
        char buffer[4];
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            buffer[i] = static_cast<char>('0' + value % 10);
        text.append(buffer, static_cast<size_t>(digits));
    };
    const unsigned year = (packed >> 14) & 0x3FFF;
    const unsigned first = (packed >> 7) & 0x7F;
    const unsigned second = packed & 0x7F;
    if ((packed >> 28) & 1) {
        append(year, 4);
        text += '-';
        append(first, 2);
        text += '-';
        append(second, 2);
    } else {
        append(first, 2);
        text += '-';
        append(second, 2);
        text += '-';
        append(year, 4);
    }
}

// A cheap hash of a name, eight bytes at a time.
uint32_t HashText(std::string_view text)
{
    // The length goes into the seed, so texts that differ only by zero bytes at the end, which the
    // zero-filled tail would hide, still start from different states.
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ text.size();
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        // Copied with memcpy because the text may start at any address, and a direct 64-bit read
        // would need alignment.
        std::memcpy(&word, text.data() + i, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    uint64_t tail = 0;
    // At most seven bytes are left here. The rest of tail stays zero, so the result does not
    // depend on what lies past the text.
    std::memcpy(&tail, text.data() + i, text.size() - i);
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    return static_cast<uint32_t>(hash);
}

// Characters, not bytes: what a column's width follows.
size_t Characters(std::string_view text)
{
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx). "é" is the two bytes C3
    // A9 and counts once.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

} // namespace

namespace {
// Serves as both the size and the alignment of a chunk, and as the size from which a slot table is
// allocated aligned. Allocation and release both test against it, so they must go on using the
// same value.
constexpr size_t kChunkBytes = size_t{2} << 20;
// What a list takes block by block before it turns to chunks: its first block. A list of a few
// thousand rows keeps no part-used chunk; a longer one, whose fresh pages would each cost a fault,
// pays one a chunk from its second block on.
constexpr size_t kSmallListBytes = size_t{256} << 10;
} // namespace

TransactionRows::BlockMemory& TransactionRows::BlockMemory::operator=(BlockMemory&& other) noexcept
{
    if (this != &other) {
        // The pieces held so far are freed first, since the next line overwrites the list that
        // records them.
        clear();
        pieces_ = std::move(other.pieces_);
        // A moved-from vector is not promised to be empty. Clearing it ensures that the other
        // object's destructor does not free pieces that now belong here.
        other.pieces_.clear();
        chunkNext_ = std::exchange(other.chunkNext_, nullptr);
        chunkLeft_ = std::exchange(other.chunkLeft_, 0);
        taken_ = std::exchange(other.taken_, 0);
    }
    return *this;
}

// Hands out raw memory that lives until clear(); single blocks are not given back. Blocks of 64
// KB, for instance, come one by one from the heap four times, which brings taken_ to 256 KB, and
// the fifth opens a chunk.
void* TransactionRows::BlockMemory::Take(size_t bytes)
{
    if (taken_ < kSmallListBytes || bytes > kChunkBytes) {
        // Room for the record is made before the memory is allocated. The push_back after it then
        // cannot throw and lose the new memory.
        pieces_.reserve(pieces_.size() + 1);
        void* start = ::operator new(bytes);
        pieces_.push_back(Piece{start, false});
        taken_ += bytes;
        return start;
    }
    // What is left of a chunk too short for the request is given up until clear(). A request
    // reaching this point is no larger than a chunk, so a fresh one always holds it.
    if (chunkLeft_ < bytes) {
        pieces_.reserve(pieces_.size() + 1);
        void* start = ::operator new(kChunkBytes, std::align_val_t{kChunkBytes});
        pieces_.push_back(Piece{start, true});
#if defined(MADV_HUGEPAGE)
        madvise(start, kChunkBytes, MADV_HUGEPAGE); // a hint: without it the chunk is plain pages
#endif
        chunkNext_ = static_cast<char*>(start);
        chunkLeft_ = kChunkBytes;
    }
    void* start = chunkNext_;
    chunkNext_ += bytes;
    chunkLeft_ -= bytes;
    taken_ += bytes;
    return start;
}

void TransactionRows::BlockMemory::clear()
{
    // The form of delete has to match the form of new: aligned for chunks, plain for the single
    // pieces. The flag in each Piece records which one was used.
    for (const Piece& piece : pieces_) {
        if (piece.chunk)
            ::operator delete(piece.start, kChunkBytes, std::align_val_t{kChunkBytes});
        else
            ::operator delete(piece.start);
    }
    pieces_.clear();
    chunkNext_ = nullptr;
    chunkLeft_ = 0;
    taken_ = 0;
}

template <typename T, size_t kBlock>
TransactionRows::Blocks<T, kBlock>::Blocks(const Blocks& other) : size_(other.size_)
{
    // Copies into blocks of its own, taking just as many as the items need. With 4096 items a
    // block, 5000 items give one copy of 4096 and one of 904; spare blocks left in the source by
    // erasures are not reproduced.
    for (size_t first = 0; first < size_; first += kBlock) {
        blocks_.push_back(static_cast<T*>(memory_.Take(sizeof(T) * kBlock)));
        const T* from = other.blocks_[first / kBlock];
        std::uninitialized_copy(from, from + std::min(kBlock, size_ - first), blocks_.back());
    }
}

template <typename T, size_t kBlock>
void TransactionRows::Blocks<T, kBlock>::push_back(const T& item)
{
    // True when the blocks held are all full, which includes having none. After erasures size_
    // lies below that product, and the blocks already there are used again.
    if (size_ == blocks_.size() * kBlock) {
        blocks_.reserve(blocks_.size() + 1);
        blocks_.push_back(static_cast<T*>(memory_.Take(sizeof(T) * kBlock)));
    }
    T* slot = &(*this)[size_];
    // The slot is raw memory from Take, so the item is constructed in place. size_ goes up last,
    // once the item exists.
    new (slot) T(item);
    ++size_;
}

// The item is appended to gain a slot, then the tail moves up one place from the back. Inserting x
// at 1 in a, b, c goes through a, b, c, x and a, b, b, c to a, x, b, c. The item must not be one
// of those being moved.
template <typename T, size_t kBlock>
void TransactionRows::Blocks<T, kBlock>::insert(size_t at, const T& item)
{
    push_back(item);
    for (size_t i = size_ - 1; i > at; --i)
        (*this)[i] = (*this)[i - 1];
    (*this)[at] = item;
}

// The blocks stay until the list is emptied: a row taken off a long list frees nothing worth
// the bookkeeping.
template <typename T, size_t kBlock>
void TransactionRows::Blocks<T, kBlock>::erase(size_t at)
{
    // Closes the gap from the front, each item taking its successor's value. The index must exist,
    // which DeleteItem checks before it calls.
    for (size_t i = at; i + 1 < size_; ++i)
        (*this)[i] = (*this)[i + 1];
    --size_;
}

template <typename T, size_t kBlock>
void TransactionRows::Blocks<T, kBlock>::clear()
{
    // No destructors are run: the static_assert in Blocks limits it to items that need none. The
    // pointers go together with the memory they point into.
    blocks_.clear();
    memory_.clear();
    size_ = 0;
}

TransactionRows::TextIndex::Slots::Slots(size_t count) : size_(count)
{
    const size_t bytes = count * sizeof(Slot);
    void* start = bytes >= kChunkBytes ? ::operator new(bytes, std::align_val_t{kChunkBytes}) : ::operator new(bytes);
#if defined(MADV_HUGEPAGE)
    if (bytes >= kChunkBytes)
        madvise(start, bytes, MADV_HUGEPAGE); // a hint, as for the blocks
#endif
    // Zeroing is what makes the slots free, since a cell of 0 marks a free slot.
    std::memset(start, 0, bytes);
    data_ = static_cast<Slot*>(start);
}

TransactionRows::TextIndex::Slots::Slots(const Slots& other)
{
    if (other.data_ == nullptr)
        return;
    *this = Slots(other.size_);
    // The slots hold hashes and indexes, not pointers, so a byte copy is a valid table for a
    // copied set of texts.
    std::memcpy(data_, other.data_, size_ * sizeof(Slot));
}

TransactionRows::TextIndex::Slots& TransactionRows::TextIndex::Slots::operator=(Slots&& other) noexcept
{
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void TransactionRows::TextIndex::Slots::Release()
{
    if (data_ == nullptr)
        return;
    // The size is worked out as in the constructor, so the same test picks the matching form of
    // delete. size_ must therefore not change while data_ is held.
    const size_t bytes = size_ * sizeof(Slot);
    if (bytes >= kChunkBytes)
        ::operator delete(data_, bytes, std::align_val_t{kChunkBytes});
    else
        ::operator delete(data_, bytes);
    data_ = nullptr;
    size_ = 0;
}

void TransactionRows::TextIndex::MakeRoom(size_t count)
{
    // Keeps at least half the slots free. With 64 slots the 33rd name makes 33 * 2 = 66 and the
    // table grows. Names already known are counted too, which at worst makes it grow early.
    if ((used_ + count) * 2 > slots_.size())
        Grow(used_ + count);
}

void TransactionRows::TextIndex::Prefetch(uint32_t hash) const
{
    // The mask works because the size is a power of two. The table must not be empty, so MakeRoom
    // comes before this as well.
    __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
}

TransactionRows::Cell TransactionRows::TextIndex::Find(std::string_view text, uint32_t hash,
                                                       std::deque<std::string>& texts)
{
    const size_t mask = slots_.size() - 1;
    // Starts at the hash's place and steps forward, wrapping at the end, until it meets the text
    // or a free slot. MakeRoom leaves free slots, without which a new text would make this loop
    // endless.
    for (size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.cell == 0) {
            // Index 0 is kept for the empty text and also means a free slot. Adding the empty
            // entry first makes sure a new name gets an index of at least 1.
            if (texts.empty()) // a list moved from
                texts.emplace_back();
            slot = Slot{hash, static_cast<Cell>(texts.size())};
            texts.emplace_back(text);
            ++used_;
            return slot.cell;
        }
        // The stored hash is compared first, so that the text itself is read only when the hashes
        // agree. Equal hashes alone do not prove equal texts.
        if (slot.hash == hash && texts[slot.cell] == text)
            return slot.cell;
    }
}

// Puts an existing entry into the new table. The entries are known to differ and carry their
// hashes, so no text is read or compared.
void TransactionRows::TextIndex::Place(const Slot& slot)
{
    const size_t mask = slots_.size() - 1;
    size_t at = slot.hash & mask;
    while (slots_[at].cell != 0)
        at = (at + 1) & mask;
    slots_[at] = slot;
}

// At most half full, the size a power of two.
void TransactionRows::TextIndex::Grow(size_t count)
{
    size_t size = std::max<size_t>(64, slots_.size());
    while (count * 2 > size)
        size *= 2;
    // The new table is allocated before the old one is given up, so a failed allocation leaves the
    // index as it was. Entries must be placed afresh because the larger mask changes their
    // positions.
    Slots old = std::exchange(slots_, Slots(size));
    for (size_t i = 0; i < old.size(); ++i)
        if (old[i].cell != 0)
            Place(old[i]);
}

void TransactionRows::TextIndex::clear()
{
    slots_ = Slots();
    used_ = 0;
}

// Rows refer to texts and packed figures by index. Copying these containers together keeps the
// cells valid without encoding anything again.
TransactionRows::TransactionRows(const TransactionRows&) = default;

// The one check of a row index for the methods that change a row. The pointer stays good while
// texts are encoded, as those go into other containers.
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

std::optional<TransactionRows::Cell> TransactionRows::EncodeInPlace(std::string_view text)
{
    if (text.empty())
        return kShared;
    // Tried before Pack, which would accept a date as well but, at ten characters, would spend a
    // 64-bit entry in packed_ on it.
    if (const std::optional<uint32_t> date = PackDate(text))
        return kDate | *date;
    if (const std::optional<uint64_t> packed = Pack(text)) {
        // Seven characters take 28 bits, which leaves the two kind bits untouched. An eighth would
        // reach into them.
        if (text.size() <= 7)
            return kInline | static_cast<Cell>(*packed);
        // Appended without looking for an equal figure, so two cells with the same text may have
        // different indexes. SameText allows for this.
        packed_.push_back(*packed);
        return kPacked | static_cast<Cell>(packed_.size() - 1);
    }
    return std::nullopt;
}

TransactionRows::Cell TransactionRows::Encode(std::string_view text)
{
    // A text takes the same route each time it is encoded, so equal names end in the same shared
    // index and equal dates in the same word. SameText relies on that.
    if (const std::optional<Cell> cell = EncodeInPlace(text))
        return *cell;
    textIndex_.MakeRoom(1);
    return textIndex_.Find(text, HashText(text), texts_);
}

std::string TransactionRows::Decode(Cell cell) const
{
    std::string text;
    // Without the kind bits the word is an index, packed digits or a packed date, depending on the
    // kind.
    const Cell value = cell & ~kKindMask;
    switch (cell & kKindMask) {
    case kShared: text = texts_[value]; break;
    case kInline: Unpack(value, text); break;
    case kPacked: Unpack(packed_[value], text); break;
    case kDate: UnpackDate(value, text); break;
    default: break;
    }
    return text;
}

bool TransactionRows::SameText(Cell a, Cell b) const
{
    // Settles shared, inline and date cells, where equal texts give equal words. Packed cells
    // alone need their entries compared.
    if (a == b)
        return true;
    // Packed texts are kept once per cell: equal digits make equal texts.
    return (a & kKindMask) == kPacked && (b & kKindMask) == kPacked &&
           packed_[a & ~kKindMask] == packed_[b & ~kKindMask];
}

// Keeps the column's longest texts as cells, not as copies. This works because texts_ and packed_
// lose no entries until DeleteAllItems, which empties these lists too, so a kept cell can still be
// decoded after its row has gone.
void TransactionRows::Track(int column, Cell cell, std::string_view text)
{
    if (text.empty())
        return;
    std::vector<Longest>& longest = longest_[static_cast<size_t>(column)];
    // A text has no more characters than bytes: most are done with here.
    if (longest.size() == kLongestKept && text.size() <= longest.back().characters)
        return;
    // Cells that are not shared hold single-byte characters, so their byte count is already the
    // character count. Names may hold longer UTF-8 sequences and have to be counted.
    const size_t characters = text.size() <= 16 && (cell & kKindMask) != kShared ? text.size() : Characters(text);
    if (longest.size() == kLongestKept && characters <= longest.back().characters)
        return;
    for (const Longest& kept : longest)
        if (kept.characters == characters && SameText(kept.cell, cell))
            return;
    // Kept longest first.
    const auto at = std::find_if(longest.begin(), longest.end(),
                                 [characters](const Longest& kept) { return kept.characters < characters; });
    // A text goes behind those of equal length: with 9, 7, 7, 4 kept, a new 7 lands before the 4.
    // The last entry is thus the shortest, which the early returns above depend on.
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
    if (index == GetItemCount()) {
        rows_.push_back(Row{});
        // Once the last column has cells it must have one for each row, or its indexes would no
        // longer match the rows. While it has none, nothing is added.
        if (lastCells_.size() != 0)
            lastCells_.push_back(0);
    } else {
        rows_.insert(static_cast<size_t>(index), Row{});
        if (lastCells_.size() != 0)
            lastCells_.insert(static_cast<size_t>(index), 0);
    }
    if (!label.empty())
        SetItem(index, 0, label);
    return index;
}

bool TransactionRows::SetItem(long index, int column, const wxString& text)
{
    // Checked here as well as in SetItemUtf8, to spare the conversion when the cell does not
    // exist.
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
    // Encoding comes after the checks because it may add to the stored texts or figures, and a
    // refused call should leave nothing behind.
    const Cell cell = Encode(text);
    SetCellAt(*row, static_cast<size_t>(index), static_cast<size_t>(column), cell);
    Track(column, cell, text);
    return true;
}

bool TransactionRows::SetItemsUtf8(long index, const std::array<std::string_view, kMaxColumns>& cells)
{
    Row* row = At(index);
    if (row == nullptr)
        return false;
    // The row's names are hashed and their places asked for before any is looked up.
    std::array<Cell, kMaxColumns> encoded{};
    std::array<uint32_t, kMaxColumns> hashes{};
    std::array<bool, kMaxColumns> named{};
    size_t names = 0;
    for (size_t i = 0; i < kMaxColumns; ++i) {
        // Figures, dates and empty texts are finished in this pass. What remains is marked as a
        // name and counted, so that room can be made for all of them at once.
        if (const std::optional<Cell> cell = EncodeInPlace(cells[i]))
            encoded[i] = *cell;
        else {
            named[i] = true;
            ++names;
        }
    }
    if (names > 0) {
        // Must come before the prefetches: if the table grew between them and the look-ups, the
        // places asked for would belong to the old table.
        textIndex_.MakeRoom(names);
        for (size_t i = 0; i < kMaxColumns; ++i) {
            if (named[i]) {
                hashes[i] = HashText(cells[i]);
                textIndex_.Prefetch(hashes[i]);
            }
        }
        for (size_t i = 0; i < kMaxColumns; ++i)
            if (named[i])
                encoded[i] = textIndex_.Find(cells[i], hashes[i], texts_);
    }
    for (size_t i = 0; i < kMaxColumns; ++i) {
        SetCellAt(*row, static_cast<size_t>(index), i, encoded[i]);
        Track(static_cast<int>(i), encoded[i], cells[i]);
    }
    return true;
}

TransactionRows::Cell TransactionRows::CellAt(const Row& row, size_t index, size_t column) const
{
    if (column < kRowCells)
        return row.cells[column];
    // While the last column has no cells of its own, its texts read as empty.
    return lastCells_.size() == 0 ? kShared : lastCells_[index];
}

void TransactionRows::SetCellAt(Row& row, size_t index, size_t column, Cell cell)
{
    if (column < kRowCells) {
        row.cells[column] = cell;
        return;
    }
    if (lastCells_.size() == 0) {
        // Writing an empty text to an absent column changes nothing, so the column is not created
        // for it.
        if (cell == kShared)
            return;
        // The first real text creates the column with an empty cell for each row, including the
        // one about to be written.
        for (long i = 0; i < GetItemCount(); ++i)
            lastCells_.push_back(kShared);
    }
    lastCells_[index] = cell;
}

std::string TransactionRows::GetItemUtf8(long index, int column) const
{
    const Row* row = At(index);
    if (row == nullptr || column < 0 || column >= kMaxColumns)
        return {};
    return Decode(CellAt(*row, static_cast<size_t>(index), static_cast<size_t>(column)));
}

wxString TransactionRows::GetItemText(long index, int column) const
{
    const Row* row = At(index);
    if (row == nullptr || column < 0 || column >= kMaxColumns)
        return wxString();
    const Cell cell = CellAt(*row, static_cast<size_t>(index), static_cast<size_t>(column));
    if (cell == kShared)
        return wxString();
    const std::string text = Decode(cell);
    // Cells of the other kinds decode to digits and a few ASCII signs, so the UTF-8 conversion is
    // needed for shared names alone.
    if ((cell & kKindMask) != kShared)
        return wxString::FromAscii(text.data(), text.size());
    return wxString::FromUTF8(text.data(), text.size());
}

void TransactionRows::DeleteAllItems()
{
    rows_.clear();
    // Leaves the empty text at index 0, which the empty cells of new rows refer to. The index is
    // cleared with the texts, as its slots would otherwise point at names that are gone.
    texts_.assign(1, std::string());
    textIndex_.clear();
    packed_.clear();
    lastCells_.clear();
    for (std::vector<Longest>& longest : longest_)
        longest.clear();
}

bool TransactionRows::SetItemData(long index, long data)
{
    Row* row = At(index);
    // long may be wider than 32 bits, so the range is tested before the cast, which would
    // otherwise change the value silently.
    if (row == nullptr || data < INT32_MIN || data > INT32_MAX)
        return false;
    row->data = static_cast<int32_t>(data);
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
    // A separate flag, because a default RowColour is black, which is also a colour a caller may
    // set.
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

void TransactionRows::Reorder(const std::function<long(long)>& from)
{
    const size_t count = rows_.size();
    // Tells whether the last column has cells, which must then move along with their rows.
    const bool withLast = lastCells_.size() == count;
    std::vector<bool> placed(count);
    // Each cycle of the permutation is followed from its first row, that row held aside.
    for (size_t start = 0; start < count; ++start) {
        if (placed[start])
            continue;
        // The first row of a cycle is overwritten at once, so it is held until the cycle closes.
        // With from(0) = 2, from(2) = 1 and from(1) = 0, row 2 goes to 0, row 1 to 2 and the held
        // row to 1.
        const Row held = rows_[start];
        const Cell heldLast = withLast ? lastCells_[start] : 0;
        size_t at = start;
        for (;;) {
            placed[at] = true;
            const size_t source = static_cast<size_t>(from(static_cast<long>(at)));
            // Normally the cycle closes by coming back to start. The other two tests end it if
            // from gives a row outside the list, a negative one included since the cast makes it
            // huge, or one already placed.
            if (source == start || source >= count || placed[source]) {
                rows_[at] = held;
                if (withLast)
                    lastCells_[at] = heldLast;
                break;
            }
            rows_[at] = rows_[source];
            if (withLast)
                lastCells_[at] = lastCells_[source];
            at = source;
        }
    }
}

bool TransactionRows::DeleteItem(long index)
{
    if (At(index) == nullptr)
        return false;
    // The row's names and packed figures stay stored, since names may be shared with other rows
    // and the column's longest texts may still refer to them.
    rows_.erase(static_cast<size_t>(index));
    // Keeps the last column in step with the rows. When the final row goes, its size drops to 0,
    // which again means that the column has no cells.
    if (lastCells_.size() != 0)
        lastCells_.erase(static_cast<size_t>(index));
    return true;
}
