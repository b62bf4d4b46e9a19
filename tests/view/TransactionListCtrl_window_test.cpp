// The virtual transaction list on screen: a fixture account filled, laid out and painted.
#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include <gtk/gtk.h>

#include "support/SteadyBars.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "view/TransactionListCtrl.h"
#include "view/movement_fixture.h"

namespace {

// Fills a transaction list inside a live frame and reads the control back, checking its rows,
// colours, widths, scroll bars and selection. SetUp gives each test a fresh frame, list and
// database, and shows and lays out the frame first, because the column widths follow from the
// list's real client width. The filled-account test takes fixture movements through the database,
// a query and FillTransactionList into the list's row model; the others put rows in directly or
// only change the layout. Columns are set before rows, since setting a layout empties the list.
class TransactionListWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Transactions", wxDefaultPosition, wxSize(1100, 640));
        list_ = new TransactionListCtrl(frame_, 10090);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list_, 1, wxEXPAND);
        frame_->SetSizer(sizer);
        frame_->Show();
        frame_->Layout();
        ProcessPendingEvents();

        base_.Open(folder_.File("Ravelund2026.db"));
        CreateMovementTables(base_);
        // Today is pinned so that the split between past and future rows does not move with the
        // day the tests run. The 15th falls between June's rent on the 5th and its card payment on
        // the 20th.
        settings_.today = CivilDate{2026, 6, 15};
        settings_.dateOrder = 1;
    }

    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion, so the event pass after it lets the
        // frame go before the next test builds its own.
        frame_->Destroy();
        ProcessPendingEvents();
    }

    // A year of a current account: salary in, rent, cards and checks out, and a future overdraft.
    void InsertYear()
    {
        std::vector<FixtureMovement> rows;
        long long ordinal = 1000;
        // Eight months of three movements make 24 rows with ordinals 1001 to 1024, and dates rise
        // with the ordinals.
        for (int month = 1; month <= 8; ++month) {
            const wxString prefix = wxString::Format("2026-%02d-", month);
            FixtureMovement salary;
            salary.ordinal = ++ordinal;
            salary.operationDate = prefix + "01";
            salary.instrument = "Transfer";
            salary.thirdParty = "Employer";
            salary.debitCredit = "C";
            salary.amount = 250000;
            salary.category = "Income:Salary";
            salary.mark = month < 5 ? "R-0503" : "";
            rows.push_back(salary);
            // Each record starts as a copy of the one before, so a field that is not set again
            // carries over: rent keeps the salary's mark, and the card keeps the rent's direction
            // "D". That is why the card has to clear the note that July's rent may have set.
            FixtureMovement rent = salary;
            rent.ordinal = ++ordinal;
            rent.operationDate = prefix + "05";
            rent.instrument = "Check";
            rent.thirdParty = "Landlord";
            rent.debitCredit = "D";
            // In cents, with the test's opening 48000, June ends at 931809. July's salary lifts
            // that to 1181809, and paying 2000000 leaves -818191.
            rent.amount = month == 7 ? 2000000 : 90000; // a big payment ahead turns the balance negative
            rent.category = "Housing:Rent";
            rent.note = month == 7 ? "two years of works" : "";
            rows.push_back(rent);
            FixtureMovement card = rent;
            card.ordinal = ++ordinal;
            card.operationDate = prefix + "20";
            card.instrument = "Debit card";
            card.thirdParty = "Supermarket";
            card.amount = 12345 + month * 101;
            card.category = "Food";
            // From May on the salary has no mark to pass down, so this is the only "r" of the
            // year, the one the pending count expects.
            card.mark = month == 5 ? "r" : card.mark;
            card.note = "";
            rows.push_back(card);
        }
        InsertMovements(base_, rows);
    }

    // Members are destroyed in reverse order, so the database is closed before its folder object
    // goes. Keep the folder declared first.
    TempFolder folder_;
    wxSQLite3Database base_;
    wxFrame* frame_ = nullptr;
    TransactionListCtrl* list_ = nullptr;
    TransactionListSettings settings_;
};

