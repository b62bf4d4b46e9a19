#include "view/books.h"

Books::Books() = default;

// Out of line, where the locale and the lock are complete types.
Books::~Books() = default;

void Books::LoadHeldShares()
{
    try {
        ::LoadHeldShares(*m_generalBase, HeldShares);
    } catch (const wxSQLite3Exception&) {
        HeldShares.Clear();
    }
}

wxString Books::LoadReferenceLists(wxSQLite3Database& base)
{
    ReferenceLists lists;
    lists.accounts = m_accounts;
    lists.accountTypes = m_accountTypes;
    lists.checkingAccounts = m_checkingAccounts;
    lists.stockAccounts = m_stockAccounts;
    lists.categories = m_categories;
    lists.investmentCategories = m_investmentCategories;
    lists.thirdParties = m_thirdParties;
    lists.accountGroups = m_accountGroups;
    lists.categoryGroups = m_categoryGroups;
    lists.thirdPartyGroups = m_thirdPartyGroups;
    lists.consolidatedAccounts = m_consolidatedAccounts;
    lists.accountCount = m_accountCount;
    const ReferenceListsLoad load = ::LoadReferenceLists(base, wxGetTranslation("Investment"),
                                                         wxGetTranslation("Revenues"), wxGetTranslation("Dividends"), lists);
    m_accounts = lists.accounts;
    m_accountTypes = lists.accountTypes;
    m_accountCount = lists.accountCount;
    m_checkingAccounts = lists.checkingAccounts;
    m_stockAccounts = lists.stockAccounts;
    m_categories = lists.categories;
    m_investmentCategories = lists.investmentCategories;
    m_thirdParties = lists.thirdParties;
    m_accountGroups = lists.accountGroups;
    m_categoryGroups = lists.categoryGroups;
    m_thirdPartyGroups = lists.thirdPartyGroups;
    m_consolidatedAccounts = lists.consolidatedAccounts;
    return load.failure;
}

void Books::ReloadHeldSharesForQuotes()
{
    LoadHeldShares();
    const size_t count = HeldShares.Names.size();
    HeldShares.Quotes.assign(count, wxString());
    HeldShares.QuoteTimes.assign(count, wxString());
}
