// The main frame's new-year commands: the next exercise's base, its update, opening balances and
// closing the books. The work is done by the headless code; these members ask, call and tell.
#include "app/Accounts.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>

#include "view/MessageBoxes.h"
#include "store/account_types.h"
#include "store/base_file.h"
#include "store/closing_books.h"
#include "store/next_year_base.h"
#include "store/next_year_sync.h"
#include "store/opening_balances.h"
#include "store/text_dates.h"
#include "view/TransactionListCtrl.h"

namespace {

wxString BaseNotFound(const wxString& yearText)
{
    wxString text = wxGetTranslation("The base of the exercise * cannot be found.");
    text.Replace("*", yearText);
    return text;
}

} // namespace

NextYearBaseOutcome Accounts::CreateNextYearBase(wxString file, wxString previousFile, wxString yearText,
                                                 wxString previousYearText)
{
    CloseFloatingWindows();
    if (BaseFileExists(file) || previousFile == m_generalBaseFile)
        return NextYearBaseOutcome::AlreadyThere;
    // An empty file is no base: it would stop the creation for good.
    if (wxFileName::FileExists(file)) {
        wxLogNull quiet; // a refusal shows as the creation's own failure
        wxRemoveFile(file);
    }
    // The source loses its pending rows: the main connection lets go of it first.
    const bool wasOpen = m_annualBase->IsOpen();
    if (wasOpen)
        m_annualBase->Close();

    wxString failure;
    const NextYearBaseOutcome outcome = CreateNextYearBaseFile(file, previousFile, {}, &failure);
    if (outcome != NextYearBaseOutcome::Created) {
        if (wasOpen && wxFileName::FileExists(m_annualBaseFile))
            m_annualBase->Open(m_annualBaseFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        if (outcome == NextYearBaseOutcome::Failed)
            ShowMessage(wxString("Create base for year plus 1 failed") + "\n\n" + failure, this);
        return outcome;
    }
    m_annualBase->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    if (m_annualBaseFiles.Index(file) == wxNOT_FOUND) {
        m_annualBaseFiles.push_back(file);
        m_annualBaseFiles.Sort();
        m_baseFileCount = static_cast<int>(m_annualBaseFiles.size());
    }
    m_createdYearText = yearText;
    if (m_yearTexts.Index(yearText) == wxNOT_FOUND)
        m_yearTexts.push_back(yearText);
    ShowMessage(NextYearBaseReport(yearText, previousYearText), this);
    if (m_menuBar) {
        m_menuBar->Enable(ID_NEW_YEAR_CREATION, false);
        m_menuBar->Enable(ID_NEW_YEAR_UPDATE, true);
    }
    m_display.ClearBalances();
    return outcome;
}

void Accounts::OnNewYearCreation(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // Only in the first month of the exercise, from the base of the exercise before today's.
    if (m_exercise.todayMonth != m_exercise.monthStartOfExercise)
        return;
    const wxString source = m_basePrefix + m_previousYearText + ".db";
    CreateNextYearBase(m_exerciseFile, source, m_currentExerciseText, m_previousYearText);
    if (!m_annualBaseFile.empty() && wxFileName::FileExists(m_annualBaseFile))
        OnBaseOpened(m_yearText, m_annualBaseFile, CurrentAccount());
}

bool Accounts::UpdateNextYearBase(wxSQLite3Database& source, wxString targetFile, wxString targetText,
                                  wxString& report)
{
    const NextYearUpdate result =
        ::UpdateNextYearBase(source, *m_generalBase, targetFile, targetText,
                             ExerciseFirstDay(targetText, m_exercise.monthStartOfExercise));
    if (result.failedStage != 0) {
        ShowMessage(wxString::Format("Sync error %d", result.failedStage), this);
        return false;
    }
    if (!result.report.empty())
        report += result.report;
    return result.changed;
}

void Accounts::OnNewYearUpdate(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // The base of the exercise after the displayed one, never the displayed or the general base.
    const wxString targetText = ShiftedExerciseText(m_yearText, 1);
    const wxString targetFile = m_basePrefix + targetText + ".db";
    if (targetText.empty() || targetFile == m_annualBaseFile || targetFile == m_generalBaseFile ||
        !wxFileName::FileExists(targetFile)) {
        ShowMessage(BaseNotFound(targetText.empty() ? m_yearText : targetText), this);
        return;
    }
    wxString report;
    const bool changed = UpdateNextYearBase(*m_annualBase, targetFile, targetText, report);
    wxString message = wxGetTranslation(changed ? "Base of * was updated" : "Base of * is up to date");
    // The rows moved out are gone from the displayed base: the view shows what it now holds,
    // list and balances alike.
    if (TransactionList() && !CurrentAccount().empty())
        RedisplayCurrentAccount();
    message.Replace("*", targetText);
    if (!report.empty())
        message += "\n\n" + report;
    ShowMessage(message, this);
}

wxString Accounts::AccountHasBlankMarkRows(wxSQLite3Database& base, const wxString& account)
{
    return ::AccountHasBlankMarkRows(base, account);
}

void Accounts::GenerateOpeningBalances(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    const wxString previousText = ShiftedExerciseText(m_yearText, -1);
    const OpeningBalances result =
        ::GenerateOpeningBalances(*m_annualBase, m_basePrefix + previousText + ".db",
                                  ExerciseFirstDay(m_yearText, m_exercise.monthStartOfExercise));
    switch (result.outcome) {
    case OpeningBalances::Outcome::NoPreviousBase:
        ShowMessage(BaseNotFound(previousText), this);
        return;
    case OpeningBalances::Outcome::Refused: {
        wxString text = wxGetTranslation("Calculation of initial balance of '*' for the current exercise requires that "
                                         "all transactions of the previous exercise are reconciled and validated.\n\n");
        text.Replace("*", result.refusedAccount);
        ShowMessage(text, this);
        return;
    }
    case OpeningBalances::Outcome::Failed:
        ShowBaseFailure(wxGetTranslation("The opening balances could not be computed: nothing was changed."),
                        result.failure, this);
        return;
    case OpeningBalances::Outcome::Written:
        break;
    }
    ShowMessage(wxGetTranslation("Opening balances of all accounts are up to date.\nA budget is created on the basis of "
                                 "last year."),
                this);
    if (!CurrentAccount().empty())
        DisplayCurrentAccount(CurrentAccount(), m_annualBaseFile, false);
}

void Accounts::CloseBooks(wxCommandEvent& event)
{
    TraceHandler(__func__);
    const wxString previousText = ShiftedExerciseText(m_yearText, -1);
    const wxString firstDay = ExerciseFirstDay(m_yearText, m_exercise.monthStartOfExercise);
    int year = 0, month = 0, day = 0;
    ParseIsoDate(firstDay, year, month, day);
    const wxString accountingDate = firstDay.Left(8) + wxString::Format("%02d", DaysInMonth(year, month));
    const BooksClosing result = ::CloseBooks(*m_annualBase, m_basePrefix + previousText + ".db", firstDay, accountingDate);
    wxString text;
    switch (result.outcome) {
    case BooksClosing::Outcome::NoPreviousBase:
        ShowMessage(BaseNotFound(previousText), this);
        return;
    case BooksClosing::Outcome::Failed:
        ShowBaseFailure(wxGetTranslation("Closing the books failed: nothing was changed."), result.failure, this);
        return;
    case BooksClosing::Outcome::Carried:
        if (result.carried == 0) {
            text = wxGetTranslation("No open card transaction of * is left to carry into %.");
        } else {
            text = wxGetTranslation("Transactions carried from * into %: $");
            text.Replace("$", wxString::Format("%d", result.carried));
        }
        text.Replace("*", previousText);
        text.Replace("%", m_yearText);
        break;
    }
    ShowMessage(text, this);
    if (result.carried > 0 && !CurrentAccount().empty())
        DisplayCurrentAccount(CurrentAccount(), m_annualBaseFile, false);
}
