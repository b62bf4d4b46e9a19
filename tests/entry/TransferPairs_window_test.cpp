// A transfer between two accounts is two rows that live and die together. One book of two
// exercises, its accounts named as people write them, goes through every path that writes, changes
// or carries a transfer: typed by keyboard in English and in French, edited, repeated, edited with
// its pending copies, deleted, put back, moved, refused a move into its own other account, given
// another account, a series deleted after one copy's amount changed, and carried into the next
// exercise by its first start, then started again. After each step every base of the data folder is
// checked: each transfer row names an account of its base and has exactly one mirror.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dir.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "actions/pending_series.h"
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
#include "store/reference_lists.h"
#include "support/EntryDialogParts.h"
#include "support/BooksOnDisk.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/MessageBoxes.h"
#include "support/ModalActor.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/FrameParts.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/base_dump.h"
#include "support/seed_movements.h"
#include "support/book_rules.h"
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

// In the account picker, by keys: Tab to the list, Down (or Up once the end is reached) to the
// account, Return. Whether the picker closed on it.
bool PickAccountByKeys(ChoixCompte& accounts, const wxString& account)
{
    if (!TabOnTo(PickerList(accounts)))
        return false;
    int key = WXK_DOWN;
    for (int press = 0; press < 8 && PickerList(accounts)->GetStringSelection() != account; ++press) {
        const int before = PickerList(accounts)->GetSelection();
        if (!PressRealKey(key))
            return false;
        if (!WaitFor([&] { return PickerList(accounts)->GetSelection() != before; }, 1000))
            key = WXK_UP;
    }
    if (PickerList(accounts)->GetStringSelection() != account ||
        !WaitFor([&] { return PickerButton(accounts, wxID_OK)->IsEnabled(); }))
        return false;
    // Return closes the picker on its press: no release reaches it to wait on.
    wxUIActionSimulator().Char(WXK_RETURN);
    return WaitFor([&] { return !accounts.IsModal(); });
}

