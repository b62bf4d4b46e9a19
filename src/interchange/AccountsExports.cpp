// The main frame's ';' exports: the Mouvements table and the displayed account's list.
#include "app/Accounts.h"

#include <wx/filefn.h>
#include <wx/stattext.h>

#include "view/FolderPrompt.h"
#include "view/MessageBoxes.h"
#include "interchange/ListCtrlPrint.h"
#include "interchange/SelectMonthToPrint.h"
#include "interchange/table_exports.h"
#include "view/TransactionListCtrl.h"
#include "store/account_types.h"

namespace {

// Both exports word a failed write through this; the text given lands in a paragraph of its own.
wxString WriteFailure(const wxString& path)
{
    return _("The file could not be written:") + "\n\n" + path;
}

} // namespace

// Needs an open annual base; giving up the folder choice ends it with nothing written. On failure
// result.error takes the place WriteFailure keeps for the path.
void Accounts::OnExportMovements(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_annualBase || !m_annualBase->IsOpen())
        return;
    const wxString folder = ChooseFolder(this, "Le dossier d'enregistrement du fichier 'MouvementsRavelund.txt'?");
    if (folder.empty())
        return;
    try {
        const GridExportResult result = ExportMovements(*m_annualBase, folder);
        ShowMessage(result.ok ? MovementsExportMessage(folder) : WriteFailure(result.error), this);
    } catch (const wxSQLite3Exception& e) {
        ShowMessage(e.GetMessage(), this);
    }
}

// Month, file and leave to replace are asked in turn, and a refusal at one of them returns before
// ReplaceFileWithText, so an existing file stays as it was.
void Accounts::OnExportMonth(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_annualBase || !m_annualBase->IsOpen() || m_transactionList == nullptr)
        return;
    try {
        SelectMonthToPrintDTX record;
        record.pageSetupEnabled = m_displayPageSetupDialog;
        record.exportMode = true;
        record.font = m_dialogFont;
        record.lastMonth = LatestTransactionMonth(*m_annualBase);
        record.monthNames = &m_monthNames;
        SelectMonthToPrint chooser(this, _("Select month to print"));
        chooser.SetRecord(record);
        if (chooser.ShowModal() != wxID_OK)
            return;
        const int month = chooser.Record().month;

        const wxString chosen = ChooseSaveFile(this, "Select a file", "*.*");
        if (chosen.empty())
            return;
        // The path written is the one MonthExportPath gives, so the test for an existing file and
        // the question about replacing it use that path, not the one picked.
        const wxString path = MonthExportPath(chosen);
        if (wxFileExists(path) &&
            AskQuestion(wxString::Format(_("The file %s already exists. Replace it?"), path), _("Message"), wxYES_NO,
                        this) != wxYES)
            return;

        const wxString accountName = m_accountLabel != nullptr ? m_accountLabel->GetLabel() : m_currentAccount;
        ListPrintRequest request;
        request.stocks = m_accountType == kStocksType;
        // A stocks account starts from 0 without reading an opening balance; for the others it is
        // read by account name.
        request.soldeInitial = request.stocks ? 0 : AccountOpeningCents(*m_annualBase, accountName);
        request.month = month;
        request.dateOrder = m_dateOrder;
        // A start month below 1 counts as January: 0 gives 1, while 4 stays 4.
        request.firstMonth = m_exercise.monthStartOfExercise >= 1 ? m_exercise.monthStartOfExercise : 1;
        request.exerciseText = m_yearLabel != nullptr ? m_yearLabel->GetLabel() : m_yearText;
        request.monthNames = m_monthNames;
        // The rows come from the list control on display, so the export follows what the list
        // holds, not a fresh query.
        const wxString text = MonthExportText(TableOfList(*m_transactionList), request, accountName);
        ShowMessage(ReplaceFileWithText(path, text) ? MonthExportMessage(path) : WriteFailure(path), this);
    } catch (const wxSQLite3Exception& e) {
        ShowMessage(e.GetMessage(), this);
    }
}
