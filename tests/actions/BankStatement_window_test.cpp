// The bank-statement work as a person does it in the main window: the statement view, ticking and
// validating with the statement date, the reconciled statements and the matching window.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <map>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "actions/BankStatementDate.h"
#include "actions/ChoiceStatement.h"
#include "actions/Rapprochement.h"
#include "actions/SelectBankStatement.h"
#include "actions/DetailDesOperations.h"
#include "actions/ActionsCommands.h"
#include "store/annual_schema.h"
#include "app/Accounts.h"
#include "entry/entry_window_support.h"
#include "store/movement_rows.h"
#include "support/ModalDriver.h"
#include "support/StatementBook.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowParts.h"
#include "support/FrameParts.h"
#include "support/ListWindowParts.h"
#include "support/BooksOnDisk.h"
#include "view/TransactionListCtrl.h"
#include "support/values.h"
#include "store/program_clock.h"

namespace {

// Answers the statement-date dialog with a day and a month, as typing and choosing do.
AnswerDialog<BankStatementDate> AnswerStatementDate(const wxString& day, int month)
{
    // The lambda runs later, when the dialog would open, so day and month are captured by value.
    // month counts from 0: 0 is January, 11 December. The result is wxID_OK only when the dialog
    // itself enables OK and accepts the values; an empty day ends in wxID_CANCEL.
    return AnswerDialog<BankStatementDate>([day, month](BankStatementDate* dialog) -> int {
        // A dialog that is answered without being shown does not go through its usual
        // initialisation, so its controls are filled here.
        dialog->TransferDataToWindow();
        PartOf<wxTextCtrl>(dialog, BankStatementDate::ID_DAY)->SetValue(day);
        auto* months = PartOf<wxChoice>(dialog, BankStatementDate::ID_MONTH);
        // SetSelection sends no event, so the dialog learns of the month through the choice event
        // built below.
        months->SetSelection(month);
        // Sent: the date question is answered by the testing hook and never shown.
        wxCommandEvent chosen(wxEVT_CHOICE, months->GetId());
        chosen.SetEventObject(months);
        chosen.SetInt(month);
        months->GetEventHandler()->ProcessEvent(chosen);
        if (!PartOf<wxButton>(dialog, wxID_OK)->IsEnabled() || !dialog->AcceptValues())
            return wxID_CANCEL;
        return wxID_OK;
    });
}

// Answers the statement choice with one of the marks it lists.
AnswerDialog<ChoiceStatement> AnswerChoiceStatement(const wxString& mark, wxArrayString* listed)
{
    // The caller owns listed, which must live until the dialog has been answered. It is filled
    // before the mark is looked for, so it can be checked even when the mark is absent and the
    // answer is wxID_CANCEL.
    return AnswerDialog<ChoiceStatement>([mark, listed](ChoiceStatement* dialog) -> int {
        dialog->TransferDataToWindow();
        auto* marks = PartOf<wxListBox>(dialog, ChoiceStatement::ID_MARKS);
        *listed = marks->GetStrings();
        return ChooseInList(marks, mark) ? wxID_OK : wxID_CANCEL;
    });
}

// Reads the Ordinals the statement's list of transactions shows, once it has filled.
ActInDialog<DetailDesOperations> ReadStatementList(std::vector<wxString>* ordinals)
{
    // Unlike the answers above and below, this one works in the dialog while it is shown, because
    // the list has to fill first; the wxID_OK at the end closes it.
    return ActInDialog<DetailDesOperations>(
        [ordinals](DetailDesOperations& window) {
            ASSERT_TRUE(WaitFor([&] { return ListOf(window)->GetItemCount() > 0; }));
            *ordinals = ColumnCells(*ListOf(window), kOrdinalColumn);
        },
        wxID_OK);
}

// Answers the former statement's start with one of the dates it offers.
AnswerDialog<SelectBankStatement> AnswerStatementStart(const wxString& date)
{
    return AnswerDialog<SelectBankStatement>([date](SelectBankStatement* dialog) -> int {
        dialog->TransferDataToWindow();
        return ChooseInList(PartOf<wxListBox>(dialog, SelectBankStatement::ID_DATES), date) ? wxID_OK : wxID_CANCEL;
    });
}

// Sets up five rows around a statement that starts on 5 July 2026: one validated in June, three in
// July of which Garage is ticked, one on 5 August. The tests follow a mark through its stages,
// from empty to r for a tick and from r to a text such as R-05-Janu once validated, and check it
// in the base through Stored and in column 9 of the list.
class BankStatementWindow : public StatementBookTest {
protected:
    void SetUp() override
    {
        StatementBookTest::SetUp();
        // June's salary on a former statement, July's debits, one of them ticked, and August's.
        StartOnStatementBook({{"Employeur", CheckingRow("2026-06-15", "C", "250000", "Employeur", "R-05-Juin")},
                              {"Boulangerie", CheckingRow("2026-07-10", "D", "1250", "Boulangerie")},
                              {"Garage", CheckingRow("2026-07-20", "D", "4550", "Garage", "r")},
                              {"Pharmacie", CheckingRow("2026-07-31", "D", "1234", "Pharmacie")},
                              {"Librairie", CheckingRow("2026-08-05", "D", "990", "Librairie")}});
        // A fatal failure inside StartOnStatementBook does not stop this method by itself, so it
        // is tested before frame is used.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
    }

