// The account editor as a person uses it: each account type shows its own fields, OK waits for a
// complete account, typed checks answer at once, and a refused or failed save keeps the form open.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include "account_window_support.h"
#include "refdata/Compte.h"
#include "store/amounts.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

class CompteWindow : public AccountWindowFixture {
protected:
    CompteDTX Record(bool modify, const wxString& name = wxEmptyString)
    {
        CompteDTX record;
        record.db = &base;
        record.generalDb = &general;
        record.accounts = &accounts;
        record.accountTypes = &accountTypes;
        record.checkingAccounts = &checking;
        record.stockAccounts = &stocks;
        record.consolidatedAccounts = &consolidated;
        record.groupKindLabels = &kindLabels;
        record.dbTermsEnglish = &termsEnglish;
        record.dbTermsLocal = &termsLocal;
        record.font = font;
        record.boxFont = boxFont;
        record.comma = true;
        record.modify = modify;
        record.accountName = name;
        return record;
    }

    // The opener's sequence; the record comes back on OK only.
    int Run(CompteDTX& record, const std::function<void(Compte&)>& whileShown)
    {
        Compte dialog(nullptr, "Account", wxDefaultPosition, wxSize(800, 800));
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] { whileShown(dialog); });
        if (result == wxID_OK)
            record = dialog.Record();
        return result;
    }
};

using Step = std::function<void(Compte&)>;

struct TypeCase {
    const char* type;
    std::vector<Step> steps;                             // each one still leaves OK disabled but the last
    std::function<std::vector<wxWindow*>(Compte&)> shown;
    std::function<std::vector<wxWindow*>(Compte&)> hidden;
    const char* stored;                                  // what the base then holds, as the check query returns it
    const char* query;
};

Step Typing(wxTextCtrl* Compte::*field, const char* text)
{
    return [field, text](Compte& d) { Type(d.*field, text); };
}

// The name typed as a person types it: a first letter, then the rest.
Step TypingName()
{
    return [](Compte& d) {
        Type(d.m_nameText, "c");
        d.m_nameText->AppendText("ompte d'Anne");
    };
}

std::vector<Step> CurrentAccountSteps()
{
    return {TypingName(), Typing(&Compte::m_initialBalanceText, "1234,5"),
            Typing(&Compte::m_cardCutoffText, "0"),        Typing(&Compte::m_cardDebitText, "99"),
            Typing(&Compte::m_bankText, "Banque"),         Typing(&Compte::m_statementText, "5")};
}

