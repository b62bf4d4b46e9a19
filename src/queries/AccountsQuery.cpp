// The main frame's Query command: a fresh record from the frame, then the query dialog.
#include "app/Accounts.h"

#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "queries/Interro.h"
#include "queries/query_rules.h"

// The record borrows the frame's lists and bases by pointer and owns none of them. They stay good
// because the dialog is a local, run modally, and is gone before the handler returns.
void Accounts::OnQuery(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    // Without an open annual base the command ends in silence; the code below dereferences
    // m_annualBase freely.
    if (!m_annualBase || !m_annualBase->IsOpen())
        return;

    InterroDTX record;
    try {
        record.latestMonth = LatestTransactionMonth(*m_annualBase, m_checkingAccounts);
    } catch (const wxSQLite3Exception& error) {
        // The dialog still opens, on the month list's "All" alone.
        ShowMessage(error.GetMessage(), this);
        record.latestMonth = 0;
    }
    record.annualBase = m_annualBase.get();
    record.commaSeparator = m_commaSeparator;
    // The four row colours come from m_colours[0] to m_colours[3], so at least four entries are
    // needed.
    record.rowColour2 = m_colours[1];
    record.monthEndOfExercise = m_exercise.monthEndOfExercise;
    record.dateOrder = m_dateOrder;
    record.groupKindLabels = &m_groupKindLabels;
    record.dialogFont = m_dialogFont;
    record.windowWidth = GetSize().x;
    record.windowHeight = GetSize().y;
    record.listMarginX = m_listWidthMargin;
    // The text on screen is preferred; the plain year text stands in when there is no label.
    record.exerciseLabel = m_yearLabel ? m_yearLabel->GetLabel() : m_yearText;
    record.listFont = m_listFont;
    record.rowColour3 = m_colours[2];
    record.endYear = m_exercise.endYear;
    record.generalBase = m_generalBase.get();
    record.baseFiles = &m_annualBaseFiles;
    record.listMarginY = m_listHeightMargin;
    record.dbTermsEnglish = &m_dbTermsEnglish;
    record.yearText = m_yearText;
    record.monthStartOfExercise = m_exercise.monthStartOfExercise;
    record.rowColour4 = m_colours[3];
    record.columnLabels = &m_columnLabels;
    record.basePrefix = m_basePrefix;
    record.columnFields = &m_columnFields;
    record.dbTermsLocal = &m_dbTermsLocal;
    record.rowColour1 = m_colours[0];
    record.startYear = m_exercise.startYear;
    record.monthNames = &m_monthNames;

    // SetRecord must come before ShowModal, which makes the dialog read its record as it opens.
    Interro dialog(this, _("Query"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}
