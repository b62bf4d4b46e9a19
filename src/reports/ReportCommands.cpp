/*
 * Runs the report and budget commands of an account view: each takes the books' bases, lists and
 * preferences, fills a record, and hands it to a dialog or window. The category, third-party and
 * budget reports ask for choices where needed, then meet in OpenReportWindow, which adds the look
 * and exercise and shows a modeless window. The general ledger and global report run as modal
 * dialogs. Budget commands settle on an account, create or find its budget, then open the editor.
 * ReportSession carries the measured sizes, indent text and group name from one command to the
 * next.
 */
#include "reports/ReportCommands.h"

#include <optional>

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

// A function rather than a constant, so that the text is translated when a failure is shown, with
// the language then in use.
wxString GenerationFailure()
{
    return _("Database Error. Nothing was changed");
}

// Asks for a report's choices; false when the user did not answer OK.
// After an editor that wrote the base on its own copies of the lists: the books read theirs again.
void ReadListsAgain(AccountView& view)
{
    // With no annual base open there is nothing to read, and the lists in memory stay as they are.
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    // The load reports its failure as text; an empty text means that the lists were read.
    const wxString failure = books.LoadReferenceLists(*books.Bases().AnnualBase());
    if (!failure.empty())
        ShowMessage(failure, view.Window());
}

// Runs the dialog modally and copies its result out before the dialog goes out of scope. An empty
// optional means that the user gave up, and the callers then open no report.
std::optional<ReportParametersResult> AskReportParameters(AccountView& view, const ReportParametersDTX& record)
{
    ReportParameters dialog(view.Window(), _("Report parameters"), wxDefaultPosition, wxSize(100, 300));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    const bool chosen = dialog.ShowModal() == wxID_OK;
    // Tested before the answer: groups edited inside the dialog are read back even when the user
    // then cancels, otherwise the books would keep the former lists.
    if (dialog.Result().groupsEdited)
        ReadListsAgain(view);
    if (!chosen)
        return std::nullopt;
    return dialog.Result();
}

} // namespace

// Replaces the four sizes together, so that widths and row height come from the same measurement.
// OpenReportWindow calls it when the month width or the row height is still zero or less.
void ReportSession::TakeMeasures(const ReportMeasures& measures)
{
    m_categoryColumnWidth = measures.categoryColumnWidth;
    m_monthColumnWidth = measures.monthColumnWidth;
    m_reportRowHeight = measures.reportRowHeight;
    m_thirdPartyColumnWidth = measures.thirdPartyColumnWidth;
}

