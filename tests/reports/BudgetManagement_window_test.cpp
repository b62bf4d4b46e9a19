// The budget editor and its line dialog as a person uses them: the rows and Totals of a budget,
// adding through the category picker, refusals with their messages, and the amount rules.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/FeatureWindowOpener.h"
#include "refdata/Categories.h"
#include "reports/BudgetManagement.h"
#include "reports/BudgetModification.h"
#include "reports/budget_fixture.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/BudgetParts.h"

namespace {

// The category picker, answered with a chosen category.
AnswerDialog<Categories> ExpectPicker(const wxString& category)
{
    // The category is captured by value because the answer runs later, when the picker opens, and
    // the caller's string may be a temporary that is gone by then.
    return AnswerDialog<Categories>([category](Categories* dialog) {
        // Checked before answering: the editor must have opened the categories window for picking,
        // with the choice handed back in selectedCategory and OK as the result.
        EXPECT_TRUE(dialog->Record().pickMode);
        dialog->Record().selectedCategory = category;
        return wxID_OK;
    });
}

// What the line dialog showed when it opened.
struct LineShown {
    // okEnabled starts as true so that a test expecting a disabled OK button cannot pass on the
    // default: the value has to come from a dialog that really opened.
    wxString label, amount;
    bool receipt = false;
    bool okEnabled = true;
};

// The line dialog, answered as typed: a text and a direction, then OK.
AnswerDialog<BudgetModification> ExpectLine(const wxString& text, bool receipt, LineShown* shown = nullptr)
{
    // The pointer is kept as it is, so the LineShown must still exist when the dialog is answered.
    // With a null pointer nothing is noted and the dialog is answered all the same.
    return AnswerDialog<BudgetModification>([text, receipt, shown](BudgetModification* dialog) -> int {
        // ShowModal normally fills the controls through its dialog initialisation, but the testing
        // hook answers before that happens. Without this call the label and the amount would be
        // read before the record reached them.
        dialog->TransferDataToWindow();
        const BudgetLineParts parts(*dialog);
        // Noted before anything is typed or chosen, so these are the opening values and not the
        // answer given below.
        if (shown) {
            shown->label = parts.LineLabel()->GetLabel();
            shown->amount = parts.Amount()->GetValue();
            shown->receipt = parts.Receipt()->GetValue();
            shown->okEnabled = parts.OkButton()->IsEnabled();
        }
        parts.Amount()->SetValue(text);
        wxRadioButton* radio = receipt ? parts.Receipt() : parts.Expenditure();
        // SetValue selects the button without raising an event, which is why the click is then
        // built and sent by hand. The dialog would otherwise never hear of the direction.
        radio->SetValue(true);
        // Sent: the line dialog is answered by the testing hook and never shown.
        wxCommandEvent click(wxEVT_RADIOBUTTON, radio->GetId());
        click.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(parts.OkButton()->IsEnabled());
        // An answer that the dialog refuses comes back as a cancel, so the editor under test is
        // not told of an accepted line that was never applied.
        return dialog->ApplyAnswer() ? wxID_OK : wxID_CANCEL;
    });
}

// Holds a modeless editor over a base filled with the example budget. A test may adjust the record
// or the base first, then calls Open, acts through Click or AddCategory, and compares both the
// grid (Rows) and the stored lines (Budget), so that a change shown but not saved, or saved but
// not shown, is caught.
class BudgetEditorWindow : public BudgetBaseTest {
protected:
    // The base class sets up first because Lines writes into its base. The three-space indent
    // given here is part of the labels the tests look for, as in "   Fuel".
    void SetUp() override
    {
        BudgetBaseTest::SetUp();
        Lines("Courant", ExampleBudget());
        record.account = "Courant";
        record.indent = "   ";
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        record.mainLineColour = wxColour(220, 255, 220);
        record.categories = &categories;
    }
    void TearDown() override
    {
        // The editor is null when a test never reached Open. Destroy defers the deletion of a
        // top-level window, so pending events are processed while the books and the categories it
        // was given still exist.
        if (editor)
            editor->Destroy();
        ProcessPendingEvents();
    }

