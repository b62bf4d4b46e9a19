// The books' rules every base of a data folder keeps after any write, checked by the fixtures after
// every test that writes, by the kill tests after every restart, and by the end-to-end tier after
// every step (through the program book_rules_check, built from this file).
#pragma once

#include <vector>

#include <wx/string.h>

// The faults of every base below the folder (sub-folders included), one line each ("file table:
// ..."), empty when the books keep their rules:
// - each transfer row has exactly one mirror in the same table of the same base (TransferPairFaults);
// - no Ordinal is both posted (Mouvements) and pending (MouvementsEnAttente) in one base;
// - every posted row is dated within its base's exercise (the exercise told by the base's name and
//   the start and end months of the general base beside it);
// - no composite line names an account under a transfer's instrument (a transfer with no other side);
// - no pending row stays in a base while the base of a later exercise that holds its date exists;
// - each pending row belongs to one series: from any of its following copies the series deletion
//   takes that copy's own following copies, the same ones.
// Files that are no base (a damaged file, a text named .db) are no books and are passed over.
std::vector<wxString> BookRuleFaults(const wxString& folder);
