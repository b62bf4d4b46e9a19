// The report parameters dialog's controls found as a person finds them, by the identifier each
// carries: the tests drive and read the dialog's screen, never its members.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/treectrl.h>

#include "reports/ReportParameters.h"
#include "support/DialogParts.h"

// Gives a test typed access to the dialog, each accessor pairing an identifier with the wxWidgets
// class the caller gets back. No control is stored in this class: the constructor hands the dialog
// to DialogParts, and an accessor asks Part for its control when it is called. The accessors do
// not depend on one another, so they may be called in any order while the dialog lives.
class ReportChoiceParts : public DialogParts {
public:
    // A const dialog is enough even for a test that clicks: the accessors are const but return
    // non-const controls.
    explicit ReportChoiceParts(const wxWindow& dialog) : DialogParts(dialog, "report parameters dialog") {}

    wxRadioButton* AllAccounts() const { return Part<wxRadioButton>(ReportParameters::ID_ALL_ACCOUNTS); }
    wxRadioButton* SelectedAccount() const { return Part<wxRadioButton>(ReportParameters::ID_SELECTED_ACCOUNT); }
    wxRadioButton* ConsolidatedAccounts() const
    {
        return Part<wxRadioButton>(ReportParameters::ID_CONSOLIDATED_ACCOUNTS);
    }
    // Accounts have both a list box and a tree, under separate identifiers, as third parties do
    // below; a test takes the one it means to drive.
    wxListBox* AccountList() const { return Part<wxListBox>(ReportParameters::ID_ACCOUNT_LIST); }
    wxTreeCtrl* AccountTree() const { return Part<wxTreeCtrl>(ReportParameters::ID_ACCOUNT_TREE); }
    wxBitmapButton* AccountPlus() const { return Part<wxBitmapButton>(ReportParameters::ID_ACCOUNT_PLUS); }
    wxRadioButton* AllThirdParties() const { return Part<wxRadioButton>(ReportParameters::ID_ALL_THIRD_PARTIES); }
    wxRadioButton* SelectedThirdParty() const
    {
        return Part<wxRadioButton>(ReportParameters::ID_SELECTED_THIRD_PARTY);
    }
    wxRadioButton* GroupedThirdParties() const
    {
        return Part<wxRadioButton>(ReportParameters::ID_GROUPED_THIRD_PARTIES);
    }
    wxListBox* ThirdPartyList() const { return Part<wxListBox>(ReportParameters::ID_THIRD_PARTY_LIST); }
    wxTreeCtrl* ThirdPartyTree() const { return Part<wxTreeCtrl>(ReportParameters::ID_THIRD_PARTY_TREE); }
    wxRadioButton* AllCategories() const { return Part<wxRadioButton>(ReportParameters::ID_ALL_CATEGORIES); }
    wxRadioButton* SelectedCategory() const { return Part<wxRadioButton>(ReportParameters::ID_SELECTED_CATEGORY); }
    wxRadioButton* GroupedCategories() const { return Part<wxRadioButton>(ReportParameters::ID_GROUPED_CATEGORIES); }
    // Categories have two trees and no list box here. A wxTreeItemId belongs to the tree that gave
    // it, so an item found in one must not be passed to the other.
    wxTreeCtrl* CategoryTree() const { return Part<wxTreeCtrl>(ReportParameters::ID_CATEGORY_TREE); }
    wxTreeCtrl* CategoryGroupTree() const { return Part<wxTreeCtrl>(ReportParameters::ID_CATEGORY_GROUP_TREE); }
    wxBitmapButton* SectionPlus() const { return Part<wxBitmapButton>(ReportParameters::ID_SECTION_PLUS); }
    wxButton* OkButton() const { return Part<wxButton>(wxID_OK); }
};
