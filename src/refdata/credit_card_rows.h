// The payment cards of an annual base (table CartesDeCredit) as the cards grid holds them, and
// the writes of its Record and Delete, each in one transaction.
#pragma once

#include <vector>

#include <wx/string.h>

class wxSQLite3Database;

struct CardRow {
    wxString card;    // the last four digits
    wxString account; // the checking account it debits
    bool operator==(const CardRow& other) const = default;
};

// One row of the grid: what it shows, and what the base holds for it when it is stored.
struct CardGridRow {
    CardRow shown;
    bool stored = false;
    CardRow storedValues;
};

// The rows of CartesDeCredit in table order, as stored grid rows.
std::vector<CardGridRow> ReadCardRows(wxSQLite3Database& base);

// A row is complete when its card is not empty and its account is not the placeholder (nor empty).
bool IsCompleteCardRow(const CardRow& row, const wxString& placeholder);

struct CardChange {
    int gridRow = -1;
    bool insert = true; // else an update of before into the shown values
    CardRow before;
    CardRow after;
};

struct CardPlan {
    std::vector<CardChange> changes; // new rows and edited stored rows, in grid order
    bool complete = true;            // every new or edited row has both its cells filled
};

// What Record would write for these grid rows.
CardPlan PlanCardChanges(const std::vector<CardGridRow>& rows, const wxString& placeholder);

enum class CardWrite {
    Done,
    CardTaken, // a card number is already in the table: nothing written
    Failed,    // a statement failed: everything rolled back
};

struct CardResult {
    CardWrite outcome = CardWrite::Failed;
    wxString card;    // the card already in the table
    wxString failure; // Failed: what went wrong, for the user
};

// Writes every change of the plan in one transaction.
CardResult RecordCardChanges(wxSQLite3Database& base, const std::vector<CardChange>& changes);
// Deletes the stored row with exactly this card and account.
CardResult DeleteCardRow(wxSQLite3Database& base, const CardRow& row);
