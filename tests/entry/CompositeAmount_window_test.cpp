// The composite amount dialogs on screen: a new composite's reference and direction, the line
// dialog and its type-ahead, the split's choice of two persons, and a stored composite shown
// read-only.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "app/interface_language.h"
#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "entry/SplitAmount.h"
#include "entry/entry_fixture.h"
#include "entry/entry_ok_rule.h"
#include "entry/entry_window_support.h"
#include "support/CompositeParts.h"
#include "support/DialogParts.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/base_dump.h"
#include "support/seed_movements.h"
#include "store/amounts.h"
#include "support/values.h"

namespace {

// Drives the composite amount dialog, its line dialog and the split's choice of persons with
// simulated clicks and keys, then compares what they show and hand back. The fixture owns the
// lists, and its records hold pointers to them. A line comes by one of two routes: a function set
// with SetLineEditor answers in place of the line dialog, or the real dialog opens and is acted
// on. The order is the same throughout: give the dialog its record, run the modal loop with the
// actions as its body, and read the result once the loop has ended.
void ChooseInTree(wxTreeCtrl* tree, const wxString& label)
{
    // Walks the root's direct children, so a main category can be chosen this way but a
    // sub-category cannot. The cookie carries the position from one call to the next.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        if (tree->GetItemText(item) != label)
            continue;
        EXPECT_TRUE(PickTreeItem(tree, item));
        return;
    }
    // Not fatal: the test is marked as failed but the caller goes on, with the line's category
    // still unset.
    ADD_FAILURE() << "no category " << label;
}

// Fills a new line through the line dialog's controls and presses OK.
void FillLine(CompositeAmountItem& line, const wxDateTime& day, const wxString& tier, const wxString& amount,
              const wxString& instrument, const wxString& category)
{
    // A failed ASSERT leaves this helper, not the test that called it, which then goes on with a
    // half-filled line. The callers' own checks of OK and of the result show the consequence.
    const CompositeLineParts parts(&line);
    ASSERT_TRUE(PickCalendarDate(parts.calendar, day));
    ASSERT_TRUE(TypeInto(parts.thirdPartyText, tier)) << parts.thirdPartyText->GetValue();
    ASSERT_TRUE(TypeInto(parts.amountText, amount)) << parts.amountText->GetValue();
    ASSERT_TRUE(ChooseInList(parts.instrumentList, instrument));
    ChooseInTree(parts.categoryTree, category);
}

// The record makers below pass the addresses of this fixture's members. A test may therefore
// change the lines, names or categories before it hands a record to a dialog, but the members have
// to stay alive and unchanged while the dialog reads them.
class CompositeDialogs : public EntryBases {
protected:
    BooksOnBases books{&calendar, nullptr}; // the dialogs read the calendar year's base

    void SetUp() override
    {
        EntryBases::SetUp();
        for (const char* label : {"Check", "Deposit check", "Client check"})
            instruments.push_back(label);
        // Both lists of terms are copies of the instruments, so the same position stands for the
        // same instrument in the three. A test that adds an instrument has to copy them again, as
        // the transfer test does.
        termsDisplay = instruments;
        termsEnglish = instruments;
        for (const char* category : {"Dons", "Food", "Rent"})
            categories.push_back(category);
        // The names share the letter b, and the keyboard tests count on it: b proposes Baker, bu
        // proposes Butcher, and baz matches none of them.
        for (const char* name : {"Baker", "Bank", "Butcher"})
            tiers.push_back(name);
    }

    void TearDown() override
    {
        // The two functions belong to the classes and not to a dialog, so they would last into the
        // next test. Some of them capture local variables by reference, which are gone by now;
        // empty functions take their place.
        CompositeAmount::SetLineEditor({});
        CompositeAmountItem::SetPersonsChooser({});
    }

    CompositeAmountDTX Record(CompositeMode mode)
    {
        // Fills what the composites have in common. The reference, direction, category and total
        // keep their defaults until a test sets them, and a new composite is expected to open with
        // neither direction ticked.
        CompositeAmountDTX record;
        record.lines = &lines;
        record.mode = mode;
        record.lists.categories = &categories;
        record.lists.thirdParties = &tiers;
        record.lists.instruments = &instruments;
        record.lists.termsDisplay = &termsDisplay;
        record.lists.termsEnglish = &termsEnglish;
        record.lists.usedLedgerNumbers = &usedLedgerNumbers;
        // The year of the lines the composite tests use, dated 10 May 2024.
        record.exerciseStartYear = 2024;
        return record;
    }

    // The record of a credit composite "Remise 12" opened to be modified, its lines (third party and
    // cents) held by the caller.
    CompositeAmountDTX HeldComposite(std::initializer_list<std::pair<const char*, int64_t>> held)
    {
        // Begins from an empty set because the fixture's lines are shared: a test that calls this
        // in a loop would otherwise find the lines of the case before and a total too large.
        lines = CompositeLines();
        for (const auto& [tier, cents] : held) {
            CompositeItem item;
            item.day = CivilDate{2024, 5, 10};
            item.tier = tier;
            item.instrument = "Deposit check";
            item.amount = Money(cents);
            item.categorie = "Food";
            lines.Add(item);
        }
        // The lines are in memory and nothing is stored in the base, so they are marked as already
        // loaded.
        lines.loaded = true;
        CompositeAmountDTX record = Record(CompositeMode::Modify);
        record.reference = "Remise 12";
        record.debitCredit = "C";
        return record;
    }

    CompositeAmountItemDTX LineRecord()
    {
        // Describes a new line of a credit. Tests that open a stored line again set its row to 0
        // and fill in the rest, on top of this record.
        CompositeAmountItemDTX record;
        record.lines = &lines;
        record.lists.categories = &categories;
        record.lists.thirdParties = &tiers;
        record.lists.instruments = &instruments;
        record.lists.termsDisplay = &termsDisplay;
        record.lists.termsEnglish = &termsEnglish;
        record.credit = true;
        record.title = "An element of a composite amount";
        return record;
    }

