// Loan limits, members and the accounts command as a new user meets them from the menus.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "refdata/GestionComptes.h"
#include "refdata/Membership.h"
#include "refdata/Updateloanlimit.h"
#include "refdata/account_window_support.h"
#include "refdata/loan_limit.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "support/AccountEditorParts.h"
#include "support/DialogParts.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "support/values.h"
#include "support/FrameParts.h"
#include "support/BooksOnDisk.h"
#include "store/program_clock.h"

namespace {

// Picks the account, types the limit as keystrokes would leave it, and confirms.
AnswerDialog<Updateloanlimit> SetLimit(const wxString& account, const wxString& limit, const wxString& picture)
{
    // The function's result is the answer the program receives. A missing control or an unknown
    // account gives Cancel, so the caller's check of the stored limit then fails instead of this
    // function reading through a null pointer.
    return AnswerDialog<Updateloanlimit>([account, limit, picture](Updateloanlimit* dialog) -> int {
        dialog->TransferDataToWindow();
        auto* accounts = DialogPart<wxListBox>(dialog, Updateloanlimit::ID_ACCOUNTS);
        auto* limitText = DialogPart<wxTextCtrl>(dialog, Updateloanlimit::ID_LIMIT);
        auto* ok = DialogPart<wxButton>(dialog, wxID_OK);
        if (!accounts || !limitText || !ok)
            return wxID_CANCEL;
        // The limit belongs to an account, so its field stays closed until one is selected.
        EXPECT_FALSE(limitText->IsEnabled());
        dialog->Show();
        ProcessPendingEvents();
        // GTK may select the first row when the list takes the focus: the limit opens with it.
        EXPECT_EQ(limitText->IsEnabled(), accounts->GetSelection() != wxNOT_FOUND);
        EXPECT_FALSE(ok->IsEnabled());
        const int at = accounts->FindString(account, true);
        if (at == wxNOT_FOUND)
            return wxID_CANCEL;
        ClickLine(accounts, at);
        EXPECT_TRUE(limitText->IsEnabled());
        // Written one character at a time, so the dialog's text handling meets each unfinished
        // state, such as "250," on the way to "250,5".
        for (const wxUniChar c : limit)
            limitText->WriteText(wxString(c));
        if (!picture.empty()) {
            ProcessPendingEvents();
            SaveWindowPng(dialog, picture);
        }
        // The values are accepted only if the OK button could have been pressed. A refused limit
        // comes back as Cancel.
        const bool accepted = ok->IsEnabled() && dialog->AcceptValues();
        dialog->Hide();
        return accepted ? wxID_OK : wxID_CANCEL;
    });
}

class MenuCommands : public ::testing::Test {
protected:
    // The day is fixed so that the exercise opened by each test does not depend on when it runs.
    // The former clock is kept and put back in TearDown, otherwise the fixed day would leak into
    // later tests.
    void SetUp() override { previousClock = SetProgramClock([] { return Day(2026, 6, 15); }); }
    void TearDown() override
    {
        // The frame is null if Start was never reached, and it may already be closed. Remaining
        // events are handled before the clock is put back, so they still see the fixed day.
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        SetProgramClock(previousClock);
    }

