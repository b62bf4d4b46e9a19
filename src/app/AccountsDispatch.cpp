// The frame's command handlers that hand a command to the feature that owns it. Each feature's
// commands take the frame as the account view; the handler only reports its name first.
#include "app/Accounts.h"

#include "reports/ReportCommands.h"
#include "securities/SecuritiesCommands.h"
#include "settings/SettingsCommands.h"

// --- settings

void Accounts::OnAbout(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowAbout(*this);
}

// --- end of settings

// --- queries

// --- end of queries

// --- interchange

// --- end of interchange

// --- entry

// --- end of entry

// --- reports

void Accounts::OnGeneralLedger(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowGeneralLedger(*this);
}

void Accounts::OnGlobalReport(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowGlobalReport(*this);
}

void Accounts::OnReportByCategory(wxCommandEvent&)
{
    TraceHandler(__func__);
    ReportByCategory(*this, m_reports);
}

void Accounts::OnReportByThirdParty(wxCommandEvent&)
{
    TraceHandler(__func__);
    ReportByThirdParty(*this, m_reports);
}

void Accounts::OnBudgetReport(wxCommandEvent&)
{
    TraceHandler(__func__);
    BudgetReport(*this, m_reports);
}

void Accounts::OnBudgetFromLastYear(wxCommandEvent&)
{
    TraceHandler(__func__);
    BudgetFromLastYear(*this, m_reports);
}

void Accounts::OnBudgetManualEntry(wxCommandEvent&)
{
    TraceHandler(__func__);
    BudgetManualEntry(*this, m_reports);
}

void Accounts::OnModifyBudget(wxCommandEvent&)
{
    TraceHandler(__func__);
    ModifyBudget(*this, m_reports);
}

// --- end of reports

// --- securities

void Accounts::OnSharesHistory(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowSharesHistory(*this);
}

void Accounts::OnSharesPortfolio(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowSharesPortfolio(*this);
}

void Accounts::OnManageShares(wxCommandEvent&)
{
    TraceHandler(__func__);
    ManageShares(*this);
}

// --- end of securities

// --- refdata

// --- end of refdata
