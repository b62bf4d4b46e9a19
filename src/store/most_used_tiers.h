// The most-used third parties: ranked by their use over the last twelve months of this exercise's
// base and last year's, kept in MostUsedTiers, and refreshed at most once a month at an opening.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "store/base_outcome.h"

class wxSQLite3Database;

// Last year's base of baseFile, from its file name alone: "…2024.db" gives "…2023.db" and
// "…2023-2024.db" gives "…2022-2023.db" in the same folder. Empty when the name ends in no year.
wxString LastYearBaseFile(const wxString& baseFile);

// The window of the ranking: from the month of last year, day 00, to today.
struct MostUsedWindow {
    wxString start; // "YYYY-MM-00"
    wxString end;   // "YYYY-MM-DD"
};
MostUsedWindow MostUsedWindowOf(int month, int year, const wxDateTime& today);

struct ThirdPartyUse {
    wxString name;
    long long count = 0;
};

// The third parties with a debit in the window in either base, each with the number of all its
// movements in both bases, best first (equal counts by name). One pass over each base's rows, with
// no sort and no temporary file; lastYearFile empty or absent counts this base alone. Blank names
// are left out.
std::vector<ThirdPartyUse> RankThirdParties(wxSQLite3Database& base, const wxString& lastYearFile,
                                            const MostUsedWindow& window);

// The list keeps the names used at least this often; the table those used at least ten times.
constexpr long long MostUsedListMinimum = 3;
constexpr long long MostUsedTableMinimum = 10;

// Ranks and rewrites MostUsedTiers in one transaction, and fills mostUsed best first. With no
// candidate, mostUsed becomes empty and the table keeps its rows. Last year's base is attached for
// the ranking and always detached. A failure leaves table and list as they were; its outcome carries
// the text to show with the cause.
BaseOutcome RegenerateMostUsedTiers(wxSQLite3Database* base, const wxString& baseFile, wxArrayString* mostUsed,
                                    int month, int year, const wxDateTime& today = wxDateTime::Today());

// The table as stored, in row order.
wxArrayString ReadMostUsedTiers(wxSQLite3Database& base);

// Removes one name from the table (one transaction). The description of the failure, empty when
// the name went.
wxString DeleteMostUsedTier(wxSQLite3Database& base, const wxString& name);

enum class MostUsedRefresh { Loaded, Regenerated, RegeneratedToSay, Failed };

// The opening's rule: an empty table is regenerated silently; a month other than the last
// regeneration's, with fewer names listed than third parties, regenerates and asks to say so;
// otherwise the list is loaded from the table. A regeneration stores the month in the general
// base's Preferences. Failed leaves the stored list in mostUsed and the text to show in failure.
MostUsedRefresh RefreshMostUsedTiers(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                     const wxString& exerciseFile, size_t thirdPartyCount, wxArrayString& mostUsed,
                                     wxString& failure, int month, int year,
                                     const wxDateTime& today = wxDateTime::Today());
