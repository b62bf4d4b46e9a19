/*
 * Imports bank files into the account books, and exports or prints their transactions. The
 * functions take the account view, reach the open bases, preferences and lists through it, and
 * return without a word when a base they need is missing or closed. The two that work on the
 * displayed list first refuse one that could not be filled, then have it copied to a table of text
 * from which the rows of a month, or the selected rows, are chosen. In the exports and the
 * printout, an exception from the bases ends the work and is shown as a message.
 */
#include "interchange/InterchangeCommands.h"

#include <vector>

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "interchange/ImportQuickenFile.h"
#include "interchange/ListCtrlPrint.h"
#include "interchange/SelectMonthToPrint.h"
#include "interchange/table_exports.h"
#include "store/text_dates.h"
#include "store/account_rows.h"
#include "store/account_types.h"
#include "store/annual_upgrade.h"
#include "store/data_folder.h"
#include "store/general_base.h"
#include "store/preferences.h"
#include "view/AccountView.h"
#include "view/FolderPrompt.h"
#include "view/FrameLook.h"
#include "view/MessageBoxes.h"
#include "view/TransactionListCtrl.h"
#include "view/books.h"
#include "store/money.h"

namespace {

// The path is added after the translated sentence, past a blank line, so that the translations
// hold no placeholder.
wxString WriteFailure(const wxString& path)
{
    return _("The file could not be written:") + "\n\n" + path;
}

// A list whose rows could not be read shows none of them: a file or a page of it would pass an
// empty list and its balances for the account's. Says so and refuses; true when refused.
bool RefusedAsNotFilled(const TransactionListCtrl& list, const wxString& refusal, wxWindow* parent)
{
    if (!list.NotFilled())
        return false;
    ShowMessage(refusal, parent);
    return true;
}

} // namespace

// The dialog works on its own copy of the record: it is filled here, handed over by SetRecord, and
// copied back once the dialog has ended. What the copy then holds, not the way the dialog was
// left, tells whether an import took place.
void ImportQif(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen() || !books.Bases().GeneralBase() ||
        !books.Bases().GeneralBase()->IsOpen())
        return;
    ImportQuickenFileDTX record;
    record.dataFolder = books.Bases().DataFolder();
    record.baseWord = books.Bases().BaseWord();
    record.exerciseYear = books.Exercise().YearText();
    // No next-exercise base is made during a run yet: the displayed base is the reference.
    record.referenceYear = wxEmptyString;
    record.font = view.Look().m_dialogFont;
    record.today = StoredDate(books.Exercise().Today());
    // A folder whose months are not known yet has calendar exercises.
    if (books.Exercise().Values().monthStartOfExercise >= 1 && books.Exercise().Values().monthEndOfExercise >= 1) {
        // Both months must be known. A start of 9 with an end of 0 leaves the record's defaults of
        // 1 and 12, rather than an exercise running from 9 to 12.
        record.exerciseStartMonth = books.Exercise().Values().monthStartOfExercise;
        record.exerciseEndMonth = books.Exercise().Values().monthEndOfExercise;
    }
    record.upgrade = view.UpgradeContext();
    record.comma = books.Preferences().CommaSeparator();
    record.netTotal = Money();

    ImportQuickenFile dialog(view.Window(), wxGetTranslation("Import Quicken QIF file"), wxDefaultPosition,
                             wxSize(400, 300));
    // SetRecord keeps the host's address, so the host is a named local that is still there while
    // the dialog runs.
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    dialog.ShowModal();
    // The result of ShowModal is not tested: an import may already be done when the dialog is
    // closed, and it would be missed if a cancel ended the work here.
    record = dialog.Record();

    // The folder is listed again, so that a base the import made is offered in the Year menu.
    books.Bases().SetBaseFiles(ListBaseFiles(books.Bases().DataFolder()));

    // The earlier years' opening balances were lowered with each import.

    // After an import the rows may have gone into the account on display; it is shown again by
    // its own kind of view. Without one nothing changed, and the view stays as it is.
    const wxString account = view.CurrentAccount();
    // An empty accountName means that no import was made. The account displayed again is the one
    // the view was showing, which may differ from the one imported into.
    if (!record.accountName.empty() && books.Bases().AnnualBase()->IsOpen() && !account.empty())
        view.DisplayChosenAccount(account);
}

