// The New transaction button from end to end: the entry dialog titled by the account, driven
// through its controls, then the row appended to the list and the balances adjusted.
#include <gtest/gtest.h>

#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "entry/FutureTransaction.h"
#include "entry/GestionPrototypes.h"
#include "entry/Prototype.h"
#include "entry/Repetition.h"
#include "entry/entry_window_support.h"
#include "refdata/account_save.h"
#include "store/amounts.h"
#include "support/EntryDialogParts.h"
#include "support/FixedToday.h"
#include "store/movement_rows.h"
#include "support/ModalActor.h"
#include "support/RealInput.h"
#include "support/PrototypeParts.h"
#include "support/RepetitionParts.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/FrameParts.h"
#include "support/BooksOnDisk.h"
#include "view/TransactionListCtrl.h"
#include "store/balances.h"
#include "support/new_account_request.h"
#include "support/values.h"

namespace {

// A frame opened on books that already hold movements. SetUp makes the books with one frame,
// writes further rows straight into the bases while the program is closed, then opens a second
// frame that reads them at start-up. A test presses the New transaction button with a function
// that works the dialog, and afterwards compares the displayed list and balances with the base on
// disk.
class NewTransactionCommand : public ::testing::Test {
protected:
    // A fatal assertion here makes gtest skip the test body but still run TearDown, which is why
    // TearDown allows for a missing or already closed frame.
    void SetUp() override
    {
        // This first frame only creates the annual and general bases. The pointer is given a new
        // frame further down, once the rows are seeded.
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());

        today = wxDateTime::Today();
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        AccountSaveRequest lifeInsurance = NewAccountRequest("Assurance Vie", "Life Insurance", "100.00");
        lifeInsurance.form.identity.bank = "Assureur";
        ASSERT_EQ(SaveAccount(annual, lifeInsurance, {}).outcome, SaveOutcome::Saved);
        // These are the names the tests later look for in the category tree, so they must be in
        // the base before the second frame loads its lists.
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Alimentation'), ('Loisirs'), ('Placement')");
        // Days before today, kept in today's year.
        const auto daysBack = [this](int days) {
            // On 2 January, three days back is 30 December, so the date becomes 1 January instead.
            // Several seeded rows may then share one day, and no test should count on their dates
            // being distinct.
            wxDateTime day = today - wxDateSpan::Days(days);
            if (day.GetYear() != today.GetYear())
                day = wxDateTime(1, wxDateTime::Jan, today.GetYear());
            return day.FormatISODate();
        };
        SeededOrdinals ordinals;
        SeedMovements(annual, general,
                      {{"validated", {"Courant", daysBack(3), "C", "250000", "Tiers", "Loisirs", "R-01", "", "", ""}},
                       {"open", {"Courant", daysBack(2), "D", "4550", "Tiers", "Loisirs", "", "", "", ""}},
                       {"ticked", {"Courant", daysBack(1), "D", "1230", "Tiers", "Loisirs", "r", "", "", ""}},
                       {"insurance", {"Assurance Vie", daysBack(2), "C", "50000", "Tiers", "Loisirs", "", "", "", ""}}},
                      ordinals);
        // Both bases are released before the second frame opens them, since a connection left open
        // could keep the program from writing.
        annual.Close();
        general.Close();

        // The frame reads the seeded books only now. The tests enter into whichever account is
        // current, hence the check that it is Courant.
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
        ShowFrame();
    }