TEST_F(CompteWindow, EachTypeShowsItsFieldsAndOkWaitsForACompleteAccount)
{
    AddCurrentAccount("Courant", "Checking", 0);
    const auto currentFields = [](Compte& d) {
        return std::vector<wxWindow*>{d.m_nameText,    d.m_initialBalanceText, d.m_cardCutoffText, d.m_cardDebitText,
                                      d.m_bankText,    d.m_statementText,      d.m_rankInstrumentText,
                                      d.m_currencyChoice, d.m_numberText,      d.m_activeYes};
    };
    const char* const currentQuery =
        "SELECT Type || '/' || SoldeInitial || '/' || CardDebitDay || '/' || JourReleve || '/' || Currency || '/' || "
        "MonthStartOfExercise || '-' || MonthEndOfExercise FROM ComptesCourants WHERE Compte = 'Compte d''Anne'";

    std::vector<TypeCase> cases;
    cases.push_back({"Checking", CurrentAccountSteps(), currentFields,
                     [](Compte& d) { return std::vector<wxWindow*>{d.m_associatedChoice, d.m_limitText, d.m_monthStartText}; },
                     "Checking/123450/99/5/EUR/1-12", currentQuery});
    cases.push_back({"Savings", CurrentAccountSteps(), currentFields,
                     [](Compte& d) { return std::vector<wxWindow*>{d.m_associatedChoice, d.m_limitText}; },
                     "Savings/123450/99/5/EUR/1-12", currentQuery});
    {
        std::vector<Step> steps = CurrentAccountSteps();
        steps.insert(steps.begin(), {Typing(&Compte::m_monthStartText, "7"), Typing(&Compte::m_monthEndText, "6")});
        cases.push_back({"Checking Pro", steps,
                         [currentFields](Compte& d) {
                             std::vector<wxWindow*> shown = currentFields(d);
                             shown.insert(shown.end(), {d.m_monthStartText, d.m_monthEndText});
                             return shown;
                         },
                         [](Compte& d) { return std::vector<wxWindow*>{d.m_associatedChoice, d.m_limitText}; },
                         "Checking Pro/123450/99/5/EUR/7-6", currentQuery});
    }
    {
        std::vector<Step> steps = CurrentAccountSteps();
        steps.insert(steps.begin(), Typing(&Compte::m_limitText, "1 000,5"));
        cases.push_back({"Loan", steps,
                         [currentFields](Compte& d) {
                             std::vector<wxWindow*> shown = currentFields(d);
                             shown.push_back(d.m_limitText);
                             return shown;
                         },
                         [](Compte& d) { return std::vector<wxWindow*>{d.m_associatedChoice, d.m_monthStartText}; },
                         "Loan/100050", "SELECT Type || '/' || AuthorizedLimit FROM ComptesCourants WHERE Compte = 'Compte d''Anne'"});
    }
    cases.push_back({"Life Insurance",
                     {TypingName(), Typing(&Compte::m_initialBalanceText, "500"),
                      Typing(&Compte::m_bankText, "Assureur")},
                     [](Compte& d) {
                         return std::vector<wxWindow*>{d.m_nameText, d.m_initialBalanceText, d.m_bankText, d.m_currencyChoice,
                                                       d.m_activeYes, d.m_numberText};
                     },
                     [](Compte& d) {
                         return std::vector<wxWindow*>{d.m_cardCutoffText, d.m_cardDebitText, d.m_statementText,
                                                       d.m_rankInstrumentText, d.m_associatedChoice, d.m_limitText};
                     },
                     "Life Insurance/50000/EUR",
                     "SELECT Type || '/' || SoldeInitial || '/' || Currency FROM ComptesCourants WHERE Compte = 'Compte d''Anne'"});
    cases.push_back({"Stocks",
                     {TypingName(), Typing(&Compte::m_bankText, "Courtier"),
                      [](Compte& d) { Choose(d.m_associatedChoice, 0); }},
                     [](Compte& d) {
                         return std::vector<wxWindow*>{d.m_nameText, d.m_associatedChoice, d.m_bankText, d.m_activeYes,
                                                       d.m_numberText};
                     },
                     [](Compte& d) {
                         return std::vector<wxWindow*>{d.m_initialBalanceText, d.m_cardCutoffText, d.m_cardDebitText,
                                                       d.m_limitText};
                     },
                     "Stocks/Courant/1",
                     "SELECT Type || '/' || CompteAssocie || '/' || Rank FROM ComptesTitres WHERE Compte = 'Compte d''Anne'"});

    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        CompteDTX record = Record(false);
        const int result = Run(record, [&](Compte& d) {
            EXPECT_FALSE(d.m_okButton->IsEnabled()); // no type chosen yet
            EXPECT_FALSE(d.m_nameText->IsShown());
            const int index = d.typeNames.Index(c.type);
            ASSERT_NE(index, wxNOT_FOUND);
            Choose(d.m_typeChoice, index);
            ProcessPendingEvents();
            for (wxWindow* window : c.shown(d))
                EXPECT_TRUE(window->IsShown()) << window->GetId();
            for (wxWindow* window : c.hidden(d))
                EXPECT_FALSE(window->IsShown()) << window->GetId();
            for (const Step& step : c.steps) {
                EXPECT_FALSE(d.m_okButton->IsEnabled());
                step(d);
            }
            EXPECT_TRUE(d.m_okButton->IsEnabled());
            // Months other than January to December bring the association boxes.
            EXPECT_EQ(d.m_generalLedgerCheck->IsShown(), wxString(c.type) == "Checking Pro");
            EXPECT_EQ(d.m_nameText->GetValue(), "Compte d'Anne"); // first letter turned to upper case
            ProcessPendingEvents();
            wxString shot = wxString("compte_new_") + wxString(c.type).Lower();
            shot.Replace(" ", "_");
            SaveWindowPng(&d, shot);
            Press(d.m_okButton);
        });
        ASSERT_EQ(result, wxID_OK);
        EXPECT_EQ(record.accountName, "Compte d'Anne");
        EXPECT_EQ(record.accountType, c.type);
        EXPECT_EQ(Text(c.query), c.stored);
        EXPECT_EQ(accounts.Last(), "Compte d'Anne");

        // Back to one account for the next type.
        base.ExecuteUpdate("DELETE FROM ComptesCourants WHERE Compte <> 'Courant'");
        base.ExecuteUpdate("DELETE FROM ComptesTitres");
        base.ExecuteUpdate("DELETE FROM TousLesComptes WHERE Compte <> 'Courant'");
        for (wxArrayString* list : {&accounts, &accountTypes, &checking})
            while (list->size() > 1)
                list->RemoveAt(list->size() - 1);
        stocks.clear();
    }
}

