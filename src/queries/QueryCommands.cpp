/*
 * Opens the query dialog, modally, over the annual base of the displayed exercise. ShowQuery
 * gathers what the dialog needs from the books and the frame's look into one record, then hands it
 * over with a host built on the open base. Without an open base it returns quietly, and a failed
 * read of the latest month is reported but does not stop the dialog.
 */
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
    // Runs before the base is checked, so the floating windows close even when no dialog follows.
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    // Everything below dereferences the annual base, so this test has to stay first.
    if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen())
        return;
    const FrameLook& look = view.Look();

    InterroDTX record;
    try {
        record.exercise.latestMonth =
            LatestTransactionMonth(*books.Bases().AnnualBase(), books.Lists().CheckingAccounts());
    } catch (const wxSQLite3Exception& error) {
        // The dialog still opens, on the month list's "All" alone.
        ShowBaseFailure(wxString(), error, view.Window());
        // 0 means no month, the value LatestTransactionMonth also gives when it finds no usable
        // date.
        record.exercise.latestMonth = 0;
    }
    record.look.commaSeparator = books.Preferences().CommaSeparator();
    // The record counts colours from 1 and the look from 0: rowColour2 is m_colours[1].
    record.look.rowColour2 = look.m_colours[1];
    record.exercise.monthEndOfExercise = books.Exercise().Values().monthEndOfExercise;
    record.look.dateOrder = books.Preferences().DateOrder();
    // The record holds the address of this list, as of the others taken with &, not a copy. They
    // must stay alive and in place until ShowModal returns.
    record.lists.groupKindLabels = &books.Lists().GroupKindLabels();
    record.look.dialogFont = look.m_dialogFont;
    record.look.windowWidth = view.Window()->GetSize().x;
    record.look.windowHeight = view.Window()->GetSize().y;
    record.look.listMarginX = look.m_listWidthMargin;
    record.exercise.exerciseLabel = view.ExerciseLabel();
    record.look.listFont = look.m_listFont;
    record.look.rowColour3 = look.m_colours[2];
    record.exercise.endYear = books.Exercise().Values().endYear;
    record.lists.baseFiles = &books.Bases().AnnualBaseFiles();
    record.lists.dbTermsEnglish = &books.Lists().DbTermsEnglish();
    record.exercise.yearText = books.Exercise().YearText();
    record.exercise.monthStartOfExercise = books.Exercise().Values().monthStartOfExercise;
    record.look.rowColour4 = look.m_colours[3];
    record.lists.columnLabels = &books.Lists().ColumnLabels();
    record.exercise.basePrefix = books.Bases().BasePrefix();
    record.lists.columnFields = &books.Lists().ColumnFields();
    record.lists.dbTermsLocal = &books.Lists().DbTermsLocal();
    record.look.rowColour1 = look.m_colours[0];
    record.exercise.startYear = books.Exercise().Values().startYear;
    record.lists.monthNames = &books.Lists().MonthNames();

    // Declared before the dialog and so destroyed after it, which keeps the host alive as long as
    // the dialog that was given it.
    QueryOnBase host(books.Bases().AnnualBase(), &view.Windows());
    Interro dialog(view.Window(), _("Query"));
    dialog.SetRecord(record, host);
    dialog.ShowModal();
}
