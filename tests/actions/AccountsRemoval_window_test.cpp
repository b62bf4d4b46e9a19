// The list commands as a person uses them on a real book: Move/Delete, Delete/Ungroup, Account to
// account and Undo with the move-or-delete dialog answered, Totalize and Place 'r' on a selection.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/wxsqlite3.h>

#include "actions/MoveOrDeleteMovement.h"
#include "app/Accounts.h"
#include "securities/securities_entry.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "support/SeededBookTest.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "support/MoveOrDeleteAnswer.h"
#include "support/BooksOnDisk.h"
#include "view/TransactionListCtrl.h"
#include "store/balances.h"
#include "support/values.h"
#include "support/MoveOrDeleteParts.h"

namespace {

// Seeds Courant and Epargne with a transfer, a composite amount and plain transactions, then
// drives the list commands with real clicks. A test finds its row with RowOf, makes a
// MoveOrDeleteAnswer that answers the dialog and collects the message boxes, runs Command, and
// checks the base through Stored and Count as well as the list. The answer object must exist
// before Command, since the dialog opens while the command runs.
class RemovalWindow : public SeededBookTest {
protected:
    void SetUp() override
    {
        const wxDateTime today = wxDateTime::Today();
        wxSQLite3Database annual;
        wxSQLite3Database general;
        // A fatal assertion inside a helper only leaves the helper; the macro makes SetUp stop
        // too, so the inserts below do not run on bases that failed to open.
        ASSERT_NO_FATAL_FAILURE(StartFirstAndOpenBases("Courant", "Checking", annual, general));
        annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, Rank) VALUES ('Epargne', 'Checking', 2)");
        // Amounts below are in hundredths: the 1000 of pain is totalled as 10,00 further down. The
        // composite courses, 3000, is the sum of its two detail lines, 1000 and 2000, and the
        // three share the note REF-7.
        const auto before = [&](int days) { return DaysBefore(today, days); };
        // The transfer's two rows carry the instruments its set-up writes; a detail line its key.
        SeedMovements(
            annual, general,
            {{"salaire", {"Courant", before(6), "C", "250000", "Employeur", "Salaire", "", "juin", "", ""}},
             {"virement", {"Courant", before(5), "D", "30000", "Epargne", "Virement", "", "vers livret", "", "",
                           "Transfer sent"}},
             {"miroir", {"Epargne", before(5), "C", "30000", "Courant", "Virement", "", "vers livret", "", "",
                         "Transfer received"}},
             {"pain", {"Courant", before(4), "D", "1000", "Boulangerie", "Alimentation", "", "pain", "", ""}},
             {"rembourse", {"Courant", before(3), "C", "250", "Ami", "Divers", "", "cafe", "", ""}},
             {"courses", {"Courant", before(2), "D", "3000", "", "Grouped debits", "", "REF-7", "Global", ""}},
             {"ligne1", {"Courant", before(2), "D", "1000", "Epicerie", "Alimentation", "", "REF-7", "Detail", "ligne1"}},
             {"ligne2", {"Courant", before(2), "D", "2000", "Droguerie", "Maison", "", "REF-7", "Detail", "ligne2"}}});
        // Shown, as a person meets it, to click its rows and buttons.
        ASSERT_NO_FATAL_FAILURE(StartAgainShown(annual, general, wxSize(1280, 1024)));
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
    }

    // The condition goes into the SQL as it stands, so it must be complete, with quotes around its
    // texts. Asking the base tells a row that is gone from one the list merely does not show.
    int64_t Count(const wxString& where)
    {
        return AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM Mouvements WHERE " + where);
    }

