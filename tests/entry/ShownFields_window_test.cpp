// The fields the entry's dialogs only show (a total, what a list or tree chose, the transaction
// repeated): Tab passes them by, as they take no typing, and they stay readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <wx/textctrl.h>

#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "entry/MouvementCC.h"
#include "entry/Prototype.h"
#include "entry/Repetition.h"
#include "entry/entry_dialog_fixture.h"
#include "entry/entry_window_support.h"
#include "support/EntryDialogParts.h"
#include "support/KeyboardFocus.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"

namespace {

// Runs one check over five dialogs described as data. Dialogs() says how to build each one, how to
// bring it to the state to test and which field to read. The test shows them one after another,
// walks round each with Tab and compares the stops with the fields that are only shown.
class ShownFields : public EntryDialogOnJune15 {
protected:
    void SetUp() override
    {
        // The base goes first, as the lines below add to lists the fixture already has.
        EntryDialogOnJune15::SetUp();
        for (const char* category : {"Food", "Rent"})
            categories.push_back(category);
        for (const char* name : {"Baker", "Landlord"})
            tiers.push_back(name);
        CompositeItem item;
        item.day = CivilDate{2024, 5, 10};
        item.tier = "Baker";
        item.instrument = "Deposit check";
        // In cents: this single line makes the composite total read "15,00".
        item.amount = Money(1500);
        item.categorie = "Food";
        lines.Add(item);
        lines.loaded = true;
    }

    void TearDown() override
    {
        // The line editor is set on the class and not on one dialog, so it would outlast this test
        // if it were not reset here.
        CompositeAmount::SetLineEditor({});
        EntryDialogOnJune15::TearDown();
    }

    // One case of the test. The functions are called in the order make, ready, shown, the last two
    // while the dialog is running modally.
    struct Dialog {
        const char* name;
        // Builds the dialog when its turn comes and gives the caller ownership, so one is
        // destroyed before the next is made.
        std::function<std::unique_ptr<wxDialog>()> make;
        // Brings the dialog where its fields are all on, once it takes keys.
        std::function<void(wxDialog&)> ready;
        // A field only shown and the text it must read.
        std::function<wxTextCtrl*(wxDialog&)> shown;
        // Compared with the field's whole text, separators included.
        const char* reads;
    };