// The darkest a name of the tree is drawn, 0 (black) to 255, as a person sees it on the screen.
int DarkestOfName(wxTreeCtrl* tree, const wxTreeItemId& item, const wxString& shot)
{
    wxRect text;
    if (!tree->GetBoundingRect(item, text, true))
        return -1;
    const wxString png = SaveWindowPng(tree, shot);
    wxImage picture;
    if (png.empty() || !picture.LoadFile(png, wxBITMAP_TYPE_PNG))
        return -1;
    const wxPoint origin = tree->ClientToScreen(text.GetPosition()) - tree->GetScreenPosition();
    int darkest = 255;
    for (int y = origin.y; y < origin.y + text.height && y < picture.GetHeight(); ++y)
        for (int x = origin.x; x < origin.x + text.width && x < picture.GetWidth(); ++x)
            darkest = std::min({darkest, int(picture.GetRed(x, y)), int(picture.GetGreen(x, y)),
                                int(picture.GetBlue(x, y))});
    return darkest;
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
        ASSERT_TRUE(ShowOnScreen(frame));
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
            ASSERT_TRUE(TabOnTo(EntryParts(dialog).Calendar()));
            ASSERT_TRUE(PickCalendarDate(EntryParts(dialog).Calendar(), day));
            ModalActor<ChoixCompte> picker(
                [&](ChoixCompte& accounts) { typed.pickerClosed = PickAccountByKeys(accounts, account); });
            ASSERT_TRUE(TabOnTo(EntryParts(dialog).TransferButton()));
            ASSERT_TRUE(PressRealKey(WXK_SPACE));
            ASSERT_TRUE(WaitFor([&] { return picker.Acted(); })) << "Space on the transfer button opened no picker";
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).ThirdPartyText()->GetValue() == account; }));
            ASSERT_TRUE(WaitFor([&] {
                wxWindow* focus = wxWindow::FindFocus();
                return dialog.IsActive() && focus != nullptr && dialog.IsDescendant(focus);
            })) << "the entry dialog did not get the keyboard back after the picker";
            // The amount is what the transfer still lacks: the keyboard waits there.
            typed.keysAtAmount = WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).AmountText(); });
            if (!typed.keysAtAmount) {
                ASSERT_TRUE(TabOnTo(EntryParts(dialog).AmountText()));
            }
            for (const wxUniChar key : amount)
                ASSERT_TRUE(PressRealKey(static_cast<int>(key)));
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).AmountText()->GetValue() == amount; }))
                << "the amount shows '" << EntryParts(dialog).AmountText()->GetValue() << "'";
            // Held while the transfer is in force: Tab passes it by, and no key reaches it.
            typed.thirdPartyKept = !EntryParts(dialog).ThirdPartyText()->IsEnabled() &&
                                   EntryParts(dialog).ThirdPartyText()->GetValue() == account;
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
            wxUIActionSimulator().Char(WXK_RETURN);
            typed.saved = WaitFor([&] { return !dialog.IsModal(); });
        });
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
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

    // Every transfer row of the folder's bases names an account of its base.
    void ExpectAccountsNamed(const char* step)
    {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, "Ravelund2*.db", wxDIR_FILES);
        for (const wxString& file : files) {
            wxSQLite3Database base;
            base.Open(file);
            for (const char* table : {"Mouvements", "MouvementsEnAttente"}) {
                wxSQLite3ResultSet rows = base.ExecuteQuery(
                    wxString("SELECT Compte, Tier FROM ") + table +
                    " WHERE Instrument IN ('Transfer sent', 'Transfer received') AND "
                    "Tier NOT IN (SELECT Compte FROM ComptesCourants)");
                while (rows.NextRow())
                    ADD_FAILURE() << step << ": " << file << " " << table << " row of '" << rows.GetAsString(0)
                                  << "' names '" << rows.GetAsString(1) << "', no account";
            }
        }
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
        const std::vector<wxString> faults = BookRuleFaults(folder);
        wxString listed;
        for (const wxString& fault : faults)
            listed += fault + "\n";
        EXPECT_TRUE(faults.empty()) << step << ":\n" << listed;
        EXPECT_GT(TransferRowCount(folder), 0) << step;
        ExpectAccountsNamed(step);
    }

    // A start of the program as a person meets it, its messages acknowledged.
    void StartAndClose(const char* step)
    {
        std::vector<wxString> texts;
        frame = new Accounts(nullptr, 10005, "Ravelund");
        wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&texts).Optional().Describe("the new base"),
                      ExpectMessageBox(&texts).Optional().Describe("a notice"),
                      ExpectMessageBox(&texts).Optional().Describe("another notice"));
        ASSERT_FALSE(frame->IsClosed()) << step;
        frame->Show();
        ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); })) << step;
        CloseIfOpen();
    }

    // A first start on the checking account "Courant", then the accounts given, one row of the year
    // in Courant (an empty account opens on a message) and what seed writes; the program closed.
    void MakeBook(const std::vector<std::pair<wxString, const char*>>& accounts,
                  const std::function<void(wxSQLite3Database& annual, wxSQLite3Database& general)>& seed)
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        generalFile = frame->TheBooks().Bases().GeneralBaseFile();
        {
            wxSQLite3Database annual, general;
            OpenClosedBases(frame, annual, general);
            int rank = 2;
            for (const auto& [name, type] : accounts) {
                wxSQLite3Statement current =
                    annual.PrepareStatement("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES (?, ?, ?)");
                current.Bind(1, name);
                current.Bind(2, rank);
                current.Bind(3, wxString(type));
                current.ExecuteUpdate();
                wxSQLite3Statement all =
                    annual.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, ?, ?)");
                all.Bind(1, name);
                all.Bind(2, wxString(type));
                all.Bind(3, rank++);
                all.ExecuteUpdate();
            }
            SeededOrdinals ordinals;
            SeedMovement(annual, general, "garage", {"Courant", "2025-11-01", "D", "4000", "Garage", "", "", "", "", ""},
                         ordinals);
            if (seed)
                seed(annual, general);
        }
        folder = wxFileName(annualFile).GetPath();
        frame = nullptr;
    }

    // The names of accounts as people write them: the name repair would give each another case.
    const wxString joint = "Compte joint", paul = "Livret de Paul", lea = wxString::FromUTF8("l'Épargne de Léa");

    FixedToday today{wxDateTime(20, wxDateTime::Nov, 2025)};
    ProgramDataScope scope;
    std::optional<InterfaceLanguageScope> frenchScope;
    std::optional<InterfaceLanguage> french;
    Accounts* frame = nullptr;
    wxString folder, annualFile, generalFile;
};

