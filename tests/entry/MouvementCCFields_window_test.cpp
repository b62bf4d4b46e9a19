// The entry dialog's fields acted on as a person does: keys in the third party, a pick with its
// prototype, instruments, categories, the transfer set-up, the amount and the bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <wx/uiaction.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include "app/FeatureWindowOpener.h"
#include "entry/CAVCreditTransaction.h"
#include "entry/Repetition.h"
#include "entry/entry_dialog_fixture.h"
#include "entry/entry_fixture.h"
#include "entry/entry_setup.h"
#include "entry/entry_window_support.h"
#include "refdata/Categories.h"
#include "support/CategoryParts.h"
#include "support/EntryDialogParts.h"
#include "support/ModalActor.h"
#include "support/ModalDriver.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/transfer_pairs.h"
#include "store/program_clock.h"

namespace {

// Runs the entry dialog by itself, without the frame. Record makes the input, Run shows the dialog
// and lets the test act on it, and the fixture's lists and bases stand for what the frame would
// hold. The lists are read when the dialog gets its record, so a test that adds to them does so
// before Run.
class EntryFields : public EntryDialogBases {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the lines below add to its lists and write to its calendar
        // base.
        EntryDialogBases::SetUp();
        hostWindows = &windows;
        // Holds the program's clock at 15 June 2024, so that nothing here depends on the day the
        // test runs. The former clock is kept for TearDown.
        previousClock = SetProgramClock([] { return wxDateTime(15, wxDateTime::Jun, 2024); });
        // Labels, names and senses are read side by side: an entry at one index in one list
        // belongs to the entry at that index in the others. The labels start as a copy of the
        // names, and each instrument added afterwards is pushed on all three.
        instrumentLabels = instrumentNames;
        instrumentLabels.push_back("Visa");
        instrumentNames.push_back("Visa");
        instrumentSens.push_back("D");
        instrumentLabels.push_back("Card debit");
        instrumentNames.push_back("Card debit");
        instrumentSens.push_back("D");
        // A colon parts a main category from its sub-category. Alimentation has two and so cannot
        // be chosen itself, while Loisirs and Cotisation have none and can.
        for (const char* category : {"Alimentation", "Alimentation:Pain", "Alimentation:Viande", "Loisirs",
                                     "Cotisation"})
            categories.push_back(category);
        // The names share their first letter on purpose: "b" completes to Baker, the first of
        // them, and "bu" is needed to get to Butcher.
        for (const char* name : {"Baker", "Bank", "Butcher"})
            tiers.push_back(name);
        mostUsed.push_back("Butcher");
        // The four prototype lists run in parallel too, one entry in each per third party, an
        // empty one included. Leaving out a bank would shift those of the third parties after it.
        prototypeTiers.push_back("Baker");
        prototypeInstruments.push_back("Check");
        prototypeCategories.push_back("Alimentation:Pain");
        prototypeBanks.push_back("");
        // Butcher's prototype names an instrument that the account does not have, for the tests in
        // which a prototype cannot be applied.
        prototypeTiers.push_back("Butcher");
        prototypeInstruments.push_back("Dividends"); // not an instrument of a checking account
        prototypeCategories.push_back("Alimentation:Viande");
        prototypeBanks.push_back("");
        // Account A's card days are what the card test rests on: with them a payment of 26 March
        // is booked on 30 April. The other two give a transfer somewhere to go, and Pro the fields
        // of a professional account.
        calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, CardCutoffDay, CardDebitDay, Type, Etablissement) "
                               "VALUES ('A', '25', '99', 'Checking', 'Banque Sud'), ('B', '0', '99', 'Checking', ''),"
                               "('Pro', '0', '99', 'Checking Pro', '')");
    }

    // The clock belongs to the whole program, so it is put back or the next test would still live
    // in June 2024.
    void TearDown() override { SetProgramClock(previousClock); }

    // A new transaction on the account. The type is passed apart from the account's row in the
    // base, so a test can have A opened as a loan without changing the base.
    MouvementCCDTX Record(const wxString& account = "A", const wxString& type = "Checking")
    {
        MouvementCCDTX record = DialogRecord(account, type, kCalendar2024);
        record.choices.cardPaymentSystem = "Visa";
        record.account.bank = "Banque Sud";
        return record;
    }

    // Runs the dialog on a record; the action acts once the set-up is done, then the dialog is
    // abandoned unless the action ended it. The lists keep what it handed back, as the frame's do.
    int Run(const MouvementCCDTX& record, const std::function<void(MouvementCC&)>& action)
    {
        MouvementCC dialog(nullptr, "Financial account operation");
        dialog.SetRecord(record, DialogBases());
        // The lambda runs while the dialog is modal. RunModal comes back when the dialog has
        // ended, which gives the result handed on to the test.
        const int result = RunModal(dialog, [&] {
            // Acting before the set-up is done would hit fields still being filled. Returning here
            // leaves the failure on record without running the action.
            if (!WaitForSetUp(dialog)) {
                ADD_FAILURE() << "no set-up";
                return;
            }
            action(dialog);
            // An action that pressed OK or Return has already ended the dialog. Any other, one
            // stopped by an ASSERT among them, leaves it open, and without this press the modal
            // loop would go on.
            if (dialog.IsModal())
                ClickButton(EntryParts(dialog).CancelButton());
        });
        // Done for an abandoned dialog as well as for an accepted one.
        KeepDialogChanges(dialog.Result());
        return result;
    }

    ProgramClock previousClock;
    FeatureWindowOpener windows;
};

TEST_F(EntryFields, TypedThirdPartyIsCompletedAndItsPrototypeFillsTheRest)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        // One key gives the whole name, with the caret left after the typed letter. The rest of
        // the name is a proposal that the next letter may replace.
        PressKey(dialog, 'b');
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Baker");
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetInsertionPoint(), 1);
        EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), "Check");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Alimentation:Pain");
        // The "e" goes in at the caret and takes the place of the proposed "aker", which leaves
        // "Be". No name starts that way, so what Baker's prototype had filled in is emptied again.
        PressKey(dialog, 'e');
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Be");
        EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), "") << "no third party of that name";
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "");
        // Two Backspaces for the two letters typed, down to an empty field. Neither of them may
        // bring a completion back.
        PressKey(dialog, 0, WXK_BACK);
        PressKey(dialog, 0, WXK_BACK);
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "");
        // Delete arrives with a character code of its own. A type-ahead that took any code for a
        // letter would put it in the field.
        PressKey(dialog, WXK_DELETE, WXK_DELETE);
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "") << "Delete carries no character";
    });
}

