// The frame's two share tables refilled together after the share register changed Titres.
#include "securities/share_lists.h"

#include "store/shares_table.h"

void ReloadShareTables(wxSQLite3Database& generalBase, SharesTable& allShares, SharesTable& heldShares)
{
    // Emptied before loading, so that when the load fails both tables end up empty and neither
    // shows old rows beside the other's new ones.
    heldShares.Clear();
    try {
        LoadAllShares(generalBase, allShares);
    } catch (...) {
        allShares.Clear();
        throw;
    }
    for (size_t i = 0; i < allShares.Names.size(); ++i) {
        // A share with a zero or negative count is not held.
        if (allShares.Counts[i] < 1)
            continue;
        heldShares.Names.Add(allShares.Names[i]);
        heldShares.Exchanges.Add(allShares.Exchanges[i]);
        heldShares.IsinCodes.Add(allShares.IsinCodes[i]);
        heldShares.ExchangeCodes.Add(allShares.ExchangeCodes[i]);
        heldShares.Counts.push_back(allShares.Counts[i]);
        heldShares.Pamps.Add(allShares.Pamps[i]);
        heldShares.Currencies.Add(allShares.Currencies[i]);
        // Empty quote entries keep these lists in step with the others, which share one index per
        // share.
        heldShares.Quotes.Add(wxString());
        heldShares.QuoteTimes.emplace_back();
        ++heldShares.Count;
    }
}