    // A stored composite "Remise 12" of the given category: Baker 10,00 and Butcher 5,00.
    void StoreComposite(const char* category, const char* direction)
    {
        SeededOrdinals ordinals;
        // Amounts are cents written as text, and the whole is the sum of its details: 1500 = 1000
        // + 500. The three rows carry the same reference, with Global or Detail as their nature.
        SeedMovements(calendar, general,
                      {{"global", {"A", "2024-05-10", direction, "1500", "Bakers", category, "", "Remise 12", "Global", ""}},
                       {"baker", {"A", "2024-05-10", direction, "1000", "Baker", "Food", "", "Remise 12", "Detail", ""}},
                       {"butcher", {"A", "2024-05-10", direction, "500", "Butcher", "Food", "", "Remise 12", "Detail", ""}}},
                      ordinals);
    }

    CompositeLines lines;
    wxArrayString instruments, categories;
};

TEST_F(CompositeDialogs, NewEnablesAddAmountThenOkOnceALineIsAdded)
{
    // Answers in place of the line dialog. It fills the line and returns wxID_OK straight away, so
    // no second modal loop runs and the click on the add button comes back with the line already
    // in the grid.
    CompositeAmount::SetLineEditor([](wxWindow*, const CompositeAmountItemDTX&, CompositeLineResult& line) {
        line.item.day = CivilDate{2024, 5, 10};
        line.item.tier = "Baker";
        line.item.instrument = "Deposit check";
        line.item.amount = Money(1250);
        line.item.categorie = "Food";
        return static_cast<int>(wxID_OK);
    });
    CompositeAmount dialog(nullptr, "Composite amount");
    dialog.SetRecord(Record(CompositeMode::New), books);
    const int result = RunModal(dialog, [&] {
        // The conditions are then met one at a time: the reference alone leaves the add button
        // off, the direction turns it on, and the first line turns OK on.
        EXPECT_FALSE(CompositeParts(&dialog).add->IsEnabled());
        EXPECT_FALSE(CompositeParts(&dialog).ok->IsEnabled());
        EXPECT_FALSE(CompositeParts(&dialog).credit->GetValue());
        EXPECT_FALSE(CompositeParts(&dialog).debit->GetValue());
        SaveWindowPng(&dialog, "composite_new_empty");
        ASSERT_TRUE(TypeInto(CompositeParts(&dialog).reference, "Remise 12"));
        EXPECT_FALSE(CompositeParts(&dialog).add->IsEnabled()) << "no direction yet";
        ASSERT_TRUE(ChooseRadioButton(CompositeParts(&dialog).credit));
        EXPECT_TRUE(CompositeParts(&dialog).add->IsEnabled());
        ClickButton(CompositeParts(&dialog).add);
        EXPECT_TRUE(CompositeParts(&dialog).ok->IsEnabled());
        EXPECT_EQ(CompositeParts(&dialog).grid->GetNumberRows(), 1);
        EXPECT_EQ(CompositeParts(&dialog).grid->GetCellValue(0, CompositeAmount::ColTier), "Baker");
        // The 1250 cents of the line show with a comma, the mark used when the record does not set
        // one.
        EXPECT_EQ(CompositeParts(&dialog).grid->GetCellValue(0, CompositeAmount::ColAmount), "12,50");
        EXPECT_EQ(CompositeParts(&dialog).total->GetValue(), "12,50");
        SaveWindowPng(&dialog, "composite_new_one_line");
        ClickButton(CompositeParts(&dialog).ok);
    });
    ASSERT_EQ(result, wxID_OK);
    // Derived from the lines: with one line under Food, the composite gets that name after the
    // word Grouped.
    EXPECT_EQ(dialog.Result().category, "Grouped Food");
    EXPECT_EQ(dialog.Result().reference, "Remise 12");
    EXPECT_TRUE(dialog.Result().credit);
    EXPECT_EQ(dialog.Lines().Items().size(), 1u);
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty()) << "the dialog writes nothing";
}

