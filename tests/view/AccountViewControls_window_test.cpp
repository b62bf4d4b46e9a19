// The account view's controls on screen: the balance grid, the legend and list of an account after
// its cut-off step, the stocks list and the controls a display enables.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "view/AccountViewControls.h"
#include "view/annual_fixture.h"

namespace {


// Runs an account through the steps that display it and checks the resulting controls in a real
// frame. The cut-off step computes balances from the annual base, which become the texts of the
// grid; the list and its legend are then loaded with the same cut-off, and the count of pending
// marks from that load decides part of what EnableViewControls enables. SetUp leaves the buttons,
// the search box and the menus disabled, so an enabled one is the work of that call. The stocks
// test uses only the list and the base.
class AccountViewWindow : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        // gtest calls only this override, so the parent's set-up has to be called by hand, and
        // first: the tests rely on base_ from it.
        AnnualBaseTest::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "Account", wxDefaultPosition, wxSize(1100, 700));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        list_ = new TransactionListCtrl(frame_, 10090);
        sizer->Add(list_, 1, wxEXPAND);
        legend_ = new wxStaticText(frame_, wxID_STATIC, "Actions");
        sizer->Add(legend_, 0, wxALL, 4);
        auto* grid = new wxGridSizer(2, 4, 2, 12);
        const char* const captions[] = {"Engaged*", "To come", "Projected", "Reconciled"};
        for (size_t i = 0; i < texts_.size(); ++i) {
            // Only the first four texts have a caption; the index test also keeps the read inside
            // the array of four. Amount i + 4 sits under caption i.
            texts_[i] = new wxStaticText(frame_, 10068 + static_cast<int>(i), i < 4 ? captions[i] : "");
            grid->Add(texts_[i]);
        }
        sizer->Add(grid, 0, wxALL, 4);
        auto* buttons = new wxBoxSizer(wxHORIZONTAL);
        for (wxButton** button : {&query_, &reorder_, &account_, &validate_}) {
            *button = new wxButton(frame_, wxID_ANY, "Button");
            (*button)->Disable();
            buttons->Add(*button);
        }
        search_ = new wxComboBox(frame_, 10078, "Search...");
        search_->Disable();
        buttons->Add(search_);
        sizer->Add(buttons);
        frame_->SetSizer(sizer);
        menuBar_ = new wxMenuBar;
        for (const char* title : {"Year", "Management", "Reports", "Tools", "About", "Help"}) {
            auto* menu = new wxMenu;
            menu->Append(wxID_ANY, title);
            menuBar_->Append(menu, title);
        }
        frame_->SetMenuBar(menuBar_);
        // Menus are disabled by position, so this waits until they are all in the bar.
        for (size_t position = 0; position < menuBar_->GetMenuCount(); ++position)
            menuBar_->EnableTop(position, false);
        frame_->Show();
        frame_->Layout();
        ProcessPendingEvents();
    }

    void TearDown() override
    {
        frame_->Destroy();
        ProcessPendingEvents();
    }

    wxFrame* frame_ = nullptr;
    TransactionListCtrl* list_ = nullptr;
    wxStaticText* legend_ = nullptr;
    std::array<wxStaticTextBase*, 8> texts_{};
    wxButton* query_ = nullptr;
    wxButton* reorder_ = nullptr;
    wxButton* account_ = nullptr;
    wxButton* validate_ = nullptr;
    wxComboBox* search_ = nullptr;
    wxMenuBar* menuBar_ = nullptr;
};

