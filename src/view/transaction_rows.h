// The rows of a transaction list kept in memory: cells, item data, colours and row kinds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <wx/string.h>

// A plain RGB colour, so that the rows need no GUI type.
struct RowColour {
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    bool operator==(const RowColour&) const = default;
};

// What a row stands for; the fill tags its summary rows so that callers can tell them apart.
enum class RowKind : uint8_t { Transaction, TotalsToDate, Totals, Net };

// The model behind a virtual transaction list. Its operations carry the names and the index rules
// of a report-mode list control, so that code written against a list reads the same on the model:
// an insert beyond the end appends, an operation on a row that does not exist does nothing and
// answers false.
class TransactionRows {
public:
    // The widest layout (securities with the Account column) has 13 columns.
    static constexpr int kMaxColumns = 13;
    // How many of a column's longest texts are kept for its fit.
    static constexpr size_t kLongestKept = 8;

    TransactionRows() = default;
    // A list is copied whole (by the compiler, where its blocks' copy is), never copied over another.
    TransactionRows(const TransactionRows&);
    TransactionRows& operator=(const TransactionRows&) = delete;
    TransactionRows(TransactionRows&&) = default;
    TransactionRows& operator=(TransactionRows&&) = default;

    long GetItemCount() const { return static_cast<long>(rows_.size()); }

    // Returns the index of the new row, or -1 for a negative index.
    long InsertItem(long index, const wxString& label);
    bool SetItem(long index, int column, const wxString& text);
    // The same from UTF-8 text, with no conversion: what a fill from the base writes.
    bool SetItemUtf8(long index, int column, std::string_view text);
    // The empty text for a row or column that does not exist.
    wxString GetItemText(long index, int column = 0) const;
    std::string GetItemUtf8(long index, int column = 0) const;
    // Sets every cell of the row at once from UTF-8 texts (the missing ones empty).
    bool SetItemsUtf8(long index, const std::array<std::string_view, kMaxColumns>& cells);

    // The longest different texts, by character count, written to the column since the list was
    // last emptied: all a column's fit needs to measure, found without reading every row. A text
    // since replaced may still be among them, which only keeps its column wide enough for it.
    std::vector<wxString> LongestTexts(int column) const;

    // The data is kept in 32 bits (a row number times 100 for a million rows fits): a value that
    // does not fit is refused.
    bool SetItemData(long index, long data);
    long GetItemData(long index) const;

    bool SetItemBackgroundColour(long index, RowColour colour);
    std::optional<RowColour> GetItemBackgroundColour(long index) const;
    bool SetItemTextColour(long index, RowColour colour);
    std::optional<RowColour> GetItemTextColour(long index) const;

    bool SetItemKind(long index, RowKind kind);
    RowKind GetItemKind(long index) const;

    bool DeleteItem(long index);
    void DeleteAllItems();

    // Puts the rows in another order, each moved once: row i takes the row that stood at from(i).
    // from must map the rows onto themselves one to one.
    void Reorder(const std::function<long(long)>& from);

private:
    // A cell is one 32-bit word: its top two bits say how the text is kept. A long list holds
    // few different names (third parties, categories) and many figures and dates: a name is kept
    // once and shared, a figure is packed as digits, a date held in the cell itself, so a row
    // costs a few dozen bytes and its
    // texts are made only when the list paints or reads them.
    using Cell = uint32_t;
    static constexpr Cell kShared = 0u << 30;  // index into texts_; 0 is the empty text
    static constexpr Cell kInline = 1u << 30;  // up to 7 digit-like characters, 4 bits each
    static constexpr Cell kPacked = 2u << 30;  // index into packed_: up to 16 such characters
    static constexpr Cell kDate = 3u << 30;    // "NNNN-NN-NN" or "NN-NN-NNNN", its digits in the word
    static constexpr Cell kKindMask = 3u << 30;

    // The last column (securities with the Account column) is kept apart, and only once a text
    // is written to it: the other lists' rows are the smaller for it.
    static constexpr size_t kRowCells = kMaxColumns - 1;

    struct Row {
        std::array<Cell, kRowCells> cells{};
        int32_t data = 0;
        RowColour background;
        RowColour textColour;
        bool hasBackground : 1 = false;
        bool hasTextColour : 1 = false;
        RowKind kind = RowKind::Transaction;
    };

    struct Longest {
        size_t characters = 0;
        Cell cell = 0;
    };

    Row* At(long index);
    const Row* At(long index) const;
    Cell Encode(std::string_view text);
    // The cell of a text kept in the cell itself or among the packed figures; none for a name.
    std::optional<Cell> EncodeInPlace(std::string_view text);
    std::string Decode(Cell cell) const;
    bool SameText(Cell a, Cell b) const;
    void Track(int column, Cell cell, std::string_view text);
    Cell CellAt(const Row& row, size_t index, size_t column) const;
    void SetCellAt(Row& row, size_t index, size_t column, Cell cell);

