// The most-used third parties: ranked by their use over the last twelve months of this exercise's
// base and last year's, kept in MostUsedTiers, and refreshed at most once a month at an opening.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "store/base_outcome.h"

class wxSQLite3Database;
struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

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

// The third parties' use counted during a read of the base's movements that another step makes
// anyway (the display of an account at an opening), so that a ranking due then reads the base once.
// A Read wraps the condition of that read (over Mouvements, on a connection of its own base) in a
// function that counts each row the read passes and gives back the condition's value; once the
// read has stepped to its end, ReachedTheEnd makes the tally whole. A tally is taken by one read
// only; a read left before its end leaves it unused, and the ranking then reads the base itself.
class MovementsTally {
public:
    explicit MovementsTally(const MostUsedWindow& window);
    ~MovementsTally();
    MovementsTally(const MovementsTally&) = delete;
    MovementsTally& operator=(const MovementsTally&) = delete;

    // For the span of one read: the function is known to the connection while it lives.
    class Read {
    public:
        // No tally, or one taken already: the condition stays as given.
        Read(MovementsTally* tally, wxSQLite3Database& base, const wxString& condition);
        ~Read();
        Read(const Read&) = delete;
        Read& operator=(const Read&) = delete;
        const wxString& Condition() const { return condition_; }
        void ReachedTheEnd() const;

    private:
        wxString condition_;
        MovementsTally* tally_ = nullptr;
        sqlite3* db_ = nullptr;
    };

    // Whole, for the base's file and the window.
    bool WholeFor(wxSQLite3Database& base, const MostUsedWindow& window) const;

    class Rows;
    // The rows counted, when whole for the base's file and the window; otherwise none.
    const Rows* WholeRowsFor(wxSQLite3Database& base, const MostUsedWindow& window) const;

private:
    static void Count(sqlite3_context* context, int count, sqlite3_value** values);

    MostUsedWindow window_;
    std::unique_ptr<Rows> rows_;
    std::string file_;
    bool whole_ = false;
};

// The third parties with a debit in the window in either base, each with the number of all its
// movements in both bases, best first (equal counts by name). One pass over each base's rows, with
// no sort and no temporary file, and none over this base when a whole tally of it is given;
// lastYearFile empty or absent counts this base alone. Blank names are left out.
std::vector<ThirdPartyUse> RankThirdParties(wxSQLite3Database& base, const wxString& lastYearFile,
                                            const MostUsedWindow& window, const MovementsTally* tally = nullptr);

// The list keeps the names used at least this often; the table those used at least ten times.
constexpr long long MostUsedListMinimum = 3;
constexpr long long MostUsedTableMinimum = 10;

// Ranks and rewrites MostUsedTiers in one transaction, and fills mostUsed best first. With no
// candidate, mostUsed becomes empty and the table keeps its rows. Last year's base is attached for
// the ranking and always detached. A failure leaves table and list as they were; its outcome carries
// the text to show with the cause.
BaseOutcome RegenerateMostUsedTiers(wxSQLite3Database* base, const wxString& baseFile, wxArrayString* mostUsed,
                                    int month, int year, const wxDateTime& today,
                                    const MovementsTally* tally = nullptr);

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
// A regeneration's tally of this base, whole, spares it the pass over this base's rows.
MostUsedRefresh RefreshMostUsedTiers(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                     const wxString& exerciseFile, size_t thirdPartyCount, wxArrayString& mostUsed,
                                     wxString& failure, int month, int year,
                                     const wxDateTime& today,
                                     const MovementsTally* tally = nullptr);

// Whether the opening's rule regenerates the list, the third parties counted in the base's Tiers as
// the opening loads them (a base that cannot be read: no, and the refresh says why): the opening,
// which decides before its display has loaded the lists, then tallies during that display.
bool MostUsedRegenerationDue(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase, int month);
