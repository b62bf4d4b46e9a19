// Management > Budget from the main window as a new user goes: last year's results become a budget,
// one line is changed in the editor, and the budget report's figures show that line's margin.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "refdata/account_save.h"
#include "reports/BudgetManagement.h"
#include "refdata/Categories.h"
#include "reports/BudgetModification.h"
#include "reports/ReportParameters.h"
#include "reports/report_builder.h"
#include "store/annual_schema.h"
#include "support/AccountChoice.h"
#include "support/BooksOnDisk.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/values.h"
#include "support/BudgetParts.h"
#include "support/LanguageBookTest.h"

namespace {

// The editor as the command opens it: shown, photographed, body run in it, then Terminated.
AnswerDialog<BudgetManagement> UseEditor(std::function<void(BudgetManagement*)> body, const char* shot = "user_budget")
{
    // The lambda runs when the program opens the dialog, after UseEditor has returned, so it holds
    // copies of body and shot and not references to them.
    return AnswerDialog<BudgetManagement>([body, shot](BudgetManagement* dialog) -> int {
        // The dialog is shown here without its modal loop, so the controls are filled by hand
        // first.
        dialog->TransferDataToWindow();
        dialog->Show();
        // Even an empty budget has its Totals row, so the wait ends there too, and body may rely
        // on row 0.
        EXPECT_TRUE(WaitFor([&] { return BudgetEditorParts(*dialog).Grid()->GetNumberRows() > 0; }));
        SaveWindowPng(dialog, wxString(shot) + "_1_opened");
        body(dialog);
        // Lets the effects of body reach the screen before the second picture is taken.
        ProcessPendingEvents();
        SaveWindowPng(dialog, wxString(shot) + "_2_closing");
        dialog->Hide();
        return wxID_OK;
    });
}

// The categories editor as the budget editor opens it: whether it came in pick mode, then abandoned.
AnswerDialog<Categories> AbandonPicker(bool* pickMode)
{
    // Writes through the pointer while the dialog is up, so the caller's variable must live until
    // the menu command has ended.
    return AnswerDialog<Categories>([pickMode](Categories* dialog) {
        *pickMode = dialog->Record().pickMode;
        return wxID_CANCEL;
    });
}

// The line dialog, typed into: a new amount with Expenditure, then OK.
AnswerDialog<BudgetModification> TypeLine(const wxString& text)
{
    return AnswerDialog<BudgetModification>([text](BudgetModification* dialog) -> int {
        dialog->TransferDataToWindow();
        dialog->Show();
        BudgetLineParts(*dialog).Amount()->SetValue(text);
        ProcessPendingEvents();
        SaveWindowPng(dialog, "user_budget_line");
        dialog->Hide();
        // The dialog's own check decides: an amount it refuses ends as a cancel, and the budget
        // line then stays as it was.
        return dialog->ApplyAnswer() ? wxID_OK : wxID_CANCEL;
    });
}

// The account chooser: keeps what it was asked, then picks an account or is cancelled.
AnswerDialog<ReportParameters> ChooseAccount(ReportParametersDTX* asked, const wxString& account)
{
    return AnswerDialog<ReportParameters>([asked, account](ReportParameters* dialog) {
        *asked = dialog->Record();
        // An empty account name stands for the user cancelling.
        if (account.empty())
            return wxID_CANCEL;
        dialog->Result().accountsChoice = SelectOne(account);
        return wxID_OK;
    });
}

// Each test begins with a main window on first-start books that have one checking account,
// Courant. Tests choose menu commands through Command, name the dialogs they expect in the order
// of their opening, and then read the Budget table back from disk.
class NewUserBudget : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        // A window that is already closed must not be closed a second time, and after an early
        // failure there may be none.
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        // Handles what the closing has queued while the program data is still there.
        ProcessPendingEvents();
    }

    // A card payment in that base, numbered by the books' general base as the program numbers its own.
    void Book(wxSQLite3Database& base, const char* date, const char* direction, int cents, const char* category)
    {
        BaseOnDisk general = GeneralOnDisk(frame);
        // The temporary text of the amount lives until the end of this whole statement, so its
        // c_str() stays valid during the call.
        SeedMovement(base, *general,
                     {"Courant", date, direction, std::to_string(cents).c_str(), "Shop", category, "", "", "", "", "Card"});
    }

    // Checks the choice of the menu item here, so that a missing or disabled command fails the
    // test instead of passing for a command that opened no dialog.
    void Command(int id) { EXPECT_TRUE(ChooseMenuItem(frame, id)); }

    // As a member it is built before SetUp creates the window and destroyed after TearDown has
    // closed it, so it spans the whole run of the program.
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(NewUserBudget, GeneratesChangesOneLineAndSeesItsMargin)
{
    // Last year's base, as the previous exercise left it.
    const wxString previousFile = frame->TheBooks().Bases().PreviousYearBaseFile();
    ASSERT_FALSE(previousFile.empty());
    // The base must be absent, so that it holds nothing but the three movements booked below.
    ASSERT_FALSE(wxFileExists(previousFile));
    ASSERT_TRUE(CreateAnnualBase(previousFile));
    {
        // The block ends the connection before the menu command opens the same file.
        wxSQLite3Database previous;
        previous.Open(previousFile);
        Book(previous, "2025-03-01", "D", 12345, "Food");
        Book(previous, "2025-03-02", "D", 4000, "Food:Restaurant");
        Book(previous, "2025-03-03", "C", 250000, "Salary");
    }
    const int year = wxDateTime::Today().GetYear();
    // Dated in the current year, since the report at the end is built for that year; its 70.00
    // becomes the actual amount of the line.
    Book(*AnnualOnDisk(frame), wxString::Format("%d-02-01", year).utf8_str(), "D", 7000, "Food:Restaurant");

    std::vector<wxString> questions;
    std::vector<wxString> rows;
    // Dialogs are listed in the order they open. The line dialog comes last although it opens
    // inside the editor, through the click made while the editor is still up.
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_FROM_LAST_YEAR), ExpectMessageBox(&questions, wxID_YES),
                  UseEditor([&](BudgetManagement* editor) {
                      wxGrid* grid = BudgetEditorParts(*editor).Grid();
                      for (int r = 0; r < grid->GetNumberRows(); ++r)
                          rows.push_back(grid->GetCellValue(r, 0).Strip(wxString::leading) + "|" +
                                         grid->GetCellValue(r, 1) + "|" + grid->GetCellValue(r, 2));
                      // Row 1 is Restaurant, the line whose amount TypeLine then changes to 60.
                      EXPECT_TRUE(ClickGridCell(grid, 1, 0));
                  }),
                  TypeLine("60"));
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Generate the budget of the checking account Courant?");
    // Food takes in its sub-category: 123.45 + 40.00 = 163.45, shown as 163. Totals repeats 163
    // and not 203, because Restaurant is already counted in Food.
    EXPECT_EQ(rows, (std::vector<wxString>{"Food|163|", "Restaurant|40|", "Salary||2500", "Totals|163|2500"}));
    // Both commands need a budget, and the menu has to follow without a restart.
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(Accounts::ID_BUDGET_REPORT));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabled(Accounts::ID_MODIFY_BUDGET));

    // The budget report's figures of the changed line: actual -70.00, budget -60, margin -10.
    ReportState state;
    state.byCategory = state.budgetMode = true;
    ReportChoice choice;
    choice.accounts = SelectOne("Courant");
    ASSERT_EQ(BuildReport(state, *AnnualOnDisk(frame), choice, 1, 12, year, year).outcome, ReportBuildOutcome::Built);
    // The report knows the line by its full name, where the grid showed only Restaurant.
    const int line = state.categories.rowLabels.Index("Food:Restaurant");
    ASSERT_NE(line, wxNOT_FOUND);
    // The 60 was typed without a sign and is kept as negative because it is an expenditure. The
    // margin is the actual amount less the budget, -70 - (-60), so a negative one means overspent.
    EXPECT_EQ(state.budget.amounts[line], -60_units);
    EXPECT_EQ(state.budget.margins[line], -10_units);
    ProcessPendingEvents();
    SaveWindowPng(frame, "user_budget_3_main_window");
}