// Does nothing unless an annual base is there and open. The dialog copies the record, but the
// month names in it are a pointer to the books' list, which has to stay in place while the dialog
// runs.
void ShowGeneralLedger(AccountView& view)
{
    const Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen())
        return;
    GrandLivreDTX record;
    record.dataFolder = books.Bases().DataFolder();
    record.startYear = books.Exercise().Values().startYear;
    // A month below 1 counts as not set and falls back to December here, to January for the start
    // below. Values of 0 and 0 give months 1 to 12, while an exercise from 4 to 3 is kept as it
    // is.
    record.endMonth = books.Exercise().Values().monthEndOfExercise >= 1 ? books.Exercise().Values().monthEndOfExercise : 12;
    record.endYear = books.Exercise().Values().endYear;
    record.exportFolder = books.Bases().ExportFolder();
    record.exerciseText = books.Exercise().YearText();
    record.font = view.Look().m_dialogFont;
    record.monthNames = &books.Lists().MonthNames();
    record.baseFile = books.Bases().AnnualBaseFile();
    record.startMonth = books.Exercise().Values().monthStartOfExercise >= 1 ? books.Exercise().Values().monthStartOfExercise : 1;
    record.baseFiles = books.Bases().AnnualBaseFiles();
    record.baseWord = books.Bases().BaseWord();
    GrandLivre dialog(view.Window(), _("General ledger"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}

// Needs both the general and the annual base open. Shares without a currency or exchange stop the
// command with a message, before floating windows are closed or anything is reloaded.
void ShowGlobalReport(AccountView& view)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    if (!books.Bases().GeneralBase() || !books.Bases().GeneralBase()->IsOpen() || !books.Bases().AnnualBase() ||
        !books.Bases().AnnualBase()->IsOpen())
        return;
    // The test reads the general base, so a database error is possible here; it is shown and the
    // command ends without opening the dialog.
    try {
        if (SharesLackCurrencyOrExchange(*books.Bases().GeneralBase())) {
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
    // Has to come before the copy of the held shares below, or the report would work on the shares
    // as they were before the reload.
    books.ReloadHeldSharesForQuotes();
    // The report fetches the quotes into its own copy; the books keep them after.
    SharesTable held = books.Lists().HeldShares();

    GlobalReportDTX record;
    // The share columns are passed as pointers into the local table, not as copies. That table is
    // declared before the dialog, so it is still there when the dialog is destroyed.
    record.shareCounts = &held.Counts;
    record.shareQuoteTimes = &held.QuoteTimes;
    record.font = look.m_listFont;
    record.shareQuotes = &held.Quotes;
    record.lineColour = look.m_colours[2];
    record.detailColour = look.m_colours[3];
    record.shareExchanges = &held.Exchanges;
    record.shareCurrencies = &held.Currencies;
    record.totalColour = look.m_colours[0];
    record.nameColour = look.m_colours[4];
    record.principalCurrency = books.Preferences().PrincipalCurrency();
    record.commaSeparator = books.Preferences().CommaSeparator();
    record.dateOrder = books.Preferences().DateOrder();
    record.shareExchangeCodes = &held.ExchangeCodes;
    record.shareIsinCodes = &held.IsinCodes;
    record.shareNames = &held.Names;
    record.windows = &view.Windows();

    // Closing stops the timers and the fetches before the dialog goes.
    GlobalReport dialog(view.Window(), _("Global report"));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    dialog.ShowModal();
    // Quotes and their times are taken together, whichever way the dialog was closed, since its
    // return value is not looked at. They go into the local table first because KeepQuotes
    // receives the table as a whole.
    held.Quotes = dialog.Result().quotes;
    held.QuoteTimes = dialog.Result().quoteTimes;
    books.Lists().KeepQuotes(held);
}

// Completes the caller's record with the look, preferences and exercise, then opens the window and
// returns without waiting for the figures. The caller sets only the choice and the mode flags.
// Except by third party, the annual base is dereferenced here without a test, so a caller has to
// check it first, as the commands below do.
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
        // Holds the device context by reference, so it can be used only inside this block.
        const TextMeasure measure = [&dc](const wxString& text) {
            const wxSize extent = dc.GetTextExtent(text);
            return TextExtent{extent.x, extent.y};
        };
        session.TakeMeasures(
            MeasureReportColumns(books.Lists().Categories(), books.Lists().ThirdParties(), look.m_screenWidth, measure));
    }
    // A reference into the session's own copy: the fields filled below change that copy, and the
    // caller's record stays untouched.
    ReportDTX& filled = *session.m_reportRecord;
    filled.accountType = view.CurrentAccountType();
    // The account list and the database terms are pointers to the books' lists. The report window
    // keeps them after this function returns, so those lists have to outlive it.
    filled.checkingAccounts = &books.Lists().CheckingAccounts();
    filled.look.colour1 = look.m_colours[0];
    filled.look.colour2 = look.m_colours[1];
    filled.look.colour3 = look.m_colours[2];
    filled.look.colour4 = look.m_colours[3];
    filled.look.font = look.m_dialogFont;
    filled.dateOrder = books.Preferences().DateOrder();
    filled.commaSeparator = books.Preferences().CommaSeparator();
    filled.exercise.yearText = books.Exercise().CurrentYearText();
    filled.look.rowHeight = session.m_reportRowHeight;
    filled.look.columnWidth = session.m_monthColumnWidth;
    filled.dbTermsLocal = &books.Lists().DbTermsLocal();
    filled.dbTermsEnglish = &books.Lists().DbTermsEnglish();
    filled.exercise.startMonth = books.Exercise().Values().monthStartOfExercise;
    filled.exercise.endMonth = books.Exercise().Values().monthEndOfExercise;
    filled.exercise.startYear = books.Exercise().Values().startYear;
    filled.exercise.endYear = books.Exercise().Values().endYear;
    filled.exercise.baseFile = books.Bases().AnnualBaseFile();
    filled.windows = &view.Windows();
    if (filled.byThirdParty) {
        filled.look.rowLabelWidth = session.m_thirdPartyColumnWidth;
    } else {
        // Outside budget mode the labels' room also holds the exercise column, one month column
        // wide. With 150 for the categories and 70 for a month, the width is 220, or 150 for a
        // budget. Report::WidenColumnsToFigures relies on the same split when it widens the
        // columns, so both conditions have to change together.
        filled.look.rowLabelWidth =
            session.m_categoryColumnWidth + (filled.budgetMode ? 0 : session.m_monthColumnWidth);
        filled.look.indent = session.m_indentText;
        filled.accountsTitle = session.m_reportGroupName;
        try {
            // The report starts its running balances from this amount, so a failed read opens no
            // window at all rather than one with wrong balances.
            filled.openingBalance = ReportOpeningBalance(*books.Bases().AnnualBase(), filled.choice.accounts);
        } catch (const wxSQLite3Exception& e) {
            ShowBaseFailure(_("Database error: the list could not be read"), e, view.Window());
            return;
        }
    }
    // Created on the heap because the window outlives this call; it destroys itself when it is
    // closed or its build fails, and nothing here deletes it.
    auto* report = new Report(view.Window(), _("Report"));
    session.m_reportWindow = report;
    // The record goes in first: TransferDataToWindow lays out the table from it and starts the 100
    // ms timer that builds the report. The build therefore runs from the event loop, after this
    // function has returned.
    report->SetRecord(filled, view.Host());
    report->TransferDataToWindow();
    report->Show();
}

