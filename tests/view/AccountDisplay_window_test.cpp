// Choosing each kind of account through the Account button and seeing it shown, and the Totals
// to-date row toggled by a click on the balances header, on a data folder with real bases.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "view/ChoixDate.h"
#include "refdata/Compte.h"
#include "support/AccountEditorParts.h"
#include "refdata/GestionComptes.h"
#include "refdata/account_save.h"
#include "refdata/group_tables.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "support/DatePicker.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "support/BooksOnDisk.h"
#include "support/new_account_request.h"
#include "support/seed_movements.h"
#include "view/TransactionListCtrl.h"
#include "store/text_dates.h"

namespace {

// Answers the account picker as a person does: a click on the account's line, then OK.
AnswerDialog<ChoixCompte> PickAccount(const wxString& account, wxArrayString* listed = nullptr)
{
    return AnswerDialog<ChoixCompte>([account, listed](ChoixCompte* dialog) -> int {
        dialog->TransferDataToWindow();
        if (listed)
            *listed = PickerList(*dialog)->GetStrings();
        const int item = PickerList(*dialog)->FindString(account, true);
        if (item == wxNOT_FOUND)
            return wxID_CANCEL;
        PickerList(*dialog)->SetSelection(item);
        // Sent: the picker is answered by the testing hook and never shown.
        wxCommandEvent click(wxEVT_LISTBOX, PickerList(*dialog)->GetId());
        click.SetEventObject(PickerList(*dialog));
        click.SetInt(item);
        PickerList(*dialog)->GetEventHandler()->ProcessEvent(click);
        return PickerButton(*dialog, wxID_OK)->IsEnabled() ? wxID_OK : wxID_CANCEL;
    });
}

// Runs code that must show no dialog at all: any dialog fails the test.
template <class Code>
void WithoutDialog(Code code)
{
    wxTestingModalHook hook(__FILE__, __LINE__, __WXFUNCTION__);
    code();
    hook.CheckUnmetExpectations();
}

// A folder made by a first start (the account "Courant"), then given one account of each kind,
// a consolidated account of two checking accounts and a few transactions each, and opened again.
class AccountDisplayFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());

        today = wxDateTime::Today();
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        BuildAccounts(annual);
        BuildTransactions(annual, general);

        frame = new Accounts(nullptr, 10005, "Ravelund");
        // "Courant" comes first and holds transactions: no message on the way.
        WithoutDialog([this] { frame->StartUp(); });
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
    }

    // A day of the displayed year, daysBack before today (never before the year's first day).
    wxDateTime Day(int daysBack) const
    {
        wxDateTime day = today - wxDateSpan::Days(daysBack);
        const wxDateTime first(1, wxDateTime::Jan, today.GetYear());
        return day.IsEarlierThan(first) ? first : day;
    }

    void SaveCurrent(wxSQLite3Database& annual, const wxString& name, const wxString& type, const char* balance,
                     const char* limit = "0")
    {
        ASSERT_EQ(SaveAccount(annual, NewAccountRequest(name, type, balance, limit), {}).outcome, SaveOutcome::Saved) << name;
    }

    void BuildAccounts(wxSQLite3Database& annual)
    {
        SaveCurrent(annual, "Joint", "Checking", "100.00");
        SaveCurrent(annual, "Compte Pro", "Checking Pro", "1000.00");
        SaveCurrent(annual, "Livret", "Savings", "5000.00");
        SaveCurrent(annual, "Assurance Vie", "Life Insurance", "20000.00");
        SaveCurrent(annual, Utf8("Prêt"), "Loan", "-10000.00", "2500.00");

        AccountSaveRequest stocks;
        stocks.accountType = "Stocks";
        stocks.form.identity.name = "PEA";
        stocks.form.identity.bank = "Courtier";
        stocks.form.identity.associatedAccount = "Courant";
        stocks.form.identity.typeText = "Stocks";
        ASSERT_EQ(SaveAccount(annual, stocks, {}).outcome, SaveOutcome::Saved);
        // A stocks account whose current account has a '-' in its name.
        SaveCurrent(annual, "Compte-Joint", "Checking", "300.00");
        stocks.form.identity.name = "PEA Joint";
        stocks.form.identity.associatedAccount = "Compte-Joint";
        ASSERT_EQ(SaveAccount(annual, stocks, {}).outcome, SaveOutcome::Saved);

        wxArrayString rows = ReadGroupRows(annual, GroupKind::ConsolidatedAccounts);
        GroupLists lists;
        lists.groupRows = rows;
        ASSERT_EQ(CreateGroup(annual, GroupKind::ConsolidatedAccounts, "Famille", lists).outcome, GroupChange::Done);
        wxArrayString members;
        members.push_back("Courant");
        members.push_back("Joint");
        ASSERT_TRUE(AddGroupMembers(annual, GroupKind::ConsolidatedAccounts, "Famille", members, lists).written);
    }

    void BuildTransactions(wxSQLite3Database& annual, wxSQLite3Database& general)
    {
        // A transaction of that account that many days back (kept in this year), by check, in "Divers".
        const auto row = [this](const char* account, int daysBack, const char* direction, const char* cents,
                                const char* thirdParty, const char* mark) {
            return SeededRow{account, Day(daysBack).FormatISODate(), direction, cents, thirdParty, "Divers", mark,
                             "", "", ""};
        };
        wxSQLite3Transaction transaction(&annual);
        SeededOrdinals ordinals;
        SeedMovements(annual, general,
                      {{"salary", row("Courant", 40, "C", "250000", "Employeur", "R1")},
                       {"bread", row("Courant", 30, "D", "4550", "Boulangerie", "")},
                       {"rent", row("Courant", 20, "D", "82000", "Propriétaire", "")},
                       {"pharmacy", row("Courant", 2, "D", "1230", "Pharmacie", "")},
                       {"joint in", row("Joint", 35, "C", "30000", "Virement", "R1")},
                       {"garage", row("Joint", 15, "D", "6000", "Garage", "")},
                       {"grocer", row("Compte-Joint", 8, "D", "5000", "Epicerie", "")},
                       {"supplier", row("Compte Pro", 25, "D", "15000", "Fournisseur", "")},
                       {"client", row("Compte Pro", 5, "C", "40000", "Client", "")},
                       {"interest", row("Livret", 30, "C", "20000", "Interets", "R1")},
                       {"savings out", row("Livret", 10, "D", "100000", "Virement", "")},
                       {"payment", row("Assurance Vie", 60, "C", "100000", "Versement", "")},
                       {"instalment 1", row("Prêt", 28, "C", "35000", "Echeance", "")},
                       {"instalment 2", row("Prêt", 3, "C", "35000", "Echeance", "")}},
                      ordinals);
        for (const auto& [key, ordinal] : ordinals)
            ASSERT_NE(ordinal, "-1") << key;
        wxSQLite3Statement stocks = annual.PrepareStatement(
            "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
            "Frais, Cours, Categorie, Rapprochement, Note) VALUES (?, 'PEA', ?, 'Buy', ?, ?, ?, ?, ?, 'Shares bought', "
            "'', '')");
        const struct {
            int daysBack;
            const char* title;
            int count;
            long long cost;
            long long fees;
            double price;
        } shares[] = {{45, "AIR LIQUIDE", 10, 165200, 500, 165.2}, {12, "DANONE", 20, 120000, 400, 60.0}};
        for (const auto& share : shares) {
            stocks.Reset();
            stocks.Bind(1, NextOrdinal(general));
            stocks.Bind(2, Day(share.daysBack).FormatISODate());
            stocks.Bind(3, share.title);
            stocks.Bind(4, share.count);
            stocks.Bind(5, wxLongLong(share.cost));
            stocks.Bind(6, wxLongLong(share.fees));
            stocks.Bind(7, share.price);
            stocks.ExecuteUpdate();
        }
        transaction.Commit();
    }

    static wxString Utf8(const char* text) { return wxString::FromUTF8(text); }

    // The Account button, the picker answered with the account.
    void Choose(const wxString& account, wxArrayString* listed = nullptr)
    {
        wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_ACCOUNT_BUTTON))), PickAccount(account, listed).Describe("the account picker"));
        ProcessPendingEvents();
    }

    wxString Amount(long long cents) const { return MoneyTextOrBlank(Money(cents), frame->TheBooks().Preferences().CommaSeparator()); }

    // The transaction rows of the list (summary rows left out): date, third party, debit, credit.
    std::vector<std::vector<wxString>> TransactionCells() const
    {
        std::vector<std::vector<wxString>> cells;
        const TransactionRows& rows = frame->Display().TransactionList()->Rows();
        for (long i = 0; i < rows.GetItemCount(); ++i)
            if (rows.GetItemKind(i) == RowKind::Transaction)
                cells.push_back({rows.GetItemText(i, kThirdPartyColumn), rows.GetItemText(i, kDebitColumn),
                                 rows.GetItemText(i, kCreditColumn)});
        return cells;
    }

    wxString Label(int balanceText) const { return BalanceText(frame, balanceText)->GetLabel(); }

    wxString ColumnTitle(int column) const
    {
        wxListItem item;
        item.SetMask(wxLIST_MASK_TEXT);
        frame->Display().TransactionList()->GetColumn(column, item);
        return item.GetText();
    }
    int ColumnWidth(int column) const { return frame->Display().TransactionList()->GetColumnWidth(column); }

    // Ticks "Display running balance" as a click does.
    void ShowRunningBalance()
    {
        EXPECT_TRUE(TickCheckBox(PartOf(frame, Accounts::ID_RUNNING_BALANCE_CHECK)));
        ProcessPendingEvents();
    }

    ProgramDataScope scope;
    Accounts* frame = nullptr;
    wxDateTime today;
};

