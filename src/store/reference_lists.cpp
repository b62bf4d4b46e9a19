// Reference lists of an annual base, with the completion of main categories and the name case of
// third parties written back in the base. Every value is bound.
#include "store/reference_lists.h"

#include <exception>
#include <vector>

#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/base_messages.h"

namespace {

wxString MainPart(const wxString& category)
{
    return category.BeforeFirst(':');
}

// Appends the given column of every row of a query.
void AppendColumn(wxSQLite3Database& base, const char* sql, int column, wxArrayString& list)
{
    wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
    while (rows.NextRow())
        list.push_back(rows.GetAsString(column));
}

bool TierExists(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM Tiers WHERE Tier = ?");
    query.Bind(1, name);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

// Gives a third party its normalised name wherever names of third parties are stored.
void RenameThirdParty(wxSQLite3Database& base, const wxString& stored, const wxString& normalised)
{
    static const char* const kUpdates[] = {
        "UPDATE Tiers SET Tier = ? WHERE Tier = ?",
        "UPDATE Mouvements SET Tier = ? WHERE Tier = ?",
        "UPDATE MouvementsEnAttente SET Tier = ? WHERE Tier = ?",
        "UPDATE MouvementsType SET Tier = ? WHERE Tier = ?",
    };
    wxSQLite3Transaction transaction(&base);
    for (const char* sql : kUpdates) {
        wxSQLite3Statement update = base.PrepareStatement(sql);
        update.Bind(1, normalised);
        update.Bind(2, stored);
        update.ExecuteUpdate();
    }
    transaction.Commit();
}

} // namespace

bool IsInvestmentCategory(const wxString& category, const wxString& investment, const wxString& revenues,
                          const wxString& dividends)
{
    const int colon = category.Find(':');
    const wxString main = colon == wxNOT_FOUND ? category : category.Left(colon);
    if (main == investment)
        return true;
    return colon != wxNOT_FOUND && main == revenues && category.Mid(colon + 1) == dividends;
}

wxArrayString AddMissingMainCategories(wxArrayString& categories)
{
    wxArrayString added;
    wxString currentMain;
    // The list grows while it is walked: an inserted main is passed over as its own entry.
    for (size_t i = 0; i < categories.size(); ++i) {
        const wxString& entry = categories[i];
        if (entry.Find(':') == wxNOT_FOUND) {
            currentMain = entry;
            continue;
        }
        const wxString main = MainPart(entry);
        if (main == currentMain)
            continue;
        currentMain = main;
        // An empty main (a name that starts with ':') is no category of its own.
        if (main.empty() || categories.Index(main, true) != wxNOT_FOUND)
            continue;
        categories.Insert(main, i);
        added.push_back(main);
        ++i;
    }
    if (!added.empty())
        categories.Sort();
    return added;
}

ReferenceListsLoad LoadReferenceLists(wxSQLite3Database& base, const wxString& investment,
                                      const wxString& revenues, const wxString& dividends,
                                      ReferenceLists& lists)
{
    ReferenceListsLoad load;

    lists.accountCount = 0;
    lists.accounts.clear();
    lists.accountTypes.clear();
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM TousLesComptes ORDER BY Rank");
        while (rows.NextRow()) {
            lists.accounts.push_back(rows.GetAsString("Compte"));
            lists.accountTypes.push_back(rows.GetAsString("Type"));
            ++lists.accountCount;
        }
    }

    lists.checkingAccounts.clear();
    AppendColumn(base, "SELECT * FROM ComptesCourants WHERE Type = 'Checking' ORDER BY Rank", 0,
                 lists.checkingAccounts);
    lists.stockAccounts.clear();
    AppendColumn(base, "SELECT * FROM ComptesTitres ORDER BY Rank", 0, lists.stockAccounts);

