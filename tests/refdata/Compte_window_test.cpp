// The account editor as a person uses it: each account type shows its own fields, OK waits for a
// complete account, typed checks answer at once, and a refused or failed save keeps the form open.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "account_window_support.h"
#include "refdata/Compte.h"
#include "support/AccountEditorParts.h"
#include "store/amounts.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// Runs the editor over the lists and databases that AccountWindowFixture holds. Record builds what
// the opener hands over and Run drives one modal session. After OK, Run copies the saved lists
// back into the fixture, so a second Run in the same test starts from the accounts the first one
// left.
class CompteWindow : public AccountWindowFixture {
protected:
    // The record points at the fixture's own lists rather than holding copies, so it is good only
    // while the fixture lives, and a list changed later is seen through it. A new account passes
    // modify as false and no name; a modification passes the stored name of the account to open.
    CompteDTX Record(bool modify, const wxString& name = wxEmptyString)
    {
        CompteDTX record;
        record.accounts = &accounts;
        record.accountTypes = &accountTypes;
        record.checkingAccounts = &checking;
        record.stockAccounts = &stocks;
        record.consolidatedAccounts = &consolidated;
        record.groupKindLabels = &kindLabels;
        record.font = font;
        record.boxFont = boxFont;
        // Decimal comma by default. A test that needs the point sets comma again on the returned
        // record, before it is given to Run.
        record.comma = true;
        record.modify = modify;
        record.accountName = name;
        return record;
    }

    // The opener's sequence; the result is taken on OK only. The test finds the fields it uses as a
    // person finds them, in the shown window.
    int Run(const CompteDTX& record, const std::function<void(Compte&, const AccountEditorParts&)>& whileShown)
    {
        // The dialog is local to this call: each Run opens a fresh window, and whatever is wanted
        // from it has to be copied out before returning.
        Compte dialog(nullptr, "Account", wxDefaultPosition, wxSize(800, 800));
        dialog.SetRecord(record, books);
        // The fields are looked up inside the callback, once the window is up. The callback also
        // has to end the session, which the tests do by pressing OK or the abandon button as their
        // last act.
        const int result = RunModal(dialog, [&] { whileShown(dialog, AccountEditorParts(&dialog)); });
        if (result == wxID_OK) {
            edited = dialog.Result();
            // The lists the opener keeps, as the save left them.
            accounts = edited.keptLists.accounts;
            accountTypes = edited.keptLists.accountTypes;
            checking = edited.keptLists.checkingAccounts;
            stocks = edited.keptLists.stockAccounts;
        }
        return result;
    }

    // Abandoning leaves this untouched, so after a second Run it may still describe the first.
    // Tests check for wxID_OK before they read it.
    AccountEdited edited; // what the last editor left on OK
};

using Parts = AccountEditorParts;
using Step = std::function<void(const Parts&)>;
using Fields = std::function<std::vector<wxWindow*>(const Parts&)>;

// One account type with the keystrokes that complete it and what is expected on screen and in the
// database. The steps and field lists are functions of Parts because the table is filled before
// any dialog exists; they are resolved against the window of the moment.
struct TypeCase {
    const char* type;
    std::vector<Step> steps;                             // each one still leaves OK disabled but the last
    Fields shown;
    Fields hidden;
    const char* stored;                                  // what the base then holds, as the check query returns it
    const char* query;
};

// Takes a pointer to a member of Parts, not a control, so the step can be built ahead and applied
// to whichever dialog is open when it runs. The text is kept as a bare pointer, which holds here
// because callers pass string literals.
Step Typing(wxTextCtrl* Parts::*field, const char* text)
{
    return [field, text](const Parts& f) { EXPECT_TRUE(TypeInto(f.*field, text)); };
}

// The name typed as a person types it, all in lower case: its first letter comes out a capital.
Step TypingName()
{
    // The field ends up with a different text from the keys sent, so the wait is given its own end
    // condition: the capitalised name.
    return [](const Parts& f) {
        EXPECT_TRUE(TypeIntoUntil(f.name, "compte d'Anne", [&] { return f.name->GetValue() == "Compte d'Anne"; }));
    };
}

// Shared by the Checking, Savings, Checking Pro and Loan cases. The statement day comes last and
// is the step that completes the form, so a type with more fields must insert its steps at the
// front to keep OK disabled until the end.
std::vector<Step> CurrentAccountSteps()
{
    // The balance "1234,5" is stored in hundredths as 123450. A card debit day of 99 stands for
    // the end of the month and is stored as 99.
    return {TypingName(), Typing(&Parts::initialBalance, "1234,5"),
            Typing(&Parts::cardCutoff, "0"),        Typing(&Parts::cardDebit, "99"),
            Typing(&Parts::bank, "Banque"),         Typing(&Parts::statement, "5")};
}