    // A failed assertion in here leaves only this method, not the test that called it. A start
    // month other than 1 gives an exercise that spans two calendar years.
    void Start(const wxString& account, const wxString& type, int startMonth = 1)
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, account, type, startMonth);
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void AddLoan(const wxString& name)
    {
        // Writes straight to the file and not through the program, so lists the frame has already
        // loaded do not know the account. The account goes into both tables, with a limit of zero
        // in the first. Names are bound, since "Pret d'auto" holds a quote.
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3Database& base = *onDisk;
        wxSQLite3Statement current = base.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, Type, SoldeInitial, AuthorizedLimit) VALUES (?, 'Loan', 0, 0)");
        current.Bind(1, name);
        current.ExecuteUpdate();
        wxSQLite3Statement all =
            base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, 'Loan', 1)");
        all.Bind(1, name);
        all.ExecuteUpdate();
    }

    bool MenuEnabled(int id)
    {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        return item && item->IsEnabled();
    }

    void Menu(int id)
    {
        EXPECT_TRUE(ChooseMenuItem(frame, id));
    }

    wxString LimitLabel() { return BalanceText(frame, 5)->GetLabel(); }
    wxString AvailableLabel() { return BalanceText(frame, 6)->GetLabel(); }

    ProgramClock previousClock;
    // TearDown runs before the members are destroyed, so the program is closed while this scope
    // still exists.
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(MenuCommands, LoanLimitChangesTheLabelsOnlyForTheDisplayedAccount)
{
    Start("Pret maison", "Loan");
    AddLoan("Pret d'auto");
    std::vector<wxString> notices;
    // Shown again as the Account button shows a chosen loan account.
    wxTEST_DIALOG(frame->DisplayChosenAccount("Pret maison"), ExpectMessageBox(&notices).Optional());
    ASSERT_EQ(frame->Display().CurrentAccount(), "Pret maison");
    ASSERT_TRUE(MenuEnabled(Accounts::ID_UPDATE_LOAN_LIMIT));
    EXPECT_EQ(BalanceText(frame, 1)->GetLabel(), wxGetTranslation("Limit"));
    SaveWindowPng(frame, "trial_loan_before");
    // Both labels are kept as shown before any change, to compare with after a limit is stored for
    // the other account.
    const wxString limitBefore = LimitLabel();
    const wxString availableBefore = AvailableLabel();

    // Another loan account: stored, but the displayed account's labels stay.
    wxTEST_DIALOG(Menu(Accounts::ID_UPDATE_LOAN_LIMIT), SetLimit("Pret d'auto", "250,5", ""));
    // The comma is the decimal sign and a single digit after it counts as tenths: "250,5" is
    // 250.50, stored as 25050 cents.
    EXPECT_EQ(ReadStoredLoanLimit(*AnnualOnDisk(frame), "Pret d'auto"), 25050_cents);
    EXPECT_EQ(LimitLabel(), limitBefore);
    EXPECT_EQ(AvailableLabel(), availableBefore);

    // Cancel writes nothing.
    wxTEST_DIALOG(Menu(Accounts::ID_UPDATE_LOAN_LIMIT), wxExpectAny(wxID_CANCEL));
    EXPECT_EQ(ReadStoredLoanLimit(*AnnualOnDisk(frame), "Pret maison"), 0_cents);

    // The space groups thousands, so "1 500,00" must be read as 150000 cents and not stop at 1.
    wxTEST_DIALOG(Menu(Accounts::ID_UPDATE_LOAN_LIMIT),
                  SetLimit("Pret maison", "1 500,00", "trial_loan_limit_dialog"));
    EXPECT_EQ(ReadStoredLoanLimit(*AnnualOnDisk(frame), "Pret maison"), 150000_cents);
    EXPECT_EQ(LimitLabel(), MoneyTextOrBlank(Money(150000), frame->TheBooks().Preferences().CommaSeparator()));
    // What is available is the balance to date plus the limit, so a new limit has to refresh this
    // label as well as its own.
    EXPECT_EQ(AvailableLabel(),
              MoneyTextOrBlank(frame->Display().ShownFigures().balances.openToDate + 150000_cents, frame->TheBooks().Preferences().CommaSeparator()));
    ProcessPendingEvents();
    SaveWindowPng(frame, "trial_loan_after");
}

// A limit the base refuses is said with the cause, and the dialog stays for another try.
TEST_F(MenuCommands, RefusedLoanLimitNamesItsCause)
{
    Start("Pret maison", "Loan");
    std::vector<wxString> notices;
    wxTEST_DIALOG(frame->DisplayChosenAccount("Pret maison"), ExpectMessageBox(&notices).Optional());
    ASSERT_TRUE(MenuEnabled(Accounts::ID_UPDATE_LOAN_LIMIT));
    // The trigger aborts any update of the table with the word "no", which must come back as the
    // last line of the message. It is created on the program's own open base, the one the refused
    // update goes through.
    frame->TheBooks().Bases().AnnualBase()->ExecuteUpdate(
        "CREATE TRIGGER refuse BEFORE UPDATE ON ComptesCourants BEGIN SELECT RAISE(ABORT, 'no'); END");
    wxString text;
    wxTEST_DIALOG(Menu(Accounts::ID_UPDATE_LOAN_LIMIT), SetLimit("Pret maison", "250,5", ""),
                  ExpectMessageBox(&text).Describe("the refused limit"));
    EXPECT_EQ(text, "The limit could not be stored.\n\nThe change breaks a rule of the base.\nno");
    // ABORT undoes the refused statement, so the limit is still the zero it was before.
    EXPECT_EQ(ReadStoredLoanLimit(*frame->TheBooks().Bases().AnnualBase(), "Pret maison"), 0_cents);
    // Removed so that the table can be updated again by the time TearDown closes the program.
    frame->TheBooks().Bases().AnnualBase()->ExecuteUpdate("DROP TRIGGER refuse");
}

