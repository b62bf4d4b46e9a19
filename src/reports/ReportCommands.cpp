#include "reports/ReportCommands.h"

#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "reports/BudgetManagement.h"
#include "reports/GlobalReport.h"
#include "reports/GrandLivre.h"
#include "reports/Report.h"
#include "reports/ReportParameters.h"
#include "reports/budget_generation.h"
#include "reports/budget_lines.h"
#include "reports/global_report.h"
#include "reports/report_balances.h"
#include "reports/report_measures.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/MessageBoxes.h"
#include "view/books.h"

namespace {

const char* const kGenerationFailure = "Database Error. Nothing was changed";

// Asks for a report's choices; false when the user did not answer OK.
bool AskReportParameters(wxWindow* parent, ReportParametersDTX& record)
{
    ReportParameters dialog(parent, _("Report parameters"), wxDefaultPosition, wxSize(100, 300));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    record = dialog.Record();
    return true;
}

} // namespace

void ReportSession::TakeMeasures(const ReportMeasures& measures)
{
    m_categoryColumnWidth = measures.categoryColumnWidth;
    m_monthColumnWidth = measures.monthColumnWidth;
    m_reportRowHeight = measures.reportRowHeight;
    m_thirdPartyColumnWidth = measures.thirdPartyColumnWidth;
}

