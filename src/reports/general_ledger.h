// The general ledger: every transaction of a period, all accounts together, by account and date,
// with a running balance across accounts and a totals row.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

constexpr int kLedgerColumns = 11;
using LedgerLine = std::array<wxString, kLedgerColumns>;

// The bounds compared with DateOperation: "YYYY-MM-00" and "YYYY-MM-32".
wxString LedgerStartBound(const wxString& year, int month);
wxString LedgerEndBound(const wxString& year, int month);

// The exercise bases among `baseFiles` whose years meet the period (year texts after `baseWord`,
// "2026" or "2025-2026"), in the order given.
wxArrayString LedgerBaseFiles(const wxArrayString& baseFiles, const wxString& baseWord, const wxString& startBound,
                              const wxString& endBound);

struct GeneralLedger {
    bool ok = false;
    wxString error;
    std::vector<LedgerLine> lines; // the transactions, then the totals row
    int64_t debitTotal = 0;
    int64_t creditTotal = 0;
};

// Reads each base read-only (none is ever created) for the rows between the bounds, leaving out
// composite amounts' summary rows; the lines of all bases are ordered by account, date, category.
GeneralLedger BuildGeneralLedger(const wxArrayString& baseFiles, const wxString& startBound, const wxString& endBound);
