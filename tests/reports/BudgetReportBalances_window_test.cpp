// The budget report's running balances on screen over a book whose account opens at nought: the
// opening balance and the months that come back to nought show a figure, not blanks.
#include <string>

#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "reports/Report.h"
#include "reports/ReportCommands.h"
#include "reports/SubScrolledWindow.h"
#include "support/StartUpFixture.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/values.h"
#include "support/BooksOnDisk.h"
#include "store/program_clock.h"

namespace {

class BudgetReportBalances : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousClock = SetProgramClock([] { return Day(2025, 6, 15); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        SetProgramClock(previousClock);
    }

    void Book(const char* date, const char* direction, int cents, const char* category)
    {
        SeedMovementOnDisk(frame, {"Courant", date, direction, std::to_string(cents).c_str(), "Tiers", category, "", "",
                                   "", "", "Card"});
    }

    ProgramClock previousClock;
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(BudgetReportBalances, OpeningAtNoughtShowsZeroFigures)
{
    ASSERT_EQ(frame->Display().OpeningBalance(), Money()) << "the first account opens at nought";
    // February +1500,00 -450,50; March -49,50; May -1000,00: back to nought in May.
    Book("2025-02-10", "C", 150000, "Salary");
    Book("2025-02-20", "D", 45050, "Food");
    Book("2025-03-05", "D", 4950, "Food");
    Book("2025-05-03", "D", 100000, "Rent");
    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -500, 'D', 'Courant'), "
        "('Rent', -1000, 'D', 'Courant'), ('Salary', 1500, 'C', 'Courant')");

    // The command as the Reports menu runs it: one checking account, so no chooser.
    BudgetReport(*frame, frame->Reports());
    const auto opened = [this] { return dynamic_cast<Report*>(frame->Reports().m_reportWindow.get()); };
    ASSERT_TRUE(WaitFor([&] { return opened() && opened()->Table(); }));
    Report* report = opened();
    ASSERT_TRUE(report->State().budgetMode);
    SubScrolledWindow* table = report->Table();
    const wxString sep = frame->TheBooks().Preferences().CommaSeparator() ? "," : ".";
    const auto figure = [&](const char* text) {
        wxString shown = text;
        shown.Replace(",", sep);
        return shown;
    };

    const wxString opening = figure("(0,00)");
    EXPECT_TRUE(WaitFor([&] {
        for (const PaintedText& painted : table->RowLabels()->Painted())
            if (painted.text == opening)
                return true;
        return false;
    })) << "no " << opening << " beside the running balances' label";

    // The canvas's last row, below the totals row: the balance at the end of each month.
    const int h = report->Layout().rowHeight;
    const int balancesTop = report->State().categories.rowCount * h + h / 2;
    wxArrayString balances;
    wxArrayString expected;
    for (const char* text : {"0,00", "1049,50", "1000,00", "1000,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00",
                             "0,00", "0,00"})
        expected.push_back(figure(text));
    EXPECT_TRUE(WaitFor([&] {
        balances.clear();
        for (const PaintedText& painted : table->Canvas()->Painted())
            if (painted.rect.y >= balancesTop)
                balances.push_back(painted.text);
        return balances == expected;
    })) << wxJoin(balances, '|');
    SaveWindowPng(report, "budget_report_opening_at_nought");
    // Budget lines named by no category the main window measured: the table still makes room for
    // its hint, its names and its running balances' label.
    EXPECT_EQ(FitReport(report, "budget report"), "");
}

} // namespace
