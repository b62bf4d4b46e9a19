// The rows of a transaction list kept in memory: cells, item data, colours and row kinds.
#pragma once

#include <array>
#include <memory>
#include <optional>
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
    // The text is taken by value and swapped in: a temporary costs no copy.
    bool SetItem(long index, int column, wxString text);
    // The empty text for a row or column that does not exist.
    const wxString& GetItemText(long index, int column = 0) const;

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
    struct Row {
        std::array<wxString, kMaxColumns> cells;
        long data = 0;
        std::optional<RowColour> background;
        std::optional<RowColour> text;
        RowKind kind = RowKind::Transaction;
    };

    Row* At(long index);
    const Row* At(long index) const;

    // Pointers, so that growing the list or inserting in the middle moves no strings.
    std::vector<std::unique_ptr<Row>> rows_;
};