TEST_F(EntryFields, PickedPrototypeWithAnUnusableInstrumentClearsIt)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        // The name itself is kept. The instrument does not fit the account, and the category of
        // the same prototype is dropped with it rather than filled in alone.
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).MostUsedList(), "Butcher"));
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Butcher");
        EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), "");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "");
        // The result is checked beside the fields, since the result is what gets stored: an
        // instrument cleared on the screen but left in the record would still be written.
        EXPECT_EQ(dialog.Result().instrument, "");
        EXPECT_EQ(dialog.Result().debitCredit, "");
        // A usable prototype after an unusable one fills everything again, and the sense comes
        // back with the instrument.
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).MostUsedList(), "Baker"));
        EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), "Check");
        EXPECT_EQ(dialog.Result().debitCredit, "D");
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Baker");
    });
}

TEST_F(EntryFields, CardPaymentSystemIsACardDebitBookedOnTheDebitDay)
{
    Run(Record(), [&](MouvementCC& dialog) {
        // One day past the card's cut-off of 25, so the payment falls in the next period.
        PickDay(dialog, wxDateTime(26, wxDateTime::Mar, 2024));
        // Typed before the instrument, to show that the card's name is put in front of an existing
        // note and does not replace it.
        EXPECT_TRUE(TypeInto(EntryParts(dialog).NoteText(), "lunch"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Visa"));
        EXPECT_EQ(EntryParts(dialog).NoteText()->GetValue(), "Visa - lunch");
        EXPECT_EQ(dialog.Result().note, "Visa - lunch");
        // The user picks Visa, but the transaction is stored as a card debit. The name of the card
        // survives in the note alone.
        EXPECT_EQ(dialog.Result().instrument, "Card debit");
        EXPECT_EQ(dialog.Result().debitCredit, "D");
        // 26 March is after the 25th, so the debit moves on to the following month and falls on
        // its last day, 30 April 2024.
        EXPECT_EQ(dialog.Result().accountingDate, (CivilDate{2024, 4, 30}));
        // Any booking delay belongs to the card: with a check the accounting date is the day of
        // the transaction again.
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Check"));
        EXPECT_EQ(dialog.Result().accountingDate, (CivilDate{2024, 3, 26}));
    });
}

TEST_F(EntryFields, SecondYearEndValueIsRefused)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        // The amount comes first because the note made by the instrument quotes it.
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "1234,56"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Year-end value"));
        // The instrument fills the other fields by itself: the account's bank becomes the third
        // party and the instrument's name the category. The tree is then held, as the category is
        // no longer the user's to choose.
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Banque Sud");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Year-end value");
        EXPECT_EQ(dialog.Result().note, "Recorded value: 1234,56");
        EXPECT_FALSE(EntryParts(dialog).CategoryTree()->IsEnabled());
        EXPECT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        // Stored through OK, so that the second dialog finds a value for the year in the base.
        ClickButton(EntryParts(dialog).OkButton());
    });
    Run(Record(), [&](MouvementCC& dialog) {
        // The message has to come up during the pick. The expectation answers it with OK, and also
        // fails the test if no message is shown.
        wxTEST_DIALOG(ChooseInList(EntryParts(dialog).InstrumentList(), "Year-end value"),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("only one Year-end value"));
        // The refused instrument leaves nothing behind, neither its own name nor the category it
        // would have set.
        EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), "");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "");
    });
}

TEST_F(EntryFields, MainCategoryWithSubCategoriesIsNoChoiceAndFeeProposesACard)
{
    // Cards 9 and 10 of 2024. The next number is 11 when the part after the dash is compared as a
    // number. Compared as text, "9" would come after "10" and the proposal would be 10, a number
    // already taken.
    calendar.ExecuteUpdate("INSERT INTO Tiers (Tier, NCarte) VALUES ('M', '2024-9'), ('N', '2024-10')");
    MouvementCCDTX record = Record("Pro", "Checking Pro");
    record.account.cardNumbers = true;
    Run(record, [&](MouvementCC& dialog) {
        // A category is chosen first so that the field has something to lose: on an empty field
        // the next check would pass even if the click did nothing.
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        // The result is not checked, as this click is expected not to end in a choice.
        ChooseCategory(dialog, "Alimentation");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "");
        ASSERT_TRUE(ChooseCategory(dialog, "Cotisation"));
        // The fee's category is what turns the card field on and has a number proposed there.
        EXPECT_TRUE(EntryParts(dialog).CardText()->IsEnabled());
        EXPECT_EQ(EntryParts(dialog).CardText()->GetValue(), "11");
        // A right click on the chosen category takes it back.
        wxRect chosen;
        // The rectangle of the label alone, not of the whole row, so that its middle is a point on
        // the text.
        ASSERT_TRUE(EntryParts(dialog).CategoryTree()->GetBoundingRect(EntryParts(dialog).CategoryTree()->GetSelection(), chosen, true));
        // Counted before the click. The click reaches the program later, and a count taken after
        // it might already include the release and leave the wait below without an end.
        const int before = MouseReleasesSeen();
        ASSERT_TRUE(ClickControlAt(EntryParts(dialog).CategoryTree(), MiddleOf(chosen), wxMOUSE_BTN_RIGHT));
        ASSERT_TRUE(WaitFor([&] { return MouseReleasesSeen() > before; }));
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "");
        EXPECT_EQ(dialog.Result().category, "");
    });
}

// Down and Up in the tree go from one category that can be chosen to the next: a main category with
// sub-categories is passed, never lit with the field emptied.
TEST_F(EntryFields, ArrowsInTheTreeStepOverMainCategoriesWithSubCategories)
{
    // No category is chosen at the start, so the first Down has to pass over Alimentation to get
    // to Pain.
    Run(Record(), [&](MouvementCC& dialog) {
        wxTreeCtrl* tree = EntryParts(dialog).CategoryTree();
        // The arrows go to the window that has the keyboard, and the focus may arrive a moment
        // after it is asked for.
        tree->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == tree; }));
        // The walk goes Pain, Viande, Cotisation, then back. Up from Cotisation finds Viande, the
        // last sub-category. The last Up starts on Pain, where nothing but the main category is
        // above it, so it has to stay there with the field still filled.
        const struct {
            int key;
            const char* chosen;
        } steps[] = {{WXK_DOWN, "Alimentation:Pain"}, {WXK_DOWN, "Alimentation:Viande"}, {WXK_DOWN, "Cotisation"},
                     {WXK_UP, "Alimentation:Viande"}, {WXK_UP, "Alimentation:Pain"}, {WXK_UP, "Alimentation:Pain"}};
        for (const auto& step : steps) {
            ASSERT_TRUE(PressRealKey(step.key));
            EXPECT_TRUE(WaitFor([&] { return EntryParts(dialog).CategoryText()->GetValue() == step.chosen; }))
                << step.chosen << " / " << EntryParts(dialog).CategoryText()->GetValue();
            // The field is compared first, with a wait, because the key is handled later; the
            // result must agree with it at the same moment.
            EXPECT_EQ(dialog.Result().category, step.chosen);
            EXPECT_TRUE(tree->GetSelection().IsOk());
        }
    });
}

