#include "queries/QueryCommands.h"

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "queries/Interro.h"
#include "queries/query_rules.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/MessageBoxes.h"
#include "view/books.h"

void ShowQuery(AccountView& view)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.m_annualBase || !books.m_annualBase->IsOpen())
        return;
    const FrameLook& look = view.Look();

    InterroDTX record;
    try {
        record.latestMonth = LatestTransactionMonth(*books.m_annualBase, books.m_checkingAccounts);
    } catch (const wxSQLite3Exception& error) {
        // The dialog still opens, on the month list's "All" alone.
        ShowBaseFailure(wxString(), error, view.Window());
        record.latestMonth = 0;
    }
    record.annualBase = books.m_annualBase.get();
    record.commaSeparator = books.m_commaSeparator;
    record.rowColour2 = look.m_colours[1];
    record.monthEndOfExercise = books.m_exercise.monthEndOfExercise;
    record.dateOrder = books.m_dateOrder;
    record.groupKindLabels = &books.m_groupKindLabels;
    record.dialogFont = look.m_dialogFont;
    record.windowWidth = view.Window()->GetSize().x;
    record.windowHeight = view.Window()->GetSize().y;
    record.listMarginX = look.m_listWidthMargin;
    record.exerciseLabel = view.ExerciseLabel();
    record.listFont = look.m_listFont;
    record.rowColour3 = look.m_colours[2];
    record.endYear = books.m_exercise.endYear;
    record.generalBase = books.m_generalBase.get();
    record.baseFiles = &books.m_annualBaseFiles;
    record.listMarginY = look.m_listHeightMargin;
    record.dbTermsEnglish = &books.m_dbTermsEnglish;
    record.yearText = books.m_yearText;
    record.monthStartOfExercise = books.m_exercise.monthStartOfExercise;
    record.rowColour4 = look.m_colours[3];
    record.columnLabels = &books.m_columnLabels;
    record.basePrefix = books.m_basePrefix;
    record.columnFields = &books.m_columnFields;
    record.dbTermsLocal = &books.m_dbTermsLocal;
    record.rowColour1 = look.m_colours[0];
    record.startYear = books.m_exercise.startYear;
    record.monthNames = &books.m_monthNames;
    record.windows = &view.Windows();

    Interro dialog(view.Window(), _("Query"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}
