// The account editor's fields found as a person finds them: each carries its identifier, so a test
// looks it up in the window, not in the editor's members; and the gestures that fill a new account.
#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "refdata/Compte.h"
#include "support/RealInput.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"

struct AccountEditorParts {
    explicit AccountEditorParts(wxWindow* editor)
        : type(Find<wxComboBox>(editor, Compte::ID_TYPE_CHOICE)),
          typeWord(Find<wxStaticText>(editor, Compte::ID_TYPE_WORD)),
          name(Find<wxTextCtrl>(editor, Compte::ID_NAME)),
          associated(Find<wxComboBox>(editor, Compte::ID_ASSOCIATED_ACCOUNT)),
          currency(Find<wxComboBox>(editor, Compte::ID_CURRENCY)),
          generalLedger(Find<wxCheckBox>(editor, Compte::ID_GENERAL_LEDGER)),
          memberCards(Find<wxCheckBox>(editor, Compte::ID_MEMBER_CARDS)),
          monthStart(Find<wxTextCtrl>(editor, Compte::ID_MONTH_START)),
          monthEnd(Find<wxTextCtrl>(editor, Compte::ID_MONTH_END)),
          initialBalance(Find<wxTextCtrl>(editor, Compte::ID_INITIAL_BALANCE)),
          limit(Find<wxTextCtrl>(editor, Compte::ID_AUTHORIZED_LIMIT)),
          cardCutoff(Find<wxTextCtrl>(editor, Compte::ID_CARD_CUTOFF_DAY)),
          cardDebit(Find<wxTextCtrl>(editor, Compte::ID_CARD_DEBIT_DAY)),
          cardDebitMonthEnd(Find<wxCheckBox>(editor, Compte::ID_CARD_DEBIT_MONTH_END)),
          statement(Find<wxTextCtrl>(editor, Compte::ID_STATEMENT_DAY)),
          statementMonthEnd(Find<wxCheckBox>(editor, Compte::ID_STATEMENT_MONTH_END)),
          rankInstrument(Find<wxTextCtrl>(editor, Compte::ID_RANK_INSTRUMENT)),
          rankDate(Find<wxTextCtrl>(editor, Compte::ID_RANK_DATE)),
          rankAmount(Find<wxTextCtrl>(editor, Compte::ID_RANK_AMOUNT)),
          bank(Find<wxTextCtrl>(editor, Compte::ID_BANK)),
          activeYes(Find<wxRadioButton>(editor, Compte::ID_ACTIVE_YES)),
          activeNo(Find<wxRadioButton>(editor, Compte::ID_ACTIVE_NO)),
          number(Find<wxTextCtrl>(editor, Compte::ID_ACCOUNT_NUMBER)),
          ok(Find<wxButton>(editor, wxID_OK)),
          abandon(Find<wxButton>(editor, wxID_CANCEL)),
          okReason(Find<wxStaticText>(editor, Compte::ID_OK_REASON))
    {
    }

    wxComboBox* type;
    wxStaticText* typeWord;
    wxTextCtrl* name;
    wxComboBox* associated;
    wxComboBox* currency;
    wxCheckBox* generalLedger;
    wxCheckBox* memberCards;
    wxTextCtrl* monthStart;
    wxTextCtrl* monthEnd;
    wxTextCtrl* initialBalance;
    wxTextCtrl* limit;
    wxTextCtrl* cardCutoff;
    wxTextCtrl* cardDebit;
    wxCheckBox* cardDebitMonthEnd;
    wxTextCtrl* statement;
    wxCheckBox* statementMonthEnd;
    wxTextCtrl* rankInstrument;
    wxTextCtrl* rankDate;
    wxTextCtrl* rankAmount;
    wxTextCtrl* bank;
    wxRadioButton* activeYes;
    wxRadioButton* activeNo;
    wxTextCtrl* number;
    wxButton* ok;
    wxButton* abandon;
    wxStaticText* okReason;

    // The place in the type list of the word shown for that (English) type; wxNOT_FOUND when absent.
    int TypeIndex(const wxString& englishType) const { return type->FindString(wxGetTranslation(englishType), true); }

private:
    template <class Control>
    static Control* Find(wxWindow* editor, int id)
    {
        auto* control = dynamic_cast<Control*>(editor->FindWindow(id));
        EXPECT_NE(control, nullptr) << "no field " << id << " in the account editor";
        return control;
    }
};

// A new account of that (English) type typed into the shown editor as a person does: the type
// picked from its list, then each field the type shows filled in; the name is typed over whatever
// the capital of its first letter leaves. Returns whether OK then takes it.
inline bool FillNewAccount(const AccountEditorParts& editor, const wxString& name, const wxString& englishType)
{
    const int index = editor.TypeIndex(englishType);
    EXPECT_NE(index, wxNOT_FOUND) << englishType;
    if (index == wxNOT_FOUND || !ChooseComboItem(editor.type, index))
        return false;
    const wxString capitalised = name.Left(1).Upper() + name.Mid(1);
    if (!TypeIntoUntil(editor.name, name, [&] { return editor.name->GetValue() == capitalised; }))
        return false;
    const std::pair<wxTextCtrl*, const char*> fields[] = {{editor.initialBalance, "0"}, {editor.cardCutoff, "0"},
                                                          {editor.cardDebit, "99"},     {editor.statement, "5"},
                                                          {editor.bank, "Banque"}};
    for (const auto& [field, text] : fields)
        if (field->IsShown() && !TypeInto(field, text))
            return false;
    return WaitFor([&] { return editor.ok->IsEnabled(); });
}

// In a wxTEST_DIALOG sequence: the account editor shown on an account, a new name typed over the
// one shown, and OK pressed.
inline ActInDialog<Compte> RenameInAccountEditor(const wxString& name)
{
    return ActInDialog<Compte>([name](Compte& editor) {
        const AccountEditorParts parts(&editor);
        if (TypeInto(parts.name, name)) {
            EXPECT_TRUE(PressButton(parts.ok));
        }
    });
}
