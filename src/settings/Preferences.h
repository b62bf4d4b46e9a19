// The Preferences dialog: gathers the settings; the checks and writes are in preferences_values.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/font.h>

#include "store/civil_dates.h"
#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxRadioButton;
class wxSizer;
class wxSpinCtrl;
class wxSQLite3Database;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

class PreferencesDTX : public wxObject {
public:
    PreferencesDTX() = default;

    wxString daysInAdvance;                  // a count of days, or "-1" for the end of the month
    std::optional<CivilDate> today;          // the days ahead are counted from it; none: the clock's
    bool displayPageSetupDialog = true;
    bool displayTotalsToDate = false;
    wxFont font;
    wxString iniPath;
    const wxArrayString* categories = nullptr;      // borrowed, sorted when the tree is filled
    wxString folderPrompt;
    wxString principalCurrency;
    bool separatorComma = true;
    bool calendarExercise = true;
    wxString cardPaymentSystem;
    wxString membershipCategory;
    wxString dataFolder;                      // in: the current folder; out: the chosen one, or empty
    int dateFormat = 0;
    bool displayAntiVirusMessage = true;
    bool removeOriginals = false;             // out: "Remove original files" was chosen

private:
    wxDECLARE_DYNAMIC_CLASS(PreferencesDTX);
};

class Preferences : public PatternDialog {
public:
    // The controls' identifiers. The texts that carry none are named: "folderPrompt",
    // "currentFolder", "originalsQuestion" and "printFontSize".
    enum {
        ID_COMMA = 10435,
        ID_POINT = 10436,
        ID_DATE_YMD = 10437,
        ID_DATE_DMY = 10438,
        ID_DATE_MDY = 10439,
        ID_FOLDER = 10440,
        ID_KEEP_ORIGINALS = 10441,
        ID_REMOVE_ORIGINALS = 10442,
        ID_DAYS = 10443,
        ID_END_OF_MONTH = 10444,
        ID_PAGE_SETUP = 10445,
        ID_PRINT_FONT_DOWN = 10446,
        ID_PRINT_FONT_UP = 10447,
        ID_LIST_FONT = 10451,
        ID_ANTI_VIRUS = 10452,
        ID_FUTURE_WARNING = 10453,
        ID_TOTALS_TO_DATE = 10454,
        ID_PRINCIPAL_CURRENCY = 10455,
        ID_CURRENCIES = 10456,
        ID_CARD_SYSTEM = 10457,
        ID_FEE_GROUP = 10458,
        ID_FEE_TREE = 10459,
        ID_FEE_CATEGORY = 10460,
    };

    Preferences() = default;
    Preferences(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);

    PreferencesDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const PreferencesDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;
    // What OK does before the dialog ends: the record filled and the Preferences row written.
    // False (the user told) when the base refused the write.
    bool AcceptValues();

    void OnDataFolderChanged(wxFileDirPickerEvent& event);
    void OnDaysAheadText(wxCommandEvent& event);
    void OnEndOfMonthClicked(wxCommandEvent& event);
    void OnPrintFontDown(wxCommandEvent& event);
    void OnPrintFontUp(wxCommandEvent& event);
    void OnFutureWarningClicked(wxCommandEvent& event);
    void OnCurrencyText(wxCommandEvent& event);
    void OnFeeCategorySelected(wxTreeEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    void CreateControls();
    // Parts of the layout: the data folder's box, the printing box and the association fee's box.
    wxSizer* CreateFolderBox();
    wxSizer* CreatePrintingBox();
    void CreateFeeBox();
    void FillCurrencies();
    wxString ChosenFolder() const;
    // The day the days ahead count from: the record's, else the clock's.
    CivilDate Today() const;

    PreferencesDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* GeneralBase() const { return m_books != nullptr ? m_books->GeneralBase() : nullptr; }
    bool m_filling = false;
    wxRadioButton* m_commaRadio = nullptr;
    wxRadioButton* m_pointRadio = nullptr;
    wxRadioButton* m_dateYmdRadio = nullptr;
    wxRadioButton* m_dateDmyRadio = nullptr;
    wxRadioButton* m_dateMdyRadio = nullptr;
    wxStaticText* m_promptLabel = nullptr;
    wxStaticText* m_currentFolderLabel = nullptr;
    wxDirPickerCtrl* m_folderPicker = nullptr;
    wxStaticText* m_originalsQuestion = nullptr;
    wxRadioButton* m_keepOriginalsRadio = nullptr;
    wxRadioButton* m_removeOriginalsRadio = nullptr;
    wxTextCtrl* m_daysText = nullptr;
    wxCheckBox* m_endOfMonthCheck = nullptr;
    wxCheckBox* m_pageSetupCheck = nullptr;
    wxStaticText* m_printFontLabel = nullptr;
    wxSpinCtrl* m_listFontSpin = nullptr;
    wxCheckBox* m_antiVirusCheck = nullptr;
    wxCheckBox* m_futureWarningCheck = nullptr;
    wxCheckBox* m_totalsToDateCheck = nullptr;
    wxTextCtrl* m_principalCurrencyText = nullptr;
    wxComboBox* m_currencyCombo = nullptr;
    wxTextCtrl* m_cardSystemText = nullptr;
    wxStaticBoxSizer* m_feeGroup = nullptr;
    wxTreeCtrl* m_feeTree = nullptr;
    wxTextCtrl* m_feeCategoryText = nullptr;
    wxButton* m_okButton = nullptr;

    wxString m_originalFolder;
    int m_printFontSize = 8;

    wxDECLARE_DYNAMIC_CLASS(Preferences);
    wxDECLARE_EVENT_TABLE();
};
