// Pending rows sent to the base of their exercise inside the write that made them.
#include "store/later_bases.h"

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/base_error.h"
#include "store/base_transaction.h"
#include "store/data_folder.h"
#include "store/exercise_choice.h"
#include "store/next_year_base.h"
#include "store/next_year_sync.h"
#include "store/text_dates.h"

namespace {

// The annual base's connection also joins the general base while some windows are open.
constexpr int kMostAttached = 8;

} // namespace

// Probes the disk for each of the 20 exercises after startYear, so a gap doesn't end the search:
// from 2025, with files for 2026 and 2028 only, both are returned and 2027 is passed over. The
// loop also stops once kMostAttached bases are found, which drops the furthest ones.
std::vector<ExerciseBase> LaterExerciseBases(const wxString& basePrefix, int startYear, int startMonth, int endMonth)
{
    std::vector<ExerciseBase> bases;
    // Bases are made one exercise after another, but an import may make one further on: look a
    // few exercises ahead, not only at the next one.
    for (int ahead = 1; ahead <= 20 && static_cast<int>(bases.size()) < kMostAttached; ++ahead) {
        const ExerciseTexts exercise = ComputeExercise(startYear + ahead, startMonth, startMonth, endMonth, basePrefix);
        if (!wxFileName::FileExists(exercise.exerciseFile))
            continue;
        // The last day takes its year from the exercise's end, not its start: months 7 to 6
        // starting in 2026 give 1 July 2026 to 30 June 2027. A February end follows leap years
        // through DaysInMonth.
        bases.push_back({CivilDate{exercise.startYear, startMonth, 1},
                         CivilDate{exercise.endYear, endMonth, DaysInMonth(exercise.endYear, endMonth)},
                         exercise.exerciseFile, exercise.yearText});
    }
    return bases;
}

// Keeps the order of the given bases in attached_, on which the order of Schemas and of the sent
// rows depends. The connection is held by reference and must outlive this object.
LaterBasesAttached::LaterBasesAttached(wxSQLite3Database& base, const std::vector<ExerciseBase>& bases,
                                       const wxString& attachedFile, const wxString& attachedAlias)
    : base_(base)
{
    for (const ExerciseBase& later : bases) {
        // Attaching a missing file would make it.
        if (static_cast<int>(attached_.size()) >= kMostAttached || !wxFileName::FileExists(later.file))
            continue;
        // An attachment lent by the caller is recorded with owned false, so the destructor leaves
        // it in place for its owner.
        if (!attachedFile.empty() && !attachedAlias.empty() && wxFileName(later.file).SameAs(wxFileName(attachedFile))) {
            attached_.push_back({later, attachedAlias, false});
            continue;
        }
        // The number counts lent attachments too: after one lent base, the first made here is
        // laterExercise2. Aliases stay distinct within one object.
        const wxString alias = wxString::Format("laterExercise%zu", attached_.size() + 1);
        wxSQLite3Statement attach = base_.PrepareStatement("ATTACH DATABASE ? AS \"" + alias + "\"");
        attach.Bind(1, later.file);
        attach.ExecuteUpdate();
        attached_.push_back({later, alias, true});
    }
}

LaterBasesAttached::~LaterBasesAttached()
{
    for (const Attached& each : attached_) {
        if (!each.owned)
            continue;
        try {
            base_.ExecuteUpdate("DETACH DATABASE \"" + each.alias + "\"");
        } catch (const wxSQLite3Exception&) {
            // A destructor must not throw; the attachment goes with the connection.
        }
    }
}

std::vector<wxString> LaterBasesAttached::Schemas() const
{
    std::vector<wxString> schemas;
    for (const Attached& each : attached_)
        schemas.push_back(each.alias);
    return schemas;
}

std::vector<PendingSent> LaterBasesAttached::SendPendingRows()
{
    std::vector<PendingSent> sent;
    for (const Attached& each : attached_) {
        const wxString target = "\"" + each.alias + "\"";
        const wxString columns = QuotedColumnList(CommonColumns(base_, "MouvementsEnAttente", "main", each.alias));
        // The copy and the delete share this clause and the same two bounds, so they choose the
        // same rows. Both end days are included, and a row with a NULL date stays where it is.
        const wxString within = " WHERE DateOperation BETWEEN ? AND ?";
        wxSQLite3Statement copy = base_.PrepareStatement("INSERT INTO " + target + ".MouvementsEnAttente (" +
                                                         columns + ") SELECT " + columns +
                                                         " FROM main.MouvementsEnAttente" + within);
        copy.Bind(1, StoredDate(each.base.first));
        copy.Bind(2, StoredDate(each.base.last));
        const int rows = copy.ExecuteUpdate();
        if (rows == 0)
            continue;
        wxSQLite3Statement remove = base_.PrepareStatement("DELETE FROM main.MouvementsEnAttente" + within);
        remove.Bind(1, StoredDate(each.base.first));
        remove.Bind(2, StoredDate(each.base.last));
        // Three rows copied but two deleted would leave one pending row in both bases. The throw
        // comes after the copy, so the caller must not commit its transaction.
        if (remove.ExecuteUpdate() != rows)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "pending rows changed during the move");
        CopyMissingReferenceRows(base_, each.alias);
        sent.push_back({each.base.file, rows});
    }
    return sent;
}

// Each year gets its own connection and its own try block, so a failure in one base leaves the
// loop running for the next.
EarlierPendingGathering SendEarlierPendingRows(const wxString& basePrefix, const wxArrayString& yearTexts,
                                               int startMonth, int endMonth)
{
    EarlierPendingGathering gathered;
    for (const wxString& yearText : yearTexts) {
        int startYear = 0, endYear = 0;
        if (!ParseExerciseText(yearText, startYear, endYear))
            continue;
        const std::vector<ExerciseBase> later = LaterExerciseBases(basePrefix, startYear, startMonth, endMonth);
        const ExerciseTexts exercise = ComputeExercise(startYear, startMonth, startMonth, endMonth, basePrefix);
        if (later.empty() || !wxFileName::FileExists(exercise.exerciseFile))
            continue;
        try {
            wxSQLite3Database base;
            base.Open(exercise.exerciseFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            // Waits up to two seconds for a lock held elsewhere before the base counts as failed.
            base.SetBusyTimeout(2000);
            // Most starts find nothing: the later bases are attached only when a row waits.
            bool waits = false;
            {
                // The inner block ends the statement and its read before the bases are attached
                // below.
                wxSQLite3Statement waiting =
                    base.PrepareStatement("SELECT 1 FROM MouvementsEnAttente WHERE DateOperation >= ? LIMIT 1");
                // Only a lower bound: with bases for 2026 and 2028, a row dated 2027 passes this
                // test, yet SendPendingRows finds no range for it and it stays.
                waiting.Bind(1, StoredDate(later.front().first));
                waits = waiting.ExecuteQuery().NextRow();
            }
            if (!waits)
                continue;
            // Declared before the transaction, so it is destroyed after it: the attachment
            // precedes the transaction's start and the detachment follows its end.
            LaterBasesAttached attached(base, later);
            BaseTransaction transaction(base);
            for (const PendingSent& sent : attached.SendPendingRows())
                gathered.rows += sent.rows;
            transaction.Commit();
        } catch (const wxSQLite3Exception& e) {
            // Only the first failure is kept, file and cause together; later ones don't overwrite
            // it.
            if (gathered.failedFile.empty()) {
                gathered.failedFile = exercise.exerciseFile;
                gathered.failure = DescribeBaseError(e);
            }
        }
    }
    return gathered;
}