TEST_F(CompteWindow, EachTypeShowsItsFieldsAndOkWaitsForACompleteAccount)
{
    // A current account has to exist first: without one the Stocks type is not offered, and the
    // Stocks case needs it as its associated account.
    AddCurrentAccount("Courant", "Checking", 0);
    const auto currentFields = [](const Parts& f) {
        return std::vector<wxWindow*>{f.name,    f.initialBalance, f.cardCutoff, f.cardDebit,
                                      f.bank,    f.statement,      f.rankInstrument,
                                      f.currency, f.number,      f.activeYes};
    };
    // Several columns are joined with slashes so that one text comparison covers them all. The
    // apostrophe in the name is doubled for SQL, and having one in the name also exercises the
    // save with a quote in its data.
    const char* const currentQuery =
        "SELECT Type || '/' || SoldeInitial || '/' || CardDebitDay || '/' || JourReleve || '/' || Currency || '/' || "
        "MonthStartOfExercise || '-' || MonthEndOfExercise FROM ComptesCourants WHERE Compte = 'Compte d''Anne'";

    std::vector<TypeCase> cases;
    // The month fields are hidden for this type, yet the exercise is still stored, as January to
    // December: the "1-12" that ends the expected text.
    cases.push_back({"Checking", CurrentAccountSteps(), currentFields,
                     [](const Parts& f) { return std::vector<wxWindow*>{f.associated, f.limit, f.monthStart}; },
                     "Checking/123450/99/5/EUR/1-12", currentQuery});
    cases.push_back({"Savings", CurrentAccountSteps(), currentFields,
                     [](const Parts& f) { return std::vector<wxWindow*>{f.associated, f.limit}; },
                     "Savings/123450/99/5/EUR/1-12", currentQuery});
    {
        std::vector<Step> steps = CurrentAccountSteps();
        // Put in front so the statement day stays the completing step. An exercise from July to
        // June gives the "7-6" at the end of the stored text.
        steps.insert(steps.begin(), {Typing(&Parts::monthStart, "7"), Typing(&Parts::monthEnd, "6")});
        cases.push_back({"Checking Pro", steps,
                         [currentFields](const Parts& f) {
                             std::vector<wxWindow*> shown = currentFields(f);
                             shown.insert(shown.end(), {f.monthStart, f.monthEnd});
                             return shown;
                         },
                         [](const Parts& f) { return std::vector<wxWindow*>{f.associated, f.limit}; },
                         "Checking Pro/123450/99/5/EUR/7-6", currentQuery});
    }
    {
        std::vector<Step> steps = CurrentAccountSteps();
        // A space as thousands mark is accepted: "1 000,5" is one thousand and a half, stored as
        // 100050 hundredths.
        steps.insert(steps.begin(), Typing(&Parts::limit, "1 000,5"));
        cases.push_back({"Loan", steps,
                         [currentFields](const Parts& f) {
                             std::vector<wxWindow*> shown = currentFields(f);
                             shown.push_back(f.limit);
                             return shown;
                         },
                         [](const Parts& f) { return std::vector<wxWindow*>{f.associated, f.monthStart}; },
                         "Loan/100050", "SELECT Type || '/' || AuthorizedLimit FROM ComptesCourants WHERE Compte = 'Compte d''Anne'"});
    }
    // Only three steps are needed here. The card, statement and rank fields are hidden, and OK
    // must not wait for them.
    cases.push_back({"Life Insurance",
                     {TypingName(), Typing(&Parts::initialBalance, "500"),
                      Typing(&Parts::bank, "Assureur")},
                     [](const Parts& f) {
                         return std::vector<wxWindow*>{f.name, f.initialBalance, f.bank, f.currency,
                                                       f.activeYes, f.number};
                     },
                     [](const Parts& f) {
                         return std::vector<wxWindow*>{f.cardCutoff, f.cardDebit, f.statement,
                                                       f.rankInstrument, f.associated, f.limit};
                     },
                     "Life Insurance/50000/EUR",
                     "SELECT Type || '/' || SoldeInitial || '/' || Currency FROM ComptesCourants WHERE Compte = 'Compte d''Anne'"});
    // No opening balance for this type; choosing the associated account is what completes it.
    // Index 0 is Courant, the only current account present. The row goes to ComptesTitres instead
    // of ComptesCourants, with rank 1.
    cases.push_back({"Stocks",
                     {TypingName(), Typing(&Parts::bank, "Courtier"),
                      [](const Parts& f) { Choose(f.associated, 0); }},
                     [](const Parts& f) {
                         return std::vector<wxWindow*>{f.name, f.associated, f.bank, f.activeYes,
                                                       f.number};
                     },
                     [](const Parts& f) {
                         return std::vector<wxWindow*>{f.initialBalance, f.cardCutoff, f.cardDebit,
                                                       f.limit};
                     },
                     "Stocks/Courant/1",
                     "SELECT Type || '/' || CompteAssocie || '/' || Rank FROM ComptesTitres WHERE Compte = 'Compte d''Anne'"});

    // Each case saves under the same name into the same database, so the clean-up at the end of
    // the loop body is what lets the next one be accepted as a new account.
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        CompteDTX record = Record(false);
        const int result = Run(record, [&](Compte& d, const Parts& f) {
            EXPECT_FALSE(f.ok->IsEnabled()); // no type chosen yet
            EXPECT_FALSE(f.name->IsShown());
            const int index = f.TypeIndex(c.type);
            // An ASSERT inside the callback returns from the callback only, not from the test. It
            // stops here so that wxNOT_FOUND is not passed on as an index.
            ASSERT_NE(index, wxNOT_FOUND);
            Choose(f.type, index);
            // Lets the events queued by the choice run before the visibility of the fields is
            // read.
            ProcessPendingEvents();
            for (wxWindow* window : c.shown(f))
                EXPECT_TRUE(window->IsShown()) << window->GetId();
            for (wxWindow* window : c.hidden(f))
                EXPECT_FALSE(window->IsShown()) << window->GetId();
            // OK is checked before each step, not just at the end, so a form that counts as
            // complete too early fails at the very step concerned. For Checking that makes six
            // checks with OK off, then one with it on.
            for (const Step& step : c.steps) {
                EXPECT_FALSE(f.ok->IsEnabled());
                step(f);
            }
            EXPECT_TRUE(f.ok->IsEnabled());
            // Months other than January to December bring the association boxes.
            EXPECT_EQ(f.generalLedger->IsShown(), wxString(c.type) == "Checking Pro");
            EXPECT_EQ(f.name->GetValue(), "Compte d'Anne"); // first letter turned to upper case
            ProcessPendingEvents();
            // The type becomes part of a file name in lower case without spaces: "Checking Pro"
            // gives compte_new_checking_pro.
            wxString shot = wxString("compte_new_") + wxString(c.type).Lower();
            shot.Replace(" ", "_");
            SaveWindowPng(&d, shot);
            Press(f.ok);
        });
        // Must stop the test here: on any other result Run has not refreshed edited or the lists,
        // and the checks below would read the previous case.
        ASSERT_EQ(result, wxID_OK);
        EXPECT_EQ(edited.accountName, "Compte d'Anne");
        EXPECT_EQ(edited.accountType, c.type);
        EXPECT_EQ(Text(c.query), c.stored);
        EXPECT_EQ(accounts.Last(), "Compte d'Anne");

        // Back to one account for the next type.
        base.ExecuteUpdate("DELETE FROM ComptesCourants WHERE Compte <> 'Courant'");
        // Emptied completely, unlike the other two tables, because Courant has no row here.
        base.ExecuteUpdate("DELETE FROM ComptesTitres");
        base.ExecuteUpdate("DELETE FROM TousLesComptes WHERE Compte <> 'Courant'");
        // The lists have to go back in step with the tables, since the next record points at them.
        // In these three the first entry belongs to Courant, so everything after it is dropped;
        // the stocks list never held Courant and is cleared.
        for (wxArrayString* list : {&accounts, &accountTypes, &checking})
            while (list->size() > 1)
                list->RemoveAt(list->size() - 1);
        stocks.clear();
    }
}

