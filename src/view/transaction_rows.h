// The rows of a transaction list kept in memory: cells, item data, colours and row kinds.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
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
enum class RowKind { Transaction, TotalsToDate, Totals, Net };

// The model behind a virtual transaction list. Its operations carry the names and the index rules
// of a report-mode list control, so that code written against a list reads the same on the model:
// an insert beyond the end appends, an operation on a row that does not exist does nothing and
// answers false.
class TransactionRows {
public:
    // The widest layout (securities with the Account column) has 13 columns.
    static constexpr int kMaxColumns = 13;

    long GetItemCount() const { return static_cast<long>(rows_.size()); }

    // Returns the index of the new row, or -1 for a negative index.
    long InsertItem(long index, const wxString& label);
    bool SetItem(long index, int column, const wxString& text);
    // The same from UTF-8 text, with no conversion: what a fill from the base writes.
    bool SetItemUtf8(long index, int column, std::string_view text);
    // The empty text for a row or column that does not exist.
    wxString GetItemText(long index, int column = 0) const;
    std::string_view GetItemUtf8(long index, int column = 0) const;
    // Sets every cell of the row at once from UTF-8 texts (the missing ones empty).
    bool SetItemsUtf8(long index, const std::array<std::string_view, kMaxColumns>& cells);

    bool SetItemData(long index, long data);
    long GetItemData(long index) const;

    bool SetItemBackgroundColour(long index, RowColour colour);
    std::optional<RowColour> GetItemBackgroundColour(long index) const;
    bool SetItemTextColour(long index, RowColour colour);
    std::optional<RowColour> GetItemTextColour(long index) const;

    bool SetItemKind(long index, RowKind kind);
    RowKind GetItemKind(long index) const;

    bool DeleteItem(long index);
    void DeleteAllItems() { rows_.clear(); }

private:
    // A row's cells are kept one after another in one UTF-8 text: a list of tens of thousands of
    // rows then costs one allocation per row rather than one per cell, which is most of what
    // filling and emptying a long list costs.
    struct Row {
        std::string text;
        std::array<uint32_t, kMaxColumns> ends{}; // where each cell ends in text
        long data = 0;
        std::optional<RowColour> background;
        std::optional<RowColour> textColour;
        RowKind kind = RowKind::Transaction;
    };

    Row* At(long index);
    const Row* At(long index) const;

    // A deque: a list filled row by row never moves the rows it holds already, where a vector
    // would move every row at each growth, most of the cost of a first fill.
    std::deque<Row> rows_;
};