void ShowGeneralLedger(AccountView& view)
{
    const Books& books = view.TheBooks();
    if (!books.m_annualBase || !books.m_annualBase->IsOpen())
        return;
    GrandLivreDTX record;
    record.db = books.m_annualBase.get();
    record.dataFolder = books.m_dataFolder;
    record.startYearText = wxString::Format("%ld", static_cast<long>(books.m_exercise.startYear));
    record.endMonth = books.m_exercise.monthEndOfExercise >= 1 ? books.m_exercise.monthEndOfExercise : 12;
    record.endYearText = wxString::Format("%ld", static_cast<long>(books.m_exercise.endYear));
    record.exportFolder = books.m_exportFolder;
    record.exerciseText = books.m_yearText;
    record.font = view.Look().m_dialogFont;
    record.monthNames = &books.m_monthNames;
    record.baseFile = books.m_annualBaseFile;
    record.startMonth = books.m_exercise.monthStartOfExercise >= 1 ? books.m_exercise.monthStartOfExercise : 1;
    record.baseFiles = books.m_annualBaseFiles;
    record.baseWord = books.m_baseWord;
    GrandLivre dialog(view.Window(), _("Grand Livre"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}

void ShowGlobalReport(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    if (!books.m_generalBase || !books.m_generalBase->IsOpen() || !books.m_annualBase ||
        !books.m_annualBase->IsOpen())
        return;
    try {
        if (SharesLackCurrencyOrExchange(*books.m_generalBase)) {
            ShowMessage(_("Before using this function, please update the shares to include the currency, "
                          "the exchange,\nthe Isin code for shares traded on Euronext, or the "
                          "Bloomberg-type codes for the other shares"),
                        view.Window());
            return;
        }
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(_("Database error: the list could not be read"), e, view.Window());
        return;
    }
    view.CloseFloatingWindows();
    books.ReloadHeldSharesForQuotes();

    GlobalReportDTX record;
    record.annualBase = books.m_annualBase.get();
    record.shareCounts = &books.HeldShares.Counts;
    record.shareQuoteTimes = &books.HeldShares.QuoteTimes;
    record.font = look.m_listFont;
    record.shareQuotes = &books.HeldShares.Quotes;
    record.lineColour = look.m_colours[2];
    record.detailColour = look.m_colours[3];
    record.shareExchanges = &books.HeldShares.Exchanges;
    record.generalBase = books.m_generalBase.get();
    record.shareCurrencies = &books.HeldShares.Currencies;
    record.totalColour = look.m_colours[0];
    record.nameColour = look.m_colours[4];
    record.principalCurrency = books.m_principalCurrency;
    record.shareExchangeCodes = &books.HeldShares.ExchangeCodes;
    record.shareIsinCodes = &books.HeldShares.IsinCodes;
    record.shareNames = &books.HeldShares.Names;
    record.windows = &view.Windows();

    // Closing stops the timers and the fetches before the dialog goes.
    GlobalReport dialog(view.Window(), _("Global report"));
    dialog.m_record = record;
    dialog.ShowModal();
}

void OpenReportWindow(AccountView& view, ReportSession& session, const ReportDTX& record)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    session.m_reportRecord = std::make_shared<ReportDTX>(record);
    // The sizes come from the main window's first paint; a report asked for before it measures now.
    if (session.m_monthColumnWidth <= 0 || session.m_reportRowHeight <= 0) {
        wxClientDC dc(view.Window());
        if (look.m_dialogFont.IsOk())
            dc.SetFont(look.m_dialogFont);
        const TextMeasure measure = [&dc](const wxString& text) {
            const wxSize extent = dc.GetTextExtent(text);
            return TextExtent{extent.x, extent.y};
        };
        session.TakeMeasures(
            MeasureReportColumns(books.m_categories, books.m_thirdParties, look.m_screenWidth, measure));
    }
    ReportDTX& filled = *session.m_reportRecord;
    filled.database = books.m_annualBase.get();
    filled.accountType = view.CurrentAccountType();
    filled.checkingAccounts = &books.m_checkingAccounts;
    filled.colour1 = look.m_colours[0];
    filled.colour2 = look.m_colours[1];
    filled.colour3 = look.m_colours[2];
    filled.colour4 = look.m_colours[3];
    filled.font = look.m_dialogFont;
    filled.dateOrder = books.m_dateOrder;
    filled.commaSeparator = books.m_commaSeparator;
    filled.yearText = books.m_currentYearText;
    filled.rowHeight = session.m_reportRowHeight;
    filled.columnWidth = session.m_monthColumnWidth;
    filled.dbTermsLocal = &books.m_dbTermsLocal;
    filled.dbTermsEnglish = &books.m_dbTermsEnglish;
    filled.startMonth = books.m_exercise.monthStartOfExercise;
    filled.endMonth = books.m_exercise.monthEndOfExercise;
    filled.startYear = books.m_exercise.startYear;
    filled.endYear = books.m_exercise.endYear;
    filled.baseFile = books.m_annualBaseFile;
    filled.windows = &view.Windows();
    if (filled.byThirdParty) {
        filled.rowLabelWidth = session.m_thirdPartyColumnWidth;
    } else {
        filled.rowLabelWidth =
            session.m_categoryColumnWidth + (filled.budgetMode ? 0 : session.m_monthColumnWidth);
        filled.indent = session.m_indentText;
        filled.accountsTitle = session.m_reportGroupName;
        try {
            filled.openingBalance = ReportOpeningBalance(*books.m_annualBase, filled.choice.accounts);
        } catch (const wxSQLite3Exception& e) {
            ShowBaseFailure(_("Database error: the list could not be read"), e, view.Window());
            return;
        }
    }
    auto* report = new Report(view.Window(), _("Report"));
    session.m_reportWindow = report;
    report->SetRecord(filled);
    report->TransferDataToWindow();
    report->Show();
}

namespace {

// What both report choices offer: the accounts, their groups, the currencies and the look.
ReportParametersDTX CommonReportParameters(AccountView& view)
{
    Books& books = view.TheBooks();
    ReportParametersDTX parameters;
    parameters.db = books.m_annualBase.get();
    parameters.fontSize = books.m_applicationFontSize;
    parameters.accounts = &books.m_checkingAccounts;
    parameters.accountGroups = &books.m_accountGroups;
    parameters.currencies = &books.m_currencies;
    parameters.groupKindLabels = &books.m_groupKindLabels;
    parameters.font = view.Look().m_dialogFont;
    parameters.windows = &view.Windows();
    return parameters;
}

} // namespace

void ReportByCategory(AccountView& view, ReportSession& session)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.m_annualBase)
        return;
    ReportParametersDTX parameters = CommonReportParameters(view);
    parameters.categories = &books.m_categories;
    parameters.categoryGroups = &books.m_categoryGroups;
    parameters.withCategories = true;
    if (!AskReportParameters(view.Window(), parameters))
        return;
    session.m_reportGroupName = parameters.groupName;
    ReportDTX record;
    record.choice.accounts = parameters.accountsChoice;
    record.choice.categories = parameters.categoriesChoice;
    record.byCategory = true;
    OpenReportWindow(view, session, record);
}

void ReportByThirdParty(AccountView& view, ReportSession& session)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.m_annualBase)
        return;
    ReportParametersDTX parameters = CommonReportParameters(view);
    parameters.thirdPartyGroups = &books.m_thirdPartyGroups;
    parameters.thirdParties = &books.m_thirdParties;
    parameters.withThirdParties = true;
    if (!AskReportParameters(view.Window(), parameters))
        return;
    ReportDTX record;
    record.choice.accounts = parameters.accountsChoice;
    record.choice.thirdParties = parameters.tiersChoice;
    record.byThirdParty = true;
    OpenReportWindow(view, session, record);
}

