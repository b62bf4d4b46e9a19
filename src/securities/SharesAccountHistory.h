// The shares history dialog: every securities transaction of one stocks account, or of all, over
// every exercise, with the running average purchase price.
#pragma once

#include <memory>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "view/DialogPattern.h"
#include "securities/shares_history.h"

class wxButton;
class wxGrid;
class wxSQLite3Database;
class SharesHistoryTable;

class SharesAccountHistoryDTX : public wxObject {
public:
    SharesAccountHistoryDTX() = default;
    SharesAccountHistoryDTX(const SharesAccountHistoryDTX&) = default;
    SharesAccountHistoryDTX& operator=(const SharesAccountHistoryDTX&) = default;
    ~SharesAccountHistoryDTX() override = default;

    wxString m_account;                         // an account, or the translated "All stock accounts"
    const wxArrayString* m_baseFiles = nullptr; // the folder's bases, read in name order
    wxFont m_font;
    wxColour m_rowColour;
    const wxArrayString* m_shareNames = nullptr;
    wxString m_baseWord;                        // names the exercise bases; empty: the product word
    bool m_commaSeparator = false;              // the decimal mark of the amounts, quotes and average price
    int m_dateOrder = 1;                        // the order of the dates, as the preferences chose

private:
    wxDECLARE_DYNAMIC_CLASS(SharesAccountHistoryDTX);
};

class SharesAccountHistory : public PatternDialog {
public:
    enum { ID_SHARES_ACCOUNT_HISTORY = 10547, ID_HISTORY_GRID = 10548, ID_FINISHED = 10549 };

    SharesAccountHistory() = default;
    SharesAccountHistory(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    SharesAccountHistoryDTX& Record() { return m_record; }
    void SetRecord(const SharesAccountHistoryDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    wxGrid* m_grid = nullptr;
    wxButton* m_finished = nullptr;

    void CreateControls();
    void OnFinished(wxCommandEvent& event);
    // Widths from the labels and the rows first shown, never from every row.
    void SizeColumns();

    SharesAccountHistoryDTX m_record;
    SharesHistoryTable* m_table = nullptr; // owned by the grid

    wxDECLARE_DYNAMIC_CLASS(SharesAccountHistory);
    wxDECLARE_EVENT_TABLE();
};