TEST_F(AccountDisplayFolder, EachKindOfAccountIsShownWhenChosen)
{
    wxArrayString listed;
    Choose("Joint", &listed);
    for (const char* name : {"Courant", "Joint", "Compte Pro", "Livret", "Assurance Vie", "PEA", "Famille"})
        EXPECT_NE(listed.Index(name), wxNOT_FOUND) << name;
    EXPECT_NE(listed.Index(Utf8("Prêt")), wxNOT_FOUND);

    struct Case {
        wxString account;
        wxString type;
        std::vector<std::vector<wxString>> cells; // third party, debit, credit, in date order
        long long openToDate;                     // the label under "Balance" (10072)
        long long projected;                      // 10074
        wxString reconciled;                      // 10075
        const char* shot;
    };
    const Case cases[] = {
        {"Courant", "Checking",
         {{"Employeur", "", Amount(250000)}, {"Boulangerie", Amount(4550), ""},
          {Utf8("Propriétaire"), Amount(82000), ""}, {"Pharmacie", Amount(1230), ""}},
         87780, 250000 - 87780, Amount(250000), "display_checking"},
        {"Joint", "Checking", {{"Virement", "", Amount(30000)}, {"Garage", Amount(6000), ""}},
         6000, 10000 + 30000 - 6000, Amount(40000), "display_joint"},
        {"Compte Pro", "Checking Pro", {{"Fournisseur", Amount(15000), ""}, {"Client", "", Amount(40000)}},
         15000 - 40000, 100000 - (15000 - 40000), Amount(100000), "display_checking_pro"},
        {"Livret", "Savings", {{"Interets", "", Amount(20000)}, {"Virement", Amount(100000), ""}},
         100000, 0, Amount(520000), "display_savings"},
        {"Assurance Vie", "Life Insurance", {{"Versement", "", Amount(100000)}}, -100000, 0, Amount(2000000),
         "display_life_insurance"},
        {Utf8("Prêt"), "Loan", {{"Echeance", "", Amount(35000)}, {"Echeance", "", Amount(35000)}},
         -70000, -70000 + 250000, Amount(-1000000), "display_loan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account.utf8_string());
        Choose(c.account);
        EXPECT_EQ(frame->Display().CurrentAccount(), c.account);
        EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), c.account);
        EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_TYPE_LABEL)->GetLabel(), c.type);
        EXPECT_EQ(TransactionCells(), c.cells);
        EXPECT_EQ(ColumnTitle(kThirdPartyColumn), "Third party");
        EXPECT_EQ(ColumnTitle(kCreditColumn), "Credit");
        EXPECT_EQ(frame->Display().TransactionList()->GetItemCount(),
                  frame->Display().TransactionList()->Rows().GetItemCount());
        EXPECT_EQ(Label(4), Amount(c.openToDate));
        if (c.type != "Savings" && c.type != "Life Insurance") {
            EXPECT_EQ(Label(6), Amount(c.projected));
        }
        EXPECT_EQ(Label(7), c.reconciled);
        SaveWindowPng(frame, c.shot);
    }
}