TEST_F(CompositeDialogs, AReferenceAlreadyInUseIsRefused)
{
    // The stored composite is a credit and the new one will be a debit, so the refusal rests on
    // the reference and not on the direction.
    StoreComposite("Grouped Foods", "C");
    bool editorOpened = false;
    CompositeAmount::SetLineEditor([&](wxWindow*, const CompositeAmountItemDTX&, CompositeLineResult&) {
        // Stays false as long as no line is asked for, which shows that the reference is checked
        // before the line dialog would open.
        editorOpened = true;
        return static_cast<int>(wxID_CANCEL);
    });
    CompositeAmount dialog(nullptr, "Composite amount");
    dialog.SetRecord(Record(CompositeMode::New), books);
    RunModal(dialog, [&] {
        ASSERT_TRUE(TypeInto(CompositeParts(&dialog).reference, "Remise 12"));
        ASSERT_TRUE(ChooseRadioButton(CompositeParts(&dialog).debit));
        SaveWindowPng(&dialog, "composite_reference_in_use");
        // Expects the message box during the click and answers it with OK; without this the click
        // would wait for a person. The composite stays open after the refusal and is ended on the
        // next line.
        wxTEST_DIALOG(ClickButton(CompositeParts(&dialog).add),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Reference already in Use"));
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(editorOpened);
}

TEST_F(CompositeDialogs, GroupedDebitsShownReadOnlyWithDebitTicked)
{
    StoreComposite("Grouped debits", "D");
    CompositeAmountDTX record = Record(CompositeMode::DisplayOnly);
    // No lines are handed over, so the two details in the grid have to come from the rows that
    // StoreComposite wrote to the base.
    record.lines = nullptr;
    record.category = "Grouped debits";
    record.reference = "Remise 12";
    record.total = Money(1500);
    bool editorOpened = false;
    CompositeAmount::SetLineEditor([&](wxWindow*, const CompositeAmountItemDTX&, CompositeLineResult&) {
        editorOpened = true;
        return static_cast<int>(wxID_CANCEL);
    });
    CompositeAmount dialog(nullptr, "Composite amount");
    dialog.SetRecord(record, books);
    RunModal(dialog, [&] {
        // The record does not set the direction. Debit has to follow from the composite itself,
        // whose category is Grouped debits and whose stored rows carry D.
        EXPECT_TRUE(CompositeParts(&dialog).debit->GetValue());
        EXPECT_FALSE(CompositeParts(&dialog).credit->GetValue());
        EXPECT_FALSE(CompositeParts(&dialog).ok->IsShown());
        EXPECT_EQ(CompositeParts(&dialog).cancel->GetLabel(), "Finished");
        EXPECT_FALSE(CompositeParts(&dialog).add->IsEnabled());
        EXPECT_FALSE(CompositeParts(&dialog).reference->IsShown());
        EXPECT_EQ(CompositeParts(&dialog).referenceShown->GetLabel(), "Remise 12");
        ASSERT_EQ(CompositeParts(&dialog).grid->GetNumberRows(), 2);
        EXPECT_EQ(CompositeParts(&dialog).grid->GetCellValue(1, CompositeAmount::ColTier), "Butcher");
        EXPECT_EQ(CompositeParts(&dialog).grid->GetCellValue(1, CompositeAmount::ColAmount), "5,00");
        EXPECT_EQ(CompositeParts(&dialog).total->GetValue(), "15,00");
        // In a composite open to be modified, such a click opens the line again. Here the editor's
        // flag has to stay false.
        dialog.ClickLine(0);
        SaveWindowPng(&dialog, "composite_display_only_debits");
        ClickButton(CompositeParts(&dialog).cancel);
    });
    EXPECT_FALSE(editorOpened);
}

// A line of long names and of the largest amount shows whole in the grid and the total, and the
// dialog widens to show it without scrolling, in English and in French, under headings in the
// interface's language.
TEST_F(CompositeDialogs, ALongLineShowsWholeInTheGridAndTheTotal)
{
    const wxString thirdParty = "Association des amis du vieux moulin de Ravelund";
    const wxString category = U8Entry("Entretien et réparation des bâtiments communs");
    CompositeAmount::SetLineEditor([&](wxWindow*, const CompositeAmountItemDTX&, CompositeLineResult& line) {
        line.item.day = CivilDate{2024, 5, 10};
        line.item.tier = thirdParty;
        line.item.instrument = "Deposit check";
        // The composite already holds a line of 1000 cents, so this amount brings the total
        // exactly to the largest one: 99999999999,99.
        line.item.amount = Money(kLargestAmountCents - 1000);
        line.item.categorie = category;
        return static_cast<int>(wxID_OK);
    });
    const struct {
        const char* name;
        int language;
        const char* instrumentHeading;
    } languages[] = {{"en", wxLANGUAGE_ENGLISH, "Instrument"}, {"fr", wxLANGUAGE_FRENCH, "Type d'opération"}};
    for (const auto& [name, language, instrumentHeading] : languages) {
        SCOPED_TRACE(name);
        // Set up before the dialog is built, since the title and the headings are translated while
        // the dialog is being made.
        InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, language);
        CompositeAmountDTX record = HeldComposite({{"Baker", 1000}});
        CompositeAmount dialog(nullptr, wxGetTranslation("Composite amount"));
        dialog.SetRecord(record, books);
        // Filled inside the modal loop and checked after it. An ASSERT that fails in the loop's
        // body leaves that body only, so the checks below still run on whatever had been read by
        // then.
        wxString report, off, total, heading;
        int reach = 0, room = 0;
        RunModal(dialog, [&] {
            ASSERT_TRUE(WaitReadyForInput(dialog));
            ClickOn(CompositeParts(&dialog).add);
            ASSERT_TRUE(WaitFor([&] { return CompositeParts(&dialog).grid->GetNumberRows() == 2; }));
            wxGrid* grid = CompositeParts(&dialog).grid;
            // Finds the furthest right edge of row 1, the long line, in the grid's unscrolled
            // coordinates. Columns of no width are skipped. An edge at or beyond the client width
            // means that part of the line could be seen only by scrolling.
            auto lineReach = [&] {
                int right = 0;
                for (int column = 0; column < grid->GetNumberCols(); ++column)
                    if (grid->GetColSize(column) > 0)
                        right = std::max(right, grid->CellToRect(1, column).GetRight());
                return right;
            };
            // The dialog may widen some time after the row appears, so the reading waits for it.
            // The outcome is not tested here: reach and room are taken again just below and
            // compared after the loop, which then reports the actual numbers.
            WaitFor([&] { return lineReach() < grid->GetGridWindow()->GetClientSize().x; });
            reach = lineReach();
            room = grid->GetGridWindow()->GetClientSize().x;
            report = FitReport(&dialog, "composite amount");
            off = OffScreen(&dialog);
            total = CompositeParts(&dialog).total->GetValue();
            heading = grid->GetColLabelValue(CompositeAmount::ColInstrument);
            SaveWindowPng(&dialog, wxString("composite_long_line_") + name);
            dialog.EndModal(wxID_CANCEL);
        }, 3 * kWaitDeadlineMs); // a wait above that fails reports what it found
        interface.locale.reset();
        EXPECT_EQ(total, "99999999999,99");
        EXPECT_TRUE(report.empty()) << report;
        EXPECT_EQ(off, "");
        EXPECT_LT(reach, room) << "the whole line is in sight";
        EXPECT_EQ(heading, U8Entry(instrumentHeading));
    }
}

// The lines, their total and a line opened again by a click show the amounts with the preference's
// decimal mark, and the line hands back the amount it showed.
TEST_F(CompositeDialogs, AmountsShowWithThePreferencesMark)
{
    const struct {
        bool comma;
        const char* line;
        const char* total;
    } marks[] = {{true, "10,00", "15,00"}, {false, "10.00", "15.00"}};
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.line);
        // Built anew for each mark, with 1000 and 500 cents, so the first row shows 10,00 or 10.00
        // and the total 15,00 or 15.00.
        CompositeAmountDTX record = HeldComposite({{"Baker", 1000}, {"Butcher", 500}});
        record.commaSeparator = mark.comma;
        CompositeAmount dialog(nullptr, "Composite amount");
        dialog.SetRecord(record, books);
        wxString cell, shownTotal, opened, totalAfter;
        bool okOn = false;
        const int result = RunModal(dialog, [&] {
            const CompositeParts parts(&dialog);
            cell = parts.grid->GetCellValue(0, CompositeAmount::ColAmount);
            shownTotal = parts.total->GetValue();
            // Has to be in place before the click, because the click opens the line dialog in a
            // modal loop of its own. It reads the amount and presses OK as soon as that dialog is
            // shown.
            WhenShown<CompositeAmountItem> line([&](CompositeAmountItem& item) {
                const CompositeLineParts lineParts(&item);
                opened = lineParts.amountText->GetValue();
                okOn = lineParts.ok->IsEnabled();
                EXPECT_TRUE(PressButton(lineParts.ok));
            }, {}, wxID_CANCEL);
            ASSERT_TRUE(ClickGridCell(parts.grid, 0, CompositeAmount::ColTier));
            // Acting on the line dialog is not the same as its being closed: this turns true while
            // its loop may still be ending, hence the second wait.
            ASSERT_TRUE(WaitFor([&] { return line.Acted(); })) << "no line dialog";
            // The composite takes the line once the line dialog's loop has ended.
            WaitFor([] {
                // Goes through the open top-level windows; a line dialog that is still modal means
                // that the composite has not had its answer yet.
                for (wxWindow* window : wxTopLevelWindows)
                    if (auto* open = dynamic_cast<CompositeAmountItem*>(window); open && open->IsModal())
                        return false;
                return true;
            });
            // Lets the composite finish the work queued behind the line's end before the total is
            // read and OK is pressed.
            ProcessPendingEvents();
            totalAfter = parts.total->GetValue();
            ASSERT_TRUE(PressButton(parts.ok));
        });
        ASSERT_EQ(result, wxID_OK);
        EXPECT_EQ(cell, mark.line);
        EXPECT_EQ(shownTotal, mark.total);
        EXPECT_EQ(opened, mark.line);
        EXPECT_TRUE(okOn) << "the amount the line shows reads back";
        EXPECT_EQ(totalAfter, mark.total);
        EXPECT_EQ(dialog.Result().total, Money(1500));
        ASSERT_EQ(dialog.Lines().Items().size(), 2u);
        // The text shown was read back by the same mark it was written with, so the 1000 cents
        // come back unchanged in both cases.
        EXPECT_EQ(dialog.Lines().Items()[0].amount, Money(1000));
    }
}

