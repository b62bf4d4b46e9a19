// The securities transaction dialog on screen: a Buy typed as a person does, the calendar's month
// step, a quantity that is not a number, a refused duplicate, and a changed Sell.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "app/FeatureWindowOpener.h"
#include "view/ChoixCompte.h"
#include "securities/MouvementCT.h"
#include "securities/securities_window_support.h"
#include "store/text_dates.h"
#include "support/KeyboardFocus.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/StocksEntryParts.h"

namespace {

// Picks a receiving stocks account in the chooser.
AnswerDialog<ChoixCompte> PickStocksAccount()
{
    // The account name goes straight into the chooser's record and the dialog is answered OK, so
    // no list is clicked. "U" is the second of the two stocks accounts that SetUp offers, the
    // dialog's own being "T".
    return AnswerDialog<ChoixCompte>([](ChoixCompte* dialog) {
        dialog->Record().account = "U";
        return wxID_OK;
    });
}

// A press that fails is recorded without stopping the test, and the call stays a plain statement
// that fits inside wxTEST_DIALOG.
void Click(wxButton* button)
{
    EXPECT_TRUE(PressButton(button));
}

void PickDay(MouvementCT& dialog, const wxDateTime& day)
{
    EXPECT_TRUE(PickCalendarDate(StocksEntryParts(dialog).Calendar(), day));
}

// The match is case-sensitive. An entry that is not in the list gives false instead of passing
// wxNOT_FOUND on as an index, so callers wrap the call in ASSERT_TRUE.
bool Choose(wxListBox* list, const wxString& entry)
{
    const int index = list->FindString(entry, true);
    return index != wxNOT_FOUND && ChooseListBoxItem(list, index);
}

// Walks two levels under the tree's root: the main categories, then the children of the one named
// main. It returns true only once the dialog's own field reads "main:sub", for example
// "Investment:Shares", so callers may rely on the choice having reached the dialog. A name not
// found at either level gives false.
bool ChooseCategory(MouvementCT& dialog, const wxString& main, const wxString& sub)
{
    wxTreeCtrl* tree = StocksEntryParts(dialog).CategoryTree();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        if (tree->GetItemText(item) != main)
            continue;
        // The inner walk needs its own cookie: the outer one holds the place among the main
        // categories, and sharing it would lose that place.
        wxTreeItemIdValue inner;
        for (wxTreeItemId child = tree->GetFirstChild(item, inner); child.IsOk(); child = tree->GetNextChild(item, inner))
            if (tree->GetItemText(child) == sub)
                return PickTreeItem(tree, child) &&
                       WaitFor([&] { return StocksEntryParts(dialog).CategoryText()->GetValue() == main + ":" + sub; });
    }
    return false;
}

// Each test calls this first in its modal body. Fields read or typed into before the dialog has
// finished setting itself up could still be changed by that set-up.
bool WaitForSetUp(MouvementCT& dialog)
{
    return WaitFor([&] { return dialog.SetUpDone(); });
}

// Fixture for the dialog tests: it adds the operations, shares, categories and accounts that the
// tests pick by name, and holds the two starting points they share, a half-filled Buy and a saved
// Sell to be changed.
class SecuritiesDialog : public StocksDialogTest {
protected:
    void SetUp() override
    {
        SecuritiesBases::SetUp();
        // The three lists gain the same kinds in the same order, so the tests can pick an
        // operation by its English name and find that same name in the saved row.
        for (const char* kind : {"Buy", "Sell", "Dividends", "No-cost shares addition", "No-cost shares withdrawal"}) {
            labels.push_back(kind);
            english.push_back(kind);
            display.push_back(kind);
        }
        shares.push_back("S");
        // The apostrophe would end an SQL string if it were pasted in unescaped. The dividends
        // test saves this share and reads its name back.
        shares.push_back("L'ALPHA");
        categories.push_back("Investment:Shares");
        categories.push_back("Investment:Bonds");
        // This one is not picked in the tree by the tests: choosing the Dividends operation fills
        // it in, as the dividends test checks.
        categories.push_back(DividendsCategory());
        stockAccounts.push_back("T");
        stockAccounts.push_back("U");
    }


