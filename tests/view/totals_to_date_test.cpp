// The Totals to-date switch on a list filled from a real base: add at a picked date, remove, cancel.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "view/account_view_fixture.h"
#include "view/totals_to_date.h"
#include "view/transaction_list_fill.h"
#include "store/text_dates.h"
#include "support/values.h"

namespace {

// Plays the frame's part: Click runs the toggle with a picker and a reload that are both counted,
// so a test can tell which of the two a click reached.
class TotalsToDateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateAndOpenAnnualBase(base_, folder_.File("Ravelund2026.db"));
        // Amounts are in cents: from the opening 100,00 the balance runs 90,00, 140,00, 120,00 and
        // 116,00.
        InsertMovements(base_, {Movement("Courant", "2026-06-01", "D", 1000), Movement("Courant", "2026-06-05", "C", 5000),
                                Movement("Courant", "2026-06-10", "D", 2000), Movement("Courant", "2026-06-20", "D", 400)});
        settings_.today = CivilDate{2026, 6, 15};
        // This first fill already counts as one reload, so a test whose click reloads once expects
        // 2.
        Reload(std::nullopt);
    }

    // What the frame's redisplay does: the account's list, the row placed after the last included
    // day when there is one; the row's index as the fill placed it.
    long Reload(const std::optional<CivilDate>& lastIncluded)
    {
        ++reloads_;
        lastShow_ = lastIncluded.has_value();
        lastIncluded_ = lastIncluded;
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        args.openingBalance = 10000_cents;
        args.showTotalsToDate = lastShow_;
        args.totalsToDateBound = lastIncluded;
        args.totalsToDateRow = &filledRow_;
        wxSQLite3ResultSet rows = QueryAccountMovements(base_, "Courant");
        FillTransactionList(rows_, rows, args, settings_);
        return filledRow_;
    }

    // A null picked plays the cancelled date picker; otherwise the text is read as a stored date.
    // totalsToDateRow_ lives on between clicks and decides whether the next one adds the row or
    // removes it.
    TotalsToDateOutcome Click(std::optional<wxString> picked, const wxString& sortColumn = "DateOperation")
    {
        return ToggleTotalsToDate(
            totalsToDateRow_, sortColumn, rows_,
            [this, picked]() -> std::optional<CivilDate> {
                ++picks_;
                return picked ? ReadStoredDate(*picked) : std::nullopt;
            },
            [this](const std::optional<CivilDate>& lastIncluded) { return Reload(lastIncluded); });
    }

    long CountKind(RowKind kind) const
    {
        long count = 0;
        for (long i = 0; i < rows_.GetItemCount(); ++i)
            count += rows_.GetItemKind(i) == kind ? 1 : 0;
        return count;
    }

    TempFolder folder_;
    wxSQLite3Database base_;
    TransactionRows rows_;
    TransactionListSettings settings_;
    std::optional<CivilDate> lastIncluded_;
    // filledRow_ is where the last fill put the row, totalsToDateRow_ is what the toggle
    // remembers. They can part when the list is reloaded without a click, which the stale-row test
    // uses.
    long filledRow_ = -1;
    long totalsToDateRow_ = -1;
    int reloads_ = 0;
    int picks_ = 0;
    bool lastShow_ = false;
};

TEST_F(TotalsToDateTest, PickedDateAddsTheRowAndASecondClickRemovesIt)
{
    EXPECT_EQ(Click(wxString("2026-06-05")), TotalsToDateOutcome::Shown);
    EXPECT_TRUE(lastShow_);
    // The rows of 1 and 5 June are within the picked day, so the summary takes index 2, ahead of
    // 10 June. Its balance is 100,00 - 10,00 + 50,00 = 140,00.
    EXPECT_EQ(totalsToDateRow_, 2);
    EXPECT_EQ(filledRow_, 2);
    ASSERT_EQ(rows_.GetItemKind(2), RowKind::TotalsToDate);
    EXPECT_EQ(rows_.GetItemText(2, kDebitColumn), "10,00");
    EXPECT_EQ(rows_.GetItemText(2, kCreditColumn), "50,00");
    EXPECT_EQ(rows_.GetItemText(2, kCategoryColumn), "Balance: 140,00");
    const long withRow = rows_.GetItemCount();

    const int reloads = reloads_;
    // The row is present, so this date is ignored and the row is deleted in place.
    EXPECT_EQ(Click(wxString("2026-06-30")), TotalsToDateOutcome::Removed);
    EXPECT_EQ(totalsToDateRow_, -1);
    EXPECT_EQ(picks_, 1);          // no date asked for a removal
    EXPECT_EQ(reloads_, reloads);  // nor a reload
    EXPECT_EQ(rows_.GetItemCount(), withRow - 1);
    EXPECT_EQ(CountKind(RowKind::TotalsToDate), 0);
    EXPECT_EQ(CountKind(RowKind::Transaction), 4);
}

TEST_F(TotalsToDateTest, OtherSortColumnChangesNothing)
{
    const long count = rows_.GetItemCount();
    // Under another sort than the date the click stops before the picker and the reload, leaving
    // the one reload from SetUp.
    EXPECT_EQ(Click(wxString("2026-06-05"), "Montant"), TotalsToDateOutcome::SortMessage);
    EXPECT_EQ(picks_, 0);
    EXPECT_EQ(reloads_, 1);
    EXPECT_EQ(rows_.GetItemCount(), count);
    EXPECT_EQ(totalsToDateRow_, -1);
    EXPECT_FALSE(TotalsToDateSortMessage().empty());
}

TEST_F(TotalsToDateTest, CancelledPickerReloadsWithoutTheRow)
{
    // Cancelling still refills the list, with no bound and the row switched off, hence a second
    // reload.
    EXPECT_EQ(Click(std::nullopt), TotalsToDateOutcome::NotShown);
    EXPECT_FALSE(lastShow_);
    EXPECT_EQ(reloads_, 2);
    EXPECT_FALSE(lastIncluded_);
    EXPECT_EQ(filledRow_, -1);
    EXPECT_EQ(totalsToDateRow_, -1);
    EXPECT_EQ(CountKind(RowKind::TotalsToDate), 0);
}

TEST_F(TotalsToDateTest, DateAfterEveryTransactionPlacesNoRow)
{
    // The picked day does reach the fill, but no later transaction exists for the row to stand
    // before, so the toggle keeps -1.
    EXPECT_EQ(Click(wxString("2026-12-31")), TotalsToDateOutcome::NotShown);
    EXPECT_EQ(lastIncluded_, (CivilDate{2026, 12, 31}));
    EXPECT_EQ(filledRow_, -1);
    EXPECT_EQ(totalsToDateRow_, -1);
    EXPECT_EQ(CountKind(RowKind::TotalsToDate), 0);
}

TEST_F(TotalsToDateTest, StaleRowNumberRemovesNoTransaction)
{
    ASSERT_EQ(Click(wxString("2026-06-05")), TotalsToDateOutcome::Shown);
    Reload(std::nullopt);  // the list was reloaded since, without the row
    const long count = rows_.GetItemCount();
    // totalsToDateRow_ is still 2, now the index of the 10 June transaction. Deleting by number
    // alone would lose it; the toggle forgets the number and still reports Removed.
    EXPECT_EQ(Click(std::nullopt), TotalsToDateOutcome::Removed);
    EXPECT_EQ(rows_.GetItemCount(), count);
    EXPECT_EQ(totalsToDateRow_, -1);
}

} // namespace