    // The command chosen from the pop-up menu of a right click on the row, by its place there.
    void Command(int id, long row)
    {
        // One row: Modify/Repeat, Move/Delete, AccountToAccount; a composite: Modify, Delete/Ungroup;
        // several rows in the chronological view: Totalize.
        int downPresses = 0;
        // The value is the number of presses that reaches the entry: the first entry takes 1,
        // Account to account as the third takes 3. An entry added above one of these shifts its
        // number.
        switch (id) {
        case Accounts::ID_POPUP_MOVE_DELETE:
        case Accounts::ID_POPUP_DELETE_UNGROUP:
            downPresses = 2;
            break;
        case Accounts::ID_POPUP_ACCOUNT_TO_ACCOUNT:
            downPresses = 3;
            break;
        case Accounts::ID_POPUP_TOTALIZE:
            downPresses = 1;
            break;
        default:
            // FAIL returns from Command here, before the click, so an unknown id opens no menu
            // that would wait for a choice.
            FAIL() << "no place known for the command " << id;
        }
        // Made before the click: an open pop-up menu runs its own event loop, so whatever picks
        // the entry has to be ready by then.
        PopUpChoice choice(downPresses);
        EXPECT_TRUE(ClickListRowAt(List(), row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
    }

    // Still sent rather than chosen: the chronological view's menu has no Place 'r', and the test
    // shows the command does nothing there.
    void SentCommand(int id, long row)
    {
        // No right click precedes the event, so the row a click would have recorded is set by
        // hand.
        frame->RowActions().m_selectedRow = row;
        wxCommandEvent menu(wxEVT_MENU, id);
        frame->ProcessWindowEvent(menu);
        ProcessPendingEvents();
    }

    void PressUndo() { EXPECT_TRUE(PressButton(FrameControl<wxButton>(frame, Accounts::ID_UNDO_BUTTON))); }

    // Replaces the selection rather than adding to it, so a row left selected by an earlier step
    // does not join the command's rows.
    void Select(std::initializer_list<long> rows)
    {
        for (long other = 0; other < List()->GetItemCount(); ++other)
            List()->SetItemState(other, 0, wxLIST_STATE_SELECTED);
        for (long row : rows)
            List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Recomputes the balances from the base with the frame's own day and opening balance, so that
    // a difference points to the transactions. The account is fixed, so the result has a meaning
    // only while Courant is displayed.
    bool BalancesMatchTheBase()
    {
        return frame->Display().ShownFigures().balances ==
               ComputeBalances(*AnnualOnDisk(frame), "Courant", frame->TheBooks().Exercise().Today(), frame->Display().OpeningBalance());
    }
};

// Deleting virement in Courant must also take miroir, its other side in Epargne. The test moves to
// Epargne before pressing Undo, which checks that Undo restores both sides and returns to the
// account of the deletion.
TEST_F(RemovalWindow, DeletingATransferTakesBothRowsAndUndoBringsThemBack)
{
    const long row = RowOf("virement");
    ASSERT_GE(row, 0);
    const long rowsBefore = List()->GetItemCount();
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_UNDO_BUTTON)->IsEnabled());
    {
        MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndDelete, "", "AccountsRemoval_dialog");
        Command(Accounts::ID_POPUP_MOVE_DELETE, row);
        ASSERT_TRUE(answers.asked);
        EXPECT_EQ(answers.shown.Party, "Epargne");
        EXPECT_EQ(answers.shown.Amount, Money(30000));
        EXPECT_TRUE(answers.moveShown);
        EXPECT_FALSE(answers.ungroupShown);
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(answers.messages[0], "The corresponding transaction in account 'Epargne' was also deleted.");
    }
    EXPECT_EQ(Stored("virement", "Montant"), "<gone>");
    EXPECT_EQ(Stored("miroir", "Montant"), "<gone>");
    EXPECT_EQ(RowOf("virement"), -1);
    // One row fewer, not two: miroir belongs to the other account and was not in this list.
    EXPECT_EQ(List()->GetItemCount(), rowsBefore - 1);
    EXPECT_TRUE(BalancesMatchTheBase());
    EXPECT_TRUE(FrameControl<wxButton>(frame, Accounts::ID_UNDO_BUTTON)->IsEnabled());
    EXPECT_EQ(frame->RowActions().m_undoMirrorRecord.Ordinal, ordinals["miroir"]);
    SaveWindowPng(frame, "AccountsRemoval_after_delete");
    {
        // The other account has lost its side too.
        MoveOrDeleteAnswer answers(wxID_NONE);
        frame->DisplayChosenAccount("Epargne");
        EXPECT_EQ(frame->Display().CurrentAccount(), "Epargne");
        for (long shown = 0; shown < List()->GetItemCount(); ++shown)
            EXPECT_NE(List()->GetItemText(shown, 0), ordinals["miroir"]);
        SaveWindowPng(frame, "AccountsRemoval_other_account_after_delete");
    }

