// The main window's budget commands: choose the account, start or generate its budget, open the editor.
#include "app/Accounts.h"

#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "reports/BudgetManagement.h"
#include "reports/ReportParameters.h"
#include "reports/budget_generation.h"

namespace {

// Shown untranslated by the budget commands below, including OnModifyBudget, where the failure is
// one of reading.
const char* const kGenerationFailure = "Database Error. Nothing was changed";

} // namespace

// Puts the chosen name into account and returns true; on cancel it returns false and leaves
// account as it was. With checkingAccounts set, a single checking account is taken without asking.
bool Accounts::ChooseBudgetAccount(bool checkingAccounts, wxString& account)
{
    if (checkingAccounts && m_checkingAccounts.size() == 1) {
        account = m_checkingAccounts[0];
        return true;
    }
    if (checkingAccounts)
        CloseFloatingWindows();
    ReportParametersDTX record;
    // The record points to the frame's own base and lists. They must stay in place while the
    // dialog uses them, which holds because it is modal and local to this method.
    record.db = m_annualBase.get();
    record.accounts = &m_checkingAccounts;
    record.accountGroups = &m_accountGroups;
    record.categories = &m_categories;
    record.categoryGroups = &m_categoryGroups;
    record.fontSize = m_applicationFontSize;
    record.font = m_dialogFont;
    record.title = _("Select account");
    record.accountsOnly = true;
    record.listCheckingAccounts = checkingAccounts;
    ReportParameters dialog(this, _("Report parameters"), wxDefaultPosition, wxSize(100, 300));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The choice is read from the dialog's record, not from the local one that was handed over.
    account = dialog.Record().accountsChoice.name;
    return true;
}

// Returns only when the modal editor is closed, so the callers' next steps run after the user has
// finished editing.
void Accounts::OpenBudgetEditor(const wxString& account)
{
    BudgetManagementDTX record;
    record.database = m_annualBase.get();
    record.account = account;
    record.indent = m_indentText;
    record.font = m_dialogFont;
    record.mainLineColour = m_colours[2];
    record.categories = &m_categories;
    BudgetManagement editor(this, wxEmptyString);
    editor.SetRecord(record);
    editor.ShowModal();
}

void Accounts::OnBudgetFromLastYear(wxCommandEvent&)
{
    TraceHandler(__func__);
    if (!m_annualBase)
        return;
    wxString account;
    if (!ChooseBudgetAccount(true, account))
        return;
    // The generation puts its questions through the callback, which keeps the message box on this
    // side. Any answer other than wxYES counts as no.
    const BudgetCreation outcome =
        GenerateBudgetFromLastYear(*m_annualBase, m_previousYearBaseFile, account, [this](const wxString& text) {
            return AskQuestion(text, wxEmptyString, wxYES_NO, this) == wxYES;
        });
    if (outcome == BudgetCreation::Failed)
        ShowMessage(kGenerationFailure, this);
    // An outcome that is neither Done nor Failed ends the command without a message.
    if (outcome != BudgetCreation::Done)
        return;
    OpenBudgetEditor(account);
    // The report and modify commands need a budget, so they are enabled only on the path where one
    // was created.
    m_menuBar->Enable(ID_BUDGET_REPORT, true);
    m_menuBar->Enable(ID_MODIFY_BUDGET, true);
}

void Accounts::OnBudgetManualEntry(wxCommandEvent&)
{
    TraceHandler(__func__);
    CreateBudgetManually();
}

// Follows the same steps as OnBudgetFromLastYear, but StartEmptyBudget takes the place of the
// generation, so no previous year's file is needed.
void Accounts::CreateBudgetManually()
{
    if (!m_annualBase)
        return;
    wxString account;
    if (!ChooseBudgetAccount(true, account))
        return;
    const BudgetCreation outcome = StartEmptyBudget(*m_annualBase, account, [this](const wxString& text) {
        return AskQuestion(text, wxEmptyString, wxYES_NO, this) == wxYES;
    });
    if (outcome == BudgetCreation::Failed)
        ShowMessage(kGenerationFailure, this);
    if (outcome != BudgetCreation::Done)
        return;
    OpenBudgetEditor(account);
    m_menuBar->Enable(ID_BUDGET_REPORT, true);
    m_menuBar->Enable(ID_MODIFY_BUDGET, true);
}

void Accounts::OnModifyBudget(wxCommandEvent&)
{
    TraceHandler(__func__);
    if (!m_annualBase)
        return;
    wxArrayString accounts;
    try {
        accounts = BudgetAccountNames(*m_annualBase);
    } catch (const wxSQLite3Exception&) {
        ShowMessage(kGenerationFailure, this);
        return;
    }
    if (accounts.empty()) {
        ShowMessage("No budget defined", this);
        return;
    }
    // With one budget, the last name is the only one and no dialog opens. With several, this value
    // is just a start: the dialog replaces it, or a cancel ends the command. Passing false avoids
    // the shortcut in ChooseBudgetAccount, which would return the sole checking account without
    // asking.
    wxString account = accounts.back();
    if (accounts.size() > 1 && !ChooseBudgetAccount(false, account))
        return;
    OpenBudgetEditor(account);
}