TEST_F(NewUserBudget, ManualEntryModifyAndFailures)
{
    std::vector<wxString> texts;
    // Only a message is expected, so an editor opening here would fail the test.
    wxTEST_DIALOG(Command(Accounts::ID_MODIFY_BUDGET), ExpectMessageBox(&texts, wxID_OK));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "No budget defined");

    // The previous exercise's base does not exist: the generation fails and changes nothing.
    ASSERT_FALSE(wxFileExists(frame->TheBooks().Bases().PreviousYearBaseFile()));
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_FROM_LAST_YEAR), ExpectMessageBox(&texts, wxID_YES),
                  ExpectMessageBox(&texts, wxID_OK));
    // The texts add up over the commands: one from before, then the question, then the error at
    // index 2.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2], "Database Error. Nothing was changed\n\nThe base " + frame->TheBooks().Bases().PreviousYearBaseFile() +
                            " cannot be found or opened.");
    // SQLite can create a missing file when it opens it, so this makes sure that the failed
    // attempt left no empty base behind.
    EXPECT_FALSE(wxFileExists(frame->TheBooks().Bases().PreviousYearBaseFile()));

    wxString title;
    std::vector<wxString> rows;
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_MANUAL_ENTRY), ExpectMessageBox(&texts, wxID_YES),
                  UseEditor([&](BudgetManagement* editor) {
                      title = editor->GetTitle();
                      const wxGrid* grid = BudgetEditorParts(*editor).Grid();
                      rows.push_back(grid->GetCellValue(0, 0) + "|" + grid->GetCellValue(0, 1) + "|" +
                                     grid->GetCellValue(0, 2));
                      // Totals is the only row, as no line has been entered yet.
                      EXPECT_EQ(grid->GetNumberRows(), 1);
                  }, "user_budget_manual"));
    EXPECT_EQ(texts.back(), "Generate the budget of the checking account Courant?");
    EXPECT_EQ(title, "Courant");
    EXPECT_EQ(rows, std::vector<wxString>{"Totals|0|0"});

    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -5, 'D', 'Courant')");
    // Replace answered No: no editor opens, the line stays.
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_MANUAL_ENTRY), ExpectMessageBox(&texts, wxID_NO));
    // The question changes with the table: "Generate" while the account has no line, "Replace it?"
    // once it has one.
    EXPECT_EQ(texts.back(), "The checking account Courant already has a budget. Replace it?");
    EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM Budget WHERE Compte = 'Courant'"), 1);

    // One budget in the table: the editor opens on it without a chooser.
    title.clear();
    wxTEST_DIALOG(Command(Accounts::ID_MODIFY_BUDGET),
                  UseEditor([&](BudgetManagement* editor) { title = editor->GetTitle(); }, "user_budget_modify"));
    EXPECT_EQ(title, "Courant");
}

