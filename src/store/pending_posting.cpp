// Posting of due pending transactions and the moves of a changed cut-off. The rows are copied
// column for column inside SQLite, so a composite's lines keep their Nature, ledger number and note.
#include "store/pending_posting.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include <wx/filefn.h>
#include <wx/longlong.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "store/base_error.h"
#include "store/date_period.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/transfer_pair.h"
#include "store/base_transaction.h"

namespace {

// Every column but the Ordinal, in table order.
const char* const kCarriedColumns =
    "Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
    "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";

const char* const kNextBaseAlias = "\"nextExercise\"";
const char* const kPreviousBaseAlias = "\"previousExercise\"";

enum class PostingBase { Here, Next, Previous };

struct DueRow {
    wxLongLong ordinal;
    PostingBase base = PostingBase::Here;
};

wxString PostingInsert(const wxString& schema)
{
    return "INSERT INTO " + schema + ".Mouvements (Ordinal, " + kCarriedColumns + ") SELECT ?, " +
           kCarriedColumns + " FROM main.MouvementsEnAttente WHERE Ordinal = ?";
}

// The next exercise's base, attached for the time of the posting so that one commit covers both.
// Another exercise's base (alias one of the two above), attached for the time of the posting so
// that one commit covers every base; not attached when file is empty.
class AttachedBase {
public:
    AttachedBase(wxSQLite3Database& base, const wxString& file, const char* alias) : base_(base), alias_(alias)
    {
        if (file.empty())
            return;
        wxSQLite3Statement attach = base_.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + alias_);
        attach.Bind(1, file);
        attach.ExecuteUpdate();
        attached_ = true;
    }
    ~AttachedBase()
    {
        if (!attached_)
            return;
        try {
            base_.ExecuteUpdate(wxString("DETACH DATABASE ") + alias_);
        } catch (const wxSQLite3Exception&) {
            // A destructor must not throw; the attachment goes with the connection.
        }
    }
    AttachedBase(const AttachedBase&) = delete;
    AttachedBase& operator=(const AttachedBase&) = delete;

private:
    wxSQLite3Database& base_;
    const char* alias_;
    bool attached_ = false;
};

void WritePostedRows(wxSQLite3Database& base, const std::vector<DueRow>& rows, long long first, bool nextAttached,
                     bool previousAttached)
{
    BaseTransaction transaction(base);
    wxSQLite3Statement here = base.PrepareStatement(PostingInsert("main"));
    wxSQLite3Statement next, previous;
    if (nextAttached)
        next = base.PrepareStatement(PostingInsert(kNextBaseAlias));
    if (previousAttached)
        previous = base.PrepareStatement(PostingInsert(kPreviousBaseAlias));
    wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM main.MouvementsEnAttente WHERE Ordinal = ?");
    wxLongLong number(first);
    for (const DueRow& row : rows) {
        wxSQLite3Statement& insert = row.base == PostingBase::Next       ? next
                                     : row.base == PostingBase::Previous ? previous
                                                                         : here;
        insert.Bind(1, number);
        insert.Bind(2, row.ordinal);
        if (insert.ExecuteUpdate() != 1)
            throw std::runtime_error("pending row not copied");
        insert.Reset();
        remove.Bind(1, row.ordinal);
        remove.ExecuteUpdate();
        remove.Reset();
        ++number;
    }
    transaction.Commit();
}

// The database's description of the failure, empty when the rows were read.
wxString SelectDueOrdinals(wxSQLite3Database& base, const char* sql, const wxString& cutoff, wxArrayString& ordinals)
{
    try {
        wxSQLite3Statement query = base.PrepareStatement(sql);
        query.Bind(1, cutoff);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow())
            ordinals.push_back(rows.GetAsString(0));
        return wxString();
    } catch (const wxSQLite3Exception& error) {
        ordinals.clear();
        return DescribeBaseError(error);
    }
}

} // namespace