TEST_F(AccountDisplayFolder, StocksAccountListsItsSecurities)
{
    Choose("PEA");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), "PEA");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_TYPE_LABEL)->GetLabel(), "Stocks");
    const TransactionRows& rows = frame->Display().TransactionList()->Rows();
    ASSERT_EQ(rows.GetItemCount(), 2);
    EXPECT_EQ(rows.GetItemText(0, 2), "AIR LIQUIDE");
    EXPECT_EQ(rows.GetItemText(0, 3), "10");
    EXPECT_EQ(rows.GetItemText(0, 6), Amount(165200));
    EXPECT_EQ(rows.GetItemText(1, 2), "DANONE");
    EXPECT_EQ(rows.GetItemText(1, 7), Amount(400));
    EXPECT_EQ(frame->Display().TransactionList()->GetItemCount(), 2);
    // The associated account's line names it.
    EXPECT_NE(FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel().Find("Courant"), wxNOT_FOUND);
    SaveWindowPng(frame, "display_stocks");

    // A Savings account chosen next shows its transactions, without the stocks account's line.
    Choose("Livret");
    EXPECT_FALSE(frame->Display().StocksShown());
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_TYPE_LABEL)->GetLabel(), "Savings");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel(), wxString());
    EXPECT_EQ(TransactionCells().size(), 2u);
    EXPECT_EQ(ColumnTitle(kThirdPartyColumn), "Third party");
}

