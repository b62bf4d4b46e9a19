// The frame's tables of shares (every share, and the shares held), read from Titres of the general base.
#pragma once

#include <wx/arrstr.h>

#include <cstdint>
#include <vector>

#include "store/money.h"
#include "store/quote_time.h"

class wxSQLite3Database;
class wxString;

// Parallel lists: index i of every list describes the same share.
struct SharesTable {
    wxArrayString Names;         // Nom
    wxArrayString Exchanges;     // Bourse
    wxArrayString IsinCodes;     // CodeISIN
    wxArrayString ExchangeCodes; // CodeExch
    wxArrayString Quotes;        // filled by the quote fetch; empty after loading
    wxArrayString Currencies;    // Devise
    std::vector<QuoteTime> QuoteTimes; // filled by the quote fetch; empty after loading
    std::vector<int32_t> Counts; // Nombre
    wxArrayString Pamps;         // PAMP, as stored
    // Used with every share only (the holdings computation of the upgrade and the portfolio report).
    std::vector<int32_t> PampCounts;
    std::vector<Money> Costs;
    // Number of entries; the readers of the held shares use it as their number of shares.
    int32_t Count = 0;

    void Clear();
};

// Every row of Titres ordered by Nom. Returns the total of Nombre over the rows.
// Throws wxSQLite3Exception when the query fails.
int64_t LoadAllShares(wxSQLite3Database& generalBase, SharesTable& allShares);

// Which share reports the menu offers: the history once a share is registered, the portfolio
// while the counts of all shares do not add up to 0.
struct ShareMenus {
    bool history = false;
    bool portfolio = false;
};
ShareMenus ShareMenusFor(const SharesTable& allShares);

// The rows of Titres with Nombre above 0. Throws wxSQLite3Exception when the query fails.
void LoadHeldShares(wxSQLite3Database& generalBase, SharesTable& heldShares);

// Nombre of the share in Titres (0 when the share or its count is missing).
int64_t ShareCount(wxSQLite3Database& generalBase, const wxString& share);
// Sets Nombre of the share in Titres.
void WriteShareCount(wxSQLite3Database& generalBase, const wxString& share, int64_t count);
