// Creation of an empty annual base: its 22 tables and the default account types, payment
// instruments and term pairs.
#pragma once

#include <wx/string.h>

#include "store/term_translation.h"

// Creates the tables and default rows in one transaction on a temporary file beside path, renamed
// into place when complete. Returns true on success. On failure (an existing non-empty base
// included) "Creation of annual database failed" is shown with the file and the cause, and path is
// left exactly as it was. Throws nothing. The caller shows the busy cursor.
// The term pairs' display terms come from translator (the catalogue when empty).
bool CreateAnnualBase(const wxString& path, const TermTranslator& translator = {});