// An empty folder means that none was chosen, and ends the command without a message. On failure
// the result's error stands where WriteFailure puts the path.
void ExportMovementsTable(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen())
        return;
    const wxString folder =
        ChooseFolder(view.Window(), _("Folder in which to save the file 'MouvementsRavelund.txt'"));
    if (folder.empty())
        return;
    try {
        const GridExportResult result = ExportMovements(*books.Bases().AnnualBase(), folder);
        ShowMessage(result.ok ? MovementsExportMessage(folder) : WriteFailure(result.error), view.Window());
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, view.Window());
    }
}

// Asks everything before it writes: the month, then the file, then the leave to replace it.
// Leaving at one of these steps writes nothing, since the file is touched in the last statement of
// the try block.
void ExportMonthOfList(AccountView& view)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen() || list == nullptr)
        return;
    if (RefusedAsNotFilled(*list, _("The list could not be filled: no file is written."), view.Window()))
        return;
    try {
        SelectMonthToPrintDTX record;
        record.pageSetupEnabled = books.Preferences().DisplayPageSetupDialog();
        record.exportMode = true;
        record.font = view.Look().m_dialogFont;
        record.lastMonth = LatestTransactionMonth(*books.Bases().AnnualBase());
        // The chooser is given the address of the books' month names, not a copy, so that list
        // must stay in place until the chooser has closed.
        record.monthNames = &books.Lists().MonthNames();
        SelectMonthToPrint chooser(view.Window(), _("Select month to print"));
        chooser.SetRecord(record);
        if (chooser.ShowModal() != wxID_OK)
            return;
        const int month = chooser.Record().month;

        const wxString accountName = view.AccountLabel();
        ListPrintRequest request;
        request.stocks = view.CurrentAccountType() == kStocksType;
        // For a stocks account the base is not read and the opening balance stays a default Money.
        request.soldeInitial = request.stocks ? Money() : OpeningBalanceOf(*books.Bases().AnnualBase(), accountName);
        request.month = month;
        request.dateOrder = books.Preferences().DateOrder();
        // A start month not known yet falls back to January: 0 gives 1, while 9 stays 9.
        request.firstMonth = books.Exercise().Values().monthStartOfExercise >= 1 ? books.Exercise().Values().monthStartOfExercise : 1;
        request.exerciseText = view.ExerciseLabel();
        request.monthNames = books.Lists().MonthNames();
        // One table and one request serve both the check for rows here and the text built further
        // down, so a list that changed in between could not make them disagree.
        const PrintTable table = TableOfList(*list);
        // As the printout: a period without a row writes no file, before a file is even asked for.
        const ListPrintChoice choice = ChooseListRows(table, request);
        if (choice.rows.empty()) {
            ShowMessage(wxString::Format(_("%s holds no transaction: no file is written."), choice.periodTitle),
                        view.Window());
            return;
        }

        const wxString chosen = ChooseSaveFile(view.Window(), _("Select a file"), "*.*");
        if (chosen.empty())
            return;
        // The name tested, asked about and written is the one MonthExportPath returns. Asking
        // about the chosen name instead could leave another file replaced without a question.
        const wxString path = MonthExportPath(chosen);
        if (wxFileExists(path) &&
            AskQuestion(wxString::Format(_("The file %s already exists. Replace it?"), path), _("Message"), wxYES_NO,
                        view.Window()) != wxYES)
            return;

        // The text is complete before ReplaceFileWithText is called, so an exception while
        // building it leaves an existing file as it was.
        const wxString text = MonthExportText(table, request, accountName, books.Preferences().CommaSeparator());
        ShowMessage(ReplaceFileWithText(path, text) ? MonthExportMessage(path) : WriteFailure(path), view.Window());
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, view.Window());
    }
}