    // The lambdas capture the fixture and the records point at its lists, so the cases are good
    // for the length of the test that asked for them.
    std::vector<Dialog> Dialogs()
    {
        // For the dialogs whose record already fills the field to read; the entry dialog alone
        // needs steps of its own.
        const auto nothing = [](wxDialog&) {};
        return {
            {"entry",
             [this] {
                 auto dialog = std::make_unique<MouvementCC>(nullptr, "Financial account operation");
                 dialog->SetRecord(DialogRecord("A", "Checking", kCalendar2024), DialogBases(kCalendar2024));
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             [](wxDialog& dialog) {
                 // The cast holds because this case's own make built a MouvementCC; the functions
                 // of one case must not be paired with those of another.
                 auto& entry = static_cast<MouvementCC&>(dialog);
                 // A failed ASSERT leaves this step and not the test, so the Tab walk still
                 // follows.
                 ASSERT_TRUE(WaitForSetUp(entry));
                 PickDay(entry, wxDateTime(10, wxDateTime::May, 2024));
                 ASSERT_TRUE(TypeInto(EntryParts(entry).ThirdPartyText(), "Landlord"));
                 // The category text is empty of input from the record, so choosing in the tree is
                 // what makes it read "Rent".
                 ASSERT_TRUE(ChooseCategory(entry, "Rent"));
             },
             [](wxDialog& dialog) { return EntryParts(static_cast<MouvementCC&>(dialog)).CategoryText(); }, "Rent"},
            {"composite",
             [this] {
                 CompositeAmountDTX record;
                 // The dialog works on the fixture's own lines by address, and the next case
                 // points at the same ones. The test ends every dialog with Cancel.
                 record.lines = &lines;
                 record.mode = CompositeMode::Modify;
                 record.reference = "Remise 12";
                 record.debitCredit = "C";
                 record.lists.categories = &categories;
                 record.lists.thirdParties = &tiers;
                 record.lists.instruments = &instrumentLabels;
                 record.lists.termsDisplay = &termsDisplay;
                 record.lists.termsEnglish = &termsEnglish;
                 record.lists.usedLedgerNumbers = &usedLedgerNumbers;
                 // Puts the comma in the expected "15,00".
                 record.commaSeparator = true;
                 record.exerciseStartYear = 2024;
                 auto dialog = std::make_unique<CompositeAmount>(nullptr, "Composite amount");
                 dialog->SetRecord(record, DialogBases(kCalendar2024));
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             nothing, [](wxDialog& dialog) { return PartOf<wxTextCtrl>(&dialog, CompositeAmount::ID_TOTAL); },
             "15,00"},
            {"composite line",
             [this] {
                 CompositeAmountItemDTX record;
                 record.lines = &lines;
                 record.lists.categories = &categories;
                 record.lists.thirdParties = &tiers;
                 record.lists.instruments = &instrumentLabels;
                 record.lists.termsDisplay = &termsDisplay;
                 record.lists.termsEnglish = &termsEnglish;
                 record.credit = true;
                 record.line.day = CivilDate{2024, 5, 10};
                 record.line.thirdParty = "Baker";
                 // This is the text the category field must show; the line is given here directly
                 // and not taken from the shared lines.
                 record.line.category = "Food";
                 record.title = "An element of a composite amount";
                 auto dialog = std::make_unique<CompositeAmountItem>(nullptr, "An element of a composite amount");
                 dialog->SetRecord(record, DialogBases(kCalendar2024));
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             nothing,
             [](wxDialog& dialog) { return PartOf<wxTextCtrl>(&dialog, CompositeAmountItem::ID_CATEGORY_TEXT); },
             "Food"},
            {"repetition",
             [this] {
                 RepetitionDTX record;
                 record.Compte = "A";
                 record.Tier = "Landlord";
                 record.Instrument = "Check";
                 record.DebitCredit = "D";
                 record.Amount = Money(65000);
                 record.Categorie = "Rent";
                 record.DateOperation = CivilDate{2024, 3, 10};
                 record.DateComptabilisation = CivilDate{2024, 3, 10};
                 record.TermsDisplay = &termsDisplay;
                 record.TermsEnglish = &termsEnglish;
                 auto dialog = std::make_unique<Repetition>(nullptr, "Repetition");
                 dialog->SetRecord(record, DialogBases(kCalendar2024));
                 // Set to a day before the movement's, so the case does not depend on the day it
                 // is run.
                 dialog->SetToday(CivilDate{2024, 3, 1});
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             nothing, [](wxDialog& dialog) { return PartOf<wxTextCtrl>(&dialog, Repetition::ID_THIRD_PARTY); },
             "Landlord"},
            {"prototype",
             [this] {
                 PrototypeDTX record;
                 record.Banks = &banks;
                 record.CheckingPro = false;
                 record.TermsEnglish = &termsEnglish;
                 record.TermsDisplay = &termsDisplay;
                 record.Categories = &categories;
                 record.InstrumentNames = &instrumentNames;
                 // The third party given here is what the shown field must read back.
                 record.Tier = "Baker";
                 record.Instrument = "Check";
                 record.Categorie = "Food";
                 auto dialog = std::make_unique<Prototype>(nullptr, "Prototype");
                 dialog->SetRecord(record, DialogBases(kCalendar2024));
                 return std::unique_ptr<wxDialog>(std::move(dialog));
             },
             nothing, [](wxDialog& dialog) { return PartOf<wxTextCtrl>(&dialog, Prototype::ID_THIRD_PARTY); },
             "Baker"},
        };
    }

    CompositeLines lines;
};

TEST_F(ShownFields, TabPassesThemByAndTheyStayReadable)
{
    // The vector returned by Dialogs() lives as long as the loop, so the reference to each case
    // stays valid.
    for (const Dialog& each : Dialogs()) {
        // Every failure inside the loop names the dialog it came from.
        SCOPED_TRACE(each.name);
        std::unique_ptr<wxDialog> dialog = each.make();
        // Filled while the dialog runs and checked once it has closed. The field pointers stay
        // valid, because the dialog object lives to the end of the iteration.
        std::vector<wxTextCtrl*> shownOnly;
        std::vector<wxWindow*> met;
        wxString stuck, read;
        bool readable = false;
        RunModal(*dialog, [&] {
            // Without the keyboard a Tab walk means nothing. Returning here leaves the lists
            // empty, and the checks after the modal loop then fail.
            if (!WaitReadyForInput(*dialog))
                return;
            each.ready(*dialog);
            // Collected after the ready step, so the fields are judged in the state the walk will
            // meet.
            CollectShownOnly(dialog.get(), shownOnly);
            met = TabAround(stuck);
            wxTextCtrl* shown = each.shown(*dialog);
            ASSERT_NE(shown, nullptr);
            // Must be read before EndModal, as a closed dialog's fields are no longer on screen.
            readable = shown->IsShownOnScreen() && shown->IsEnabled();
            read = shown->GetValue();
            dialog->EndModal(wxID_CANCEL);
        });
        // With no such field the loop below would pass without checking anything.
        EXPECT_FALSE(shownOnly.empty());
        // An empty walk would also let every search below succeed, so the test stops here and says
        // where Tab got stuck.
        ASSERT_FALSE(met.empty()) << "Tab stuck at " << stuck;
        // The search running to the end of the list means Tab never landed on the field. The
        // failure quotes the field's text to tell which one it was.
        for (wxTextCtrl* field : shownOnly)
            EXPECT_EQ(std::find(met.begin(), met.end(), field), met.end())
                << "Tab stops on the shown field reading '" << field->GetValue() << "'";
        EXPECT_TRUE(readable);
        EXPECT_EQ(read, each.reads);
    }
}

} // namespace