// A transaction made composite shows its amount as the total until its first line, with the
// preference's mark.
TEST_F(CompositeDialogs, TheAmountShowsAsTheTotalUntilTheFirstLine)
{
    const struct {
        bool comma;
        const char* total;
    } marks[] = {{true, "1234,56"}, {false, "1234.56"}};
    for (const auto& mark : marks) {
        SCOPED_TRACE(mark.total);
        // An empty set marked as loaded stands for a composite that is just beginning, with no
        // line to add up and none to fetch.
        lines = CompositeLines();
        lines.loaded = true;
        CompositeAmountDTX record = Record(CompositeMode::Modify);
        record.reference = "Remise 12";
        record.debitCredit = "C";
        // With no line to sum, these 123456 cents are what the total shows: 1234,56 or 1234.56.
        record.total = Money(123456);
        record.commaSeparator = mark.comma;
        CompositeAmount dialog(nullptr, "Composite amount");
        dialog.SetRecord(record, books);
        wxString shown;
        RunModal(dialog, [&] {
            shown = CompositeParts(&dialog).total->GetValue();
            ClickButton(CompositeParts(&dialog).cancel);
        });
        EXPECT_EQ(shown, mark.total);
    }
}

TEST_F(CompositeDialogs, LineDialogFilledThroughItsControls)
{
    CompositeAmountItem line(nullptr, "Composite Amount Item");
    line.SetRecord(LineRecord(), books);
    // The controls are looked up once, before the loop, as they exist as soon as the dialog is
    // built. The pointers hold for as long as the dialog does.
    const CompositeLineParts parts(&line);
    const int result = RunModal(line, [&] {
        EXPECT_FALSE(parts.ok->IsEnabled());
        // Red marks a date still to be given. A line that opens with a date must not have this
        // colour, as the test of the entry's date checks.
        EXPECT_EQ(parts.dateText->GetBackgroundColour(), wxColour(255, 0, 0));
        // A credit composite offers the credit instruments only.
        EXPECT_NE(parts.instrumentList->FindString("Deposit check"), wxNOT_FOUND);
        // Check is in the fixture's list but is left out here, because LineRecord describes a
        // credit.
        EXPECT_EQ(parts.instrumentList->FindString("Check"), wxNOT_FOUND);
        FillLine(line, wxDateTime(10, wxDateTime::May, 2024), "Baker", "10,01", "Deposit check", "Dons");
        EXPECT_EQ(parts.dateText->GetValue(), "10-05-2024");
        EXPECT_TRUE(parts.ok->IsEnabled());
        SaveWindowPng(&line, "composite_line");
        ClickButton(parts.ok);
    });
    ASSERT_EQ(result, wxID_OK);
    // The typed 10,01 becomes 1001 whole cents, the odd cent kept.
    EXPECT_EQ(line.Result().item.amount, Money(1001));
    // The account is not an association's, so the line remains a plain detail; the split test
    // gives the opposite case.
    EXPECT_EQ(line.Result().item.nature, kNatureDetail);
    EXPECT_EQ(line.Result().item.cardNumber, "") << "not an association";
}

