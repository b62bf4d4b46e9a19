// Reference lists of an annual base, with the completion of main categories and the name case of
// third parties written back in the base. Every value is bound.
#include "store/reference_lists.h"

#include <exception>
#include <set>
#include <vector>

#include <wx/wxsqlite3.h>

#include "store/account_types.h"
#include "store/amounts.h"
#include "store/base_error.h"
#include "store/base_transaction.h"

namespace {

wxString MainPart(const wxString& category)
{
    return category.BeforeFirst(':');
}

// Appends the given column of every row of a query, with its one value bound when it has one.
void AppendColumn(wxSQLite3Database& base, const char* sql, int column, wxArrayString& list,
                  const char* value = nullptr)
{
    wxSQLite3Statement query = base.PrepareStatement(sql);
    if (value)
        query.Bind(1, wxString(value));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        list.push_back(rows.GetAsString(column));
}

// A stored third-party name and the normal form it takes.
struct ThirdPartyRename {
    wxString stored;
    wxString normalised;
};

// Gives every listed third party its normalised name wherever names of third parties are stored,
// in one transaction: one pass over each table of movements rather than one per name.
void RenameThirdParties(wxSQLite3Database& base, const std::vector<ThirdPartyRename>& renames)
{
    BaseTransaction transaction(base);
    base.ExecuteUpdate("CREATE TEMP TABLE IF NOT EXISTS ThirdPartyRenames (Stored TEXT PRIMARY KEY, Normalised TEXT)");
    base.ExecuteUpdate("DELETE FROM temp.ThirdPartyRenames");
    wxSQLite3Statement pair = base.PrepareStatement("INSERT INTO temp.ThirdPartyRenames (Stored, Normalised) VALUES (?, ?)");
    // Tiers name by name in the order the names were given: each new name was free at its turn.
    wxSQLite3Statement tier = base.PrepareStatement("UPDATE Tiers SET Tier = ? WHERE Tier = ?");
    for (const ThirdPartyRename& rename : renames) {
        pair.Bind(1, rename.stored);
        pair.Bind(2, rename.normalised);
        pair.ExecuteUpdate();
        pair.Reset();
        tier.Bind(1, rename.normalised);
        tier.Bind(2, rename.stored);
        tier.ExecuteUpdate();
        tier.Reset();
    }
    std::vector<const char*> tables{"Mouvements", "MouvementsEnAttente", "MouvementsType"};
    if (base.TableExists("MostUsedTiers"))
        tables.push_back("MostUsedTiers");
    for (const char* table : tables)
        base.ExecuteUpdate(wxString::Format(
            "UPDATE %s SET Tier = (SELECT Normalised FROM temp.ThirdPartyRenames WHERE Stored = %s.Tier) "
            "WHERE Tier IN (SELECT Stored FROM temp.ThirdPartyRenames)",
            table, table));
    // Group members "group:name" follow, or a query on the group would find none of its rows. A
    // member row already under the new name is the same member: the two become one.
    base.ExecuteUpdate(
        "UPDATE OR REPLACE CompositeTiers SET CompositeTier = substr(CompositeTier, 1, instr(CompositeTier, ':')) || "
        "(SELECT Normalised FROM temp.ThirdPartyRenames "
        " WHERE Stored = substr(CompositeTiers.CompositeTier, instr(CompositeTiers.CompositeTier, ':') + 1)) "
        "WHERE instr(CompositeTier, ':') > 0 AND "
        "substr(CompositeTier, instr(CompositeTier, ':') + 1) IN (SELECT Stored FROM temp.ThirdPartyRenames)");
    base.ExecuteUpdate("DROP TABLE temp.ThirdPartyRenames");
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

namespace {

// The names of the base's accounts, of every kind. A transfer names the other account as its
// third party, so such a name may stand in Tiers too.
std::set<wxString> AccountNames(wxSQLite3Database& base)
{
    std::set<wxString> names;
    for (const char* table : {"TousLesComptes", "ComptesCourants", "ComptesTitres"}) {
        if (!base.TableExists(table))
            continue;
        wxSQLite3ResultSet rows = base.ExecuteQuery(wxString("SELECT Compte FROM ") + table);
        while (rows.NextRow())
            names.insert(rows.GetAsString(0));
    }
    return names;
}

// The third parties, each stored name brought to its normal form where that form is free; load
// says which were renamed and which kept as stored. An account's name is no third party's to
// repair: it stays as its owner typed it, or the transfers naming it would lose their other side.
void LoadThirdParties(wxSQLite3Database& base, ReferenceLists& lists, ReferenceListsLoad& load)
{
    // Names are read first: a renamed row moves in the Tier index and a live walk would meet it again.
    wxArrayString stored;
    AppendColumn(base, "SELECT Tier FROM Tiers ORDER BY Tier", 0, stored);
    const std::set<wxString> accounts = AccountNames(base);
    // The names as they will stand, name after name: a normal form is free when no name holds it
    // at that point (a name already renamed has left its stored form free). An account's name is
    // never free: a third party renamed into it would turn its rows into one side of a transfer.
    std::set<wxString> taken(stored.begin(), stored.end());
    taken.insert(accounts.begin(), accounts.end());
    std::vector<ThirdPartyRename> renames;
    std::vector<bool> kept(stored.size(), false);
    for (size_t i = 0; i < stored.size(); ++i) {
        const wxString& name = stored[i];
        const wxString normalised = CapitalizeName(name);
        if (normalised == name || accounts.count(name) != 0)
            continue;
        // Two rows cannot share a name: the name whose normal form is taken stays as stored, with
        // its movements, rather than be merged into another third party.
        if (taken.count(normalised) != 0) {
            kept[i] = true;
            continue;
        }
        taken.erase(name);
        taken.insert(normalised);
        renames.push_back({name, normalised});
    }
    bool renamed = !renames.empty();
    if (renamed) {
        try {
            RenameThirdParties(base, renames);
        } catch (const wxSQLite3Exception&) {
            renamed = false; // rolled back: every name stays as stored
        }
    }
    lists.thirdParties.clear();
    size_t next = 0; // renames follow the order of stored
    for (size_t i = 0; i < stored.size(); ++i) {
        const bool listed = next < renames.size() && renames[next].stored == stored[i];
        if (listed && renamed) {
            load.renamedThirdParties.push_back(stored[i]);
            lists.thirdParties.push_back(renames[next].normalised);
        } else {
            if (listed || kept[i])
                load.keptThirdParties.push_back(stored[i]);
            lists.thirdParties.push_back(stored[i]);
        }
        if (listed)
            ++next;
    }
    lists.thirdParties.Sort();
}

} // namespace

ReferenceListsLoad LoadReferenceLists(wxSQLite3Database& base, const wxString& investment,
                                      const wxString& revenues, const wxString& dividends,
                                      ReferenceLists& lists)
{
    ReferenceListsLoad load;

    lists.accounts.clear();
    lists.accountTypes.clear();
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM TousLesComptes ORDER BY Rank");
        while (rows.NextRow()) {
            lists.accounts.push_back(rows.GetAsString("Compte"));
            lists.accountTypes.push_back(rows.GetAsString("Type"));
        }
    }

    lists.checkingAccounts.clear();
    AppendColumn(base, "SELECT * FROM ComptesCourants WHERE Type = ? ORDER BY Rank", 0, lists.checkingAccounts,
                 kCheckingType);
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
            BaseTransaction transaction(base);
            for (const wxString& main : load.addedMainCategories)
                InsertCategoryName(base, main);
            transaction.Commit();
        } catch (const wxSQLite3Exception& error) {
            load.ok = false;
            load.failure = BaseFailureText("Load tables update categories failed", error);
        } catch (const std::exception& error) {
            load.ok = false;
            load.failure = BaseFailureText("Load tables update categories failed", wxString::FromUTF8(error.what()));
        }
        if (!load.ok)
            return load;
    }

    LoadThirdParties(base, lists, load);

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
    // The lowest rank, not rank 0: a base written before ranks were kept from 0 may lack it.
    wxSQLite3ResultSet row = base.ExecuteQuery(
        "SELECT Type,Compte FROM TousLesComptes ORDER BY Rank IS NULL, Rank, rowid LIMIT 1");
    if (!row.NextRow())
        return false;
    type = row.GetString(0);
    account = row.GetString(1);
    return true;
}