TEST_F(MenuCommands, AbandonAfterDeletingTheDisplayedAccountShowsOneThatExists)
{
    Start("Pret maison", "Loan");
    AddLoan("Pret d'auto");
    // AddLoan wrote behind the program's back, so the lists are loaded again before the dialog
    // needs two accounts to choose from.
    frame->LoadReferenceLists(*frame->TheBooks().Bases().AnnualBase());
    ASSERT_EQ(frame->TheBooks().Lists().Accounts().size(), 2u);
    std::vector<wxString> messages;
    ActInDialog<GestionComptes> deleteDisplayed([](GestionComptes& dialog) {
        const AccountsManagementParts management(&dialog);
        const int at = management.list->FindString("Pret maison", true);
        ASSERT_NE(at, wxNOT_FOUND);
        ClickLine(management.list, at);
        SaveWindowPng(&dialog, "trial_accounts_delete_displayed");
        Press(management.remove);
        ProcessPendingEvents();
        SaveWindowPng(&dialog, "trial_accounts_deleted");
        // The dialog is left by Abandon, yet the deletion stands. The frame must then move off the
        // deleted account, since its name no longer leads to anything.
        Press(management.abandon);
    });
    // The boxes are expected in the order they open: the dialog, then the question answered with
    // Yes from inside it, then a notice that may or may not come.
    wxTEST_DIALOG(Menu(Accounts::ID_MANAGE_ACCOUNTS), deleteDisplayed, ExpectMessageBox(&messages, wxID_YES),
                  ExpectMessageBox(&messages).Optional().Describe("no transactions yet"));
    EXPECT_EQ(frame->Display().CurrentAccount(), "Pret d'auto");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), "Pret d'auto");
    EXPECT_EQ(frame->TheBooks().Lists().Accounts().size(), 1u);
    // With a single account left there is no other to choose, so the button is off.
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_ACCOUNT_BUTTON)->IsEnabled());
    ProcessPendingEvents();
    SaveWindowPng(frame, "trial_accounts_abandoned");
}

// Sorts by card number, exports, and keeps what the export said.
AnswerDialog<Membership> SortAndExport(std::vector<wxString>* shown)
{
    return AnswerDialog<Membership>([shown](Membership* dialog) -> int {
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
        SaveWindowPng(dialog, "trial_members_opened");
        auto* grid = DialogPart<wxGrid>(dialog, Membership::ID_GRID);
        if (!grid)
            return wxID_CANCEL;
        // A click on the second column's heading.
        const wxRect column = grid->CellToRect(0, 1);
        wxWindow* headings = grid->GetGridColLabelWindow();
        bool clicked = false;
        const auto seen = [&](wxGridEvent& event) {
            clicked = true;
            // Without Skip the event would end here and the grid's own sorting would never run.
            event.Skip();
        };
        grid->Bind(wxEVT_GRID_LABEL_LEFT_CLICK, seen);
        EXPECT_TRUE(ClickControlAt(headings, wxPoint(column.x + column.width / 2, headings->GetClientSize().y / 2)));
        EXPECT_TRUE(WaitFor([&] { return clicked; })) << "the click never reached the heading";
        // Unbinding needs the very object that was bound, hence the named handler. It must go
        // before the function returns, because it refers to a local variable.
        grid->Unbind(wxEVT_GRID_LABEL_LEFT_CLICK, seen);
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            shown->push_back(grid->GetCellValue(r, 0) + "=" + grid->GetCellValue(r, 1));
        ProcessPendingEvents();
        SaveWindowPng(dialog, "trial_members_by_card");
        // The export runs while the grid is still sorted, so the file should hold the rows in the
        // order just read.
        dialog->ExportGrid();
        dialog->Hide();
        return wxID_OK;
    });
}