    // Pressed while Epargne is displayed: the frame must be back on Courant before RowOf can find
    // virement again.
    PressUndo();
    EXPECT_EQ(frame->Display().CurrentAccount(), "Courant");
    EXPECT_EQ(Stored("virement", "Montant"), "30000");
    EXPECT_EQ(Stored("miroir", "Compte"), "Epargne");
    EXPECT_GE(RowOf("virement"), 0);
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_UNDO_BUTTON)->IsEnabled());
    EXPECT_TRUE(BalancesMatchTheBase());
    SaveWindowPng(frame, "AccountsRemoval_after_undo");
}

TEST_F(RemovalWindow, AbandonChangesNothing)
{
    const long row = RowOf("pain");
    const Balances before = frame->Display().ShownFigures().balances;
    MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndAbandon);
    Command(Accounts::ID_POPUP_MOVE_DELETE, row);
    EXPECT_TRUE(answers.asked);
    EXPECT_TRUE(answers.messages.empty());
    EXPECT_EQ(RowOf("pain"), row);
    EXPECT_EQ(Stored("pain", "Compte"), "Courant");
    EXPECT_EQ(frame->Display().ShownFigures().balances, before);
}

// Runs Move twice on pain. The displayed account as target brings one message and leaves the row
// where it is; Epargne as target changes its account and takes it out of the list.
TEST_F(RemovalWindow, MoveHandsTheRowToTheChosenAccountAndRefusesTheDisplayedOne)
{
    {
        MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndMove, "Courant");
        Command(Accounts::ID_POPUP_MOVE_DELETE, RowOf("pain"));
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_EQ(Stored("pain", "Compte"), "Courant");
        EXPECT_GE(RowOf("pain"), 0);
    }
    MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndMove, "Epargne");
    Command(Accounts::ID_POPUP_MOVE_DELETE, RowOf("pain"));
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], "Transaction transferred to account 'Epargne'");
    EXPECT_EQ(Stored("pain", "Compte"), "Epargne");
    EXPECT_EQ(RowOf("pain"), -1);
    EXPECT_TRUE(BalancesMatchTheBase());
    // A move, unlike a deletion, leaves nothing for Undo, so the button stays disabled as it was
    // at the start.
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_UNDO_BUTTON)->IsEnabled());
    SaveWindowPng(frame, "AccountsRemoval_after_move");
}

// rembourse is a credit in Courant. The command keeps it, adds a debit in Courant to compensate it
// and a credit in Epargne, so one row becomes three.
TEST_F(RemovalWindow, AccountToAccountBooksTheCompensationAndTheCopy)
{
    MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndMove, "Epargne");
    Command(Accounts::ID_POPUP_ACCOUNT_TO_ACCOUNT, RowOf("rembourse"));
    ASSERT_TRUE(answers.asked);
    EXPECT_EQ(answers.shown.Mode, "AccountToAccount");
    EXPECT_FALSE(answers.deleteShown);
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_EQ(answers.messages[0], "Transaction transferred to account 'Epargne' and compensated on the original account");
    EXPECT_EQ(Stored("rembourse", "Note"), "cafe Account to account");
    // The original bears the same note and account, so the D is what singles out the compensation;
    // the copy is told by its account.
    EXPECT_EQ(Count("Note='cafe Account to account' AND Compte='Courant' AND DebitCredit='D'"), 1);
    EXPECT_EQ(Count("Note='cafe Account to account' AND Compte='Epargne' AND DebitCredit='C'"), 1);
    // The original row stays in this account beside its compensation: the list shows what the base holds.
    EXPECT_EQ(Stored("rembourse", "Compte"), "Courant");
    EXPECT_GE(RowOf("rembourse"), 0);
    EXPECT_TRUE(BalancesMatchTheBase());
}