// "Limit" shows the loan's authorized limit and "Available" what is left under it, in the labels a
// person reads beside the captions.
TEST_F(AccountDisplayFolder, LoanShowsItsLimitAndWhatIsAvailable)
{
    Choose("Courant");
    Choose(Utf8("Prêt"));
    EXPECT_EQ(Label(1), "Limit");
    EXPECT_EQ(Label(2), "Available");
    EXPECT_EQ(Label(5), Amount(250000));
    EXPECT_EQ(Label(6), Amount(-70000 + 250000));
    SaveWindowPng(frame, "loan_limit");

    // A checking account shown next has its own captions and figures back.
    Choose("Joint");
    EXPECT_EQ(Label(1), "To come");
    EXPECT_EQ(Label(5), frame->TheBooks().Preferences().CommaSeparator() ? "0,00" : "0.00");
}

// The associated account's balance starts from its own opening balance, whatever was shown before,
// and a click on the line shows the account it names, '-' and all.
TEST_F(AccountDisplayFolder, AssociatedAccountLineShowsAndFollowsItsAccount)
{
    const long long courantProjected = 250000 - (4550 + 82000 + 1230);
    for (const char* before : {"Livret", "Joint"}) {
        Choose(before);
        Choose("PEA");
        EXPECT_NE(FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel().Find(" " + MoneyTextOrBlank(Money(courantProjected), true) + " "),
                  wxNOT_FOUND)
            << before << ": " << FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel();
    }
    // PEA Joint has no securities row: the view says so.
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_ACCOUNT_BUTTON))), PickAccount("PEA Joint", nullptr).Describe("the account picker"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("No transactions recorded for the period"));
    ProcessPendingEvents();
    const wxString line = FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel();
    EXPECT_NE(line.Find("Compte-Joint - balance: " + MoneyTextOrBlank(Money(30000 - 5000), true) + " "), wxNOT_FOUND) << line;
    SaveWindowPng(frame, "associated_line");

    // A person clicks the line on the shown frame.
    ASSERT_TRUE(ShowOnScreen(frame));
    EXPECT_TRUE(ClickControl(FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)));
    EXPECT_TRUE(WaitFor([&] { return FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel() == "Compte-Joint"; }));
    EXPECT_EQ(frame->Display().CurrentAccount(), "Compte-Joint");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), "Compte-Joint");
    EXPECT_FALSE(frame->Display().StocksShown());
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel(), wxString());
}

