// Window-test helpers for the account dialogs: a data folder with both bases, and a person's gestures.
#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "account_fixture.h"
#include "refdata/fiscal_year.h"
#include "store/general_base.h"
#include "support/RealInput.h"
#include "view/BooksHost.h"

// The annual base of the fixture plus the general base, exercise January to December.
class AccountWindowFixture : public AnnualBaseFixture {
protected:
    // gtest skips the test body after a fatal failure in SetUp, so a test never starts with a
    // general base that failed to open or lacks its exercise months. The base class runs first
    // because the general base is created in the folder used here.
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        ASSERT_TRUE(OpenOrCreateGeneralBase(general, folder.Path(), "Ravelund").ok);
        ASSERT_TRUE(StoreExerciseMonths(general, 1, 12));
        font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        boxFont = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS).Bold());
    }

    // Name, type and rank vary; the other columns are fixed values shared by the accounts added
    // here. The account is also mirrored into TousLesComptes and the arrays, so the base and the
    // lists handed to a dialog agree.
    void AddCurrentAccount(const wxString& name, const wxString& type, int rank)
    {
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, RANK, Type, Etablissement, "
            "NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, Currency, AuthorizedLimit) "
            "VALUES (?, 10000, '0', '99', ?, ?, 'Banque', '', 'Y', 'Y', 'Y', '99', 'EUR', 2500000)");
        insert.Bind(1, name);
        insert.Bind(2, rank);
        insert.Bind(3, type);
        insert.ExecuteUpdate();
        AddToAll(name, type, rank);
        checking.push_back(name);
    }

    void AddStocksAccount(const wxString& name, const wxString& associated, int rank)
    {
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO ComptesTitres (Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank, CompteAssocie) "
            "VALUES (?, 'Courtier', '', 'N', 'Stocks', 'Y', ?, ?)");
        insert.Bind(1, name);
        insert.Bind(2, rank);
        insert.Bind(3, associated);
        insert.ExecuteUpdate();
        AddToAll(name, "Stocks", rank);
        stocks.push_back(name);
    }

    // Keeps accounts and accountTypes parallel: index i in one describes index i in the other, so
    // both must be appended together.
    void AddToAll(const wxString& name, const wxString& type, int rank)
    {
        wxSQLite3Statement all = base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, ?, ?)");
        all.Bind(1, name);
        all.Bind(2, type);
        all.Bind(3, rank);
        all.ExecuteUpdate();
        accounts.push_back(name);
        accountTypes.push_back(type);
    }

    wxSQLite3Database general;
    // Holds pointers to both bases. Being declared after general, it is destroyed before it.
    BooksOnBases books{&base, &general}; // the bases the frame opens the dialogs on
    wxFont font;
    wxFont boxFont;
    // The helpers above fill accounts, accountTypes, checking and stocks; the other arrays start
    // empty and are left to the test.
    wxArrayString accounts, accountTypes, checking, stocks, consolidated, kindLabels, termsEnglish, termsLocal;
};

// Typed as a person types: the field clicked, what it holds selected, the keys pressed.
inline void Type(wxTextCtrl* field, const wxString& text)
{
    // A gesture that fails is recorded as a non-fatal failure, so the test carries on. The failure
    // is reported at this line, not at the caller's.
    EXPECT_TRUE(TypeInto(field, text));
}

inline void Choose(wxComboBox* combo, int index)
{
    EXPECT_TRUE(ChooseComboItem(combo, index));
}

inline void Tick(wxCheckBox* box, bool ticked)
{
    EXPECT_TRUE(TickCheckBox(box, ticked));
}

inline void Pick(wxRadioButton* radio)
{
    EXPECT_TRUE(ChooseRadioButton(radio));
}

inline void Press(wxButton* button)
{
    EXPECT_TRUE(PressButton(button));
}

// A single click selects the line; with twice set, the same line gets a double click instead.
inline void ClickLine(wxListBox* list, int line, bool twice = false)
{
    EXPECT_TRUE(twice ? DoubleClickListBoxItem(list, line) : ChooseListBoxItem(list, line));
}
