// Closing the program over rows ticked 'r' and never validated: the question is asked, and the
// answer decides whether the ticks become a statement mark, stay ticks, or the program stays open.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "support/FixedToday.h"
#include "support/MessageBoxes.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"

namespace {

struct CloseCase {
    const char* name;
    int answer;
    bool closes;
    const char* markAfter; // of the ticked row, as the base holds it afterwards
};

void PrintTo(const CloseCase& closeCase, std::ostream* out) { *out << closeCase.name; }

class CloseWithTicks : public SeededBookTest, public ::testing::WithParamInterface<CloseCase> {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        // Ticked in an earlier session: the display counts it as waiting for validation.
        SeedMovements(annual, general,
                      {{"ticked", {"Courant", "2026-06-01", "D", "4550", "Garage", "", "r", "", "", ""}},
                       {"validated", {"Courant", "2026-06-01", "D", "4550", "Garage", "", "R-02", "", "", ""}},
                       {"open", {"Courant", "2026-06-01", "D", "4550", "Garage", "", "", "", "", ""}}});
        annual.Close();
        general.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
        annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    // The mark of a keyed row, read from the base file once the program let it go.
    wxString MarkInFile(const char* key)
    {
        wxSQLite3Database base;
        base.Open(annualFile);
        wxSQLite3Statement query = base.PrepareStatement("SELECT Rapprochement FROM Mouvements WHERE Ordinal = ?");
        query.Bind(1, ordinals[key]);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        return rows.NextRow() ? rows.GetAsString(0) : wxString("<gone>");
    }

    // Mid-June: validating at closing marks the rows with the month before, "R-05".
    FixedToday fixedToday{wxDateTime(15, wxDateTime::Jun, 2026)};
    wxString annualFile;
};

TEST_P(CloseWithTicks, TheQuestionDecidesTheTicksAndTheClosing)
{
    const CloseCase& closeCase = GetParam();
    wxString question;
    wxTEST_DIALOG(frame->Close(), ExpectMessageBox(&question, closeCase.answer));
    EXPECT_EQ(question, "There are reconciled transactions which have not been validated.\n\n"
                        "Should they be validated before closing the application?");
    EXPECT_EQ(frame->IsClosed(), closeCase.closes);
    if (closeCase.closes) {
        EXPECT_TRUE(WaitDestroyed(frame));
        frame = nullptr;
    }
    if (!closeCase.closes) {
        EXPECT_TRUE(frame->IsShown());
        // Closed again over the same ticks, the question comes again.
        wxTEST_DIALOG(frame->OnClose(), ExpectMessageBox(&question, wxID_NO));
        EXPECT_TRUE(frame->IsClosed());
        EXPECT_TRUE(WaitDestroyed(frame));
        frame = nullptr;
    }
    EXPECT_EQ(MarkInFile("ticked"), closeCase.markAfter);
    EXPECT_EQ(MarkInFile("validated"), "R-02");
    EXPECT_EQ(MarkInFile("open"), "");
}

const CloseCase kCloseCases[] = {
    {"yes_validates_with_last_month", wxID_YES, true, "R-05"},
    {"no_keeps_the_ticks", wxID_NO, true, "r"},
    {"cancel_stays_open", wxID_CANCEL, false, "r"},
};

INSTANTIATE_TEST_SUITE_P(Answers, CloseWithTicks, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

} // namespace