// Modify a budget before any was made, at a first start in each language: told in that language.
class NoBudgetYet : public ::testing::TestWithParam<BookLanguage> {};

TEST_P(NoBudgetYet, ModifyIsToldInTheLanguage)
{
    // The language is set up before the window exists, which is why this test makes its own window
    // and does not use the fixture above.
    InterfaceLanguageScope scopeLanguage(GetParam().locale);
    InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, GetParam().language);
    {
        // The block ends the life of the window and its data before the language is taken down.
        ProgramDataScope scope;
        auto* frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ProcessPendingEvents();
        std::vector<wxString> texts;
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_MODIFY_BUDGET)), ExpectMessageBox(&texts, wxID_OK));
        const bool french = GetParam().language == wxLANGUAGE_FRENCH;
        // Comparing the whole list also shows that there was exactly one message.
        EXPECT_EQ(texts, std::vector<wxString>{french ? wxString::FromUTF8("Aucun budget n'est défini")
                                                      : wxString("No budget defined")});
        CloseProgram(frame);
        ProcessPendingEvents();
    }
    // Released only now that the window is closed and its pending events are handled, so no text
    // on screen depends on it any more.
    interface.locale.reset();
}

// The last argument names each case after its language, so a failure shows which one broke instead
// of a bare index.
INSTANTIATE_TEST_SUITE_P(Languages, NoBudgetYet, ::testing::ValuesIn(kBookLanguages),
                         [](const ::testing::TestParamInfo<BookLanguage>& info) { return info.param.name; });

