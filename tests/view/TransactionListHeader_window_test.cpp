// Header clicks on a transaction list filled from a fixture account: the list comes back re-sorted.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "view/frame_tables.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "view/TransactionListCtrl.h"
#include "view/TransactionListHeader.h"
#include "view/movement_fixture.h"

namespace {

// Drives real mouse clicks on the list's header and checks the order in which the rows come back.
// A click reaches the handler bound in SetUp, where SortByHeaderClick updates the sort state; if
// it reports a change, Reload queries the database with the new ORDER BY and refills the list. The
// sort state lives in the fixture's members and carries from one click to the next, which is how a
// second click can reverse the first. Tests read the result through Column and use the two
// counters to tell a click that arrived from one that re-sorted.
class HeaderClickWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Sort", wxPoint(0, 0), wxSize(1100, 500));
        list_ = new TransactionListCtrl(frame_, 10090);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list_, 1, wxEXPAND);
        frame_->SetSizer(sizer);
        frame_->Show();
        frame_->Raise();
        frame_->Layout();
        ProcessPendingEvents();

        base_.Open(folder_.File("Ravelund2026.db"));
        CreateMovementTables(base_);
        std::vector<FixtureMovement> rows;
        const struct {
            const char* date;
            const char* thirdParty;
            const char* direction;
            long long amount;
            const char* mark;
        } data[] = {
            {"2026-01-05", "Landlord", "D", 90000, "R-0302"}, {"2026-01-09", "Bakery", "D", 1250, ""},
            {"2026-01-12", "Employer", "C", 250000, "r"},     {"2026-02-02", "Garage", "D", 7800, ""},
            {"2026-02-05", "Landlord", "D", 90000, "r"},      {"2026-02-20", "Bakery", "D", 990, "R-0302"},
        };
        long long ordinal = 100;
        // Dates rise with the ordinals, 101 to 106, so the list starts in insertion order.
        // Landlord and Bakery appear twice to test how ties are ordered.
        for (const auto& d : data) {
            FixtureMovement m;
            m.ordinal = ++ordinal;
            m.operationDate = d.date;
            m.thirdParty = d.thirdParty;
            m.debitCredit = d.direction;
            m.amount = d.amount;
            m.mark = d.mark;
            rows.push_back(m);
        }
        InsertMovements(base_, rows);

        SetTransactionListColumns(list_, false, false, true);
        // The frame's handler: sort state from the header table, then the list reloaded in that order.
        list_->Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& event) {
            // Counted before the sort is decided, so that a click which changes nothing can still
            // be waited for.
            ++headerClicks_;
            if (!SortByHeaderClick(list_, event.GetColumn(), table_.titles, table_.fields, "Checking", sortColumn_,
                                   sortDirection_, orderBy_))
                return;
            Reload();
            // Filling can leave the list scrolled to its last summary row, so a re-sort goes back
            // to the top.
            list_->EnsureVisible(0);
        });
        Reload();
        // The first fill is not a click's doing; from here the counter holds only reloads caused
        // by header clicks.
        reloads_ = 0;
        ProcessPendingEvents();
    }

    void TearDown() override
    {
        frame_->Destroy();
        ProcessPendingEvents();
    }

    void Reload()
    {
        ++reloads_;
        wxSQLite3Statement query =
            base_.PrepareStatement("SELECT * FROM Mouvements WHERE Compte = ? ORDER BY" + orderBy_);
        query.Bind(1, "Courant");
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        args.sortColumn = sortColumn_;
        TransactionListSettings settings;
        // Later than every fixture date, so no row counts as a future one.
        settings.today = CivilDate{2026, 6, 15};
        list_->DeleteAllItems();
        FillListRows(list_, [&](TransactionRows& shown) { return FillTransactionList(shown, rows, args, settings); });
    }

    // A real mouse click in the middle of a column's header.
    void ClickHeader(int column)
    {
        int left = 0;
        for (int c = 0; c < column; ++c)
            left += list_->GetColumnWidth(c);
        // Each click a third of the column away from the last: two quick clicks on one spot would be
        // a double click.
        const int third = list_->GetColumnWidth(column) / 3;
        const wxPoint point = list_->ClientToScreen(wxPoint(left + third * (1 + clicksMade_++ % 2), 8));
        wxUIActionSimulator mouse;
        mouse.MouseMove(point);
        // The X server's word that the pointer is there, over the frame: the click lands on it.
        ASSERT_TRUE(WaitFor([&] { return wxGetMousePosition() == point && PointerOverFrame(); }));
        // Taken before the click, so an event handled at once is not missed. The wait is on
        // headerClicks_ and not reloads_, because a click on the balance header reloads nothing
        // and would time out.
        const int clicks = headerClicks_;
        mouse.MouseClick();
        ASSERT_TRUE(WaitFor([&] { return headerClicks_ > clicks; })) << "the header click did not arrive";
        ProcessPendingEvents();
    }

    int clicksMade_ = 0;

    bool PointerOverFrame() const
    {
        GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
        // GDK gives null when the pointer is over no window of this application. Otherwise it may
        // be a child window, so its top level is what gets compared with the frame.
        GdkWindow* under = gdk_device_get_window_at_position(gdk_seat_get_pointer(seat), nullptr, nullptr);
        return under != nullptr && gdk_window_get_toplevel(under) == gtk_widget_get_window(frame_->GetHandle());
    }

    // One cell of each transaction row, top to bottom (the summary rows left out).
    std::vector<wxString> Column(int column) const
    {
        std::vector<wxString> cells;
        for (long row = 0; row < list_->GetItemCount(); ++row)
            if (list_->Rows().GetItemKind(row) == RowKind::Transaction)
                cells.push_back(list_->GetItemText(row, column));
        return cells;
    }

    TempFolder folder_;
    wxSQLite3Database base_;
    wxFrame* frame_ = nullptr;
    TransactionListCtrl* list_ = nullptr;
    ColumnTable table_ = BuildColumnTable();
    // The frame's sort state after a full display.
    wxString sortColumn_ = "DateOperation";
    wxString sortDirection_;
    wxString orderBy_ = " DateOperation ASC, DebitCredit ASC, Montant ASC";
    int reloads_ = 0;
    int headerClicks_ = 0; // every click that reached the header, sorted or not
};

