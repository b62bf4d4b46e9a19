// The repetition dialog as a person uses it: the count typed or worked out, the frequency, OK's
// state, and the copies it plans (written later, with the transaction).
#include <gtest/gtest.h>

#include <wx/uiaction.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include "entry/Repetition.h"
#include "entry/entry_fixture.h"
#include "entry/entry_window_support.h"
#include "store/text_dates.h"
#include "support/RealInput.h"
#include "support/RepetitionParts.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/ModalDriver.h"

namespace {

// A tick that fails is reported without stopping the caller, so the checks that follow still run.
void TickBox(wxCheckBox* box, bool value)
{
    EXPECT_TRUE(TickCheckBox(box, value));
}

void Choose(wxRadioButton* radio)
{
    EXPECT_TRUE(ChooseRadioButton(radio));
}

// Each test describes a movement, drives the dialog through Run and then judges what came out: the
// modal result, the plan and the rows in the pending table. The plan is taken inside the action
// because the dialog is a local of Run and is gone once Run returns.
class RepetitionDialog : public EntryBases {
protected:
    RepetitionDTX Rent()
    {
        RepetitionDTX record;
        record.Compte = "A";
        record.Tier = "Landlord";
        record.Instrument = "Check";
        record.DebitCredit = "D";
        // Amounts are held in cents: 65000 is read back in the dialog as "650,00".
        record.Amount = Money(65000);
        record.Categorie = "Rent";
        record.Note = "";
        record.DateOperation = CivilDate{2024, 3, 10};
        record.DateComptabilisation = CivilDate{2024, 3, 10};
        // The terms are passed by address and belong to the fixture, so the record must not
        // outlive the test.
        record.TermsDisplay = &termsDisplay;
        record.TermsEnglish = &termsEnglish;
        return record;
    }

    // Shows the dialog modally, runs the action inside its modal loop and returns the code the
    // loop ended with. An action that has accepted or escaped finds the dialog no longer modal.
    // One that has not, or that left early on a failed ASSERT, has Cancel clicked for it, so the
    // loop ends either way.
    int Run(const RepetitionDTX& record, const std::function<void(Repetition&)>& action)
    {
        Repetition dialog(nullptr, "Repetition");
        dialog.SetRecord(record, books);
        // A fixed day, nine days before the movement, keeps the plans independent of the clock. A
        // test may set another day from its action.
        dialog.SetToday(CivilDate{2024, 3, 1});
        return RunModal(dialog, [&] {
            action(dialog);
            if (dialog.IsModal())
                ClickButton(RepetitionParts(&dialog).cancel);
        });
    }

    int PendingCount() { return Count(calendar, "SELECT COUNT(*) FROM MouvementsEnAttente"); }

    // The operation dates of the planned rows, joined.
    static wxString PlannedDates(const RepetitionPlan& plan)
    {
        wxString dates;
        // The separator goes before each date except the first, so two rows give
        // "2024-06-10|2024-09-10" and a plan without rows gives an empty string.
        for (const MovementRow& row : plan.rows)
            dates += (dates.empty() ? "" : "|") + StoredDate(row.DateOperation);
        return dates;
    }

