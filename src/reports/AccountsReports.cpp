// The main window's report commands and the report menu states.
#include "app/Accounts.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "reports/Report.h"
#include "reports/ReportParameters.h"
#include "reports/budget_lines.h"
#include "reports/report_measures.h"
#include "reports/report_menus.h"

namespace {

// Asks for a report's choices; false when the user did not answer OK.
bool AskReportParameters(wxWindow* parent, ReportParametersDTX& record)
{
    // The dialog lives on the stack for one question. SetRecord has to run before ShowModal,
    // because the record holds the lists the user chooses from.
    ReportParameters dialog(parent, _("Report parameters"), wxDefaultPosition, wxSize(100, 300));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // The record is overwritten on OK alone, so after any other answer the caller still has
    // exactly what it passed in.
    record = dialog.Record();
    return true;
}

} // namespace

// Takes the choices made by the handlers below and adds what the frame knows: database, fonts,
// colours, period and sizes. The order matters: sizes first, then the record, then the window,
// which needs a complete record before it transfers data and shows.
void Accounts::OpenReportWindow(const ReportDTX& record)
{
    // The frame keeps its own copy and the caller's record stays unchanged. Opening another report
    // replaces this copy.
    m_reportRecord = std::make_shared<ReportDTX>(record);
    // The sizes come from the frame's first paint; a report asked for before it measures now.
    if (m_monthColumnWidth <= 0 || m_reportRowHeight <= 0) {
        wxClientDC dc(this);
        if (m_dialogFont.IsOk())
            dc.SetFont(m_dialogFont);
        // The lambda holds the DC by reference, so it must not be kept beyond this block, where
        // the DC ends.
        const TextMeasure measure = [&dc](const wxString& text) {
            const wxSize extent = dc.GetTextExtent(text);
            return TextExtent{extent.x, extent.y};
        };
        const ReportMeasures measures = MeasureReportColumns(m_categories, m_thirdParties, m_screenWidth, measure);
        m_categoryColumnWidth = measures.categoryColumnWidth;
        m_monthColumnWidth = measures.monthColumnWidth;
        m_reportRowHeight = measures.reportRowHeight;
        m_thirdPartyColumnWidth = measures.thirdPartyColumnWidth;
    }
    ReportDTX& filled = *m_reportRecord;
    // The database, the account list and the two term lists are passed as addresses of the frame's
    // own members, not as copies. They have to stay in place while the report uses them.
    filled.database = m_annualBase.get();
    filled.accountType = m_accountType;
    filled.checkingAccounts = &m_checkingAccounts;
    filled.colour1 = m_colours[0];
    filled.colour2 = m_colours[1];
    filled.colour3 = m_colours[2];
    filled.colour4 = m_colours[3];
    filled.font = m_dialogFont;
    filled.dateOrder = m_dateOrder;
    filled.commaSeparator = m_commaSeparator;
    filled.yearText = m_currentYearText;
    filled.rowHeight = m_reportRowHeight;
    filled.columnWidth = m_monthColumnWidth;
    filled.dbTermsLocal = &m_dbTermsLocal;
    filled.dbTermsEnglish = &m_dbTermsEnglish;
    filled.startMonth = m_exercise.monthStartOfExercise;
    filled.endMonth = m_exercise.monthEndOfExercise;
    filled.startYear = m_exercise.startYear;
    filled.endYear = m_exercise.endYear;
    filled.baseFile = m_annualBaseFile;
    if (filled.byThirdParty) {
        filled.rowLabelWidth = m_thirdPartyColumnWidth;
    } else {
        // An ordinary category report makes the label area one month column wider; a budget report
        // does not. With a category width of 200 and a month width of 80, this gives 280 normally
        // and 200 in budget mode.
        filled.rowLabelWidth = m_categoryColumnWidth + (filled.budgetMode ? 0 : m_monthColumnWidth);
        filled.indent = m_indentText;
        filled.accountsTitle = m_reportGroupName;
        filled.openingBalance = m_openingBalance;
    }
    // The frame is the parent, so wxWidgets destroys the report with it. Show does not wait, and
    // this method returns while the report is still open.
    auto* report = new Report(this, _("Report"));
    m_reportWindow = report;
    report->SetRecord(filled);
    report->TransferDataToWindow();
    report->Show();
}

