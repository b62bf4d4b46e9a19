// Accounts management: the accounts in display order, moved up and down, created, modified and deleted.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dynarray.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "refdata/Compte.h"

class wxBitmapButton;
class wxButton;
class wxListBox;
class wxSQLite3Database;

class GestionComptesDTX : public wxObject {
public:
    GestionComptesDTX() = default;

    bool active = false;                           // out: the editor's Active choice after a modification
    wxFont font;
    wxArrayString newNames;                        // out: saved name of each modified account
    wxArrayString oldNames;                        // out: its name before, same order
    std::vector<Money> initialBalances;            // out: its initial balance, same order
    const wxArrayString* accounts = nullptr;       // in: all names in display order
    const wxArrayString* accountTypes = nullptr;   // in, parallel to accounts
    wxFont boxFont;
    const wxArrayString* groupKindLabels = nullptr;
    const wxArrayString* checkingAccounts = nullptr; // in
    const wxArrayString* consolidatedAccounts = nullptr;
    const wxArrayString* stockAccounts = nullptr;  // in
    const wxArrayString* currencies = nullptr;
    wxString deletedAccount;                       // out: the last ordinary account deleted
    bool comma = false;                            // decimal separator handed to the editor
    const wxArrayString* annualBaseFiles = nullptr; // borrowed: the data folder's bases, handed to the editor
    AccountNameLists keptLists; // out: the four lists given, as the creations, changes and deletions left them

private:
    wxDECLARE_DYNAMIC_CLASS(GestionComptesDTX);
};

class GestionComptes : public PatternDialog {
public:
    // The identifiers of the dialog's controls; Apply is wxID_OK and Abandon wxID_CANCEL.
    enum {
        ID_ACCOUNTS_MANAGEMENT = 10248,
        ID_ACCOUNT_LIST = 10249,
        ID_UP = 10250,
        ID_DOWN = 10251,
        ID_NEW_ACCOUNT = 10252,
        ID_MODIFY = 10253,
        ID_DELETE = 10254,
    };

    GestionComptes() = default;
    GestionComptes(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    // The caller fills the record, shows the dialog modally and reads the record back.
    GestionComptesDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const GestionComptesDTX& record, BooksHost& books);

    bool TransferDataToWindow() override;

    static wxBitmap GetBitmapResource(const wxString& name);

private:
    // What Apply does before the dialog ends: the order written when it changed. False when the
    // write failed (the user has been told and the dialog stays open).
    bool AcceptValues();

    wxListBox* m_accountList = nullptr;
    wxBitmapButton* m_upButton = nullptr;
    wxBitmapButton* m_downButton = nullptr;
    wxButton* m_newButton = nullptr;
    wxButton* m_modifyButton = nullptr;
    wxButton* m_deleteButton = nullptr;
    wxButton* m_applyButton = nullptr;

    bool orderChanged = false;
    int selection = -1;
    wxString modifiedName;
    wxArrayString consolidatedRows;

    void CreateControls();
    void RefillList();
    wxString SelectedName() const;
    void SetMoveButtons(int index);

    void OnSelectAccount(wxCommandEvent& event);
    // The groups editor on one consolidated account; its changes are committed by the editor.
    void OpenGroupsEditor(const wxString& account);
    void OnAccountDoubleClick(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    // The account editor's record, filled from this dialog's own.
    CompteDTX EditorRecord(bool modify);
    // The kept lists whose original was given, for a write to read.
    AccountLists KeptLists() const;
    void OnNewAccount(wxCommandEvent& event);
    void OnModifyAccount(wxCommandEvent& event);
    void OnDeleteAccount(wxCommandEvent& event);
    void OnApply(wxCommandEvent& event);

    GestionComptesDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* m_db = nullptr;

    wxDECLARE_DYNAMIC_CLASS(GestionComptes);
    wxDECLARE_EVENT_TABLE();
};
