// Every command that shows the displayed account again shows that same account, in the layout of its
// type and with its own figures: a checking, savings, loan, consolidated and stocks account, each
// through the account choice (its ticks validated), the preferences' OK, the year choice, the
// Validate button (its ticks validated), Undo after a deletion, the instruments dialog closed after a
// rename, the account's own rename in accounts management, and the update of the next exercise's
// base from the one shown.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/Years.h"
#include "actions/BankStatementDate.h"
#include "actions/MoveOrDeleteMovement.h"
#include "refdata/Compte.h"
#include "refdata/GestionComptes.h"
#include "refdata/Instruments.h"
#include "support/AccountEditorParts.h"
#include "support/InstrumentsParts.h"
#include "support/MoveOrDeleteAnswer.h"
#include "support/WaitFor.h"
#include "settings/Preferences.h"
#include "store/base_file.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/FrameParts.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/UseDialog.h"
#include "view/ChoixCompte.h"
#include "view/TransactionListCtrl.h"

namespace {

// What the main window shows of its account.
struct ShownAccountState {
    wxString account;
    wxString type;
    bool stocks = false;
    bool consolidated = false;
    bool associationMenu = false;
    std::vector<wxString> rows;     // each row's cells joined by '|', the mark column left out
    int transactions = 0;           // the rows that are transactions (no heading, no total)
    std::vector<wxString> balances; // the balances box's eight texts

    bool operator==(const ShownAccountState&) const = default;
};

void PrintTo(const ShownAccountState& shown, std::ostream* out)
{
    *out << shown.account << " (" << shown.type << (shown.stocks ? ", stocks" : "")
         << (shown.consolidated ? ", consolidated" : "") << (shown.associationMenu ? ", Association menu" : "")
         << ") rows:";
    for (const wxString& row : shown.rows)
        *out << " [" << row << "]";
    *out << " balances:";
    for (const wxString& text : shown.balances)
        *out << " [" << text << "]";
}

enum class RedisplayPath {
    AccountChoice,
    PreferencesOk,
    ChooseYear,
    ValidateButton,
    Undo,
    DialogClosedAfterChange,
    Rename,
    NextYearUpdate
};

struct RedisplayCase {
    RedisplayPath path;
    const char* account;
    int rows; // the account's rows, worked out from the seed
};

std::string RedisplayCaseName(const RedisplayCase& c)
{
    static const char* const names[] = {"AccountChoice", "PreferencesOk",           "ChooseYear", "ValidateButton",
                                        "Undo",          "DialogClosedAfterChange", "Rename",     "NextYearUpdate"};
    return std::string(names[static_cast<int>(c.path)]) + "_" + c.account;
}

void PrintTo(const RedisplayCase& c, std::ostream* out) { *out << RedisplayCaseName(c); }

// Column 9 holds the mark, which a validation changes.
constexpr int kRedisplayMarkColumn = 9;

// A checking account with a ticked and an open row, a savings account and a loan, each holding a
// ticked row, a stocks account, and the consolidated account "Foyer" grouping the checking and the
// savings account; shown from mid-June 2026, with the same accounts in 2025.
class RedisplayBook : public SeededBookTest {
protected:
    void SetUp() override
    {
        wxSQLite3Database annual;
        wxSQLite3Database general;
        StartFirstAndOpenBases("Courant", "Checking", annual, general);
        // The stocks account first in the accounts' order: the start shows it.
        annual.ExecuteUpdate("UPDATE TousLesComptes SET Rank = 1 WHERE Compte = 'Courant'");
        annual.ExecuteUpdate("UPDATE ComptesCourants SET RANK = 1 WHERE Compte = 'Courant'");
        AddStocksAccount(annual, 0);
        // Its bank, as the editor asks for one.
        annual.ExecuteUpdate("UPDATE ComptesTitres SET Etablissement = 'Banque' WHERE Compte = 'Bourse'");
        // Each a copy of the checking account's row as its editor wrote it, under its own name, type
        // and opening balance.
        for (const char* values : {"'Livret', 2, 'Savings', 50000", "'Pret', 3, 'Loan', -800000"}) {
            annual.ExecuteUpdate("CREATE TEMP TABLE copy AS SELECT * FROM ComptesCourants WHERE Compte = 'Courant'");
            annual.ExecuteUpdate(wxString("UPDATE copy SET (Compte, RANK, Type, SoldeInitial) = (") + values + ")");
            annual.ExecuteUpdate("INSERT INTO ComptesCourants SELECT * FROM copy");
            annual.ExecuteUpdate("DROP TABLE copy");
        }
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Savings', 2), "
                             "('Pret', 'Loan', 3)");
        annual.ExecuteUpdate("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Foyer'), ('Foyer:Courant'), "
                             "('Foyer:Livret')");
        // Each account holds a ticked row, the checking account an open one besides.
        SeedMovements(annual, general,
                      {{"salary", {"Courant", "2026-06-01", "C", "250000", "Employer", "", "r", "", "", ""}},
                       {"rent", {"Courant", "2026-06-03", "D", "70000", "Landlord", "", "", "", "", ""}},
                       {"saved", {"Livret", "2026-06-02", "C", "10000", "Courant", "", "r", "", "", ""}},
                       {"repaid", {"Pret", "2026-06-05", "C", "40000", "Courant", "", "r", "", "", ""}}});
        annual.ExecuteUpdate("INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,"
                             "Frais,Cours,Categorie,Rapprochement,Note,Dividends) VALUES ('Bourse','2026-06-04','Buy',"
                             "'ACME','10','95000','150','95.0000','Investment:Shares','r','','')");
        const wxString file = MainFileOf(annual);
        annual.Close();
        general.Close();
        // An earlier exercise holding the same accounts, for the year choice.
        ASSERT_TRUE(CopyAsTheYearBefore(file)) << file;
        StartAgainShown();
    }