    void TearDown() override
    {
        // Puts back an empty opener before the rest is taken down, so that one set during a test
        // does not outlive it.
        SetStatementListOpener({});
        StatementBookTest::TearDown();
    }

    // Keeps the list's order, so a comparison checks the sorting as well as the content. Rows of
    // other kinds are skipped.
    std::vector<wxString> ListedTiers()
    {
        std::vector<wxString> tiers;
        for (long row = 0; row < List()->GetItemCount(); ++row)
            if (List()->Rows().GetItemKind(row) == RowKind::Transaction)
                tiers.push_back(List()->GetItemText(row, 5));
        return tiers;
    }

    wxString Stored(const char* tier) { return SeededBookTest::Stored(tier, "Rapprochement"); }

    void ShowStatementView() { EXPECT_TRUE(ChooseRadioButton(FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO))); }

    // The middle keeps the click off the borders of the column: a zone from 600 to 660 gives 630.
    // The zone must exist, so a list with a mark column has to be on display.
    int MarkX() { return (frame->Display().ClickRanges().mark->left + frame->Display().ClickRanges().mark->right) / 2; }

    // The row is made the sole selection before the right click, so that no other row is involved
    // in the tick.
    void TickInRecColumn(long row)
    {
        for (long other = 0; other < List()->GetItemCount(); ++other)
            List()->SetItemState(other, 0, wxLIST_STATE_SELECTED);
        List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        EXPECT_TRUE(ClickListRowAt(List(), row, MarkX(), wxMOUSE_BTN_RIGHT));
    }

    // A real click on Validate, Shift held or not; returns once the button has handled it.
    void ValidateClick(const wxEventTypeTag<wxMouseEvent>& type, bool shift)
    {
        bool handled = false;
        auto seen = [&](wxMouseEvent& event) {
            handled = true;
            // Skip lets the event go on to the button's own handler, which this extra one would
            // otherwise cut off.
            event.Skip();
        };
        FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->Bind(type, seen);
        wxUIActionSimulator keys;
        // Shift stays down until the click has been handled; released earlier, it could be up
        // again by the time the button's handler looks at the key.
        if (shift)
            keys.KeyDown(WXK_SHIFT);
        EXPECT_TRUE(ClickControl(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON), type == wxEVT_RIGHT_UP ? wxMOUSE_BTN_RIGHT : wxMOUSE_BTN_LEFT));
        // EXPECT rather than ASSERT: the method must go on to release Shift and unbind even when
        // the click is lost.
        EXPECT_TRUE(WaitFor([&] { return handled; })) << "the click never reached Validate";
        if (shift)
            keys.KeyUp(WXK_SHIFT);
        // The handler refers to handled, a local variable, so it must be gone before the method
        // returns. Unbind finds it by the same functor object, which is why seen has a name.
        FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->Unbind(type, seen);
        ProcessPendingEvents();
    }
};

