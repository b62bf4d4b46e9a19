// Transaction prototypes (rows of MouvementsType): reading, editing and deleting them by third party.
#pragma once

#include "store/base_outcome.h"

#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

struct PrototypeRow {
    wxString tier;
    wxString instrument; // stored term
    wxString categorie;
    wxString banque;
};

// Every prototype, ordered by third party. Throws wxSQLite3Exception.
std::vector<PrototypeRow> ReadPrototypes(wxSQLite3Database& base);

// The bank of the third party's prototype, empty when it has none. Throws wxSQLite3Exception.
wxString PrototypeBank(wxSQLite3Database& base, const wxString& tier);

// The category a tree item stands for: "Main" for a main category, "Main:Sub" below it.
wxString CategoryOfItem(const wxString& itemText, const wxString& parentText, bool parentIsRoot);

// The main category of "Main" or "Main:Sub".
wxString MainCategory(const wxString& categorie);

// Rewrites every row of the third party in one transaction; the bank only when one was picked.
// Failed, with the base's cause and nothing changed, on a database failure.
BaseOutcome UpdatePrototype(wxSQLite3Database& base, const wxString& tier, const wxString& instrument,
                            const wxString& categorie, const std::optional<wxString>& bank);

// Deletes the third party's prototype rows. Failed, with the base's cause and nothing changed, on a
// database failure.
BaseOutcome DeletePrototype(wxSQLite3Database& base, const wxString& tier);