TEST_F(TransferPairs, EveryPathKeepsEachTransferAPair)
{
    // A first start on "Courant", then two savings accounts and another checking account.
    MakeBook({{joint, "Savings"}, {lea, "Checking"}, {paul, "Savings"}}, {});

    // New, in English.
    StartShown();
    const TypedTransfer english = TypeTransfer(wxDateTime(10, wxDateTime::Nov, 2025), joint, "500,00");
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
    const TypedTransfer inFrench = TypeTransfer(wxDateTime(14, wxDateTime::Nov, 2025), joint, "250,00");
    EXPECT_TRUE(inFrench.keysAtAmount) << "French: back from the set-up, the keyboard is on the amount";
    EXPECT_TRUE(inFrench.thirdPartyKept) << "French: the transfer's third party stays the account";
    EXPECT_TRUE(inFrench.saved);
    CloseIfOpen();
    french->locale.reset();
    french.reset();
    frenchScope.reset();
    ExpectPairs("new, French");
    EXPECT_EQ(Transfers(annualFile, "Mouvements"),
              (std::vector<wxString>{"Compte joint Courant 2025-11-10 C 50000", "Compte joint Courant 2025-11-14 C 25000",
                                     "Courant Compte joint 2025-11-10 D 50000", "Courant Compte joint 2025-11-14 D 25000"}));

    wxSQLite3Database annual, general;
    annual.Open(annualFile);
    general.Open(generalFile);
    const wxString sent = TransferOrdinal(annual, "Courant", "2025-11-10", "50000");
    ASSERT_FALSE(sent.empty());

    // Edit: date, amount and note.
    EditedMovementInput edit;
    edit.ordinal = sent;
    edit.compte = "Courant";
    edit.opened.tier = joint;
    edit.opened.amount = Money(50000);
    edit.opened.categorie = "Account to account transfer";
    edit.opened.dateOperation = CivilDate{2025, 11, 10};
    edit.opened.instrument = "Transfer sent";
    edit.fields.dateOperation = CivilDate{2025, 11, 12};
    edit.fields.thirdPartyText = joint;
    edit.fields.amount = Money(52000);
    edit.fields.instrument = "Transfer sent";
    edit.fields.categoryText = "Account to account transfer";
    edit.fields.noteText = "rent";
    edit.dateChanged = true;
    edit.exerciseStartYear = 2025;
    ASSERT_EQ(UpdateEditedMovement(annual, edit, UpdateLists(), UpdateWords(), [] { return true; }).outcome,
              UpdateOutcome::Saved);
    ExpectPairs("edit");

    // Repetition: three monthly copies, pending, each with its mirror.
    RepetitionRequest request;
    request.compte = "Courant";
    request.tier = joint;
    request.instrument = "Transfer sent";
    request.debitCredit = "D";
    request.montant = Money(52000);
    request.categorie = "Account to account transfer";
    request.note = "rent";
    request.dateOperation = CivilDate{2025, 11, 12};
    request.dateComptabilisation = CivilDate{2025, 11, 12};
    request.transfer = IsAccountTransfer(annual, request);
    EXPECT_TRUE(request.transfer);
    ASSERT_EQ(WriteRepetition(annual, general, request, 3, 1, CivilDate{2025, 11, 20}).outcome, RepetitionOutcome::Written);
    ExpectPairs("repetition");

    // Edit applied to the pending copies: both accounts' copies take the new amount.
    edit.opened.amount = Money(52000);
    edit.opened.dateOperation = CivilDate{2025, 11, 12};
    edit.opened.note = "rent";
    edit.dateChanged = false;
    edit.fields.amount = Money(55000);
    bool asked = false;
    ASSERT_EQ(UpdateEditedMovement(annual, edit, UpdateLists(), UpdateWords(), [&] { return asked = true; }).outcome,
              UpdateOutcome::Saved);
    EXPECT_TRUE(asked) << "the copies were not offered the change";
    ExpectPairs("edit with its pending copies");
    EXPECT_EQ(Transfers(annualFile, "MouvementsEnAttente"),
              (std::vector<wxString>{"Compte joint Courant 2025-12-12 C 55000", "Compte joint Courant 2026-01-12 C 55000",
                                     "Compte joint Courant 2026-02-12 C 55000", "Courant Compte joint 2025-12-12 D 55000",
                                     "Courant Compte joint 2026-01-12 D 55000", "Courant Compte joint 2026-02-12 D 55000"}));

    // Delete the French transfer from the savings side: both rows go; Undo puts both back.
    ListContext savings;
    savings.account = joint;
    savings.today = CivilDate{2025, 11, 20};
    savings.thirtyDaysBack = CivilDate{2025, 10, 21};
    const std::vector<wxString> beforeDelete = Transfers(annualFile, "Mouvements");
    const RemovalResult removed = RemoveTransaction(annual, &general, TransferOrdinal(annual, joint, "2025-11-14", "25000"),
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
    const MoveResult moved = MoveTransaction(annual, sent, lea, checking);
    ASSERT_EQ(moved.outcome, ListCommandOutcome::Done) << moved.message;
    EXPECT_EQ(moved.mirrorAccount, joint);
    ExpectPairs("move to a third account");
    EXPECT_EQ(Transfers(annualFile, "Mouvements"),
              (std::vector<wxString>{"Compte joint " + lea + " 2025-11-12 C 55000", "Compte joint Courant 2025-11-14 C 25000",
                                     "Courant Compte joint 2025-11-14 D 25000", lea + " Compte joint 2025-11-12 D 55000"}));

    // Move into its own other account: refused with a message, nothing changed.
    ListContext third = savings;
    third.account = lea;
    const std::string beforeRefusal = DumpBase(annual);
    const MoveResult refused = MoveTransaction(annual, sent, joint, third);
    EXPECT_EQ(refused.outcome, ListCommandOutcome::Refused);
    EXPECT_TRUE(refused.message.Contains(joint)) << refused.message;
    EXPECT_EQ(DumpBase(annual), beforeRefusal);
    ExpectPairs("move into the other account refused");

    // The French transfer given another account, as the entry's set-up does: its other side leaves
    // Compte joint for Livret de Paul.
    EditedMovementInput change;
    change.ordinal = TransferOrdinal(annual, "Courant", "2025-11-14", "25000");
    change.compte = "Courant";
    change.opened.tier = joint;
    change.fields.thirdPartyText = paul;
    change.opened.amount = change.fields.amount = Money(25000);
    change.opened.categorie = change.fields.categoryText = "Account to account transfer";
    change.opened.dateOperation = CivilDate{2025, 11, 14};
    change.fields.dateOperation = CivilDate{2025, 11, 14};
    change.opened.instrument = change.fields.instrument = "Transfer sent";
    change.exerciseStartYear = 2025;
    change.transfer = TransferCounterpart{paul, "Transfer received", "Courant", "Account to account transfer"};
    ASSERT_EQ(UpdateEditedMovement(annual, change, UpdateLists(), UpdateWords(), [] { return true; }).outcome,
              UpdateOutcome::Saved);
    ExpectPairs("another account");
    EXPECT_EQ(Transfers(annualFile, "Mouvements"),
              (std::vector<wxString>{"Compte joint " + lea + " 2025-11-12 C 55000", "Courant " + paul + " 2025-11-14 D 25000",
                                     paul + " Courant 2025-11-14 C 25000", lea + " Compte joint 2025-11-12 D 55000"}));

    // A series to Livret de Paul: its second copy's amount changed alone, then that copy and the
    // following ones deleted, each with its other side; the first copy stays with its own.
    RepetitionRequest savingsPlan = request;
    savingsPlan.tier = paul;
    savingsPlan.montant = Money(3000);
    savingsPlan.note = "tirelire";
    savingsPlan.dateOperation = savingsPlan.dateComptabilisation = CivilDate{2025, 11, 15};
    savingsPlan.transfer = IsAccountTransfer(annual, savingsPlan);
    ASSERT_TRUE(savingsPlan.transfer);
    ASSERT_EQ(WriteRepetition(annual, general, savingsPlan, 4, 1, CivilDate{2025, 11, 20}).outcome, RepetitionOutcome::Written);
    const auto copyOf = [&](const char* date) {
        wxSQLite3Statement query = annual.PrepareStatement(
            "SELECT Ordinal FROM MouvementsEnAttente WHERE Compte = 'Courant' AND Tier = ? AND DateOperation = ?");
        query.Bind(1, paul);
        query.Bind(2, wxString(date));
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        return rows.NextRow() ? ReadPendingRow(annual, rows.GetAsString(0)) : std::nullopt;
    };
    ASSERT_TRUE(copyOf("2026-01-15"));
    ASSERT_EQ(ChangePendingAmount(annual, *copyOf("2026-01-15"), true, Money(4500)), 1);
    ExpectPairs("one copy's amount");
    const PendingDeletion series = DeletePendingRows(annual, *copyOf("2026-01-15"), false);
    EXPECT_EQ(series.deleted, 6) << "January to March, each with its other side";
    ExpectPairs("series deleted after one copy's amount");
    EXPECT_EQ(Transfers(annualFile, "MouvementsEnAttente"),
              (std::vector<wxString>{"Compte joint Courant 2025-12-12 C 55000", "Compte joint Courant 2026-01-12 C 55000",
                                     "Compte joint Courant 2026-02-12 C 55000", "Courant Compte joint 2025-12-12 D 55000",
                                     "Courant " + paul + " 2025-12-15 D 3000", "Courant Compte joint 2026-01-12 D 55000",
                                     "Courant Compte joint 2026-02-12 D 55000", paul + " Courant 2025-12-15 C 3000"}));
    annual.Close();
    general.Close();

    // The first start of 2026 turns the year: the new base is made from 2025's, its list of third
    // parties rebuilt from the rows (the accounts' names among them), the due copies posted, each
    // pair in the base of its date; the reference lists are loaded and their names repaired.
    const wxString nextFile = wxFileName(annualFile).GetPathWithSep() + "Ravelund2026.db";
    {
        FixedToday january(wxDateTime(20, wxDateTime::Jan, 2026));
        StartAndClose("first start of 2026");
        ASSERT_TRUE(wxFileName::FileExists(nextFile));
        ExpectPairs("first start of 2026");
        StartAndClose("a start after that");
        ExpectPairs("a start after that");
    }
    EXPECT_EQ(Transfers(nextFile, "Mouvements"),
              (std::vector<wxString>{"Compte joint Courant 2026-01-12 C 55000", "Courant Compte joint 2026-01-12 D 55000"}));
    EXPECT_EQ(Transfers(nextFile, "MouvementsEnAttente"),
              (std::vector<wxString>{"Compte joint Courant 2026-02-12 C 55000", "Courant Compte joint 2026-02-12 D 55000"}));
    EXPECT_TRUE(Transfers(annualFile, "MouvementsEnAttente").empty());
    // The December copies were due in 2025's own books: two pairs more there.
    EXPECT_EQ(Transfers(annualFile, "Mouvements").size(), 8u);
    wxSQLite3Database next;
    next.Open(nextFile);
    wxSQLite3ResultSet names = next.ExecuteQuery("SELECT Tier FROM Tiers WHERE Tier IN (SELECT Compte FROM ComptesCourants) ORDER BY Tier");
    std::vector<wxString> accountNames;
    while (names.NextRow())
        accountNames.push_back(names.GetAsString(0));
    EXPECT_EQ(accountNames, (std::vector<wxString>{joint, "Courant", paul, lea})) << "as their owner typed them";
}

// While a transfer is in force the category tree is off as a person meets it: it takes no click and
// its names are drawn as inactive, whichever way the transfer came (keys, the transfer button, the
// transfer category in the tree, the Modify dialog of a transfer), in English and in French; a
// set-up left in the picker leaves it on; the transfer button still gives the transfer another
// account. An account's name typed, its transfer instrument and category filled in from the names
// list, is refused: no set-up names the other side.
TEST_F(TransferPairs, ATransferInForceHoldsTheCategoryTree)
{
    MakeBook({{joint, "Savings"}, {lea, "Checking"}}, [&](wxSQLite3Database& annual, wxSQLite3Database& general) {
        for (const wxString& category : {wxString("Alimentation"), wxString("Account to account transfer"),
                                         wxString::FromUTF8("Virement de compte à compte")})
            InsertCategoryName(annual, category);
        // A first transfer to Compte joint, as the entry left it: the account among the third parties
        // with the transfer as its prototype.
        const wxScopedCharBuffer jointName = joint.utf8_str();
        SeededOrdinals ordinals;
        SeedMovements(annual, general,
                      {{"sent",
                        {"Courant", "2025-11-05", "D", "10000", jointName.data(), "Account to account transfer", "",
                         "", "", "", "Transfer sent"}},
                       {"received",
                        {jointName.data(), "2025-11-05", "C", "10000", "Courant", "Account to account transfer", "",
                         "", "", "", "Transfer received"}}},
                      ordinals);
        wxSQLite3Statement tier = annual.PrepareStatement("INSERT INTO Tiers (Tier, NCarte) VALUES (?, '0')");
        tier.Bind(1, joint);
        tier.ExecuteUpdate();
        wxSQLite3Statement prototype = annual.PrepareStatement(
            "INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES (?, 'Transfer sent', "
            "'Account to account transfer', '')");
        prototype.Bind(1, joint);
        prototype.ExecuteUpdate();
    });
    const std::vector<wxString> transfersBefore = Transfers(annualFile, "Mouvements");

    enum class Way { Keys, Button, Tree, Modify };
    struct SetUpCase {
        const char* name;
        Way way;
    };
    for (const char* language : {"English", "French"}) {
        SCOPED_TRACE(language);
        if (wxString(language) == "French") {
            frenchScope.emplace("fr_FR.UTF-8");
            french.emplace(SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH));
        }
        const wxString transferCategory = wxGetTranslation("Account to account transfer");
        StartShown();
        for (const SetUpCase& c : {SetUpCase{"keys", Way::Keys}, SetUpCase{"button", Way::Button},
                                   SetUpCase{"tree", Way::Tree}, SetUpCase{"modify", Way::Modify}}) {
            SCOPED_TRACE(c.name);
            const wxString shot = wxString("transfer_tree_") + language + "_" + c.name;
            bool acted = false;
            EntryDriver driver([&](MouvementCC& dialog) {
                acted = true;
                const wxRect screen = wxDisplay(0u).GetGeometry();
                const wxPoint away(screen.x + 2, screen.y + 2);
                ASSERT_TRUE(wxUIActionSimulator().MouseMove(away) && WaitPointerAt(away));
                ASSERT_TRUE(WaitReadyForInput(dialog));
                wxTreeCtrl* tree = EntryParts(dialog).CategoryTree();
                const wxTreeItemId food = TreeItem(tree, "Alimentation");
                ASSERT_TRUE(food.IsOk());
                int drawnOn = -1;
                if (c.way != Way::Modify) {
                    ASSERT_TRUE(TabOnTo(EntryParts(dialog).Calendar()));
                    ASSERT_TRUE(PickCalendarDate(EntryParts(dialog).Calendar(), wxDateTime(10, wxDateTime::Nov, 2025)));
                    EXPECT_TRUE(tree->IsEnabled()) << "before any set-up";
                    drawnOn = DarkestOfName(tree, food, shot + "_before");
                    // A set-up left in the picker: no transfer, the tree stays on.
                    {
                        ModalActor<ChoixCompte> leave([&](ChoixCompte& accounts) {
                            wxUIActionSimulator().Char(WXK_ESCAPE);
                            WaitFor([&] { return !accounts.IsModal(); });
                        });
                        ASSERT_TRUE(PressButton(EntryParts(dialog).TransferButton()));
                        ASSERT_TRUE(WaitFor([&] { return leave.Acted(); }));
                    }
                    EXPECT_TRUE(EntryParts(dialog).ThirdPartyText()->IsEnabled()) << "no transfer set up";
                    EXPECT_TRUE(tree->IsEnabled()) << "after a set-up left in the picker";
                    ModalActor<ChoixCompte> picker(
                        [&](ChoixCompte& accounts) { EXPECT_TRUE(PickAccountByKeys(accounts, joint)); });
                    switch (c.way) {
                    case Way::Keys:
                        ASSERT_TRUE(TabOnTo(EntryParts(dialog).TransferButton()));
                        ASSERT_TRUE(PressRealKey(WXK_SPACE));
                        break;
                    case Way::Button:
                        ASSERT_TRUE(PressButton(EntryParts(dialog).TransferButton()));
                        break;
                    case Way::Tree:
                        ASSERT_TRUE(PickTreeItem(tree, TreeItem(tree, transferCategory)));
                        break;
                    case Way::Modify:
                        break;
                    }
                    ASSERT_TRUE(WaitFor([&] { return picker.Acted(); })) << "no picker";
                    ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).ThirdPartyText()->GetValue() == joint; }));
                    EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), transferCategory);
                }
                EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), joint);
                const auto expectHeld = [&](const char* when) {
                    SCOPED_TRACE(when);
                    EXPECT_FALSE(tree->IsEnabled());
                    EXPECT_FALSE(gtk_widget_is_sensitive(tree->m_widget)) << "GTK still takes input in it";
                    const int drawnOff = DarkestOfName(tree, food, shot + "_" + when);
                    EXPECT_GE(drawnOff, 100) << "its names are drawn as if it were on";
                    if (drawnOn >= 0) {
                        EXPECT_LE(drawnOn, 60) << "the names drawn before the set-up";
                    }
                    // A click on a name changes nothing; the click on the note, after it, is seen.
                    const wxString category = EntryParts(dialog).CategoryText()->GetValue();
                    const wxTreeItemId selected = tree->GetSelection();
                    wxRect name;
                    ASSERT_TRUE(tree->GetBoundingRect(food, name, true));
                    ASSERT_TRUE(ClickAt(tree->ClientToScreen(MiddleOf(name))));
                    ASSERT_TRUE(ClickControl(EntryParts(dialog).NoteText()));
                    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).NoteText(); }));
                    EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), category);
                    EXPECT_EQ(tree->GetSelection(), selected);
                };
                expectHeld("set_up");
                // The transfer button gives the transfer another account; the tree stays off.
                {
                    ModalActor<ChoixCompte> again(
                        [&](ChoixCompte& accounts) { EXPECT_TRUE(PickAccountByKeys(accounts, lea)); });
                    ASSERT_TRUE(PressButton(EntryParts(dialog).TransferButton()));
                    ASSERT_TRUE(WaitFor([&] { return again.Acted(); }));
                }
                EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), lea);
                expectHeld("another_account");
                wxUIActionSimulator().Char(WXK_ESCAPE);
                WaitFor([&] { return !dialog.IsModal(); });
            });
            if (c.way == Way::Modify) {
                auto* list = FrameControl<wxListCtrl>(frame, Accounts::ID_TRANSACTION_LIST);
                ASSERT_NE(list, nullptr);
                long row = -1;
                for (long i = 0; i < list->GetItemCount() && row < 0; ++i)
                    for (int column = 0; column < list->GetColumnCount(); ++column)
                        if (list->GetItemText(i, column) == joint)
                            row = i;
                ASSERT_GE(row, 0) << "no row of the transfer";
                ASSERT_TRUE(ClickListRow(list, row));
                ASSERT_TRUE(WaitFor([&] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
                PopUpChoice modify(1);
                ASSERT_TRUE(ClickListRowAt(list, row, 5, wxMOUSE_BTN_RIGHT));
                EXPECT_TRUE(modify.Chosen());
            } else {
                EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
            }
            EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the entry dialog was not shown";
            EXPECT_TRUE(acted);
        }

        // The account typed: its transfer is filled in from the names list, with no set-up.
        EntryDriver typed([&](MouvementCC& dialog) {
            ASSERT_TRUE(TabOnTo(EntryParts(dialog).Calendar()));
            ASSERT_TRUE(PickCalendarDate(EntryParts(dialog).Calendar(), wxDateTime(12, wxDateTime::Nov, 2025)));
            ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "30,00"));
            for (const wxUniChar key : wxString("Compte j"))
                PressKey(dialog, static_cast<int>(key));
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).ThirdPartyText()->GetValue() == joint; }));
            EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), wxGetTranslation("Transfer sent"));
            EXPECT_TRUE(EntryParts(dialog).ThirdPartyText()->IsEnabled()) << "no transfer set up";
            EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled()) << "one side of a transfer could be saved";
            EXPECT_FALSE(EntryParts(dialog).RepetitionButton()->IsEnabled());
            wxUIActionSimulator().Char(WXK_ESCAPE);
            WaitFor([&] { return !dialog.IsModal(); });
        });
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        EXPECT_TRUE(WaitFor([&] { return typed.Acted(); }));
        CloseIfOpen();
        if (french) {
            french->locale.reset();
            french.reset();
            frenchScope.reset();
        }
    }
    ExpectPairs("set-ups left");
    EXPECT_EQ(Transfers(annualFile, "Mouvements"), transfersBefore) << "every entry was left: nothing written";
    EXPECT_TRUE(Transfers(annualFile, "MouvementsEnAttente").empty());
}

} // namespace
