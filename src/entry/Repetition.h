// The repetition of the transaction being entered as pending copies, monthly or quarterly.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "entry/repetition.h"

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

class RepetitionDTX : public wxObject {
public:
    RepetitionDTX() = default;
    RepetitionDTX(const RepetitionDTX&) = default;
    RepetitionDTX& operator=(const RepetitionDTX&) = default;
    ~RepetitionDTX() override = default;

    wxString Categorie;
    const wxArrayString* TermsDisplay = nullptr;
    wxString Compte;
    wxString CreditAccount;
    std::optional<CivilDate> DateComptabilisation; // nothing: the copies get none
    std::optional<CivilDate> DateOperation;        // nothing: unreadable, no copy can be planned
    wxString DebitCredit;
    const wxArrayString* TermsEnglish = nullptr;
    wxFont Font;
    wxString Instrument;
    Money Amount; // as the entry dialog read it, shown with the preferences' mark
    bool SeparatorComma = true;
    int DateFormat = 1; // the preferences' date order
    wxString Note;
    wxString Tier;

private:
    wxDECLARE_DYNAMIC_CLASS(RepetitionDTX);
};

class Repetition : public PatternDialog {
public:
    enum {
        ID_DIALOG = 10502,
        ID_DATE = 10503,
        ID_THIRD_PARTY = 10504,
        ID_INSTRUMENT = 10505,
        ID_AMOUNT = 10506,
        ID_SENS = 10507,
        ID_CATEGORY = 10508,
        ID_NOTE = 10509,
        ID_COMPLETE = 10510,
        ID_TIMES = 10511,
        ID_MONTHLY = 10512,
        ID_QUARTERLY = 10513,
    };

    Repetition() = default;
    Repetition(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
               const wxSize& size = wxSize(400, 300));

    RepetitionDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog. Only its annual base is read.
    void SetRecord(const RepetitionDTX& record, BooksHost& host)
    {
        m_record = record;
        m_host = &host;
    }
    const BooksHost* Host() const { return m_host; }
    bool TransferDataToWindow() override;

    // Today: taken when shown, settable before the run.
    void SetToday(const CivilDate& today) { m_today = today; }
    int Count() const { return m_count; }
    int Spacing() const { return m_spacing; }
    // The copies chosen at OK, for the entry dialog to write with its transaction.
    const RepetitionPlan& Plan() const { return m_plan; }

private:
    wxTextCtrl* m_fields[7] = {};
    wxCheckBox* m_completeCheck = nullptr;
    wxTextCtrl* m_timesText = nullptr;
    wxRadioButton* m_monthlyRadio = nullptr;
    wxRadioButton* m_quarterlyRadio = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    void CreateControls();
    void OnCompleteToggled(wxCommandEvent& event);
    void OnTimesText(wxCommandEvent& event);
    void OnMonthly(wxCommandEvent& event);
    void OnQuarterly(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void CompleteToEndOfYear();
    RepetitionRequest Request() const;
    wxSQLite3Database* AnnualBase() const { return m_host != nullptr ? m_host->AnnualBase() : nullptr; }

    RepetitionDTX m_record;
    BooksHost* m_host = nullptr;
    int m_count = 0;
    int m_spacing = 1;
    std::optional<CivilDate> m_today;
    RepetitionPlan m_plan;

    wxDECLARE_DYNAMIC_CLASS(Repetition);
    wxDECLARE_EVENT_TABLE();
};