TEST_F(MenuCommands, MembersNumberedSortedAndExportedOnAFiscalExercise)
{
    // An exercise starting in September that holds the fixed day, 2026-06-15, runs from September
    // 2025 to August 2026. The fees of 2026-01-10 lie within it.
    Start("Courant", "Checking", 9);
    ASSERT_FALSE(frame->TheBooks().Exercise().Values().isCalendarYear);
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3Database& base = *onDisk;
    // The category is set both in the general base on disk and in the preferences the program has
    // already loaded, so the two agree.
    GeneralOnDisk(frame)->ExecuteUpdate("UPDATE Preferences SET CategorieCotisation = 'Cotisation'");
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.membershipCategory = "Cotisation"; });
    base.ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Zola', '', ''), ('Bart', '', ''), "
                       "('Adam', '', '2024-001')");
    const auto fee = [](const char* third) {
        return SeededRow{"Courant", "2026-01-10", "C", "3000", third, "Cotisation", "", "", "", "", "Transfer"};
    };
    // Zola pays twice and must still be one member. Adam has an old card but no fee, so he must
    // lose it: the count below is two cards, not three.
    SeedNumberedMovements(base, {{"901", fee("Zola")}, {"902", fee("Bart")}, {"903", fee("Zola")}});
    // The account is displayed again because the fees were written behind the frame. Only after
    // this is the Members command checked.
    frame->Display().SetCurrentAccountType(
        frame->DisplayCurrentAccount(frame->Display().CurrentAccount(), frame->TheBooks().Bases().AnnualBaseFile(), false));
    ASSERT_TRUE(MenuEnabled(Accounts::ID_MEMBERS));

    std::vector<wxString> shown, messages;
    wxTEST_DIALOG(Menu(Accounts::ID_MEMBERS), SortAndExport(&shown), ExpectMessageBox(&messages));
    const wxString year = wxString::Format("%d", frame->TheBooks().Exercise().Values().startYear);
    EXPECT_EQ(base.ExecuteScalar("SELECT COUNT(*) FROM Tiers WHERE NCarte != ''"), 2);
    wxSQLite3ResultSet cards = base.ExecuteQuery("SELECT NCarte FROM Tiers WHERE Tier='Zola'");
    ASSERT_TRUE(cards.NextRow());
    // Numbers follow the names and not the movements: Zola paid first but comes after Bart, so she
    // gets 002. The base keeps the number with the exercise's start year in front, while the grid
    // shows "002" alone.
    EXPECT_EQ(cards.GetAsString(0), year + "-002");
    cards.Finalize();
    EXPECT_EQ(shown, (std::vector<wxString>{"Bart=001", "Zola=002"}));
    ASSERT_EQ(messages.size(), 1u);
    const wxString prefix = "Writing the Excel CSV file to:\n\n";
    ASSERT_TRUE(messages[0].StartsWith(prefix)) << messages[0];
    // The path is whatever follows the fixed words of the message, so the test reads the very file
    // the user was told about.
    const wxString path = messages[0].Mid(prefix.length());
    EXPECT_TRUE(path.StartsWith(frame->TheBooks().Bases().ExportFolder()));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("\r\nName;Card #;    ;\r\nBart;001;    ;\r\nZola;002;    ;\r\n"), std::string::npos) << bytes;

    // With no membership category in the preferences nobody is a member and Members is off.
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.membershipCategory.clear(); });
    std::vector<wxString> notices;
    // Clearing the category changes no menu by itself here. The account is displayed again first,
    // then the command must be off.
    wxTEST_DIALOG(frame->Display().SetCurrentAccountType(frame->DisplayCurrentAccount(
                      frame->Display().CurrentAccount(), frame->TheBooks().Bases().AnnualBaseFile(), false)),
                  ExpectMessageBox(&notices).Optional());
    EXPECT_FALSE(MenuEnabled(Accounts::ID_MEMBERS));
}

} // namespace
