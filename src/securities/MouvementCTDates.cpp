// The securities dialog's date: typed, or taken from the calendar within the exercise.
#include "securities/MouvementCT.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "store/exercise_choice.h"
#include "view/AccountsPictures.h"
#include "view/AmountField.h"
#include "view/ChoixCompte.h"
#include "view/Lettres.h"
#include "view/MessageBoxes.h"
#include "view/TextBoxSizing.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"
#include "view/CategoriesRecord.h"
#include "view/CategoryTree.h"
#include "view/FeatureWindows.h"
#include "view/ListBoxSizing.h"
#include "view/WorkAreaFit.h"
#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/text_dates.h"
#include "store/program_clock.h"

namespace {

wxString PreviousYearMessage()
{
    return wxGetTranslation("To enter a transaction for a previous year, open the base for that year (menu Years)");
}

} // namespace

int MouvementCT::MonthNumber(const wxDateTime& date)
{
    return date.IsValid() ? date.GetYear() * 12 + static_cast<int>(date.GetMonth()) : -1;
}

void MouvementCT::OnDateText(wxCommandEvent&)
{
    if (!m_dateText->GetValue().empty())
        m_dateText->SetBackgroundColour(kGrey);
    m_dateText->Refresh();
    UpdateOkButton();
}

bool MouvementCT::TakeCalendarDate()
{
    const wxDateTime date = m_calendar->GetDate();
    int firstYear = 0, lastYear = 0;
    ParseExerciseText(m_input.exercise.text, firstYear, lastYear);
    if (date.GetYear() < firstYear) {
        m_dateText->ChangeValue(wxString());
        m_dateText->SetForegroundColour(*wxBLACK);
        m_dateText->SetBackgroundColour(kRed);
        m_dateText->Refresh();
        m_result.row.operationDate = RowDay();
        m_okButton->Enable(false);
        ShowMessage(PreviousYearMessage(), this);
        return false;
    }
    m_result.row.operationDate = CivilDateOf(date);
    m_dateText->SetValue(m_result.row.operationDate.Shown(m_input.look.dateOrder));
    return true;
}

void MouvementCT::OnCalendarDoubleClick(wxCalendarEvent&)
{
    TakeCalendarDate();
}

void MouvementCT::OnCalendarSelChanged(wxCalendarEvent& event)
{
    // The toolkit sends a month's step as a selection too, before or after the month's own event:
    // a selection in another month than the one shown is that step, a day of the month shown is a
    // day chosen, the first click after a step included.
    const wxDateTime date = event.GetDate().IsValid() ? event.GetDate() : m_calendar->GetDate();
    if (m_shownMonth >= 0 && MonthNumber(date) != m_shownMonth) {
        ClearStepDate(date);
        return;
    }
    m_shownMonth = MonthNumber(date);
    TakeCalendarDate();
}

void MouvementCT::OnCalendarMonthChanged(wxCalendarEvent& event)
{
    ClearStepDate(event.GetDate().IsValid() ? event.GetDate() : m_calendar->GetDate());
}

void MouvementCT::ClearStepDate(const wxDateTime& shown)
{
    // A month stepped with the arrows is not a chosen day.
    m_shownMonth = MonthNumber(shown);
    m_dateText->ChangeValue(wxString());
    m_dateText->SetBackgroundColour(kRed);
    m_dateText->Refresh();
    m_calendar->Refresh();
    m_result.row.operationDate = RowDay();
    m_okButton->Enable(false);
}