    ShownAccountState ShownNow() const
    {
        ShownAccountState shown;
        const AccountDisplay& display = frame->Display();
        shown.account = display.CurrentAccount();
        shown.type = display.CurrentAccountType();
        shown.stocks = display.StocksShown();
        shown.consolidated = display.ConsolidatedShown();
        const wxMenuBar* bar = frame->GetMenuBar();
        for (size_t menu = 0; menu < bar->GetMenuCount(); ++menu)
            shown.associationMenu = shown.associationMenu || bar->GetMenuLabelText(menu) == "Association";
        const TransactionListCtrl* list = display.TransactionList();
        for (long row = 0; row < list->GetItemCount(); ++row) {
            wxString cells;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                if (column != kRedisplayMarkColumn)
                    cells += list->GetItemText(row, column) + "|";
            shown.rows.push_back(cells);
            if (list->Rows().GetItemKind(row) == RowKind::Transaction)
                ++shown.transactions;
        }
        for (wxStaticTextBase* text : BalanceTexts(frame))
            shown.balances.push_back(text ? text->GetLabel() : wxString("<none>"));
        return shown;
    }

    // How many rows of the account carry the mark, as the base holds them.
    int MarksOf(const char* table, const char* account, const char* mark)
    {
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3Statement query = onDisk->PrepareStatement(wxString("SELECT count(*) FROM ") + table +
                                                            " WHERE Compte = ? AND Rapprochement = ?");
        query.Bind(1, account);
        query.Bind(2, mark);
        return query.ExecuteScalar();
    }