TEST_F(NewUserBudget, ABaseHeldByAnotherProgramIsNamedAsTheCause)
{
    // Inserted before the lock is taken, since this write would be refused as well.
    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -5, 'D', 'Courant')");
    // A second connection to the same file stands in for the other program.
    wxSQLite3Database other;
    other.Open(frame->TheBooks().Bases().AnnualBaseFile());
    // Outside WAL mode an exclusive transaction keeps readers out too, so even opening the editor,
    // which has to read the budget first, meets the lock.
    other.ExecuteUpdate("BEGIN EXCLUSIVE");
    wxString text;
    wxTEST_DIALOG(Command(Accounts::ID_MODIFY_BUDGET),
                  ExpectMessageBox(&text).Shot("budget_base_in_use").Describe("the base is in use"));
    EXPECT_EQ(text, "Database Error. Nothing was changed\n\nThe base is in use by another program.\n"
                    "database is locked");
    // Starting a budget afresh meets the same lock and says so.
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_MANUAL_ENTRY),
                  ExpectMessageBox(&text).Shot("budget_start_base_in_use").Describe("the base is in use"));
    EXPECT_EQ(text, "Database Error. Nothing was changed\n\nThe base is in use by another program.\n"
                    "database is locked");
    // The lock must go before the count below, which reads the same base.
    other.ExecuteUpdate("ROLLBACK");
    other.Close();
    EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM Budget WHERE Compte = 'Courant'"), 1);

    // Once the other program lets go, the same command opens the budget.
    wxString title;
    // The same window is used again: the earlier refusal must not leave it unable to open the
    // budget.
    wxTEST_DIALOG(Command(Accounts::ID_MODIFY_BUDGET),
                  UseEditor([&](BudgetManagement* editor) { title = editor->GetTitle(); }, "user_budget_after_lock"));
    EXPECT_EQ(title, "Courant");
}

TEST_F(NewUserBudget, AddCategoryOfTheEditorTheMenuOpensShowsTheCategoriesEditor)
{
    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -5, 'D', 'Courant')");
    bool pickMode = false;
    wxTEST_DIALOG(Command(Accounts::ID_MODIFY_BUDGET), UseEditor([&](BudgetManagement* editor) {
                      const wxButton* add = BudgetEditorParts(*editor).AddButton();
                      // The click goes to a position on the screen, so the button has to be
                      // visible there first.
                      ASSERT_TRUE(WaitFor([&] { return add->IsShownOnScreen(); }));
                      const wxRect button = add->GetScreenRect();
                      // Aims at the middle of the button: at (100, 200) with a size of 80 by 30,
                      // the click lands on (140, 215).
                      ASSERT_TRUE(ClickAt(button.GetPosition() + wxSize(button.width / 2, button.height / 2)));
                      // The click is handled later by the event loop. Without this wait the body
                      // would return, and the editor would be hidden before the categories editor
                      // came up. A failed ASSERT leaves only this lambda, so the flag is checked
                      // again after the command.
                      ASSERT_TRUE(WaitFor([&] { return pickMode; }));
                  }, "user_budget_add_category"),
                  AbandonPicker(&pickMode));
    EXPECT_TRUE(pickMode);
    // Abandoned: the budget keeps its one line.
    EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM Budget WHERE Compte = 'Courant'"), 1);
}