TEST_F(CompteWindow, NoStocksAccountBeforeACurrentAccount)
{
    CompteDTX record = Record(false);
    Run(record, [](Compte& d) {
        EXPECT_EQ(d.typeNames.Index("Stocks"), wxNOT_FOUND);
        EXPECT_NE(d.typeNames.Index("Checking"), wxNOT_FOUND);
        EXPECT_EQ(d.m_typeChoice->GetCount(), 5u);
        d.EndModal(wxID_CANCEL);
    });
}

TEST_F(CompteWindow, TypedChecksAnswerAtOnce)
{
    AddCurrentAccount("Courant", "Checking", 0);
    CompteDTX record = Record(false);
    Run(record, [&](Compte& d) {
        // A wrong value stays as typed, shown refused in its field with its reason, OK off: no
        // message box takes the keys.
        const auto expectRefused = [&](wxTextCtrl* field, const wxString& typed, const wxString& reason) {
            SCOPED_TRACE(typed + " " + reason);
            EXPECT_EQ(field->GetValue(), typed);
            EXPECT_EQ(field->GetToolTipText(), reason);
            EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 0, 0));
            EXPECT_FALSE(d.m_okButton->IsEnabled());
        };
        Choose(d.m_typeChoice, d.typeNames.Index("Checking"));
        Type(d.m_nameText, "Courant");
        expectRefused(d.m_nameText, "Courant", "Account already exists");
        Type(d.m_nameText, "");
        Type(d.m_nameText, "x");
        EXPECT_EQ(d.m_nameText->GetValue(), "X");
        EXPECT_EQ(d.m_nameText->GetToolTipText(), "");

        Type(d.m_cardCutoffText, "32");
        expectRefused(d.m_cardCutoffText, "32", "Wrong value: Card cutoff day");
        Type(d.m_cardCutoffText, "3");
        Type(d.m_cardDebitText, "99");
        EXPECT_TRUE(d.m_cardDebitMonthEnd->GetValue());
        // Ticked again by hand, the box empties the day.
        Tick(d.m_cardDebitMonthEnd, false);
        Tick(d.m_cardDebitMonthEnd, true);
        EXPECT_EQ(d.m_cardDebitText->GetValue(), "");
        Type(d.m_statementText, "99");
        expectRefused(d.m_statementText, "99", "Wrong value: Bank statement day");
        Type(d.m_statementText, "a");
        expectRefused(d.m_statementText, "a", "Must be a number");
        Type(d.m_statementText, "12");
        Type(d.m_initialBalanceText, "10");
        Type(d.m_bankText, "Banque");
        EXPECT_TRUE(d.m_okButton->IsEnabled());
        EXPECT_EQ(d.m_statementText->GetToolTipText(), "");

        Type(d.m_rankAmountText, "4");
        expectRefused(d.m_rankAmountText, "4", "Acceptable values: 1, 2 or 3");
        Type(d.m_rankAmountText, "2");
        expectRefused(d.m_rankAmountText, "2", "Each of the values 1, 2 and 3 must be present once");
        Type(d.m_rankAmountText, "3");
        EXPECT_EQ(d.m_rankAmountText->GetToolTipText(), "");
        EXPECT_TRUE(d.m_okButton->IsEnabled());

        // A refused day keeps OK disabled until it is mended.
        Type(d.m_cardDebitText, "32");
        expectRefused(d.m_cardDebitText, "32", "Wrong value: Card debit day");
        Type(d.m_cardDebitText, "5");
        EXPECT_TRUE(d.m_okButton->IsEnabled());
        Type(d.m_statementText, "-1");
        expectRefused(d.m_statementText, "-1", "Wrong value: Bank statement day");
        Type(d.m_statementText, "12");

        // An amount beyond what the program carries, or no amount, stays as typed, refused where it
        // is typed: no message box, no digit lost.
        Type(d.m_initialBalanceText, "1000000000000");
        EXPECT_EQ(d.m_initialBalanceText->GetValue(), "1000000000000");
        EXPECT_EQ(d.m_initialBalanceText->GetToolTipText(), AmountRefusalMessage(AmountRefusal::TooLarge));
        EXPECT_FALSE(d.m_okButton->IsEnabled());
        Type(d.m_initialBalanceText, "1e3");
        EXPECT_EQ(d.m_initialBalanceText->GetValue(), "1e3");
        EXPECT_EQ(d.m_initialBalanceText->GetToolTipText(), AmountRefusalMessage(AmountRefusal::NotAnAmount));
        EXPECT_FALSE(d.m_okButton->IsEnabled());
        Type(d.m_initialBalanceText, "10");

        // A typed currency is only checked while typed: not three letters, no OK.
        const int currencies = general.ExecuteScalar("SELECT COUNT(*) FROM Currencies");
        d.m_currencyChoice->SetSelection(wxNOT_FOUND);
        d.m_currencyChoice->SetValue("x'y");
        EXPECT_FALSE(d.m_okButton->IsEnabled());
        d.m_currencyChoice->SetValue("chf");
        EXPECT_TRUE(d.m_okButton->IsEnabled());
        EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Currencies"), currencies);
        Press(wxStaticCast(d.FindWindow(wxID_CANCEL), wxButton)); // Abandon
    });
    // Abandoned: nothing saved, in either base.
    EXPECT_EQ(Text("SELECT COUNT(*) FROM ComptesCourants"), "1");
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Currencies WHERE upper(Currency) IN ('CHF', 'X''Y')"), 0);
}