// A line is written alone: one naming an account under a transfer's instrument is refused with its
// message, the dialog left open on the third party to change; a person under it is taken.
TEST_F(CompositeDialogs, ALineNamingAnAccountUnderATransferIsRefused)
{
    // Livret has to be known twice: as an account in the base, which is the ground for the
    // refusal, and among the third parties, so that it can be typed like another name.
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('A', 'Checking'), ('Livret', 'Savings')");
    instruments.push_back("Transfer received");
    // Copies the longer list into both lists of terms, so that the added instrument has the same
    // position in the three.
    termsDisplay = termsEnglish = instruments;
    tiers.push_back("Livret");
    CompositeAmountItem line(nullptr, "Composite Amount Item");
    line.SetRecord(LineRecord(), books);
    const CompositeLineParts parts(&line);
    wxString told;
    const int result = RunModal(line, [&] {
        FillLine(line, wxDateTime(10, wxDateTime::May, 2024), "Livret", "10,00", "Transfer received", "Dons");
        ASSERT_TRUE(parts.ok->IsEnabled());
        // The box is answered during the click and its text kept, to be compared with the expected
        // message after the loop.
        wxTEST_DIALOG(ClickButton(parts.ok), ExpectMessageBox(&told));
        EXPECT_TRUE(line.IsModal()) << "the line stays open to be changed";
        // The instrument is still Transfer received, so the second OK goes through because of the
        // new name alone.
        ASSERT_TRUE(TypeInto(parts.thirdPartyText, "Baker")) << parts.thirdPartyText->GetValue();
        ClickButton(parts.ok);
    });
    EXPECT_EQ(told, LineAccountNameMessage("Livret"));
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(line.Result().item.tier, "Baker");
}

// A new line opens on the date it is given (the entry's), lit in its calendar; Return on the calendar
// takes the day the keys lit, as Space does.
TEST_F(CompositeDialogs, NewLineOpensOnTheEntrysDateAndReturnTakesTheLitDay)
{
    CompositeAmountItem line(nullptr, "Composite Amount Item");
    CompositeAmountItemDTX record = LineRecord();
    // A day without a row number: the line is still a new one, and this date is only where it
    // starts.
    record.line.day = CivilDate{2026, 8, 20};
    line.SetRecord(record, books);
    const CompositeLineParts parts(&line);
    wxString opened, openedLit, afterReturn;
    RunModal(line, [&] {
        opened = parts.dateText->GetValue();
        openedLit = parts.calendar->GetDate().FormatISODate();
        EXPECT_NE(parts.dateText->GetBackgroundColour(), wxColour(255, 0, 0));
        parts.calendar->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parts.calendar; }));
        // Right moves the lit day from 20 to 21 August without taking it; the field has to show
        // 21-08-2026 only through Return.
        ASSERT_TRUE(PressRealKey(WXK_RIGHT));
        ASSERT_TRUE(PressRealKey(WXK_RETURN));
        WaitFor([&] { return parts.dateText->GetValue() == "21-08-2026"; });
        afterReturn = parts.dateText->GetValue();
        EXPECT_TRUE(line.IsModal()) << "Return on the calendar ended the dialog";
        // If Return had ended the dialog, there would be no loop left to end, so the button is
        // pressed only while the dialog is still modal.
        if (line.IsModal())
            ClickButton(parts.abandon);
    });
    EXPECT_EQ(opened, "20-08-2026");
    EXPECT_EQ(openedLit, "2026-08-20");
    EXPECT_EQ(afterReturn, "21-08-2026");
}

// A stored line whose date's text is no date opens with that text as it always showed, OK off
// until a day is picked; the line then hands back the day picked.
TEST_F(CompositeDialogs, AStoredLineWhoseDateIsNoDateOpensOnItsTextWithOkOff)
{
    CompositeAmountItem line(nullptr, "Composite Amount Item");
    CompositeAmountItemDTX record = LineRecord();
    // Row 0 makes this a stored line opened again, not a new one.
    record.line.row = 0;
    // February 2024 has 29 days, so the text names no day. It is kept as text and shown in the
    // field's order, 30-02-2024.
    record.line.day = RowDay::FromStored("2024-02-30");
    record.line.thirdParty = "Baker";
    record.line.instrument = "Deposit check";
    record.line.category = "Dons";
    record.line.amount = Money(1250);
    line.SetRecord(record, books);
    const CompositeLineParts parts(&line);
    wxString opened;
    // Begins as true so that a loop stopped before the reading fails the check below instead of
    // passing unnoticed.
    bool okAtOpening = true;
    const int result = RunModal(line, [&] {
        ASSERT_TRUE(WaitReadyForInput(line));
        opened = parts.dateText->GetValue();
        okAtOpening = parts.ok->IsEnabled();
        ASSERT_TRUE(PickCalendarDate(parts.calendar, wxDateTime(2, wxDateTime::Mar, 2024)));
        ASSERT_TRUE(WaitFor([&] { return parts.ok->IsEnabled(); }));
        ClickButton(parts.ok);
    });
    EXPECT_EQ(opened, "30-02-2024");
    EXPECT_FALSE(okAtOpening);
    ASSERT_EQ(result, wxID_OK);
    // The picked 2 March replaces the text that was no date, while the amount stays at its 1250
    // cents.
    EXPECT_EQ(line.Result().item.day, RowDay(CivilDate{2024, 3, 2}));
    EXPECT_EQ(line.Result().item.amount, Money(1250));
}

