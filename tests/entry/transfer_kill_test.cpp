// Each write that makes, changes or takes away a transfer, killed at each of its write points, then
// the bases opened again as the next start opens them: every base whole, each as before the write or
// as after it (no row lost or doubled, the two bases of an edit together), and every transfer a pair.
#include <gtest/gtest.h>

#include <map>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "support/base_dump.h"
#include "support/book_rules.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

namespace {

const char* const kTransfer = "Account to account transfer";

void AddAccounts(wxSQLite3Database& base)
{
    const struct {
        const char* name;
        const char* type;
    } accounts[] = {{"Courant", "Checking"},
                    {"Compte joint", "Checking"},
                    {"l'Épargne de Léa", "Savings"},
                    {"Livret de Paul", "Savings"}};
    int rank = 1;
    for (const auto& account : accounts) {
        wxSQLite3Statement all = base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, ?, ?)");
        all.Bind(1, wxString::FromUTF8(account.name));
        all.Bind(2, wxString(account.type));
        all.Bind(3, rank);
        all.ExecuteUpdate();
        wxSQLite3Statement current =
            base.PrepareStatement("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES (?, ?, ?)");
        current.Bind(1, wxString::FromUTF8(account.name));
        current.Bind(2, rank++);
        current.Bind(3, wxString(account.type));
        current.ExecuteUpdate();
    }
}

// One side of the rent, Courant to Compte joint, 350,00, and its other side.
void AddRent(wxSQLite3Database& base, const wxString& table, int ordinal, const wxString& date)
{
    ExecuteMovementInsert(base, BuildMouvementInsert(table, wxString::Format("%d", ordinal), "Courant",
                                                     RowDay::FromStored(date), RowDay::FromStored(date),
                                                     "Transfer sent", "Compte joint", "D", Money(35000), kTransfer, "",
                                                     "loyer", 0, "", ""));
    ExecuteMovementInsert(base, BuildMouvementInsert(table, wxString::Format("%d", ordinal + 1), "Compte joint",
                                                     RowDay::FromStored(date), RowDay::FromStored(date),
                                                     "Transfer received", "Courant", "C", Money(35000), kTransfer, "",
                                                     "loyer", 0, "", ""));
}

// The book the writes start from: the rent of March with its pending copies of November and
// December, and of January in the next exercise's base.
void MakeBook(const wxString& folder)
{
    wxSQLite3Database general;
    ASSERT_TRUE(OpenOrCreateGeneralBase(general, folder, "Ravelund").ok);
    NextOrdinals(general, 100); // the counter above every number in use
    // Calendar exercises: the books' rules know each base's exercise.
    general.ExecuteUpdate("INSERT INTO ExerciseDates (MonthStartOfExercise, MonthEndOfExercise) VALUES (1, 12)");
    for (const char* name : {"Ravelund2026.db", "Ravelund2027.db"})
        ASSERT_TRUE(CreateAnnualBase(folder + name, [](const wxString& english) { return english; }));
    wxSQLite3Database annual, next;
    annual.Open(folder + "Ravelund2026.db");
    next.Open(folder + "Ravelund2027.db");
    AddAccounts(annual);
    AddAccounts(next);
    AddRent(annual, "Mouvements", 10, "2026-03-10");
    ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", "12", "Courant", CivilDate{2026, 3, 11},
                                                       CivilDate{2026, 3, 11}, "Check", "Garage", "D", Money(4000),
                                                       "Car", "", "", 0, "", ""));
    AddRent(annual, "MouvementsEnAttente", 20, "2026-11-10");
    AddRent(annual, "MouvementsEnAttente", 22, "2026-12-10");
    AddRent(next, "MouvementsEnAttente", 24, "2027-01-10");
}

// The two exercise bases as the checks compare them, read once the journals a kill left are rolled
// back, each checked whole.
std::string Exercises(const wxString& folder, const std::string& where)
{
    std::string books;
    for (const char* name : {"Ravelund2026.db", "Ravelund2027.db"}) {
        wxSQLite3Database base;
        base.Open(folder + name, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        wxSQLite3ResultSet check = base.ExecuteQuery("PRAGMA integrity_check");
        EXPECT_EQ(check.GetAsString(0), "ok") << where << " " << name;
        check.Finalize();
        books += std::string(name) + "\n" + DumpBase(base);
    }
    return books;
}

// The books' rules (a transfer's two sides, a pending row in the base of its exercise…).
std::string Faults(const wxString& folder)
{
    std::string listed;
    for (const wxString& fault : BookRuleFaults(folder))
        listed += fault.utf8_string() + "\n";
    return listed;
}

} // namespace

struct TransferWrite {
    const char* name;
    const char* operation;
    std::vector<std::string> extra; // the crash operation's arguments after the three bases
};

const TransferWrite kWrites[] = {
    {"Save", "transfer_save", {"l'\u00c9pargne de L\u00e9a"}},
    {"EditWithItsPendingCopies", "transfer_edit", {"10"}},
    {"EditToAnotherAccount", "transfer_edit", {"10", "Livret de Paul"}},
    {"SeriesDelete", "transfer_series_delete", {"20"}},
    {"Repetition", "transfer_repetition", {}},
    {"Move", "transfer_move", {"10", "Livret de Paul"}},
    {"RepeatedIntoTheNextExercise", "transfer_save_repeated_across_years", {}},
    {"EditRepeatedIntoTheNextExercise", "transfer_edit_repeated_across_years", {"10"}},
};

class TransferKill : public ::testing::TestWithParam<TransferWrite> {};

TEST_P(TransferKill, ThePairsStayWholeWhereverTheWriteIsKilled)
{
    TempFolder golden;
    const wxString book = golden.Path() + "/book/";
    ASSERT_TRUE(wxFileName::Mkdir(book, 0700));
    MakeBook(book);

    KillFolder kill;
    const std::string work = kill.Path() + "book/";
    const wxString folder = wxString::FromUTF8(work);
    std::vector<std::string> args{work + "Ravelund.db", work + "Ravelund2026.db", work + "Ravelund2027.db"};
    args.insert(args.end(), GetParam().extra.begin(), GetParam().extra.end());
    const std::vector<std::string> command = CrashChildCommand(GetParam().operation, args);
    const auto restore = [&] { CopyTree(book.utf8_string(), work); };

    restore();
    const std::string before = Exercises(folder, "before");
    ASSERT_EQ(RunToEnd(command), 0);
    const std::string after = Exercises(folder, "after");
    ASSERT_NE(before, after);
    ASSERT_EQ(Faults(folder), "") << "after the whole write";

    // A write in one base is committed by its journal's removal, the last point: a kill there
    // leaves it to be rolled back. A run that got past every point is the whole write.
    int sawBefore = 0;
    ForEachWritePoint(command, work, restore, [&](const WritePoint& point, KillOutcome outcome) {
        const std::string books = Exercises(folder, point.Describe());
        if (outcome == KillOutcome::Finished)
            EXPECT_EQ(books, after) << point.Describe();
        else if (books == before)
            ++sawBefore;
        else if (books != after)
            ADD_FAILURE() << "neither before nor after: " << point.Describe();
        EXPECT_EQ(Faults(folder), "") << point.Describe();
    });
    EXPECT_GT(sawBefore, 0);
}

INSTANTIATE_TEST_SUITE_P(Writes, TransferKill, ::testing::ValuesIn(kWrites),
                         [](const ::testing::TestParamInfo<TransferWrite>& info) { return info.param.name; });