namespace {

// What both report choices offer: the accounts, their groups, the currencies and the look.
ReportParametersDTX CommonReportParameters(AccountView& view)
{
    Books& books = view.TheBooks();
    ReportParametersDTX parameters;
    parameters.fontSize = books.Preferences().ApplicationFontSize();
    // The lists are lent as pointers, so the record is only good while the books keep them.
    parameters.accounts = &books.Lists().CheckingAccounts();
    parameters.accountGroups = &books.Lists().AccountGroups();
    parameters.currencies = &books.Preferences().Currencies();
    parameters.groupKindLabels = &books.Lists().GroupKindLabels();
    parameters.font = view.Look().m_dialogFont;
    parameters.windows = &view.Windows();
    return parameters;
}

} // namespace

// Offers categories besides the common choices, and opens the report only on OK.
void ReportByCategory(AccountView& view, ReportSession& session)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    ReportParametersDTX parameters = CommonReportParameters(view);
    parameters.categories = &books.Lists().Categories();
    parameters.categoryGroups = &books.Lists().CategoryGroups();
    parameters.withCategories = true;
    const std::optional<ReportParametersResult> chosen = AskReportParameters(view, parameters);
    if (!chosen)
        return;
    // Stored before OpenReportWindow, which copies it into the record as the accounts' title. A
    // cancelled dialog leaves the former name in the session.
    session.m_reportGroupName = chosen->groupName;
    ReportDTX record;
    record.choice.accounts = chosen->accountsChoice;
    record.choice.categories = chosen->categoriesChoice;
    record.byCategory = true;
    OpenReportWindow(view, session, record);
}

// Follows the same path as the report by category, with third parties instead. With byThirdParty
// set, OpenReportWindow takes the third-party column width and reads neither an opening balance
// nor an accounts' title.
void ReportByThirdParty(AccountView& view, ReportSession& session)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    ReportParametersDTX parameters = CommonReportParameters(view);
    parameters.thirdPartyGroups = &books.Lists().ThirdPartyGroups();
    parameters.thirdParties = &books.Lists().ThirdParties();
    parameters.withThirdParties = true;
    const std::optional<ReportParametersResult> chosen = AskReportParameters(view, parameters);
    if (!chosen)
        return;
    ReportDTX record;
    record.choice.accounts = chosen->accountsChoice;
    record.choice.thirdParties = chosen->tiersChoice;
    record.byThirdParty = true;
    OpenReportWindow(view, session, record);
}

// Checks for budgets, then for checking accounts, before asking anything. The report covers a
// single account.
void BudgetReport(AccountView& view, ReportSession& session)
{
    view.CloseFloatingWindows();
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    if (!HasBudgets(*books.Bases().AnnualBase())) {
        ShowMessage(_("No budgets defined. Use Management/Budget menu to define"), view.Window());
        return;
    }
    // Budgets belong to checking accounts: without one there is nothing to report on.
    if (books.Lists().CheckingAccounts().empty()) {
        ShowMessage(_("There is no checking account."), view.Window());
        return;
    }
    // A lone account is used without asking. From two accounts on, the user chooses, and the first
    // one is only a starting value that the choice replaces.
    wxString account = books.Lists().CheckingAccounts()[0];
    if (books.Lists().CheckingAccounts().size() >= 2) {
        if (!ChooseBudgetAccount(view, false, account))
            return;
        session.m_reportGroupName = account;
    }
    ReportDTX record;
    record.choice.accounts = SelectOne(account);
    // Both flags are needed: the budget is a report by category, and budgetMode leaves the
    // exercise column out of the label width.
    record.byCategory = true;
    record.budgetMode = true;
    OpenReportWindow(view, session, record);
}