// Long names show whole in the line dialog: a main category and its sub-category in the tree, the
// "Main:Sub" a click on the sub-category puts in the category box, and a name picked from the list
// in the name box. A category longer than the screen leaves the dialog on it and the tree scrolls
// sideways to it, the names keeping their room.
TEST_F(CompositeDialogs, LineDialogShowsLongNamesWholeWithinTheScreen)
{
    // Twelve times 24 characters, 288 in all, for the case where the name cannot fit and the tree
    // has to scroll.
    wxString endless;
    for (int i = 0; i < 12; ++i)
        endless += U8Entry("Entretien et réparation ");
    // The flag whole says which outcome a case expects: the names shown in full, or a tree that
    // scrolls sideways. The sub-category has a default, so a case names its own only where the
    // length matters.
    const struct {
        const char* name;
        int language;
        wxString main;
        bool whole;
        wxString sub = U8Entry("Réparation de la toiture du moulin");
    } cases[] = {
        {"en", wxLANGUAGE_ENGLISH, U8Entry("Entretien des bâtiments"), true},
        {"fr", wxLANGUAGE_FRENCH, U8Entry("Entretien des bâtiments"), true},
        {"longer_than_the_screen", wxLANGUAGE_ENGLISH, endless, false},
        // A sub-category row wider than the tree's column beside the others: the third party
        // makes the room.
        {"long_sub_en", wxLANGUAGE_ENGLISH, U8Entry("Bâtiments"), true,
         U8Entry("Remplacement des gouttières et descentes d'eau pluviale")},
        {"long_sub_fr", wxLANGUAGE_FRENCH, U8Entry("Bâtiments"), true,
         U8Entry("Remplacement des gouttières et descentes d'eau pluviale")},
        // "Main:Sub" wider than the tree's column even with the third party under the date: the
        // box takes a row of its own.
        {"long_main_en", wxLANGUAGE_ENGLISH, U8Entry("Entretien et réparation des bâtiments communs"), true,
         U8Entry("Remplacement des gouttières et descentes d'eau pluviale")},
        {"long_main_fr", wxLANGUAGE_FRENCH, U8Entry("Entretien et réparation des bâtiments communs"), true,
         U8Entry("Remplacement des gouttières et descentes d'eau pluviale")},
    };
    const wxString thirdParty = "Association des amis du vieux moulin";
    // One name is left in the list, so its first row is the one the click below has to hit.
    tiers.clear();
    tiers.push_back(thirdParty);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, row.language);
        categories.clear();
        categories.push_back("Food");
        // The colon parts the main category from its sub-category, which the tree then shows as a
        // parent and its child.
        categories.push_back(row.main + ":" + row.sub);
        CompositeAmountItem line(nullptr, wxGetTranslation("Composite Amount Item"));
        line.SetRecord(LineRecord(), books);
        const CompositeLineParts parts(&line);
        wxString report, off, named, picked;
        bool scrolls = false;
        RunModal(line, [&] {
            ASSERT_TRUE(WaitReadyForInput(line));
            wxListBox* list = parts.thirdPartyList;
            // One character in and half a line down, with a few pixels for the border: a point on
            // the first row whatever the font.
            ASSERT_TRUE(ClickAt(list->ClientToScreen(wxPoint(list->GetCharWidth(), list->GetCharHeight() / 2 + 3))));
            WaitFor([&] { return parts.thirdPartyText->GetValue() == thirdParty; });
            named = parts.thirdPartyText->GetValue();

            wxTreeCtrl* tree = parts.categoryTree;
            wxTreeItemId item;
            wxTreeItemIdValue cookie;
            for (wxTreeItemId main = tree->GetFirstChild(tree->GetRootItem(), cookie); main.IsOk();
                 main = tree->GetNextChild(tree->GetRootItem(), cookie))
                if (tree->GetItemText(main) == row.main)
                    item = tree->GetFirstChild(main, cookie);
            ASSERT_TRUE(item.IsOk()) << "the sub-category is in the tree";
            // On the part of its name that the tree shows.
            wxRect rect;
            ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
            // A long name may run past the tree's edge, so the click aims at the middle of the
            // part in sight. A name from 40 to 900 in a tree 300 wide gives 299 here and a click
            // at 169.
            const int right = std::min(rect.GetRight(), tree->GetClientSize().x - 1);
            ASSERT_TRUE(ClickAt(tree->ClientToScreen(wxPoint((rect.x + right) / 2, rect.y + rect.height / 2))));
            WaitFor([&] { return parts.categoryText->GetValue() == row.main + ":" + row.sub; });
            picked = parts.categoryText->GetValue();
            // The layout may change after the pick, so each kind of case waits for its own sign:
            // an empty report, or a tree that can scroll sideways. The values are then read
            // whether or not the sign came.
            if (row.whole)
                WaitFor([&] { return FitReport(&line, "line dialog").empty(); });
            else
                WaitFor([&] { return tree->CanScroll(wxHORIZONTAL); });
            report = FitReport(&line, "line dialog");
            off = OffScreen(&line);
            scrolls = tree->CanScroll(wxHORIZONTAL);
            SaveWindowPng(&line, wxString("composite_line_long_names_") + row.name);
            line.EndModal(wxID_CANCEL);
        }, 3 * kWaitDeadlineMs); // a wait above that fails reports what it found
        interface.locale.reset();
        EXPECT_EQ(named, thirdParty);
        EXPECT_EQ(picked, row.main + ":" + row.sub);
        EXPECT_EQ(off, "");
        if (row.whole) {
            EXPECT_TRUE(report.empty()) << report;
        } else {
            EXPECT_TRUE(scrolls);
            // The category may be cut here, but the third party must not be among the texts
            // reported as cut.
            EXPECT_FALSE(report.Contains(thirdParty)) << report;
        }
    }
}

