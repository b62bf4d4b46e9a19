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
    if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen())
        return;
    const FrameLook& look = view.Look();

    InterroDTX record;
    try {
        record.latestMonth = LatestTransactionMonth(*books.Bases().AnnualBase(), books.Lists().CheckingAccounts());
    } catch (const wxSQLite3Exception& error) {
        // The dialog still opens, on the month list's "All" alone.
        ShowBaseFailure(wxString(), error, view.Window());
        record.latestMonth = 0;
    }
    record.commaSeparator = books.Preferences().CommaSeparator();
    record.rowColour2 = look.m_colours[1];
    record.monthEndOfExercise = books.Exercise().Values().monthEndOfExercise;
    record.dateOrder = books.Preferences().DateOrder();
    record.groupKindLabels = &books.Lists().GroupKindLabels();
    record.dialogFont = look.m_dialogFont;
    record.windowWidth = view.Window()->GetSize().x;
    record.windowHeight = view.Window()->GetSize().y;
    record.listMarginX = look.m_listWidthMargin;
    record.exerciseLabel = view.ExerciseLabel();
    record.listFont = look.m_listFont;
    record.rowColour3 = look.m_colours[2];
    record.endYear = books.Exercise().Values().endYear;
    record.baseFiles = &books.Bases().AnnualBaseFiles();
    record.dbTermsEnglish = &books.Lists().DbTermsEnglish();
    record.yearText = books.Exercise().YearText();
    record.monthStartOfExercise = books.Exercise().Values().monthStartOfExercise;
    record.rowColour4 = look.m_colours[3];
    record.columnLabels = &books.Lists().ColumnLabels();
    record.basePrefix = books.Bases().BasePrefix();
    record.columnFields = &books.Lists().ColumnFields();
    record.dbTermsLocal = &books.Lists().DbTermsLocal();
    record.rowColour1 = look.m_colours[0];
    record.startYear = books.Exercise().Values().startYear;
    record.monthNames = &books.Lists().MonthNames();

    QueryOnBase host(books.Bases().AnnualBase(), &view.Windows());
    Interro dialog(view.Window(), _("Query"));
    dialog.SetRecord(record, host);
    dialog.ShowModal();
}
