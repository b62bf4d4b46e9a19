// A share's quote as the lists show it.
#pragma once

#include <wx/string.h>

// A quote as stored ("99999.5", "12.3456", a real as SQLite writes it): shown with the
// preference's decimal mark and at least two decimals, as the list's amounts, trailing zeros beyond
// them dropped. A text that is no plain number is shown as stored.
wxString FormatQuote(const wxString& stored, bool comma);
