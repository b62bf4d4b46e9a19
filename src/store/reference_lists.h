// The names an annual base offers for choice (accounts, categories, third parties, groups), read
// into lists, with the two repairs made on the way: missing main categories, third-party name case.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

struct ReferenceLists {
    wxArrayString accounts;            // by account rank
    wxArrayString accountTypes;        // parallel to accounts
    wxArrayString checkingAccounts;
    wxArrayString stockAccounts;
    wxArrayString categories;          // sorted, completed with missing main categories
    wxArrayString investmentCategories;
    wxArrayString thirdParties;        // normalised names, sorted
    wxArrayString accountGroups;       // group rows, then the consolidated accounts
    wxArrayString categoryGroups;
    wxArrayString thirdPartyGroups;
    wxArrayString consolidatedAccounts;
};

struct ReferenceListsLoad {
    bool ok = true;                    // false: the categories could not be completed in the base
    wxString failure;                  // then the text to show, with its cause
    wxArrayString addedMainCategories; // written to Categories
    wxArrayString renamedThirdParties; // stored names given their normalised form
    // Stored names left as they are because their normalised form is already a third party
    // (or the rename failed); they stay in the list under their stored form.
    wxArrayString keptThirdParties;
};

// True when a category is of the investment family: its main part is `investment`, or its main
// part is `revenues` and its sub part `dividends` (exact comparisons, translated words).
bool IsInvestmentCategory(const wxString& category, const wxString& investment, const wxString& revenues,
                          const wxString& dividends);

// The list completed with the main category of every Main:Sub whose Main is missing, sorted.
// `categories` must be sorted. Returns the mains that were added.
wxArrayString AddMissingMainCategories(wxArrayString& categories);

// Refills every list from the annual base. A missing main category is inserted into Categories
// (the other rows and their columns stay as they are); a third party's name is given its
// CapitalizeName form in Tiers, Mouvements, MouvementsEnAttente and MouvementsType, all names in
// one transaction (a failure leaves every name as stored). An account's name is never changed, nor
// given to another third party. When the categories cannot be written, the load carries "Load tables update
// categories failed" with the cause and the lists after the categories keep their previous content. A read error throws
// wxSQLite3Exception.
ReferenceListsLoad LoadReferenceLists(wxSQLite3Database& base, const wxString& investment,
                                      const wxString& revenues, const wxString& dividends,
                                      ReferenceLists& lists);

// The transaction prototypes: four parallel lists, by third party.
struct PrototypeLists {
    wxArrayString thirdParties; // Tier
    wxArrayString instruments;  // Instrument
    wxArrayString categories;   // Categorie
    wxArrayString banks;        // Banque
    void Clear();
};

// Rows of MouvementsType whose third party is not empty, ordered by third party.
void LoadPrototypes(wxSQLite3Database& base, PrototypeLists& prototypes);

// Adds a category of that name (its other columns as the table gives them), inside the caller's
// transaction.
void InsertCategoryName(wxSQLite3Database& base, const wxString& name);

// Names of Banks, ascending, without empty names.
wxArrayString LoadBanks(wxSQLite3Database& base);

// The first account (the lowest rank) and its type; false when the base has no account.
bool FirstAccount(wxSQLite3Database& base, wxString& account, wxString& type);

// The accounts a transfer or a move from `displayed` may reach: those of ComptesCourants (every
// type but Stocks) other than `displayed`, by rank.
wxArrayString TransferTargetAccounts(wxSQLite3Database& base, const wxString& displayed);

// The stored type of an account; empty when no account has that name.
wxString AccountTypeOf(wxSQLite3Database& base, const wxString& account);
// The same, none when no account has that name.
std::optional<wxString> StoredAccountType(wxSQLite3Database& base, const wxString& account);

// The number of accounts of every kind (TousLesComptes).
int AccountCount(wxSQLite3Database& base);

// True when a current account can still be changed (Modifiable 'Y'), as the next year's update needs.
bool HasModifiableAccount(wxSQLite3Database& base);
