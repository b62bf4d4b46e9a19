// The accounts' order: ranks 0..n-1 in TousLesComptes and in each account's own table.
#pragma once

#include <optional>

class wxSQLite3Database;

// The highest rank TousLesComptes holds; none when no account has a rank.
std::optional<int> HighestAccountRank(wxSQLite3Database& base);

// Numbers the accounts 0..n-1 in their present order (rank, then row order; no rank last), in
// TousLesComptes and in the Rank of ComptesCourants and ComptesTitres. Runs inside the caller's
// transaction: every write that adds, removes or moves an account calls it before its commit, so
// that the first account always has rank 0. Throws wxSQLite3Exception.
void RenumberAccountRanks(wxSQLite3Database& base);
