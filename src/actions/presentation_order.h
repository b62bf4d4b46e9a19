// The order in which an account's instruments are presented on a bank statement (table
// PresentationReleve of the annual base).
#pragma once

#include "store/base_outcome.h"

#include <utility>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

// The instruments flagged "Y" for an account type, in the order the base returns them. The type
// names a type column of table Instruments; any other text gives no instrument.
wxArrayString InstrumentsOfAccountType(wxSQLite3Database& base, const wxString& typeColumn);

// An instrument's stored name and the rank typed for it.
struct RankedInstrument {
    wxString instrument;
    wxString rankText;
};

// Replaces the account's saved order with every row whose rank is a whole number from 1 on, in
// rank order (equal ranks keep their grid order); other rows are left out, other accounts' rows
// kept. One transaction: failed, with the base's cause and the table as it was, on a database error.
BaseOutcome SavePresentationOrder(wxSQLite3Database& base, const wxString& account,
                                  const std::vector<RankedInstrument>& rows);