TEST_F(CompositeDialogs, SplitGivesTwoHalvesTheOddCentToTheFirst)
{
    RunSqlScript(calendar, "INSERT INTO Tiers (Tier) VALUES ('Martin Anne');\n"
                           "INSERT INTO Tiers (Tier) VALUES ('Martin Paul');\n"
                           "INSERT INTO Tiers (Tier) VALUES ('Martinez');\n");
    wxArrayString offered;
    // Answers in place of the dialog of persons: it keeps the names offered for the check below
    // and returns two of them.
    CompositeAmountItem::SetPersonsChooser([&](wxWindow*, const wxArrayString& persons) {
        offered = persons;
        wxArrayString two;
        two.push_back("Martin Anne");
        two.push_back("Martin Paul");
        return std::optional<wxArrayString>(two);
    });
    CompositeAmountItemDTX record = LineRecord();
    // Makes the difference from a plain line: the split button can be used, and the two halves get
    // card numbers.
    record.associationAccount = true;
    CompositeAmountItem line(nullptr, "Composite Amount Item");
    line.SetRecord(record, books);
    const CompositeLineParts parts(&line);
    const int result = RunModal(line, [&] {
        FillLine(line, wxDateTime(10, wxDateTime::May, 2024), "Martin Anne", "10,01", "Deposit check", "Dons");
        ASSERT_TRUE(parts.splitButton->IsEnabled());
        ClickButton(parts.splitButton);
        // Once split, the line is of several persons and the button goes off, so the same line
        // cannot be split a second time.
        EXPECT_EQ(parts.natureText->GetValue(), "Multi");
        EXPECT_FALSE(parts.splitButton->IsEnabled());
        ClickButton(parts.ok);
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(offered.size(), 3u) << "every name that begins with the family name";
    const CompositeLineResult& out = line.Result();
    // The whole line keeps what the two persons share, the family name, in place of the full name
    // typed first.
    EXPECT_EQ(out.item.tier, "Martin");
    EXPECT_EQ(out.item.nature, kNatureMulti);
    EXPECT_EQ(out.item.amount, Money(1001));
    EXPECT_EQ(out.item.cardNumber, "") << "the whole line takes no card";
    ASSERT_EQ(out.splitLines.size(), 2u);
    // 1001 cents do not halve evenly: each half gets 500 and the cent left over goes to the first,
    // so 501 + 500 gives back the whole.
    EXPECT_EQ(out.splitLines[0].amount, Money(501));
    EXPECT_EQ(out.splitLines[1].amount, Money(500));
    EXPECT_EQ(out.splitLines[0].cardNumber, "001");
    EXPECT_EQ(out.splitLines[1].cardNumber, "002");
}

TEST_F(CompositeDialogs, SplitPersonsOkNeedsExactlyTwo)
{
    SplitAmount dialog(nullptr);
    SplitAmountDTX record;
    for (const char* name : {"Martin Anne", "Martin Paul", "Martinez"})
        record.Persons.push_back(name);
    dialog.SetRecord(record);
    const int result = RunModal(dialog, [&] {
        wxButton* ok = DialogPart<wxButton>(&dialog, wxID_OK);
        // A real click on the row's box, at the list's left edge.
        auto toggle = [&](unsigned index, bool on) {
            wxCheckListBox* list = DialogPart<wxCheckListBox>(&dialog, SplitAmount::ID_PERSONS);
            const int row = static_cast<int>(index);
            int y = -1;
            // Looks down the list for two points six pixels apart that both hit the row, then
            // takes the one halfway. A row first hit at 20 gives 23, clear of the border with the
            // row above.
            for (int at = 0; at < list->GetClientSize().y && y < 0; ++at)
                if (list->HitTest(wxPoint(30, at)) == row && list->HitTest(wxPoint(30, at + 6)) == row)
                    y = at + 3;
            // A row that is not found leaves y at -1. The failed ASSERT leaves this function only,
            // and the checks of OK that follow fail in their turn.
            ASSERT_GE(y, 0) << "the row " << row << " is not shown";
            ASSERT_TRUE(ClickControlAt(list, wxPoint(10, y)));
            ASSERT_TRUE(WaitFor([&] { return list->IsChecked(index) == on; })) << row;
        };
        EXPECT_FALSE(ok->IsEnabled());
        toggle(0, true);
        EXPECT_FALSE(ok->IsEnabled());
        // Takes the count through one, two, three and back to two: OK is on at exactly two.
        // Unticking row 1 leaves rows 0 and 2.
        toggle(2, true);
        EXPECT_TRUE(ok->IsEnabled());
        toggle(1, true);
        EXPECT_FALSE(ok->IsEnabled());
        toggle(1, false);
        SaveWindowPng(&dialog, "composite_split_persons");
        ClickButton(ok);
    });
    ASSERT_EQ(result, wxID_OK);
    ASSERT_EQ(dialog.Record().Persons.size(), 2u);
    // The unticked name is taken out of the record, so Martinez, third in the list offered, comes
    // back as the second.
    EXPECT_EQ(dialog.Record().Persons[1], "Martinez");
}

// A line opened again: its name selected and typed over is replaced by what is typed, whether
// the list holds it or not.
TEST_F(CompositeDialogs, ALineOpenedAgainTakesANameTypedOverItsOwn)
{
    const struct {
        const char* typed;
        const char* name; // a new name is capitalised as in the entry dialog
    } names[] = {{"Butcher", "Butcher"}, {"Baker", "Baker"}, {"grand magasin", "Grand Magasin"}};
    for (const auto& [typed, name] : names) {
        SCOPED_TRACE(typed);
        CompositeAmountItemDTX record = LineRecord();
        record.line.row = 0;
        record.line.day = CivilDate{2024, 5, 10};
        record.line.thirdParty = "Baker";
        record.line.instrument = "Deposit check";
        record.line.category = "Dons";
        record.line.amount = Money(1250);
        CompositeAmountItem line(nullptr, "Composite Amount Item");
        line.SetRecord(record, books);
        const CompositeLineParts parts(&line);
        wxString shown;
        const int result = RunModal(line, [&] {
            ASSERT_TRUE(WaitReadyForInput(line));
            EXPECT_EQ(parts.amountText->GetValue(), "12,50");
            // Waits for the expected name and not for the typed letters, since they differ in the
            // third case: grand magasin has to become Grand Magasin.
            TypeIntoUntil(parts.thirdPartyText, typed, [&] { return parts.thirdPartyText->GetValue() == name; });
            shown = parts.thirdPartyText->GetValue();
            ASSERT_TRUE(WaitFor([&] { return parts.ok->IsEnabled(); }));
            ASSERT_TRUE(PressButton(parts.ok));
        });
        EXPECT_EQ(shown, name);
        ASSERT_EQ(result, wxID_OK);
        EXPECT_EQ(line.Result().item.tier, name);
        // Not touched in the dialog, so the 1250 cents have to come back as they were opened.
        EXPECT_EQ(line.Result().item.amount, Money(1250));
    }
}

TEST_F(CompositeDialogs, TypeAheadTakesOneStepPerKeyPress)
{
    CompositeAmountItem line(nullptr, "Composite Amount Item");
    line.SetRecord(LineRecord(), books);
    const CompositeLineParts parts(&line);
    RunModal(line, [&] {
        wxTextCtrl* field = parts.thirdPartyText;
        field->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
        // Waits for the text and says whether it came. Keys are handled later, as events, so
        // reading the field straight after a key could still give the old text.
        auto shows = [&](const wxString& text) { return WaitFor([&] { return field->GetValue() == text; }); };
        wxUIActionSimulator keys;
        keys.Char('b');
        EXPECT_TRUE(shows("Baker")) << field->GetValue();
        // The letter joins the typed b and not the end of the proposed Baker: the prefix is now
        // bu, which proposes Butcher.
        keys.Char('u');
        EXPECT_TRUE(shows("Butcher")) << field->GetValue();
        // One Backspace takes one letter off the prefix: back to b, which proposes Baker.
        keys.Char(WXK_BACK);
        EXPECT_TRUE(shows("Baker")) << field->GetValue();
        // Right takes one letter of the proposal into the prefix, so the insertion point goes from
        // 1 to 2.
        keys.Char(WXK_RIGHT);
        EXPECT_TRUE(WaitFor([&] { return field->GetInsertionPoint() == 2; })) << field->GetInsertionPoint();
        // The prefix ba becomes baz. No name begins with it, so the rest of the proposal goes and
        // Baz stays as typed.
        keys.Char('z');
        EXPECT_TRUE(shows("Baz")) << field->GetValue();
        line.EndModal(wxID_CANCEL);
    });
}

} // namespace

namespace {

// Presses Tab until the control has the keyboard; the controls passed on the way go into passed.
bool TabToControl(wxWindow* control, std::vector<wxWindow*>* passed = nullptr)
{
    // The limit of 40 presses ends the search with false when Tab does not lead to the control,
    // instead of going round for ever.
    for (int press = 0; press < 40; ++press) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == control)
            return true;
        if (passed != nullptr && focus != nullptr)
            passed->push_back(focus);
        // A press counts once the keyboard has moved. Waiting for that keeps the next Tab from
        // being sent too early, and a control that holds on to Tab ends the search.
        if (!PressRealKey(WXK_TAB) || !WaitFor([&] { return wxWindow::FindFocus() != focus; }))
            return false;
    }
    return false;
}