    // The record has to be set before the transfer that fills the grid. Waiting for one row also
    // works for an empty budget, since the Totals row is there in any case.
    void Open()
    {
        editor = new BudgetManagement(nullptr, wxEmptyString);
        editor->SetRecord(record, books);
        editor->TransferDataToWindow();
        editor->Show();
        ASSERT_TRUE(WaitFor([&] { return Editor().Grid()->GetNumberRows() > 0; }));
    }

    // Rows as "label|expenditure|receipt".
    std::vector<wxString> Rows() const
    {
        // Built from the cell texts, so an empty cell leaves its place empty: "Salary||2500" is a
        // receipt with no expenditure.
        std::vector<wxString> rows;
        wxGrid* grid = Editor().Grid();
        for (int r = 0; r < grid->GetNumberRows(); ++r)
            rows.push_back(grid->GetCellValue(r, 0) + "|" + grid->GetCellValue(r, 1) + "|" + grid->GetCellValue(r, 2));
        return rows;
    }
    // Compares the whole label, indent included: "   Fuel" is found where "Fuel" is not. The
    // result is -1 when no row matches.
    int RowOf(const wxString& label) const
    {
        for (int r = 0; r < Editor().Grid()->GetNumberRows(); ++r)
            if (Editor().Grid()->GetCellValue(r, 0) == label)
                return r;
        return -1;
    }
    // A left click asks to change the line and a right click to delete it. Boxes and dialogs open
    // during the click, so a test that expects one wraps this call in wxTEST_DIALOG.
    void Click(int row, bool right = false)
    {
        EXPECT_TRUE(ClickGridCell(Editor().Grid(), row, 0, right ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_LEFT));
    }
    void AddCategory()
    {
        EXPECT_TRUE(PressButton(Editor().AddButton()));
    }

    // Made anew from the editor at each call, so it may be used only once Open has created the
    // window.
    BudgetEditorParts Editor() const { return BudgetEditorParts(*editor); }

