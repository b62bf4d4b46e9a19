// The most-used third parties: the list shown, an entry deleted, the list regenerated on demand.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxButton;
class wxListBox;
class wxSQLite3Database;

class MostFrequentThirdPartiesDTX : public wxObject {
public:
    MostFrequentThirdPartiesDTX() = default;
    ~MostFrequentThirdPartiesDTX() override = default;

    int month = 0;                             // today's month
    int year = 0;                              // today's year
    wxString baseFile;                         // the base of the exercise that holds today
    wxFont font;
    const wxArrayString* mostUsed = nullptr;   // borrowed: the list shown first
    wxArrayString keptMostUsed;                // out: the list as the dialog leaves it, for the books

private:
    wxDECLARE_DYNAMIC_CLASS(MostFrequentThirdPartiesDTX);
};

class MostFrequentThirdParties : public PatternDialog {
public:
    enum { ID_MOST_FREQUENT = 10371, ID_LIST = 10372, ID_DELETE = 10373, ID_REGENERATE = 10374, ID_END = 10375 };

    MostFrequentThirdParties() = default;
    MostFrequentThirdParties(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    MostFrequentThirdPartiesDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const MostFrequentThirdPartiesDTX& record, BooksHost& books);

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnSelect(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRegenerate(wxCommandEvent& event);
    void ShowList();

    MostFrequentThirdPartiesDTX m_record;
    BooksHost* m_books = nullptr;
    wxListBox* m_list = nullptr;
    wxButton* m_deleteButton = nullptr;
    wxButton* m_regenerateButton = nullptr;
    wxButton* m_endButton = nullptr;
    wxSQLite3Database* m_db = nullptr;
    int m_selectedIndex = wxNOT_FOUND;

    wxDECLARE_DYNAMIC_CLASS(MostFrequentThirdParties);
    wxDECLARE_EVENT_TABLE();
};