    // ASSERT needs a void function and returns from this helper alone. The failure is still
    // recorded, so a frame that cannot be shown keeps the test body from running.
    void ShowFrame()
    {
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void TearDown() override
    {
        // The picker is set through the class, not on one dialog, so one installed by a test would
        // otherwise still be there for the next.
        MouvementCC::SetCategoryPicker({});
        // The frame is closed if it is still open, then asked again whether it is closed. Only a
        // frame that did close is waited for, because wxWidgets destroys top-level windows later,
        // from the event loop, and the next test must not start with this one pending.
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
    }

    // Runs the action on the entry dialog that the button brings up, and fails if the dialog never
    // came. An ASSERT inside the action leaves the action alone, so the test carries on after this
    // call.
    void PressNewTransaction(const std::function<void(MouvementCC&)>& action)
    {
        // The driver has to exist before the press, so that it is already waiting when the dialog
        // appears.
        EntryDriver driver(action);
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the entry dialog was not shown";
    }

    // Turns the English instrument name used in the tests into the label the list shows. The names
    // and labels run in parallel, so the index found in one is used in the other. A name that is
    // not found comes back unchanged.
    wxString Label(const wxString& english) const
    {
        const int index = frame->TheBooks().Lists().InstrumentNames().Index(english);
        return index == wxNOT_FOUND ? english : frame->TheBooks().Lists().InstrumentLabels()[index];
    }

    // Fills the dialog as a person would and presses OK.
    void Enter(MouvementCC& dialog, const wxString& tier, const wxString& amount, const wxString& instrument,
               const wxString& category)
    {
        // The date comes first because the rest of the entry is typed once it is chosen.
        PickDay(dialog, today);
        EntryParts(dialog).ThirdPartyText()->SetValue(tier);
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), amount));
        // The instrument must be chosen before the category, since it decides whether the category
        // tree is enabled at all. The message lists the labels on offer, to tell a missing
        // instrument from a translated one.
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), Label(instrument)))
            << instrument << " among " << wxJoin(EntryParts(dialog).InstrumentList()->GetStrings(), ',') << " frame "
            << wxJoin(frame->TheBooks().Lists().InstrumentLabels(), ',') << " type " << frame->Display().CurrentAccountType();
        // Where the instrument gives the category, the tree is off and a person picks none.
        if (EntryParts(dialog).CategoryTree()->IsEnabled()) {
            ASSERT_TRUE(ChooseCategory(dialog, category));
        }
        // A disabled button means the dialog still finds the entry incomplete. Stopping here
        // reports that directly instead of through a row missing later.
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    }

    // Asked of the frame at each call, so what is read after an entry is the list as it then
    // stands.
    const TransactionRows& Rows() const { return frame->Display().TransactionList()->Rows(); }
    // The list is laid out as a redisplay lays it out: the latest row of a third party, wherever its
    // date puts it, above the Totals and Net rows.
    long LastRowOf(const wxString& tier) const
    {
        // The search goes up from the bottom, so of two rows with the same third party the lower
        // one is returned. Column 5 holds the third party, and the kind is tested first so that
        // the Totals and Net rows are passed over. The result is -1 when no row matches.
        for (long row = Rows().GetItemCount() - 1; row >= 0; --row)
            if (Rows().GetItemKind(row) == RowKind::Transaction && Rows().GetItemText(row, 5) == tier)
                return row;
        return -1;
    }

    // As a member it is built before SetUp and destroyed after TearDown, so it covers the whole
    // life of both frames.
    ProgramDataScope scope;
    // Not deleted by the fixture: closing the frame leads wxWidgets to destroy it, and TearDown
    // waits for that.
    Accounts* frame = nullptr;
    wxDateTime today;
};