// The database starts with no account at all. Of the six types driven in the test above, Stocks is
// withheld because it would have nothing to be associated with, which leaves five.
TEST_F(CompteWindow, NoStocksAccountBeforeACurrentAccount)
{
    CompteDTX record = Record(false);
    Run(record, [](Compte&, const Parts& f) {
        EXPECT_EQ(f.TypeIndex("Stocks"), wxNOT_FOUND);
        EXPECT_NE(f.TypeIndex("Checking"), wxNOT_FOUND);
        EXPECT_EQ(f.type->GetCount(), 5u);
        Press(f.abandon);
    });
}

// A single session from start to finish. Each wrong value is mended before the next field is
// tried, so that a disabled OK can be put down to the one field under test.
TEST_F(CompteWindow, TypedChecksAnswerAtOnce)
{
    AddCurrentAccount("Courant", "Checking", 0);
    CompteDTX record = Record(false);
    Run(record, [&](Compte&, const Parts& f) {
        // A wrong value stays as typed, shown refused in its field with its reason, OK off: no
        // message box takes the keys.
        const auto expectRefused = [&](wxTextCtrl* field, const wxString& typed, const wxString& reason) {
            SCOPED_TRACE(typed + " " + reason);
            EXPECT_EQ(field->GetValue(), typed);
            EXPECT_EQ(field->GetToolTipText(), reason);
            // Pure red is the background the editor gives a refused field.
            EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 0, 0));
            EXPECT_FALSE(f.ok->IsEnabled());
        };
        Choose(f.type, f.TypeIndex("Checking"));
        Type(f.name, "Courant");
        expectRefused(f.name, "Courant", "Account already exists");
        Type(f.name, "");
        // The field is emptied first so that the x is its first letter, which comes out as a
        // capital.
        EXPECT_TRUE(TypeIntoUntil(f.name, "x", [&] { return f.name->GetValue() == "X"; }));
        EXPECT_EQ(f.name->GetValue(), "X");
        EXPECT_EQ(f.name->GetToolTipText(), "");

        Type(f.cardCutoff, "32");
        expectRefused(f.cardCutoff, "32", "Wrong value: Card cutoff day");
        Type(f.cardCutoff, "3");
        // In the card debit day, 99 is a shorthand that ticks the month-end box. The statement day
        // has no such reading and refuses the same 99 further down.
        Type(f.cardDebit, "99");
        EXPECT_TRUE(f.cardDebitMonthEnd->GetValue());
        // Ticked again by hand, the box empties the day.
        Tick(f.cardDebitMonthEnd, false);
        // The box was already ticked by the 99, so it has to be cleared first for this to be a
        // real change.
        Tick(f.cardDebitMonthEnd, true);
        EXPECT_EQ(f.cardDebit->GetValue(), "");
        Type(f.statement, "99");
        expectRefused(f.statement, "99", "Wrong value: Bank statement day");
        // Text that is no number gets its own reason, distinct from that of a number out of range.
        Type(f.statement, "a");
        expectRefused(f.statement, "a", "Must be a number");
        Type(f.statement, "12");
        Type(f.initialBalance, "10");
        Type(f.bank, "Banque");
        EXPECT_TRUE(f.ok->IsEnabled());
        EXPECT_EQ(f.statement->GetToolTipText(), "");

        // The three ranks must be 1, 2 and 3 in some order. A 4 is outside the range; a 2 is
        // within it but already held by another rank; only 3 completes the set, since the other
        // two fields hold 1 and 2.
        Type(f.rankAmount, "4");
        expectRefused(f.rankAmount, "4", "Acceptable values: 1, 2 or 3");
        Type(f.rankAmount, "2");
        expectRefused(f.rankAmount, "2", "Each of the values 1, 2 and 3 must be present once");
        Type(f.rankAmount, "3");
        EXPECT_EQ(f.rankAmount->GetToolTipText(), "");
        EXPECT_TRUE(f.ok->IsEnabled());

        // A refused day keeps OK disabled until it is mended.
        Type(f.cardDebit, "32");
        expectRefused(f.cardDebit, "32", "Wrong value: Card debit day");
        Type(f.cardDebit, "5");
        EXPECT_TRUE(f.ok->IsEnabled());
        // A negative day is read as a number and refused for its range, not as text.
        Type(f.statement, "-1");
        expectRefused(f.statement, "-1", "Wrong value: Bank statement day");
        Type(f.statement, "12");

        // An amount beyond what the program carries, or no amount, stays as typed, refused where it
        // is typed: no message box, no digit lost.
        Type(f.initialBalance, "1000000000000");
        // The expected reason comes from AmountRefusalMessage, so this follows the wording kept
        // there rather than repeating it.
        EXPECT_EQ(f.initialBalance->GetValue(), "1000000000000");
        EXPECT_EQ(f.initialBalance->GetToolTipText(), AmountRefusalMessage(AmountRefusal::TooLarge));
        EXPECT_FALSE(f.ok->IsEnabled());
        // Exponent notation, which ordinary C number parsing would take as 1000, is no amount
        // here.
        Type(f.initialBalance, "1e3");
        EXPECT_EQ(f.initialBalance->GetValue(), "1e3");
        EXPECT_EQ(f.initialBalance->GetToolTipText(), AmountRefusalMessage(AmountRefusal::NotAnAmount));
        EXPECT_FALSE(f.ok->IsEnabled());
        Type(f.initialBalance, "10");

        // A typed currency is only checked while typed: not three letters, no OK.
        const int currencies = general.ExecuteScalar("SELECT COUNT(*) FROM Currencies");
        // Has the length of a currency code but contains an apostrophe, so it is refused. The
        // lower-case "chf" that follows is accepted.
        EXPECT_TRUE(TypeInto(f.currency, "x'y"));
        EXPECT_FALSE(f.ok->IsEnabled());
        EXPECT_TRUE(TypeInto(f.currency, "chf"));
        EXPECT_TRUE(f.ok->IsEnabled());
        // Even an accepted currency must not reach the list while it is only typed; adding it
        // belongs to the save.
        EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Currencies"), currencies);
        Press(f.abandon);
    });
    // Abandoned: nothing saved, in either base.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM ComptesCourants"), "1");
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Currencies WHERE upper(Currency) IN ('CHF', 'X''Y')"), 0);
}

