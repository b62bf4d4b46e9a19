// Amounts are whole cents; these turn typed and stored amount texts into cents and back.
#pragma once

#include <cstdint>
#include <wx/string.h>

// Whole-text mode serves a pasted text (flag set and caret beyond 1), keystroke mode the
// character just typed. Returns the new caret, 0 for an empty text, -1 for no valid amount.
// fieldVariant drops the comma-mode keystroke rule that the text-control filter leaves out.
int FilterAmountText(wxString& text, int caret, bool comma, bool wholeText, bool fieldVariant = false);

wxString AmountTextToCentsText(wxString text, bool comma);

// When both ',' and '.' occur, the last one is the decimal mark and the other thousands marks.
int32_t ParseAmount(const wxString& text);
// The same reading without the cut to 32 bits, for totals and balances.
int64_t ParseAmount64(const wxString& text);

// Zero gives the empty text. Takes 64 bits so that sums and balances format too.
wxString FormatAmount(int64_t cents, bool comma);

wxString InsertDecimalSeparator(const wxString& centsText, bool comma);

// Formatted in the C locale whatever the process's numeric locale, then cut to two decimals.
wxString DoubleToAmountText(double value, bool comma);

wxString LongToString(long value);

wxString EscapeQuotes(wxString text);

// French title case for third parties: particles such as "de" and "la" stay lower case.
wxString CapitalizeName(wxString name);