TEST_F(NewUserBudget, SeveralCheckingAccountsGoThroughTheChooser)
{
    // A second checking account, as the account editor writes it.
    wxSQLite3Database& annual = *frame->TheBooks().Bases().AnnualBase();
    // The account is entered in both tables that list accounts, the one for current accounts and
    // the one for all.
    annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, RANK) VALUES ('Livret', 'Checking', 2)");
    annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Checking', 2)");
    // The program works from lists in memory. Without the reload it would still know one checking
    // account and skip the chooser.
    frame->TheBooks().LoadReferenceLists(annual);
    ReportParametersDTX asked;
    // Cancelled: nothing is asked or written.
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_MANUAL_ENTRY), ChooseAccount(&asked, wxString()));
    EXPECT_EQ(asked.title, "Select account");
    EXPECT_TRUE(asked.accountsOnly);
    EXPECT_TRUE(asked.listCheckingAccounts);
    EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM Budget"), 0);

    std::vector<wxString> texts;
    wxString title;
    // The chosen account must carry through both later steps: the question names Livret, and so
    // does the title of the editor.
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_MANUAL_ENTRY), ChooseAccount(&asked, "Livret"),
                  ExpectMessageBox(&texts, wxID_YES),
                  UseEditor([&](BudgetManagement* editor) { title = editor->GetTitle(); }, "user_budget_chosen"));
    EXPECT_EQ(texts.back(), "Generate the budget of the checking account Livret?");
    EXPECT_EQ(title, "Livret");

    // Two accounts with lines: "Modify a budget" asks which, over the budgets.
    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -5, 'D', 'Courant'), "
        "('Rent', -9, 'D', 'Livret')");
    // No message is expected here, because a budget that is to be modified needs no confirmation.
    wxTEST_DIALOG(Command(Accounts::ID_MODIFY_BUDGET), ChooseAccount(&asked, "Livret"),
                  UseEditor([&](BudgetManagement* editor) { title = editor->GetTitle(); }, "user_budget_modify_chosen"));
    // The chooser sets this flag only when a new budget may go to any checking account; here the
    // choice is among existing budgets. True was left in asked by the earlier command, so false
    // shows that the chooser was asked afresh.
    EXPECT_FALSE(asked.listCheckingAccounts);
    EXPECT_EQ(title, "Livret");
}

} // namespace

// With a loan displayed, the question names the one checking account the budget is for, as such;
// No leaves no budget.
TEST_F(NewUserBudget, TheQuestionNamesTheCheckingAccountWhileALoanIsShown)
{
    {
        // Both connections end with this block, before the new window starts up on the same files.
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        AccountSaveRequest loan;
        loan.accountType = "Loan";
        loan.form.name = "Emprunt";
        loan.form.bank = "Banque";
        loan.form.initialBalance = Money(-800000);
        loan.form.cardCutoffDay = "0";
        loan.form.cardDebitDay = "99";
        loan.form.statementDay = "5";
        loan.form.currency = "EUR";
        loan.form.typeText = "Loan";
        ASSERT_EQ(SaveAccount(annual, loan, {}).outcome, SaveOutcome::Saved);
    }
    // Takes the place of the first window in the fixture, so TearDown closes this one.
    frame = new Accounts(nullptr, 10005, "Ravelund");
    {
        // Lives only in this block: the question below must reach the expectation given to
        // wxTEST_DIALOG.
        MessageAnswers told; // Courant and the loan have no transaction yet
        // An ordinary start and not a first one, since the bases with Courant and the loan exist
        // already.
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
        ASSERT_TRUE(ShowAccountByButton(frame, "Emprunt"));
    }
    // Makes sure the loan really is the displayed account; otherwise the question would name
    // Courant for the wrong reason.
    ASSERT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), "Emprunt");

    std::vector<wxString> texts;
    // With a single checking account no chooser comes first, and after No there must be no editor
    // either.
    wxTEST_DIALOG(Command(Accounts::ID_BUDGET_MANUAL_ENTRY), ExpectMessageBox(&texts, wxID_NO));
    EXPECT_EQ(texts, std::vector<wxString>{"Generate the budget of the checking account Courant?"});
    EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM Budget"), 0);
}