// Keys pressed on the keyboard into a field, as a person types them.
void TypeKeys(wxTextCtrl* field, const wxString& keys)
{
    field->GetParent()->Raise();
    field->SetFocus();
    field->SetInsertionPointEnd();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == field; }));
    // A key has done its work once the field sees it released (the field may refuse the character,
    // so its text cannot tell); Shift comes and goes around some of them.
    int released = 0;
    const auto countRelease = [&](wxKeyEvent& event) {
        const int code = event.GetKeyCode();
        released += code != WXK_SHIFT && code != WXK_CONTROL && code != WXK_ALT;
        event.Skip();
    };
    field->Bind(wxEVT_KEY_UP, countRelease);
    wxUIActionSimulator keyboard;
    int sent = 0;
    for (const wxUniChar key : keys) {
        keyboard.Char(static_cast<int>(key.GetValue()));
        ++sent;
        EXPECT_TRUE(WaitFor([&] { return released == sent; })) << "key " << sent << " never reached the field";
    }
    field->Unbind(wxEVT_KEY_UP, countRelease);
}

// An amount typed with a thousands mark and a decimal mark, in either separator preference, is
// stored as it reads; so is one pasted whole.
TEST_F(CompteWindow, AmountsTypedWithBothSeparatorsAreReadAsWritten)
{
    AddCurrentAccount("Courant", "Checking", 0);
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
        const wxString name = wxString::Format("Compte %d", ++n);
        const int result = Run(record, [&](Compte& d) {
            Choose(d.m_typeChoice, d.typeNames.Index("Savings"));
            for (const Step& step : CurrentAccountSteps())
                step(d);
            d.m_nameText->ChangeValue(name);
            d.m_initialBalanceText->Clear();
            if (c.pasted)
                Type(d.m_initialBalanceText, c.typed);
            else
                TypeKeys(d.m_initialBalanceText, c.typed);
            EXPECT_EQ(d.m_initialBalanceText->GetValue(), c.shown);
            EXPECT_TRUE(d.m_okButton->IsEnabled());
            Press(d.m_okButton);
        });
        ASSERT_EQ(result, wxID_OK);
        EXPECT_EQ(Text("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = '" + name + "'"), "123456");
    }
}