// A third party typed that none of the names knows empties the category: the field, and the tree,
// which lights nothing; a prototype's category lights no other either.
TEST_F(EntryFields, AnUnknownThirdPartyLeavesNoCategoryLit)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        wxTreeCtrl* tree = EntryParts(dialog).CategoryTree();
        // Lights a row first. With nothing lit beforehand, the check that nothing is lit would
        // prove nothing.
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        ASSERT_TRUE(tree->GetSelection().IsOk());
        ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Zorro"));
        EXPECT_TRUE(WaitFor([&] { return EntryParts(dialog).CategoryText()->GetValue().empty(); }));
        // The tree is checked apart from the field: emptying the text does not by itself take the
        // selection off the row.
        EXPECT_FALSE(tree->GetSelection().IsOk());
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Baker"));
        EXPECT_TRUE(WaitFor([&] { return EntryParts(dialog).CategoryText()->GetValue() == "Alimentation:Pain"; }));
        // Either nothing or another row may be lit. What is ruled out is the former choice staying
        // lit beside a field that names another category.
        EXPECT_FALSE(tree->GetSelection().IsOk() && tree->GetItemText(tree->GetSelection()) == "Loisirs");
    });
}

// The category the tree lights: a sub-category under its main one.
wxString LitCategory(wxTreeCtrl* tree)
{
    // Gives the text in the form the category field uses, so the two can be compared directly.
    // Nothing lit gives an empty text.
    const wxTreeItemId lit = tree->GetSelection();
    if (!lit.IsOk())
        return wxString();
    // An item right below the root is a main category and stands by its own name. One level down
    // the parent's name goes in front: Pain under Alimentation becomes "Alimentation:Pain".
    const wxTreeItemId parent = tree->GetItemParent(lit);
    return !parent.IsOk() || parent == tree->GetRootItem() ? tree->GetItemText(lit)
                                                           : tree->GetItemText(parent) + ":" + tree->GetItemText(lit);
}

// Whatever else changes the category field, the tree lights the field's category or nothing: a row
// of another category left lit is taken for the choice, and the arrows would go on from it.
TEST_F(EntryFields, EveryPathThatChangesTheCategoryKeepsTheTreeInAgreement)
{
    // Each entry holds one way to change the field and the category expected there afterwards. An
    // empty one means that the field is emptied. A new way of changing the category belongs in
    // this table, as the loop below gives it the same check.
    const struct {
        const char* path;
        std::function<void(MouvementCC&)> act;
        const char* category;
    } paths[] = {
        {"an unknown name typed", [](MouvementCC& dialog) { EXPECT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Zorro")); }, ""},
        {"a name typed with its prototype",
         [](MouvementCC& dialog) { EXPECT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Baker")); }, "Alimentation:Pain"},
        {"a name picked with its prototype",
         [](MouvementCC& dialog) { EXPECT_TRUE(ChooseInList(EntryParts(dialog).MostUsedList(), "Baker")); }, "Alimentation:Pain"},
        {"a name picked whose prototype does not fit",
         [](MouvementCC& dialog) { EXPECT_TRUE(ChooseInList(EntryParts(dialog).MostUsedList(), "Butcher")); }, ""},
        {"a valuation instrument",
         [](MouvementCC& dialog) { EXPECT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Update value")); }, "Update value"},
        {"the transfer set up",
         [](MouvementCC& dialog) {
             // The picker opens within the click, so its answer has to be ready around the click.
             wxTEST_DIALOG(ClickButton(EntryParts(dialog).TransferButton()), CreditAccount("B").Describe("the account to credit"));
         },
         "Account to account transfer"},
        {"a main category with sub-categories clicked", [](MouvementCC& dialog) { ChooseCategory(dialog, "Alimentation"); }, ""},
    };
    for (const auto& each : paths) {
        SCOPED_TRACE(each.path);
        // Neither "?" is a possible outcome: a run stopped by an ASSERT leaves them, and the first
        // check fails on them.
        wxString field = "?", lit = "?";
        // A dialog of its own for every path, each starting with Loisirs lit. No path can lean on
        // the state another one left.
        Run(Record(), [&](MouvementCC& dialog) {
            PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
            wxTreeCtrl* tree = EntryParts(dialog).CategoryTree();
            ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
            ASSERT_EQ(LitCategory(tree), "Loisirs");
            each.act(dialog);
            // A wait that runs out is no failure here. The values are read below and compared
            // after the dialog, where the message names what was found.
            WaitFor([&] { return EntryParts(dialog).CategoryText()->GetValue() == each.category; });
            // A main category clicked is taken back once the click is over.
            WaitFor([&] { return LitCategory(tree).empty() || LitCategory(tree) == each.category; });
            // Copied while the dialog lives, since its controls are gone once Run has come back.
            field = EntryParts(dialog).CategoryText()->GetValue();
            lit = LitCategory(tree);
        });
        EXPECT_EQ(field, each.category);
        // Nothing lit is accepted as well, because a category such as the transfer's or a
        // valuation's need not have a row in the tree.
        EXPECT_TRUE(lit.empty() || lit == field) << "the tree lights " << lit;
    }
}

TEST_F(EntryFields, TransferSetUpPicksTheAccountToCredit)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "20,00"));
        // Answers the picker with B. The fields below are then set by the transfer and not by
        // anything typed.
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).TransferButton()), CreditAccount("B").Describe("the account to credit"));
        EXPECT_FALSE(EntryParts(dialog).ThirdPartyText()->IsEnabled()) << "the transfer holds its third party";
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "B");
        EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), "Transfer sent");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Account to account transfer");
        EXPECT_FALSE(EntryParts(dialog).InstrumentList()->IsEnabled());
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled()) << "an account's name is a transfer's third party";
        ClickButton(EntryParts(dialog).OkButton());
    });
    // One entry writes two rows. The second is the other side: booked on B, with A as its third
    // party, received instead of sent, and a credit of the same 2000, which is the 20,00 typed.
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].Contains("|B|2024-05-10|2024-05-10|Transfer received|A|C|2000|"));
}

