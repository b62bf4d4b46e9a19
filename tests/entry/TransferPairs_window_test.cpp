// A transfer between two accounts is two rows that live and die together. One book of two
// exercises goes through every path that writes, changes or carries a transfer: typed by keyboard
// in English and in French, edited, repeated, edited with its pending copies, deleted, put back,
// moved, refused a move into its own other account, and carried into the next exercise. After each
// step every base of the data folder is checked: each transfer row has exactly one mirror.
#include <gtest/gtest.h>

#include <optional>

#include <wx/display.h>
#include <wx/filename.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "actions/transaction_removal.h"
#include "app/Accounts.h"
#include "app/interface_language.h"
#include "entry/MouvementCC.h"
#include "entry/entry_update.h"
#include "entry/entry_window_support.h"
#include "entry/repetition.h"
#include "store/data_folder.h"
#include "store/money_rows.h"
#include "store/next_year_base.h"
#include "store/pending_posting.h"
#include "support/BooksOnDisk.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalActor.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/base_dump.h"
#include "support/transfer_pairs.h"

namespace {

// Presses Tab until the control has the keyboard, at most a dialog's worth of presses.
bool TabOnTo(wxWindow* control)
{
    for (int press = 0; press < 40; ++press) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == control)
            return true;
        if (!PressRealKey(WXK_TAB) || !WaitFor([&] { return wxWindow::FindFocus() != focus; }))
            return false;
    }
    return false;
}

// What the keyboard met while a transfer was typed.
struct TypedTransfer {
    bool pickerClosed = false;
    bool keysAtAmount = false; // back from the set-up, the keyboard is on the amount
    bool thirdPartyKept = false; // keys typed in the third party changed nothing
    bool saved = false;
};

class TransferPairs : public ::testing::Test {
protected:
    void TearDown() override
    {
        CloseIfOpen();
        french.reset();
        frenchScope.reset();
    }