    FeatureWindowOpener windows;
    BooksOnBases books{&base_, nullptr, &windows}; // the exercise's base, and the categories editor
    BudgetManagementDTX record;
    // Created by Open and destroyed in TearDown. It stays null until then.
    BudgetManagement* editor = nullptr;
    wxArrayString categories;
};

TEST_F(BudgetEditorWindow, ShowsTheLinesAndTotalsAndIgnoresTheTotalsRow)
{
    // Totals adds the main lines alone: 80 for Car and 163 for Food make 243. Adding the sub-lines
    // too would give 363, as a group's amount already holds theirs.
    Open();
    const std::vector<wxString> expected = {"Car|80|",        "   Fuel|80|",    "Food|163|",
                                            "   Restaurant|40|", "Salary||2500", "Totals|243|2500"};
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(editor->GetTitle(), "Courant");
    EXPECT_EQ(Editor().Grid()->GetCellBackgroundColour(0, 0), wxColour(220, 255, 220));
    EXPECT_EQ(Editor().Grid()->GetCellTextColour(0, 0), wxColour(0, 0, 255));
    // Row 5 is the Totals row of the six expected, and column 1 its expenditure.
    EXPECT_EQ(Editor().Grid()->GetCellBackgroundColour(5, 1), wxColour(0, 255, 0));
    SaveWindowPng(editor, "budget_editor_example");
    const wxString before = Budget("Courant");
    // No box may open: an unexpected modal fails the test.
    Click(editor->TotalsRow());
    Click(editor->TotalsRow(), true);
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(Budget("Courant"), before);
}

TEST_F(BudgetEditorWindow, EmptyBudgetShowsTotalsOnly)
{
    // The account is changed before Open because the editor receives the record there. With no
    // line for this account both totals read 0 and are not left blank.
    record.account = "Livret";
    Open();
    EXPECT_EQ(Rows(), std::vector<wxString>{"Totals|0|0"});
}

TEST_F(BudgetEditorWindow, AddThroughThePickerAndRefuseAPresentCategory)
{
    Open();
    LineShown shown;
    // The dialogs are answered in the order written: the picker first, then the line dialog for
    // the picked category. A missing dialog or one in another order fails the test.
    wxTEST_DIALOG(AddCategory(), ExpectPicker("Food:Groceries"), ExpectLine("100", false, &shown));
    EXPECT_EQ(shown.label, "Food:Groceries");
    // A new line has no amount yet, so the field is empty and OK waits for one.
    EXPECT_EQ(shown.amount, "");
    EXPECT_FALSE(shown.okEnabled);
    // Food's group line: 163 (its own 123 and Restaurant's 40) plus Groceries' 100.
    EXPECT_EQ(Budget("Courant"),
              "Car D -80|Car:Fuel D -80|Food D -263|Food:Groceries D -100|Food:Restaurant D -40|Salary C 2500");
    EXPECT_EQ(Editor().Grid()->GetCellValue(RowOf("Food"), 1), "263");
    EXPECT_NE(RowOf("   Groceries"), -1);

    std::vector<wxString> texts, captions;
    const wxString before = Budget("Courant");
    ExpectMessageBox box(&texts);
    // Captions returns a box that also records the titles, hence the assignment back before it is
    // used.
    box = box.Captions(&captions);
    // No line dialog is expected here: a category already in the budget is refused straight after
    // the picker, before an amount can be asked for.
    wxTEST_DIALOG(AddCategory(), ExpectPicker("Car:Fuel"), box);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Category 'Car:Fuel' already present in budget. Ignored.");
    EXPECT_EQ(captions[0], "Message");
    EXPECT_EQ(Budget("Courant"), before);
    SaveWindowPng(editor, "budget_editor_added");
}

TEST_F(BudgetEditorWindow, MainLineWithSubLinesIsRefusedAndASubLineIsChanged)
{
    Open();
    std::vector<wxString> texts;
    const wxString before = Budget("Courant");
    // Food has Restaurant below it, so its amount follows from its lines and the click is answered
    // by a message instead of the line dialog.
    wxTEST_DIALOG(Click(RowOf("Food")), ExpectMessageBox(&texts));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Main category amount cannot be modified if there are sub-categories");
    EXPECT_EQ(Budget("Courant"), before);

    LineShown shown;
    wxTEST_DIALOG(Click(RowOf("   Restaurant")), ExpectLine("55", false, &shown));
    EXPECT_EQ(shown.label, "Food:Restaurant");
    EXPECT_EQ(shown.amount, "40");
    EXPECT_FALSE(shown.receipt);
    // OK is disabled although 40 is a valid amount: opening the dialog is not yet a change, and
    // the button becomes available once something is typed.
    EXPECT_FALSE(shown.okEnabled);
    // Food holds 123 of its own, so Restaurant at 55 makes 178. Totals follows with 80 for Car,
    // giving 258.
    EXPECT_EQ(Editor().Grid()->GetCellValue(RowOf("Food"), 1), "178");
    EXPECT_EQ(Editor().Grid()->GetCellValue(RowOf("Totals"), 1), "258");

    // The same LineShown is used again. Its receipt flag was false after Restaurant, so true can
    // only come from this second dialog.
    wxTEST_DIALOG(Click(RowOf("Salary")), ExpectLine("2600", true, &shown));
    EXPECT_TRUE(shown.receipt);
    EXPECT_EQ(Budget("Courant"), "Car D -80|Car:Fuel D -80|Food D -178|Food:Restaurant D -55|Salary C 2600");
}

TEST_F(BudgetEditorWindow, DeletingAGroupAsksFirst)
{
    // Foodstuff begins with the same letters as Food without belonging to its group. It must
    // outlive the deletion below, which a match on the bare prefix would not allow.
    Lines("Courant", {{"Foodstuff", -9_units, "D"}});
    Open();
    std::vector<wxString> texts;
    const wxString before = Budget("Courant");
    // Answered No first: the question alone must leave the stored lines untouched before the same
    // click is answered Yes.
    wxTEST_DIALOG(Click(RowOf("Food"), true), ExpectMessageBox(&texts, wxID_NO));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Delete the whole group ?");
    EXPECT_EQ(Budget("Courant"), before);
    wxTEST_DIALOG(Click(RowOf("Food"), true), ExpectMessageBox(&texts, wxID_YES));
    EXPECT_EQ(Budget("Courant"), "Car D -80|Car:Fuel D -80|Foodstuff D -9|Salary C 2500");
    // A sub-line goes without a question, so no box is expected around this click. Its 80 leaves
    // the group as well: Car stays in the budget at 0.
    Click(RowOf("   Fuel"), true);
    EXPECT_EQ(Budget("Courant"), "Car D 0|Foodstuff D -9|Salary C 2500");
    EXPECT_EQ(Rows().back(), "Totals|9|2500");
}

// A change the base refuses is said with the base's cause, and the lines stay as they were.
TEST_F(BudgetEditorWindow, RefusedChangesNameTheirCause)
{
    Open();
    const wxString before = Budget("Courant");
    // The triggers are added after the example lines are stored and the editor is open, so they
    // meet only the changes made by the test. Their text 'no' is what must reappear at the end of
    // the message.
    for (const char* when : {"UPDATE", "DELETE"})
        base_.ExecuteUpdate(wxString::Format("CREATE TRIGGER refuse_%s BEFORE %s ON Budget BEGIN "
                                             "SELECT RAISE(ABORT, 'no'); END",
                                             when, when));
    std::vector<wxString> texts;
    LineShown shown;
    // The line dialog is accepted before the base is asked, so the error box comes second. The
    // deletion of a sub-line has no question and goes straight to its error box.
    wxTEST_DIALOG(Click(RowOf("Salary")), ExpectLine("2600", true, &shown), ExpectMessageBox(&texts));
    wxTEST_DIALOG(Click(RowOf("   Fuel"), true), ExpectMessageBox(&texts));
    // Both boxes add to the same list: one text for the refused update, one for the refused
    // deletion.
    ASSERT_EQ(texts.size(), 2u);
    for (const wxString& text : texts)
        EXPECT_EQ(text, "Database error. Nothing done\n\nThe change breaks a rule of the base.\nno");
    // The whole budget is compared, so a group amount changed without its sub-line would show here
    // too.
    EXPECT_EQ(Budget("Courant"), before);
}

TEST(BudgetLineWindow, AmountRefusalsAndAcceptance)
{
    // Money counts hundredths: 1200 is shown as 12. Direction "C" opens the dialog on Receipt,
    // which the end of the test turns into an expenditure.
    BudgetModificationDTX record;
    record.category = "Food";
    record.direction = "C";
    record.amount = Money(1200);
    BudgetModification dialog(nullptr, "Budget modification");
    const BudgetLineParts parts(dialog);
    dialog.SetRecord(record);
    // RunModal runs these steps while the dialog is modal, then gives back the result it was
    // closed with.
    const int result = RunModal(dialog, [&] {
        EXPECT_TRUE(parts.Receipt()->GetValue());
        EXPECT_EQ(parts.Amount()->GetValue(), "12");
        EXPECT_FALSE(parts.OkButton()->IsEnabled());
        // Refused where it is typed, the text kept and the reason at hand: no message box.
        for (const char* text : {"-5", "+5", "5,50", "1e3", "2147483648"}) {
            EXPECT_TRUE(TypeInto(parts.Amount(), text)) << text;
            EXPECT_FALSE(parts.Amount()->GetToolTipText().empty()) << text;
            EXPECT_EQ(parts.Amount()->GetBackgroundColour(), wxColour(255, 0, 0)) << text;
            EXPECT_FALSE(parts.OkButton()->IsEnabled()) << text;
            // A direction button does not make a refused amount acceptable.
            EXPECT_TRUE(ChooseRadioButton(parts.Expenditure()));
            EXPECT_FALSE(parts.OkButton()->IsEnabled()) << text;
        }
        // Blanks are accepted before and inside the number, and so are decimals when they are
        // nought: "5,00" passes where "5,50" is refused. 2147483647 is the largest accepted
        // amount, one below the refused 2147483648.
        for (const char* text : {" 5", "5,00", "1 250", "0", "2147483647"}) {
            EXPECT_TRUE(TypeInto(parts.Amount(), text)) << text;
            // The reason left by the last refused text must go as soon as an acceptable one
            // replaces it.
            EXPECT_TRUE(parts.Amount()->GetToolTipText().empty()) << text;
            EXPECT_TRUE(parts.OkButton()->IsEnabled()) << text;
        }
        SaveWindowPng(&dialog, "budget_line_dialog");
        EXPECT_TRUE(PressButton(parts.OkButton()));
    });
    EXPECT_EQ(result, wxID_OK);
    // The last text typed was 2147483647, with Expenditure chosen in the loop of refusals. In
    // hundredths that is 214748364700, stored negative, which needs more than 32 bits.
    EXPECT_EQ(dialog.Record().amount, Money(-214748364700));
    EXPECT_EQ(dialog.Record().direction, "D");
}

TEST(BudgetLineWindow, CancelKeepsTheRecord)
{
    // No direction is set, and the dialog then opens on Expenditure. The label joins category and
    // sub-category with a colon.
    BudgetModificationDTX record;
    record.category = "Food";
    record.subCategory = "Restaurant";
    record.amount = Money(4000);
    BudgetModification dialog(nullptr, "Budget modification");
    const BudgetLineParts parts(dialog);
    dialog.SetRecord(record);
    const int result = RunModal(dialog, [&] {
        EXPECT_EQ(parts.LineLabel()->GetLabel(), "Food:Restaurant");
        EXPECT_TRUE(parts.Expenditure()->GetValue());
        EXPECT_TRUE(TypeInto(parts.Amount(), "55"));
        EXPECT_TRUE(PressButton(parts.CancelButton()));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The 55 typed before Cancel stays in the control: the record still holds 4000, which is 40.
    EXPECT_EQ(dialog.Record().amount, Money(4000));
}

// Opened, the line dialog has the keyboard on its amount: what a person types first goes there,
// whatever radio button comes before it.
TEST(BudgetLineWindow, OpensOnTheAmount)
{
    BudgetModificationDTX record;
    record.category = "Food";
    BudgetModification dialog(nullptr, "Budget modification");
    wxTextCtrl* amount = BudgetLineParts(dialog).Amount();
    dialog.SetRecord(record);
    const int result = RunModal(dialog, [&] {
        // The focus is waited for and never set here, since setting it would hide the very fault
        // this test looks for. ReturnAcceptsAndEscapeCancels sets it itself.
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == amount; }))
            << "the keyboard is on " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetLabel() : wxString("nothing"));
        wxUIActionSimulator sim;
        sim.Text("300");
        // Simulated keys arrive through the system's queue, so the text must be in the field
        // before Return is sent.
        EXPECT_TRUE(WaitFor([&] { return amount->GetValue() == "300"; })) << amount->GetValue();
        sim.Char(WXK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
    });
    EXPECT_EQ(result, wxID_OK);
    // No direction button was touched: 300 becomes -30000, an expenditure by default.
    EXPECT_EQ(dialog.Record().amount, Money(-30000));
}

