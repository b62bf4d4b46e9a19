#include "refdata/membership_cards.h"

#include <set>

#include <wx/wxsqlite3.h>

#include "store/base_transaction.h"

wxString MembershipCardNumber(const wxString& yearText, int number)
{
    return wxString::Format("%s-%03d", yearText, number);
}

wxString ShownCardNumber(const wxString& card)
{
    // What follows the exercise's first year and its dash, as MembershipCardNumber writes them.
    constexpr size_t kYearAndDash = 5;
    return card.Mid(kYearAndDash);
}

std::optional<wxString> StoredMemberCard(wxSQLite3Database& db, const wxString& tier)
{
    wxSQLite3Statement query = db.PrepareStatement("SELECT NCarte FROM Tiers WHERE Tier = ?");
    query.Bind(1, tier);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    if (!row.NextRow())
        return std::nullopt;
    return row.GetAsString(0);
}

void StoreMemberCard(wxSQLite3Database& db, const wxString& tier, const wxString& card)
{
    wxSQLite3Statement update = db.PrepareStatement("UPDATE Tiers SET NCarte = ? WHERE Tier = ?");
    update.Bind(1, card);
    update.Bind(2, tier);
    update.ExecuteUpdate();
}

std::vector<MemberCard> NumberMembershipCards(wxSQLite3Database& db, const wxString& yearText,
                                              const wxString& feeCategory)
{
    std::vector<MemberCard> members;
    {
        BaseTransaction transaction(db);
        // All cards go, not only earlier years': a former holder of this year's number must not
        // keep it beside its new holder.
        db.ExecuteUpdate("UPDATE Tiers SET NCarte=''");
        if (!feeCategory.empty()) {
            wxSQLite3Statement fees = db.PrepareStatement(
                "SELECT DateOperation, Tier FROM Mouvements WHERE Categorie=? AND DebitCredit = 'C' ORDER BY Tier");
            fees.Bind(1, feeCategory);
            wxSQLite3ResultSet rows = fees.ExecuteQuery();
            std::set<wxString> met;
            while (rows.NextRow()) {
                const wxString name = rows.GetAsString(1);
                if (!met.insert(name).second)
                    continue;
                const wxString card = MembershipCardNumber(yearText, static_cast<int>(members.size()) + 1);
                StoreMemberCard(db, name, card);
                members.push_back({name, card});
            }
        }
        transaction.Commit();
    }
    return members;
}

std::vector<MemberCard> ReadCardHolders(wxSQLite3Database& db, int column)
{
    // The sort key comes from this fixed pair, never from outside.
    // Cards are "YYYY-N…": by year, then by number (2024-1000 after 2024-999, not after 2024-100).
    const char* sql = column == 1 ? "SELECT Tier, NCarte FROM Tiers WHERE NCarte != '' "
                                    "ORDER BY substr(NCarte, 1, 4), CAST(substr(NCarte, 6) AS INTEGER), NCarte"
                                  : "SELECT Tier, NCarte FROM Tiers WHERE NCarte != '' ORDER BY Tier";
    std::vector<MemberCard> holders;
    wxSQLite3ResultSet rows = db.ExecuteQuery(sql);
    while (rows.NextRow())
        holders.push_back({rows.GetAsString(0), rows.GetAsString(1)});
    return holders;
}
