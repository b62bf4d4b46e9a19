// The reports feature's commands, given the main window as the account view.
#pragma once

#include <memory>

#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

class AccountView;
class ReportDTX;
struct ReportMeasures;

// What the report commands keep between two commands; the main window holds it.
struct ReportSession {
    wxString m_reportGroupName;                // account group of the last report parameters
    wxString m_indentText = "   ";             // put before the sub-category part of a report row label
    wxWeakRef<wxWindow> m_reportWindow;        // the open report window, null when none
    std::shared_ptr<ReportDTX> m_reportRecord; // filled by the last report command
    // The report grids' measures, taken at the main window's first paint after the lists change;
    // zero until then.
    int m_categoryColumnWidth = 0;
    int m_monthColumnWidth = 0;
    int m_reportRowHeight = 0;
    int m_thirdPartyColumnWidth = 0;
    void TakeMeasures(const ReportMeasures& measures);
};

void ShowGeneralLedger(AccountView& view);
void ShowGlobalReport(AccountView& view);

void ReportByCategory(AccountView& view, ReportSession& session);
void ReportByThirdParty(AccountView& view, ReportSession& session);
void BudgetReport(AccountView& view, ReportSession& session);
// Fills the record from the books and the session and opens the report window over the main window.
void OpenReportWindow(AccountView& view, ReportSession& session, const ReportDTX& record);

// The budget commands: the editor opens on the account chosen, once its budget exists.
void BudgetFromLastYear(AccountView& view, ReportSession& session);
void BudgetManualEntry(AccountView& view, ReportSession& session);
void ModifyBudget(AccountView& view, ReportSession& session);
// The account a budget command works on; false when the user did not answer OK. With
// checkingAccounts the checking accounts are offered (the only one is taken without asking),
// otherwise the accounts that have a budget.
bool ChooseBudgetAccount(AccountView& view, bool checkingAccounts, wxString& account);
void OpenBudgetEditor(AccountView& view, const ReportSession& session, const wxString& account);
