// The order of an account's instruments on its bank statements, typed as ranks in a grid.
#pragma once

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxGrid;
class wxSQLite3Database;

class PresentationReleveDTX : public wxObject {
public:
    PresentationReleveDTX() = default;

    wxString Account;
    wxFont Font;                     // the grid cells take it one point smaller
    wxString AccountTypeColumn;      // the account type's column in table Instruments

private:
    wxDECLARE_DYNAMIC_CLASS(PresentationReleveDTX);
};

class PresentationReleve : public PatternDialog {
public:
    enum { ID_DIALOG = 10550, ID_GRID = 10551 };
    enum { kRankColumn = 0, kInstrumentColumn = 1 };

    PresentationReleve() = default;
    PresentationReleve(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = wxEmptyString,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    PresentationReleveDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const PresentationReleveDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;
    void OnOK(wxCommandEvent& event);

private:
    void CreateControls();

    PresentationReleveDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxGrid* m_grid = nullptr;
    wxSQLite3Database* m_db = nullptr;

    wxDECLARE_DYNAMIC_CLASS(PresentationReleve);
    wxDECLARE_EVENT_TABLE();
};
