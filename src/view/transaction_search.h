// Search in a transaction list: a case-insensitive substring test over the texts the list shows,
// one hit per step, with one wrap-around question at the end of the list.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

// The list and the search controls as a step of the search sees them. The window implements it
// over its list control, button, field and message boxes; tests over a row model.
class SearchDisplay {
public:
    virtual ~SearchDisplay() = default;

    virtual long GetItemCount() const = 0;
    virtual wxString GetItemText(long row, int column) const = 0;
    virtual bool IsSelected(long row) const = 0;
    virtual void Select(long row, bool selected) = 0;
    // Row 0 into view, repainted at once.
    virtual void ScrollToTop() = 0;
    // The row into view, repainted at once.
    virtual void ShowRow(long row) = 0;

    virtual wxString GetButtonLabel() const = 0;
    virtual void SetButtonLabel(const wxString& label) = 0;
    // Sets the field's text as if typed, so that its change handler runs.
    virtual void SetFieldText(const wxString& text) = 0;

    // A message with one OK button, caption "Message".
    virtual void ShowMessage(const wxString& text) = 0;
    // A question with Yes and No buttons and an empty caption; true for Yes.
    virtual bool AskYesNo(const wxString& text) = 0;
};

// The translated texts of the search controls.
wxString SearchButtonLabel();  // "Search"
wxString NextButtonLabel();    // "Next"
wxString SearchFieldPrompt();  // "Search..."

// Columns searched: Third party, Debit, Credit and Note of a transaction list; Share name, Shares
// cost and Fees of a stocks list (laid out without its Account column).
std::vector<int> SearchedColumns(bool stocksView);

// A typed text that is an amount, as the list shows it with the decimal mark of the preference
// (comma true: ','), whatever its sign; empty when the text is no amount or zero.
wxString SearchedAmountText(const wxString& text, bool comma);

// One step of the search for text (the field's text, as typed). searchText, searchPosition and
// firstHitRow are the frame's search state; rowCount the rows the last display put in the list (the
// search looks no further, nor beyond the rows the list still holds). A row holds the text when a
// searched column contains it, or contains the amount it reads as (SearchedAmountText). Returns the
// row selected by this step, or -1.
long SearchNext(SearchDisplay& display, const wxString& text, bool stocksView, bool comma, long rowCount,
                wxString& searchText, int& searchPosition, int& firstHitRow);

// Whether the Search button is usable for the field's text and the number of texts in its list:
// not while the field shows the prompt, nor while the field and its list are both empty.
bool SearchButtonEnabled(const wxString& fieldText, size_t historyCount);

// Whether the field's list holds the text already, case ignored.
bool SearchHistoryHolds(const wxArrayString& history, const wxString& text);
