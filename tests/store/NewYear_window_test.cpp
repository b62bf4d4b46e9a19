// The new year as a user meets it: the next exercise's base made at the opening, the update of that
// base from the old exercise, closing the books and the opening balances, with every message shown.
#include <gtest/gtest.h>

#include <vector>

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/Years.h"
#include "store/movement_rows.h"
#include "store/next_year_base.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "view/TransactionListCtrl.h"
#include "support/values.h"
#include "support/FrameParts.h"
#include "store/program_clock.h"

namespace {

// Answers the year picker without a person: the lambda picks the cell in the given column and its
// return value becomes the dialog's result. Columns count from 0, so with bases for 2025 and 2026,
// column 0 is 2025 and column 1 is 2026.
AnswerDialog<Years> ChooseYearCell(int column)
{
    return AnswerDialog<Years>([column](Years* dialog) {
        // Puts the dialog's data into its controls first, as the cell is chosen right after.
        dialog->TransferDataToWindow();
        // A cell that cannot be chosen ends the dialog with Cancel, so the failure shows in the
        // test's own check of the exercise that follows.
        return dialog->ChooseCell(0, column) ? wxID_OK : wxID_CANCEL;
    });
}

// 975,00 as the balance line shows it.
const wxString kProjectedAfterUpdate = "975,00";

// Gives each test a data folder with one used exercise, 2025, and no window open. The tests then
// set the clock, open the program with OpenOn and compare what the window shows with what the
// files hold, read through Count.
class NewYearWindow : public ::testing::Test {
protected:
    // Runs the program once in 2025 so that it makes its own files, closes it, then writes the
    // movements straight into them. The window must be gone before the seeding, so that the next
    // start reads the seeded data afresh.
    void SetUp() override
    {
        previousClock = SetProgramClock([] { return Day(2025, 6, 15); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        // Read while the window still lives; the close below destroys the object that gives it.
        folder = frame->TheBooks().Bases().DataFolder();
        CloseProgram(frame);
        EXPECT_TRUE(WaitDestroyed(frame));
        frame = nullptr;

        // The 2025 base as a year of use leaves it: a validated salary and an open card payment.
        wxSQLite3Database base;
        base.Open(folder + "Ravelund2025.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // Amounts are in hundredths: "100000" is 1000,00 in and "2500" is 25,00 out, which leaves
        // 975,00 for the two movements together.
        SeedNumberedMovements(
            base, {{"101", {"Courant", "2025-03-01", "C", "100000", "Employer", "", "R-03", "", "", "", "Transfer"}},
                   {"102", {"Courant", "2025-12-28", "D", "2500", "Shop", "", "", "", "", "", "Card debit"}}});
        base.Close();
        wxSQLite3Database general;
        general.Open(folder + "Ravelund.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // Lifts the shared counter above the ordinals seeded by hand (101 to 103). The next number
        // given is then 201, which lets a test tell a renumbered movement from one that kept its
        // ordinal.
        general.ExecuteUpdate("UPDATE Ordinals SET Ordinal = 200");
    }
    void TearDown() override
    {
        // A test that closed the window itself sets the pointer to null, because the object is
        // destroyed by then and may not be asked whether it is closed.
        if (frame != nullptr && !frame->IsClosed()) {
            CloseProgram(frame);
            EXPECT_TRUE(WaitDestroyed(frame));
        }
        // The clock is global to the process; left fixed, it would give later tests the date of
        // this one.
        SetProgramClock(previousClock);
    }

    // Starts the program on the given day and leaves it on screen. The first message box is
    // required, so this helper suits only starts that announce a new base; texts[0] is then that
    // announcement. Starts expected to be silent or to fail call StartUp directly.
    void OpenOn(const wxDateTime& today, std::vector<wxString>& texts)
    {
        // The day is captured by value, since the clock goes on being read after this call has
        // returned.
        SetProgramClock([today] { return today; });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&texts).Shot("new_year_created").Describe("the new base"),
                      ExpectMessageBox(&texts).Optional().Describe("no transactions yet"));
        ASSERT_FALSE(frame->IsClosed());
        // Shown, as a person meets it, to choose its menus.
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    // Chooses a menu item and gathers the messages it shows. Callers clear the list beforehand, so
    // that texts[0] is the answer to this command and not one left from an earlier step.
    void Command(int id, std::vector<wxString>& texts, const wxString& shot)
    {
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, id)), ExpectMessageBox(&texts).Shot(shot).Describe("the command's message"),
                      ExpectMessageBox(&texts).Optional().Describe("a notice of the redisplay"));
    }