TEST_F(AccountViewWindow, AccountAfterItsCutoffStep)
{
    // The apostrophe and the accented letter make the name a check of quoting and encoding as
    // well.
    const wxString account = Utf8("Compte d'épargne");
    AddAccount(account, "Checking", 150000);
    // One row for each case: reconciled, open up to today, open later but within the cut-off, and
    // past the cut-off.
    InsertMovements(base_, {Movement(1, account, "2026-06-01", "D", 420000, "R-05"),
                            Movement(2, account, "2026-06-10", "C", 12550),
                            Movement(3, account, "2026-06-18", "D", 9000),
                            Movement(4, account, "2026-07-30", "D", 5000)});
    const DisplayCutoff cutoff = ExerciseDisplayCutoff("2026", "2026", kTodayDay, 5, CivilDate{2026, 12, 31});
    // Comes before the list load, whose request takes its opening balance from step.settings.
    const DisplayCutoffResult step = ApplyDisplayCutoff(base_, account, cutoff, kTodayDay, Money());
    ShowBalanceLabels(texts_, ComputedBalanceLabels(step.balances, true));

    // The load writes the count through this pointer and EnableViewControls reads it, so the load
    // must come first and the variable must outlive outputs.
    int pending = 0;
    FillTransactionListArgs outputs;
    outputs.pendingMarkCount = &pending;
    TransactionListSettings settings;
    settings.today = kTodayDay;
    settings.dateOrder = 1;
    SetTransactionListColumns(list_, false, false, true);
    const ListLoadRequest request{DisplayedAccounts::Single(account), step.settings->openingBalance, false,
                                  " DateOperation ASC, DebitCredit ASC, Montant ASC", cutoff};
    const std::optional<long> lastRow = LoadTransactionList(list_, legend_, base_, request, outputs, settings);
    EnableViewControls({query_, reorder_, account_, validate_, search_, menuBar_}, 1, pending);
    ProcessPendingEvents();

    // Debits less credits: the only open row up to today is a credit of 125,50, hence the minus
    // sign and the red.
    EXPECT_EQ(texts_[4]->GetLabel(), "-125,50");
    EXPECT_EQ(texts_[4]->GetForegroundColour(), *wxRED);
    EXPECT_EQ(texts_[5]->GetLabel(), "90,00");
    EXPECT_EQ(texts_[5]->GetForegroundColour(), *wxBLACK);
    // 1500,00 - 4200,00 gives -2700,00 reconciled; + 125,50 - 90,00 then gives -2664,50. The 50,00
    // of 30 July is past the cut-off and left out.
    EXPECT_EQ(texts_[6]->GetLabel(), "-2664,50");
    EXPECT_EQ(texts_[7]->GetLabel(), "-2700,00");
    ASSERT_TRUE(lastRow);
    EXPECT_EQ(list_->GetItemCount(), 5); // three rows up to the cut-off, Totals, Net
    EXPECT_EQ(list_->GetItemText(2, kTransactionDateColumn), "18-06-2026");
    EXPECT_TRUE(legend_->GetLabel().StartsWith("(*) Debits - Credits not yet reconciled, up to today (year start balance: 1500,00)"));
    EXPECT_TRUE(query_->IsEnabled());
    EXPECT_TRUE(reorder_->IsEnabled());
    EXPECT_TRUE(search_->IsEnabled());
    EXPECT_FALSE(account_->IsEnabled()); // one account only
    EXPECT_FALSE(validate_->IsEnabled()); // no pending mark
    for (size_t position = 0; position < 5; ++position)
        EXPECT_TRUE(menuBar_->IsEnabledTop(position)) << position;
    // The last menu, "Help", stays as SetUp disabled it.
    EXPECT_FALSE(menuBar_->IsEnabledTop(5));

    SaveWindowPng(frame_, "account_view_balances");

    // A Life Insurance edit: the two captions are emptied and greyed, their amounts stay.
    ShowBalanceLabels(texts_, EditedBalanceLabels(Balances{Money(100), Money(0), Money(0), Money(0)}, "Life Insurance", true, std::nullopt));
    EXPECT_EQ(texts_[1]->GetLabel(), "");
    EXPECT_FALSE(texts_[1]->IsEnabled());
    EXPECT_FALSE(texts_[2]->IsEnabled());
    // The 100 cents replace -125,50, while the zero passed for the next amount does not overwrite
    // 90,00.
    EXPECT_EQ(texts_[4]->GetLabel(), "1,00");
    EXPECT_EQ(texts_[5]->GetLabel(), "90,00");

    // An account without rows leaves the list as it was.
    const ListLoadRequest empty{DisplayedAccounts::Single("Vide"), Money(), false, " DateOperation ASC", cutoff};
    // The returned optional is empty, which is how a caller can tell this from a load that filled
    // the list.
    EXPECT_FALSE(LoadTransactionList(list_, legend_, base_, empty, outputs, settings));
    EXPECT_EQ(list_->GetItemCount(), 5);
}

TEST_F(AccountViewWindow, StocksList)
{
    // The later date is inserted first, so the order on screen comes from the sort clause: ordinal
    // 2, of 15 January, becomes row 0 and ordinal 1 becomes row 1.
    base_.ExecuteUpdate(
        "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, "
        "Cours, Categorie, Rapprochement, Note) VALUES "
        "(1, 'PEA', '2026-03-02', 'Buy', 'Acme', 10, 123456, 250, 123.4, 'Placements', '', 'premier'),"
        "(2, 'PEA', '2026-01-15', 'Dividends', 'Acme', 10, 0, 0, 0, 'Placements', 'r', '')");
    FillStocksList(list_, base_, "PEA", " DateOperation ASC,Titre ASC", 1, true);
    ProcessPendingEvents();
    EXPECT_EQ(list_->GetColumnCount(), static_cast<int>(SharesListColumns(1000, false).columns.size()));
    ASSERT_EQ(list_->GetItemCount(), 2);
    EXPECT_EQ(list_->GetItemText(0, 0), "2");
    EXPECT_EQ(list_->GetItemText(0, 3), "");
    // The cost is stored in cents: 123456 is shown as 1234,56.
    EXPECT_EQ(list_->GetItemText(1, 6), "1234,56");
    // Rows count from 0, so the first one takes the even colour.
    EXPECT_EQ(list_->GetItemBackgroundColour(0), ToColour(kStocksEvenColour));
    SaveWindowPng(frame_, "account_view_stocks");
}

} // namespace