PendingPosting PostDuePendingTransactions(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                          const DisplayCutoff& cutoff, const wxString& nextYearBaseFile,
                                          const ExerciseTexts& exercise)
{
    PendingPosting result;
    try {
        // Rows dated after the exercise belong to a later one, whatever their calendar year.
        const wxString exerciseEnd = StoredDate(LastDayOfMonth(exercise.endYear, exercise.endMonth));
        const bool nextBaseExists = !nextYearBaseFile.empty() && wxFileExists(nextYearBaseFile);
        // A row dated in the exercise before (carried over at the year turn) goes to its books.
        const bool previousBaseExists =
            !exercise.previousExerciseFile.empty() && wxFileExists(exercise.previousExerciseFile);
        const int previousStartYear = exercise.startYear - 1;
        const int previousEndYear = exercise.endYear - 1;
        std::vector<DueRow> due;
        {
            wxSQLite3Statement query = annualBase.PrepareStatement(
                "SELECT Ordinal, DateOperation FROM MouvementsEnAttente WHERE DateOperation <= ? ORDER BY Ordinal");
            query.Bind(1, CutoffBound(cutoff));
            wxSQLite3ResultSet rows = query.ExecuteQuery();
            while (rows.NextRow()) {
                DueRow row;
                row.ordinal = rows.GetInt64(0);
                const wxString date = rows.GetAsString(1);
                const bool inExercise = IsDateInPeriod(exercise.startYear, exercise.startMonth, exercise.endYear,
                                                       exercise.endMonth, date);
                const bool inPrevious = IsDateInPeriod(previousStartYear, exercise.startMonth, previousEndYear,
                                                       exercise.endMonth, date);
                const wxString exerciseStart = StoredDate(CivilDate{exercise.startYear, exercise.startMonth, 1});
                if (nextBaseExists && date > exerciseEnd && !inExercise)
                    row.base = PostingBase::Next;
                else if (previousBaseExists && !inExercise && inPrevious)
                    row.base = PostingBase::Previous;
                else if (!inExercise && IsDateInPeriod(1, 1, 9999, 12, date) &&
                         (date > exerciseEnd || date < exerciseStart))
                    continue; // no base of its exercise yet: it waits, a transfer's two sides alike
                if (row.base == PostingBase::Next)
                    ++result.postedToNextBase;
                else if (row.base == PostingBase::Previous)
                    ++result.postedToPreviousBase;
                else
                    ++result.postedHere;
                due.push_back(row);
            }
        }
        if (due.empty())
            return result;

        long long first = 0;
        wxString numbersFailure;
        const wxString firstText = NextOrdinals(generalBase, static_cast<int>(due.size()), numbersFailure);
        if (firstText == "-1" || !firstText.ToLongLong(&first))
            return PendingPosting{false, 0, 0, 0, numbersFailure};

        const AttachedBase next(annualBase, result.postedToNextBase > 0 ? nextYearBaseFile : wxString(),
                                kNextBaseAlias);
        const AttachedBase previous(annualBase,
                                    result.postedToPreviousBase > 0 ? exercise.previousExerciseFile : wxString(),
                                    kPreviousBaseAlias);
        WritePostedRows(annualBase, due, first, result.postedToNextBase > 0, result.postedToPreviousBase > 0);
        return result;
    } catch (const wxSQLite3Exception& e) {
        return PendingPosting{false, 0, 0, 0, DescribeBaseError(e)};
    } catch (const std::exception& e) {
        return PendingPosting{false, 0, 0, 0, wxString::FromUTF8(e.what())};
    }
}

bool ChangeCutoffDate(wxSQLite3Database& annualBase, const DisplayCutoff& oldCutoff, const DisplayCutoff& newCutoff,
                      bool hasCheckingAccounts, wxArrayString& ordinals, wxString& failure,
                      const std::optional<CivilDate>& exerciseEnd)
{
    ordinals.clear();
    failure.clear();
    // A cut-off not known would move every posted row to pending (or none back).
    if (!newCutoff.IsKnown())
        return false;
    const bool later = newCutoff > oldCutoff;
    if (!later && !hasCheckingAccounts)
        return true;
    const char* sql = later ? "SELECT Ordinal FROM MouvementsEnAttente WHERE DateOperation <= ?"
                            : "SELECT Ordinal FROM Mouvements WHERE DateOperation > ?";
    // Rows dated after the exercise wait for the next exercise's base, whatever the cut-off.
    const bool bounded = later && exerciseEnd && DisplayCutoff::ThroughDay(*exerciseEnd) < newCutoff;
    const wxString readFailure =
        SelectDueOrdinals(annualBase, sql, CutoffBound(bounded ? DisplayCutoff::ThroughDay(*exerciseEnd) : newCutoff),
                       ordinals);
    if (!readFailure.empty()) {
        // A failed read moves nothing; it is told like a failed move.
        failure = BaseFailureText(wxGetTranslation("Move from 'MouvementsEnAttente' to 'Mouvements' failed"), readFailure);
        return false;
    }
    if (ordinals.empty())
        return true;
    ordinals = WithTransferMirrors(annualBase, later ? "MouvementsEnAttente" : "Mouvements", ordinals);
    failure = later ? MoveMouvements(annualBase, ordinals, "Mouvements", "MouvementsEnAttente")
                    : MoveMouvements(annualBase, ordinals, "MouvementsEnAttente", "Mouvements");
    return failure.empty();
}
