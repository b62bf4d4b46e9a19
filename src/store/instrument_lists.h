// The payment instruments offered for an account type: three parallel lists sorted by label.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/term_translation.h"

class wxSQLite3Database;

// Whether the text is one of the six account types that have a flag column in Instruments.
bool IsInstrumentAccountType(const wxString& accountType);

// Empties the lists, then, for each row of Instruments whose flag for accountType and whose Display
// are both "Y", in table order: appends its translated name to labels and sorts them, and inserts
// the stored name and its Sens at the first index of that label. Any other account type (such as
// "Consolidation") leaves the lists empty. A database error propagates, the lists partly filled.
void LoadInstrumentLists(wxSQLite3Database& base, const wxString& accountType, wxArrayString& labels,
                         wxArrayString& names, wxArrayString& directions, const TermTranslator& translator = {});