    void CloseIfOpen()
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
        frame = nullptr;
    }

    void StartShown()
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    }

    // From the displayed account, by keyboard alone: the date in the calendar, the transfer button
    // by Tab and Space, the account by Down and Return in the picker, one Tab, the amount key by
    // key, Return.
    TypedTransfer TypeTransfer(const wxDateTime& day, const wxString& account, const wxString& amount)
    {
        TypedTransfer typed;
        EntryDriver driver([&](MouvementCC& dialog) {
            // The pointer rests away from the windows: each gets the keyboard as the window
            // manager hands it, not from the mouse.
            const wxRect screen = wxDisplay(0u).GetGeometry();
            const wxPoint away(screen.x + 2, screen.y + 2);
            ASSERT_TRUE(wxUIActionSimulator().MouseMove(away) && WaitPointerAt(away));
            ASSERT_TRUE(WaitReadyForInput(dialog));
            ASSERT_TRUE(TabOnTo(dialog.m_calendar));
            ASSERT_TRUE(PickCalendarDate(dialog.m_calendar, day));
            ModalActor<ChoixCompte> picker([&](ChoixCompte& accounts) {
                ASSERT_TRUE(TabOnTo(accounts.m_accountList));
                // Down through the list, and Up when the end is reached first.
                int key = WXK_DOWN;
                for (int press = 0; press < 8 && accounts.m_accountList->GetStringSelection() != account; ++press) {
                    const int before = accounts.m_accountList->GetSelection();
                    ASSERT_TRUE(PressRealKey(key));
                    if (!WaitFor([&] { return accounts.m_accountList->GetSelection() != before; }, 1000))
                        key = WXK_UP;
                }
                ASSERT_EQ(accounts.m_accountList->GetStringSelection(), account);
                ASSERT_TRUE(WaitFor([&] { return accounts.m_okButton->IsEnabled(); }));
                // Return closes the picker on its press: no release reaches it to wait on.
                wxUIActionSimulator().Char(WXK_RETURN);
                typed.pickerClosed = WaitFor([&] { return !accounts.IsModal(); });
            });
            ASSERT_TRUE(TabOnTo(dialog.m_transferButton));
            ASSERT_TRUE(PressRealKey(WXK_SPACE));
            ASSERT_TRUE(WaitFor([&] { return picker.Acted(); })) << "Space on the transfer button opened no picker";
            ASSERT_TRUE(WaitFor([&] { return dialog.m_thirdPartyText->GetValue() == account; }));
            ASSERT_TRUE(WaitFor([&] {
                wxWindow* focus = wxWindow::FindFocus();
                return dialog.IsActive() && focus != nullptr && dialog.IsDescendant(focus);
            })) << "the entry dialog did not get the keyboard back after the picker";
            // The amount is what the transfer still lacks: the keyboard waits there.
            typed.keysAtAmount = WaitFor([&] { return wxWindow::FindFocus() == dialog.m_amountText; });
            if (!typed.keysAtAmount) {
                ASSERT_TRUE(TabOnTo(dialog.m_amountText));
            }
            for (const wxUniChar key : amount)
                ASSERT_TRUE(PressRealKey(static_cast<int>(key)));
            ASSERT_TRUE(WaitFor([&] { return dialog.m_amountText->GetValue() == amount; }))
                << "the amount shows '" << dialog.m_amountText->GetValue() << "'";
            // Held while the transfer is in force: Tab passes it by, and no key reaches it.
            typed.thirdPartyKept = !dialog.m_thirdPartyText->IsEnabled() &&
                                   dialog.m_thirdPartyText->GetValue() == account;
            ASSERT_TRUE(WaitFor([&] { return dialog.m_okButton->IsEnabled(); }));
            wxUIActionSimulator().Char(WXK_RETURN);
            typed.saved = WaitFor([&] { return !dialog.IsModal(); });
        });
        EXPECT_TRUE(PressButton(frame->FindWindow(Accounts::ID_NEW_TRANSACTION_BUTTON)));
        EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the entry dialog was not shown";
        return typed;
    }

    // The Ordinal of the account's transfer row of that date and amount.
    wxString TransferOrdinal(wxSQLite3Database& annual, const wxString& account, const wxString& date,
                             const wxString& cents)
    {
        wxSQLite3Statement query = annual.PrepareStatement(
            "SELECT Ordinal FROM Mouvements WHERE Compte = ? AND DateOperation = ? AND Montant = ? AND "
            "Instrument IN ('Transfer sent', 'Transfer received')");
        query.Bind(1, account);
        query.Bind(2, date);
        query.Bind(3, cents);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        return rows.NextRow() ? rows.GetAsString(0) : wxString();
    }

    // "Compte Tier DateOperation DebitCredit Montant" of the table's transfer rows, by account and date.
    std::vector<wxString> Transfers(const wxString& file, const wxString& table)
    {
        wxSQLite3Database base;
        base.Open(file);
        wxSQLite3ResultSet rows = base.ExecuteQuery(
            "SELECT Compte, Tier, DateOperation, DebitCredit, Montant FROM " + table +
            " WHERE Instrument IN ('Transfer sent', 'Transfer received') ORDER BY Compte, DateOperation, Tier");
        std::vector<wxString> found;
        while (rows.NextRow())
            found.push_back(rows.GetAsString(0) + " " + rows.GetAsString(1) + " " + rows.GetAsString(2) + " " +
                            rows.GetAsString(3) + " " + rows.GetAsString(4));
        return found;
    }

    // The invariant, after the step named.
    void ExpectPairs(const char* step)
    {
        const std::vector<wxString> faults = TransferPairFaults(folder);
        wxString listed;
        for (const wxString& fault : faults)
            listed += fault + "\n";
        EXPECT_TRUE(faults.empty()) << step << ":\n" << listed;
        EXPECT_GT(TransferRowCount(folder), 0) << step;
    }

    FixedToday today{wxDateTime(20, wxDateTime::Nov, 2025)};
    ProgramDataScope scope;
    std::optional<InterfaceLanguageScope> frenchScope;
    std::optional<InterfaceLanguage> french;
    Accounts* frame = nullptr;
    wxString folder, annualFile, generalFile;
};