    BooksOnBases books{&calendar, &general}; // the bases the entry dialog opens it on
};

TEST_F(RepetitionDialog, TypedCountPlansTheCopies)
{
    RepetitionPlan plan;
    const int result = Run(Rent(), [&](Repetition& dialog) {
        const RepetitionParts parts(&dialog);
        // The preferences as they come: day first, a comma before the cents.
        EXPECT_EQ(parts.date->GetValue(), "10-03-2024");
        EXPECT_EQ(parts.amount->GetValue(), "650,00");
        EXPECT_EQ(parts.direction->GetValue(), "Debit");
        // No count has been given yet, so there is nothing to accept.
        EXPECT_FALSE(parts.ok->IsEnabled());
        EXPECT_TRUE(parts.monthly->GetValue());
        EXPECT_TRUE(TypeInto(parts.times, "3"));
        EXPECT_TRUE(parts.ok->IsEnabled());
        // A typed count and the check box exclude each other: while the field holds 3, the box
        // cannot be ticked.
        EXPECT_FALSE(parts.complete->IsEnabled());
        Choose(parts.quarterly);
        // Two quarterly copies of 10 March fall on 10 June and 10 September. The movement's own
        // date is not part of the plan.
        EXPECT_TRUE(TypeInto(parts.times, "2"));
        SaveWindowPng(&dialog, "repetition_typed");
        ClickButton(parts.ok);
        plan = dialog.Plan();
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(PendingCount(), 0) << "written only with the transaction";
    ASSERT_TRUE(plan.active);
    EXPECT_EQ(PlannedDates(plan), "2024-06-10|2024-09-10");
}

TEST_F(RepetitionDialog, CountStatesOfTheFieldAndTheCheckBox)
{
    Run(Rent(), [&](Repetition& dialog) {
        const RepetitionParts parts(&dialog);
        EXPECT_TRUE(TypeInto(parts.times, "4"));
        EXPECT_TRUE(parts.ok->IsEnabled());
        // Emptying the field takes the count away, which turns OK off and gives the check box
        // back.
        EXPECT_TRUE(TypeInto(parts.times, ""));
        EXPECT_FALSE(parts.ok->IsEnabled());
        EXPECT_TRUE(parts.complete->IsEnabled());
        EXPECT_TRUE(TypeInto(parts.times, "x")); // said in the field, no message box
        EXPECT_EQ(parts.times->GetToolTipText(), "Must be a number");
        EXPECT_FALSE(parts.ok->IsEnabled());
        // The bad text is cleared first, so the box is ticked from an empty field.
        EXPECT_TRUE(TypeInto(parts.times, ""));
        TickBox(parts.complete, true);
        // Monthly copies after 10 March that still fall in 2024 run from April to December, which
        // makes 9.
        EXPECT_EQ(parts.times->GetValue(), "9");
        EXPECT_FALSE(parts.times->IsEnabled());
        EXPECT_TRUE(parts.ok->IsEnabled());
        Choose(parts.quarterly);
        // The count is worked out again when the frequency changes: June, September and December
        // make 3.
        EXPECT_EQ(parts.times->GetValue(), "3");
        SaveWindowPng(&dialog, "repetition_complete");
        TickBox(parts.complete, false);
        // Unticking drops the computed count instead of leaving it as if it had been typed, so OK
        // goes off again.
        EXPECT_EQ(parts.times->GetValue(), "");
        EXPECT_TRUE(parts.times->IsEnabled());
        EXPECT_FALSE(parts.ok->IsEnabled());
    });
    EXPECT_EQ(PendingCount(), 0);
}

TEST_F(RepetitionDialog, LearnedSpacingLocksTheFrequency)
{
    // Two earlier rents with the same account, third party and amount, dated 10 January and 10
    // March, give the dialog a two-month spacing to learn.
    SeedNumberedMovements(calendar, {{"801", {"A", "2024-01-10", "D", "65000", "Landlord", "Rent", "", "", "", ""}},
                                     {"802", {"A", "2024-03-10", "D", "65000", "Landlord", "Rent", "", "", "", ""}}});
    RepetitionDTX record = Rent();
    // The new rent is dated two months after the last seeded one, so it continues the same
    // spacing.
    record.DateOperation = record.DateComptabilisation = CivilDate{2024, 5, 10};
    RepetitionPlan plan;
    const int result = Run(record, [&](Repetition& dialog) {
        const RepetitionParts parts(&dialog);
        TickBox(parts.complete, true);
        EXPECT_EQ(parts.times->GetValue(), "4"); // from March, every 2 months
        EXPECT_FALSE(parts.monthly->IsEnabled());
        EXPECT_FALSE(parts.quarterly->IsEnabled());
        ClickButton(parts.ok);
        plan = dialog.Plan();
    });
    EXPECT_EQ(result, wxID_OK);
    // The steps are counted from the seeded 10 March, so the first planned date is the record's
    // own 10 May. November is the last, as two months more would fall in 2025.
    EXPECT_EQ(PlannedDates(plan), "2024-05-10|2024-07-10|2024-09-10|2024-11-10");
}

// Opened, the keys sit on the frequency: Tab, Tab reach the count, and Return accepts it.
TEST_F(RepetitionDialog, KeysFromWhereItOpensTypeACountAndAccept)
{
    RepetitionPlan plan;
    const int result = Run(Rent(), [&](Repetition& dialog) {
        const RepetitionParts parts(&dialog);
        // A failed ASSERT leaves the lambda alone; Run then cancels the dialog and the checks
        // after it report the rest.
        ASSERT_TRUE(WaitReadyForInput(dialog));
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parts.monthly; }))
            << "the keys are not on Monthly as it opens";
        EXPECT_TRUE(PressRealKey(WXK_TAB));
        EXPECT_TRUE(PressRealKey(WXK_TAB));
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parts.times; })) << "Tab, Tab do not reach the count";
        EXPECT_TRUE(PressRealKey('2'));
        // Return is sent once OK is enabled, since the digit takes effect through the event loop
        // and not at the press.
        ASSERT_TRUE(WaitFor([&] { return parts.ok->IsEnabled(); }));
        EXPECT_TRUE(wxUIActionSimulator().Char(WXK_RETURN));
        EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); })) << "Return did not accept";
        plan = dialog.Plan();
    });
    EXPECT_EQ(result, wxID_OK);
    // Monthly was left as it was at opening, so a count of 2 gives April and May.
    EXPECT_EQ(PlannedDates(plan), "2024-04-10|2024-05-10");
}