// Goes from the page set-up to the rows wanted, then hands over to PrintListCtrlDocument. The
// general base is needed as well as the annual one, because the print font size and the page
// set-up preference are kept there.
void PrintAccountList(AccountView& view)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen() || !books.Bases().GeneralBase() ||
        !books.Bases().GeneralBase()->IsOpen() || list == nullptr)
        return;
    wxWindow* parent = view.Window();
    if (RefusedAsNotFilled(*list, _("The list could not be filled: nothing is printed."), parent))
        return;
    try {
        wxPrintData printData;
        printData.SetPaperId(wxPAPER_A4);
        printData.SetOrientation(wxLANDSCAPE);
        printData.SetPrintMode(wxPRINT_MODE_PRINTER);
        printData.SetNoCopies(1);
        // The page set-up takes its own copy of the print data: what is changed in its dialog
        // reaches printData through the assignment below, when the dialog is accepted. Otherwise
        // A4 in landscape stands. The margins are in millimetres.
        wxPageSetupDialogData pageSetup(printData);
        pageSetup.SetMarginTopLeft(wxPoint(20, 20));
        pageSetup.SetMarginBottomRight(wxPoint(20, 20));

        if (books.Preferences().DisplayPageSetupDialog()) {
            if (RunPageSetupPrompt(parent, pageSetup))
                printData = pageSetup.GetPrintData();
            // Asked whether the page set-up was accepted or cancelled.
            if (AskQuestion(_("Deactivate Page Setup button?"), _("Page Setup Dialog option"), wxYES_NO, parent) ==
                wxYES) {
                // The base is written before the preference in memory. If the write throws, the
                // preference stays on in both; the other order would turn it off for this run
                // alone. The month chooser below already reads the new value.
                TurnOffPageSetupDialog(*books.Bases().GeneralBase());
                books.Preferences().TurnOffPageSetupDialog();
            }
        }

        const int printFontSize = ReadPrintFontSize(*books.Bases().GeneralBase());
        // The months offered end at the latest transaction's; without one only "All" is.
        const int lastMonth = LatestTransactionMonth(*books.Bases().AnnualBase());

        // The search starts at -1 so that item 0 is included, and goes down the list, giving
        // ascending positions. They are also row numbers in the table made by TableOfList: items 2
        // and 5 selected give {2, 5}.
        std::vector<int> selected;
        for (long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
             item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            selected.push_back(static_cast<int>(item));

        int month = 0;
        // A selection takes the place of the month chooser: month stays 0 and the selected
        // positions are passed on. Cancelling the chooser prints nothing, but a page set-up
        // preference turned off above stays off.
        if (selected.empty()) {
            SelectMonthToPrintDTX record;
            record.pageSetupEnabled = books.Preferences().DisplayPageSetupDialog();
            record.exportMode = false;
            record.font = view.Look().m_dialogFont;
            record.lastMonth = lastMonth;
            record.monthNames = &books.Lists().MonthNames();
            SelectMonthToPrint chooser(parent, _("Select month to print"));
            chooser.SetRecord(record);
            if (chooser.ShowModal() != wxID_OK)
                return;
            month = chooser.Record().month;
        }

        const wxString account = view.CurrentAccount();
        const wxString type = view.CurrentAccountType();
        PrintListCtrlDocument(books.Bases().AnnualBase(), list, account, type, books.Exercise().YearText(), selected, month,
                              books.Lists().MonthNames(), &pageSetup, &printData, books.Preferences().CommaSeparator(), books.Preferences().DateOrder(),
                              printFontSize, view.Look().m_dialogFont);

        // A stocks list is emptied and filled again whether the printout was made, refused or
        // abandoned, since PrintListCtrlDocument returns no result. An exception skips this step.
        if (type == kStocksType) {
            list->DeleteAllItems();
            view.DisplayStocksAccount(account);
        }
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, parent);
    }
}