    // Switches the exercise through the menu and the picker. The optional notice goes into a local
    // list, which keeps it out of the texts a test is about to check. The year reached is not
    // verified here; callers compare YearText where it matters.
    void ChooseYear(int column)
    {
        std::vector<wxString> ignored;
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CHOOSE_YEAR)), ChooseYearCell(column).Describe("the year picker"),
                      ExpectMessageBox(&ignored).Optional().Describe("no transactions in that exercise"));
    }

    // Reads the first column of the transaction rows only, skipping rows of other kinds. The order
    // is that of the display, so a comparison with an expected list checks the sorting as well.
    std::vector<wxString> TransactionOrdinals() const
    {
        const TransactionRows& rows = frame->Display().TransactionList()->Rows();
        std::vector<wxString> ordinals;
        for (long row = 0; row < rows.GetItemCount(); ++row) {
            if (rows.GetItemKind(row) == RowKind::Transaction)
                ordinals.push_back(rows.GetItemText(row, 0));
        }
        return ordinals;
    }

    // Returns the first column of the first row, so it serves for a stored value such as an
    // ordinal or an opening balance as well as for a COUNT. It reads the file through its own
    // connection, which sees only what the program has committed. Opened read-only, a missing base
    // gives an error instead of being created by the check.
    long long Count(const wxString& file, const wxString& sql)
    {
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        return base.ExecuteScalar(sql);
    }

    ProgramClock previousClock;
    ProgramDataScope scope;
    // Null whenever no window is alive; TearDown relies on this.
    Accounts* frame = nullptr;
    // Ends with a path separator, since file names are appended to it directly.
    wxString folder;
};

