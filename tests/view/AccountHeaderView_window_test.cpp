// The account header and a consolidated account's list on screen, in a window laid out like the
// main window's header, balance box and list.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "view/AccountHeaderView.h"
#include "view/TransactionListCtrl.h"
#include "view/account_view_fixture.h"
#include "store/consolidated_accounts.h"
#include "view/consolidated_list.h"

namespace {

// Puts the account header, the balance box and a transaction list in one real frame and checks
// what they show once an account is displayed. SetUp builds the controls and passes those the
// header code writes to through c_; the fixture keeps its own pointers to the others. Header
// values take one path: Input fills an AccountHeaderInput, ComputeAccountHeader turns it into a
// result and ApplyAccountHeader puts that on the controls. The consolidated test also loads rows
// from a temporary base into the list and writes the amounts itself. Layout and pending events
// have to run before the window is read or saved.
class AccountHeaderWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "Accounts", wxDefaultPosition, wxSize(1100, 600));
        auto* column = new wxBoxSizer(wxVERTICAL);
        auto* header = new wxBoxSizer(wxHORIZONTAL);
        c_.yearLabel = new wxStaticText(frame_, 10052, "2026");
        type_ = new wxStaticText(frame_, 10053, "");
        c_.accountLabel = new wxStaticText(frame_, 10054, "");
        c_.linkedAccountLabel = new wxStaticText(frame_, 10056, "linked");
        c_.todayLabel = new wxStaticText(frame_, 10057, "");
        c_.statementRadio = new wxRadioButton(frame_, 10065, "Bank statement (=> *)");
        // The controls have different classes, so the element type is spelled out; a plain braced
        // list of mixed pointer types would not compile.
        for (wxWindow* w : std::initializer_list<wxWindow*>{c_.yearLabel, type_, c_.accountLabel,
                                                            c_.linkedAccountLabel, c_.todayLabel, c_.statementRadio})
            header->Add(w, 0, wxALL | wxALIGN_CENTER_VERTICAL, 6);
        column->Add(header, 0, wxEXPAND);

        auto* middle = new wxBoxSizer(wxHORIZONTAL);
        c_.balancesBox = new wxStaticBox(frame_, wxID_ANY, "");
        c_.balancesBoxSizer = new wxStaticBoxSizer(c_.balancesBox, wxVERTICAL);
        // Two rows of four: caption i stands above its amount at i + 4, so text 3, "Reconciled",
        // goes with text 7. The first caption and the reconciled amount are also in c_, because
        // the header rewrites both.
        auto* grid = new wxGridSizer(2, 4, 2, 12);
        for (int i = 0; i < 8; ++i) {
            // The parent is the static box, not the frame, so the texts disappear and come back
            // with the box.
            balances_[i] = new wxStaticText(c_.balancesBox, 10068 + i, "");
            grid->Add(balances_[i]);
        }
        balances_[1]->SetLabel("To come");
        balances_[2]->SetLabel("Projected");
        balances_[3]->SetLabel("Reconciled");
        c_.firstBalanceCaption = balances_[0];
        c_.reconciledLabel = balances_[7];
        c_.balancesBoxSizer->Add(grid, 0, wxALL, 4);
        cardButton_ = new wxButton(c_.balancesBox, 10077, "", wxDefaultPosition, wxSize(100, -1));
        c_.balancesBoxSizer->Add(cardButton_, 0, wxALL, 4);
        middle->Add(c_.balancesBoxSizer, 0, wxALL, 4);
        c_.balancesBoxParent = middle;
        c_.searchHint = new wxStaticText(frame_, wxID_ANY, "In Parties, Amounts,\nNotes, (full or partial)");
        middle->Add(c_.searchHint, 0, wxALL, 8);
        column->Add(middle, 0, wxEXPAND);

        list_ = new TransactionListCtrl(frame_, 10090);
        column->Add(list_, 1, wxEXPAND);
        frame_->SetSizer(column);
        frame_->Show();
        frame_->Layout();
        ProcessPendingEvents();
    }

    void TearDown() override
    {
        // Destroy only queues a top-level window for deletion, which is why events are run again
        // afterwards.
        frame_->Destroy();
        ProcessPendingEvents();
    }

    static AccountHeaderInput Input(const wxString& account, const wxString& type)
    {
        AccountHeaderInput input;
        input.account = account;
        input.accountType = type;
        input.displayedType = type;
        // A fixed day keeps the results independent of the clock. With date order 1 it is shown as
        // 15-06-2026.
        input.today = CivilDate{2026, 6, 15};
        input.dateOrder = 1;
        input.yearText = "2026";
        // The same wording as the label made in SetUp. The stocks display overwrites that label,
        // so the original text travels with the input to be put back for another account type.
        input.builtSearchHint = "In Parties, Amounts,\nNotes, (full or partial)";
        return input;
    }

    wxFrame* frame_ = nullptr;
    AccountHeaderControls c_;
    wxStaticText* type_ = nullptr;
    std::array<wxStaticText*, 8> balances_{};
    wxButton* cardButton_ = nullptr;
    TransactionListCtrl* list_ = nullptr;
};