    // A real click on Validate, Shift held; returns once the button has handled it.
    void ShiftClickValidate()
    {
        bool handled = false;
        auto seen = [&](wxMouseEvent& event) {
            handled = true;
            event.Skip();
        };
        wxButton* validate = FrameControl<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON);
        ASSERT_TRUE(validate->IsEnabled()) << "no tick to validate";
        validate->Bind(wxEVT_LEFT_DOWN, seen);
        wxUIActionSimulator keys;
        keys.KeyDown(WXK_SHIFT);
        EXPECT_TRUE(ClickControl(validate, wxMOUSE_BTN_LEFT));
        EXPECT_TRUE(WaitFor([&] { return handled; })) << "the click never reached Validate";
        keys.KeyUp(WXK_SHIFT);
        validate->Unbind(wxEVT_LEFT_DOWN, seen);
        ProcessPendingEvents();
    }

    // The first transaction row of the list deleted from its menu (Move/Delete, then Delete), as a
    // person does; the messages after it answered.
    void DeleteFirstTransaction()
    {
        const TransactionListCtrl* list = frame->Display().TransactionList();
        long row = 0;
        while (row < list->GetItemCount() && list->Rows().GetItemKind(row) != RowKind::Transaction)
            ++row;
        ASSERT_LT(row, list->GetItemCount());
        MoveOrDeleteAnswer answers(MoveOrDeleteMovement::EndDelete);
        PopUpChoice choice(2);
        EXPECT_TRUE(ClickListRowAt(frame->Display().TransactionList(), row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
        EXPECT_TRUE(answers.asked) << "no Move or Delete dialog";
    }

    // Mid-June 2026: validating at the account choice marks the ticks "R-05".
    FixedToday fixedToday{wxDateTime(16, wxDateTime::Jun, 2026)};
};

class RedisplayPaths : public RedisplayBook, public ::testing::WithParamInterface<RedisplayCase> {};

// Answers the year picker by the cell of the exercise wanted, in its first row.
AnswerDialog<Years> ChooseYearByCell(int column)
{
    return AnswerDialog<Years>([column](Years* dialog) -> int {
        dialog->TransferDataToWindow();
        return dialog->ChooseCell(0, column) ? wxID_OK : wxID_CANCEL;
    });
}

// The statement date the Validate button asks for: day 5 of January, the mark "R-05-Janu".
AnswerDialog<BankStatementDate> FifthOfJanuary()
{
    return AnswerDialog<BankStatementDate>([](BankStatementDate* dialog) -> int {
        dialog->TransferDataToWindow();
        PartOf<wxTextCtrl>(dialog, BankStatementDate::ID_DAY)->SetValue("5");
        auto* months = PartOf<wxChoice>(dialog, BankStatementDate::ID_MONTH);
        months->SetSelection(0);
        // Sent: the date question is answered by the testing hook and never shown.
        wxCommandEvent chosen(wxEVT_CHOICE, months->GetId());
        chosen.SetEventObject(months);
        chosen.SetInt(0);
        months->GetEventHandler()->ProcessEvent(chosen);
        return PartOf<wxButton>(dialog, wxID_OK)->IsEnabled() && dialog->AcceptValues() ? wxID_OK : wxID_CANCEL;
    });
}

// Accounts management: the shown account's line double-clicked (the editor renames it), then Apply.
ActInDialog<GestionComptes> ModifyInManagement(const wxString& account)
{
    return ActInDialog<GestionComptes>([account](GestionComptes& dialog) {
        const AccountsManagementParts management(&dialog);
        const int line = management.list->FindString(account, true);
        ASSERT_NE(line, wxNOT_FOUND) << account;
        EXPECT_TRUE(DoubleClickListBoxItem(management.list, line));
        EXPECT_TRUE(PressButton(management.apply));
    });
}

// The account editor shown on the account: its new name typed, then OK; when OK stays off, what the
// editor says it lacks.
ActInDialog<Compte> RenameInEditor(const wxString& name)
{
    return ActInDialog<Compte>([name](Compte& editor) {
        const AccountEditorParts parts(&editor);
        EXPECT_TRUE(TypeInto(parts.name, name));
        if (!WaitFor([&] { return parts.ok->IsEnabled(); })) {
            ADD_FAILURE() << "the editor refuses OK: " << parts.okReason->GetLabel();
            EXPECT_TRUE(PressButton(parts.abandon));
            return;
        }
        EXPECT_TRUE(PressButton(parts.ok));
    });
}

// The instruments dialog: "Withdrawal", which no row of the seed uses, renamed "Cash out" (its
// Checking box ticked off and on, which turns Modify on), then OK.
ActInDialog<Instruments> RenameWithdrawalInstrument()
{
    return ActInDialog<Instruments>([](Instruments& dialog) {
        const InstrumentsParts parts(&dialog);
        const int at = parts.list->FindString("Withdrawal", true);
        ASSERT_NE(at, wxNOT_FOUND);
        ASSERT_TRUE(DoubleClickListBoxItem(parts.list, at));
        ASSERT_TRUE(WaitFor([&] { return parts.name->GetValue() == "Withdrawal"; })) << parts.name->GetValue();
        EXPECT_TRUE(TypeInto(parts.name, "Cash out"));
        wxCheckBox* box = parts.TypeBox("Checking");
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(TickCheckBox(box, !box->GetValue()));
        EXPECT_TRUE(TickCheckBox(box, !box->GetValue()));
        EXPECT_TRUE(PressButton(parts.modify));
        EXPECT_TRUE(PressButton(parts.ok));
    });
}

TEST_F(RedisplayPaths, TheStartOnAStocksAccountShowsItAsOneInACalendarBook)
{
    const ShownAccountState shown = ShownNow();
    EXPECT_EQ(shown.account, "Bourse");
    EXPECT_TRUE(shown.stocks);
    EXPECT_FALSE(shown.associationMenu) << "a January-December book has no Association menu";
    ASSERT_EQ(shown.transactions, 1);
    EXPECT_TRUE(shown.rows[0].Contains("|ACME|")) << shown.rows[0];
}

TEST_P(RedisplayPaths, ShowsTheAccountThatWasShownInItsOwnLayout)
{
    const RedisplayCase& c = GetParam();
    frame->DisplayChosenAccount(c.account);
    const ShownAccountState before = ShownNow();
    // The account's own display, as the seed makes it.
    ASSERT_EQ(before.account, c.account);
    ASSERT_EQ(before.transactions, c.rows);
    EXPECT_EQ(before.stocks, wxString(c.account) == "Bourse");
    EXPECT_EQ(before.consolidated, wxString(c.account) == "Foyer");
    EXPECT_FALSE(before.associationMenu);
    const bool loanLayout = wxString(c.account) == "Pret" || wxString(c.account) == "Livret";
    EXPECT_EQ(before.balances[1], loanLayout ? "Limit" : "To come");
    // What the path must leave shown: the account as it was, unless the path says otherwise.
    ShownAccountState expected = before;

    switch (c.path) {
    case RedisplayPath::AccountChoice: {
        const bool ticked = frame->Display().TickCount() > 0;
        wxString question;
        if (ticked) {
            wxTEST_DIALOG(EXPECT_TRUE(PressButton(FrameControl(frame, Accounts::ID_ACCOUNT_BUTTON))),
                          ExpectMessageBox(&question, wxID_YES).Describe("validate the ticks now?"),
                          wxExpectDismissableModal<ChoixCompte>(wxID_CANCEL).Describe("the account picker, closed"));
        } else {
            wxTEST_DIALOG(EXPECT_TRUE(PressButton(FrameControl(frame, Accounts::ID_ACCOUNT_BUTTON))),
                          wxExpectDismissableModal<ChoixCompte>(wxID_CANCEL).Describe("the account picker, closed"));
        }
        // Every account holds a ticked row; the consolidated account lists its members'.
        EXPECT_TRUE(ticked);
        EXPECT_TRUE(question.Contains("Should they be validated now?")) << question;
        break;
    }
    case RedisplayPath::PreferencesOk:
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_PREFERENCES)),
                      wxExpectDismissableModal<Preferences>(wxID_OK).Describe("the preferences, as they are"));
        break;
    case RedisplayPath::ChooseYear:
        // To 2025 and back: the years' row lists 2025 then 2026.
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CHOOSE_YEAR)),
                      ChooseYearByCell(0).Describe("the year picker, 2025"));
        EXPECT_EQ(frame->TheBooks().Exercise().YearText(), "2025");
        {
            // The same account in 2025, where its rows lie a year earlier.
            const ShownAccountState earlier = ShownNow();
            EXPECT_EQ(earlier.account, before.account);
            EXPECT_EQ(earlier.type, before.type);
            EXPECT_EQ(earlier.stocks, before.stocks);
            EXPECT_EQ(earlier.consolidated, before.consolidated);
            EXPECT_EQ(earlier.associationMenu, before.associationMenu);
            EXPECT_EQ(earlier.transactions, before.transactions);
            EXPECT_EQ(earlier.balances[1], before.balances[1]);
        }
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CHOOSE_YEAR)),
                      ChooseYearByCell(1).Describe("the year picker, 2026"));
        EXPECT_EQ(frame->TheBooks().Exercise().YearText(), "2026");
        break;
    case RedisplayPath::ValidateButton:
        wxTEST_DIALOG(ShiftClickValidate(), FifthOfJanuary().Describe("the statement date, 5 January"));
        break;
    case RedisplayPath::Undo:
        DeleteFirstTransaction();
        EXPECT_EQ(ShownNow().transactions, before.transactions - 1) << "the row was not deleted";
        EXPECT_TRUE(PressButton(FrameControl(frame, Accounts::ID_UNDO_BUTTON)));
        break;
    case RedisplayPath::DialogClosedAfterChange: {
        std::vector<wxString> texts;
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_INSTRUMENTS)),
                      RenameWithdrawalInstrument().Describe("the instruments dialog"),
                      ExpectMessageBox(&texts).Describe("the update notice"));
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "Data base updated");
        break;
    }
    case RedisplayPath::Rename:
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_MANAGE_ACCOUNTS)),
                      ModifyInManagement(c.account).Describe("accounts management"),
                      RenameInEditor(wxString(c.account) + " B").Describe("the account editor"));
        // The same account under its new name, which its rows show.
        expected.account += " B";
        for (wxString& row : expected.rows)
            row.Replace("|" + wxString(c.account) + "|", "|" + expected.account + "|");
        break;
    case RedisplayPath::NextYearUpdate: {
        // From 2025, whose next exercise's base is there: the 2025 view is shown again after it.
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CHOOSE_YEAR)),
                      ChooseYearByCell(0).Describe("the year picker, 2025"));
        ASSERT_EQ(frame->TheBooks().Exercise().YearText(), "2025");
        expected = ShownNow();
        EXPECT_EQ(expected.type, before.type);
        std::vector<wxString> texts;
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_NEW_YEAR_UPDATE)),
                      ExpectMessageBox(&texts).Describe("the update's report"));
        ASSERT_FALSE(texts.empty());
        EXPECT_TRUE(texts[0].StartsWith("Base of 2026")) << texts[0];
        break;
    }
    }
    EXPECT_EQ(ShownNow(), expected);
    // The paths that validate, as the account's own kind is validated: its ticked row, or its
    // members' ticked rows, take the path's mark.
    const char* const mark = c.path == RedisplayPath::AccountChoice    ? "R-05"
                             : c.path == RedisplayPath::ValidateButton ? "R-05-Janu"
                                                                        : nullptr;
    if (mark != nullptr) {
        const wxString account = c.account;
        const std::vector<const char*> validated =
            account == "Foyer" ? std::vector<const char*>{"Courant", "Livret"} : std::vector<const char*>{c.account};
        for (const char* name : validated) {
            const char* table = account == "Bourse" ? "MouvementsTitres" : "Mouvements";
            EXPECT_EQ(MarksOf(table, name, "r"), 0) << name;
            EXPECT_EQ(MarksOf(table, name, mark), 1) << name;
        }
        EXPECT_EQ(frame->Display().TickCount(), 0);
    }
}