TEST_F(NewTransactionCommand, AppendsTheRowAndAdjustsTheBalances)
{
    // The count includes the two closing rows. If it is 5, Totals is at 3 and Net at 4; after the
    // entry they must be at 4 and 5, with the new row somewhere above them.
    const long before = Rows().GetItemCount();
    ASSERT_EQ(Rows().GetItemKind(before - 1), RowKind::Net);
    ASSERT_EQ(Rows().GetItemKind(before - 2), RowKind::Totals);
    wxString title;

    PressNewTransaction([&](MouvementCC& dialog) {
        title = dialog.GetTitle();
        SaveWindowPng(&dialog, "new_transaction_dialog");
        Enter(dialog, "Boulangerie", "12.50", "Check", "Alimentation");
    });

    EXPECT_EQ(title, "Courant");
    ASSERT_EQ(Rows().GetItemCount(), before + 1) << "the new row beside the Totals and Net rows";
    EXPECT_EQ(Rows().GetItemKind(before), RowKind::Net);
    EXPECT_EQ(Rows().GetItemKind(before - 1), RowKind::Totals);
    const long last = LastRowOf("Boulangerie");
    ASSERT_GE(last, 0);
    // Money counts hundredths, so the typed 12.50 is Money(1250). Column 6 shows an amount leaving
    // the account; the transfer test reads an amount coming in from column 7. The text goes
    // through the same formatter and separator preference as the program, so the check holds under
    // either setting.
    EXPECT_EQ(Rows().GetItemText(last, 6), MoneyTextOrBlank(Money(1250), frame->TheBooks().Preferences().CommaSeparator()));
    EXPECT_EQ(Rows().GetItemText(last, 10), "Alimentation");
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3ResultSet stored = onDisk->ExecuteQuery(
        "SELECT Ordinal FROM Mouvements WHERE Tier = 'Boulangerie'");
    ASSERT_TRUE(stored.NextRow());
    // The listed row must carry the ordinal the base gave the transaction, which ties the row to
    // its record.
    EXPECT_EQ(Rows().GetItemText(last, 0), stored.GetAsString(0));
    // The displayed balances were adjusted for the entry. They are compared with a full
    // computation from the rows on disk, using the same day and opening balance, so a wrong
    // adjustment shows as a difference.
    EXPECT_EQ(frame->Display().ShownFigures().balances, ComputeBalances(*AnnualOnDisk(frame), "Courant", frame->TheBooks().Exercise().Today(),
                                                 frame->Display().OpeningBalance()));
    // The seeded rows only use the third party Tiers, so this name can have come into the list
    // only through the entry.
    EXPECT_NE(frame->TheBooks().Lists().ThirdParties().Index("Boulangerie"), wxNOT_FOUND);
    SaveWindowPng(frame, "new_transaction_appended");
}

TEST_F(NewTransactionCommand, RowInTheStatementViewCountsAsReconciled)
{
    // In wxWidgets SetValue sends no radio button event. The button's state changes without its
    // handler being run, and the entry is then made with the statement view selected.
    FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO)->SetValue(true);
    PressNewTransaction([&](MouvementCC& dialog) { Enter(dialog, "Garage", "40.00", "Check", "Loisirs"); });
    const long last = LastRowOf("Garage");
    // The same mark as on the seeded row called ticked, here set without the person doing anything
    // in the dialog.
    EXPECT_EQ(Rows().GetItemText(last, 9), "r");
    EXPECT_EQ(frame->Display().ShownFigures().balances, ComputeBalances(*AnnualOnDisk(frame), "Courant", frame->TheBooks().Exercise().Today(),
                                                 frame->Display().OpeningBalance()));
}

TEST_F(NewTransactionCommand, AbandonLeavesTheListAsItWas)
{
    const long before = Rows().GetItemCount();
    // Held as a copy, so that the comparison at the end is with the figures from before the dialog
    // opened.
    const Balances balances = frame->Display().ShownFigures().balances;
    PressNewTransaction([&](MouvementCC& dialog) { ClickButton(EntryParts(dialog).CancelButton()); });
    EXPECT_EQ(Rows().GetItemCount(), before);
    EXPECT_EQ(Rows().GetItemKind(before - 1), RowKind::Net);
    EXPECT_EQ(frame->Display().ShownFigures().balances, balances);
}

TEST_F(NewTransactionCommand, CancelAfterAddingACategoryReloadsTheList)
{
    // Takes the place of the category chooser. The new category goes both into the base, where the
    // reload after Cancel finds it, and into the array the dialog passed in.
    MouvementCC::SetCategoryPicker([](wxWindow*, const MouvementCCDTX&, wxSQLite3Database* base,
                                      wxArrayString* categories) {
        base->ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Voyages')");
        categories->push_back("Voyages");
        return std::optional<MouvementCC::CategoryPick>(MouvementCC::CategoryPick{"Voyages", true});
    });
    // A list that no longer matches the base: the reload puts it right.
    frame->Display().TransactionList()->DeleteItem(frame->Display().TransactionList()->GetItemCount() - 1);
    // Counted after the Net row has been deleted. With 5 rows at first this is 4, and only a
    // reload brings back the fifth. The previous test shows that a plain Cancel leaves the list
    // alone, so the returned row is due to the added category.
    const long shortened = Rows().GetItemCount();
    PressNewTransaction([&](MouvementCC& dialog) {
        ClickButton(EntryParts(dialog).AddCategoryButton());
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Voyages");
        ClickButton(EntryParts(dialog).CancelButton());
    });
    EXPECT_EQ(Rows().GetItemCount(), shortened + 1);
    EXPECT_EQ(Rows().GetItemKind(Rows().GetItemCount() - 1), RowKind::Net);
    EXPECT_NE(frame->TheBooks().Lists().Categories().Index("Voyages"), wxNOT_FOUND);
}

