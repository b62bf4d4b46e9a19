// The entry dialog's dates: the day picked or typed, refused outside the exercise, warned of in the
// future, and the dates held as the base stores them.
#include "entry/MouvementCC.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "entry/FutureTransaction.h"
#include "store/text_dates.h"

// Keeps the calendar, the date field and m_operationDate in step. A picked day is written to the
// field and taken at once; a typed one is read, checked against the calendar's range and set in
// the calendar first, because TakeDate reads the day back from there. A refused day empties
// m_operationDate and turns OK off. A future day is warned of at once when picked, but only on Tab
// when typed, through m_futureWarningDue. The accounting date follows the day taken, unless a
// modified entry already has one.
void MouvementCC::OnCalendarDayChanged(wxCalendarEvent&)
{
    m_dateText->ChangeValue(ShownDate(CivilDateOf(m_calendar->GetDate()), m_input.choices.dateOrder));
    TakeDate(false);
}

void MouvementCC::OnDateText(wxCommandEvent&)
{
    // Read as typed, never rewritten: the calendar follows a date it offers.
    m_futureWarningDue = false;
    const std::optional<CivilDate> typed = ReadTypedDate(m_dateText->GetValue(), m_input.choices.dateOrder);
    // Stays invalid when nothing could be read, which makes the range test below fail. wxDateTime
    // counts months from 0, so a typed month 3 is passed as 2, March.
    wxDateTime day;
    if (typed)
        day = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(typed->day),
                         static_cast<wxDateTime::Month>(typed->month - 1), typed->year);
    wxDateTime lower, upper;
    m_calendar->GetDateRange(&lower, &upper);
    // Both ends of the range are allowed, and a missing end leaves that side open. With an upper
    // end of 31 December, the 31st passes and 1 January does not.
    const bool offered = day.IsValid() && (!lower.IsValid() || !day.IsEarlierThan(lower.GetDateOnly())) &&
                         (!upper.IsValid() || !day.IsLaterThan(upper.GetDateOnly()));
    if (!offered || !m_calendar->SetDate(day)) {
        // A date that was read but lies outside the range gets the other-exercise message; text
        // that gives no date gets "Invalid date".
        RefuseDate(true, typed ? OtherExerciseMessage() : wxGetTranslation("Invalid date"));
        return;
    }
    TakeDate(true);
}

void MouvementCC::OnDateKey(wxKeyEvent& event)
{
    // A typed future date is warned of as the field is left, not while it is typed.
    if (event.GetKeyCode() == WXK_TAB)
        WarnOfTypedFutureDate();
    // Without Skip the key would stop here, and neither typing nor Tab would work.
    event.Skip();
}

wxString MouvementCC::OtherExerciseMessage()
{
    return wxGetTranslation("To enter a transaction for a different exercise, open the base for that exercise (menu "
                            "Years)");
}

void MouvementCC::RefuseDate(bool typed, const wxString& reason)
{
    // An empty day replaces the held one, so a refused date cannot stay behind as the operation
    // date.
    m_operationDate = RowDay();
    m_okButton->Enable(false);
    m_repetitionButton->Enable(false);
    if (typed) {
        // Said in the field as it is typed: no message box takes the keys.
        ShowFieldRefusal(m_dateText, reason);
        return;
    }
    m_dateText->SetBackgroundColour(kRefusedDate);
    m_dateText->Refresh();
    ShowMessage(reason, this);
}

void MouvementCC::WarnOfTypedFutureDate()
{
    if (!m_futureWarningDue)
        return;
    // Cleared before the dialog opens, so one typed date is warned of once at most.
    m_futureWarningDue = false;
    if (m_operationDate.date && *m_operationDate.date > m_today && m_showFutureWarning)
        WarnOfFutureDate();
}

void MouvementCC::TakeDate(bool typed)
{
    const CivilDate picked = CivilDateOf(m_calendar->GetDate());
    m_operationDate = picked;
    m_dateText->UnsetToolTip();
    m_dateText->SetBackgroundColour(kReadOnlyGrey);
    m_dateText->Refresh();
    m_dateChanged = true;
    // The day is already held at this point; RefuseDate empties it again when it falls outside the
    // exercise.
    if (PlaceByDate(picked, m_input.exercise.startYear, m_input.exercise.startMonth,
                    m_input.exercise.endYear, m_input.exercise.endMonth) == EntryPlacement::Refused) {
        RefuseDate(typed, OtherExerciseMessage());
        return;
    }
    if (picked > m_today && m_showFutureWarning) {
        if (typed)
            m_futureWarningDue = true;
        else
            WarnOfFutureDate();
    }
    // A new entry's accounting date always follows the day. A modified entry keeps its own: with 5
    // March stored, moving the operation to 10 March leaves 5 March.
    if (!HasAccountingDate() || !m_modifying) {
        m_result.accountingDate = picked;
        m_unreadAccountingDate = false;
    }
    m_thirdPartyText->Enable(!m_transferHeld);
    m_mostUsedList->Enable(!m_transferHeld);
    Refresh();
    UpdateOkState();
}

void MouvementCC::WarnOfFutureDate()
{
    {
        FutureTransactionDTX warning;
        warning.Font = m_input.look.font;
        // Just right of the calendar, level with its top: a dialog at x 100 with a 200 wide
        // calendar at x 20 gives 320.
        warning.Position = wxPoint(GetPosition().x + m_calendar->GetPosition().x + m_calendar->GetSize().x,
                                   GetPosition().y + m_calendar->GetPosition().y);
        FutureTransaction dialog(this, wxGetTranslation("Future transaction"), wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(warning, *m_host);
        // Closing the warning other than by OK leaves the setting alone, so the next future date
        // warns again.
        if (dialog.ShowModal() == wxID_OK)
            m_showFutureWarning = dialog.Record().DisplayWarning;
    }
}

void MouvementCC::OnCalendarDoubleClick(wxCalendarEvent& event)
{
    wxCalendarEvent fresh(m_calendar, m_calendar->GetDate(), wxEVT_CALENDAR_DAY_CHANGED);
    OnCalendarDayChanged(fresh);
}

void MouvementCC::OnCalendarMonthChanged(wxCalendarEvent&)
{
    // A new month has no day chosen yet, so the date is dropped and OK stays off until a day is
    // picked or typed.
    m_futureWarningDue = false;
    m_dateText->ChangeValue(wxEmptyString);
    m_dateText->UnsetToolTip();
    m_dateText->SetBackgroundColour(kRefusedDate);
    m_operationDate = RowDay();
    m_okButton->Enable(false);
}

bool MouvementCC::HasAccountingDate() const
{
    // A stored date that could not be read still counts, which keeps TakeDate from overwriting it
    // in a modified entry.
    return m_result.accountingDate || m_unreadAccountingDate;
}

void MouvementCC::SetAccountingDate(const RowDay& day)
{
    // The stored text is tried in either order when the day holds no date. Text that still gives
    // none sets the unread flag, while an empty day clears both.
    m_result.accountingDate = day.date ? day.date : ReadEitherOrderDate(day.textAsStored);
    m_unreadAccountingDate = !day.IsEmpty() && !m_result.accountingDate;
}