// The transfer set-up holds what the transfer decides, the category tree among them; a second
// set-up cancelled leaves the transfer in force.
TEST_F(EntryFields, TransferSetUpHoldsItsFieldsAndACancelledOneKeepsThem)
{
    // No amount is typed before the set-up: the fields are held by the choice of the account and
    // do not wait for one.
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).TransferButton()), CreditAccount("B").Describe("the account to credit"));
        // Used twice with the same expectations, so that a cancelled second set-up is measured
        // against exactly what the first one gave.
        const auto expectHeld = [&](const char* when) {
            EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "B") << when;
            EXPECT_FALSE(EntryParts(dialog).ThirdPartyText()->IsEnabled()) << when;
            EXPECT_FALSE(EntryParts(dialog).InstrumentList()->IsEnabled()) << when;
            EXPECT_FALSE(EntryParts(dialog).CategoryTree()->IsEnabled()) << when;
            EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Account to account transfer") << when;
        };
        expectHeld("set up");
        // The picker left without a choice ("nobody" is no account of the list).
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).TransferButton()), CreditAccount("nobody").Describe("cancelled"));
        expectHeld("after a cancelled set-up");
        // Typed after the cancelled set-up, to show that the transfer can still be finished and
        // accepted.
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "20,00"));
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
        ClickButton(EntryParts(dialog).OkButton());
    });
    // Two rows alone would not show that they belong together. An empty list of faults says that
    // each side has its match.
    EXPECT_EQ(TransferPairFaults(folder.Path()), std::vector<wxString>());
    EXPECT_EQ(Rows(calendar, "Mouvements").size(), 2u);
}

// In an edit, the set-up gives a transfer another account, its other side moving there, or makes a
// plain check a transfer, with a new other side numbered in the general base.
TEST_F(EntryFields, ASetUpInAnEditMovesOrMakesTheOtherSide)
{
    const wxString transfer = "Account to account transfer";
    // Filled by the seeding with the number each named row received. The edits below need it to
    // point at their row.
    SeededOrdinals ordinals;
    SeedMovements(
        calendar, general,
        {{"sent", {"A", "2024-05-10", "D", "2000", "B", "Account to account transfer", "", "", "", "", "Transfer sent"}},
         {"received",
          {"B", "2024-05-10", "C", "2000", "A", "Account to account transfer", "", "", "", "", "Transfer received"}},
         {"check", {"A", "2024-05-10", "D", "2000", "Baker", "Alimentation", "", "", "", ""}}},
        ordinals);
    // Two edits on the same base, one after the other: first a transfer sent to B, then a plain
    // check. Both are on account A and both are sent to Pro.
    for (const auto& [key, tier, instrument, category] :
         {std::array<const char*, 4>{"sent", "B", "Transfer sent", "Account to account transfer"},
          std::array<const char*, 4>{"check", "Baker", "Check", "Alimentation"}}) {
        SCOPED_TRACE(key);
        MouvementCCDTX record = Record();
        // Marks the record as an edit. The number then tells which stored row is replaced, so the
        // fields set here repeat what was seeded for that row.
        record.row.newMovement = false;
        record.row.ordinal = ordinals[key];
        record.row.operationDate = record.row.accountingDate = CivilDate{2024, 5, 10};
        record.row.thirdParty = tier;
        record.row.amount = Money(2000);
        record.row.instrument = instrument;
        record.row.category = category;
        Run(record, [&](MouvementCC& dialog) {
            // For the transfer this moves B's received row to Pro. The check had no other side, so
            // one is made on Pro.
            wxTEST_DIALOG(ClickButton(EntryParts(dialog).TransferButton()), CreditAccount("Pro").Describe("the account to credit"));
            EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Pro");
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
            ClickButton(EntryParts(dialog).OkButton());
        });
    }
    // Each row without its number: the new side's is the general base's to give.
    std::vector<wxString> rows;
    // Sorting is needed as well: the order in which the rows come back is not what is under test,
    // and with the numbers cut off there is nothing else to tell them by.
    for (const wxString& row : Rows(calendar, "Mouvements"))
        rows.push_back(row.AfterFirst('|'));
    std::sort(rows.begin(), rows.end());
    // Three rows were seeded and four are expected: the two sides of the moved transfer and the
    // two of the new one. B has none left, and the check's former third party and category are
    // gone.
    EXPECT_EQ(rows, (std::vector<wxString>{
                        "A|2024-05-10|2024-05-10|Transfer sent|Pro|D|2000|" + transfer + "|||0||",
                        "A|2024-05-10|2024-05-10|Transfer sent|Pro|D|2000|" + transfer + "|||0||",
                        "Pro|2024-05-10|2024-05-10|Transfer received|A|C|2000|" + transfer + "|||0||",
                        "Pro|2024-05-10|2024-05-10|Transfer received|A|C|2000|" + transfer + "|||0||"}));
    EXPECT_EQ(TransferPairFaults(folder.Path()), std::vector<wxString>());
}

// An edited transfer keeps its two accounts: its third party, instrument and category stay the
// transfer's, even after a new date, and it does not become a composite, while its amount and note
// may change.
TEST_F(EntryFields, AnEditedTransferKeepsItsAccounts)
{
    // This record is not seeded in the base. The dialog is looked at and abandoned, so no stored
    // row is needed.
    MouvementCCDTX record = Record();
    record.row.newMovement = false;
    record.row.operationDate = CivilDate{2024, 5, 10};
    record.row.thirdParty = "B";
    record.row.amount = Money(2000);
    record.row.instrument = "Transfer sent";
    record.row.category = "Account to account transfer";
    Run(record, [&](MouvementCC& dialog) {
        // A new day is picked before the checks, because picking one is a step that could turn
        // fields back on.
        PickDay(dialog, wxDateTime(12, wxDateTime::May, 2024));
        EXPECT_FALSE(EntryParts(dialog).ThirdPartyText()->IsEnabled());
        EXPECT_FALSE(EntryParts(dialog).MostUsedList()->IsEnabled());
        EXPECT_FALSE(EntryParts(dialog).InstrumentList()->IsEnabled());
        EXPECT_FALSE(EntryParts(dialog).CategoryTree()->IsEnabled());
        EXPECT_FALSE(EntryParts(dialog).CompositeButton()->IsEnabled()) << "a transfer's mirror has no lines";
        EXPECT_TRUE(EntryParts(dialog).AmountText()->IsEnabled());
        EXPECT_TRUE(EntryParts(dialog).NoteText()->IsEnabled());
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "B");
    });
    // The record is used again with another third party and instrument, its category being left as
    // the transfer's. The fields open up all the same, so the category alone is not what holds
    // them.
    record.row.thirdParty = "Baker";
    record.row.instrument = "Check";
    Run(record, [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(12, wxDateTime::May, 2024));
        EXPECT_TRUE(EntryParts(dialog).ThirdPartyText()->IsEnabled()) << "a plain transaction's third party changes";
    });
}

