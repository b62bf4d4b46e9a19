// The main frame's general ledger command.
#include "app/Accounts.h"

#include "reports/GrandLivre.h"

void Accounts::OnGeneralLedger(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_annualBase || !m_annualBase->IsOpen())
        return;
    GrandLivreDTX record;
    record.db = m_annualBase.get();
    record.dataFolder = m_dataFolder;
    // The cast makes the argument match %ld whatever integer type the year has.
    record.startYearText = wxString::Format("%ld", static_cast<long>(m_exercise.startYear));
    // A month below 1 counts as not set and falls back to the calendar year: 0 for both months
    // gives 1 to 12, while a start of 7 and an end of 6 are kept.
    record.endMonth = m_exercise.monthEndOfExercise >= 1 ? m_exercise.monthEndOfExercise : 12;
    record.endYearText = wxString::Format("%ld", static_cast<long>(m_exercise.endYear));
    record.exportFolder = m_exportFolder;
    record.exerciseText = m_yearText;
    record.font = m_dialogFont;
    // Passed as a pointer to the frame's list, which outlives this modal dialog.
    record.monthNames = &m_monthNames;
    record.baseFile = m_annualBaseFile;
    record.startMonth = m_exercise.monthStartOfExercise >= 1 ? m_exercise.monthStartOfExercise : 1;
    record.baseFiles = m_annualBaseFiles;
    record.baseWord = m_baseWord;
    GrandLivre dialog(this, _("Grand Livre"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}