TEST_F(TransactionListWindow, ShowsAFilledAccount)
{
    InsertYear();
    SetTransactionListColumns(list_, false, false, true);
    const int width = list_->GetClientSize().GetWidth();
    // The expected layout is computed from the same client width and the same three flags as the
    // real one, so the check holds whatever width the window manager grants.
    const ColumnLayout expected = TransactionListColumns(width, false, false, true);
    ASSERT_EQ(list_->GetColumnCount(), 12);
    for (int column = 0; column < 12; ++column)
        EXPECT_EQ(list_->GetColumnWidth(column), expected.columns[static_cast<size_t>(column)].width) << column;
    EXPECT_EQ(list_->ClickZones().mark, ClickZonesOf(expected).mark);
    EXPECT_EQ(list_->ClickZones().thirdParty, ClickZonesOf(expected).thirdParty);

    // These start at values the checks below reject, so a fill that leaves the row, the flag or
    // the pending count unwritten fails the test.
    long totalsToDateRow = -1;
    bool negativeAhead = false;
    int pending = 0, other = 0, open = 0;
    FillTransactionListArgs args;
    args.callerTag = "accounts";
    args.openingBalance = Money(48000);
    args.showTotalsToDate = true;
    args.totalsToDateBound = CivilDate{2026, 6, 15};
    args.totalsToDateRow = &totalsToDateRow;
    args.negativeAhead = &negativeAhead;
    args.pendingMarkCount = &pending;
    args.otherMarkCount = &other;
    args.openMarkCount = &open;
    wxSQLite3ResultSet rows = QueryAccountMovements(base_, "Courant");
    list_->DeleteAllItems();
    const long last =
        FillListRows(list_, [&](TransactionRows& shown) { return FillTransactionList(shown, rows, args, settings_); });
    ProcessPendingEvents();

    // 24 transactions, the "Totals to-date" row after the 17 rows up to today, Totals and Net.
    EXPECT_EQ(list_->GetItemCount(), 27);
    EXPECT_EQ(last, 26);
    // January to May give 15 rows and June adds the 1st and the 5th: rows 0 to 16 are past, so the
    // inserted row is 17.
    EXPECT_EQ(totalsToDateRow, 17);
    EXPECT_TRUE(negativeAhead);
    EXPECT_EQ(pending, 1);
    // Read back through the plain list interface, as other windows' code does.
    wxListCtrl* plain = list_;
    EXPECT_EQ(plain->GetItemText(0, kTransactionDateColumn), "01-01-2026");
    // Opening 48000 plus the first salary of 250000 is 298000 cents.
    EXPECT_EQ(plain->GetItemText(0, kBalanceColumn), "2980,00");
    EXPECT_EQ(plain->GetItemText(17, kTransactionDateColumn), "Totals to-date");
    // The seven future movements take rows 18 to 24, which puts Totals at 25 and Net at 26.
    EXPECT_EQ(plain->GetItemText(25, kOperationColumn), "Transactions: 24");
    EXPECT_EQ(list_->GetItemBackgroundColour(17), ToColour(kTotalsToDateColour));
    // Credits come to 2000000 and debits to 2732396, so the net is a loss and takes the loss
    // colour.
    EXPECT_EQ(list_->GetItemTextColour(26), ToColour(kNetLossTextColour));
    // The last summary row is scrolled into view.
    EXPECT_GE(list_->GetTopItem() + list_->GetCountPerPage(), 26);

    SaveWindowPng(frame_, "transaction_list_account");
}