    // Date, share, Buy and category, as a person picks them.
    void PickBuy(MouvementCT& dialog)
    {
        // Quantity, cost and fees are left to the caller. A failed ASSERT_TRUE in this helper ends
        // the helper alone, and the caller's next steps still run.
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(Choose(StocksEntryParts(dialog).ShareList(), "S"));
        ASSERT_TRUE(Choose(StocksEntryParts(dialog).OperationList(), "Buy"));
        ASSERT_TRUE(ChooseCategory(dialog, "Investment", "Shares"));
    }

    // The sale of 10 "S" saved under ordinal, opened again to be changed, on the given day.
    MouvementCTDTX SaleToChange(const wxString& ordinal, const RowDay& day)
    {
        // Starts from the record of a new entry and turns it into a change: newMovement goes off
        // and the ordinal names the saved row to be replaced.
        MouvementCTDTX record = Record();
        record.newMovement = false;
        record.row.ordinal = ordinal;
        record.row.operationDate = day;
        record.row.operation = "Sell";
        record.row.share = "S";
        // A sale is kept with a negative count, though the dialog shows it as "10" and takes a
        // typed "8" back as "-8".
        record.row.quantity = "-10";
        // Money counts cents: 950 is shown as "9,50" and the fees of 40 as "0,40".
        record.row.cost = Money(950);
        record.row.fees = Money(40);
        // The main category alone, with no sub-category, is enough here: a changed Sell opens with
        // OK already on.
        record.row.category = "Investment";
        return record;
    }
};

// Follows one Buy from empty fields to the rows it leaves: the securities row, the matching cash
// row and the share's own count and average cost.
TEST_F(SecuritiesDialog, BuyTypedWithCommasIsSavedWithItsCashRow)
{
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(Record(), host);
    wxString message;
    // The body runs while the dialog is modal. A failed ASSERT_TRUE inside it leaves only the
    // lambda, so the result is asserted again afterwards before anything saved is read.
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        EXPECT_EQ(dialog.GetTitle(), "T");
        EXPECT_FALSE(parts.OkButton()->IsEnabled());
        EXPECT_TRUE(parts.DateText()->GetValue().empty());
        // Red marks a date still to be picked; the field turns grey once a day is taken.
        EXPECT_EQ(parts.DateText()->GetBackgroundColour(), wxColour(255, 0, 0));
        EXPECT_EQ(parts.Calendar()->GetDate().FormatISODate(), "2024-06-14") << "the calendar opens on today";
        PickBuy(dialog);
        EXPECT_EQ(parts.DateText()->GetValue(), "10-05-2024");
        EXPECT_EQ(parts.DateText()->GetBackgroundColour(), wxColour(192, 192, 192));
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "10"));
        ASSERT_TRUE(TypeInto(parts.CostText(), "9,50"));
        EXPECT_FALSE(parts.OkButton()->IsEnabled()) << "fees are still missing";
        ASSERT_TRUE(TypeInto(parts.FeesText(), "0,40"));
        EXPECT_TRUE(parts.OkButton()->IsEnabled());
        const wxRect box = dialog.GetScreenRect();
        EXPECT_LE(box.GetRight(), 1280);
        EXPECT_LE(box.GetBottom(), 1024);
        SaveWindowPng(&dialog, "securities_buy_dialog");
        // The message box opens inside the click, so the click returns only after the box is
        // answered. wxTEST_DIALOG supplies that answer, and the text is kept in message to be
        // compared once the dialog has closed.
        wxTEST_DIALOG(Click(parts.OkButton()), ExpectMessageBox(&message));
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(message, "A cash transaction with amount of 9,90 and note '10 S' was recorded in account 'K'");
    const SecuritiesEntryRow& saved = dialog.Result().row;
    EXPECT_EQ(saved.quantity, "10");
    EXPECT_EQ(saved.cost, Money(950));
    EXPECT_EQ(saved.fees, Money(40));
    EXPECT_FALSE(saved.dividends);
    // The quote leaves the fees out: 950 cents for 10 shares is 95 cents each, held as "0.9500"
    // with a point even though the amounts were typed with commas.
    EXPECT_EQ(saved.quote, "0.9500");
    EXPECT_EQ(saved.operationDate.Stored(), "2024-05-10");
    EXPECT_EQ(Securities(), "T,2024-05-10,Buy,S,10,950,40,0.95,Investment:Shares,'',,''");
    // A purchase takes its fees from the cash account on top of the cost: 950 + 40 = 990 cents. A
    // sale subtracts them instead, as the changed Sell shows with 910.
    EXPECT_EQ(Cash(), "K,2024-05-10,2024-05-10,Transfer sent,T,D,990,Shares bought,'',10 S");
    // The average cost does include the fees: 990 cents over 10 shares is 0.99, against the quote
    // of 0.95.
    EXPECT_EQ(Share(), "10,10,0.99");
}