// Keys pressed on the keyboard into a field, as a person types them.
void TypeKeys(wxTextCtrl* field, const wxString& keys)
{
    // Keys go to whatever holds the focus, so the window is raised and the focus confirmed before
    // the first one is sent. The text is added after what the field already contains; a caller
    // wanting a clean field empties it beforehand.
    field->GetParent()->Raise();
    field->SetFocus();
    field->SetInsertionPointEnd();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
    // A key has done its work once the field sees it released (the field may refuse the character,
    // so its text cannot tell); Shift comes and goes around some of them.
    int released = 0;
    const auto countRelease = [&](wxKeyEvent& event) {
        const int code = event.GetKeyCode();
        // Modifier keys are left out of the count: a character that needs Shift produces two
        // releases but must count as one, or released would run ahead of sent and the wait for
        // equality would fail.
        released += code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT;
        // Passes the event on, so the field still handles the key as it would without this
        // counter.
        event.Skip();
    };
    field->Bind(wxEVT_KEY_UP, countRelease);
    wxUIActionSimulator keyboard;
    int sent = 0;
    for (const wxUniChar key : keys) {
        keyboard.Char(static_cast<int>(key.GetValue()));
        ++sent;
        // An EXPECT, not an ASSERT, so that a lost key cannot return early and skip the Unbind
        // below.
        EXPECT_TRUE(WaitFor([&] { return released == sent; })) << "key " << sent << " never reached the field";
    }
    // The handler refers to locals of this function, so it must be gone before they are.
    field->Unbind(wxEVT_KEY_UP, countRelease);
}