TEST_F(NewTransactionCommand, LifeInsuranceIsRedisplayed)
{
    // The account is changed before the button is pressed, because the dialog offers instruments
    // for the account on display.
    frame->DisplayChosenAccount("Assurance Vie");
    ASSERT_EQ(frame->Display().CurrentAccountType(), "Life Insurance");
    PressNewTransaction([&](MouvementCC& dialog) {
        Enter(dialog, "Assureur", "1234.56", "Year-end value", "Placement");
    });
    bool listed = false;
    for (long i = 0; i < Rows().GetItemCount(); ++i)
        listed = listed || Rows().GetItemText(i, 5) == "Assureur";
    EXPECT_TRUE(listed) << "the redisplay lists the new row";
    // The figure expected is the entered 1234.56 alone, with nothing of the seeded credit added to
    // it.
    EXPECT_EQ(BalanceText(frame, 7)->GetLabel(), MoneyTextOrBlank(Money(123456), frame->TheBooks().Preferences().CommaSeparator()));
}

} // namespace

namespace {

// Answers the future-date warning with "Seen".
AnswerDialog<FutureTransaction> SeenWarning()
{
    // The answer is given without touching the dialog: the returned id is what the caller receives
    // from it. The entry continues after this answer, as the first Baker transaction shows.
    return AnswerDialog<FutureTransaction>([](FutureTransaction* dialog) -> int {
        return wxID_CANCEL;
    });
}

// A fresh folder with two checking accounts, as a new user makes it.
class NewUserEntries : public NewTransactionCommand {
protected:
    // Tomorrow is in the same exercise.
    FixedToday fixedToday{wxDateTime(15, wxDateTime::Jun, 2026)};

    // Replaces the inherited SetUp without calling it, so the books hold accounts and categories
    // but no movements. The inherited TearDown still applies.
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        // The path is read while the frame is alive, since it is needed after the frame has been
        // destroyed.
        const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        CloseProgram(frame);
        ASSERT_TRUE(WaitDestroyed(frame));
        // The fixed day, 15 June 2026, replaces the real date, so tomorrow is 16 June and cannot
        // fall into the next year.
        today = fixedToday.Day();
        wxSQLite3Database annual;
        // Opened without the create flag, so a wrong path raises an error instead of quietly
        // starting an empty base.
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        ASSERT_EQ(SaveAccount(annual, NewAccountRequest("Joint", "Checking", "0"), {}).outcome,
                  SaveOutcome::Saved);
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Alimentation'), ('Loisirs')");
        annual.Close();
        frame = new Accounts(nullptr, 10005, "Ravelund");
        // With no movements to show, the program may say so in a message box. Optional lets the
        // start pass whether or not the box appears.
        wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions"));
        ASSERT_FALSE(frame->IsClosed());
        ShowFrame();
    }
};