using Cells = std::vector<wxString>;

TEST_F(HeaderClickWindow, ClickingAHeaderSortsByItsColumnAndASecondClickReverses)
{
    ASSERT_EQ(Column(kThirdPartyColumn),
              (Cells{"Landlord", "Bakery", "Employer", "Garage", "Landlord", "Bakery"}));

    ClickHeader(kThirdPartyColumn);
    // A failed ASSERT inside ClickHeader only leaves that helper, so the test stops itself here
    // before comparing rows.
    ASSERT_EQ(reloads_, 1) << "the header click did not arrive";
    EXPECT_EQ(orderBy_, " Tier ASC, DateOperation ASC, Montant ASC");
    EXPECT_EQ(Column(kThirdPartyColumn), (Cells{"Bakery", "Bakery", "Employer", "Garage", "Landlord", "Landlord"}));
    // Equal third parties keep date order.
    EXPECT_EQ(Column(kTransactionDateColumn)[0], "2026-01-09");
    SaveWindowPng(frame_, "transaction_list_sorted_by_third_party");

    ClickHeader(kThirdPartyColumn);
    EXPECT_EQ(orderBy_, " Tier DESC, DateOperation ASC, Montant ASC");
    EXPECT_EQ(Column(kThirdPartyColumn), (Cells{"Landlord", "Landlord", "Garage", "Employer", "Bakery", "Bakery"}));
    // Only the first key is reversed. Dates still rise within a name, so Landlord of January 5
    // stays ahead of February 5.
    EXPECT_EQ(Column(kTransactionDateColumn)[0], "2026-01-05");
}

TEST_F(HeaderClickWindow, DebitThenCreditReversesTheAmountOrder)
{
    ClickHeader(kDebitColumn);
    ASSERT_EQ(reloads_, 1) << "the header click did not arrive";
    // Rows are ordered by amount whatever their direction: 990, 1250, 7800, 90000 twice, then
    // 250000. The last is the salary, a credit, so its debit cell is empty.
    EXPECT_EQ(Column(kDebitColumn), (Cells{"9,90", "12,50", "78,00", "900,00", "900,00", ""}));
    // Both headers sort on the same amount, so going from one to the other acts as a second click
    // and reverses the order.
    ClickHeader(kCreditColumn);
    EXPECT_EQ(Column(kCreditColumn)[0], "2500,00");
    EXPECT_EQ(Column(kDebitColumn), (Cells{"", "900,00", "900,00", "78,00", "12,50", "9,90"}));
}

TEST_F(HeaderClickWindow, RecStartsDescendingAndBalanceKeepsTheOrder)
{
    ClickHeader(kMarkColumn);
    ASSERT_EQ(reloads_, 1) << "the header click did not arrive";
    // In byte order "r" ranks above "R-0302" and an empty mark below both, so descending order
    // puts the pending marks first.
    EXPECT_EQ(Column(kMarkColumn), (Cells{"r", "r", "R-0302", "R-0302", "", ""}));
    // Ordinals are unique, so comparing them would reveal even a swap between two rows with equal
    // marks.
    const Cells before = Column(kOrdinalColumn);
    const wxString orderBefore = orderBy_;

    ClickHeader(kBalanceColumn);
    // Still the one reload from the mark click: SortByHeaderClick returned false and the handler
    // left early.
    EXPECT_EQ(reloads_, 1);
    EXPECT_EQ(orderBy_, orderBefore);
    EXPECT_EQ(Column(kOrdinalColumn), before);
    SaveWindowPng(frame_, "transaction_list_sorted_by_rec");
}

} // namespace
