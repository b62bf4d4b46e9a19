// Transaction prototypes: every value is bound, each write is one transaction.
#include "entry/prototype_edit.h"
#include "store/base_error.h"
#include "store/base_transaction.h"

#include <wx/wxsqlite3.h>

// Reads, rewrites and deletes rows of MouvementsType selected by the text of Tier, and builds or
// splits "Main:Sub" category text. The two reads let database exceptions reach the caller, while
// the two writes catch them and return a failed outcome. No state is kept between calls.
std::vector<PrototypeRow> ReadPrototypes(wxSQLite3Database& base)
{
    std::vector<PrototypeRow> rows;
    wxSQLite3ResultSet result =
        base.ExecuteQuery("SELECT Tier, Instrument, Categorie, Banque FROM MouvementsType ORDER BY Tier");
    while (result.NextRow()) {
        rows.push_back({result.GetAsString(0), result.GetAsString(1), result.GetAsString(2),
                        result.GetAsString(3)});
    }
    return rows;
}

wxString PrototypeBank(wxSQLite3Database& base, const wxString& tier)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT Banque FROM MouvementsType WHERE Tier = ?");
    query.Bind(1, tier);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    // Only the first matching row counts; no row and an empty bank look the same to the caller.
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

wxString CategoryOfItem(const wxString& itemText, const wxString& parentText, bool parentIsRoot)
{
    return parentIsRoot ? itemText : parentText + ":" + itemText;
}

wxString MainCategory(const wxString& categorie)
{
    // BeforeFirst returns the whole text when there is no colon: "Food:Bread" gives "Food", and
    // "Food" stays "Food".
    return categorie.BeforeFirst(':');
}

BaseOutcome UpdatePrototype(wxSQLite3Database& base, const wxString& tier, const wxString& instrument,
                            const wxString& categorie, const std::optional<wxString>& bank)
{
    try {
        BaseTransaction transaction(base);
        // The placeholders must match the binds below. An absent bank leaves Banque as stored; a
        // present but empty one overwrites it.
        wxSQLite3Statement update = base.PrepareStatement(
            bank ? "UPDATE MouvementsType SET Instrument = ?, Categorie = ?, Banque = ? WHERE Tier = ?"
                 : "UPDATE MouvementsType SET Instrument = ?, Categorie = ? WHERE Tier = ?");
        int n = 1;
        update.Bind(n++, instrument);
        update.Bind(n++, categorie);
        if (bank)
            update.Bind(n++, *bank);
        // Tier takes the last placeholder: 4 with a bank, 3 without.
        update.Bind(n, tier);
        update.ExecuteUpdate();
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}

BaseOutcome DeletePrototype(wxSQLite3Database& base, const wxString& tier)
{
    try {
        BaseTransaction transaction(base);
        wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM MouvementsType WHERE Tier = ?");
        remove.Bind(1, tier);
        // Matching no row is still a success, since the row count is not looked at.
        remove.ExecuteUpdate();
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}