// The statement runs from 5 July up to, but not including, 5 August: the 10th, 20th and 31st are
// in, Librairie on 5 August is out, and Employeur already has its mark.
TEST_F(BankStatementWindow, StatementViewListsLastMonthsOpenAndTickedRows)
{
    wxString label = FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO)->GetLabel();
    label.Replace("\n", " "); // the date may stand on a line of its own on a narrow screen
    EXPECT_EQ(label, "Bank statement (=> 05-07-2026)"); // in the preferences' date order
    EXPECT_TRUE(FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO)->IsEnabled());
    ShowStatementView();
    // By instrument, date and amount: the 31st is in, August and the validated row are not.
    EXPECT_EQ(ListedTiers(), (std::vector<wxString>{"Boulangerie", "Garage", "Pharmacie"}));
    EXPECT_TRUE(FrameControl<wxCheckBox>(frame, Accounts::ID_PREVIOUS_MONTH_CHECK)->GetValue());
    EXPECT_TRUE(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    SaveWindowPng(frame, "bank_statement_view");
}

// Boulangerie is ticked here and Garage was seeded ticked, so one validation has to mark two rows
// while Pharmacie, listed but not ticked, stays empty.
TEST_F(BankStatementWindow, TickedRowsAreValidatedWithTheStatementDate)
{
    ShowStatementView();
    TickInRecColumn(RowOf("Boulangerie"));
    EXPECT_EQ(Stored("Boulangerie"), "r");

    wxTEST_DIALOG(ValidateClick(wxEVT_LEFT_DOWN, false),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Shift or Ctrl key must be pressed"));
    EXPECT_EQ(Stored("Boulangerie"), "r");

    wxTEST_DIALOG(ValidateClick(wxEVT_LEFT_DOWN, true), AnswerStatementDate("5", 0).Describe("day 5, January"));
    // The mark is R, the day on two digits and the first four letters of the month: 5 and January
    // give R-05-Janu.
    EXPECT_EQ(Stored("Boulangerie"), "R-05-Janu");
    EXPECT_EQ(Stored("Garage"), "R-05-Janu");
    EXPECT_EQ(Stored("Pharmacie"), "");
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    EXPECT_EQ(frame->Display().TickCount(), 0);
    // Shown again in date order with the new marks.
    EXPECT_TRUE(FrameControl<wxRadioButton>(frame, Accounts::ID_CHRONOLOGICAL_RADIO)->GetValue());
    ASSERT_GE(RowOf("Garage"), 0);
    EXPECT_EQ(List()->GetItemText(RowOf("Garage"), 9), "R-05-Janu");
    SaveWindowPng(frame, "bank_statement_validated");

    // The new statement is offered among the reconciled ones and opens on its rows.
    wxArrayString listed;
    std::vector<wxString> shown;
    // The two dialogs are expected in this order: the choice of a mark, then the list of that
    // statement's transactions.
    wxTEST_DIALOG(EXPECT_TRUE(ChooseRadioButton(FrameControl<wxRadioButton>(frame, Accounts::ID_RECONCILED_STATEMENT_RADIO))),
                  AnswerChoiceStatement("R-05-Janu", &listed).Describe("the statement choice"),
                  ReadStatementList(&shown).Describe("the statement's transactions"));
    EXPECT_NE(listed.Index("R-05-Janu"), wxNOT_FOUND);
    EXPECT_NE(listed.Index("R-05-Juin"), wxNOT_FOUND);
    // A bare r is a tick not yet validated, and so no statement to choose.
    EXPECT_EQ(listed.Index("r"), wxNOT_FOUND);
    std::sort(shown.begin(), shown.end());
    std::vector<wxString> expected{ordinals["Boulangerie"], ordinals["Garage"]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

TEST_F(BankStatementWindow, CancelledStatementDateChangesNothing)
{
    ShowStatementView();
    // With no day the dialog keeps OK from being used and the answer becomes wxID_CANCEL, so the
    // tick must stay r rather than take a half-made mark.
    wxTEST_DIALOG(ValidateClick(wxEVT_LEFT_DOWN, true), AnswerStatementDate("", 0).Describe("no day"));
    EXPECT_EQ(Stored("Garage"), "r");
    EXPECT_TRUE(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
}

// Clearing removes the marks that are r and leaves the validated R-05-Juin. It is done here
// without first choosing the statement view.
TEST_F(BankStatementWindow, ShiftRightClickClearsOnlyTheTicks)
{
    wxTEST_DIALOG(ValidateClick(wxEVT_RIGHT_UP, false),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Shift key must be pressed"));
    EXPECT_EQ(Stored("Garage"), "r");
    ValidateClick(wxEVT_RIGHT_UP, true);
    EXPECT_EQ(Stored("Garage"), "");
    EXPECT_EQ(Stored("Employeur"), "R-05-Juin");
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
}

// The middle click goes straight from r to R 07 with no date dialog, the month being July on two
// digits.
TEST_F(BankStatementWindow, MiddleClickValidatesATickedRowWithTheStatementMonth)
{
    ShowStatementView();
    const long row = RowOf("Garage");
    ASSERT_GE(row, 0);
    ASSERT_TRUE(ClickListRowAt(List(), row, MarkX(), wxMOUSE_BTN_MIDDLE));
    EXPECT_TRUE(WaitFor([&] { return Stored("Garage") == "R 07"; })) << Stored("Garage");
    EXPECT_EQ(List()->GetItemText(row, 9), "R 07");
    EXPECT_EQ(frame->Display().TickCount(), 0);
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
}

// The rules are tried in turn: 32 and 0 are refused with a month chosen, then 5 is accepted. The
// month is set before the later days are typed, so that the day alone decides whether OK is
// enabled.
TEST_F(BankStatementWindow, StatementDateDialogRefusesDay32AndNeedsDayAndMonth)
{
    BankStatementDate dialog(frame, BankStatementDate::ID_DIALOG, "Bank Statement Date");
    BankStatementDateDTX record;
    record.Font = frame->Look().m_dialogFont;
    dialog.SetRecord(record);
    const int result = RunModal(dialog, [&] {
        auto* day = PartOf<wxTextCtrl>(&dialog, BankStatementDate::ID_DAY);
        auto* ok = PartOf<wxButton>(&dialog, wxID_OK);
        EXPECT_TRUE(TypeInto(day, "32"));
        EXPECT_EQ(day->GetToolTipText(), "Day error"); // in the field, no message box
        EXPECT_TRUE(ChooseChoiceItem(PartOf<wxChoice>(&dialog, BankStatementDate::ID_MONTH), 4));
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_TRUE(TypeInto(day, "0"));
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_TRUE(TypeInto(day, "5"));
        EXPECT_TRUE(WaitFor([&] { return ok->IsEnabled(); }));
        // Sized in the dialog's font, each month shows whole once picked.
        EXPECT_EQ(ChoicesCut(&dialog), std::vector<wxString>{});
        SaveWindowPng(&dialog, "bank_statement_date");
        ClickButton(ok);
    });
    EXPECT_EQ(result, wxID_OK);
    // The dialog gives the day and month without the R- that stands in front of a validated mark.
    // May has only three letters, so nothing is cut.
    EXPECT_EQ(dialog.Record().Result, "05-May");
}

TEST_F(BankStatementWindow, FormerStatementDatesGoBackTwelveMonths)
{
    SelectBankStatement dialog(frame, SelectBankStatement::ID_DIALOG, "Statement starting date");
    // From a current start of 5 July 2026 the offers go back a month at a time, beginning with 5
    // June, so twelve of them reach 5 July 2025.
    OfferStatementStarts(dialog, CivilDate{2026, 7, 5}, 5);
    const int result = RunModal(dialog, [&] {
        auto* dates = PartOf<wxListBox>(&dialog, SelectBankStatement::ID_DATES);
        auto* ok = PartOf<wxButton>(&dialog, wxID_OK);
        EXPECT_EQ(dates->GetCount(), 12u);
        EXPECT_EQ(dates->GetString(0), "2026-06-05");
        EXPECT_FALSE(ok->IsEnabled());
        ASSERT_TRUE(ChooseInList(dates, "2026-05-05"));
        EXPECT_TRUE(ok->IsEnabled());
        ClickButton(ok);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.Record().ChosenDate, (CivilDate{2026, 5, 5}));
}

// An issue day of 31 is kept in the shorter months: the start chosen comes back as offered, the
// day past February's end included, for the statement's bounds compare rather than count days.
TEST_F(BankStatementWindow, FormerStatementStartKeepsTheIssueDayPastAMonthsEnd)
{
    SelectBankStatement dialog(frame, SelectBankStatement::ID_DIALOG, "Statement starting date");
    // 31 April is no real day, so CivilDate has to carry the three numbers unchanged. Turned into
    // a calendar day, 31 February 2024 would become 2 March and the start would fall in another
    // month.
    OfferStatementStarts(dialog, CivilDate{2024, 4, 31}, 31);
    const int result = RunModal(dialog, [&] {
        auto* dates = PartOf<wxListBox>(&dialog, SelectBankStatement::ID_DATES);
        EXPECT_EQ(dates->GetString(0), "2024-03-31");
        EXPECT_EQ(dates->GetString(1), "2024-02-31");
        ASSERT_TRUE(ChooseInList(dates, "2024-02-31"));
        ClickButton(PartOf<wxButton>(&dialog, wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.Record().ChosenDate, (CivilDate{2024, 2, 31}));
}

TEST_F(BankStatementWindow, FormerStatementListsTheValidatedRowsOfItsMonth)
{
    // A start of 5 June takes in the salary of 15 June, which is validated; July's rows lie beyond
    // its end. The statement button is then on without having been clicked, hence the message on
    // how to leave this display.
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_FORMER_STATEMENT)),
                  AnswerStatementStart("2026-06-05").Describe("the statement's start"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Uncheck Bank statement for normal display"));
    EXPECT_EQ(ListedTiers(), (std::vector<wxString>{"Employeur"}));
    EXPECT_TRUE(FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO)->GetValue());
}

TEST_F(BankStatementWindow, ReconcileShowsTheMatchingWindowAndRedisplaysOnceItIsHidden)
{
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_RECONCILE));
    // The window may come up after the menu choice returns, so both its creation and its showing
    // are waited for.
    ASSERT_TRUE(WaitFor([&] { return frame->ReconciliationWindow() && frame->ReconciliationWindow()->IsShown(); }));
    Rapprochement* window = frame->ReconciliationWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsShown());
    EXPECT_TRUE(frame->Timer(Accounts::ID_RECONCILE_TIMER).IsRunning());
    EXPECT_EQ(window->Record().m_dataFolder, frame->TheBooks().Bases().DataFolder());
    EXPECT_EQ(window->Record().m_basePrefix, frame->TheBooks().Bases().DataFolder() + frame->TheBooks().Bases().BaseWord());
    SaveWindowPng(window, "reconcile_shown");

    // Chosen twice: the same window, still shown.
    EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_RECONCILE));
    EXPECT_EQ(frame->ReconciliationWindow(), window);
    EXPECT_TRUE(window->IsShown());

    // While shown the timer leaves the list alone.
    AnnualOnDisk(frame)->ExecuteUpdate("UPDATE Mouvements SET Rapprochement = 'r' WHERE Tier = 'Pharmacie'");
    // Sent: the frame's own timer, ticked now rather than waited for; no person acts here.
    wxTimerEvent tick(frame->Timer(Accounts::ID_RECONCILE_TIMER));
    frame->ProcessWindowEvent(tick);
    // The base holds r by now; the empty cell shows that the list was not read again.
    EXPECT_EQ(List()->GetItemText(RowOf("Pharmacie"), 9), "");

    // Closed: hidden, kept, and the next tick shows the marks once and stops.
    window->Close();
    ASSERT_TRUE(WaitFor([&] { return !window->IsShown(); }));
    EXPECT_EQ(frame->ReconciliationWindow(), window);
    EXPECT_FALSE(window->IsShown());
    frame->ProcessWindowEvent(tick); // the timer again
    // The mark written to the base appears now that the window is hidden. One redisplay is enough,
    // so the timer stops.
    EXPECT_EQ(List()->GetItemText(RowOf("Pharmacie"), 9), "r");
    EXPECT_FALSE(frame->Timer(Accounts::ID_RECONCILE_TIMER).IsRunning());
    SaveWindowPng(frame, "reconcile_hidden_redisplayed");
}

// In January the open statement is December's, kept in last year's base: its rows are listed from
// there, and their ticks and validation are written there.
TEST(BankStatementJanuary, TicksAndValidationGoToTheBaseThatHoldsDecember)
{
    // The former clock is kept so that the last line can put it back; tests that run later in the
    // same program would otherwise find themselves in January 2027.
    const ProgramClock previousClock =
        SetProgramClock([] { return wxDateTime(10, wxDateTime::Jan, 2027); });
    ProgramDataScope scope;
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    const wxString previousFile = frame->TheBooks().Bases().PreviousExerciseFile();
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    // Last year's base is made by hand, with a translator that returns each text as it is. It must
    // exist before the second start, so that December's rows can be listed from it.
    ASSERT_TRUE(CreateAnnualBase(previousFile, [](const wxString& english) { return english; }));
    {
        wxSQLite3Database previous;
        previous.Open(previousFile);
        // The two rows differ only in the Ordinal and the tick: 9001 is open and has to be ticked
        // by the test, 9002 already has its r.
        SeedNumberedMovements(previous,
                              {{"9001", {"Courant", "2026-12-20", "D", "4550", "Garage", "Divers", "", "", "", ""}},
                               {"9002", {"Courant", "2026-12-20", "D", "4550", "Garage", "Divers", "r", "", "", ""}}});
    }

    frame = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
    ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
    ASSERT_TRUE(ShowOnScreen(frame));
    ASSERT_TRUE(ChooseRadioButton(PartOf(frame, Accounts::ID_STATEMENT_RADIO)));
    TransactionListCtrl* list = frame->Display().TransactionList();
    ASSERT_GE(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), "9001");
    EXPECT_EQ(list->GetItemText(1, 0), "9002");

    // A tick in the Rec column of the first row: a click selects it, a right click there ticks it.
    ASSERT_TRUE(ClickListRow(list, 0));
    // The tick is meant for the selected row, so the selection must have arrived before the right
    // click.
    ASSERT_TRUE(WaitFor([&] { return list->GetItemState(0, wxLIST_STATE_SELECTED) != 0; }));
    const ListClickZones ranges = frame->Display().ClickRanges();
    EXPECT_TRUE(ClickListRowAt(list, 0, (ranges.mark->left + ranges.mark->right) / 2, wxMOUSE_BTN_RIGHT));

    // Validate clicked with Shift held.
    wxWindow* validate = PartOf(frame, Accounts::ID_VALIDATE_BUTTON);
    bool handled = false;
    auto seen = [&](wxMouseEvent& event) {
        handled = true;
        event.Skip();
    };
    validate->Bind(wxEVT_LEFT_DOWN, seen);
    wxUIActionSimulator keys;
    keys.KeyDown(WXK_SHIFT);
    // The click and the wait go together into wxTEST_DIALOG, because the dialogs open while the
    // click is being handled and must be answered during the wait.
    const auto shiftClick = [&] {
        EXPECT_TRUE(ClickControl(validate));
        EXPECT_TRUE(WaitFor([&] { return handled; })) << "the click never reached Validate";
    };
    wxTEST_DIALOG(shiftClick(),
                  AnswerStatementDate("31", 11).Describe("day 31, December"),
                  wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("2027 has no transactions yet"));
    keys.KeyUp(WXK_SHIFT);
    validate->Unbind(wxEVT_LEFT_DOWN, seen);
    // Closed before the file is read, so that the check sees what the program left in it.
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));

    wxSQLite3Database previous;
    previous.Open(previousFile);
    wxSQLite3ResultSet marks = previous.ExecuteQuery("SELECT Rapprochement FROM Mouvements ORDER BY Ordinal");
    std::vector<wxString> stored;
    while (marks.NextRow())
        stored.push_back(marks.GetAsString(0));
    // Both must carry the mark: 9002 shows that the validation reached last year's base, and 9001
    // that its tick did so first. 31 and December give R-31-Dece.
    EXPECT_EQ(stored, (std::vector<wxString>{"R-31-Dece", "R-31-Dece"}));
    SetProgramClock(previousClock);
}

} // namespace