// An old row's stored date that reads as no date stands as it is: shown as its text falls in the
// display order, and left as stored by an edit of something else. An empty one waits for a day.
TEST_F(EntryFields, AnEditKeepsAStoredDateThatReadsAsNone)
{
    // One stored date and what becomes of it. The text shown and the text written are apart
    // because the first is in display order while the second must be the stored text, unchanged,
    // as long as no day is picked.
    struct Case {
        const char* stored;
        const char* shown;
        bool taken; // OK waits for no day
        const char* written;
    };
    // The stored text is split at its dashes and turned round without being checked as a date:
    // 2024-02-30 shows as 30-02-2024, and 2024-02, which has no day, as -02-2024. The empty date
    // is the one case that OK waits for.
    for (const Case& c : {Case{"2024-02-30", "30-02-2024", true, "2024-02-30"},
                          Case{"2024-02", "-02-2024", true, "2024-02"}, Case{"", "", false, "2024-05-12"}}) {
        SCOPED_TRACE(c.stored);
        // The cases share one base. Emptying the table leaves one row to compare in each of them.
        calendar.ExecuteUpdate("DELETE FROM Mouvements");
        SeededOrdinals ordinals;
        SeedMovements(calendar, general,
                      {{"check", {"A", c.stored, "D", "2000", "Baker", "Alimentation", "", "", "", ""}}}, ordinals);
        MouvementCCDTX record = Record();
        record.row.newMovement = false;
        record.row.ordinal = ordinals["check"];
        // Keeps the stored text even where it is no date, which a plain calendar date could not
        // carry to the dialog and back.
        record.row.operationDate = record.row.accountingDate = RowDay::FromStored(c.stored);
        record.row.thirdParty = "Baker";
        record.row.amount = Money(2000);
        record.row.instrument = "Check";
        record.row.category = "Alimentation";
        const int result = Run(record, [&](MouvementCC& dialog) {
            EXPECT_EQ(EntryParts(dialog).DateText()->GetValue(), c.shown);
            // Without any date OK is off until a day is picked, and the day picked, 12 May, is
            // then the one written.
            if (!c.taken) {
                EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
                PickDay(dialog, wxDateTime(12, wxDateTime::May, 2024));
            }
            // A change of the note, so that there is something to store while the date is left
            // alone.
            EXPECT_TRUE(TypeInto(EntryParts(dialog).NoteText(), "pain"));
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
            ClickButton(EntryParts(dialog).OkButton());
        });
        EXPECT_EQ(result, wxID_OK);
        // The whole row is compared: the same number, the date twice, as transaction and
        // accounting date, and the new note. That it is the one row in the table also shows that
        // the edit replaced it and did not add another.
        EXPECT_EQ(Rows(calendar, "Mouvements"),
                  std::vector<wxString>{ordinals["check"] + "|A|" + c.written + "|" + c.written +
                                        "|Check|Baker|D|2000|Alimentation||pain|0||"});
    }
}

TEST_F(EntryFields, CalendarMonthChangeEmptiesTheDate)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EXPECT_EQ(EntryParts(dialog).DateText()->GetValue(), "10-05-2024");
        // Page Down steps to the next month, which is no chosen day.
        ASSERT_TRUE(PressRealKey(WXK_PAGEDOWN));
        // The calendar has moved to 10 June while the field must be empty. The mere position of
        // the calendar is not taken for the date of the transaction.
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).Calendar()->GetDate().IsSameDate(wxDateTime(10, wxDateTime::Jun, 2024)); }));
        EXPECT_EQ(EntryParts(dialog).DateText()->GetValue(), "");
        // The result is emptied along with the field. Otherwise OK could store the 10 May that is
        // no longer shown.
        EXPECT_EQ(dialog.Result().operationDate, std::nullopt);
        EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
        // A double click is what chooses a day, and the date is back in the field.
        ASSERT_TRUE(DoubleClickCalendarDay(EntryParts(dialog).Calendar(), wxDateTime(12, wxDateTime::Jun, 2024)));
        EXPECT_EQ(EntryParts(dialog).DateText()->GetValue(), "12-06-2024");
    });
}

TEST_F(EntryFields, EmptiedAmountTurnsOkOffAndABadOneTurnsRed)
{
    MouvementCCDTX record = Record();
    // Makes the point the decimal mark, so the amounts of this test are read differently from
    // those with a comma elsewhere.
    record.choices.commaSeparator = false;
    Run(record, [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        // Baker's prototype brings the instrument and the category. With the day picked, the
        // amount is the last thing that can turn OK on or off.
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).MostUsedList(), "Baker"));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12.50"));
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        // An empty amount is missing rather than wrong: it turns OK off, and the red is kept for
        // what cannot be read.
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), ""));
        EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
        // Under the point "1,234" reads 1 234.00; a mark twice is no amount under either mark.
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "1,234"));
        EXPECT_NE(EntryParts(dialog).AmountText()->GetBackgroundColour(), wxColour(255, 0, 0));
        EXPECT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        // The comma above was taken for a thousands mark. Two points in a row fit no reading, so
        // the field turns red and OK goes off.
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12..5"));
        EXPECT_EQ(EntryParts(dialog).AmountText()->GetBackgroundColour(), wxColour(255, 0, 0));
        EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
        // Mending the amount has to undo both, the colour as well as OK.
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "13"));
        EXPECT_NE(EntryParts(dialog).AmountText()->GetBackgroundColour(), wxColour(255, 0, 0));
        EXPECT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
    });
}

TEST_F(EntryFields, LedgerNumberTakesDigitsOnlyAndTheBankCompletes)
{
    // Added before Run, as the dialog completes from the list it is given. The accent goes through
    // U8Entry, here and in the comparison, so that both sides are converted the same way.
    banks.push_back(U8Entry("Crédit Mutuel"));
    banks.push_back("BNP");
    MouvementCCDTX record = Record("Pro", "Checking Pro");
    record.account.ledgerNumbers = true;
    Run(record, [&](MouvementCC& dialog) {
        EXPECT_TRUE(TypeInto(EntryParts(dialog).LedgerText(), "12a")); // kept as typed, said in the field
        // The letter is not swallowed. The field keeps it and its tooltip says what is wrong.
        EXPECT_EQ(EntryParts(dialog).LedgerText()->GetValue(), "12a");
        EXPECT_EQ(EntryParts(dialog).LedgerText()->GetToolTipText(), "Digits only");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).LedgerText(), ""));
        EXPECT_EQ(EntryParts(dialog).LedgerText()->GetToolTipText(), "") << "an empty number is no fault";
        // Typed after a click in the empty field: the bank's name completes it.
        ASSERT_TRUE(ClickControl(EntryParts(dialog).BankText()));
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).BankText(); }));
        wxUIActionSimulator keys;
        // Typed in small letters, and the field ends up with the bank's own spelling: the match
        // ignores case, and the typed letters are replaced by those of the name.
        keys.Text("cr");
        EXPECT_TRUE(WaitFor([&] { return EntryParts(dialog).BankText()->GetValue() == U8Entry("Crédit Mutuel"); }))
            << EntryParts(dialog).BankText()->GetValue();
        SaveWindowPng(&dialog, "entry_fields_pro");
    });
}

} // namespace