void BudgetReport(AccountView& view, ReportSession& session)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.m_annualBase)
        return;
    if (!HasBudgets(*books.m_annualBase)) {
        ShowMessage(_("No budgets defined. Use Management/Budget menu to define"), view.Window());
        return;
    }
    // Budgets belong to checking accounts: without one there is nothing to report on.
    if (books.m_checkingAccounts.empty()) {
        ShowMessage(_("There is no checking account."), view.Window());
        return;
    }
    wxString account = books.m_checkingAccounts[0];
    if (books.m_checkingAccounts.size() >= 2) {
        if (!ChooseBudgetAccount(view, false, account))
            return;
        session.m_reportGroupName = account;
    }
    ReportDTX record;
    record.choice.accounts = SelectOne(account);
    record.byCategory = true;
    record.budgetMode = true;
    OpenReportWindow(view, session, record);
}

bool ChooseBudgetAccount(AccountView& view, bool checkingAccounts, wxString& account)
{
    Books& books = view.TheBooks();
    if (checkingAccounts && books.m_checkingAccounts.size() == 1) {
        account = books.m_checkingAccounts[0];
        return true;
    }
    if (checkingAccounts)
        view.CloseFloatingWindows();
    ReportParametersDTX record;
    record.db = books.m_annualBase.get();
    record.accounts = &books.m_checkingAccounts;
    record.accountGroups = &books.m_accountGroups;
    record.categories = &books.m_categories;
    record.categoryGroups = &books.m_categoryGroups;
    record.fontSize = books.m_applicationFontSize;
    record.font = view.Look().m_dialogFont;
    record.title = _("Select account");
    record.accountsOnly = true;
    record.listCheckingAccounts = checkingAccounts;
    record.windows = &view.Windows();
    ReportParameters dialog(view.Window(), _("Report parameters"), wxDefaultPosition, wxSize(100, 300));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    account = dialog.Record().accountsChoice.name;
    return true;
}

void OpenBudgetEditor(AccountView& view, const ReportSession& session, const wxString& account)
{
    Books& books = view.TheBooks();
    BudgetManagementDTX record;
    record.database = books.m_annualBase.get();
    record.account = account;
    record.indent = session.m_indentText;
    record.font = view.Look().m_dialogFont;
    record.mainLineColour = view.Look().m_colours[2];
    record.comma = books.m_commaSeparator;
    record.categories = &books.m_categories;
    record.windows = &view.Windows();
    BudgetManagement editor(view.Window(), wxEmptyString);
    editor.SetRecord(record);
    editor.ShowModal();
}

void BudgetFromLastYear(AccountView& view, ReportSession& session)
{
    Books& books = view.TheBooks();
    if (!books.m_annualBase)
        return;
    wxString account;
    if (!ChooseBudgetAccount(view, true, account))
        return;
    wxWindow* parent = view.Window();
    const BudgetCreationResult result = GenerateBudgetFromLastYear(
        *books.m_annualBase, books.m_previousYearBaseFile, account,
        [parent](const wxString& text) { return AskQuestion(text, wxEmptyString, wxYES_NO, parent) == wxYES; });
    if (result.outcome == BudgetCreation::Failed)
        ShowBaseFailure(kGenerationFailure, result.failure, parent);
    if (result.outcome != BudgetCreation::Done)
        return;
    OpenBudgetEditor(view, session, account);
    view.OfferBudgetMenus();
}

void BudgetManualEntry(AccountView& view, ReportSession& session)
{
    Books& books = view.TheBooks();
    if (!books.m_annualBase)
        return;
    wxString account;
    if (!ChooseBudgetAccount(view, true, account))
        return;
    wxWindow* parent = view.Window();
    const BudgetCreationResult result = StartEmptyBudget(*books.m_annualBase, account, [parent](const wxString& text) {
        return AskQuestion(text, wxEmptyString, wxYES_NO, parent) == wxYES;
    });
    if (result.outcome == BudgetCreation::Failed)
        ShowBaseFailure(kGenerationFailure, result.failure, parent);
    if (result.outcome != BudgetCreation::Done)
        return;
    OpenBudgetEditor(view, session, account);
    view.OfferBudgetMenus();
}

void ModifyBudget(AccountView& view, ReportSession& session)
{
    Books& books = view.TheBooks();
    if (!books.m_annualBase)
        return;
    wxArrayString accounts;
    try {
        accounts = BudgetAccountNames(*books.m_annualBase);
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(kGenerationFailure, e, view.Window());
        return;
    }
    if (accounts.empty()) {
        ShowMessage("No budget defined", view.Window());
        return;
    }
    wxString account = accounts.back();
    if (accounts.size() > 1 && !ChooseBudgetAccount(view, false, account))
        return;
    OpenBudgetEditor(view, session, account);
}