// A line typed by keyboard alone: a new name survives Tab (which goes to the amount, past the
// names list), Ctrl+A selects the name so that typing replaces it, and the line is accepted.
TEST_F(CompositeDialogs, ALineTypedByKeyboardKeepsItsNewName)
{
    CompositeAmountItem line(nullptr, "Composite Amount Item");
    line.SetRecord(LineRecord(), books);
    const CompositeLineParts parts(&line);
    // True until the passed controls have been looked at, so a loop that stops early fails the
    // check.
    bool listPassed = true;
    wxString afterCtrlA, afterTab;
    const int result = RunModal(line, [&] {
        ASSERT_TRUE(WaitReadyForInput(line));
        ASSERT_TRUE(TabToControl(parts.calendar));
        ASSERT_TRUE(PickCalendarDate(parts.calendar, wxDateTime(10, wxDateTime::May, 2024)));
        ASSERT_TRUE(WaitFor([&] { return parts.dateText->GetValue() == "10-05-2024"; }));
        ASSERT_TRUE(TabToControl(parts.thirdPartyText));
        wxTextCtrl* name = parts.thirdPartyText;
        wxUIActionSimulator keys;
        keys.Text("bu");
        ASSERT_TRUE(WaitFor([&] { return name->GetValue() == "Butcher"; })) << name->GetValue();
        // Selects the typed bu together with the proposed rest of Butcher; without it the new text
        // would go on from the prefix.
        ASSERT_TRUE(PressRealKey('a', wxMOD_CONTROL));
        keys.Text("grand magasin");
        // Compared in lower case because the field may capitalise a new name while it is typed.
        WaitFor([&] { return name->GetValue().Lower() == "grand magasin"; });
        afterCtrlA = name->GetValue();
        std::vector<wxWindow*> passed;
        // The way begins at the name field, which is itself the first control noted; the list of
        // names must not be among those after it.
        ASSERT_TRUE(TabToControl(parts.amountText, &passed));
        listPassed = std::find(passed.begin(), passed.end(), parts.thirdPartyList) != passed.end();
        // Lets whatever leaving the field has queued take place first, so a late change to the
        // typed name would be seen.
        ProcessPendingEvents();
        afterTab = name->GetValue();
        keys.Text("12,50");
        ASSERT_TRUE(WaitFor([&] { return parts.amountText->GetValue() == "12,50"; }));
        ASSERT_TRUE(TabToControl(parts.instrumentList));
        // Home picks the first instrument offered. Which one it is does not matter here, so the
        // wait asks only for a text that is not empty.
        ASSERT_TRUE(PressRealKey(WXK_HOME));
        ASSERT_TRUE(WaitFor([&] { return !parts.instrumentText->GetValue().empty(); }));
        ASSERT_TRUE(TabToControl(parts.categoryTree));
        // Home goes to the first category, Dons, which the accepted line is checked against at the
        // end.
        ASSERT_TRUE(PressRealKey(WXK_HOME));
        ASSERT_TRUE(WaitFor([&] { return parts.categoryText->GetValue() == "Dons"; }));
        // Tab goes on from the tree round to the amount, where Return accepts the line; on the
        // calendar it would take a day instead.
        ASSERT_TRUE(TabToControl(parts.amountText));
        ASSERT_TRUE(WaitFor([&] { return parts.ok->IsEnabled(); }));
        wxUIActionSimulator().Char(WXK_RETURN);
        // Not tested here: if the dialog stays open, the result read after the loop is not wxID_OK
        // and fails there.
        WaitFor([&] { return !IsStillModal(line); });
    });
    EXPECT_EQ(afterCtrlA.Lower(), "grand magasin") << "Ctrl+A then typing replaces the name";
    EXPECT_FALSE(listPassed) << "Tab from the name goes to the amount";
    EXPECT_EQ(afterTab, afterCtrlA) << "Tab kept the typed name";
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(line.Result().item.tier, afterCtrlA);
    EXPECT_EQ(line.Result().item.amount, Money(1250));
    EXPECT_EQ(line.Result().item.categorie, "Dons");
    EXPECT_EQ(line.Result().item.day, RowDay(CivilDate{2024, 5, 10}));
}

} // namespace