// Rows worked out from the seed: the consolidated account lists its members' three rows. A stocks
// account offers no Undo; a consolidated account's rows are validated in its members, its Undo is
// among its row commands below, and it is renamed with its group, not in accounts management.
const RedisplayCase kRedisplayCases[] = {
    {RedisplayPath::AccountChoice, "Courant", 2},  {RedisplayPath::AccountChoice, "Livret", 1},
    {RedisplayPath::AccountChoice, "Pret", 1},     {RedisplayPath::AccountChoice, "Foyer", 3},
    {RedisplayPath::AccountChoice, "Bourse", 1},   {RedisplayPath::PreferencesOk, "Courant", 2},
    {RedisplayPath::PreferencesOk, "Livret", 1},   {RedisplayPath::PreferencesOk, "Pret", 1},
    {RedisplayPath::PreferencesOk, "Foyer", 3},    {RedisplayPath::PreferencesOk, "Bourse", 1},
    {RedisplayPath::ChooseYear, "Courant", 2},     {RedisplayPath::ChooseYear, "Livret", 1},
    {RedisplayPath::ChooseYear, "Pret", 1},        {RedisplayPath::ChooseYear, "Foyer", 3},
    {RedisplayPath::ChooseYear, "Bourse", 1},      {RedisplayPath::ValidateButton, "Courant", 2},
    {RedisplayPath::ValidateButton, "Livret", 1},  {RedisplayPath::ValidateButton, "Pret", 1},
    {RedisplayPath::ValidateButton, "Bourse", 1},  {RedisplayPath::Undo, "Courant", 2},
    {RedisplayPath::Undo, "Livret", 1},            {RedisplayPath::Undo, "Pret", 1},
    {RedisplayPath::DialogClosedAfterChange, "Courant", 2}, {RedisplayPath::DialogClosedAfterChange, "Livret", 1},
    {RedisplayPath::DialogClosedAfterChange, "Pret", 1},    {RedisplayPath::DialogClosedAfterChange, "Foyer", 3},
    {RedisplayPath::DialogClosedAfterChange, "Bourse", 1},  {RedisplayPath::Rename, "Courant", 2},
    {RedisplayPath::Rename, "Livret", 1},          {RedisplayPath::Rename, "Pret", 1},
    {RedisplayPath::Rename, "Bourse", 1},          {RedisplayPath::NextYearUpdate, "Courant", 2},
    {RedisplayPath::NextYearUpdate, "Livret", 1},  {RedisplayPath::NextYearUpdate, "Pret", 1},
    {RedisplayPath::NextYearUpdate, "Foyer", 3},   {RedisplayPath::NextYearUpdate, "Bourse", 1},
};

