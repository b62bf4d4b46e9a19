// The members of the exercise with their freshly numbered cards, sortable and exportable.
#pragma once

#include <wx/arrstr.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxButton;
class wxGrid;
class wxGridEvent;
class wxSQLite3Database;
struct MemberCard;

class MembershipDTX : public wxObject {
public:
    MembershipDTX() = default;

    wxString yearText;               // the exercise's start year: the prefix of the cards
    wxString spare;
    wxString exportFolder;
    wxFont font;
    wxString feeCategory;                // the membership category of the preferences

private:
    wxDECLARE_DYNAMIC_CLASS(MembershipDTX);
};

class Membership : public PatternDialog {
public:
    enum { ID_DIALOG = 10355, ID_GRID = 10356, ID_END = 10357, ID_EXCEL = 10358 };

    Membership() = default;
    Membership(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    MembershipDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const MembershipDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;
    // What Excel does before the dialog ends: the grid written to the exports folder, and said so.
    void ExportGrid();

private:
    wxGrid* m_grid = nullptr;
    wxButton* m_endButton = nullptr;
    wxButton* m_excelButton = nullptr;

    void CreateControls();
    void ShowRows(const std::vector<MemberCard>& rows);
    void OnLabelClick(wxGridEvent& event);
    void OnExcel(wxCommandEvent& event);

    MembershipDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* m_base = nullptr;
    wxArrayString m_sortKeys;

    wxDECLARE_DYNAMIC_CLASS(Membership);
    wxDECLARE_EVENT_TABLE();
};
