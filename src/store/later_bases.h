// The bases of the exercises after the displayed one, attached to its connection so that a write's
// pending rows dated in them go there in the same transaction: no base keeps a pending row another
// existing base is the place of.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"

class wxSQLite3Database;

// An exercise's first and last day and the file of its base.
struct ExerciseBase {
    CivilDate first;
    CivilDate last;
    wxString file;
    wxString yearText; // "2027" or "2026-2027"
};

// The bases that exist among the exercises after the one starting in startYear, nearest first, as
// many as one connection may attach beside the general base's join (at most 8).
std::vector<ExerciseBase> LaterExerciseBases(const wxString& basePrefix, int startYear, int startMonth, int endMonth);

// What the start's gathering of pending rows into the bases of their dates did.
struct EarlierPendingGathering {
    int rows = 0;        // pending rows sent to a later base
    wxString failedFile; // the first base whose rows could not be sent, empty when none failed
    wxString failure;    // its cause
};

// At the start: every base of the folder's exercises (their texts, "2026" or "2026-2027") that holds
// pending rows dated in a later exercise whose base exists sends them there, with their numbers and
// the reference rows they name, each base in one transaction over it and the later bases: a
// transfer's two sides, of one date, go together. A base that fails stays as it was; the others go on.
EarlierPendingGathering SendEarlierPendingRows(const wxString& basePrefix, const wxArrayString& yearTexts,
                                               int startMonth, int endMonth);

// Where pending rows went: the base's file and how many rows.
struct PendingSent {
    wxString file;
    int rows = 0;
};

// Attaches the later bases that exist to the connection (an attachment cannot start inside a
// transaction: make this before it) and detaches them when it goes.
class LaterBasesAttached {
public:
    // A base the caller has already attached as attachedAlias (unquoted) is used there, not
    // attached twice: two attachments of one file in one connection lock each other out.
    LaterBasesAttached(wxSQLite3Database& base, const std::vector<ExerciseBase>& bases,
                       const wxString& attachedFile = wxString(), const wxString& attachedAlias = wxString());
    ~LaterBasesAttached();
    LaterBasesAttached(const LaterBasesAttached&) = delete;
    LaterBasesAttached& operator=(const LaterBasesAttached&) = delete;

    // Inside the caller's transaction: every pending row of the displayed base dated within an
    // attached exercise moves to that base's pending rows with its number and every column, and the
    // reference rows it names that base lacks (third parties, categories, instruments, accounts…)
    // go with it. The bases that received rows, nearest first. Throws wxSQLite3Exception.
    std::vector<PendingSent> SendPendingRows();

    // The schemas of the attached bases, nearest first, for queries that look in them too.
    std::vector<wxString> Schemas() const;

private:
    struct Attached {
        ExerciseBase base;
        wxString alias;     // unquoted
        bool owned = true;  // attached here, detached here
    };
    wxSQLite3Database& base_;
    std::vector<Attached> attached_;
};