TEST_F(AccountDisplayFolder, ConsolidatedAccountShowsItsMembersTogether)
{
    Choose("Famille");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), "Famille");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_TYPE_LABEL)->GetLabel(), "Consolidation");
    // Both members' rows in date order, one running balance from the summed opening balances.
    const std::vector<std::vector<wxString>> expected = {
        {"Employeur", "", Amount(250000)},     {"Virement", "", Amount(30000)},
        {"Boulangerie", Amount(4550), ""},     {Utf8("Propriétaire"), Amount(82000), ""},
        {"Garage", Amount(6000), ""},          {"Pharmacie", Amount(1230), ""},
    };
    EXPECT_EQ(TransactionCells(), expected);
    const TransactionRows& rows = frame->Display().TransactionList()->Rows();
    long last = -1;
    for (long i = 0; i < rows.GetItemCount(); ++i)
        if (rows.GetItemKind(i) == RowKind::Transaction)
            last = i;
    ASSERT_GE(last, 0);
    EXPECT_EQ(rows.GetItemText(last, kBalanceColumn), Amount(10000 + 250000 + 30000 - 4550 - 82000 - 6000 - 1230));
    // The balances of both members together.
    EXPECT_EQ(Label(4), Amount(4550 + 82000 + 6000 + 1230));
    EXPECT_EQ(Label(6), Amount(10000 + 250000 + 30000 - (4550 + 82000 + 6000 + 1230)));
    EXPECT_EQ(Label(7), Amount(10000 + 250000 + 30000));
    // The legend names the members' summed opening balance.
    EXPECT_NE(FrameControl<wxStaticText>(frame, Accounts::ID_ACTIONS_LABEL)->GetLabel().Find(": " + MoneyTextOrBlank(Money(10000), true) + ")"), wxNOT_FOUND);
    // Each cell under its own header, the Account column shown.
    EXPECT_EQ(ColumnTitle(kAccountColumn), "Account");
    EXPECT_GT(ColumnWidth(kAccountColumn), 0);
    EXPECT_EQ(rows.GetItemText(0, kAccountColumn), "Courant");
    EXPECT_EQ(rows.GetItemText(1, kAccountColumn), "Joint");
    EXPECT_EQ(ColumnTitle(kThirdPartyColumn), "Third party");
    EXPECT_EQ(ColumnTitle(kBalanceColumn), "Balance");
    EXPECT_EQ(ColumnTitle(kMarkColumn), "Rec");
    EXPECT_EQ(ColumnTitle(kCategoryColumn), "Category");

    SaveWindowPng(frame, "display_consolidated");

    // Ticking the running balance keeps both members and the consolidated layout.
    const int columns = frame->Display().TransactionList()->GetColumnCount();
    ShowRunningBalance();
    EXPECT_EQ(TransactionCells(), expected);
    EXPECT_EQ(frame->Display().TransactionList()->GetColumnCount(), columns);
    EXPECT_GT(ColumnWidth(kAccountColumn), 0);
    EXPECT_EQ(ColumnTitle(kMarkColumn), "Rec");
}