// The currency typed rather than picked is the account's, and joins the list when OK saves it.
TEST_F(CompteWindow, TypedCurrencyIsWrittenAtOkOnly)
{
    AddCurrentAccount("Courant", "Checking", 0);
    CompteDTX record = Record(false);
    const int result = Run(record, [&](Compte& d) {
        Choose(d.m_typeChoice, d.typeNames.Index("Savings"));
        for (const Step& step : CurrentAccountSteps())
            step(d);
        d.m_currencyChoice->SetSelection(wxNOT_FOUND);
        d.m_currencyChoice->SetValue("nok");
        EXPECT_TRUE(d.m_okButton->IsEnabled());
        ProcessPendingEvents();
        SaveWindowPng(&d, "compte_typed_currency");
        EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Currencies WHERE upper(Currency) = 'NOK'"), 0);
        Press(d.m_okButton);
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(Text("SELECT Currency FROM ComptesCourants WHERE Compte = 'Compte d''Anne'"), "NOK");
    EXPECT_EQ(Text("SELECT Currency FROM TousLesComptes WHERE Compte = 'Compte d''Anne'"), "NOK");
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Currencies WHERE Currency = 'NOK'"), 1);
}

TEST_F(CompteWindow, ModifyShowsTheStoredAccountAndRefusedOrFailedSavesKeepItOpen)
{
    AddCurrentAccount("Courant", "Checking", 0);
    AddCurrentAccount(wxString::FromUTF8("Prêt"), "Loan", 1);
    CompteDTX record = Record(true, wxString::FromUTF8("Prêt"));
    const int result = Run(record, [&](Compte& d) {
        EXPECT_FALSE(d.m_typeChoice->IsShown());
        EXPECT_TRUE(d.m_typeLabel->IsShown());
        EXPECT_EQ(d.m_typeLabel->GetLabel(), "Loan");
        EXPECT_EQ(d.m_nameText->GetValue(), wxString::FromUTF8("Prêt"));
        EXPECT_TRUE(d.m_limitText->IsShown());
        EXPECT_EQ(d.m_limitText->GetValue(), "25000,00");
        EXPECT_EQ(d.m_initialBalanceText->GetValue(), "100,00");
        EXPECT_TRUE(d.m_statementMonthEnd->GetValue());
        EXPECT_EQ(d.m_statementText->GetValue(), "");
        EXPECT_TRUE(d.m_cardDebitMonthEnd->GetValue());
        EXPECT_FALSE(d.m_generalLedgerCheck->IsShown());
        EXPECT_TRUE(d.m_okButton->IsEnabled());
        ProcessPendingEvents();
        SaveWindowPng(&d, "compte_modify_loan");

        // A rename onto another account is refused, and the form stays.
        Type(d.m_nameText, "Courant");
        wxTEST_DIALOG(Press(d.m_okButton), wxExpectModal<wxMessageDialog>(wxOK).Describe("Account already exists"));
        EXPECT_TRUE(IsStillModal(d));

        // A failed write says so, and the form stays.
        base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON TousLesComptes BEGIN SELECT RAISE(ABORT, 'no'); END");
        Type(d.m_nameText, "Emprunt");
        wxTEST_DIALOG(Press(d.m_okButton), wxExpectModal<wxMessageDialog>(wxOK).Describe("Update failed"));
        EXPECT_TRUE(IsStillModal(d));
        base.ExecuteUpdate("DROP TRIGGER refuse");

        Pick(d.m_activeNo);
        Press(d.m_okButton);
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(record.accountName, "Emprunt");
    EXPECT_EQ(record.authorizedLimitCents, 2500000);
    EXPECT_FALSE(record.activeChoice);
    EXPECT_EQ(Text("SELECT AuthorizedLimit || '/' || Modifiable FROM ComptesCourants WHERE Compte = 'Emprunt'"), "2500000/N");
    EXPECT_EQ(Joined(accounts), "Courant|Emprunt");
}

// Typed key by key, a wrong day or rank stays whole in its field (a message box would have taken
// the keys that follow), shown refused with its reason and OK off, until a right value is typed.
TEST_F(CompteWindow, WrongDaysAndRanksTypedByKeysAreRefusedInTheirField)
{
    struct Case {
        wxTextCtrl* Compte::*field;
        const char* wrong;
        const char* reason;
        const char* right;
    };
    const Case cases[] = {
        {&Compte::m_cardCutoffText, "32", "Wrong value: Card cutoff day", "25"},
        {&Compte::m_cardDebitText, "4x", "Must be a number", "5"},
        {&Compte::m_cardDebitText, "32", "Wrong value: Card debit day", "5"},
        {&Compte::m_statementText, "1a", "Must be a number", "12"},
        {&Compte::m_statementText, "99", "Wrong value: Bank statement day", "12"},
        {&Compte::m_rankDateText, "7", "Acceptable values: 1, 2 or 3", "2"},
        {&Compte::m_rankDateText, "1", "Each of the values 1, 2 and 3 must be present once", "2"},
    };
    CompteDTX record = Record(false);
    const int result = Run(record, [&](Compte& d) {
        Choose(d.m_typeChoice, d.typeNames.Index("Checking"));
        ASSERT_TRUE(TypeInto(d.m_nameText, "Livret"));
        ASSERT_TRUE(TypeInto(d.m_initialBalanceText, "10"));
        ASSERT_TRUE(TypeInto(d.m_bankText, "Banque"));
        ASSERT_TRUE(TypeInto(d.m_cardCutoffText, "25"));
        ASSERT_TRUE(TypeInto(d.m_cardDebitText, "5"));
        ASSERT_TRUE(TypeInto(d.m_statementText, "12"));
        ASSERT_TRUE(d.m_okButton->IsEnabled());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.reason);
            wxTextCtrl* field = d.*c.field;
            ASSERT_TRUE(TypeInto(field, c.wrong));
            EXPECT_EQ(field->GetValue(), c.wrong);
            EXPECT_EQ(field->GetToolTipText(), c.reason);
            EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 0, 0));
            EXPECT_FALSE(d.m_okButton->IsEnabled());
            ASSERT_TRUE(TypeInto(field, c.right));
            EXPECT_EQ(field->GetToolTipText(), "");
            EXPECT_TRUE(d.m_okButton->IsEnabled());
        }
        Press(d.m_okButton);
    });
    EXPECT_EQ(result, wxID_OK);
}