// A new entry's calendar opens on today; on the exercise's nearest day when today lies outside it
// (an exercise before or after the current one, a fiscal exercise), where no other day can be reached.
// The day, share, operation and category chosen are shown in fields that take no typing: Tab goes
// round the dialog without them, and they stay readable.
TEST_F(SecuritiesDialog, ShownChoicesAreNoTabStops)
{
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(Record(), host);
    std::vector<wxTextCtrl*> shownOnly;
    std::vector<wxWindow*> met;
    wxString stuck, share, category;
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickBuy(dialog);
        CollectShownOnly(&dialog, shownOnly);
        met = TabAround(stuck);
        // The text is read only if the field is really on screen. A hidden field leaves the string
        // empty, so the comparison after the dialog checks visibility and content together.
        if (parts.ShareText()->IsShownOnScreen())
            share = parts.ShareText()->GetValue();
        if (parts.CategoryText()->IsShownOnScreen())
            category = parts.CategoryText()->GetValue();
        dialog.EndModal(wxID_CANCEL);
    });
    // At least the date, share, operation and category fields. Without this lower bound, a
    // collection that found nothing would let the loop below pass unnoticed.
    EXPECT_GE(shownOnly.size(), 4u);
    // An empty list of stops would also satisfy the loop below, so it ends the test here and names
    // where Tab got stuck.
    ASSERT_FALSE(met.empty()) << "Tab stuck at " << stuck;
    for (wxTextCtrl* field : shownOnly)
        EXPECT_EQ(std::find(met.begin(), met.end(), field), met.end())
            << "Tab stops on the shown field reading '" << field->GetValue() << "'";
    EXPECT_EQ(share, "S");
    EXPECT_EQ(category, "Investment:Shares");
}

// A category taken back by a right click leaves the tree lighting nothing, its hidden root neither
// once the loop is idle; Down then lights the first category.
TEST_F(SecuritiesDialog, ACategoryTakenBackLeavesTheTreeUnlit)
{
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(Record(), host);
    wxTreeItemId afterRightClick, afterDown, shares;
    // If an assertion ends the body early, this word remains and the check for an empty text
    // fails. The item ids could not tell: they are invalid from the start, which is also what is
    // expected after the right click.
    wxString shown = "unread";
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickBuy(dialog);
        wxTreeCtrl* tree = parts.CategoryTree();
        // The selected item is the category PickBuy has just chosen, so the right click lands on
        // the lit row.
        ASSERT_TRUE(RightClickTreeItem(tree, tree->GetSelection()));
        // The idle time where the generic tree lights its root when nothing is lit.
        ProcessPendingEvents();
        afterRightClick = tree->GetSelection();
        shown = parts.CategoryText()->GetValue();
        ASSERT_TRUE(PressRealKey(WXK_DOWN));
        // The wait's own result is not used: if nothing gets lit, afterDown stays invalid and the
        // checks after the dialog report it.
        WaitFor([&] { return tree->GetSelection().IsOk(); });
        afterDown = tree->GetSelection();
        wxTreeItemIdValue cookie;
        const wxTreeItemId investment = tree->GetFirstChild(tree->GetRootItem(), cookie);
        // The expected row is the first child of the first main category, "Investment:Shares", not
        // the "Investment" row above it. The cookie can be reused because the walk over the main
        // categories is already over.
        shares = investment.IsOk() ? tree->GetFirstChild(investment, cookie) : wxTreeItemId();
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_FALSE(afterRightClick.IsOk()) << "the tree lights the row '" << dialog.GetTitle() << "'";
    EXPECT_EQ(shown, "");
    EXPECT_TRUE(afterDown.IsOk());
    EXPECT_EQ(afterDown, shares);
}

