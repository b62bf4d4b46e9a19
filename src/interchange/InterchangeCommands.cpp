#include "interchange/InterchangeCommands.h"

#include <vector>

#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "interchange/ImportQuickenFile.h"
#include "interchange/ListCtrlPrint.h"
#include "interchange/SelectMonthToPrint.h"
#include "interchange/table_exports.h"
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

namespace {

wxString WriteFailure(const wxString& path)
{
    return _("The file could not be written:") + "\n\n" + path;
}

} // namespace

void ImportQif(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.m_annualBase || !books.m_annualBase->IsOpen() || !books.m_generalBase ||
        !books.m_generalBase->IsOpen())
        return;
    ImportQuickenFileDTX record;
    record.db = books.m_annualBase.get();
    record.generalDb = books.m_generalBase.get();
    record.dataFolder = books.m_dataFolder;
    record.baseWord = books.m_baseWord;
    record.exerciseYear = books.m_yearText;
    // No next-exercise base is made during a run yet: the displayed base is the reference.
    record.referenceYear = wxEmptyString;
    record.font = view.Look().m_dialogFont;
    record.today = books.m_today;
    record.upgrade = view.UpgradeContext();
    record.netTotal = 0;

    ImportQuickenFile dialog(view.Window(), wxGetTranslation("Import Quicken QIF file"), wxDefaultPosition,
                             wxSize(400, 300));
    dialog.SetRecord(record);
    dialog.ShowModal();
    record = dialog.Record();

    // The folder is listed again, so that a base the import made is offered in the Year menu.
    books.m_annualBaseFiles = ListBaseFiles(books.m_dataFolder);
    books.m_baseFileCount = static_cast<int>(books.m_annualBaseFiles.size());
    books.m_annualBaseCount = books.m_baseFileCount - 1;
    books.m_yearTexts = YearTextsOfBaseFiles(books.m_annualBaseFiles, books.m_baseWord);
    books.m_yearTexts.Sort();

    // The earlier years' opening balances were lowered with each import.

    // After an import the rows may have gone into the account on display; it is shown again by
    // its own kind of view. Without one nothing changed, and the view stays as it is.
    const wxString account = view.CurrentAccount();
    if (!record.accountName.empty() && books.m_annualBase->IsOpen() && !account.empty())
        view.DisplayChosenAccount(account);
}

void ExportMovementsTable(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.m_annualBase || !books.m_annualBase->IsOpen())
        return;
    const wxString folder =
        ChooseFolder(view.Window(), "Le dossier d'enregistrement du fichier 'MouvementsRavelund.txt'?");
    if (folder.empty())
        return;
    try {
        const GridExportResult result = ExportMovements(*books.m_annualBase, folder);
        ShowMessage(result.ok ? MovementsExportMessage(folder) : WriteFailure(result.error), view.Window());
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, view.Window());
    }
}

void ExportMonthOfList(AccountView& view)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    if (!books.m_annualBase || !books.m_annualBase->IsOpen() || list == nullptr)
        return;
    try {
        SelectMonthToPrintDTX record;
        record.pageSetupEnabled = books.m_displayPageSetupDialog;
        record.exportMode = true;
        record.font = view.Look().m_dialogFont;
        record.lastMonth = LatestTransactionMonth(*books.m_annualBase);
        record.monthNames = &books.m_monthNames;
        SelectMonthToPrint chooser(view.Window(), _("Select month to print"));
        chooser.SetRecord(record);
        if (chooser.ShowModal() != wxID_OK)
            return;
        const int month = chooser.Record().month;

        const wxString chosen = ChooseSaveFile(view.Window(), "Select a file", "*.*");
        if (chosen.empty())
            return;
        const wxString path = MonthExportPath(chosen);
        if (wxFileExists(path) &&
            AskQuestion(wxString::Format(_("The file %s already exists. Replace it?"), path), _("Message"), wxYES_NO,
                        view.Window()) != wxYES)
            return;

        const wxString accountName = view.AccountLabel();
        ListPrintRequest request;
        request.stocks = view.CurrentAccountType() == kStocksType;
        request.soldeInitial = request.stocks ? 0 : OpeningBalanceOf(*books.m_annualBase, accountName);
        request.month = month;
        request.dateOrder = books.m_dateOrder;
        request.firstMonth = books.m_exercise.monthStartOfExercise >= 1 ? books.m_exercise.monthStartOfExercise : 1;
        request.exerciseText = view.ExerciseLabel();
        request.monthNames = books.m_monthNames;
        const wxString text = MonthExportText(TableOfList(*list), request, accountName);
        ShowMessage(ReplaceFileWithText(path, text) ? MonthExportMessage(path) : WriteFailure(path), view.Window());
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, view.Window());
    }
}

void PrintAccountList(AccountView& view)
{
    Books& books = view.TheBooks();
    TransactionListCtrl* list = view.TransactionList();
    if (!books.m_annualBase || !books.m_annualBase->IsOpen() || !books.m_generalBase ||
        !books.m_generalBase->IsOpen() || list == nullptr)
        return;
    wxWindow* parent = view.Window();
    try {
        wxPrintData printData;
        printData.SetPaperId(wxPAPER_A4);
        printData.SetOrientation(wxLANDSCAPE);
        printData.SetPrintMode(wxPRINT_MODE_PRINTER);
        printData.SetNoCopies(1);
        wxPageSetupDialogData pageSetup(printData);
        pageSetup.SetMarginTopLeft(wxPoint(20, 20));
        pageSetup.SetMarginBottomRight(wxPoint(20, 20));

        if (books.m_displayPageSetupDialog) {
            if (RunPageSetupPrompt(parent, pageSetup))
                printData = pageSetup.GetPrintData();
            if (AskQuestion(_("Deactivate Page Setup button?"), _("Page Setup Dialog option"), wxYES_NO, parent) ==
                wxYES) {
                TurnOffPageSetupDialog(*books.m_generalBase);
                books.m_displayPageSetupDialog = false;
            }
        }

        const int printFontSize = ReadPrintFontSize(*books.m_generalBase);
        // The months offered end at the latest transaction's; without one only "All" is.
        const int lastMonth = LatestTransactionMonth(*books.m_annualBase);

        std::vector<int> selected;
        for (long item = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
             item = list->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            selected.push_back(static_cast<int>(item));

        int month = 0;
        if (selected.empty()) {
            SelectMonthToPrintDTX record;
            record.pageSetupEnabled = books.m_displayPageSetupDialog;
            record.exportMode = false;
            record.font = view.Look().m_dialogFont;
            record.lastMonth = lastMonth;
            record.monthNames = &books.m_monthNames;
            SelectMonthToPrint chooser(parent, _("Select month to print"));
            chooser.SetRecord(record);
            if (chooser.ShowModal() != wxID_OK)
                return;
            month = chooser.Record().month;
        }

        const wxString account = view.CurrentAccount();
        const wxString type = view.CurrentAccountType();
        PrintListCtrlDocument(books.m_annualBase.get(), list, account, type, books.m_yearText, selected, month,
                              books.m_monthNames, &pageSetup, &printData, books.m_commaSeparator, books.m_dateOrder,
                              printFontSize, view.Look().m_dialogFont);

        if (type == kStocksType) {
            list->DeleteAllItems();
            view.DisplayStocksAccount(account);
        }
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxString(), e, parent);
    }
}