namespace {

// A real right click on a list-box row, returning once the program has received its release.
void RightClickRow(wxListBox* list, int index)
{
    // The client area bounds the search, so a row scrolled out of view is not found and ends in
    // the failure below.
    const wxSize size = list->GetClientSize();
    // Looks for a point by trying heights from the top. The row must be hit at y and at y + 4 so
    // that the click at y + 2 falls inside it and not on the border with its neighbour: a row from
    // 40 to 59 is clicked at 42.
    for (int y = 0; y < size.y; ++y)
        if (list->HitTest(wxPoint(20, y)) == index && list->HitTest(wxPoint(20, y + 4)) == index) {
            // The count is taken before the click for the wait to have something to compare with.
            // Returning earlier would let the caller check the list before the click was handled.
            const int before = MouseReleasesSeen();
            EXPECT_TRUE(ClickControlAt(list, wxPoint(20, y + 2), wxMOUSE_BTN_RIGHT));
            EXPECT_TRUE(WaitFor([&] { return MouseReleasesSeen() > before; }));
            return;
        }
    ADD_FAILURE() << "the row " << index << " is not shown";
}

TEST_F(EntryFields, MostUsedNameIsRemovedAfterItsDelete)
{
    // The name is put in the base too, since its removal has to reach both the list and the table.
    calendar.ExecuteUpdate("INSERT INTO MostUsedTiers (Tier, Count) VALUES ('Butcher', 9)");
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        // The list shows the most used names, a separator and then the others, and Bank is among
        // the others.
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).MostUsedList(), "Bank")); // below the separator
        // No answer is prepared for a question here, as none is expected for a name below the
        // separator.
        RightClickRow(EntryParts(dialog).MostUsedList(), EntryParts(dialog).MostUsedList()->FindString("Bank", true));
        // Copies the dialog's lists to the fixture while the dialog is still open, so that the
        // right click can be judged before the next step.
        KeepDialogChanges(dialog.Result());
        EXPECT_EQ(mostUsed.size(), 1u) << "a name below the separator is no most-used name";
        // An ASSERT, because the right click below goes to row 0 and would ask about another name
        // if Butcher were not there.
        ASSERT_EQ(EntryParts(dialog).MostUsedList()->GetString(0), "Butcher");
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).MostUsedList(), "Butcher"));
        // Yes is the answer that removes the name. The question is awaited within the click, so
        // RightClickRow comes back after it has been answered.
        wxTEST_DIALOG(RightClickRow(EntryParts(dialog).MostUsedList(), 0),
                      wxExpectModal<wxMessageDialog>(wxYES).Describe("Delete 'Butcher'?"));
        KeepDialogChanges(dialog.Result());
        EXPECT_TRUE(mostUsed.empty());
        // With the last most-used name gone the separator moves up to the first row.
        EXPECT_EQ(EntryParts(dialog).MostUsedList()->GetString(0), "--------------------");
        // The name was also the one chosen, so the third party is emptied with it.
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "");
    });
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MostUsedTiers"), 0);
}

} // namespace

namespace {

// Answers the life-insurance question with "New funds deposited".
AnswerDialog<CAVCreditTransaction> NewFunds()
{
    return AnswerDialog<CAVCreditTransaction>([](CAVCreditTransaction* dialog) -> int {
        auto* newFunds = DialogPart<wxRadioButton>(dialog, CAVCreditTransaction::ID_NEW_FUNDS);
        // Setting the value from code sends no event in wxWidgets, so on its own it would leave
        // the dialog unaware of the choice.
        newFunds->SetValue(true);
        // Sent: the question is answered by the testing hook and never shown.
        wxCommandEvent click(wxEVT_RADIOBUTTON, newFunds->GetId());
        // The event has to name the button it comes from, as a real click would, for a handler
        // that asks for its source.
        click.SetEventObject(newFunds);
        newFunds->GetEventHandler()->ProcessEvent(click);
        // The choice is handed over as the button's label, which is the text found again in the
        // category "Investment:New funds deposited".
        dialog->Record().Choice = newFunds->GetLabel();
        return wxID_OK;
    });
}

TEST_F(EntryFields, TransferFromALoanAndToALifeInsuranceContract)
{
    // The credited side is stored with the transfer's category.
    const auto creditedRow = [&](const wxString& account) {
        // A row starts with its number, then the account: cutting after the first bar and before
        // the next leaves the account. The first row that matches is given, or an empty text, on
        // which the check for the category fails.
        for (const wxString& row : Rows(calendar, "Mouvements"))
            if (row.AfterFirst('|').BeforeFirst('|') == account)
                return row;
        return wxString();
    };
    // The account is A, as elsewhere, but opened as a loan. The type in the record decides the
    // transfer's category, which is not the usual one here.
    Run(Record("A", "Loan"), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "20,00"));
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).TransferButton()), CreditAccount("B").Describe("the account to credit"));
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Loan acct to current acct");
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    });
    // The credited side has to carry the same special category as the debited one, with A as its
    // third party.
    EXPECT_TRUE(creditedRow("B").Contains("|A|C|2000|Loan acct to current acct|")) << creditedRow("B");
    // Added after the first transfer, as the second is the one that needs it.
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('Vie', 'Life Insurance')");
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "20,00"));
        // Two dialogs come up in this one click, and the answers are used in this order: first the
        // account to credit, then, because that account is a life insurance, the object of the
        // credit.
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).TransferButton()), CreditAccount("Vie").Describe("the account to credit"),
                      NewFunds().Describe("the object of the credit"));
        EXPECT_FALSE(EntryParts(dialog).ThirdPartyText()->IsEnabled()) << "the transfer holds its third party";
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Investment:New funds deposited");
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    });
    EXPECT_TRUE(creditedRow("Vie").Contains("|A|C|2000|Investment:New funds deposited|")) << creditedRow("Vie");
    // The category made of the answer was not in the list before. Storing the transfer must also
    // add it to the table, and once only.
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Categories WHERE Categorie = 'Investment:New funds deposited'"), 1);
}

} // namespace

namespace {

// Looks at the repetition dialog the entry dialog opens and the bases it reads, and abandons it.
AnswerDialog<Repetition> RepetitionSeen(RepetitionDTX* seen, wxSQLite3Database** annualSeen)
{
    // Writes to two variables of the test, which have to outlive the dialog. Cancel is the answer,
    // so the repetition itself stores nothing.
    return AnswerDialog<Repetition>([seen, annualSeen](Repetition* dialog) -> int {
        // A dialog answered by the testing hook is never shown, and showing it is what would
        // normally fill its fields. The call does that by hand before the record is read.
        dialog->TransferDataToWindow();
        *seen = dialog->Record();
        *annualSeen = dialog->Host() != nullptr ? dialog->Host()->AnnualBase() : nullptr;
        return wxID_CANCEL;
    });
}

TEST_F(EntryFields, RepetitionButtonHandsOverTheTransaction)
{
    RepetitionDTX seen;
    // Starts as null, so the check further down also fails if the repetition was never opened or
    // had no host.
    wxSQLite3Database* annualSeen = nullptr;
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EntryParts(dialog).ThirdPartyText()->SetValue("Landlord");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "650,00"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Check"));
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).NoteText(), "rent"));
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).RepetitionButton()), RepetitionSeen(&seen, &annualSeen).Describe("the repetition"));
        // The repetition was cancelled, and the entry must still be there for the user to go on
        // with.
        EXPECT_TRUE(dialog.IsModal()) << "the entry dialog stays open";
    });
    EXPECT_EQ(seen.Compte, "A");
    EXPECT_EQ(seen.Tier, "Landlord");
    // The record holds hundredths: the 650,00 typed is 65000.
    EXPECT_EQ(seen.Amount, Money(65000));
    EXPECT_EQ(seen.Instrument, "Check");
    EXPECT_EQ(seen.Categorie, "Loisirs");
    EXPECT_EQ(seen.Note, "rent");
    EXPECT_EQ(seen.DateOperation, (CivilDate{2024, 5, 10}));
    // The pointers are compared: the repetition must work on the very base the entry was given,
    // not on a second connection to the same file.
    EXPECT_EQ(annualSeen, &calendar);
    // Opening the repetition and leaving it again must not have put any pending row in the base.
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MouvementsEnAttente"), 0);
}