TEST_F(SecuritiesDialog, TheCalendarOpensOnTodayOrTheExercisesNearestDay)
{
    // An exercise runs from the first day of its start month to the last day of its end month,
    // both included. With July 2024 to June 2025, a today of 2025-07-01 is one day too late and
    // shows 2025-06-30, while a today equal to either bound, such as 2024-12-31, is kept.
    struct Case {
        const char* today;
        int startYear, startMonth, endYear, endMonth;
        const char* shown;
    } cases[] = {
        {"2024-06-14", 2024, 1, 2024, 12, "2024-06-14"},
        {"2024-01-01", 2024, 1, 2024, 12, "2024-01-01"},
        {"2024-12-31", 2024, 1, 2024, 12, "2024-12-31"},
        {"2026-03-02", 2024, 1, 2024, 12, "2024-12-31"},
        {"2023-11-30", 2024, 1, 2024, 12, "2024-01-01"},
        {"2025-02-28", 2024, 7, 2025, 6, "2025-02-28"},
        {"2025-07-01", 2024, 7, 2025, 6, "2025-06-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        MouvementCTDTX record = Record();
        record.exercise.today = ReadStoredDate(c.today);
        record.exercise.startYear = c.startYear;
        record.exercise.startMonth = c.startMonth;
        record.exercise.endYear = c.endYear;
        record.exercise.endMonth = c.endMonth;
        // An exercise within one year is named "2024"; one that spans two is named "2024-2025".
        record.exercise.text = c.startYear == c.endYear ? wxString::Format("%d", c.startYear)
                                                        : wxString::Format("%d-%d", c.startYear, c.endYear);
        // A new dialog for each case, since what is tested is the day shown on opening.
        MouvementCT dialog(nullptr, "Stocks account operation");
        const StocksEntryParts parts(dialog);
        dialog.SetRecord(record, host);
        wxString shown;
        RunModal(dialog, [&] {
            ASSERT_TRUE(WaitForSetUp(dialog));
            shown = parts.Calendar()->GetDate().FormatISODate();
            // Nothing is chosen by opening: the date is still to be picked.
            EXPECT_TRUE(parts.DateText()->GetValue().empty());
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(SecuritiesDialog, MonthStepEmptiesTheDateAndTheFirstClickOnADayTakesIt)
{
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(Record(), host);
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickBuy(dialog);
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "10"));
        ASSERT_TRUE(TypeInto(parts.CostText(), "9,50"));
        ASSERT_TRUE(TypeInto(parts.FeesText(), "0,40"));
        // OK is on before the step, so when it goes off below, the emptied date is the cause.
        ASSERT_TRUE(parts.OkButton()->IsEnabled());
        // Page Down steps to the next month: the selection moves, then the month changes.
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024)); // the calendar takes the keyboard
        ASSERT_TRUE(PressRealKey(WXK_PAGEDOWN));
        // The step keeps the day of the month, 10 May to 10 June. The wait is needed because a
        // real key press reaches the calendar through the event loop, after the call that sent it.
        ASSERT_TRUE(WaitFor([&] { return parts.Calendar()->GetDate().IsSameDate(wxDateTime(10, wxDateTime::Jun, 2024)); }));
        EXPECT_TRUE(parts.DateText()->GetValue().empty());
        EXPECT_EQ(parts.DateText()->GetBackgroundColour(), wxColour(255, 0, 0));
        EXPECT_FALSE(parts.OkButton()->IsEnabled());
        // The first click on a day after the step takes it: no click is lost to the step.
        ASSERT_TRUE(ClickCalendarDay(parts.Calendar(), wxDateTime(12, wxDateTime::Jun, 2024)));
        EXPECT_EQ(parts.DateText()->GetValue(), "12-06-2024");
        // The quantity, cost and fees typed before the step are still there: a new day is all that
        // OK was waiting for.
        EXPECT_TRUE(parts.OkButton()->IsEnabled());
        // Stepped back, then a double-click: the day at once.
        ASSERT_TRUE(PressRealKey(WXK_PAGEUP));
        ASSERT_TRUE(WaitFor([&] { return parts.DateText()->GetValue().empty(); }));
        ASSERT_TRUE(DoubleClickCalendarDay(parts.Calendar(), wxDateTime(14, wxDateTime::May, 2024)));
        EXPECT_EQ(parts.DateText()->GetValue(), "14-05-2024");
        Click(parts.CancelButton());
    });
    // OK was on when Cancel was clicked, and still nothing was stored.
    EXPECT_EQ(Securities(), "");
}