// A stored amount is shown with the decimal mark the preferences name, as it is read back.
TEST_F(CompteWindow, ModifyShowsStoredAmountsWithThePreferredMark)
{
    AddCurrentAccount(wxString::FromUTF8("Prêt"), "Loan", 1);
    for (const bool comma : {true, false}) {
        SCOPED_TRACE(comma);
        CompteDTX record = Record(true, wxString::FromUTF8("Prêt"));
        record.comma = comma;
        Run(record, [&](Compte& d) {
            EXPECT_EQ(d.m_limitText->GetValue(), comma ? "25000,00" : "25000.00");
            EXPECT_EQ(d.m_initialBalanceText->GetValue(), comma ? "100,00" : "100.00");
            EXPECT_EQ(d.m_initialBalanceText->GetToolTipText(), "");
            EXPECT_TRUE(d.m_okButton->IsEnabled());
            d.EndModal(wxID_CANCEL);
        });
    }
}

TEST_F(CompteWindow, ModifyStocksAccount)
{
    AddCurrentAccount("Courant", "Checking", 0);
    AddCurrentAccount("Autre", "Checking", 1);
    AddStocksAccount("PEA", "Courant", 2);
    CompteDTX record = Record(true, "PEA");
    const int result = Run(record, [&](Compte& d) {
        EXPECT_TRUE(d.m_associatedChoice->IsShown());
        EXPECT_EQ(d.m_associatedChoice->GetValue(), "Courant");
        EXPECT_FALSE(d.m_initialBalanceText->IsShown());
        EXPECT_FALSE(d.m_rankInstrumentText->IsShown());
        EXPECT_TRUE(d.m_okButton->IsEnabled());
        Choose(d.m_associatedChoice, d.m_associatedChoice->FindString("Autre"));
        ProcessPendingEvents();
        SaveWindowPng(&d, "compte_modify_stocks");
        Press(d.m_okButton);
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(Text("SELECT CompteAssocie FROM ComptesTitres WHERE Compte = 'PEA'"), "Autre");
}

} // namespace