TEST_F(RemovalWindow, DeleteOrUngroupACompositeAmount)
{
    {
        MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndDelete, "", "AccountsRemoval_grouped_dialog");
        Command(Accounts::ID_POPUP_DELETE_UNGROUP, RowOf("courses"));
        ASSERT_TRUE(answers.asked);
        EXPECT_TRUE(answers.ungroupShown);
        EXPECT_FALSE(answers.moveShown);
    }
    // The three rows carried REF-7, so 0 means the details went with the global row, and 3 after
    // Undo that they came back with it. The ungrouping below needs them restored.
    EXPECT_EQ(Count("Note='REF-7'"), 0);
    EXPECT_TRUE(BalancesMatchTheBase());
    PressUndo();
    EXPECT_EQ(Count("Note='REF-7'"), 3);

    MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndUngroup);
    Command(Accounts::ID_POPUP_DELETE_UNGROUP, RowOf("courses"));
    EXPECT_EQ(Stored("courses", "Montant"), "<gone>");
    // The note is now the key the line was seeded with, in place of the shared REF-7. With courses
    // gone, the details must appear in the list by themselves.
    EXPECT_EQ(Stored("ligne1", "Note"), "ligne1");
    EXPECT_EQ(Stored("ligne2", "Nature"), "");
    EXPECT_GE(RowOf("ligne1"), 0);
    EXPECT_GE(RowOf("ligne2"), 0);
    EXPECT_TRUE(BalancesMatchTheBase());
    SaveWindowPng(frame, "AccountsRemoval_after_ungroup");
}

TEST_F(RemovalWindow, TotalizeAddsTheSelectedTransactionsOnly)
{
    long totals = -1;
    // No break, so the last row that is not a transaction wins; it joins the selection to show
    // that Totalize leaves it out.
    for (long row = 0; row < List()->GetItemCount(); ++row)
        if (List()->Rows().GetItemKind(row) != RowKind::Transaction)
            totals = row;
    ASSERT_GE(totals, 0);
    Select({RowOf("pain"), RowOf("rembourse"), totals});
    MoveOrDeleteAnswer answers(wxID_NONE);
    // The right click falls on a row that is already selected, so that the selection of three
    // survives it.
    Command(Accounts::ID_POPUP_TOTALIZE, RowOf("pain"));
    ASSERT_EQ(answers.messages.size(), 1u);
    // Credits less debits: 250 - 1000 = -750, shown as -7,50. Only the beginning is compared, so
    // text after the two totals may vary.
    EXPECT_TRUE(answers.messages[0].StartsWith("Total = -7,50 \n\nTotal debits = 10,00 \nTotal credits = 2,50"))
        << answers.messages[0];
}

TEST_F(RemovalWindow, PlaceRTicksTheSelectionInTheStatementView)
{
    Select({RowOf("pain"), RowOf("rembourse")});
    SentCommand(Accounts::ID_POPUP_PLACE_R, RowOf("pain"));
    EXPECT_EQ(Stored("pain", "Rapprochement"), ""); // the chronological view: nothing happens

    // SetValue sends no radio event in wxWidgets, so the button's own handler does not run; the
    // command has to go by the state of the button.
    FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO)->SetValue(true);
    Select({RowOf("pain"), RowOf("rembourse")});
    SentCommand(Accounts::ID_POPUP_PLACE_R, RowOf("pain"));
    EXPECT_EQ(Stored("pain", "Rapprochement"), "r");
    EXPECT_EQ(Stored("rembourse", "Rapprochement"), "r");
    EXPECT_EQ(List()->GetItemText(RowOf("pain"), 9), "r");
    EXPECT_EQ(frame->Display().TickCount(), 2);
    EXPECT_TRUE(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    EXPECT_TRUE(BalancesMatchTheBase());
}