TEST_F(SecuritiesDialog, QuantityMustBeAWholeNumber)
{
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(Record(), host);
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickBuy(dialog);
        // A good value first, so that the refused one below has something to leave in place.
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "12"));
        // Refused where it is typed: no message box takes the keys.
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "12a"));
        EXPECT_EQ(parts.QuantityText()->GetToolTipText(), "Must be a number");
        EXPECT_EQ(parts.QuantityText()->GetValue(), "12a");
        // The field keeps the refused text for the person to correct, while the record still holds
        // the last number accepted.
        EXPECT_EQ(dialog.Result().row.quantity, "12");
        // A sign typed for a Sell is the kind's business: OK stays off.
        ASSERT_TRUE(TypeInto(parts.CostText(), "9,50"));
        ASSERT_TRUE(TypeInto(parts.FeesText(), "0,40"));
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "-12"));
        EXPECT_FALSE(parts.OkButton()->IsEnabled());
        // With the sign gone OK comes on, so the minus was the only thing holding it back.
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "12"));
        EXPECT_TRUE(parts.OkButton()->IsEnabled());
        Click(parts.CancelButton());
    });
}

TEST_F(SecuritiesDialog, IdenticalTransactionIsRefused)
{
    SecuritiesTransaction existing = Transaction("Buy", 10, 950, 40);
    // The category has to match what PickBuy chooses for the two transactions to be identical.
    existing.categorie = "Investment:Shares";
    ASSERT_EQ(SaveNewSecurities(annual, general, existing).outcome, SecuritiesSaveOutcome::Saved);
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(Record(), host);
    wxString message;
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickBuy(dialog);
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "10"));
        ASSERT_TRUE(TypeInto(parts.CostText(), "9,50"));
        ASSERT_TRUE(TypeInto(parts.FeesText(), "0,40"));
        wxTEST_DIALOG(Click(parts.OkButton()), ExpectMessageBox(&message));
    });
    // No Cancel was clicked: refusing a duplicate closes the dialog by itself with wxID_CANCEL.
    // The account-to-account refusal further down leaves it open instead.
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(message, "There is already an identical transaction in this account.\n\nIf this is a new transation, "
                       "include a distinctive note.");
    EXPECT_EQ(Rows(annual, "SELECT COUNT(*) FROM MouvementsTitres"), "1");
    // The share still counts 10 and not 20, so the refusal comes without a second addition to the
    // holding.
    EXPECT_EQ(Share(), "10,10,0.99");
}

TEST_F(SecuritiesDialog, DividendsTypedUnderThePointPreference)
{
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    // With false, amounts are written with a decimal point; the default record takes commas.
    dialog.SetRecord(Record(false), host);
    wxString message;
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickDay(dialog, wxDateTime(3, wxDateTime::Jun, 2024));
        ASSERT_TRUE(Choose(parts.ShareList(), "L'ALPHA"));
        ASSERT_TRUE(Choose(parts.OperationList(), "Dividends"));
        EXPECT_FALSE(parts.CostText()->IsShown());
        EXPECT_FALSE(parts.FeesText()->IsShown());
        EXPECT_EQ(parts.CategoryText()->GetValue(), "Revenues:Dividends");
        // For dividends the quantity field takes the amount of money: "12.50" is saved as 1250
        // cents under Dividends, and no count is kept.
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "12.50"));
        EXPECT_TRUE(parts.OkButton()->IsEnabled());
        // The fields hidden for dividends leave the buttons inside the dialog.
        EXPECT_TRUE(WaitFor([&] { return parts.OkButton()->GetRect().GetBottom() < dialog.GetClientSize().y; }))
            << parts.OkButton()->GetRect().GetBottom() << " below " << dialog.GetClientSize().y;
        wxTEST_DIALOG(Click(parts.OkButton()), ExpectMessageBox(&message));
    });
    ASSERT_EQ(result, wxID_OK);
    // The amount in the message follows the decimal-mark preference.
    EXPECT_EQ(message, "A cash transaction with amount of 12.50 and note 'L'ALPHA' was recorded in account 'K'");
    // SQLite's quote() writes an empty text as '' and a null as NULL, so this shows that the count
    // is stored as an empty text.
    EXPECT_EQ(Rows(annual, "SELECT Titre, quote(Nombre), Dividends FROM MouvementsTitres"), "L'ALPHA,'',1250");
}