void Accounts::OnReportByCategory(wxCommandEvent&)
{
    // The floating windows are closed before the base is tested, so they go even when no base is
    // open and nothing else happens.
    TraceHandler(__func__);
    CloseFloatingWindows();
    if (!m_annualBase)
        return;
    ReportParametersDTX parameters;
    parameters.db = m_annualBase.get();
    parameters.fontSize = m_applicationFontSize;
    parameters.categories = &m_categories;
    parameters.accounts = &m_checkingAccounts;
    parameters.accountGroups = &m_accountGroups;
    parameters.categoryGroups = &m_categoryGroups;
    parameters.currencies = &m_currencies;
    parameters.groupKindLabels = &m_groupKindLabels;
    parameters.font = m_dialogFont;
    parameters.withCategories = true;
    if (!AskReportParameters(this, parameters))
        return;
    // OpenReportWindow takes the accounts title from this member, so it has to be set before that
    // call. A cancelled dialog leaves the former name.
    m_reportGroupName = parameters.groupName;
    ReportDTX record;
    record.choice.accounts = parameters.accountsChoice;
    record.choice.categories = parameters.categoriesChoice;
    record.byCategory = true;
    OpenReportWindow(record);
}

void Accounts::OnReportByThirdParty(wxCommandEvent&)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    if (!m_annualBase)
        return;
    ReportParametersDTX parameters;
    parameters.db = m_annualBase.get();
    parameters.fontSize = m_applicationFontSize;
    parameters.accounts = &m_checkingAccounts;
    parameters.accountGroups = &m_accountGroups;
    parameters.thirdPartyGroups = &m_thirdPartyGroups;
    parameters.thirdParties = &m_thirdParties;
    parameters.currencies = &m_currencies;
    parameters.groupKindLabels = &m_groupKindLabels;
    parameters.font = m_dialogFont;
    parameters.withThirdParties = true;
    if (!AskReportParameters(this, parameters))
        return;
    // No group name is stored here, because OpenReportWindow reads it only for reports that are
    // not by third party.
    ReportDTX record;
    record.choice.accounts = parameters.accountsChoice;
    record.choice.thirdParties = parameters.tiersChoice;
    record.byThirdParty = true;
    OpenReportWindow(record);
}

void Accounts::OnBudgetReport(wxCommandEvent&)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    if (!m_annualBase)
        return;
    if (!HasBudgets(*m_annualBase)) {
        ShowMessage(_("No budgets defined. Use Management/Budget menu to define"), this);
        return;
    }
    // Budgets belong to checking accounts: without one there is nothing to report on.
    if (m_checkingAccounts.empty()) {
        ShowMessage(_("There is no checking account."), this);
        return;
    }
    // With a single account there is no question to ask, so the first one is the default and the
    // chooser runs from two accounts upwards.
    wxString account = m_checkingAccounts[0];
    if (m_checkingAccounts.size() >= 2) {
        if (!ChooseBudgetAccount(false, account))
            return;
        m_reportGroupName = account;
    }
    ReportDTX record;
    // The budget report covers one account, so its choice is built here instead of coming from the
    // parameters dialog.
    record.choice.accounts = SelectOne(account);
    record.byCategory = true;
    record.budgetMode = true;
    OpenReportWindow(record);
}

void Accounts::UpdateReportMenus(wxSQLite3Database& base)
{
    if (!m_menuBar || !base.IsOpen())
        return;
    // The previous year's base file wins when it is set; otherwise the previous exercise file is
    // used, which may itself be empty.
    const wxString previousBase = m_previousYearBaseFile.empty() ? m_previousExerciseFile : m_previousYearBaseFile;
    ReportMenuStates states;
    try {
        states = ComputeReportMenus(base, m_exercise.monthStartOfExercise, m_exercise.monthEndOfExercise,
                                    m_exercise.todayYear, previousBase);
    } catch (const wxSQLite3Exception&) {
        CloseFloatingWindows();
        ShowMessage(wxGetTranslation("The operation failed."), this);
        return;
    }
    // Returning here leaves the menu items as they were, since none has been touched yet.
    if (states.incoherent) {
        ShowMessage(_("Incoherent bases for a non-standard year.\n\nReport abandoned."), this);
        return;
    }
    // The table stores pointers into states, which must therefore outlive it. Each state has three
    // cases: true enables the item, false disables it, and no value leaves it as it is.
    const std::pair<int, const std::optional<bool>*> items[] = {
        {ID_REPORT_BY_CATEGORY, &states.byCategory},  {ID_REPORT_BY_THIRD_PARTY, &states.byThirdParty},
        {ID_BUDGET_REPORT, &states.budgetReport},     {ID_GLOBAL_REPORT, &states.global},
        {ID_MODIFY_BUDGET, &states.modifyBudget},     {ID_BUDGET_FROM_LAST_YEAR, &states.budgetFromLastYear},
    };
    // FindItem comes first because wxMenuBar::Enable expects an existing item. In the double
    // dereference, the first star follows the pointer and the second reads the optional.
    for (const auto& [id, state] : items)
        if (state->has_value() && m_menuBar->FindItem(id))
            m_menuBar->Enable(id, **state);
}
