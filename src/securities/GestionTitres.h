// The share register: the shares of the general base in a grid, with Add (proven by the quote
// site), Modify, Delete, and new currencies and exchanges.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "securities/fetch_sequence.h"

class wxButton;
class wxComboBox;
class wxGauge;
class wxGrid;
class wxGridEvent;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;
class GetShareQuote;
class WebFetchEvent;

class GestionTitresDTX : public wxObject {
public:
    GestionTitresDTX() = default;

    const wxArrayString* stockAccounts = nullptr;
    wxColour oddRowColour{220, 255, 255};
    wxColour evenRowColour{255, 220, 220};
    const wxArrayString* baseFiles = nullptr; // every ".db" file of the data folder
    bool commaSeparator = false;
    wxString today;
    const wxArrayString* currencies = nullptr;
    wxFont font;
    // The word that names the bases: the exercise bases are base word + exercise text + ".db".
    wxString baseWord;
    // The pause between two looks at a share's validation.
    int validationPauseMs = 300;

private:
    wxDECLARE_DYNAMIC_CLASS(GestionTitresDTX);
};

// The caller fills the record, runs the dialog and reads the record back; the controls and the
// state behind them are the dialog's own.
class GestionTitres : public PatternDialog {
public:
    enum {
        ID_GESTION_TITRES = 10271,
        ID_GRID = 10272,
        ID_NAME = 10273,
        ID_EXCHANGE = 10274,
        ID_ISIN = 10275,
        ID_EXCHANGE_CODE = 10276,
        ID_CURRENCY = 10277,
        ID_GAUGE = 10278,
        ID_ADD = 10279,
        ID_MODIFY = 10280,
        ID_DELETE = 10281,
        ID_FINISHED = 10282,
        ID_VALIDATION_TIMER = 10283,
    };

    GestionTitres();
    GestionTitres(wxWindow* parent, const wxString& title);
    ~GestionTitres() override;
    bool Create(wxWindow* parent, const wxString& title);

    // The host is borrowed: it outlives the dialog.
    void SetRecord(const GestionTitresDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }
    const GestionTitresDTX& Record() const { return m_record; }

    bool TransferDataToWindow() override;
    // Any end of the dialog stops a validation that still runs.
    void EndModal(int code) override;

    // True once Titres was written (an add, a change or a delete), whatever ended the dialog.
    bool SharesChanged() const { return m_sharesChanged; }
    bool ValidationRunning() const { return m_validating; }

private:
    // The cause when the shares could not be read, else empty.
    wxString FillSharesGrid();
    void UpdateAddModifyButtons();

    void OnGridCellClick(wxGridEvent& event);
    void OnFieldText(wxCommandEvent& event);
    // The ISIN fields for Euronext, the exchange's code fields for any other.
    void ShowCodeFields(bool euronext);
    void OnExchangeText(wxCommandEvent& event);
    void OnExchangeEnter(wxCommandEvent& event);
    void OnCurrencyText(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnFinished(wxCommandEvent& event);
    void OnValidationTimer(wxTimerEvent& event);
    void OnQuotesFetched(WebFetchEvent& event);

    wxGrid* m_grid = nullptr;
    wxStaticText* m_hint = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxComboBox* m_exchange = nullptr;
    wxStaticText* m_isinLabel = nullptr;
    wxTextCtrl* m_isin = nullptr;
    wxStaticText* m_codeLabel = nullptr;
    wxTextCtrl* m_code = nullptr;
    wxComboBox* m_currency = nullptr;
    wxGauge* m_gauge = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_modify = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_finished = nullptr;

    int m_selectedRow = -1;
    wxString m_selectedRowid;
    bool m_shareSelected = false;
    int m_tries = 0;
    int m_tryLimit = 200;

    void Init();
    void CreateControls();
    void StopValidation();
    void ColourRow(int row);
    wxArrayString ExerciseFiles() const;
    wxArrayString GridNames() const;

    GestionTitresDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* GeneralBase() const { return m_books != nullptr ? m_books->GeneralBase() : nullptr; }
    // The share being validated, as Add took it from the fields.
    ShareQuoteInputs m_validation;
    wxString m_validationCurrency;
    wxString m_validationQuote;
    bool m_done = false;
    wxString m_message;
    bool m_validating = false;
    bool m_sharesChanged = false;
    wxTimer m_timer;
    wxWeakRef<GetShareQuote> m_fetch;

    wxDECLARE_DYNAMIC_CLASS(GestionTitres);
    wxDECLARE_EVENT_TABLE();
};
