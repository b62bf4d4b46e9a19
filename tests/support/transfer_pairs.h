// The check every test of a path that changes a transfer makes, over every base of a data folder.
#pragma once

#include <vector>

#include <wx/string.h>

// Each transfer row (a "Transfer sent", "Transfer received", "Advance" or "Buy up" row whose third
// party is a current account of its base, and which is no line of a composite), in Mouvements and in MouvementsEnAttente, has exactly one mirror in the same
// table: the row of the third-party account with the same date and amount, the other direction,
// naming the first row's account. Rows alike in all of these are paired one to one. Returns one line
// per fault ("file table: ..."), empty when every pair holds.
std::vector<wxString> TransferPairFaults(const wxString& folder);

// The number of transfer rows the check looked at in the folder's bases.
int TransferRowCount(const wxString& folder);
