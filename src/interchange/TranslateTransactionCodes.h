// The question for an unknown QIF transaction code: the instrument it stands for, or the code kept.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/DialogPattern.h"

class wxButton;
class wxListBox;
class wxStaticText;

class TranslateTransactionCodesDTX : public wxObject {
public:
    TranslateTransactionCodesDTX() = default;
    TranslateTransactionCodesDTX(const TranslateTransactionCodesDTX& other) = default;
    TranslateTransactionCodesDTX& operator=(const TranslateTransactionCodesDTX& other) = default;

    wxFont font;                     // in: the dialog's font; left unset by the import
    wxString quickenCode;            // in: the QIF code to translate
    wxString chosenCode;             // out: the instrument chosen, or the QIF code itself
    const wxArrayString* codes = nullptr; // in, borrowed: the instrument names offered

private:
    wxDECLARE_DYNAMIC_CLASS(TranslateTransactionCodesDTX);
};

class TranslateTransactionCodes : public PatternDialog {
public:
    // The code asked about is shown by the text named "quickenCode".
    enum { ID_CODE_LIST = 10560, ID_KEEP = 10561 };

    TranslateTransactionCodes();
    TranslateTransactionCodes(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                              const wxSize& size = wxDefaultSize);

    bool Create(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);

    TranslateTransactionCodesDTX& Record() { return m_record; }
    void SetRecord(const TranslateTransactionCodesDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

    void OnListSelect(wxCommandEvent& event);
    void OnListDoubleClick(wxCommandEvent& event);
    void OnKeepQuickenCode(wxCommandEvent& event);

private:
    void CreateControls();
    void OnKeepDoubleClick(wxMouseEvent& event);

    TranslateTransactionCodesDTX m_record;
    wxStaticText* m_codeLabel = nullptr;
    wxListBox* m_codeList = nullptr;
    wxButton* m_keepButton = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(TranslateTransactionCodes);
    wxDECLARE_EVENT_TABLE();
};