TEST(BudgetLineWindow, ReturnAcceptsAndEscapeCancels)
{
    // Each round has a new record and dialog, so the cancelled round cannot inherit the amount
    // accepted before it.
    for (const bool accept : {true, false}) {
        BudgetModificationDTX record;
        record.category = "Food";
        BudgetModification dialog(nullptr, "Budget modification");
        wxTextCtrl* amount = BudgetLineParts(dialog).Amount();
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] {
            // Simulated keys go to whichever window has the keyboard, so the dialog is brought
            // forward and the focus confirmed before typing.
            dialog.Raise();
            amount->SetFocus();
            EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == amount; }));
            wxUIActionSimulator sim;
            sim.Text("7");
            EXPECT_TRUE(WaitFor([&] { return amount->GetValue() == "7"; })) << amount->GetValue();
            sim.Char(accept ? WXK_RETURN : WXK_ESCAPE);
            EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); })) << "the key did not end the dialog";
        });
        EXPECT_EQ(result, accept ? wxID_OK : wxID_CANCEL);
        // The record starts without an amount. Return stores 7 as -700, while Escape must leave it
        // with no value at all, which differs from zero.
        EXPECT_EQ(dialog.Record().amount, accept ? std::optional<Money>(Money(-700)) : std::nullopt);
    }
}

} // namespace