// The consolidated account leaves nothing of the account shown before it: a loan's captions,
// command and currency, a card usage, the statement radio; entry, validation and queries wait for
// a member, and its instrument lists are a checking account's.
TEST_F(AccountDisplayFolder, ConsolidatedAccountLeavesNothingOfTheAccountBefore)
{
    Choose("Courant");
    const wxArrayString checkingInstruments = frame->TheBooks().Lists().InstrumentLabels();
    // A card debit of 57,00 today on the loan.
    SeedMovementOnDisk(frame, {"Prêt", StoredDate(frame->TheBooks().Exercise().Today()), "D", "5700", "Shop", "Divers", "", "", "",
                               "", "Card debit"});
    Choose(Utf8("Prêt"));
    ASSERT_EQ(Label(1), "Limit");
    ASSERT_TRUE(frame->GetMenuBar()->IsEnabled(Accounts::ID_UPDATE_LOAN_LIMIT));
    ASSERT_FALSE(FrameControl<wxStaticText>(frame, Accounts::ID_CURRENCY_LABEL)->GetLabel().empty());
    ASSERT_EQ(FrameControl<wxButton>(frame, Accounts::ID_CARD_LIMIT_BUTTON)->GetLabel(), "57");

    Choose("Famille");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_TYPE_LABEL)->GetLabel(), "Consolidation");
    EXPECT_EQ(frame->Display().CurrentAccountType(), "Checking");
    EXPECT_EQ(frame->TheBooks().Lists().InstrumentLabels(), checkingInstruments);
    EXPECT_EQ(Label(1), "To come");
    EXPECT_EQ(Label(2), "Projected");
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(Accounts::ID_UPDATE_LOAN_LIMIT));
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_CURRENCY_LABEL)->GetLabel(), wxString());
    EXPECT_EQ(FrameControl<wxButton>(frame, Accounts::ID_CARD_LIMIT_BUTTON)->GetLabel(), "0");
    EXPECT_FALSE(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsEnabled());
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_QUERY_BUTTON)->IsEnabled());
    EXPECT_FALSE(FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO)->IsShown());
    EXPECT_EQ(frame->Display().TickCount(), 0);
    SaveWindowPng(frame, "consolidated_after_loan");

    // A member shown next can take transactions again.
    Choose("Courant");
    EXPECT_TRUE(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsEnabled());
    EXPECT_TRUE(FrameControl<wxButton>(frame, Accounts::ID_QUERY_BUTTON)->IsEnabled());
    EXPECT_TRUE(FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO)->IsShown());
    EXPECT_TRUE(FrameControl<wxCheckBox>(frame, Accounts::ID_PREVIOUS_MONTH_CHECK)->IsEnabled());
}

// At 1280 x 1024, an account shown keeps the frame within the work area, and the "Font size" box
// whole inside it.
TEST_F(AccountDisplayFolder, FrameFitsTheWorkAreaWithTheFontSizeBox)
{
    for (const wxString& account : {wxString("Courant"), Utf8("Prêt"), wxString("Famille"), wxString("PEA")}) {
        Choose(account);
        // Whatever lays the frame out next (a resize, a font change) places the boxes where the
        // band's sizes put them.
        frame->Layout();
        ProcessPendingEvents();
        const wxRect workArea = wxDisplay(frame).GetClientArea();
        const wxRect frameRect = frame->GetScreenRect();
        EXPECT_TRUE(workArea.Contains(frameRect)) << account << ": frame " << frameRect.x << "," << frameRect.y << " "
                                                  << frameRect.width << "x" << frameRect.height << " in "
                                                  << workArea.width << "x" << workArea.height;
        // The band of boxes, with its 5-pixel borders, is no wider than the client area.
        EXPECT_LE(frame->GetSizer()->CalcMin().x, frame->GetClientSize().x) << account;
        // The box's last buttons, the rightmost of the band, are where a person looks for it.
        const wxRect client(frame->GetClientAreaOrigin() + frame->GetScreenPosition(), frame->GetClientSize());
        for (wxBitmapButton* button : {FrameControl<wxBitmapButton>(frame, Accounts::ID_APP_FONT_LARGER), FrameControl<wxBitmapButton>(frame, Accounts::ID_LIST_FONT_LARGER)}) {
            const wxRect shown = button->GetScreenRect();
            EXPECT_TRUE(client.Contains(shown) && workArea.Contains(shown))
                << account << ": font button " << shown.x << "," << shown.y << " " << shown.width << "x"
                << shown.height << " in a client area " << client.width << " wide";
        }
    }
    Choose("Courant");
    ProcessPendingEvents();
    SaveWindowPng(frame, "frame_fits_1280");
}