TEST_F(AccountHeaderWindow, StocksThenCheckingShowsTheBalanceBoxAgain)
{
    ApplyAccountHeader(c_, ComputeAccountHeader(Input("Titres", "Stocks")));
    frame_->Layout();
    ProcessPendingEvents();
    EXPECT_FALSE(c_.balancesBox->IsShown());
    EXPECT_FALSE(c_.statementRadio->IsShown());
    EXPECT_EQ(c_.searchHint->GetLabel(), "In Share name, Amounts,\n(full or partial)");
    EXPECT_EQ(c_.linkedAccountLabel->GetLabel(), "linked");  // the stocks display writes it itself

    // Applied to the same controls, so the box, the radio button and the search hint have to come
    // back from what the stocks display did to them.
    AccountHeaderInput checking = Input("Courant", "Checking");
    checking.accountModifiable = false;
    // Without real balances the box is titled provisional and dashes replace the reconciled
    // amount.
    checking.realBalances = false;
    ApplyAccountHeader(c_, ComputeAccountHeader(checking));
    frame_->Layout();
    ProcessPendingEvents();
    EXPECT_TRUE(c_.balancesBox->IsShown());
    EXPECT_TRUE(cardButton_->IsShown());
    EXPECT_TRUE(c_.statementRadio->IsShown());
    EXPECT_TRUE(c_.statementRadio->IsEnabled());
    EXPECT_EQ(c_.linkedAccountLabel->GetLabel(), "");
    EXPECT_EQ(c_.accountLabel->GetLabel(), "Courant (Inactive)");
    EXPECT_EQ(c_.todayLabel->GetLabel(), "15-06-2026");
    EXPECT_EQ(c_.balancesBox->GetLabel(), "Provisional balances");
    EXPECT_EQ(c_.reconciledLabel->GetLabel(), "----------");
    EXPECT_EQ(c_.firstBalanceCaption->GetLabel(), "Engaged*");
    EXPECT_EQ(c_.searchHint->GetLabel(), "In Parties, Amounts,\nNotes, (full or partial)");
}

TEST_F(AccountHeaderWindow, ConsolidatedAccountShowsOneList)
{
    // Declared before the base, so the base is destroyed first and its folder outlives it.
    TempFolder folder;
    wxSQLite3Database base;
    CreateAndOpenAnnualBase(base, folder.File("Ravelund2026.db"));
    // Amounts are in cents: 120000 + 500000 + 30000 gives the 6500,00 the group opens with.
    InsertCheckingAccounts(base, {{"Courant", 120000}, {"Livret", 500000}, {"Joint", 30000}});
    InsertConsolidatedRows(base, {"Foyer", "Foyer:Courant", "Foyer:Livret", "Foyer:Joint"});
    InsertMovements(base, {
        Movement("Courant", "2026-06-01", "C", 250000, "Transfer", "R-05"),
        Movement("Joint", "2026-06-03", "D", 8990, "Card debit"),
        Movement("Livret", "2026-06-04", "C", 1500, "Transfer"),
        Movement("Courant", "2026-06-05", "D", 90000, "Check"),
        Movement("Joint", "2026-06-18", "D", 4500, "Card debit"),
        Movement("Courant", "2026-06-25", "D", 120000, "Check"),
    });

    SetCardTransactionListColumns(list_);
    FillTransactionListArgs args;
    args.callerTag = "accounts";
    TransactionListSettings settings;
    // Must be set before the load below, which dereferences it. The day falls between the
    // movements of 5 and 18 June, so there are open rows on both sides of it.
    settings.today = CivilDate{2026, 6, 15};
    settings.dateOrder = 1;
    const ConsolidatedDisplay display = LoadConsolidatedDisplay(
        base, "Foyer", *settings.today, " DateOperation ASC, DebitCredit ASC, Montant ASC", list_->Rows(), args, settings);
    // The load wrote straight into the list's rows, so the control is told before its count and
    // texts are read.
    list_->RowsChanged();

    // The type label is not among the controls in c_, so the test sets it.
    type_->SetLabel("Consolidation");
    AccountHeaderInput input = Input("Foyer", "Checking");
    ApplyAccountHeader(c_, ComputeAccountHeader(input));
    balances_[4]->SetLabel(MoneyTextOrBlank(display.balances.openToDate, true));
    balances_[5]->SetLabel(MoneyTextOrBlank(display.balances.openFuture, true));
    balances_[6]->SetLabel(MoneyTextOrBlank(display.balances.projected, true));
    balances_[7]->SetLabel(MoneyTextOrBlank(display.balances.reconciled, true));
    // 89,90 + 45,00 makes 134,90 and the button reads 134: the cents are cut off, not rounded.
    ShowCardUsage(cardButton_, Money(8990 + 4500));
    frame_->Layout();
    ProcessPendingEvents();

    ASSERT_TRUE(display.lastRow.has_value());
    // Six movements, then two more rows after them.
    EXPECT_EQ(list_->GetItemCount(), 8);
    EXPECT_EQ(list_->GetItemText(0, kBalanceColumn), "9000,00");   // 6500,00 opening + 2500,00
    // Sixth movement, in date order across the three accounts: 9000,00 - 89,90 + 15,00 - 900,00 -
    // 45,00 - 1200,00 = 6780,10.
    EXPECT_EQ(list_->GetItemText(5, kBalanceColumn), "6780,10");
    EXPECT_EQ(balances_[7]->GetLabel(), "9000,00");                // 6500,00 + the reconciled credit
    EXPECT_EQ(balances_[6]->GetLabel(), "6780,10");                // the last running balance
    EXPECT_EQ(cardButton_->GetLabel(), "134");
    SaveWindowPng(frame_, "consolidated_account");
}

} // namespace
