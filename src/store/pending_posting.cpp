// Posting of due pending transactions and the moves of a changed cut-off. The rows are copied
// column for column inside SQLite, so a composite's lines keep their Nature, ledger number and note.
#include "store/pending_posting.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include <wx/filefn.h>
#include <wx/longlong.h>
#include <wx/wxsqlite3.h>

#include "store/base_messages.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"

namespace {

// Every column but the Ordinal, in table order.
const char* const kCarriedColumns =
    "Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
    "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";

const char* const kNextBaseAlias = "\"nextExercise\"";

struct DueRow {
    wxLongLong ordinal;
    bool toNextBase = false;
};

wxString PostingInsert(const wxString& schema)
{
    return "INSERT INTO " + schema + ".Mouvements (Ordinal, " + kCarriedColumns + ") SELECT ?, " +
           kCarriedColumns + " FROM main.MouvementsEnAttente WHERE Ordinal = ?";
}

// The next exercise's base, attached for the time of the posting so that one commit covers both.
class AttachedNextBase {
public:
    AttachedNextBase(wxSQLite3Database& base, const wxString& file) : base_(base)
    {
        wxSQLite3Statement attach = base_.PrepareStatement(wxString("ATTACH DATABASE ? AS ") + kNextBaseAlias);
        attach.Bind(1, file);
        attach.ExecuteUpdate();
    }
    ~AttachedNextBase()
    {
        try {
            base_.ExecuteUpdate(wxString("DETACH DATABASE ") + kNextBaseAlias);
        } catch (const wxSQLite3Exception&) {
        }
    }
    AttachedNextBase(const AttachedNextBase&) = delete;
    AttachedNextBase& operator=(const AttachedNextBase&) = delete;

private:
    wxSQLite3Database& base_;
};

void WritePostedRows(wxSQLite3Database& base, const std::vector<DueRow>& rows, long long first,
                     bool nextBaseAttached)
{
    BaseTransaction transaction(base);
    wxSQLite3Statement here = base.PrepareStatement(PostingInsert("main"));
    wxSQLite3Statement there;
    if (nextBaseAttached)
        there = base.PrepareStatement(PostingInsert(kNextBaseAlias));
    wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM main.MouvementsEnAttente WHERE Ordinal = ?");
    wxLongLong number(first);
    for (const DueRow& row : rows) {
        wxSQLite3Statement& insert = row.toNextBase ? there : here;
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

bool SelectOrdinals(wxSQLite3Database& base, const char* sql, const wxString& cutoff, wxArrayString& ordinals)
{
    try {
        wxSQLite3Statement query = base.PrepareStatement(sql);
        query.Bind(1, cutoff);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow())
            ordinals.push_back(rows.GetAsString(0));
        return true;
    } catch (const wxSQLite3Exception&) {
        ordinals.clear();
        return false;
    }
}

} // namespace

PendingPosting PostDuePendingTransactions(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                          const wxString& cutoffDate, const wxString& nextYearBaseFile,
                                          const ExerciseTexts& exercise)
{
    PendingPosting result;
    try {
        // Rows dated after the exercise belong to a later one, whatever their calendar year.
        const wxString exerciseEnd = wxString::Format("%04d-%02d-32", exercise.endYear, exercise.endMonth);
        const bool nextBaseExists = !nextYearBaseFile.empty() && wxFileExists(nextYearBaseFile);
        std::vector<DueRow> due;
        {
            wxSQLite3Statement query = annualBase.PrepareStatement(
                "SELECT Ordinal, DateOperation FROM MouvementsEnAttente WHERE DateOperation <= ? ORDER BY Ordinal");
            query.Bind(1, cutoffDate);
            wxSQLite3ResultSet rows = query.ExecuteQuery();
            while (rows.NextRow()) {
                DueRow row;
                row.ordinal = rows.GetInt64(0);
                const wxString date = rows.GetAsString(1);
                row.toNextBase = nextBaseExists && date > exerciseEnd &&
                                 !IsDateInPeriod(exercise.startYear, exercise.startMonth, exercise.endYear,
                                                 exercise.endMonth, date);
                if (row.toNextBase)
                    ++result.postedToNextBase;
                else
                    ++result.postedHere;
                due.push_back(row);
            }
        }
        if (due.empty())
            return result;

        long long first = 0;
        const wxString firstText = NextOrdinals(generalBase, static_cast<int>(due.size()));
        if (firstText == "-1" || !firstText.ToLongLong(&first))
            throw std::runtime_error("no transaction numbers");

        if (result.postedToNextBase > 0) {
            AttachedNextBase attached(annualBase, nextYearBaseFile);
            WritePostedRows(annualBase, due, first, true);
        } else {
            WritePostedRows(annualBase, due, first, false);
        }
        return result;
    } catch (const wxSQLite3Exception&) {
    } catch (const std::exception&) {
    }
    return PendingPosting{false, 0, 0};
}

bool IsCutoffDateText(const wxString& date)
{
    // No cut-off: every row is posted.
    if (date == "9999-99-99")
        return true;
    if (date.length() != 10 || date[4] != '-' || date[7] != '-')
        return false;
    for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (date[i] < '0' || date[i] > '9')
            return false;
    long year = 0, month = 0, day = 0;
    date.Mid(0, 4).ToLong(&year);
    date.Mid(5, 2).ToLong(&month);
    date.Mid(8, 2).ToLong(&day);
    // Day 32 is the month-end bound of the "end of month" setting.
    return year >= 1 && month >= 1 && month <= 12 && day >= 1 && day <= 32;
}

bool ChangeCutoffDate(wxSQLite3Database& annualBase, const wxString& oldCutoff, const wxString& newCutoff,
                      bool hasCheckingAccounts, wxArrayString& ordinals)
{
    ordinals.clear();
    // An empty or malformed cut-off would move every posted row to pending (or none back).
    if (!IsCutoffDateText(newCutoff))
        return false;
    const bool later = newCutoff > oldCutoff;
    if (!later && !hasCheckingAccounts)
        return true;
    const char* sql = later ? "SELECT Ordinal FROM MouvementsEnAttente WHERE DateOperation <= ?"
                            : "SELECT Ordinal FROM Mouvements WHERE DateOperation > ?";
    if (!SelectOrdinals(annualBase, sql, newCutoff, ordinals)) {
        // A failed read moves nothing; it is told like a failed move.
        ShowBaseMessage("Move from 'MouvementsEnAttente' to 'Mouvements' failed");
        return false;
    }
    if (ordinals.empty())
        return true;
    const bool failed = later ? MoveMouvements(annualBase, ordinals, "Mouvements", "MouvementsEnAttente")
                              : MoveMouvements(annualBase, ordinals, "MouvementsEnAttente", "Mouvements");
    return !failed;
}