// Accounts management as a person uses it: a double click on the account's line opens the editor,
// which renames it; the run then ends with Apply or Abandon.
ActInDialog<GestionComptes> RenameThroughManagement(const wxString& account, int answer)
{
    return ActInDialog<GestionComptes>([account, answer](GestionComptes& dialog) {
        const AccountsManagementParts management(&dialog);
        const int line = management.list->FindString(account, true);
        ASSERT_NE(line, wxNOT_FOUND) << account;
        EXPECT_TRUE(DoubleClickListBoxItem(management.list, line));
        EXPECT_TRUE(PressButton(answer == wxID_OK ? management.apply : management.abandon));
    });
}

// The displayed account renamed in accounts management stays displayed under its new name, whether
// the run ends with Apply or with Abandon (the rename is committed either way).
TEST_F(AccountDisplayFolder, RenamedDisplayedAccountIsShownUnderItsNewName)
{
    const struct {
        const char* answer;
        int code;
        const char* from;
        const char* to;
    } cases[] = {{"Apply", wxID_OK, "Joint", "Joint Anne"}, {"Abandon", wxID_CANCEL, "Joint Anne", "Joint Paul"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Choose(c.from);
        ASSERT_EQ(frame->Display().CurrentAccount(), c.from);
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_MANAGE_ACCOUNTS)),
                      RenameThroughManagement(c.from, c.code).Describe("accounts management"),
                      RenameInAccountEditor(c.to).Describe("the account editor"));
        ProcessPendingEvents();
        EXPECT_EQ(frame->Display().CurrentAccount(), c.to);
        EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), c.to);
        EXPECT_NE(frame->TheBooks().Lists().Accounts().Index(c.to), wxNOT_FOUND);
        EXPECT_EQ(frame->TheBooks().Lists().Accounts().Index(c.from), wxNOT_FOUND);
        const std::vector<std::vector<wxString>> cells = {{"Virement", "", Amount(30000)}, {"Garage", Amount(6000), ""}};
        EXPECT_EQ(TransactionCells(), cells);
    }
    SaveWindowPng(frame, "renamed_account_shown");
}

// The account editor as it opens over a stocks account with no associated account: notes the
// account it edits, then either leaves (no association given) or saves the association.
ActInDialog<Compte> GiveAssociation(wxString* edited, const wxString& associated)
{
    return ActInDialog<Compte>([edited, associated](Compte& editor) {
        const AccountEditorParts parts(&editor);
        *edited = parts.type->IsShown() ? wxString("(a new account)") : parts.name->GetValue();
        if (associated.empty()) {
            EXPECT_TRUE(PressButton(parts.abandon));
            return;
        }
        ASSERT_TRUE(ChooseComboItem(parts.associated, parts.associated->FindString(associated, true)));
        EXPECT_TRUE(PressButton(parts.ok));
    });
}

// A stocks account that lost its associated current account asks for one before it is shown: the
// account editor opens on it; left without one the account is not shown, given one it is at once.
TEST_F(AccountDisplayFolder, StocksAccountWithoutAssociationAsksForOne)
{
    AnnualOnDisk(frame)->ExecuteUpdate("UPDATE ComptesTitres SET CompteAssocie='' WHERE Compte='PEA Joint'");

    std::vector<wxString> texts;
    wxString edited;
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_ACCOUNT_BUTTON))), PickAccount("PEA Joint", nullptr).Describe("the account picker"),
                  ExpectMessageBox(&texts).Describe("the association asked for"),
                  GiveAssociation(&edited, "").Describe("the account editor"),
                  ExpectMessageBox(&texts).Describe("the association still missing"));
    ProcessPendingEvents();
    EXPECT_EQ(edited, "PEA Joint");
    ASSERT_EQ(texts.size(), 2u);
    for (const wxString& text : texts)
        EXPECT_TRUE(text.StartsWith("Before using this account, an associated current account must be defined"))
            << text;
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), "Courant");
    EXPECT_FALSE(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsShown());

    texts.clear();
    edited.clear();
    wxTEST_DIALOG(EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_ACCOUNT_BUTTON))), PickAccount("PEA Joint", nullptr).Describe("the account picker"),
                  ExpectMessageBox(&texts).Describe("the association asked for"),
                  GiveAssociation(&edited, "Compte-Joint").Describe("the account editor"),
                  ExpectMessageBox(&texts).Describe("No transactions recorded for the period"));
    ProcessPendingEvents();
    EXPECT_EQ(edited, "PEA Joint");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].StartsWith("No transactions recorded for the period"));
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel(), "PEA Joint");
    EXPECT_TRUE(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsShown());
    EXPECT_NE(FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel().Find("Compte-Joint"), wxNOT_FOUND)
        << FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel();
}