// GTK's overlay bars fade over the rows, and each step of the fade repaints the whole list: a long
// list keeps steady bars, on screen beside the rows once they are more than the list shows.
TEST_F(TransactionListWindow, ALongListKeepsSteadyScrollBars)
{
    // Rows go straight into the model, and RowsChanged then tells the control once for all 2000.
    for (long i = 0; i < 2000; ++i)
        list_->Rows().InsertItem(i, wxString::Format("%ld", i));
    list_->RowsChanged();
    EXPECT_TRUE(HasSteadyScrollbars(list_));
    // The rows' window scrolls: its vertical bar is on screen.
    GtkWidget* rowsWindow = GTK_IS_SCROLLED_WINDOW(list_->GetHandle()) ? list_->GetHandle() : nullptr;
    // The scrolled window may be the list's own widget or one of its parts; the first one found is
    // kept.
    for (wxWindow* part : PartsUnder(list_))
        if (rowsWindow == nullptr && GTK_IS_SCROLLED_WINDOW(part->GetHandle()))
            rowsWindow = part->GetHandle();
    ASSERT_NE(rowsWindow, nullptr);
    GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(GTK_SCROLLED_WINDOW(rowsWindow));
    EXPECT_TRUE(WaitFor([bar] { return bar != nullptr && gtk_widget_get_mapped(bar); }));
}

TEST_F(TransactionListWindow, ItemOperationsWorkOnTheModelAndKeepTheSelection)
{
    SetTransactionListColumns(list_, false, false, false);
    for (long i = 0; i < 5; ++i) {
        EXPECT_EQ(list_->InsertItem(i, ""), i);
        list_->SetItem(i, kOrdinalColumn, wxString::Format("%ld", i));
        list_->SetItemData(i, i * 100);
    }
    EXPECT_EQ(list_->InsertItem(99, ""), 5); // beyond the end appends
    list_->SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);

    EXPECT_EQ(list_->InsertItem(1, ""), 1);
    list_->SetItem(1, kThirdPartyColumn, "Inserted");
    list_->SetItemBackgroundColour(1, wxColour(255, 220, 220));
    EXPECT_EQ(list_->GetItemCount(), 7);
    // Inserting at 1 pushes the selected row from 3 to 4. Its text "3" and data 300 show that the
    // selection followed the row and not the index.
    EXPECT_EQ(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 4);
    EXPECT_EQ(list_->GetItemText(4), "3");
    EXPECT_EQ(list_->GetItemData(4), 300u);
    EXPECT_EQ(list_->GetItemBackgroundColour(1), wxColour(255, 220, 220));
    // A row without a colour of its own reports an invalid colour, not the list's default.
    EXPECT_FALSE(list_->GetItemBackgroundColour(0).IsOk());

    EXPECT_TRUE(list_->DeleteItem(0));
    // An index past the end is refused and removes nothing: seven rows less the one deleted leave
    // six.
    EXPECT_FALSE(list_->DeleteItem(42));
    EXPECT_EQ(list_->GetItemCount(), 6);
    EXPECT_EQ(list_->GetItemText(0, kThirdPartyColumn), "Inserted");
    EXPECT_EQ(list_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 3);
    EXPECT_EQ(list_->GetItemText(3), "3");

    // A new layout empties the list and its model.
    SetCardTransactionListColumns(list_);
    EXPECT_EQ(list_->GetItemCount(), 0);
    EXPECT_EQ(list_->Rows().GetItemCount(), 0);
    EXPECT_EQ(list_->GetColumnCount(), 13); // the running balance kept hidden at column 8
    EXPECT_EQ(list_->GetColumnWidth(8), 0);
    EXPECT_EQ(list_->GetColumnWidth(12), 30);
}

TEST_F(TransactionListWindow, ShareValueLayoutHalvesTheList)
{
    const int before = list_->GetSize().GetWidth();
    SetShareValueListColumns(list_);
    // Halving an odd width may round either way, hence the extra pixel: from 1099, 550 still
    // passes.
    EXPECT_LE(list_->GetSize().GetWidth(), before / 2 + 1);
    EXPECT_EQ(list_->GetColumnCount(), 4);
}

} // namespace
