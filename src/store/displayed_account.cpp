// What the display of a current or loan account reads from the exercise base besides its rows.
#include "store/displayed_account.h"

#include <wx/wxsqlite3.h>

namespace {

// A third party's card text: a five-character prefix, then the card's number.
constexpr size_t kCardPrefixLength = 5;

} // namespace

// Only the first row for the account is read. authorizedLimit keeps its default value here,
// because this query does not select that column.
std::optional<DisplayedAccountSettings> ReadCurrentAccountSettings(wxSQLite3Database& annualBase,
                                                                   const wxString& account)
{
    // The order of the columns in the SELECT fixes the indexes 0 to 4 read below, so the two must
    // change together.
    wxSQLite3Statement select =
        annualBase.PrepareStatement("SELECT Type,JourReleve,NCarte,NumGL,Currency FROM ComptesCourants WHERE Compte=?");
    // Bound parameters count from 1, while result columns count from 0.
    select.Bind(1, account);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    if (!row.NextRow())
        return std::nullopt;
    DisplayedAccountSettings settings;
    settings.type = row.GetString(0);
    settings.statementDay = row.GetInt(1);
    // Only the exact text "Y" turns a flag on; "y", "N" or an empty text leaves it false.
    settings.showCardNumber = row.GetString(2) == "Y";
    settings.showLedgerNumber = row.GetString(3) == "Y";
    settings.currency = row.GetString(4);
    return settings;
}

// The column list differs from the current account's: Currency is at index 2 here and at 4 there.
// showCardNumber and showLedgerNumber keep their false defaults.
std::optional<DisplayedAccountSettings> ReadLoanAccountSettings(wxSQLite3Database& annualBase, const wxString& account)
{
    wxSQLite3Statement select = annualBase.PrepareStatement(
        "SELECT Type, JourReleve, Currency, AuthorizedLimit FROM ComptesCourants WHERE Compte=?");
    select.Bind(1, account);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    if (!row.NextRow())
        return std::nullopt;
    DisplayedAccountSettings settings;
    settings.type = row.GetString(0);
    settings.statementDay = row.GetInt(1);
    settings.currency = row.GetString(2);
    settings.authorizedLimit = StoredMoney(row, 3);
    return settings;
}

// LIMIT 1 lets the search stop at the first match, so whether a row comes back is the whole answer
// and its value is not read.
bool HasTransactionInCategory(wxSQLite3Database& annualBase, const wxString& category)
{
    wxSQLite3Statement select = annualBase.PrepareStatement("SELECT 1 FROM Mouvements WHERE Categorie = ? LIMIT 1");
    select.Bind(1, category);
    wxSQLite3ResultSet found = select.ExecuteQuery();
    return found.NextRow();
}

// Numbers are neither sorted nor made unique: rows holding 12, 0, 12 give "12", "12".
wxArrayString ReadUsedLedgerNumbers(wxSQLite3Database& annualBase)
{
    wxArrayString numbers;
    wxSQLite3ResultSet rows = annualBase.ExecuteQuery("SELECT NumGrandLivre FROM Mouvements");
    while (rows.NextRow())
        if (rows.GetAsString(0) != "0")
            numbers.push_back(rows.GetAsString(0));
    return numbers;
}

// The two lists are not parallel. A third party without a usable card adds a name but no number,
// so one index must not be used for both lists.
void ReadThirdPartiesWithCards(wxSQLite3Database& annualBase, wxArrayString& thirdParties, wxArrayString& cardNumbers)
{
    // Cleared before the query, so a query that throws leaves both lists empty instead of holding
    // the former contents.
    thirdParties.clear();
    cardNumbers.clear();
    wxSQLite3ResultSet rows = annualBase.ExecuteQuery("SELECT Tier, NCarte FROM Tiers ORDER BY Tier");
    while (rows.NextRow()) {
        thirdParties.push_back(rows.GetString(0));
        const wxString card = rows.GetAsString(1);
        // The length must exceed the prefix: "ABCDE1234" gives "1234", while a text of exactly
        // five characters would give an empty number and is passed over.
        if (card.length() > kCardPrefixLength)
            cardNumbers.push_back(card.Mid(kCardPrefixLength));
    }
}

// The mark is compared with one space, so a NULL mark does not match.
bool HasBlankMarkedTransaction(wxSQLite3Database& annualBase)
{
    wxSQLite3ResultSet rows = annualBase.ExecuteQuery("SELECT 1 FROM Mouvements WHERE Rapprochement=' ' LIMIT 1");
    return rows.NextRow();
}
