// The Totals to-date switch on a list filled from a real base: add at a picked date, remove, cancel.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "view/account_view_fixture.h"
#include "view/totals_to_date.h"
#include "view/transaction_list_fill.h"
#include "support/values.h"

namespace {

class TotalsToDateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateAndOpenAnnualBase(base_, folder_.File("Ravelund2026.db"));
        InsertMovements(base_, {Movement("Courant", "2026-06-01", "D", 1000), Movement("Courant", "2026-06-05", "C", 5000),
                                Movement("Courant", "2026-06-10", "D", 2000), Movement("Courant", "2026-06-20", "D", 400)});
        settings_.today = "2026-06-15";
        Reload(false);
    }

    // What the frame's redisplay does: the account's list, with the bound of the frame.
    void Reload(bool showTotalsToDate)
    {
        ++reloads_;
        lastShow_ = showTotalsToDate;
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        args.openingBalance = 10000_cents;
        args.showTotalsToDate = showTotalsToDate;
        args.totalsToDateBound = &lastIncludedDate_;
        wxSQLite3ResultSet rows = QueryAccountMovements(base_, "Courant");
        FillTransactionList(rows_, rows, args, settings_);
    }

    TotalsToDateOutcome Click(std::optional<wxString> picked, const wxString& sortColumn = "DateOperation")
    {
        return ToggleTotalsToDate(
            lastIncludedDate_, totalsToDateRow_, sortColumn, rows_,
            [this, picked] {
                ++picks_;
                return picked;
            },
            [this](bool show) { Reload(show); });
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
    wxString lastIncludedDate_;
    long totalsToDateRow_ = -1;
    int reloads_ = 0;
    int picks_ = 0;
    bool lastShow_ = false;
};

TEST_F(TotalsToDateTest, PickedDateAddsTheRowAndASecondClickRemovesIt)
{
    EXPECT_EQ(Click(wxString("2026-06-05")), TotalsToDateOutcome::Shown);
    EXPECT_TRUE(lastShow_);
    EXPECT_EQ(totalsToDateRow_, 2);
    EXPECT_EQ(lastIncludedDate_, "2");
    ASSERT_EQ(rows_.GetItemKind(2), RowKind::TotalsToDate);
    EXPECT_EQ(rows_.GetItemText(2, kDebitColumn), "10,00");
    EXPECT_EQ(rows_.GetItemText(2, kCreditColumn), "50,00");
    EXPECT_EQ(rows_.GetItemText(2, kCategoryColumn), "Balance: 140,00");
    const long withRow = rows_.GetItemCount();

    const int reloads = reloads_;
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
    EXPECT_EQ(Click(wxString("2026-06-05"), "Montant"), TotalsToDateOutcome::SortMessage);
    EXPECT_EQ(picks_, 0);
    EXPECT_EQ(reloads_, 1);
    EXPECT_EQ(rows_.GetItemCount(), count);
    EXPECT_EQ(totalsToDateRow_, -1);
    EXPECT_FALSE(TotalsToDateSortMessage().empty());
}

TEST_F(TotalsToDateTest, CancelledPickerReloadsWithoutTheRow)
{
    EXPECT_EQ(Click(std::nullopt), TotalsToDateOutcome::NotShown);
    EXPECT_FALSE(lastShow_);
    EXPECT_EQ(reloads_, 2);
    EXPECT_EQ(lastIncludedDate_, "");
    EXPECT_EQ(totalsToDateRow_, -1);
    EXPECT_EQ(CountKind(RowKind::TotalsToDate), 0);
}

TEST_F(TotalsToDateTest, DateAfterEveryTransactionPlacesNoRow)
{
    // The fill leaves the bound as the date; it must not be read as row 2026.
    EXPECT_EQ(Click(wxString("2026-12-31")), TotalsToDateOutcome::NotShown);
    EXPECT_EQ(lastIncludedDate_, "2026-12-31");
    EXPECT_EQ(totalsToDateRow_, -1);
    EXPECT_EQ(CountKind(RowKind::TotalsToDate), 0);
}

TEST_F(TotalsToDateTest, StaleRowNumberRemovesNoTransaction)
{
    ASSERT_EQ(Click(wxString("2026-06-05")), TotalsToDateOutcome::Shown);
    Reload(false);  // the list was reloaded since, without the row
    const long count = rows_.GetItemCount();
    EXPECT_EQ(Click(std::nullopt), TotalsToDateOutcome::Removed);
    EXPECT_EQ(rows_.GetItemCount(), count);
    EXPECT_EQ(totalsToDateRow_, -1);
}

TEST(TotalsToDateBound, OnlyADecimalNumberIsARow)
{
    const struct {
        const char* bound;
        long row;
    } cases[] = {{"0", 0}, {"2", 2}, {"12", 12}, {"", -1}, {"2026-06-05", -1}, {"-1", -1}, {"3a", -1}, {" 3", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TotalsToDateRowFromBound(c.bound), c.row) << c.bound;
}

} // namespace