// Follows two movements of 2025 by different roads into 2026: the cheque 103, already dated in the
// new year, goes with the update, and the open card payment 102 goes with the closing of the
// books. Each step depends on the one before, as the opening balances are refused while 102 is
// still open in 2025.
TEST_F(NewYearWindow, TheNewYearFromOpeningToOpeningBalances)
{
    {
        // A cheque typed in advance, dated in the new year, that the update carries to its own base.
        wxSQLite3Database base;
        // The block ends the connection before the program opens the same file.
        base.Open(folder + "Ravelund2025.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
        SeedNumberedMovement(base, "103", {"Courant", "2026-01-03", "D", "4000", "Garage", "", "", "", "", ""});
    }
    std::vector<wxString> texts;
    OpenOn(Day(2026, 1, 5), texts);
    const wxString base2025 = folder + "Ravelund2025.db", base2026 = folder + "Ravelund2026.db";
    ASSERT_TRUE(wxFileName::FileExists(base2026));
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts[0].StartsWith("A new base - Ravelund2026.db - was created\n")) << texts[0];
    EXPECT_EQ(frame->TheBooks().Exercise().YearText(), "2026");
    EXPECT_EQ(frame->TheBooks().Bases().YearTexts(), wxSplit("2025,2026", ','));
    // Making the base copies the accounts but no movement: the cheque of 2026 stays in the 2025
    // base until the update is chosen.
    EXPECT_EQ(Count(base2026, "SELECT COUNT(*) FROM Mouvements"), 0);
    EXPECT_EQ(Count(base2026, "SELECT COUNT(*) FROM ComptesCourants WHERE Compte='Courant'"), 1);

    // Back in 2025, the cheque of the new year goes over.
    ChooseYear(0);
    ASSERT_EQ(frame->TheBooks().Exercise().YearText(), "2025");
    EXPECT_EQ(TransactionOrdinals(), (std::vector<wxString>{"101", "102", "103"}));
    // 1000,00 less 25,00 for the card payment and 40,00 for the cheque gives 935,00: before the
    // update, the cheque still weighs on 2025.
    EXPECT_EQ(frame->Display().ShownFigures().balances.projected, Money(93500));
    // Each New year item names the base it writes.
    EXPECT_EQ(frame->GetMenuBar()->GetLabel(Accounts::ID_NEW_YEAR_UPDATE), "Update the base for 2026");
    EXPECT_EQ(frame->GetMenuBar()->GetLabel(Accounts::ID_NEW_YEAR_GENERATION),
              "Generate opening balances and budget for 2025");
    EXPECT_EQ(frame->GetMenuBar()->GetLabel(Accounts::ID_NEW_YEAR_CREATION), "Create a base for 2026");
    // The base of 2026 exists already, so it can be updated but not created again.
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(Accounts::ID_NEW_YEAR_CREATION));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(Accounts::ID_NEW_YEAR_UPDATE));
    texts.clear();
    Command(Accounts::ID_NEW_YEAR_UPDATE, texts, "new_year_update");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Base of 2026 is up to date\n\nPending transactions for 2026 were moved to the base of 2026");
    // Dates are stored as year-month-day text, so comparing them as text follows the calendar.
    EXPECT_EQ(Count(base2025, "SELECT COUNT(*) FROM Mouvements WHERE DateOperation >= '2026-01-01'"), 0);
    // The query returns the ordinal itself. The cheque was 103 in 2025 and takes the next number
    // of the shared counter, 200 + 1, in its new base.
    EXPECT_EQ(Count(base2026, "SELECT Ordinal FROM Mouvements WHERE DateOperation = '2026-01-03'"), 201);
    // 2025 shows what its base now holds: the cheque has left its list and its balances
    // (1000,00 reconciled less the open card payment of 25,00; before, also the cheque's 40,00).
    EXPECT_EQ(TransactionOrdinals(), (std::vector<wxString>{"101", "102"}));
    EXPECT_EQ(frame->Display().ShownFigures().balances.projected, Money(97500));
    // The figure computed above must also have reached the label on screen.
    EXPECT_EQ(BalanceText(frame, 6)->GetLabel(), kProjectedAfterUpdate);
    SaveWindowPng(frame, "new_year_2025_after_update");

    // In 2026 the open card payment stops the opening balances until the books are closed.
    ChooseYear(1);
    ASSERT_EQ(frame->TheBooks().Exercise().YearText(), "2026");
    texts.clear();
    Command(Accounts::ID_NEW_YEAR_GENERATION, texts, "new_year_generation_refused");
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts[0].StartsWith("Calculation of initial balance of 'Courant' for the current exercise")) << texts[0];
    // The refusal has written nothing: the balance is still the 0 set when the base was made.
    EXPECT_EQ(Count(base2026, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Courant'"), 0);

    texts.clear();
    Command(Accounts::ID_CLOSE_BOOKS, texts, "new_year_close_books");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Transactions carried from 2025 into 2026: 1");
    // Unlike the cheque, the carried payment keeps its ordinal, 102. Its operation date moves from
    // 2025-12-28 to the first day of 2026, and its accounting date is the end of January.
    EXPECT_EQ(Count(base2026, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal = 102 AND DateOperation = '2026-01-01' "
                              "AND DateComptabilisation = '2026-01-31'"),
              1);
    // The payment is moved, not copied; present in both bases, it would be counted twice.
    EXPECT_EQ(Count(base2025, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal = 102"), 0);

    texts.clear();
    Command(Accounts::ID_NEW_YEAR_GENERATION, texts, "new_year_generation");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Opening balances of all accounts are up to date.\nA budget is created on the basis of last year.");
    // With 102 gone, only the salary of 1000,00 is left in 2025. The 25,00 is not taken off here,
    // because it now counts among the movements of 2026.
    EXPECT_EQ(Count(base2026, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Courant'"), 100000);

    // The account of 2026 shows the carried card payment and the cheque.
    EXPECT_TRUE(WaitFor([&] { return TransactionOrdinals() == std::vector<wxString>{"102", "201"}; }));
    // Repeats the awaited condition so that, if the wait runs out, the failure prints both lists.
    EXPECT_EQ(TransactionOrdinals(), (std::vector<wxString>{"102", "201"}));
    EXPECT_EQ(frame->GetMenuBar()->GetLabel(Accounts::ID_NEW_YEAR_UPDATE), "Update the base for 2027");
    EXPECT_EQ(frame->GetMenuBar()->GetLabel(Accounts::ID_NEW_YEAR_GENERATION),
              "Generate opening balances and budget for 2026");
    // The items now look one year further, and no base for 2027 exists to be updated.
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(Accounts::ID_NEW_YEAR_UPDATE));
    SaveWindowPng(frame, "new_year_account_2026");

    // The next start finds everything in place: nothing made again, nothing asked.
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    frame = nullptr;
    texts.clear();
    SetProgramClock([] { return Day(2026, 1, 6); });
    frame = new Accounts(nullptr, 10005, "Ravelund");
    // The box is optional so that an unexpected one is recorded, and the check below can then fail
    // with its text.
    wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&texts).Optional().Describe("nothing expected"));
    ASSERT_FALSE(frame->IsClosed());
    EXPECT_TRUE(texts.empty()) << texts.front();
    EXPECT_EQ(frame->TheBooks().Exercise().YearText(), "2026");
    EXPECT_EQ(TransactionOrdinals(), (std::vector<wxString>{"102", "201"}));
    EXPECT_EQ(Count(base2026, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Courant'"), 100000);
    EXPECT_EQ(Count(base2025, "SELECT COUNT(*) FROM MouvementsEnAttente"), 0);
    SaveWindowPng(frame, "new_year_restart_2026");
}

// A run stopped once the new base was in place, before it told what it did: the next start tells
// it, in words that match it (the checking account set to 0, no other account, no pending
// transaction to port), and only once.
TEST_F(NewYearWindow, ATurnStoppedOnceItsBaseWasInPlaceIsToldAtTheNextStart)
{
    const wxString base2025 = folder + "Ravelund2025.db", base2026 = folder + "Ravelund2026.db";
    // Makes the base file directly, without the window, which leaves the state of a run that ended
    // before its message: the file is there and nobody has been told.
    ASSERT_EQ(CreateNextYearBaseFile(base2026, base2025), NextYearBaseOutcome::Created);
    std::vector<wxString> texts;
    OpenOn(Day(2026, 2, 10), texts);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "A new base - Ravelund2026.db - was created\n"
                        "with the same accounts, third parties, payment instruments and categories used in 2025.\n\n"
                        "The initial balances of checking accounts in 2026 were set to 0.\n\n"
                        "Menu entry 'Generation of initial balances' will set the initial balances of 2026 to the "
                        "closing balances of 2025 when all the transactions of 2025 are reconciled.");
    EXPECT_EQ(frame->TheBooks().Exercise().YearText(), "2026");
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    frame = nullptr;

    texts.clear();
    frame = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&texts).Optional().Describe("no transactions yet"));
    ASSERT_FALSE(frame->IsClosed());
    // The notice about missing transactions may still come, so the list need not be empty; only
    // the announcement must not return.
    for (const wxString& text : texts)
        EXPECT_FALSE(text.StartsWith("A new base")) << text;
}

// A creation that fails at the opening says why, makes no base and asks nothing more; once the
// cause is gone, the next start makes the base.
TEST_F(NewYearWindow, AFailedCreationAtOpeningStopsAndTheNextStartBuildsIt)
{
    const wxString base2025 = folder + "Ravelund2025.db", base2026 = folder + "Ravelund2026.db";
    TempFolder keep;
    // Keeps a sound copy outside the data folder, to be put back for the second start.
    ASSERT_TRUE(wxCopyFile(base2025, keep.File("sound.db")));
    {
        // Torn pages in the middle of the file, as a crash of the disk leaves them.
        wxFile file(base2025, wxFile::read_write);
        ASSERT_TRUE(file.IsOpened());
        // The damage covers bytes 4096 to 12287. A file longer than 12288 bytes keeps its size and
        // has it strictly inside. The first 4096 bytes, with the SQLite header, stay intact, so
        // the file is still recognised as a database and the error is about its content.
        ASSERT_GT(file.Length(), 3 * 4096);
        file.Seek(4096);
        const std::vector<char> garbage(2 * 4096, '\x5a');
        file.Write(garbage.data(), garbage.size());
    }
    std::vector<wxString> texts;
    SetProgramClock([] { return Day(2026, 1, 5); });
    frame = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&texts).Shot("new_year_creation_failed").Describe("the failure"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].StartsWith("Create base for year plus 1 failed\n\n")) << texts[0];
    EXPECT_NE(texts[0].Find(base2026), wxNOT_FOUND) << texts[0];
    EXPECT_NE(texts[0].Find("malformed"), wxNOT_FOUND) << texts[0];
    // The failed start closes the window by itself, so the test only waits for its destruction.
    EXPECT_TRUE(frame->IsClosed());
    EXPECT_TRUE(WaitDestroyed(frame));
    frame = nullptr;
    wxArrayString files;
    // Hidden files are included because names starting with a dot are looked for too. The prefix
    // Ravelund2026 also catches side files, such as a journal, beside the base itself.
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& file : files)
        EXPECT_FALSE(wxFileName(file).GetFullName().StartsWith("Ravelund2026") ||
                     wxFileName(file).GetFullName().StartsWith(".Ravelund"))
            << file;

    ASSERT_TRUE(wxCopyFile(keep.File("sound.db"), base2025, true));
    texts.clear();
    // The same day as the failed start, so the restored base is the only thing that has changed.
    OpenOn(Day(2026, 1, 5), texts);
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts[0].StartsWith("A new base - Ravelund2026.db - was created\n")) << texts[0];
    EXPECT_EQ(frame->TheBooks().Exercise().YearText(), "2026");
    EXPECT_EQ(Count(base2026, "SELECT COUNT(*) FROM ComptesCourants WHERE Compte='Courant'"), 1);
}

