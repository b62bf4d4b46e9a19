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

void Books::ReloadHeldSharesForQuotes()
{
    LoadHeldShares();
    const size_t count = HeldShares.Names.size();
    HeldShares.Quotes.assign(count, wxString());
    HeldShares.QuoteTimes.assign(count, wxString());
}