wxArrayString TransferTargetAccounts(wxSQLite3Database& base, const wxString& displayed)
{
    wxArrayString accounts;
    wxSQLite3Statement select = base.PrepareStatement(
        "SELECT Compte FROM ComptesCourants WHERE COALESCE(Type, '') <> ? AND Compte <> ? ORDER BY Rank, Compte");
    select.Bind(1, wxString(kStocksType));
    select.Bind(2, displayed);
    wxSQLite3ResultSet rows = select.ExecuteQuery();
    while (rows.NextRow())
        accounts.push_back(rows.GetAsString(0));
    return accounts;
}

void InsertCategoryName(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO Categories (Categorie) VALUES (?)");
    insert.Bind(1, name);
    insert.ExecuteUpdate();
}

int AccountCount(wxSQLite3Database& base)
{
    return base.ExecuteScalar("SELECT COUNT(*) FROM TousLesComptes");
}

bool HasModifiableAccount(wxSQLite3Database& base)
{
    return base.ExecuteScalar("SELECT COUNT(*) FROM ComptesCourants WHERE Modifiable='Y'") > 0;
}

wxString AccountTypeOf(wxSQLite3Database& base, const wxString& account)
{
    return StoredAccountType(base, account).value_or(wxString());
}

std::optional<wxString> StoredAccountType(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement select = base.PrepareStatement("SELECT Type FROM TousLesComptes WHERE Compte=?");
    select.Bind(1, account);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    if (!row.NextRow())
        return std::nullopt;
    return row.GetString(0);
}