// Closing the books and the opening balances refused by the base of the year before: each says why,
// and nothing moves.
TEST_F(NewYearWindow, RefusedClosingAndOpeningBalancesNameTheirCause)
{
    std::vector<wxString> texts;
    OpenOn(Day(2026, 1, 5), texts);
    ChooseYear(1);
    ASSERT_EQ(frame->TheBooks().Exercise().YearText(), "2026");
    const wxString base2025 = folder + "Ravelund2025.db", base2026 = folder + "Ravelund2026.db";
    {
        wxSQLite3Database previous;
        previous.Open(base2025);
        // Makes SQLite abort an UPDATE that touches a row of Mouvements, with the text 'no', which
        // must come back as the last line of the message.
        previous.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Mouvements BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    texts.clear();
    Command(Accounts::ID_CLOSE_BOOKS, texts, wxString());
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Closing the books failed: nothing was changed.\n\nThe change breaks a rule of the base.\nno");
    EXPECT_EQ(Count(base2025, "SELECT COUNT(*) FROM Mouvements WHERE Ordinal = 102"), 1);

    {
        wxSQLite3Database previous;
        previous.Open(base2025);
        // The file stays in place, so the command gets past the search for the base of 2025 and
        // fails on reading its table.
        previous.ExecuteUpdate("ALTER TABLE Mouvements RENAME TO Movements2025");
    }
    texts.clear();
    Command(Accounts::ID_NEW_YEAR_GENERATION, texts, wxString());
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts[0].StartsWith("The opening balances could not be computed: nothing was changed.\n\n")) << texts[0];
    EXPECT_NE(texts[0].Find("no such table"), wxNOT_FOUND) << texts[0];
    EXPECT_EQ(Count(base2026, "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Courant'"), 0);
}