TEST_F(TransferPairs, EveryPathKeepsEachTransferAPair)
{
    // A first start on "Courant", then a savings account and another checking account.
    frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    annualFile = frame->TheBooks().Bases().AnnualBaseFile();
    generalFile = frame->TheBooks().Bases().GeneralBaseFile();
    {
        wxSQLite3Database annual, general;
        OpenClosedBases(frame, annual, general);
        annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES "
                             "('Livret', 2, 'Savings'), ('Epargne', 3, 'Checking')");
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES "
                             "('Livret', 'Savings', 2), ('Epargne', 'Checking', 3)");
        // An empty account opens on a message: one row of the year.
        ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", NextOrdinal(general), "Courant",
                                                           "2025-11-01", "2025-11-01", "Check", "Garage", "D",
                                                           Money(4000), "", "", "", 0, "", ""));
    }
    folder = wxFileName(annualFile).GetPath();
    frame = nullptr;

    // New, in English.
    StartShown();
    const TypedTransfer english = TypeTransfer(wxDateTime(10, wxDateTime::Nov, 2025), "Livret", "500,00");
    EXPECT_TRUE(english.pickerClosed);
    EXPECT_TRUE(english.keysAtAmount) << "English: back from the set-up, the keyboard is on the amount";
    EXPECT_TRUE(english.thirdPartyKept) << "English: the transfer's third party stays the account";
    EXPECT_TRUE(english.saved);
    CloseIfOpen();
    ExpectPairs("new, English");

    // New, in French.
    frenchScope.emplace("fr_FR.UTF-8");
    french.emplace(SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH));
    StartShown();
    const TypedTransfer inFrench = TypeTransfer(wxDateTime(14, wxDateTime::Nov, 2025), "Livret", "250,00");
    EXPECT_TRUE(inFrench.keysAtAmount) << "French: back from the set-up, the keyboard is on the amount";
    EXPECT_TRUE(inFrench.thirdPartyKept) << "French: the transfer's third party stays the account";
    EXPECT_TRUE(inFrench.saved);
    CloseIfOpen();
    french->locale.reset();
    french.reset();
    frenchScope.reset();
    ExpectPairs("new, French");
    EXPECT_EQ(Transfers(annualFile, "Mouvements"),
              (std::vector<wxString>{"Courant Livret 2025-11-10 D 50000", "Courant Livret 2025-11-14 D 25000",
                                     "Livret Courant 2025-11-10 C 50000", "Livret Courant 2025-11-14 C 25000"}));

    wxSQLite3Database annual, general;
    annual.Open(annualFile);
    general.Open(generalFile);
    const wxString sent = TransferOrdinal(annual, "Courant", "2025-11-10", "50000");
    ASSERT_FALSE(sent.empty());

    // Edit: date, amount and note.
    EditedMovementInput edit;
    edit.ordinal = sent;
    edit.compte = "Courant";
    edit.initialTier = "Livret";
    edit.initialAmount = Money(50000);
    edit.initialCategorie = "Account to account transfer";
    edit.initialDateOperation = "2025-11-10";
    edit.initialInstrument = "Transfer sent";
    edit.dateOperation = "2025-11-12";
    edit.thirdPartyText = "Livret";
    edit.amount = Money(52000);
    edit.instrument = "Transfer sent";
    edit.categoryText = "Account to account transfer";
    edit.noteText = "rent";
    edit.dateChanged = true;
    edit.exerciseStartYear = 2025;
    ASSERT_EQ(UpdateEditedMovement(annual, edit, UpdateLists(), UpdateWords(), [] { return true; }).outcome,
              UpdateOutcome::Saved);
    ExpectPairs("edit");

    // Repetition: three monthly copies, pending, each with its mirror.
    RepetitionRequest request;
    request.compte = "Courant";
    request.tier = "Livret";
    request.instrument = "Transfer sent";
    request.debitCredit = "D";
    request.montant = Money(52000);
    request.categorie = "Account to account transfer";
    request.note = "rent";
    request.dateOperation = "2025-11-12";
    request.dateComptabilisation = "2025-11-12";
    request.transfer = IsAccountTransfer(annual, request);
    EXPECT_TRUE(request.transfer);
    ASSERT_EQ(WriteRepetition(annual, general, request, 3, 1, "2025-11-20").outcome, RepetitionOutcome::Written);
    ExpectPairs("repetition");

    // Edit applied to the pending copies: both accounts' copies take the new amount.
    edit.initialAmount = Money(52000);
    edit.initialDateOperation = "2025-11-12";
    edit.initialNote = "rent";
    edit.dateChanged = false;
    edit.amount = Money(55000);
    bool asked = false;
    ASSERT_EQ(UpdateEditedMovement(annual, edit, UpdateLists(), UpdateWords(), [&] { return asked = true; }).outcome,
              UpdateOutcome::Saved);
    EXPECT_TRUE(asked) << "the copies were not offered the change";
    ExpectPairs("edit with its pending copies");
    EXPECT_EQ(Transfers(annualFile, "MouvementsEnAttente"),
              (std::vector<wxString>{"Courant Livret 2025-12-12 D 55000", "Courant Livret 2026-01-12 D 55000",
                                     "Courant Livret 2026-02-12 D 55000", "Livret Courant 2025-12-12 C 55000",
                                     "Livret Courant 2026-01-12 C 55000", "Livret Courant 2026-02-12 C 55000"}));

    // Delete the French transfer from the savings side: both rows go; Undo puts both back.
    ListContext savings;
    savings.account = "Livret";
    savings.today = "2025-11-20";
    savings.thirtyDaysBack = "2025-10-21";
    const std::vector<wxString> beforeDelete = Transfers(annualFile, "Mouvements");
    const RemovalResult removed = RemoveTransaction(annual, &general, TransferOrdinal(annual, "Livret", "2025-11-14", "25000"),
                                                    savings, RemovalWords::Translated(), true);
    ASSERT_EQ(removed.outcome, ListCommandOutcome::Done);
    EXPECT_EQ(removed.removed.size(), 2u);
    EXPECT_EQ(removed.linkedAccount, "Courant");
    EXPECT_TRUE(removed.unmatchedTransfer.empty());
    ExpectPairs("delete");
    EXPECT_EQ(Transfers(annualFile, "Mouvements").size(), beforeDelete.size() - 2);
    ASSERT_EQ(UndoRemoval(annual, &general, removed.removed, removed.securities).outcome, ListCommandOutcome::Done);
    ExpectPairs("undo");
    EXPECT_EQ(Transfers(annualFile, "Mouvements"), beforeDelete);

    // Move to a third account: the mirror names it.
    ListContext checking = savings;
    checking.account = "Courant";
    const MoveResult moved = MoveTransaction(annual, sent, "Epargne", checking);
    ASSERT_EQ(moved.outcome, ListCommandOutcome::Done) << moved.message;
    EXPECT_EQ(moved.mirrorAccount, "Livret");
    ExpectPairs("move to a third account");
    EXPECT_EQ(Transfers(annualFile, "Mouvements"),
              (std::vector<wxString>{"Courant Livret 2025-11-14 D 25000", "Epargne Livret 2025-11-12 D 55000",
                                     "Livret Epargne 2025-11-12 C 55000", "Livret Courant 2025-11-14 C 25000"}));

    // Move into its own other account: refused with a message, nothing changed.
    ListContext third = savings;
    third.account = "Epargne";
    const std::string beforeRefusal = DumpBase(annual);
    const MoveResult refused = MoveTransaction(annual, sent, "Livret", third);
    EXPECT_EQ(refused.outcome, ListCommandOutcome::Refused);
    EXPECT_TRUE(refused.message.Contains("Livret")) << refused.message;
    EXPECT_EQ(DumpBase(annual), beforeRefusal);
    ExpectPairs("move into the other account refused");
    annual.Close();
    general.Close();

    // The year turn carries the pending copies; posting them on the new year's first days writes
    // each pair in the base of its date.
    const wxString prefix = wxFileName(annualFile).GetPathWithSep() + wxFileName(annualFile).GetName().Left(
                                wxFileName(annualFile).GetName().length() - 4);
    const ExerciseTexts next = ComputeExercise(2026, 1, 1, 12, prefix);
    ASSERT_EQ(CreateNextYearBaseFile(next.exerciseFile, annualFile), NextYearBaseOutcome::Created);
    ExpectPairs("year turn");
    {
        wxSQLite3Database nextAnnual, nextGeneral;
        nextAnnual.Open(next.exerciseFile);
        nextGeneral.Open(generalFile);
        ASSERT_TRUE(PostDuePendingTransactions(nextAnnual, nextGeneral, "2026-01-20", wxString(), next).ok);
    }
    ExpectPairs("posting in the new year");
    EXPECT_EQ(Transfers(next.exerciseFile, "Mouvements"),
              (std::vector<wxString>{"Courant Livret 2026-01-12 D 55000", "Livret Courant 2026-01-12 C 55000"}));
    EXPECT_EQ(Transfers(next.exerciseFile, "MouvementsEnAttente"),
              (std::vector<wxString>{"Courant Livret 2026-02-12 D 55000", "Livret Courant 2026-02-12 C 55000"}));
    EXPECT_TRUE(Transfers(annualFile, "MouvementsEnAttente").empty());
}

} // namespace
