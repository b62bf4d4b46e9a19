// The frame's two share tables refilled together after the share register changed Titres.
#pragma once

class wxSQLite3Database;
struct SharesTable;

// allShares gets every share in name order; heldShares those of them whose count is 1 or more, in
// the same order. Quotes and quote times are empty. Throws wxSQLite3Exception when the query fails
// (both tables are then left empty).
void ReloadShareTables(wxSQLite3Database& generalBase, SharesTable& allShares, SharesTable& heldShares);
