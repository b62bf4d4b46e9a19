// Transaction prototypes (rows of MouvementsType): reading, editing and deleting them by third party.
#pragma once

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
// False on a database failure, with nothing changed.
bool UpdatePrototype(wxSQLite3Database& base, const wxString& tier, const wxString& instrument,
                     const wxString& categorie, const std::optional<wxString>& bank);

// Deletes the third party's prototype rows. False on a database failure, with nothing changed.
bool DeletePrototype(wxSQLite3Database& base, const wxString& tier);