// A click on the header (the first caption of the balances) asks for the last included date and
// adds the Totals to-date row after it; a second click takes the row away.
TEST_F(AccountDisplayFolder, HeaderClickTogglesTheTotalsToDateRow)
{
    Choose("Famille");
    ShowRunningBalance();
    const TransactionRows& rows = frame->Display().TransactionList()->Rows();
    const long before = rows.GetItemCount();
    const auto totalsRow = [&rows]() -> long {
        for (long i = 0; i < rows.GetItemCount(); ++i)
            if (rows.GetItemKind(i) == RowKind::TotalsToDate)
                return i;
        return -1;
    };
    ASSERT_EQ(totalsRow(), -1);

    // A real click in the middle of the caption, as a person gives it; the handler has run when
    // the list has the row (or has lost it).
    const auto clickCaption = [&](auto shown) {
        wxWindow* caption = BalanceText(frame, 0);
        frame->Show();
        frame->Raise();
        // Where a person sees it: the band is fitted once more after it is first drawn, so the
        // caption is taken where it lies still from one drawing to the next.
        wxPoint before(-1, -1);
        ASSERT_TRUE(WaitFor([&] {
            if (!WaitPainted(frame))
                return false;
            const wxPoint now = caption->GetScreenPosition();
            const bool still = now == before;
            before = now;
            return still;
        }));
        const wxSize size = caption->GetSize();
        const wxPoint middle = caption->ClientToScreen(wxPoint(size.x / 2, size.y / 2));
        ASSERT_TRUE(ClickAt(middle));
        EXPECT_TRUE(WaitFor(shown));
    };
    const auto present = [&] { return totalsRow() != -1; };
    const auto absent = [&] { return totalsRow() == -1; };
    // The rows up to 20 days back: the salary, the transfer, the bakery and the rent.
    wxTEST_DIALOG(clickCaption(present), PickDate(Day(20)).Describe("the last included date"));
    const long shown = totalsRow();
    ASSERT_EQ(shown, 4);
    EXPECT_EQ(frame->Display().TotalsToDateRow(), shown);
    EXPECT_EQ(rows.GetItemCount(), before + 1);
    EXPECT_EQ(frame->Display().TransactionList()->GetItemCount(), before + 1);
    EXPECT_EQ(rows.GetItemText(shown - 1, kThirdPartyColumn), Utf8("Propriétaire"));
    EXPECT_EQ(rows.GetItemText(shown + 1, kThirdPartyColumn), "Garage");
    // The consolidated list keeps both members after the reload.
    EXPECT_EQ(TransactionCells().size(), 6u);
    SaveWindowPng(frame, "display_consolidated_totals_to_date");

    WithoutDialog([&] { clickCaption(absent); });
    EXPECT_EQ(totalsRow(), -1);
    EXPECT_EQ(frame->Display().TotalsToDateRow(), -1);
    EXPECT_EQ(rows.GetItemCount(), before);
    EXPECT_EQ(frame->Display().TransactionList()->GetItemCount(), before);

    // Shown again, then another account chosen: its first click asks for a date again.
    wxTEST_DIALOG(clickCaption(present), PickDate(Day(20)).Describe("the last included date"));
    ASSERT_NE(totalsRow(), -1);
    Choose("Courant");
    EXPECT_EQ(totalsRow(), -1);
    wxTEST_DIALOG(clickCaption(present), PickDate(Day(20)).Describe("the date for the other account"));
    EXPECT_EQ(totalsRow(), 3); // after the salary, the bakery and the rent
}

} // namespace