TEST_F(NewUserEntries, BakerTwiceThenATransfer)
{
    ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
    const wxDateTime tomorrow = today + wxDateSpan::Day();
    PressNewTransaction([&](MouvementCC& dialog) {
        // Choosing a day after today raises the warning from inside PickDay, so the expected
        // answer has to surround that call.
        wxTEST_DIALOG(PickDay(dialog, tomorrow),
                      SeenWarning().Describe("the future-date warning"));
        // The letters go in as key presses, not through SetValue, so that the dialog's own key
        // handling runs. Typed as baker, the name must come out as Baker.
        for (const char letter : std::string("baker"))
            PressKey(dialog, letter);
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Baker");
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), Label("Check")));
        ASSERT_TRUE(ChooseCategory(dialog, "Alimentation"));
        // A comma is typed here where the other tests type a point. Both must give Money(1250).
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12,50"));
        SaveWindowPng(&dialog, "new_user_first_entry");
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    });
    long last = LastRowOf("Baker");
    ASSERT_GE(last, 0);
    EXPECT_EQ(Rows().GetItemText(last, 6), MoneyTextOrBlank(Money(1250), frame->TheBooks().Preferences().CommaSeparator()));

    PressNewTransaction([&](MouvementCC& dialog) {
        PickDay(dialog, today);
        PressKey(dialog, 'b');
        PressKey(dialog, 'a');
        // The first entry has made Baker a known third party, so two letters are enough to
        // complete the name. The instrument and category are then filled in without being chosen.
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Baker");
        EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), Label("Check")) << "the prototype written by the first entry";
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Alimentation");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "3,20"));
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    });
    // Both Baker rows listed, the second with its own amount.
    std::vector<wxString> bakerAmounts;
    for (long row = 0; row < Rows().GetItemCount(); ++row)
        if (Rows().GetItemKind(row) == RowKind::Transaction && Rows().GetItemText(row, 5) == "Baker")
            bakerAmounts.push_back(Rows().GetItemText(row, 6));
    // The rows lie in date order and the second entry has the earlier date, so the amounts are
    // sorted to make the comparison independent of it. The sort is by text: 12,50 comes before
    // 3,20 because 1 precedes 3, hence the order expected below.
    std::sort(bakerAmounts.begin(), bakerAmounts.end());
    EXPECT_EQ(bakerAmounts, (std::vector<wxString>{MoneyTextOrBlank(Money(1250), frame->TheBooks().Preferences().CommaSeparator()),
                                                   MoneyTextOrBlank(Money(320), frame->TheBooks().Preferences().CommaSeparator())}));

    PressNewTransaction([&](MouvementCC& dialog) {
        PickDay(dialog, today);
        // The transfer button asks for the account to credit. Only the date and amount are given
        // besides, and OK must already be enabled: the other account's name becomes the third
        // party, as the check on Joint below confirms.
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).TransferButton()), CreditAccount("Joint").Describe("the account to credit"));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "20,00"));
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    });
    EXPECT_GE(LastRowOf("Joint"), 0);
    EXPECT_EQ(
        frame->Display().ShownFigures().balances.openToDate,
        ComputeBalances(*AnnualOnDisk(frame), "Courant", frame->TheBooks().Exercise().Today(), frame->Display().OpeningBalance()).openToDate);
    SaveWindowPng(frame, "new_user_courant");

    frame->DisplayChosenAccount("Joint");
    bool credited = false;
    // Both conditions must hold on the same row: Courant as the third party and 20.00, or
    // Money(2000), in column 7. A match on only one of them does not count.
    for (long i = 0; i < Rows().GetItemCount(); ++i)
        credited = credited || (Rows().GetItemText(i, 5) == "Courant" &&
                                Rows().GetItemText(i, 7) == MoneyTextOrBlank(Money(2000), frame->TheBooks().Preferences().CommaSeparator()));
    EXPECT_TRUE(credited) << "the transfer shows in the credited account";
    SaveWindowPng(frame, "new_user_joint");
}

} // namespace

namespace {

// Confirms the prototype edit with another category.
AnswerDialog<Prototype> RecategorisePrototype()
{
    // The modal hook answers in place of showing the dialog, so the usual filling of its controls
    // at opening does not take place and is asked for here.
    return AnswerDialog<Prototype>([](Prototype* dialog) -> int {
        dialog->TransferDataToWindow();
        wxTreeCtrl* tree = PrototypeEditParts(dialog).categoryTree;
        wxTreeItemIdValue cookie;
        // Only the direct children of the root are visited, with the cookie carrying the position
        // from one call to the next. If the name is absent, the selection stays as it was.
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            if (tree->GetItemText(item) == "Alimentation")
                tree->SelectItem(item);
        }
        // Confirm is the dialog's own acceptance. If it refuses, the answer is Cancel, the
        // prototype keeps Loisirs and the category check in the test fails.
        return dialog->Confirm() ? wxID_OK : wxID_CANCEL;
    });
}

