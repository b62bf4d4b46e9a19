// The detail of one portfolio element: a line per share with its value, a "Total" line, and a click
// that lists the transactions of that share.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/timer.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxGrid;
class wxGridEvent;
class wxSQLite3Database;
class wxStaticText;
class DetailDesOperationsDTX;
class FeatureWindows;

// Every list is borrowed from the caller and only read; the share lists are parallel, one entry per
// share line.
class DetailDesTitresDTX : public wxObject {
public:
    DetailDesTitresDTX() = default;
    DetailDesTitresDTX(const DetailDesTitresDTX&) = delete;
    DetailDesTitresDTX& operator=(const DetailDesTitresDTX&) = delete;
    ~DetailDesTitresDTX() override = default;

    const wxArrayString* m_accounts = nullptr; // handed on as the list's account list
    const wxArrayString* m_termsEnglish = nullptr; // handed on
    wxColour m_listOddRowColour;             // the list's odd-row colour
    const wxArrayString* m_baseFiles = nullptr;    // handed on
    int m_dateOrder = 0;                     // handed on
    wxString m_currency;                     // shown on every share line
    const wxArrayString* m_termsDisplay = nullptr; // handed on
    wxFont m_font;                           // header and cells
    wxColour m_oddRowColour;                 // odd share lines; the list's even-row colour
    wxString m_header;                       // shown above the grid
    bool m_commaSeparator = false;           // handed on
    const wxArrayString* m_isinCodes = nullptr;
    const wxArrayString* m_names = nullptr;
    const std::vector<int32_t>* m_quantities = nullptr;
    const wxArrayString* m_quotes = nullptr;
    wxString m_baseWord;                     // names the exercise bases for the list; empty: the product word
    FeatureWindows* m_windows = nullptr;     // opens the list

private:
    wxDECLARE_DYNAMIC_CLASS(DetailDesTitresDTX);
};

class DetailDesTitres : public PatternDialog {
public:
    enum { ID_DETAIL_DES_TITRES = 10240, ID_DETAIL_HEADER = 10241, ID_DETAIL_GRID = 10242, ID_DETAIL_TIMER = 10243 };

    DetailDesTitres() = default;
    DetailDesTitres(wxWindow* parent, const wxString& title);
    ~DetailDesTitres() override;
    bool Create(wxWindow* parent, const wxString& title);

    DetailDesTitresDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog. A share's list of transactions reads its annual base.
    void SetHost(BooksHost& books) { m_books = &books; }

    bool TransferDataToWindow() override;

private:
    void OnTimer(wxTimerEvent& event);
    void OnGridCellClick(wxGridEvent& event);

    // The fill the timer runs: header, share lines and the "Total" line.
    void FillLines();
    // The list of transactions' record for the share of a line.
    void FillListRecord(int row, DetailDesOperationsDTX& list) const;
    // Opens the list of transactions of a line's share, modally.
    void ShowShareTransactions(int row);

    wxStaticText* m_header = nullptr;
    wxGrid* m_grid = nullptr;
    wxTimer m_timer;

    DetailDesTitresDTX m_record;
    BooksHost* m_books = nullptr;

    wxDECLARE_DYNAMIC_CLASS(DetailDesTitres);
    wxDECLARE_EVENT_TABLE();
};