// A stocks account: Move/Delete works on its securities movements.
class StocksRemovalWindow : public ::testing::Test {
protected:
    // The program is started twice. The first run creates the base files and is closed, so that
    // the accounts and securities can be written while no frame uses them; the second opens on
    // them and displays Bourse.
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        const wxString generalFile = frame->TheBooks().Bases().GeneralBaseFile();
        CloseProgram(frame);
        EXPECT_TRUE(WaitDestroyed(frame));
        const wxString date = wxDateTime::Today().FormatISODate();
        wxSQLite3Database annual;
        // Without the CREATE flag SQLite refuses a missing file instead of making an empty one, so
        // a wrong name shows at once.
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie) VALUES "
                             "('Bourse', 'Stocks', 'Y', 'Courant'), ('PEA', 'Stocks', 'Y', 'Courant')");
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Bourse', 'Stocks', 2), "
                             "('PEA', 'Stocks', 3)");
        wxSQLite3Database general;
        general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES ('ACME', 0, 0, 0)");
        // One record serves for both entries: the sale changes operation, quantity, cost and note
        // and keeps the rest, fees included.
        SecuritiesTransaction buy;
        buy.compte = "Bourse";
        buy.compteAssocie = "Courant";
        buy.dateOperation = RowDay::FromStored(date);
        buy.operation = "Buy";
        buy.titre = "ACME";
        buy.categorie = "Investment";
        buy.quantity = 10;
        buy.cost = Money(150000);
        buy.fees = Money(500);
        ASSERT_EQ(SaveNewSecurities(annual, general, buy).outcome, SecuritiesSaveOutcome::Saved);
        buy.operation = "Sell";
        buy.quantity = 4;
        buy.cost = Money(70000);
        buy.note = "part";
        ASSERT_EQ(SaveNewSecurities(annual, general, buy).outcome, SecuritiesSaveOutcome::Saved);
        annual.Close();
        general.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        frame->Display().SetCurrentAccountType("Stocks");
        frame->DisplayChosenAccount("Bourse");
        ASSERT_EQ(frame->Display().TransactionList()->GetItemCount(), 2);
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    // Move/Delete, second in the pop-up menu of a right click on the row.
    void MoveOrDelete(long row)
    {
        PopUpChoice choice(2);
        EXPECT_TRUE(ClickListRowAt(frame->Display().TransactionList(), row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
    }

    // googletest calls TearDown even when an assertion stopped SetUp, so the frame may be null or
    // already closed.
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
    }

    // Compares with the translated word, as the list shows it, and returns -1 when no row has it.
    // Row numbers shift after a deletion, so the row is looked up afresh for each command.
    long RowOfOperation(const char* operation)
    {
        for (long row = 0; row < frame->Display().TransactionList()->GetItemCount(); ++row)
            if (frame->Display().TransactionList()->GetItemText(row, 5) == wxGetTranslation(operation))
                return row;
        return -1;
    }

    // Gives the first column of the first row as text, which is why the share counts are compared
    // with "6" and "-4".
    wxString Scalar(wxSQLite3Database& base, const char* sql) { return base.ExecuteQuery(sql).GetAsString(0); }

    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(StocksRemovalWindow, DeleteTakesTheCashRowAndTheSharesAndMoveKeepsTheSale)
{
    ASSERT_EQ(Scalar(*GeneralOnDisk(frame), "SELECT Nombre FROM Titres WHERE Nom='ACME'"), "6");
    {
        MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndDelete, "", "AccountsRemoval_stocks_dialog");
        MoveOrDelete(RowOfOperation("Buy"));
        // The menu choice can return before the dialog and its message have come and gone, so the
        // checks wait for both.
        ASSERT_TRUE(WaitFor([&] { return answers.asked && answers.messages.size() == 1; }));
        EXPECT_EQ(answers.shown.Share, "ACME");
        ASSERT_EQ(answers.messages.size(), 1u);
        EXPECT_TRUE(answers.messages[0].StartsWith("The corresponding transaction in account 'Courant' was also "
                                                   "deleted."));
    }
    EXPECT_EQ(Scalar(*AnnualOnDisk(frame), "SELECT COUNT(*) FROM MouvementsTitres WHERE Operation='Buy'"), "0");
    EXPECT_EQ(Scalar(*AnnualOnDisk(frame), "SELECT COUNT(*) FROM Mouvements WHERE Note='10 ACME'"), "0");
    // Deleting the purchase takes its ten shares back: 6 - 10 = -4, what the remaining sale alone
    // amounts to.
    EXPECT_EQ(Scalar(*GeneralOnDisk(frame), "SELECT Nombre FROM Titres WHERE Nom='ACME'"), "-4");
    EXPECT_EQ(frame->Display().TransactionList()->GetItemCount(), 1);

    MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndMove, "PEA");
    MoveOrDelete(RowOfOperation("Sell"));
    ASSERT_TRUE(WaitFor([&] { return answers.messages.size() == 1; }));
    // Joining three columns checks them in one query, the sale being the one row left. Its
    // quantity is stored negative, -4 for 4 sold, and keeps its sign and note in the move.
    EXPECT_EQ(Scalar(*AnnualOnDisk(frame), "SELECT Compte||','||Nombre||','||Note FROM MouvementsTitres"),
              "PEA,-4,part");
    EXPECT_EQ(frame->Display().TransactionList()->GetItemCount(), 0);
}

} // namespace
