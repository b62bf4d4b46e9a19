// A QIF import into an earlier exercise, with the correction of the years before it, run by the
// crash child.
#include "support/crash_ops.h"

#include <string>

#include <wx/wxsqlite3.h>

#include "interchange/qif_import.h"
#include "interchange/qif_reader.h"

// args: the data folder (with its separator), the year to import into, the account, and "opening"
// for a file that states its opening balance, 100.00 on 1 January 2024. The displayed exercise is
// 2025; the file holds a credit of 300.00 and a debit of 50.00 dated March 2024. The year's base is
// made when the folder lacks it.
RAVELUND_CRASH_OPERATION(qif_import_earlier_year)
{
    const wxString folder = wxString::FromUTF8(args.at(0));
    wxSQLite3Database general, displayed;
    general.Open(folder + "Ravelund.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
    displayed.Open(folder + "Ravelund2025.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
    QifImportRequest request;
    request.dataFolder = folder;
    request.baseWord = "Ravelund";
    request.yearText = wxString::FromUTF8(args.at(1));
    request.exerciseYear = "2025";
    request.account = wxString::FromUTF8(args.at(2));
    request.accountInfo = ReadImportAccountInfo(displayed, request.account);
    request.displayedBase = &displayed;
    request.generalBase = &general;
    // A year whose base is missing gets one, brought up to date as the fixture's are.
    request.upgrade.programVersion = "2.2143";
    request.upgrade.generalBaseFile = folder + "Ravelund.db";
    request.upgrade.baseWord = "Ravelund";
    request.upgrade.principalCurrency = "EUR";
    request.currentYear = 2025;
    request.askCode = [](const wxString&, const wxArrayString&, wxString&) { return false; };
    const bool opening = args.size() > 3 && args.at(3) == "opening";
    const std::string text = std::string("!Type:Bank\n") +
                             (opening ? "D1/1/24\nT100.00\nPOpening Balance\nL[Bank]\n^\n" : "") +
                             "D3/1/24\nT300.00\nPEmployer\nLSalary\n^\nD3/2/24\nT-50.00\nPGrocer\nLFood\n^\n";
    const QifFileCheck check = CheckQifLines(QifLinesOfBytes(text), "bank.qif", 2025);
    if (!check.ok)
        return 2;
    const QifImportOutcome outcome = RunQifImport(request, check.lines, check.firstLineNumber);
    return outcome.status == QifImportOutcome::Status::Imported && !outcome.correctionsPending ? 0 : 1;
}