namespace {

using WhenLineDialogShown = WhenOnScreen<BudgetModification>;

} // namespace

// A click on a line: the dialog names that line in full, the editor highlights it, and the amount
// typed goes to it.
TEST_F(BudgetEditorWindow, ClickedLineIsNamedHighlightedAndChanged)
{
    Open();
    // The clicks below use the real mouse, which needs the grid visible on the screen.
    ASSERT_TRUE(WaitFor([&] { return Editor().Grid()->IsShownOnScreen(); }));
    struct Case {
        const char* row;
        const char* name;
        const char* budget;
    };
    // The cases build on each other: Salary's 150 is still there in the second budget. Changing
    // Fuel from 80 to 150 also moves its group Car to 150.
    const Case cases[] = {
        {"Salary", "Salary", "Car D -80|Car:Fuel D -80|Food D -163|Food:Restaurant D -40|Salary C 150"},
        {"   Fuel", "Car:Fuel", "Car D -150|Car:Fuel D -150|Food D -163|Food:Restaurant D -40|Salary C 150"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const int row = RowOf(c.row);
        ASSERT_GE(row, 0);
        wxString label;
        wxSize labelSize, labelNeeds;
        int highlighted = -1;
        // Set up before the click so that it is already watching when the line dialog appears. The
        // values are noted while the dialog is open and compared after it has closed.
        WhenLineDialogShown shown([&](BudgetModification& dialog) {
            const BudgetLineParts parts(dialog);
            label = parts.LineLabel()->GetLabel();
            labelSize = parts.LineLabel()->GetSize();
            labelNeeds = parts.LineLabel()->GetTextExtent(label);
            highlighted = Editor().Grid()->GetGridCursorRow();
            // Only the part after the colon goes into the picture's name. A name without a colon,
            // such as "Salary", is kept whole by AfterLast.
            SaveWindowPng(&dialog, "budget_line_" + wxString(c.name).AfterLast(':'));
            EXPECT_TRUE(TypeInto(parts.Amount(), "150"));
            EXPECT_TRUE(WaitFor([&] { return parts.OkButton()->IsEnabled(); }));
            EXPECT_TRUE(PressButton(parts.OkButton()));
        });
        ASSERT_TRUE(ClickGridCell(Editor().Grid(), row, 1));
        // Waits for both the closed dialog and the stored budget, because the line is saved after
        // the dialog has returned.
        ASSERT_TRUE(WaitFor([&] { return shown.Done() && Budget("Courant") == c.budget; })) << Budget("Courant");
        EXPECT_EQ(label, c.name);
        EXPECT_GE(labelSize.x, labelNeeds.x) << "the line's name shown whole";
        EXPECT_EQ(highlighted, row);
    }
}
