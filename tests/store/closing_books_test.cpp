// Closing the books: which rows of the previous exercise are carried, how, and what a failure leaves.
#include <gtest/gtest.h>

#include "store/closing_books.h"
#include "store/next_year_base.h"
#include "year_fixture.h"

namespace {

// The fixture makes a previous base, derives the next exercise's base from it and keeps both open,
// while CloseBooks gets the displayed base as a handle and the previous one as a file name. The
// tests fill the bases, close the books and compare the rows or whole dumps on both sides. Carried
// rows leave the previous base, so a row is in one base or the other, and a second closing finds
// nothing to carry.
class ClosingBooksTest : public YearFolderTest {
protected:
    void MakeBases(const wxString& previousText, const wxString& displayedText)
    {
        previousFile = BaseFile(previousText);
        // The previous base has to exist first, since the displayed one is created from it.
        MakeBase(previousText);
        ASSERT_EQ(CreateNextYearBaseFile(BaseFile(displayedText), previousFile), NextYearBaseOutcome::Created);
        previous.Open(previousFile);
        displayed.Open(BaseFile(displayedText));
    }

    // A null mark stands for SQL NULL, as distinct from an empty text. The row is inserted with an
    // empty mark and then updated to NULL. The amount is the ordinal times 100, so row 6 shows 600
    // wherever it ends up.
    static void AddRow(wxSQLite3Database& base, long long ordinal, const wxString& date, const wxString& instrument,
                       const char* mark)
    {
        Insert(base, Row(ordinal, "Courant", date, "D", ordinal * 100, mark == nullptr ? "" : mark, "Shop", instrument));
        if (mark == nullptr)
            Run(base, "UPDATE Mouvements SET Rapprochement = NULL WHERE Ordinal = ?", {wxString::Format("%lld", ordinal)});
    }

    wxString previousFile;
    wxSQLite3Database previous, displayed;
};

// Every column, Ordinal first, in Ordinal order.
const char* const kRows =
    "SELECT Ordinal||' '||DateOperation||' '||DateComptabilisation||' '||Instrument||' '||quote(Rapprochement)||' '||"
    "Montant||' '||Tier||' '||Note||' '||NumGrandLivre||' '||NoteDetail FROM Mouvements ORDER BY Ordinal";

TEST_F(ClosingBooksTest, OpenCardRowsAndRowsOfTheFirstDayAreCarriedOnce)
{
    MakeBases("2025", "2026");
    // Rows 1 and 2 are open card rows, one with an empty mark and one with NULL, and are carried.
    // Rows 3 and 4 are card rows already marked and stay, as does row 5, open but a check. Row 6
    // is carried for its date alone, despite its mark and instrument.
    AddRow(previous, 1, "2025-12-28", "Card debit", "");
    AddRow(previous, 2, "2025-12-29", "Card debit", nullptr);
    AddRow(previous, 3, "2025-12-20", "Card credit", "r");
    AddRow(previous, 4, "2025-12-21", "Card credit", "R-12");
    AddRow(previous, 5, "2025-12-30", "Check", "");
    AddRow(previous, 6, "2026-01-01", "Transfer", "R-12");
    AddRow(displayed, 7, "2026-01-02", "Check", "");

    const BooksClosing result = CloseBooks(displayed, previousFile, "2026-01-01", "2026-01-31");
    EXPECT_EQ(result.outcome, BooksClosing::Outcome::Carried);
    EXPECT_EQ(result.carried, 3);
    // Open card rows take the first day as operation date and the last given day as booking date;
    // row 6 keeps its own dates. Marks come through unchanged, NULL included.
    EXPECT_EQ(Column(displayed, kRows),
              (std::vector<wxString>{"1 2026-01-01 2026-01-31 Card debit '' 100 Shop note 7 detail",
                                     "2 2026-01-01 2026-01-31 Card debit NULL 200 Shop note 7 detail",
                                     "6 2026-01-01 2026-01-01 Transfer 'R-12' 600 Shop note 7 detail",
                                     "7 2026-01-02 2026-01-02 Check '' 700 Shop note 7 detail"}));
    EXPECT_EQ(Column(previous, kRows),
              (std::vector<wxString>{"3 2025-12-20 2025-12-20 Card credit 'r' 300 Shop note 7 detail",
                                     "4 2025-12-21 2025-12-21 Card credit 'R-12' 400 Shop note 7 detail",
                                     "5 2025-12-30 2025-12-30 Check '' 500 Shop note 7 detail"}));

    const std::string previousAfter = DumpBase(previous), displayedAfter = DumpBase(displayed);
    const BooksClosing again = CloseBooks(displayed, previousFile, "2026-01-01", "2026-01-31");
    EXPECT_EQ(again.outcome, BooksClosing::Outcome::Carried);
    // Having nothing to carry is still the Carried outcome, with a count of 0.
    EXPECT_EQ(again.carried, 0);
    EXPECT_EQ(DumpBase(previous), previousAfter);
    EXPECT_EQ(DumpBase(displayed), displayedAfter);
}

TEST_F(ClosingBooksTest, FiscalExerciseUsesItsOwnFirstDay)
{
    MakeBases("2024-2025", "2025-2026");
    AddRow(previous, 1, "2025-03-28", "Card credit", "");
    // The dates written come from the caller: a card row of 28 March moves to 1 April, booked on
    // 30 April, with no assumption of a January start.
    const BooksClosing result = CloseBooks(displayed, previousFile, "2025-04-01", "2025-04-30");
    EXPECT_EQ(result.carried, 1);
    EXPECT_EQ(Column(displayed, "SELECT DateOperation||' '||DateComptabilisation FROM Mouvements"),
              std::vector<wxString>{"2025-04-01 2025-04-30"});
}

TEST_F(ClosingBooksTest, AClashChangesNeitherBaseAndAMissingBaseIsNotMade)
{
    MakeBases("2025", "2026");
    AddRow(previous, 1, "2025-12-28", "Card debit", "");
    // Ordinal 1 is now in both bases, so carrying the row breaks the uniqueness of the displayed
    // one.
    AddRow(displayed, 1, "2026-01-05", "Check", "");
    const std::string previousBefore = DumpBase(previous), displayedBefore = DumpBase(displayed);
    const BooksClosing failed = CloseBooks(displayed, previousFile, "2026-01-01", "2026-01-31");
    EXPECT_EQ(failed.outcome, BooksClosing::Outcome::Failed);
    // SQLite's own message is passed on in the failure text.
    EXPECT_NE(failed.failure.Find("UNIQUE"), wxNOT_FOUND) << failed.failure;
    EXPECT_EQ(DumpBase(previous), previousBefore);
    EXPECT_EQ(DumpBase(displayed), displayedBefore);
    // The previous base was let go: once the clash is gone the move goes through.
    Run(displayed, "DELETE FROM Mouvements");
    EXPECT_EQ(CloseBooks(displayed, previousFile, "2026-01-01", "2026-01-31").carried, 1);

    // A missing previous base has its own outcome, apart from Failed, and must be noticed without
    // creating the file.
    EXPECT_EQ(CloseBooks(displayed, BaseFile("2024"), "2026-01-01", "2026-01-31").outcome,
              BooksClosing::Outcome::NoPreviousBase);
    EXPECT_FALSE(wxFileName::FileExists(BaseFile("2024")));
}

} // namespace