INSTANTIATE_TEST_SUITE_P(PathsAndKinds, RedisplayPaths, ::testing::ValuesIn(kRedisplayCases),
                         [](const ::testing::TestParamInfo<RedisplayCase>& info) { return RedisplayCaseName(info.param); });

// The commands of a row of the consolidated account, each chosen from the row's menu by keys as a
// person does: each acts in the row's own member account and leaves the consolidated account shown.
enum class RowCommand { Delete, Move, AccountToAccount, Undo, DeleteComposite, Ungroup, Mark, MiddleClickValidate };

struct RowCommandCase {
    RowCommand command;
    const char* name;
};

void PrintTo(const RowCommandCase& c, std::ostream* out) { *out << c.name; }

class ConsolidatedRowCommands : public RedisplayBook, public ::testing::WithParamInterface<RowCommandCase> {
protected:
    // The row's menu opened by a right click and its entry taken by Down presses and Return; the
    // entry window is never offered here, so the presses count the entries after it.
    // Returns the messages the command showed.
    std::vector<wxString> Choose(long row, int downPresses, int code, const wxString& account = wxString())
    {
        MoveOrDeleteAnswer answers(code, account);
        PopUpChoice choice(downPresses);
        EXPECT_TRUE(ClickListRowAt(List(), row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
        EXPECT_TRUE(answers.asked) << "no Move or Delete dialog";
        return answers.messages;
    }

    // The stored rows of an account: date, direction, amount, mark and note of each, in date order.
    std::vector<wxString> RowsOf(const char* account)
    {
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3Statement query = onDisk->PrepareStatement(
            "SELECT DateOperation || ' ' || DebitCredit || ' ' || Montant || ' ' || Rapprochement || ' ' || "
            "COALESCE(Nature, '') || ' ' || Note FROM Mouvements WHERE Compte = ? ORDER BY DateOperation, Ordinal");
        query.Bind(1, account);
        std::vector<wxString> rows;
        wxSQLite3ResultSet found = query.ExecuteQuery();
        while (found.NextRow())
            rows.push_back(found.GetAsString(0));
        return rows;
    }
};

TEST_P(ConsolidatedRowCommands, ActInTheRowsOwnMemberAndShowTheConsolidatedAccountAgain)
{
    const RowCommandCase& c = GetParam();
    const bool composite = c.command == RowCommand::DeleteComposite || c.command == RowCommand::Ungroup;
    if (composite) {
        // A composite of the checking account: its summary and its two lines.
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        SeedNumberedMovements(*onDisk, {{"900", {"Courant", "2026-06-04", "D", "3000", "Shop", "Grouped debits", "",
                                                 "G1", "Global", ""}},
                                        {"901", {"Courant", "2026-06-04", "D", "1000", "Shop", "Food", "", "G1",
                                                 "Detail", "bread"}},
                                        {"902", {"Courant", "2026-06-04", "D", "2000", "Shop", "Home", "", "G1",
                                                 "Detail", "soap"}}});
    }
    frame->DisplayChosenAccount("Foyer");
    const ShownAccountState before = ShownNow();
    ASSERT_TRUE(before.consolidated);
    ASSERT_EQ(before.transactions, composite ? 4 : 3);
    const long rent = RowOf("rent");
    long summary = -1;
    for (long row = 0; row < List()->GetItemCount(); ++row)
        if (List()->GetItemText(row, 0) == "900")
            summary = row;
    ASSERT_GE(rent, 0);
    std::vector<wxString> courant, pret, messages;
    int shownAfter = 0;
    switch (c.command) {
    case RowCommand::Delete:
        messages = Choose(rent, 1, MoveOrDeleteMovement::EndDelete);
        courant = {"2026-06-01 C 250000 r  "};
        pret = RowsOf("Pret");
        shownAfter = 2;
        break;
    case RowCommand::Move:
        messages = Choose(rent, 1, MoveOrDeleteMovement::EndMove, "Pret");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].Contains("'Pret'")) << messages[0];
        messages.clear();
        courant = {"2026-06-01 C 250000 r  "};
        pret = {"2026-06-03 D 70000   ", "2026-06-05 C 40000 r  "};
        shownAfter = 2;
        break;
    case RowCommand::AccountToAccount:
        messages = Choose(rent, 2, MoveOrDeleteMovement::EndMove, "Pret");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].Contains("'Pret'")) << messages[0];
        messages.clear();
        courant = {"2026-06-01 C 250000 r  ", "2026-06-03 D 70000   Account to account",
                   "2026-06-03 C 70000   Account to account"};
        pret = {"2026-06-03 D 70000   Account to account", "2026-06-05 C 40000 r  "};
        shownAfter = 4;
        break;
    case RowCommand::Undo:
        messages = Choose(rent, 1, MoveOrDeleteMovement::EndDelete);
        ASSERT_EQ(ShownNow().transactions, 2) << "the row was not deleted";
        ASSERT_TRUE(FrameControl<wxButton>(frame, Accounts::ID_UNDO_BUTTON)->IsEnabled());
        EXPECT_TRUE(PressButton(FrameControl(frame, Accounts::ID_UNDO_BUTTON)));
        courant = {"2026-06-01 C 250000 r  ", "2026-06-03 D 70000   "};
        pret = RowsOf("Pret");
        shownAfter = 3;
        break;
    case RowCommand::DeleteComposite:
        ASSERT_GE(summary, 0);
        messages = Choose(summary, 1, MoveOrDeleteMovement::EndDelete);
        courant = {"2026-06-01 C 250000 r  ", "2026-06-03 D 70000   "};
        pret = RowsOf("Pret");
        shownAfter = 3;
        break;
    case RowCommand::Ungroup:
        ASSERT_GE(summary, 0);
        messages = Choose(summary, 1, MoveOrDeleteMovement::EndUngroup);
        courant = {"2026-06-01 C 250000 r  ", "2026-06-03 D 70000   ", "2026-06-04 D 1000   bread",
                   "2026-06-04 D 2000   soap"};
        pret = RowsOf("Pret");
        shownAfter = 5;
        break;
    case RowCommand::Mark: {
        // A right click in the Rec cell of the one selected row ticks it.
        ASSERT_TRUE(ClickListRow(List(), rent));
        const std::optional<ColumnRange> mark = frame->Display().ClickRanges().mark;
        ASSERT_TRUE(mark);
        EXPECT_TRUE(ClickListRowAt(List(), rent, (mark->left + mark->right) / 2, wxMOUSE_BTN_RIGHT));
        courant = {"2026-06-01 C 250000 r  ", "2026-06-03 D 70000 r  "};
        pret = RowsOf("Pret");
        shownAfter = 3;
        break;
    }
    case RowCommand::MiddleClickValidate: {
        // Not offered: the ticked row is validated in its member, against that account's statement.
        bool reached = false;
        Accounts::SetHandlerTrace([&](const char* handler) { reached = reached || wxString(handler) == "OnListMiddleClick"; });
        const std::optional<ColumnRange> mark = frame->Display().ClickRanges().mark;
        ASSERT_TRUE(mark);
        EXPECT_TRUE(ClickListRowAt(List(), RowOf("salary"), (mark->left + mark->right) / 2, wxMOUSE_BTN_MIDDLE));
        EXPECT_TRUE(WaitFor([&] { return reached; })) << "the middle click never reached the list";
        ProcessPendingEvents();
        Accounts::SetHandlerTrace({});
        courant = {"2026-06-01 C 250000 r  ", "2026-06-03 D 70000   "};
        pret = RowsOf("Pret");
        shownAfter = 3;
        break;
    }
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(RowsOf("Courant"), courant);
    EXPECT_EQ(RowsOf("Pret"), pret);
    EXPECT_EQ(RowsOf("Foyer"), std::vector<wxString>{}) << "a row was written under the consolidated account";
    const ShownAccountState after = ShownNow();
    EXPECT_TRUE(after.consolidated);
    EXPECT_EQ(after.account, "Foyer");
    EXPECT_EQ(after.type, before.type);
    EXPECT_EQ(after.transactions, shownAfter);
}

const RowCommandCase kRowCommandCases[] = {
    {RowCommand::Delete, "Delete"},
    {RowCommand::Move, "Move"},
    {RowCommand::AccountToAccount, "AccountToAccount"},
    {RowCommand::Undo, "Undo"},
    {RowCommand::DeleteComposite, "DeleteComposite"},
    {RowCommand::Ungroup, "Ungroup"},
    {RowCommand::Mark, "Mark"},
    {RowCommand::MiddleClickValidate, "MiddleClickValidate"},
};

INSTANTIATE_TEST_SUITE_P(Commands, ConsolidatedRowCommands, ::testing::ValuesIn(kRowCommandCases),
                         [](const ::testing::TestParamInfo<RowCommandCase>& info) { return std::string(info.param.name); });

} // namespace
