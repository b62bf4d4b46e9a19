// Creation of an empty annual base: its 22 tables and the default account types, payment
// instruments and term pairs.
#pragma once

#include <functional>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/base_outcome.h"
#include "store/term_translation.h"

// Creates the tables and default rows in one transaction on a temporary file beside path, renamed
// into place when complete. On failure (an existing non-empty base included) the outcome carries
// "Creation of annual database failed" with the file and the cause, and path is left exactly as it
// was. Throws nothing. The caller shows the busy cursor.
// The term pairs' display terms come from translator (the catalogue when empty); alsoInside runs
// in the same transaction, so that what it writes is in the base from the moment it is in place.
BaseOutcome CreateAnnualBase(const wxString& path, const TermTranslator& translator = {},
                             const std::function<void(wxSQLite3Database&)>& alsoInside = {});

// The indexes an annual base is given when created or upgraded; they change no stored value.
// Pending rows are found by account and date (a repetition replaces its earlier copies, the
// display moves rows across its cut-off); card rows by account and date (the card usage of the last
// 30 days).
void CreateAnnualIndexes(wxSQLite3Database& base);
