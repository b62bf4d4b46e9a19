// The groups editor: groups of categories, third parties or accounts, and consolidated accounts,
// created, extended and deleted, each change written to the annual base at once.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/treebase.h>

#include "view/BooksHost.h"
#include "view/CompositesRecord.h"
#include "view/DialogPattern.h"
#include "refdata/group_tables.h"

class wxBitmapButton;
class wxButton;
class wxChoice;
class wxListBox;
class wxSQLite3Database;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

class Composites : public PatternDialog {
public:
    enum {
        ID_COMPOSITES = 10193,
        ID_CURRENCY_CHOICE = 10194,
        ID_CANDIDATE_TREE = 10195,
        ID_CANDIDATE_LIST = 10196,
        ID_ADD_MEMBER = 10197,
        ID_GROUP_TREE = 10198,
        ID_GROUP_NAME = 10199,
        ID_ADD_GROUP = 10200,
        ID_DELETE = 10201,
    };

    Composites() = default;
    Composites(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    CompositesDTX& Record() { return m_record; }
    // Takes the record and copies of the lists it gives, which the editor's changes keep in step.
    // The host is borrowed: it outlives the dialog. Every statement runs on its annual base.
    void SetRecord(const CompositesDTX& record, BooksHost& books);
    const BooksHost* Host() const { return m_books; }
    // The editor's own lists, as its changes left them; finished stays false.
    GroupsEdited Edited() const;
    // The editor's own lists, which its changes keep in step; accounts only when the record gave them.
    GroupLists& Lists() { return m_lists; }

    bool TransferDataToWindow() override;

private:
    void OnCurrencyChoice(wxCommandEvent& event);
    void OnCandidateTreeSelection(wxTreeEvent& event);
    void OnCandidateListSelection(wxCommandEvent& event);
    void OnAddMember(wxCommandEvent& event);
    void OnGroupTreeSelection(wxTreeEvent& event);
    void OnGroupNameText(wxCommandEvent& event);
    void OnAddGroup(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    wxChoice* m_currencyChoice = nullptr;
    wxStaticText* m_candidatesLabel = nullptr;
    wxTreeCtrl* m_candidateTree = nullptr;
    wxListBox* m_candidateList = nullptr;
    wxBitmapButton* m_addMemberButton = nullptr;
    wxStaticText* m_groupsLabel = nullptr;
    wxTreeCtrl* m_groupTree = nullptr;
    wxStaticBox* m_nameBox = nullptr;
    wxTextCtrl* m_nameText = nullptr;
    wxButton* m_addGroupButton = nullptr;
    wxButton* m_deleteButton = nullptr;

    void CreateControls();
    wxIcon GetIconResource(const wxString& name);
    wxBitmap GetBitmapResource(const wxString& name);

    bool SingleAccountMode() const { return !m_singleAccount.empty(); }
    wxArrayString& GroupRows() { return m_lists.groupRows; }
    // Fills the candidate side for the kind: the category tree, or the list of m_candidateNames.
    void RefillCandidates();
    // The cause when the accounts could not be read, else empty.
    wxString LoadAccountCandidates(const wxString& currency);
    void FillGroupTree();
    bool IsGroupItem(const wxTreeItemId& item) const;
    void ClearGroupSelection();
    void UpdateArrow();
    void Relayout();
    void FitControlsToTexts();
    // Widens the shown trees to their longest items, within the screen; after a change of their
    // items the window then lays itself out again where it stands.
    void FitTrees();
    void RefitTrees();

    CompositesDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* m_db = nullptr;
    GroupLists m_lists;               // copies of the record's lists
    wxArrayString m_candidateNames;   // the third parties or accounts of the list
    wxArrayString m_groupTreeRows;    // the rows the groups tree shows
    wxString m_singleAccount;         // the consolidated account of single-account mode
    wxTreeItemId m_groupSelection;
    wxTreeItemId m_candidateTreeSelection;
    int m_candidateListSelection = -1;
    wxString m_selectedGroup;
    wxString m_selectedMember;
    bool m_memberSelected = false;

    wxDECLARE_DYNAMIC_CLASS(Composites);
    wxDECLARE_EVENT_TABLE();
};

// The editor over parent under title, as the windows of other features open it: its lists as its
// changes left them, and whether it was finished.
GroupsEdited RunGroupsEditor(wxWindow* parent, BooksHost& books, const wxString& title, const CompositesDTX& record);
