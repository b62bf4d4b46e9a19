// The report parameters: which accounts, and which third parties or categories, a report covers;
// also the account chooser of the budget commands.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/treebase.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "reports/report_choice.h"

class FeatureWindows;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxListBox;
class wxRadioButton;
class wxSQLite3Database;
class wxTreeCtrl;
class wxTreeEvent;

// What the report parameters are opened on, filled by a report command; the dialog only reads it.
// The accounts and budgets it lists are read from the books' annual base, given beside the record.
class ReportParametersDTX : public wxObject {
public:
    ReportParametersDTX() = default;

    int fontSize = 0;
    const wxArrayString* categories = nullptr;       // may be null
    const wxArrayString* accounts = nullptr;         // the checking accounts
    const wxArrayString* accountGroups = nullptr;    // rows Group and Group:Member
    const wxArrayString* thirdPartyGroups = nullptr; // may be null
    const wxArrayString* categoryGroups = nullptr;   // may be null
    const wxArrayString* thirdParties = nullptr;     // may be null
    bool accountsOnly = false;
    bool withCategories = false;
    bool withThirdParties = false;
    wxString title;
    bool listCheckingAccounts = false;
    wxFont font;
    // Handed on to the groups editor.
    const wxArrayString* currencies = nullptr;
    const wxArrayString* groupKindLabels = nullptr;
    FeatureWindows* windows = nullptr; // opens the groups editor

private:
    wxDECLARE_DYNAMIC_CLASS(ReportParametersDTX);
};

// What the report parameters hand back: the choice made on OK, and whether the groups editor ran
// (it wrote what it changed to the base, whichever button closed the dialog).
struct ReportParametersResult {
    ReportSelection accountsChoice;
    ReportSelection tiersChoice;
    ReportSelection categoriesChoice;
    wxString groupName; // the account group chosen, empty otherwise
    bool groupsEdited = false;

    ReportChoice Choice() const { return {accountsChoice, tiersChoice, categoriesChoice}; }
};

// The caller fills the record, runs the dialog and reads the choices back; the controls and the
// state behind them are the dialog's own.
class ReportParameters : public PatternDialog {
public:
    enum {
        ID_REPORT_PARAMETERS = 10519,
        ID_ALL_ACCOUNTS = 10520,
        ID_SELECTED_ACCOUNT = 10521,
        ID_CONSOLIDATED_ACCOUNTS = 10522,
        ID_ACCOUNT_LIST = 10523,
        ID_ACCOUNT_TREE = 10524,
        ID_ACCOUNT_PLUS = 10525,
        ID_SECTION_PLUS = 10526,
        ID_ALL_THIRD_PARTIES = 10527,
        ID_SELECTED_THIRD_PARTY = 10528,
        ID_GROUPED_THIRD_PARTIES = 10529,
        ID_THIRD_PARTY_LIST = 10530,
        ID_THIRD_PARTY_TREE = 10531,
        ID_ALL_CATEGORIES = 10532,
        ID_SELECTED_CATEGORY = 10533,
        ID_GROUPED_CATEGORIES = 10534,
        ID_CATEGORY_TREE = 10535,
        ID_CATEGORY_GROUP_TREE = 10536,
    };

    ReportParameters() = default;
    ReportParameters(wxWindow* parent, const wxString& caption, const wxPoint& position = wxDefaultPosition,
                     const wxSize& size = wxSize(100, 300));
    bool Create(wxWindow* parent, const wxString& caption, const wxPoint& position, const wxSize& size);

    // books outlives the dialog.
    void SetRecord(const ReportParametersDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }
    const ReportParametersDTX& Record() const { return m_record; }
    // Writable for a stand-in that answers in the person's place.
    ReportParametersResult& Result() { return m_result; }

    bool TransferDataToWindow() override;
    // The account chooser over the budgets ends at once, cancelled, when no budget exists.
    int ShowModal() override;

private:
    void OnAccountRadio(wxCommandEvent& event);
    void OnAccountList(wxCommandEvent& event);
    void OnAccountTree(wxTreeEvent& event);
    void OnThirdPartyRadio(wxCommandEvent& event);
    void OnThirdPartyList(wxCommandEvent& event);
    void OnThirdPartyTree(wxTreeEvent& event);
    void OnCategoryRadio(wxCommandEvent& event);
    void OnCategoryTree(wxTreeEvent& event);
    void OnCategoryGroupTree(wxTreeEvent& event);
    void OnAccountPlus(wxCommandEvent& event);
    void OnSectionPlus(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    // True when every section shown holds a complete choice; OK follows it.
    bool ChoiceComplete() const;
    void UpdateOkButton();

    wxRadioButton* m_noAccount = nullptr; // hidden: lets the account buttons all start unset
    wxRadioButton* m_allAccounts = nullptr;
    wxRadioButton* m_selectedAccount = nullptr;
    wxRadioButton* m_consolidatedAccounts = nullptr;
    wxListBox* m_accountList = nullptr;
    wxTreeCtrl* m_accountTree = nullptr;
    wxBitmapButton* m_accountPlus = nullptr;
    wxRadioButton* m_allThirdParties = nullptr;
    wxRadioButton* m_selectedThirdParty = nullptr;
    wxRadioButton* m_groupedThirdParties = nullptr;
    wxListBox* m_thirdPartyList = nullptr;
    wxTreeCtrl* m_thirdPartyTree = nullptr;
    wxRadioButton* m_allCategories = nullptr;
    wxRadioButton* m_selectedCategory = nullptr;
    wxRadioButton* m_groupedCategories = nullptr;
    wxTreeCtrl* m_categoryTree = nullptr;
    wxTreeCtrl* m_categoryGroupTree = nullptr;
    wxBitmapButton* m_sectionPlus = nullptr;
    wxButton* m_okButton = nullptr;

    void CreateControls();
    void CreateThirdPartySection();
    void CreateCategorySection();
    void Relayout();
    bool ThirdPartySection() const { return m_thirdPartyList != nullptr; }
    bool CategorySection() const { return m_categoryTree != nullptr; }
    // A group chosen in a tree of groups: the item's parent must be the root. A member clicked is
    // refused with the message, and nothing stays chosen.
    void ChooseGroup(wxTreeCtrl* tree, const wxTreeItemId& root, wxTreeItemId& chosen, const wxTreeItemId& item,
                     const wxString& refusal);
    bool GroupHasMembers(const wxTreeItemId& chosen, wxTreeCtrl* tree, const wxArrayString* rows, GroupKind kind) const;
    void EditGroups(GroupKind kind);
    // The rows of a kind of groups: the dialog's own copy once the editor has run on them.
    const wxArrayString* GroupRows(GroupKind kind) const;

    // The annual base the books have open; null when none is.
    wxSQLite3Database* Base() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }

    ReportParametersDTX m_record;
    BooksHost* m_books = nullptr;
    ReportParametersResult m_result;
    // Accounts, third parties, categories: the copies the editor changes, and whether it ran.
    wxArrayString m_editedGroups[3];
    bool m_groupsCopied[3] = {false, false, false};
    wxBoxSizer* m_sectionRadios = nullptr;
    wxBoxSizer* m_sectionLists = nullptr;
    wxArrayString m_chooserAccounts;
    wxTreeItemId m_accountRoot, m_thirdPartyRoot, m_categoryRoot, m_categoryGroupRoot;
    wxTreeItemId m_accountGroup, m_thirdPartyGroup, m_categoryGroup; // the root when none is chosen
    bool m_settingTree = false;

    wxDECLARE_DYNAMIC_CLASS(ReportParameters);
    wxDECLARE_EVENT_TABLE();
};