// Returns false on cancel and then leaves account unchanged; it is written only once there is a
// choice. With checkingAccounts true, a lone checking account is returned without a dialog. With
// false the dialog is shown even for one account, so BudgetReport and ModifyBudget count their
// accounts before calling.
bool ChooseBudgetAccount(AccountView& view, bool checkingAccounts, wxString& account)
{
    Books& books = view.TheBooks();
    if (checkingAccounts && books.Lists().CheckingAccounts().size() == 1) {
        account = books.Lists().CheckingAccounts()[0];
        return true;
    }
    if (checkingAccounts)
        view.CloseFloatingWindows();
    ReportParametersDTX record;
    record.accounts = &books.Lists().CheckingAccounts();
    record.accountGroups = &books.Lists().AccountGroups();
    record.categories = &books.Lists().Categories();
    record.categoryGroups = &books.Lists().CategoryGroups();
    record.fontSize = books.Preferences().ApplicationFontSize();
    record.font = view.Look().m_dialogFont;
    record.title = _("Select account");
    record.accountsOnly = true;
    record.listCheckingAccounts = checkingAccounts;
    record.windows = &view.Windows();
    ReportParameters dialog(view.Window(), _("Report parameters"), wxDefaultPosition, wxSize(100, 300));
    BooksOnBases host = view.Host();
    dialog.SetRecord(record, host);
    const bool chosen = dialog.ShowModal() == wxID_OK;
    // As in AskReportParameters, edited groups are read again even after a cancel.
    if (dialog.Result().groupsEdited)
        ReadListsAgain(view);
    if (!chosen)
        return false;
    account = dialog.Result().accountsChoice.name;
    return true;
}

// Runs the editor modally for one account. Categories edited there are written to the base but not
// to the books' lists, so these are read again once it closes.
void OpenBudgetEditor(AccountView& view, const ReportSession& session, const wxString& account)
{
    Books& books = view.TheBooks();
    BudgetManagementDTX record;
    record.account = account;
    record.indent = session.m_indentText;
    record.font = view.Look().m_dialogFont;
    record.mainLineColour = view.Look().m_colours[2];
    record.comma = books.Preferences().CommaSeparator();
    record.categories = &books.Lists().Categories();
    BudgetManagement editor(view.Window(), wxEmptyString);
    BooksOnBases host = view.Host();
    editor.SetRecord(record, host);
    editor.ShowModal();
    if (editor.Record().categoriesEdited)
        ReadListsAgain(view);
}

// Builds the budget from the previous year's base, then opens the editor on it. The generator asks
// its questions through the function passed to it, where only Yes counts as agreement.
void BudgetFromLastYear(AccountView& view, ReportSession& session)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    wxString account;
    if (!ChooseBudgetAccount(view, true, account))
        return;
    wxWindow* parent = view.Window();
    const BudgetCreationResult result = GenerateBudgetFromLastYear(
        *books.Bases().AnnualBase(), books.Bases().PreviousYearBaseFile(), account,
        [parent](const wxString& text) { return AskQuestion(text, wxEmptyString, wxYES_NO, parent) == wxYES; });
    // A failure is shown here and then leaves by the next test, like other outcomes short of Done,
    // which end without a message from this function.
    if (result.outcome == BudgetCreation::Failed)
        ShowBaseFailure(GenerationFailure(), result.failure, parent);
    if (result.outcome != BudgetCreation::Done)
        return;
    OpenBudgetEditor(view, session, account);
    // Reached after the modal editor has closed, and only when a budget was created.
    view.OfferBudgetMenus();
}

// The counterpart of BudgetFromLastYear that starts from an empty budget: same choice of account,
// same handling of the outcome, and no previous year's base.
void BudgetManualEntry(AccountView& view, ReportSession& session)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    wxString account;
    if (!ChooseBudgetAccount(view, true, account))
        return;
    wxWindow* parent = view.Window();
    const BudgetCreationResult result = StartEmptyBudget(*books.Bases().AnnualBase(), account, [parent](const wxString& text) {
        return AskQuestion(text, wxEmptyString, wxYES_NO, parent) == wxYES;
    });
    if (result.outcome == BudgetCreation::Failed)
        ShowBaseFailure(GenerationFailure(), result.failure, parent);
    if (result.outcome != BudgetCreation::Done)
        return;
    OpenBudgetEditor(view, session, account);
    view.OfferBudgetMenus();
}

// Edits a budget that exists already, so the accounts come from the budgets in the annual base and
// not from the list of checking accounts.
void ModifyBudget(AccountView& view, ReportSession& session)
{
    Books& books = view.TheBooks();
    if (!books.Bases().AnnualBase())
        return;
    wxArrayString accounts;
    try {
        accounts = BudgetAccountNames(*books.Bases().AnnualBase());
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(GenerationFailure(), e, view.Window());
        return;
    }
    if (accounts.empty()) {
        ShowMessage(_("No budget defined"), view.Window());
        return;
    }
    // With one name the last is also the only one, and the test below skips the dialog. With
    // several, the user's choice replaces it, and a cancel ends the command.
    wxString account = accounts.back();
    if (accounts.size() > 1 && !ChooseBudgetAccount(view, false, account))
        return;
    OpenBudgetEditor(view, session, account);
}
