// Creation of an empty annual base: its 22 tables and the default account types, payment
// instruments and term pairs.
#pragma once

#include <wx/string.h>

#include "store/term_translation.h"

// Creates the tables and default rows in one transaction on a connection of its own, closed
// again before returning. Returns true on success. On failure the transaction is rolled back,
// "Creation of annual database failed" is shown, and a file that this call created is removed;
// a file that was there before (an existing base, say) is left exactly as it was.
// A file that cannot be opened raises wxSQLite3Exception. The caller shows the busy cursor.
// The term pairs' display terms come from translator (the catalogue when empty).
bool CreateAnnualBase(const wxString& path, const TermTranslator& translator = {});
