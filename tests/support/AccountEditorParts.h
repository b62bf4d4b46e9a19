// The account dialogs' controls found as a person finds them: each carries its identifier, so a test
// looks it up in the window, not in the dialog's members; and the gestures that fill a new account.
#pragma once

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "refdata/Compte.h"
#include "refdata/GestionComptes.h"
#include "support/DialogParts.h"
#include "support/RealInput.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"

struct AccountEditorParts {
    explicit AccountEditorParts(wxWindow* editor)
        : type(DialogPart<wxComboBox>(editor, Compte::ID_TYPE_CHOICE)),
          typeWord(DialogPart<wxStaticText>(editor, Compte::ID_TYPE_WORD)),
          name(DialogPart<wxTextCtrl>(editor, Compte::ID_NAME)),
          associated(DialogPart<wxComboBox>(editor, Compte::ID_ASSOCIATED_ACCOUNT)),
          currency(DialogPart<wxComboBox>(editor, Compte::ID_CURRENCY)),
          generalLedger(DialogPart<wxCheckBox>(editor, Compte::ID_GENERAL_LEDGER)),
          memberCards(DialogPart<wxCheckBox>(editor, Compte::ID_MEMBER_CARDS)),
          monthStart(DialogPart<wxTextCtrl>(editor, Compte::ID_MONTH_START)),
          monthEnd(DialogPart<wxTextCtrl>(editor, Compte::ID_MONTH_END)),
          initialBalance(DialogPart<wxTextCtrl>(editor, Compte::ID_INITIAL_BALANCE)),
          limit(DialogPart<wxTextCtrl>(editor, Compte::ID_AUTHORIZED_LIMIT)),
          cardCutoff(DialogPart<wxTextCtrl>(editor, Compte::ID_CARD_CUTOFF_DAY)),
          cardDebit(DialogPart<wxTextCtrl>(editor, Compte::ID_CARD_DEBIT_DAY)),
          cardDebitMonthEnd(DialogPart<wxCheckBox>(editor, Compte::ID_CARD_DEBIT_MONTH_END)),
          statement(DialogPart<wxTextCtrl>(editor, Compte::ID_STATEMENT_DAY)),
          statementMonthEnd(DialogPart<wxCheckBox>(editor, Compte::ID_STATEMENT_MONTH_END)),
          rankInstrument(DialogPart<wxTextCtrl>(editor, Compte::ID_RANK_INSTRUMENT)),
          rankDate(DialogPart<wxTextCtrl>(editor, Compte::ID_RANK_DATE)),
          rankAmount(DialogPart<wxTextCtrl>(editor, Compte::ID_RANK_AMOUNT)),
          bank(DialogPart<wxTextCtrl>(editor, Compte::ID_BANK)),
          activeYes(DialogPart<wxRadioButton>(editor, Compte::ID_ACTIVE_YES)),
          activeNo(DialogPart<wxRadioButton>(editor, Compte::ID_ACTIVE_NO)),
          number(DialogPart<wxTextCtrl>(editor, Compte::ID_ACCOUNT_NUMBER)),
          ok(DialogPart<wxButton>(editor, wxID_OK)),
          abandon(DialogPart<wxButton>(editor, wxID_CANCEL)),
          okReason(DialogPart<wxStaticText>(editor, Compte::ID_OK_REASON))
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
};

// Accounts management: the list of accounts and its buttons.
struct AccountsManagementParts {
    explicit AccountsManagementParts(wxWindow* dialog)
        : list(DialogPart<wxListBox>(dialog, GestionComptes::ID_ACCOUNT_LIST)),
          up(DialogPart<wxBitmapButton>(dialog, GestionComptes::ID_UP)),
          down(DialogPart<wxBitmapButton>(dialog, GestionComptes::ID_DOWN)),
          newAccount(DialogPart<wxButton>(dialog, GestionComptes::ID_NEW_ACCOUNT)),
          modify(DialogPart<wxButton>(dialog, GestionComptes::ID_MODIFY)),
          remove(DialogPart<wxButton>(dialog, GestionComptes::ID_DELETE)),
          apply(DialogPart<wxButton>(dialog, wxID_OK)),
          abandon(DialogPart<wxButton>(dialog, wxID_CANCEL))
    {
    }

    wxListBox* list;
    wxBitmapButton* up;
    wxBitmapButton* down;
    wxButton* newAccount;
    wxButton* modify;
    wxButton* remove;
    wxButton* apply;
    wxButton* abandon;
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