// Typed with real keys: a new name, Tab, the amount; then Ctrl+A over the name and a new one.
// (The fixture's accounts are A, B and Pro: a name typed from "A" would be the account's own.)
TEST_F(EntryFields, TabLeavesTheThirdPartyAndCtrlASelectsIt)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(FocusByClick(EntryParts(dialog).ThirdPartyText()));
        wxUIActionSimulator keys;
        // A name none of the known ones begins with, so the type-ahead has nothing to propose and
        // must leave every letter as typed.
        keys.Text("Zenith Employer");
        EXPECT_TRUE(WaitUntil([&] { return EntryParts(dialog).ThirdPartyText()->GetValue() == "Zenith Employer"; }))
            << EntryParts(dialog).ThirdPartyText()->GetValue();
        keys.Char(WXK_TAB);
        // The next text goes to the control that has the keyboard, so the move is waited for
        // before the amount is typed.
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == EntryParts(dialog).AmountText(); }))
            << "Tab moves on to the amount";
        keys.Text("2450,00");
        EXPECT_TRUE(WaitUntil([&] { return EntryParts(dialog).AmountText()->GetValue() == "2450,00"; }))
            << EntryParts(dialog).AmountText()->GetValue();
        // Looked at again after the amount: leaving the field must not have changed the name.
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Zenith Employer");

        ASSERT_TRUE(FocusByClick(EntryParts(dialog).ThirdPartyText()));
        keys.Char('a', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] {
            long from = 0, to = 0;
            // The whole of "Zenith Employer" is 15 characters, so the selection has to run from 0
            // to 15. A Ctrl+A taken for a typed letter would leave no such selection.
            EntryParts(dialog).ThirdPartyText()->GetSelection(&from, &to);
            return from == 0 && to == 15;
        })) << "Ctrl+A selects the whole name";
        // Typed over the selection, it replaces the former name; if the keys were inserted
        // instead, both names would be in the field.
        keys.Text("Landlord Dupont");
        EXPECT_TRUE(WaitUntil([&] { return EntryParts(dialog).ThirdPartyText()->GetValue() == "Landlord Dupont"; }))
            << EntryParts(dialog).ThirdPartyText()->GetValue();
        // Selected again, Backspace empties it; the type-ahead still completes a known name.
        keys.Char('a', wxMOD_CONTROL);
        keys.Char(WXK_BACK);
        EXPECT_TRUE(WaitUntil([&] { return EntryParts(dialog).ThirdPartyText()->GetValue().empty(); }))
            << EntryParts(dialog).ThirdPartyText()->GetValue();
        // Two letters, because "b" alone completes to Baker. The second has to replace that
        // proposal and find Butcher.
        keys.Text("bu");
        EXPECT_TRUE(WaitUntil([&] { return EntryParts(dialog).ThirdPartyText()->GetValue() == "Butcher"; }))
            << EntryParts(dialog).ThirdPartyText()->GetValue();
    });
}

// A whole transaction from the keyboard: the name completed with its prototype, Tab, the amount,
// Tab to the note, Return.
TEST_F(EntryFields, WholeTransactionTypedWithTabBetweenFields)
{
    const int result = Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(FocusByClick(EntryParts(dialog).ThirdPartyText()));
        wxUIActionSimulator keys;
        // The third letter is typed into a field already completed to Baker, and has to run along
        // the proposal without doubling any letter.
        keys.Text("bak");
        ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).ThirdPartyText()->GetValue() == "Baker"; }))
            << EntryParts(dialog).ThirdPartyText()->GetValue();
        EXPECT_EQ(EntryParts(dialog).InstrumentText()->GetValue(), "Check");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Alimentation:Pain");
        keys.Char(WXK_TAB);
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == EntryParts(dialog).AmountText(); }));
        keys.Text("12,50");
        ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).AmountText()->GetValue() == "12,50"; }))
            << EntryParts(dialog).AmountText()->GetValue();
        // The number of fields between the amount and the note is left open, up to 8 Tabs. Waiting
        // for the focus to move after each one keeps the loop from sending a Tab too many and
        // running past the note.
        for (int tabs = 0; tabs < 8 && wxWindow::FindFocus() != EntryParts(dialog).NoteText(); ++tabs) {
            wxWindow* before = wxWindow::FindFocus();
            keys.Char(WXK_TAB);
            ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() != before; }));
        }
        ASSERT_EQ(wxWindow::FindFocus(), EntryParts(dialog).NoteText()) << "Tab reaches the note";
        keys.Text("bread");
        ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).NoteText()->GetValue() == "bread"; }));
        // Return would do nothing with OK off, and the failure would then point at the key instead
        // of at a field not filled.
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        keys.Char(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); })) << "Return accepts";
    });
    EXPECT_EQ(result, wxID_OK);
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 1u);
    // The row has the 12,50 typed as 1250, and the instrument and the category that came with the
    // name alone.
    EXPECT_TRUE(rows[0].Contains("|A|2024-05-10|2024-05-10|Check|Baker|D|1250|Alimentation:Pain||bread|")) << rows[0];
}