TEST_F(SecuritiesDialog, AccountToAccountIsRefusedAtOk)
{
    ASSERT_EQ(SaveNewSecurities(annual, general, Transaction("Buy", 10, 950, 40)).outcome,
              SecuritiesSaveOutcome::Saved);
    // The securities row, the cash row and the share's figures joined in one string: any change
    // the refused entry made to one of them would show in the comparison at the end.
    const std::string before = Securities().utf8_string() + Cash().utf8_string() + Share().utf8_string();
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(Record(), host);
    wxString message;
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(Choose(parts.ShareList(), "S"));
        ASSERT_TRUE(parts.AccountToAccountButton()->IsEnabled()) << "the account holds S";
        ASSERT_TRUE(Choose(parts.OperationList(), "Buy"));
        ASSERT_TRUE(ChooseCategory(dialog, "Investment", "Shares"));
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "4"));
        ASSERT_TRUE(TypeInto(parts.FeesText(), "0"));
        // The chooser opens inside this click and is answered with account "U", so the entry is
        // already an account-to-account one when OK is pressed.
        wxTEST_DIALOG(Click(parts.AccountToAccountButton()), PickStocksAccount());
        wxTEST_DIALOG(Click(parts.OkButton()), ExpectMessageBox(&message));
        // This refusal keeps the dialog open so the entry can be corrected, and the test has to
        // close it with Cancel.
        EXPECT_TRUE(IsStillModal(dialog));
        Click(parts.CancelButton());
    });
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(Securities().utf8_string() + Cash().utf8_string() + Share().utf8_string(), before);
}

TEST_F(SecuritiesDialog, ChangedSellKeepsItsShareAndMovesTheCount)
{
    const SecuritiesSaveResult first = SaveNewSecurities(annual, general, Transaction("Sell", 10, 950, 40));
    ASSERT_EQ(first.outcome, SecuritiesSaveOutcome::Saved);
    const MouvementCTDTX record = SaleToChange(first.ordinal, RowDay{CivilDate{2024, 5, 10}});
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(record, host);
    wxString message;
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        // Nothing is missing in a row opened for a change, so OK is on before anything is typed.
        EXPECT_TRUE(parts.OkButton()->IsEnabled());
        EXPECT_EQ(parts.QuantityText()->GetValue(), "10");
        EXPECT_EQ(parts.CostText()->GetValue(), "9,50");
        EXPECT_FALSE(parts.ShareList()->IsEnabled());
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "8"));
        wxTEST_DIALOG(Click(parts.OkButton()), ExpectMessageBox(&message));
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(message, "The cash transaction was also modified");
    EXPECT_EQ(dialog.Result().row.quantity, "-8");
    EXPECT_EQ(Rows(annual, "SELECT Nombre FROM MouvementsTitres"), "-8");
    // The cash row is worked out again from the unchanged amounts, 950 - 40 = 910 cents, and its
    // note takes the new count, "8 S".
    EXPECT_EQ(Rows(annual, "SELECT Montant, Note FROM Mouvements"), "910,8 S");
    // The account held no shares before the sale, so its count goes from -10 to -8. Nothing was
    // bought, which leaves the average and the count behind it at zero.
    EXPECT_EQ(Share(), "-8,0,0.0");
}