    // The memory of a list's blocks. A small list asks the heap for its first block; once a list
    // has grown past it, it takes aligned 2 MB chunks the kernel may back with huge pages:
    // filling a long list then costs a page fault every 2 MB rather than every 4 KB, which on a
    // virtual machine is most of what a first fill of a few hundred thousand rows waits for.
    class BlockMemory {
    public:
        BlockMemory() = default;
        BlockMemory(const BlockMemory&) = delete;
        BlockMemory& operator=(const BlockMemory&) = delete;
        BlockMemory(BlockMemory&& other) noexcept { *this = std::move(other); }
        BlockMemory& operator=(BlockMemory&& other) noexcept;
        ~BlockMemory() { clear(); }
        void* Take(size_t bytes);
        void clear();

    private:
        struct Piece {
            void* start = nullptr;
            bool chunk = false;
        };
        std::vector<Piece> pieces_;
        char* chunkNext_ = nullptr;
        size_t chunkLeft_ = 0;
        size_t taken_ = 0;
    };

    // Items kept in blocks of a fixed size: a list filled row by row never moves what it holds
    // already (a vector would move every item at each growth) and asks for memory once a block,
    // not once every few rows as a deque does.
    template <typename T, size_t kBlock>
    class Blocks {
        static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

    public:
        Blocks() = default;
        Blocks(const Blocks& other);
        Blocks& operator=(const Blocks&) = delete;
        Blocks(Blocks&& other) noexcept
            : memory_(std::move(other.memory_)), blocks_(std::move(other.blocks_)), size_(std::exchange(other.size_, 0))
        {
            other.blocks_.clear();
        }
        Blocks& operator=(Blocks&& other) noexcept
        {
            memory_ = std::move(other.memory_);
            blocks_ = std::move(other.blocks_);
            other.blocks_.clear();
            size_ = std::exchange(other.size_, 0);
            return *this;
        }
        size_t size() const { return size_; }
        T& operator[](size_t i) { return blocks_[i / kBlock][i % kBlock]; }
        const T& operator[](size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
        void push_back(const T& item);
        // Insert and erase move the items behind: seldom done, and never while a list fills.
        void insert(size_t at, const T& item);
        void erase(size_t at);
        void clear();

    private:
        BlockMemory memory_;
        std::vector<T*> blocks_;
        size_t size_ = 0;
    };

    // The names written, each once, found again through an open-addressing table of their
    // indexes: every shared cell of a fill is looked up here.
    class TextIndex {
    public:
        // Room for `count` more names without the table growing, so that the places of hashes
        // taken now stay right until they are looked up.
        void MakeRoom(size_t count);
        // Asks for the memory of the hash's first place ahead of the look-up: a row's names are
        // hashed first, then looked up, so their misses of the caches overlap.
        void Prefetch(uint32_t hash) const;
        // The text's index in texts, added when new. MakeRoom comes first.
        Cell Find(std::string_view text, uint32_t hash, std::deque<std::string>& texts);
        void clear();

    private:
        struct Slot {
            uint32_t hash = 0;
            Cell cell = 0; // 0: free
        };
        // Zeroed slots. A table past the size of a chunk takes aligned memory the kernel may back
        // with huge pages, as the rows' blocks do: a text seen once is a probe at a random place
        // of a table far larger than the caches, which with plain pages is mostly a page walk.
        class Slots {
        public:
            Slots() = default;
            explicit Slots(size_t count);
            Slots(const Slots& other);
            Slots& operator=(const Slots&) = delete;
            Slots(Slots&& other) noexcept
                : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
            {
            }
            Slots& operator=(Slots&& other) noexcept;
            ~Slots() { Release(); }
            size_t size() const { return size_; }
            Slot& operator[](size_t i) { return data_[i]; }
            const Slot& operator[](size_t i) const { return data_[i]; }

        private:
            void Release();
            Slot* data_ = nullptr;
            size_t size_ = 0;
        };
        void Grow(size_t count);
        void Place(const Slot& slot);
        Slots slots_;
        size_t used_ = 0;

    public:
        TextIndex() = default;
        // A copy holds the same indexes, which are right for a copy of the texts.
        TextIndex(const TextIndex&) = default;
        TextIndex& operator=(const TextIndex&) = delete;
        TextIndex(TextIndex&& other) noexcept : slots_(std::move(other.slots_)), used_(std::exchange(other.used_, 0)) {}
        TextIndex& operator=(TextIndex&& other) noexcept
        {
            slots_ = std::move(other.slots_);
            used_ = std::exchange(other.used_, 0);
            return *this;
        }
    };

    Blocks<Row, 4096> rows_;
    std::deque<std::string> texts_{std::string()};
    TextIndex textIndex_;
    Blocks<uint64_t, 8192> packed_;
    // The last column's cells, one a row, or none while that column has held no text.
    Blocks<Cell, 16384> lastCells_;
    std::array<std::vector<Longest>, kMaxColumns> longest_;
};
