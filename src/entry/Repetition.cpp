// The repetition dialog: the count, typed or worked out to December, and the copies it plans.
#include "entry/Repetition.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "view/shown_format.h"
#include "store/text_dates.h"
#include "store/program_clock.h"

// Asks how often a transaction is to be repeated and plans the copies. The number comes from one
// of two sources: a count typed in the field, handled by OnTimesText, or a tick box that has
// CompleteToEndOfYear work it out from the annual base. Both leave their result in m_count and
// m_spacing and enable OK, which passes them with Request to PlanRepetition. The handlers change
// each other's controls, so it matters whether the count is set with SetValue, which sends a text
// event, or with ChangeValue, which does not.
wxIMPLEMENT_DYNAMIC_CLASS(RepetitionDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(Repetition, PatternDialog);

wxBEGIN_EVENT_TABLE(Repetition, PatternDialog)
    EVT_CHECKBOX(Repetition::ID_COMPLETE, Repetition::OnCompleteToggled)
    EVT_TEXT(Repetition::ID_TIMES, Repetition::OnTimesText)
    EVT_RADIOBUTTON(Repetition::ID_MONTHLY, Repetition::OnMonthly)
    EVT_RADIOBUTTON(Repetition::ID_QUARTERLY, Repetition::OnQuarterly)
    EVT_BUTTON(wxID_OK, Repetition::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

Repetition::Repetition(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    CreatePatternDialog(parent, ID_DIALOG, title, position, size, PatternDialogStyle);
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
}

void Repetition::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    auto* shownBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Transaction to repeat"));
    column->Add(shownBox, 0, wxEXPAND | wxALL, 5);
    // Two columns, filled row by row: each label has to be added just before its field.
    auto* grid = new wxFlexGridSizer(2);
    shownBox->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL);
    // The same order as the values in TransferDataToWindow. The fields also take the ids ID_DATE
    // to ID_DATE + 6 in this order, so adding or moving a field means changing all of these
    // together.
    const wxString labels[7] = {_("Date"), _("Third party"), _("Instrument"), _("Amount"),
                                _("Direction"), _("Category"), _("Note")};
    for (int i = 0; i < 7; ++i) {
        grid->Add(new wxStaticText(shownBox->GetStaticBox(), wxID_STATIC, labels[i]), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_fields[i] = new wxTextCtrl(shownBox->GetStaticBox(), ID_DATE + i, wxEmptyString, wxDefaultPosition,
                                     wxSize(300, -1), wxTE_READONLY | wxTE_CENTRE);
        m_fields[i]->SetBackgroundColour(wxColour(235, 235, 235));
        // The transaction repeated, shown only: Tab passes it by.
        m_fields[i]->DisableFocusFromKeyboard();
        grid->Add(m_fields[i], 0, wxALL, 5);
    }

    auto* repeatBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Repetition (in addition to the current transaction)"));
    column->Add(repeatBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* repeatParent = repeatBox->GetStaticBox();
    auto* bag = new wxGridBagSizer();
    bag->SetEmptyCellSize(wxSize(10, 20));
    repeatBox->Add(bag, 0, wxALIGN_CENTER_HORIZONTAL);

    auto* frequencyBox = new wxStaticBoxSizer(wxVERTICAL, repeatParent, _("Frequency"));
    // wxRB_GROUP opens a group that the next radio button joins, so the order of creation is what
    // makes the two exclude each other.
    m_monthlyRadio = new wxRadioButton(frequencyBox->GetStaticBox(), ID_MONTHLY, _("Monthly"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    m_monthlyRadio->SetValue(true);
    frequencyBox->Add(m_monthlyRadio, 0, wxALL, 5);
    m_quarterlyRadio = new wxRadioButton(frequencyBox->GetStaticBox(), ID_QUARTERLY, _("Quarterly"));
    frequencyBox->Add(m_quarterlyRadio, 0, wxALL, 5);
    bag->Add(frequencyBox, wxGBPosition(0, 0), wxDefaultSpan, wxALL, 5);

    auto* numberBox = new wxStaticBoxSizer(wxVERTICAL, repeatParent, _("Number"));
    m_completeCheck = new wxCheckBox(numberBox->GetStaticBox(), ID_COMPLETE, _("Complete to the end of the year"));
    numberBox->Add(m_completeCheck, 0, wxALL, 5);
    numberBox->Add(5, 5);
    auto* timesRow = new wxBoxSizer(wxHORIZONTAL);
    m_timesText = new wxTextCtrl(numberBox->GetStaticBox(), ID_TIMES, wxEmptyString, wxDefaultPosition,
                                 wxSize(30, -1), wxTE_CENTRE);
    timesRow->Add(m_timesText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    timesRow->Add(new wxStaticText(numberBox->GetStaticBox(), wxID_STATIC, _("Times")), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    numberBox->Add(timesRow, 0);
    bag->Add(numberBox, wxGBPosition(0, 1), wxDefaultSpan, wxALL, 5);
    bag->Add(new wxStaticText(repeatParent, wxID_STATIC,
                              _("Display of future transactions is defined in menu\nManagement/Preferences"),
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
             wxGBPosition(1, 0), wxGBSpan(1, 2), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Off until a count has been accepted or worked out.
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Abandon"));
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool Repetition::TransferDataToWindow()
{
    // The font is set before Fit, which measures the controls with it.
    if (m_record.Font.IsOk())
        SetFontRecursively(this, m_record.Font);
    const ShownFormat shown{m_record.SeparatorComma, m_record.DateFormat};
    // A missing operation date gives an empty field, and a DebitCredit other than "D" is shown as
    // a credit.
    const wxString values[7] = {m_record.DateOperation ? ShownDate(*m_record.DateOperation, shown.dateOrder)
                                                       : wxString(),
                                m_record.Tier,
                                wxGetTranslation(m_record.Instrument),
                                shown.Amount(m_record.Amount),
                                m_record.DebitCredit == "D" ? _("Debit") : _("Credit"),
                                m_record.Categorie,
                                m_record.Note};
    for (int i = 0; i < 7; ++i)
        m_fields[i]->SetValue(values[i]);
    Fit();
    Layout();
    // The day is fixed once: a dialog left open past midnight still plans against the day it was
    // opened.
    if (!m_today)
        m_today = CivilDateOf(ProgramToday());
    return wxDialog::TransferDataToWindow();
}

RepetitionRequest Repetition::Request() const
{
    // Built anew at each call from the record, not from the controls. CompleteToEndOfYear replaces
    // the record's dates, so a request made afterwards, on OK, starts from the new ones.
    RepetitionRequest request;
    request.compte = m_record.Compte;
    request.tier = m_record.Tier;
    request.instrument = m_record.Instrument;
    request.debitCredit = m_record.DebitCredit;
    request.montant = m_record.Amount;
    request.categorie = m_record.Categorie;
    request.note = m_record.Note;
    request.dateOperation = m_record.DateOperation;
    request.dateComptabilisation = m_record.DateComptabilisation;
    request.termsDisplay = m_record.TermsDisplay;
    request.termsEnglish = m_record.TermsEnglish;
    request.transferCategory = wxGetTranslation("Account to account transfer");
    try {
        wxSQLite3Database* annual = AnnualBase();
        // Without an annual base the test is not made and the request is not marked as a transfer.
        request.transfer = annual != nullptr && IsAccountTransfer(*annual, request);
    } catch (const wxSQLite3Exception&) {
        // Unread: the category alone tells a transfer, as before.
        request.transfer = false;
    }
    return request;
}

void Repetition::OnTimesText(wxCommandEvent&)
{
    const wxString text = m_timesText->GetValue();
    ShowFieldRefusal(m_timesText, wxString());
    // An emptied field gives the choice back: the box can be ticked again, and OK waits for a new
    // count.
    if (text.empty() && !m_completeCheck->GetValue()) {
        m_okButton->Enable(false);
        m_completeCheck->Enable(true);
        return;
    }
    // Reset before reading, so that a refused text leaves no earlier count behind.
    m_count = 0;
    long count = 0;
    if (ReadRepetitionCount(text, count)) {
        // Setting the box from code sends no checkbox event, so CompleteToEndOfYear does not run
        // and wipe the count just typed.
        m_completeCheck->SetValue(false);
        m_count = static_cast<int>(count);
        // Months between two copies. A typed 4 with Quarterly chosen gives an m_count of 4 and an
        // m_spacing of 3.
        m_spacing = m_monthlyRadio->GetValue() ? 1 : 3;
        m_completeCheck->Enable(false);
        m_okButton->Enable(true);
        return;
    }
    // Refused in the field as typed: no message box takes the keys.
    ShowFieldRefusal(m_timesText, wxGetTranslation("Must be a number"));
    m_completeCheck->Enable(true);
    m_okButton->Enable(false);
}

void Repetition::OnMonthly(wxCommandEvent&)
{
    m_spacing = 1;
    // A typed count stands when the frequency changes and only the spacing follows. A count worked
    // out to the end of the year depends on the spacing, so it is counted again.
    if (m_completeCheck->GetValue())
        CompleteToEndOfYear();
}

void Repetition::OnQuarterly(wxCommandEvent&)
{
    m_spacing = 3;
    if (m_completeCheck->GetValue())
        CompleteToEndOfYear();
}

void Repetition::OnCompleteToggled(wxCommandEvent&)
{
    CompleteToEndOfYear();
}

void Repetition::CompleteToEndOfYear()
{
    if (!m_completeCheck->GetValue()) {
        // SetValue sends a text event: OnTimesText runs at once, finds the field empty and the box
        // unticked, and resets the refusal and the box's state as well.
        m_timesText->SetValue(wxEmptyString);
        m_timesText->Enable(true);
        m_okButton->Enable(false);
        return;
    }
    m_timesText->ChangeValue(wxEmptyString);
    wxSQLite3Database* annual = AnnualBase();
    if (annual == nullptr)
        return;
    YearEndCount counted;
    try {
        // The record's dates, the count and the spacing are assigned only after this call has
        // returned, so a failed read leaves them as they were.
        counted = CountToEndOfYear(*annual, Request(), m_monthlyRadio->GetValue() ? 1 : 3);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Technical error; recording aborted"), baseError, this);
        return;
    }
    // The copies count from the latest identical transaction for the rest of the run.
    m_record.DateOperation = counted.dateOperation;
    m_record.DateComptabilisation = counted.dateComptabilisation;
    // The spacing returned replaces the one asked for. When it is marked as learned, both radio
    // buttons are locked, since a click on either would overwrite it with 1 or 3.
    m_spacing = counted.spacing;
    if (counted.learned) {
        m_monthlyRadio->Enable(false);
        m_quarterlyRadio->Enable(false);
    }
    m_count = counted.count;
    // ChangeValue keeps OnTimesText out: it would take the number for a typed one, untick the box
    // and disable it. The field is then locked until the user unticks the box.
    m_timesText->ChangeValue(wxString::Format("%ld", static_cast<long>(m_count)));
    m_timesText->Enable(false);
    m_okButton->Enable(true);
}

void Repetition::OnOK(wxCommandEvent&)
{
    // Nothing is written here: the entry dialog writes the copies with its transaction, so an
    // abandoned entry leaves none.
    m_plan = PlanRepetition(Request(), m_count, m_spacing, m_today.value_or(CivilDateOf(ProgramToday())));
    if (m_plan.badDate) {
        ShowMessage(wxGetTranslation("Technical error; recording aborted"), this);
    } else {
        std::vector<CivilDate> pastDates;
        // Called here for the past dates it collects; its return value is not used.
        RepetitionCopiesWritten(m_plan, &pastDates);
        for (const CivilDate& date : pastDates) {
            // The star is a placeholder for the date, so a translation has to keep it. Each
            // ignored date gets its own message: two past dates give two boxes in a row.
            wxString text = wxGetTranslation("Cannot repeat transactions in the past. Transaction for * is ignored");
            text.Replace("*", ShownDate(date, m_record.DateFormat));
            ShowMessage(text, this);
        }
    }
    EndModal(wxID_OK);
}