TEST_F(NewTransactionCommand, MonthlyRentRepeatedAndItsPrototypeEdited)
{
    PressNewTransaction([&](MouvementCC& dialog) {
        PickDay(dialog, today);
        EntryParts(dialog).ThirdPartyText()->SetValue("Landlord");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "650.00"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), Label("Check")));
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        // Set up before the button is clicked, because the click opens a second modal dialog on
        // top of the entry dialog.
        ModalActor<Repetition> repeat([&](Repetition& shown) {
            // December has nothing left to complete, so the count is typed.
            const RepetitionParts parts(&shown);
            EXPECT_TRUE(TypeInto(parts.times, "3"));
            SaveWindowPng(&shown, "rent_repetition");
            ClickButton(parts.ok);
        }, 20);
        ClickButton(EntryParts(dialog).RepetitionButton());
        EXPECT_TRUE(repeat.Acted());
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        // The copies are written with the transaction, and told about then.
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).OkButton()), wxExpectModal<wxMessageDialog>(wxID_OK)
                                                          .Describe("3 Pending future transactions recorded"));
    });
    EXPECT_GE(LastRowOf("Landlord"), 0);
    {
        // Closed before the program writes again: an open read would keep it from writing.
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        // One query checks number, amount and first date together: 650.00 is stored as 65000, and
        // a copy with another amount would lower the count below 3.
        wxSQLite3ResultSet pending = onDisk->ExecuteQuery(
            "SELECT COUNT(*), MIN(DateOperation) FROM MouvementsEnAttente WHERE Tier = 'Landlord' AND Montant = '65000'");
        ASSERT_TRUE(pending.NextRow());
        EXPECT_EQ(pending.GetInt(0), 3);
        // The first copy falls a month after the transaction itself. From 31 January, wxDateSpan
        // gives the last day of February, and the program must arrive at the same date.
        EXPECT_EQ(pending.GetAsString(1), (today + wxDateSpan::Months(1)).FormatISODate());
    }

    ModalActor<GestionPrototypes> manage([&](GestionPrototypes& shown) {
        const PrototypeListParts parts(&shown);
        const long row = parts.list->FindItem(-1, "Landlord");
        ASSERT_NE(row, -1);
        ASSERT_TRUE(ClickListRow(parts.list, row));
        // The button becomes enabled only after the selection has been handled, so the click has
        // to wait for it.
        ASSERT_TRUE(WaitFor([&] { return parts.modify->IsEnabled(); }));
        wxTEST_DIALOG(ClickButton(parts.modify), RecategorisePrototype().Describe("the prototype edit"));
        SaveWindowPng(&shown, "rent_prototypes");
        ClickButton(parts.finished);
    }, 20);
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_TRANSACTION_PROTOTYPES));
    ASSERT_TRUE(WaitFor([&] { return manage.Acted(); }));
    // The third parties and categories of the prototypes are parallel lists, read here at one
    // index. The lists in memory must show the edit without a restart.
    const int index = frame->TheBooks().Lists().Prototypes().thirdParties.Index("Landlord");
    ASSERT_NE(index, wxNOT_FOUND);
    EXPECT_EQ(frame->TheBooks().Lists().Prototypes().categories[index], "Alimentation");

    PressNewTransaction([&](MouvementCC& dialog) {
        PickDay(dialog, today); // the third party is typed once the date is chosen
        PressKey(dialog, 'L');
        // One letter completes the name, and the category must be the edited Alimentation, not the
        // Loisirs of the original transaction. The wait allows for the fields being filled after
        // the key press returns.
        EXPECT_TRUE(WaitFor([&] { return EntryParts(dialog).CategoryText()->GetValue() == "Alimentation"; }));
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Landlord");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Alimentation");
        SaveWindowPng(&dialog, "rent_prefilled");
    });
}

} // namespace
