// Share counts and average purchase prices summed over the securities movements of every exercise base.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>

#include "store/money.h"

class wxSQLite3Database;

// Rewrites Titres.Nombre of every share of the general base with the sum of MouvementsTitres.Nombre
// over the exercise bases (each opened read-only in turn). Rows naming no share count for nothing.
// Begins and commits nothing: the caller holds the transaction. Throws wxSQLite3Exception when a
// base cannot be read.
void RecomputeShareCounts(wxSQLite3Database& generalBase, const wxArrayString& exerciseFiles);

// Per share of names, over the exercise bases in list order, each in date order: counts gets the
// total quantity, pampCounts the quantity bought or received free, costs their cost, and pamps (the
// stored average price on entry) the weighted average purchase price, "%f", for shares that had a
// buy or free addition. Writes nothing. Throws wxSQLite3Exception when a base cannot be read.
void ComputeHoldingsAllYears(const wxArrayString& exerciseFiles, const wxArrayString& names,
                             std::vector<int32_t>& counts, std::vector<int32_t>& pampCounts,
                             std::vector<Money>& costs, wxArrayString& pamps);