TEST_F(RepetitionDialog, CopiesInThePastAreToldAtOk)
{
    RepetitionPlan plan;
    Run(Rent(), [&](Repetition& dialog) {
        const RepetitionParts parts(&dialog);
        // Replaces the day set by Run: with today on 1 May, the copy of 10 April is past and that
        // of 10 May is not.
        dialog.SetToday(CivilDate{2024, 5, 1});
        EXPECT_TRUE(TypeInto(parts.times, "2"));
        // The message box opens while the click is still being handled, so the expectation has to
        // wrap the click; it answers the box with OK.
        wxTEST_DIALOG(ClickButton(parts.ok),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe(
                          "Cannot repeat transactions in the past. Transaction for 2024-04-10 is ignored"));
        plan = dialog.Plan();
    });
    EXPECT_EQ(PlannedDates(plan), "2024-05-10");
    EXPECT_EQ(PendingCount(), 0);
}

TEST_F(RepetitionDialog, SignsAloneWriteNothingAndEscapeCancels)
{
    // Unlike "x", these three leave OK enabled and are accepted. Each is typed into a dialog of
    // its own, because Run builds a new one.
    for (const char* typed : {"-2", "+", "-"}) {
        const int result = Run(Rent(), [&](Repetition& dialog) {
            const RepetitionParts parts(&dialog);
            EXPECT_TRUE(TypeInto(parts.times, typed));
            EXPECT_TRUE(parts.ok->IsEnabled()) << typed;
            ClickButton(parts.ok);
        });
        EXPECT_EQ(result, wxID_OK);
    }
    EXPECT_EQ(PendingCount(), 0);
    const int result = Run(Rent(), [&](Repetition& dialog) {
        const RepetitionParts parts(&dialog);
        // A valid count is in place, so it is Escape and not a missing count that keeps the result
        // from being OK.
        EXPECT_TRUE(TypeInto(parts.times, "2"));
        // Simulated keys go to whichever window has the keyboard, so the dialog must have it
        // before Escape is sent.
        ASSERT_TRUE(WaitReadyForInput(dialog));
        EXPECT_TRUE(wxUIActionSimulator().Char(WXK_ESCAPE));
        EXPECT_TRUE(WaitFor([&] { return !dialog.IsModal(); })) << "Escape did not end the dialog";
    });
    EXPECT_NE(result, wxID_OK);
    EXPECT_EQ(PendingCount(), 0);
}

} // namespace