// "+" beside the category: Return in the editor adds the typed name and keeps the editor open;
// after Finished the name added last is the entry's category, lit in the tree, and the keys are on
// the first field the entry still waits for (the third party here), not back on the date.
TEST_F(EntryFields, CategoryEditorAddsOnReturnAndChoosesTheLastAdded)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        bool stayedOpen = false;
        // The actor must exist before the button is clicked, since the editor is modal from the
        // click on.
        ModalActor<Categories> editor([&](Categories& shown) {
            const CategoriesEditorParts parts(&shown);
            ASSERT_TRUE(FocusByClick(parts.newItem));
            wxUIActionSimulator keys;
            for (const char* name : {"Salary", "Utilities"}) {
                keys.Text(name);
                // The comparison with the name alone also shows, for the second one, that Return
                // had emptied the field after the first.
                ASSERT_TRUE(WaitUntil([&] { return parts.newItem->GetValue() == name; }));
                keys.Char(WXK_RETURN);
                // The wait looks at the base, so the name is known to be stored before the next
                // one is typed over it. A count of 1 rules out a double addition.
                EXPECT_TRUE(WaitUntil([&] {
                    return Count(calendar, wxString("SELECT COUNT(*) FROM Categories WHERE Categorie = '") + name +
                                               "'") == 1;
                })) << name;
            }
            // Read before Finished is clicked: from there on the editor is closing anyway.
            stayedOpen = shown.IsModal();
            ClickOn(parts.finished);
            WaitUntil([&] { return !shown.IsModal(); });
        });
        ClickOn(EntryParts(dialog).AddCategoryButton());
        ASSERT_TRUE(WaitUntil([&] { return editor.Acted(); }));
        EXPECT_TRUE(stayedOpen) << "Return added, it did not close the editor";
        EXPECT_TRUE(WaitUntil([&] { return EntryParts(dialog).CategoryText()->GetValue() == "Utilities"; }))
            << EntryParts(dialog).CategoryText()->GetValue();
        // Salary was added as well, but the one added last is taken for the entry.
        EXPECT_EQ(dialog.Result().category, "Utilities");
        wxTreeCtrl* tree = EntryParts(dialog).CategoryTree();
        EXPECT_TRUE(tree->GetSelection().IsOk() && tree->GetItemText(tree->GetSelection()) == "Utilities");
        EXPECT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == EntryParts(dialog).ThirdPartyText(); }))
            << "the keys are on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nothing"));
        // Brings the names the dialog has added into the fixture's list, which is then searched
        // for both.
        KeepDialogChanges(dialog.Result());
        EXPECT_NE(categories.Index("Salary"), wxNOT_FOUND);
        EXPECT_NE(categories.Index("Utilities"), wxNOT_FOUND);
        EXPECT_TRUE(ChooseCategory(dialog, "Salary")) << "the refilled tree offers the new name";
    });
}

// The editor opened by "+" is a picker: no Rename, Move or Delete, and a double-click arms no
// rename. It is given no other exercise's file, so a rename there would leave those naming the
// former category; renames belong to Management > Categories.
TEST_F(EntryFields, CategoryEditorFromTheEntryOffersNoRename)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ModalActor<Categories> editor([&](Categories& shown) {
            const CategoriesEditorParts parts(&shown);
            // Picked first so that there is a selected row for the double click to fall on, and
            // one without sub-categories, which a rename would suit best.
            ASSERT_TRUE(parts.Pick("Cotisation"));
            EXPECT_TRUE(DoubleClickTreeItem(parts.tree, parts.tree->GetSelection()));
            // Typing a new name must still work after the double click, with its first letter
            // turned into a capital: "dues" becomes "Dues".
            EXPECT_TRUE(parts.TypeNew("dues", "Dues"));
            // Hidden is what is asked for, not merely turned off.
            for (wxButton* button : {parts.rename, parts.move, parts.remove})
                EXPECT_FALSE(button->IsShown()) << button->GetLabel();
            // The field for the former name stays empty. Filled, it would mean that the text typed
            // is taken for a new name of Cotisation.
            EXPECT_EQ(parts.original->GetValue(), "") << "a double-click armed a rename";
            ClickOn(parts.abandon);
            WaitUntil([&] { return !shown.IsModal(); });
        });
        ClickOn(EntryParts(dialog).AddCategoryButton());
        ASSERT_TRUE(WaitUntil([&] { return editor.Acted(); }));
    });
}

// The account to credit: every other account but the stocks ones, none highlighted; a savings
// account is credited.
TEST_F(EntryFields, TransferOffersEveryOtherAccountButStocks)
{
    // The two accounts differ in their table as well as in their type: the savings one is among
    // the current accounts, the stocks one is not.
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Livret', 5, 'Savings')");
    calendar.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Rank, Type) VALUES ('PEA', 6, 'Stocks')");
    wxArrayString offered;
    // -2 cannot be taken for "nothing highlighted", which is -1, should the picker not have been
    // reached.
    int highlighted = -2;
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "20,00"));
        ModalActor<ChoixCompte> picker([&](ChoixCompte& shown) {
            // Read before any key is pressed, as the keys below change the selection.
            offered = PickerList(shown)->GetStrings();
            highlighted = PickerList(shown)->GetSelection();
            PickerList(shown)->SetFocus();
            ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == PickerList(shown); }));
            wxUIActionSimulator keys;
            // From no selection it takes three presses: B, Pro, Livret. The bound of 5 ends the
            // loop if the name is missing, and waiting for each move keeps a press from being
            // counted before the list has followed it.
            for (int down = 0; down < 5 && PickerList(shown)->GetStringSelection() != "Livret"; ++down) {
                const int before = PickerList(shown)->GetSelection();
                keys.Char(WXK_DOWN);
                ASSERT_TRUE(WaitUntil([&] { return PickerList(shown)->GetSelection() != before; }));
            }
            ASSERT_EQ(PickerList(shown)->GetStringSelection(), "Livret");
            // OK is on once an account is chosen, and the click has to wait for that.
            ASSERT_TRUE(WaitUntil([&] { return PickerButton(shown, wxID_OK)->IsEnabled(); }));
            ClickOn(PickerButton(shown, wxID_OK));
            WaitUntil([&] { return !shown.IsModal(); });
        });
        ClickOn(EntryParts(dialog).TransferButton());
        // The picker has acted a moment before its answer reaches the entry. The held third party
        // is the sign that the transfer is set up.
        ASSERT_TRUE(WaitUntil([&] { return picker.Acted() && !EntryParts(dialog).ThirdPartyText()->IsEnabled(); }));
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Livret");
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickOn(EntryParts(dialog).OkButton());
        WaitUntil([&] { return !dialog.IsModal(); });
    });
    // The account's own name, A, is left out as well as PEA, and the others come in this order.
    EXPECT_EQ(std::vector<wxString>(offered.begin(), offered.end()), (std::vector<wxString>{"B", "Pro", "Livret"}));
    EXPECT_EQ(highlighted, wxNOT_FOUND) << "nothing is chosen for the user";
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 2u);
    // Both sides are compared in full. They mirror each other: the account and the third party
    // change places, sent becomes received and the debit a credit, while the date and the 2000
    // stay the same.
    EXPECT_TRUE(rows[0].Contains("|A|2024-05-10|2024-05-10|Transfer sent|Livret|D|2000|")) << rows[0];
    EXPECT_TRUE(rows[1].Contains("|Livret|2024-05-10|2024-05-10|Transfer received|A|C|2000|")) << rows[1];
}

} // namespace