// A row an older writer left with a day that is no date opens showing it as the list does; changed
// without choosing another day, it keeps that text, and its cash row, found again by it, follows.
TEST_F(SecuritiesDialog, AChangedRowKeepsADayThatIsNoDate)
{
    const SecuritiesSaveResult first = SaveNewSecurities(annual, general, Transaction("Sell", 10, 950, 40));
    ASSERT_EQ(first.outcome, SecuritiesSaveOutcome::Saved);
    // The month without its leading zero is what makes this no date. The cash row gets the same
    // text in the next statement, because the change finds that row by it.
    annual.ExecuteUpdate("UPDATE MouvementsTitres SET DateOperation='2024-5-10'");
    annual.ExecuteUpdate("UPDATE Mouvements SET DateOperation='2024-5-10', DateComptabilisation='2024-5-10'");
    const std::optional<StoredSecuritiesRow> stored = ReadSecuritiesRow(annual, first.ordinal);
    ASSERT_TRUE(stored);
    const MouvementCTDTX record = SaleToChange(first.ordinal, stored->DateOperation);
    MouvementCT dialog(nullptr, "Stocks account operation");
    const StocksEntryParts parts(dialog);
    dialog.SetRecord(record, host);
    wxString message;
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        // The text is cut at the places a full date would have: "2024", then "5-" where the
        // month's two digits belong, then "0" where the day's do. Put back as day, month and year
        // with dashes between, that reads "0-5--2024".
        EXPECT_EQ(parts.DateText()->GetValue(), "0-5--2024");
        EXPECT_TRUE(parts.OkButton()->IsEnabled());
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "8"));
        wxTEST_DIALOG(Click(parts.OkButton()), ExpectMessageBox(&message));
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(message, "The cash transaction was also modified");
    EXPECT_EQ(dialog.Result().row.operationDate.Stored(), "2024-5-10");
    EXPECT_EQ(Rows(annual, "SELECT DateOperation, Nombre FROM MouvementsTitres"), "2024-5-10,-8");
    EXPECT_EQ(Rows(annual, "SELECT DateOperation, DateComptabilisation, Montant FROM Mouvements"),
              "2024-5-10,2024-5-10,910");
}

// A row opened for a change shows its amounts under the preference's mark, and leaves empty the
// fields of an amount its kind has not.
TEST_F(SecuritiesDialog, AChangedRowShowsItsAmountsUnderEitherMark)
{
    // The amounts are in cents, so Money(95000) shows as "950,00" and Money(5) as "0.05". Money(0)
    // and std::nullopt differ: fees of zero show "0.00", while an amount the kind does not have
    // leaves its field empty.
    const struct {
        const char* operation;
        bool comma;
        std::optional<Money> cost, fees, dividends;
        const char *quantityField, *costField, *feesField;
    } cases[] = {
        {"Buy", true, Money(95000), Money(150), std::nullopt, "10", "950,00", "1,50"},
        {"Buy", false, Money(95000), Money(0), std::nullopt, "10", "950.00", "0.00"},
        {"Dividends", true, std::nullopt, std::nullopt, Money(-320), "-3,20", "", ""},
        {"Dividends", false, std::nullopt, std::nullopt, Money(5), "0.05", "", ""},
        {"No-cost shares addition", true, std::nullopt, std::nullopt, std::nullopt, "10", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + (c.comma ? " comma" : " point"));
        MouvementCTDTX record = Record(c.comma);
        record.newMovement = false;
        record.row.ordinal = "1";
        record.row.operationDate = CivilDate{2024, 5, 10};
        record.row.operation = c.operation;
        record.row.share = "S";
        // Every case carries this count, but a dividends row shows its amount in the quantity
        // field instead: "-3,20" for -320 cents, not "10".
        record.row.quantity = "10";
        record.row.cost = c.cost;
        record.row.fees = c.fees;
        record.row.dividends = c.dividends;
        record.row.category = "Investment";
        MouvementCT dialog(nullptr, "Stocks account operation");
        const StocksEntryParts parts(dialog);
        dialog.SetRecord(record, host);
        const int result = RunModal(dialog, [&] {
            ASSERT_TRUE(WaitForSetUp(dialog));
            EXPECT_EQ(parts.QuantityText()->GetValue(), c.quantityField);
            EXPECT_EQ(parts.CostText()->GetValue(), c.costField);
            EXPECT_EQ(parts.FeesText()->GetValue(), c.feesField);
            Click(parts.CancelButton());
        });
        EXPECT_EQ(result, wxID_CANCEL);
    }
}

} // namespace