// The commands look to opposite sides of the chosen exercise: the update needs the base of the
// year after, the closing and the opening balances that of the year before. The first is disabled
// when its base is missing; the other two can be chosen and answer with a message.
TEST_F(NewYearWindow, CommandsWithoutTheirOtherBaseSaySoAndMakeNoFile)
{
    std::vector<wxString> texts;
    OpenOn(Day(2026, 1, 5), texts);
    // With no base for 2027 there is nothing to update: a person cannot choose the command.
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(Accounts::ID_NEW_YEAR_UPDATE));
    EXPECT_FALSE(wxFileName::FileExists(folder + "Ravelund2027.db"));

    ChooseYear(0);
    ASSERT_EQ(frame->TheBooks().Exercise().YearText(), "2025");
    for (int id : {Accounts::ID_CLOSE_BOOKS, Accounts::ID_NEW_YEAR_GENERATION}) {
        texts.clear();
        Command(id, texts, wxString());
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "The base of the exercise 2024 cannot be found.");
    }
    // SQLite by default creates a file that it is asked to open and does not find, so the absence
    // of the file is checked as well as the message.
    EXPECT_FALSE(wxFileName::FileExists(folder + "Ravelund2024.db"));
}

// The base is made at the first opening of the new year, even when this comes as late as February.
TEST_F(NewYearWindow, AnOpeningLaterInTheFirstYearMakesTheBaseToo)
{
    std::vector<wxString> texts;
    OpenOn(Day(2026, 2, 1), texts);
    ASSERT_TRUE(wxFileName::FileExists(folder + "Ravelund2026.db"));
    ASSERT_FALSE(texts.empty());
    EXPECT_TRUE(texts[0].StartsWith("A new base - Ravelund2026.db - was created\n")) << texts[0];
    EXPECT_EQ(Count(folder + "Ravelund2026.db", "SELECT COUNT(*) FROM TousLesComptes WHERE Compte='Courant'"), 1);
}

} // namespace