// An amount typed with a thousands mark and a decimal mark, in either separator preference, is
// stored as it reads; so is one pasted whole.
TEST_F(CompteWindow, AmountsTypedWithBothSeparatorsAreReadAsWritten)
{
    AddCurrentAccount("Courant", "Checking", 0);
    // Typed rows use the marks of their own preference. The last row pastes "1.234,56" while the
    // preference is the point: it keeps its text and is still read as 1234.56, not as 1.234.
    const struct {
        bool comma;
        const char* typed;
        const char* shown;
        bool pasted;
    } cases[] = {
        {true, "1.234,56", "1.234,56", false},
        {false, "1,234.56", "1,234.56", false},
        {true, "1.234,56", "1.234,56", true},
        {false, "1.234,56", "1.234,56", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CompteDTX record = Record(false);
        record.comma = c.comma;
        // The accounts of earlier rows stay in the database, so each row takes a new name, Compte
        // 1 to Compte 4.
        const wxString name = wxString::Format("Compte %d", ++n);
        const int result = Run(record, [&](Compte&, const Parts& f) {
            Choose(f.type, f.TypeIndex("Savings"));
            for (const Step& step : CurrentAccountSteps())
                step(f);
            Type(f.name, name);
            // The shared steps have already put a balance in this field. It is cleared because
            // TypeKeys adds to the existing text.
            Type(f.initialBalance, "");
            if (c.pasted)
                EXPECT_TRUE(PasteInto(f.initialBalance, c.typed));
            else
                TypeKeys(f.initialBalance, c.typed);
            EXPECT_EQ(f.initialBalance->GetValue(), c.shown);
            EXPECT_TRUE(f.ok->IsEnabled());
            Press(f.ok);
        });
        ASSERT_EQ(result, wxID_OK);
        // All four rows mean 1234.56, hence the same 123456 hundredths whatever the marks or the
        // preference.
        EXPECT_EQ(Text("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = '" + name + "'"), "123456");
    }
}

// The currency typed rather than picked is the account's, and joins the list when OK saves it.
TEST_F(CompteWindow, TypedCurrencyIsWrittenAtOkOnly)
{
    AddCurrentAccount("Courant", "Checking", 0);
    CompteDTX record = Record(false);
    const int result = Run(record, [&](Compte& d, const Parts& f) {
        Choose(f.type, f.TypeIndex("Savings"));
        for (const Step& step : CurrentAccountSteps())
            step(f);
        // Typed in lower case; the code is stored in capitals, as the checks after the save show.
        EXPECT_TRUE(TypeInto(f.currency, "nok"));
        EXPECT_TRUE(f.ok->IsEnabled());
        ProcessPendingEvents();
        SaveWindowPng(&d, "compte_typed_currency");
        // Compared through upper() so that the currency would be found in whatever case it had
        // been written. The check after the save compares exactly and so also proves the capitals.
        EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Currencies WHERE upper(Currency) = 'NOK'"), 0);
        Press(f.ok);
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(Text("SELECT Currency FROM ComptesCourants WHERE Compte = 'Compte d''Anne'"), "NOK");
    // The account's currency is held in two tables, and the save has to write both.
    EXPECT_EQ(Text("SELECT Currency FROM TousLesComptes WHERE Compte = 'Compte d''Anne'"), "NOK");
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Currencies WHERE Currency = 'NOK'"), 1);
}

// Follows one loan through a whole modification: how it is displayed, three saves that do not go
// through, then a rename that does. The failed attempts share one dialog, so each also shows that
// the form can still be used after the one before.
TEST_F(CompteWindow, ModifyShowsTheStoredAccountAndRefusedOrFailedSavesKeepItOpen)
{
    AddCurrentAccount("Courant", "Checking", 0);
    // FromUTF8 keeps the accented letter independent of the locale in which the test runs.
    AddCurrentAccount(wxString::FromUTF8("Prêt"), "Loan", 1);
    // The exercise before holds the loan too, and an account since closed.
    const wxString earlier = folder.File("Ravelund2025.db");
    ASSERT_TRUE(CreateAnnualBase(earlier));
    // Opens the earlier database afresh, read-only, at each call, so it reports what is really in
    // the file at that moment. The result reads like "Prêt=0|Ancien=1", in rank order.
    const auto earlierAccounts = [&earlier] {
        wxSQLite3Database other;
        other.Open(earlier, wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3ResultSet rows = other.ExecuteQuery("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank");
        wxString joined;
        while (rows.NextRow())
            joined += (joined.empty() ? "" : "|") + rows.GetAsString(0);
        return joined;
    };
    {
        // This connection lives only for the block, so it is gone before the editor is opened.
        wxSQLite3Database other;
        other.Open(earlier, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // The loan has rank 0 here and rank 1 in the current database. The rename must therefore
        // find it by name, and must leave this rank alone.
        other.ExecuteUpdate(wxString::FromUTF8("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Prêt', 0, "
                                               "'Loan'), ('Ancien', 1, 'Checking')"));
        other.ExecuteUpdate(wxString::FromUTF8("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Prêt', "
                                               "'Loan', 0), ('Ancien', 'Checking', 1)"));
    }
    // The record keeps only a pointer to this array, so the array has to outlive the Run below.
    const wxArrayString files = wxSplit(folder.File("Ravelund.db") + "|" + earlier + "|" + folder.File("Ravelund2026.db"), '|');
    CompteDTX record = Record(true, wxString::FromUTF8("Prêt"));
    record.annualBaseFiles = &files;
    const int result = Run(record, [&](Compte& d, const Parts& f) {
        // The type of a stored account cannot be chosen again: the word takes the place of the
        // list.
        EXPECT_FALSE(f.type->IsShown());
        EXPECT_TRUE(f.typeWord->IsShown());
        EXPECT_EQ(f.typeWord->GetLabel(), "Loan");
        EXPECT_EQ(f.name->GetValue(), wxString::FromUTF8("Prêt"));
        EXPECT_TRUE(f.limit->IsShown());
        EXPECT_EQ(f.limit->GetValue(), "25000,00");
        EXPECT_EQ(f.initialBalance->GetValue(), "100,00");
        // A day stored as month end is shown by the ticked box, with the day field left empty.
        EXPECT_TRUE(f.statementMonthEnd->GetValue());
        EXPECT_EQ(f.statement->GetValue(), "");
        EXPECT_TRUE(f.cardDebitMonthEnd->GetValue());
        EXPECT_FALSE(f.generalLedger->IsShown());
        EXPECT_TRUE(f.ok->IsEnabled());
        ProcessPendingEvents();
        SaveWindowPng(&d, "compte_modify_loan");

        // A rename onto another account is refused, and the form stays.
        Type(f.name, "Courant");
        // For a new account a name already taken is refused as it is typed; in a modification it
        // is answered at OK, with a message box. wxTEST_DIALOG presses the button and fails the
        // test unless that box appears.
        wxTEST_DIALOG(Press(f.ok), wxExpectModal<wxMessageDialog>(wxOK).Describe("Account already exists"));
        EXPECT_TRUE(IsStillModal(d));
        // So is a rename onto an account of another exercise.
        Type(f.name, "Ancien");
        // Ancien exists only in the earlier database, so this refusal depends on the other files
        // in annualBaseFiles being consulted.
        wxTEST_DIALOG(Press(f.ok), wxExpectModal<wxMessageDialog>(wxOK).Describe("Account already exists"));
        EXPECT_TRUE(IsStillModal(d));
        EXPECT_EQ(earlierAccounts(), wxString::FromUTF8("Prêt=0|Ancien=1"));

        // A failed write says so, and the form stays.
        base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON TousLesComptes BEGIN SELECT RAISE(ABORT, 'no'); END");
        // The trigger just created aborts any update of TousLesComptes, which makes a valid rename
        // fail in the middle of the save.
        Type(f.name, "Emprunt");
        wxTEST_DIALOG(Press(f.ok), wxExpectModal<wxMessageDialog>(wxOK).Describe("Update failed"));
        EXPECT_TRUE(IsStillModal(d));
        // Without this the final save would be aborted as well. The name Emprunt is still in its
        // field and is the one saved below.
        base.ExecuteUpdate("DROP TRIGGER refuse");

        Pick(f.activeNo);
        Press(f.ok);
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(edited.accountName, "Emprunt");
    // The limit shown as 25000,00 is 2500000 in hundredths, unchanged by the rename.
    EXPECT_EQ(edited.authorizedLimit, Money(2500000));
    EXPECT_FALSE(edited.active);
    EXPECT_EQ(Text("SELECT AuthorizedLimit || '/' || Modifiable FROM ComptesCourants WHERE Compte = 'Emprunt'"), "2500000/N");
    // The account is renamed in place: it keeps its position in the list instead of being moved or
    // added again.
    EXPECT_EQ(Joined(accounts), "Courant|Emprunt");
    // The rename reaches the earlier exercise too, where the rank and the other account are
    // untouched.
    EXPECT_EQ(earlierAccounts(), "Emprunt=0|Ancien=1");
}

// Typed key by key, a wrong day or rank stays whole in its field (a message box would have taken
// the keys that follow), shown refused with its reason and OK off, until a right value is typed.
TEST_F(CompteWindow, WrongDaysAndRanksTypedByKeysAreRefusedInTheirField)
{
    // The field is a pointer to member because the table is built before the dialog. The right
    // value is what the form held before the wrong one, so typing it restores a complete form for
    // the next row.
    struct Case {
        wxTextCtrl* Parts::*field;
        const char* wrong;
        const char* reason;
        const char* right;
    };
    // "4x" and "1a" are refused whole, not cut down to 4 and 1. For rankDate, 7 is out of range
    // while 1 is valid in itself but already used by another rank.
    const Case cases[] = {
        {&Parts::cardCutoff, "32", "Wrong value: Card cutoff day", "25"},
        {&Parts::cardDebit, "4x", "Must be a number", "5"},
        {&Parts::cardDebit, "32", "Wrong value: Card debit day", "5"},
        {&Parts::statement, "1a", "Must be a number", "12"},
        {&Parts::statement, "99", "Wrong value: Bank statement day", "12"},
        {&Parts::rankDate, "7", "Acceptable values: 1, 2 or 3", "2"},
        {&Parts::rankDate, "1", "Each of the values 1, 2 and 3 must be present once", "2"},
    };
    CompteDTX record = Record(false);
    const int result = Run(record, [&](Compte&, const Parts& f) {
        Choose(f.type, f.TypeIndex("Checking"));
        ASSERT_TRUE(TypeInto(f.name, "Livret"));
        ASSERT_TRUE(TypeInto(f.initialBalance, "10"));
        ASSERT_TRUE(TypeInto(f.bank, "Banque"));
        ASSERT_TRUE(TypeInto(f.cardCutoff, "25"));
        ASSERT_TRUE(TypeInto(f.cardDebit, "5"));
        ASSERT_TRUE(TypeInto(f.statement, "12"));
        // The form has to be complete before the loop starts; otherwise a disabled OK inside it
        // would say nothing about the wrong value.
        ASSERT_TRUE(f.ok->IsEnabled());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.reason);
            wxTextCtrl* field = f.*c.field;
            ASSERT_TRUE(TypeInto(field, c.wrong));
            EXPECT_EQ(field->GetValue(), c.wrong);
            EXPECT_EQ(field->GetToolTipText(), c.reason);
            EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 0, 0));
            EXPECT_FALSE(f.ok->IsEnabled());
            ASSERT_TRUE(TypeInto(field, c.right));
            EXPECT_EQ(field->GetToolTipText(), "");
            EXPECT_TRUE(f.ok->IsEnabled());
        }
        Press(f.ok);
    });
    EXPECT_EQ(result, wxID_OK);
}

// A stored amount is shown with the decimal mark the preferences name, as it is read back.
TEST_F(CompteWindow, ModifyShowsStoredAmountsWithThePreferredMark)
{
    AddCurrentAccount(wxString::FromUTF8("Prêt"), "Loan", 1);
    // The same stored loan is opened under each preference. Both sessions are abandoned, so the
    // second reads exactly what the first did.
    for (const bool comma : {true, false}) {
        SCOPED_TRACE(comma);
        CompteDTX record = Record(true, wxString::FromUTF8("Prêt"));
        record.comma = comma;
        Run(record, [&](Compte&, const Parts& f) {
            // Two decimals and no thousands mark, in either preference.
            EXPECT_EQ(f.limit->GetValue(), comma ? "25000,00" : "25000.00");
            EXPECT_EQ(f.initialBalance->GetValue(), comma ? "100,00" : "100.00");
            EXPECT_EQ(f.initialBalance->GetToolTipText(), "");
            EXPECT_TRUE(f.ok->IsEnabled());
            Press(f.abandon);
        });
    }
}

// The editor is mapped laid out for its record, where it stays: a click aimed at its first field as
// soon as the window is seen lands on that field, and the window is not moved under it.
TEST_F(CompteWindow, IsMappedLaidOutForItsRecord)
{
    AddCurrentAccount("Courant", "Checking", 0);
    AddCurrentAccount("Livret", "Savings", 1);
    AddStocksAccount("PEA", "Courant", 2);
    struct Case {
        const char* what;
        bool modify;
        const char* name;
    };
    const Case cases[] = {{"new account", false, ""}, {"savings account", true, "Livret"}, {"stocks account", true, "PEA"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Does not go through Run, because the show handler has to be bound between SetRecord and
        // the moment the window appears.
        Compte dialog(nullptr, "Account", wxDefaultPosition, wxSize(800, 800));
        dialog.SetRecord(Record(c.modify, c.name), books);
        const AccountEditorParts f(&dialog);
        // The first field depends on the mode: the type list for a new account, the name for a
        // stored one, whose type is fixed. The casts give both branches a common type.
        wxWindow* field = c.modify ? static_cast<wxWindow*>(f.name) : static_cast<wxWindow*>(f.type);
        // Where the field is on the screen: the dialog's place and the field's within it.
        const auto onScreen = [&] { return wxRect(dialog.GetPosition() + field->GetPosition(), field->GetSize()); };
        std::optional<wxRect> mapped;
        wxPoint placed;
        dialog.Bind(wxEVT_SHOW, [&](wxShowEvent& event) {
            event.Skip();
            // wxEVT_SHOW is also sent when a window is hidden, and only the first appearance
            // counts, so later events must not overwrite the recorded place.
            if (event.IsShown() && !mapped) {
                mapped = onScreen();
                placed = dialog.GetPosition();
            }
        });
        const int result = RunModal(dialog, [&] {
            ProcessPendingEvents();
            // Guards the uses of mapped below, which would be invalid had the show event never
            // come.
            ASSERT_TRUE(mapped);
            EXPECT_TRUE(field->IsShownOnScreen());
            EXPECT_EQ(dialog.GetPosition(), placed);
            // Aims at the centre of the field as it stood when the window appeared, then asks
            // whether the field, where it is now, still covers that point. A late layout that
            // shifted the field away from it would fail here.
            const wxPoint aimed(mapped->x + mapped->width / 2, mapped->y + mapped->height / 2);
            EXPECT_TRUE(onScreen().Contains(aimed)) << "aimed at " << aimed.x << "," << aimed.y << "; the field is at "
                                                    << onScreen().x << "," << onScreen().y << " "
                                                    << onScreen().width << "x" << onScreen().height;
            Press(f.abandon);
        });
        EXPECT_EQ(result, wxID_CANCEL);
    }
}

TEST_F(CompteWindow, ModifyStocksAccount)
{
    AddCurrentAccount("Courant", "Checking", 0);
    // A second current account, so there is something else to associate the stocks account with.
    AddCurrentAccount("Autre", "Checking", 1);
    AddStocksAccount("PEA", "Courant", 2);
    CompteDTX record = Record(true, "PEA");
    const int result = Run(record, [&](Compte& d, const Parts& f) {
        EXPECT_TRUE(f.associated->IsShown());
        EXPECT_EQ(f.associated->GetValue(), "Courant");
        EXPECT_FALSE(f.initialBalance->IsShown());
        EXPECT_FALSE(f.rankInstrument->IsShown());
        EXPECT_TRUE(f.ok->IsEnabled());
        // Looked up by its text, so the test does not depend on the order of the list.
        Choose(f.associated, f.associated->FindString("Autre"));
        ProcessPendingEvents();
        SaveWindowPng(&d, "compte_modify_stocks");
        Press(f.ok);
    });
    ASSERT_EQ(result, wxID_OK);
    // Read from the database rather than from the dialog's result, which proves the new
    // association was written.
    EXPECT_EQ(Text("SELECT CompteAssocie FROM ComptesTitres WHERE Compte = 'PEA'"), "Autre");
}

} // namespace
