// The third-parties editor: the Tiers table of the displayed exercise with its information.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxBitmapButton;
class wxButton;
class wxListCtrl;
class wxListEvent;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;

class GestionTiersDTX : public wxObject {
public:
    GestionTiersDTX() = default;

    wxString currentYear;                     // carried
    wxString dataFolder;                      // carried
    bool modified = false;                    // out: a Modify ran
    const wxArrayString* annualBaseFiles = nullptr; // borrowed: the folder's bases, for renames
    wxFont font;
    wxColour oddRowColour;
    wxColour evenRowColour;
    bool changed = false;                     // out: a Modify reached the base; the account is shown again
    const wxArrayString* thirdParties = nullptr; // borrowed: the names shown first
    wxArrayString keptThirdParties;              // out: the names as the dialog leaves them, in step with the base

private:
    wxDECLARE_DYNAMIC_CLASS(GestionTiersDTX);
};

class GestionTiers : public PatternDialog {
public:
    enum {
        ID_GESTION_TIERS = 10262,
        ID_LETTERS = 10263,
        ID_LIST = 10264,
        ID_NAME = 10265,
        ID_INFO = 10266,
        ID_ADD = 10267,
        ID_MODIFY = 10268,
        ID_DELETE = 10269
    };

    GestionTiers() = default;
    GestionTiers(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    GestionTiersDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const GestionTiersDTX& record, BooksHost& books);

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnLetters(wxCommandEvent& event);
    void OnNameText(wxCommandEvent& event);
    void OnInfoText(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRightClick(wxListEvent& event);
    void MeasureRows();
    void InsertRow(long row, const wxString& name, const wxString& info);
    void ColourRows();
    // Columns as wide as the names and infos shown, the window grown to them within the screen.
    void FitListToTexts();
    void UpdateButtons();
    void Unselect(int row);
    void ClearFieldsQuietly();

    GestionTiersDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* GeneralBase() const { return m_books != nullptr ? m_books->GeneralBase() : nullptr; }
    wxStaticText* m_countLabel = nullptr;
    wxBitmapButton* m_lettersButton = nullptr;
    wxListCtrl* m_list = nullptr;
    wxTextCtrl* m_nameText = nullptr;
    wxTextCtrl* m_infoText = nullptr;
    wxButton* m_addButton = nullptr;
    wxButton* m_modifyButton = nullptr;
    wxButton* m_deleteButton = nullptr;
    wxButton* m_finishedButton = nullptr;
    wxButton* m_abandonButton = nullptr;
    int m_selectedRow = -1;
    int m_lastClickedRow = -1;
    wxString m_storedName;
    wxString m_storedInfo;
    bool m_nameChanged = false;
    bool m_infoChanged = false;
    int m_rowHeight = 0;
    int m_pageRows = 0;

    wxDECLARE_DYNAMIC_CLASS(GestionTiers);
    wxDECLARE_EVENT_TABLE();
};