    lists.investmentCategories.clear();
    lists.categories.clear();
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Categorie FROM Categories ORDER BY Categorie");
        while (rows.NextRow()) {
            const wxString category = rows.GetAsString(0);
            // The order puts equal texts side by side.
            if (!lists.categories.empty() && lists.categories.back() == category)
                continue;
            lists.categories.push_back(category);
            if (IsInvestmentCategory(category, investment, revenues, dividends))
                lists.investmentCategories.push_back(category);
        }
    }

    // Only the missing mains are written: the stored rows keep every other column (VAT class ...).
    load.addedMainCategories = AddMissingMainCategories(lists.categories);
    if (!load.addedMainCategories.empty()) {
        try {
            wxSQLite3Transaction transaction(&base);
            wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO Categories (Categorie) VALUES (?)");
            for (const wxString& main : load.addedMainCategories) {
                insert.Bind(1, main);
                insert.ExecuteUpdate();
                insert.Reset();
            }
            transaction.Commit();
        } catch (const wxSQLite3Exception&) {
            load.ok = false;
        } catch (const std::exception&) {
            load.ok = false;
        }
        if (!load.ok) {
            ShowBaseMessage("Load tables update categories failed");
            return load;
        }
    }

    // Names are read first: a renamed row moves in the Tier index and a live walk would meet it again.
    wxArrayString stored;
    AppendColumn(base, "SELECT Tier FROM Tiers ORDER BY Tier", 0, stored);
    lists.thirdParties.clear();
    for (const wxString& name : stored) {
        const wxString normalised = CapitalizeName(name);
        if (normalised == name) {
            lists.thirdParties.push_back(name);
            continue;
        }
        // Two rows cannot share a name: the name whose normal form is taken stays as stored, with
        // its movements, rather than be merged into another third party.
        bool renamed = false;
        if (!TierExists(base, normalised)) {
            try {
                RenameThirdParty(base, name, normalised);
                renamed = true;
            } catch (const wxSQLite3Exception&) {
            }
        }
        if (renamed) {
            load.renamedThirdParties.push_back(name);
            lists.thirdParties.push_back(normalised);
        } else {
            load.keptThirdParties.push_back(name);
            lists.thirdParties.push_back(name);
        }
    }
    lists.thirdParties.Sort();

    lists.accountGroups.clear();
    AppendColumn(base, "SELECT CompositeAccount FROM CompositeAccounts ORDER BY CompositeAccount", 0,
                 lists.accountGroups);
    // Table row order: without it SQLite would walk the name index and sort them.
    AppendColumn(base, "SELECT CompteConsolide FROM ComptesConsolides ORDER BY rowid", 0, lists.accountGroups);

    lists.categoryGroups.clear();
    AppendColumn(base, "SELECT CompositeCategorie FROM CompositeCategories ORDER BY CompositeCategorie", 0,
                 lists.categoryGroups);

    lists.thirdPartyGroups.clear();
    AppendColumn(base, "SELECT CompositeTier FROM CompositeTiers ORDER BY CompositeTier", 0,
                 lists.thirdPartyGroups);

    lists.consolidatedAccounts.clear();
    AppendColumn(base, "SELECT CompteConsolide FROM ComptesConsolides ORDER BY CompteConsolide", 0,
                 lists.consolidatedAccounts);
    return load;
}

void PrototypeLists::Clear()
{
    thirdParties.clear();
    instruments.clear();
    categories.clear();
    banks.clear();
}

void LoadPrototypes(wxSQLite3Database& base, PrototypeLists& prototypes)
{
    prototypes.Clear();
    wxSQLite3ResultSet rows =
        base.ExecuteQuery("SELECT Tier, Instrument, Categorie, Banque FROM MouvementsType ORDER BY Tier");
    while (rows.NextRow()) {
        if (rows.GetString(0).empty())
            continue;
        prototypes.thirdParties.push_back(rows.GetString(0));
        prototypes.instruments.push_back(rows.GetString(1));
        prototypes.categories.push_back(rows.GetString(2));
        prototypes.banks.push_back(rows.GetString(3));
    }
}

wxArrayString LoadBanks(wxSQLite3Database& base)
{
    wxArrayString banks;
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM Banks ORDER BY Name ASC");
    while (rows.NextRow())
        if (!rows.GetString(0).empty())
            banks.push_back(rows.GetString(0));
    return banks;
}

bool FirstAccount(wxSQLite3Database& base, wxString& account, wxString& type)
{
    wxSQLite3ResultSet row = base.ExecuteQuery("SELECT Type,Compte FROM TousLesComptes WHERE Rank = 0");
    if (!row.NextRow())
        return false;
    type = row.GetString(0);
    account = row.GetString(1);
    return true;
}

wxString AccountTypeOf(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement select = base.PrepareStatement("SELECT Type FROM TousLesComptes WHERE Compte=?");
    select.Bind(1, account);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    return row.NextRow() ? row.GetString(0) : wxString();
}
