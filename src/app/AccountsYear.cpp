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

// Runs the year-turn commands by handing the work to store functions and showing their results.
// Creation swaps the main connection from the old base to the new one, while the update, the
// opening balances and the closing all work on the annual base already open. Files are found by
// joining the base prefix, an exercise text and ".db". The commands report through message boxes,
// and after a change of rows they redraw the account on display so that list and balances match
// the base.
wxString BaseNotFound(const wxString& yearText)
{
    wxString text = wxGetTranslation("The base of the exercise * cannot be found.");
    text.Replace("*", yearText);
    return text;
}

} // namespace

// Closes the annual base, creates the new file from the previous one, then opens the new file on
// the same connection. Failure texts and owed notices are shown here, so the caller needs only the
// outcome.
NextYearBaseOutcome Accounts::CreateNextYearBase(wxString file, wxString previousFile, wxString yearText,
                                                 wxString previousYearText)
{
    CloseFloatingWindows();
    // The general base is never a source: with it as previousFile, nothing is closed, removed or
    // created.
    if (BaseFileExists(file) || previousFile == Bases().GeneralBaseFile())
        return NextYearBaseOutcome::AlreadyThere;
    // An empty file is no base: it would stop the creation for good.
    if (wxFileName::FileExists(file)) {
        wxLogNull quiet; // a refusal shows as the creation's own failure
        wxRemoveFile(file);
    }
    // The source loses its pending rows: the main connection lets go of it first.
    const bool wasOpen = Bases().AnnualBase()->IsOpen();
    // Remembered so that a creation that does not succeed can put the connection back as it was.
    if (wasOpen)
        Bases().AnnualBase()->Close();

    wxString failure;
    const NextYearBaseOutcome outcome = CreateNextYearBaseFile(file, previousFile, {}, &failure);
    if (outcome != NextYearBaseOutcome::Created) {
        // Reopened only if it was open before and its file is still there: READWRITE without
        // CREATE cannot open a missing file.
        if (wasOpen && wxFileName::FileExists(Bases().AnnualBaseFile()))
            Bases().AnnualBase()->Open(Bases().AnnualBaseFile(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // Only Failed brings a message; any other outcome goes back to the caller in silence.
        if (outcome == NextYearBaseOutcome::Failed)
            ShowMessage(_("Create base for year plus 1 failed") + "\n\n" + failure, this);
        return outcome;
    }
    // From here the main connection is on the new base, even if no annual base was open at the
    // start.
    Bases().AnnualBase()->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    m_bases.AddBaseFile(file);
    m_createdYearText = yearText;
    // Shows every notice still owed in the data folder, which may include more than the one for
    // this creation.
    TellYearTurnsDone();
    if (m_menuBar) {
        // The two commands swap: once the base exists it can be updated but not created again.
        m_menuBar->Enable(ID_NEW_YEAR_CREATION, false);
        m_menuBar->Enable(ID_NEW_YEAR_UPDATE, true);
    }
    m_display.ClearBalances();
    return outcome;
}

// Each notice is shown before it is marked as given. The other order would lose the message if the
// program stopped between the two steps.
void Accounts::TellYearTurnsDone()
{
    for (const YearTurnNotice& notice : OwedYearTurnNotices(Bases().DataFolder(), Bases().BaseWord())) {
        ShowMessage(NextYearBaseReport(notice), this);
        // The catch sits inside the loop, so one base that cannot be marked does not hold back the
        // notices after it.
        try {
            YearTurnNoticeGiven(notice.file);
        } catch (const wxSQLite3Exception&) {
            // Told again at the next start: better twice than never.
        }
    }
}

void Accounts::OnNewYearCreation(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // Only in the first month of the exercise, from the base of the exercise before today's.
    if (Exercise().Values().todayMonth != Exercise().Values().monthStartOfExercise)
        return;
    // With a previous exercise text of "2024" the source is the base prefix followed by "2024.db".
    const wxString source = Bases().BasePrefix() + Exercise().PreviousYearText() + ".db";
    CreateNextYearBase(Bases().ExerciseFile(), source, Exercise().CurrentExerciseText(), Exercise().PreviousYearText());
    // The outcome is not looked at: the display is rebuilt from the annual base whenever its file
    // is named and on disk.
    if (!Bases().AnnualBaseFile().empty() && wxFileName::FileExists(Bases().AnnualBaseFile()))
        OnBaseOpened(Exercise().YearText(), Bases().AnnualBaseFile(), CurrentAccount());
}

// Returns true only when the target was changed. On a failed stage it shows the step number and
// leaves report as it was.
bool Accounts::UpdateNextYearBase(wxSQLite3Database& source, wxString targetFile, wxString targetText,
                                  wxString& report)
{
    const std::optional<CivilDate> first = ExerciseFirstDay(targetText, Exercise().Values().monthStartOfExercise);
    // The leading :: is needed: the member of the same name hides the free function. An exercise
    // text that yields no first day is passed on as an empty date.
    const NextYearUpdate result = ::UpdateNextYearBase(source, *Bases().GeneralBase(), targetFile, targetText,
                                                       first ? StoredDate(*first) : wxString());
    if (result.failedStage != 0) {
        ShowMessage(wxString::Format(wxGetTranslation("The base of the next exercise could not be brought up to date "
                                                      "(step %d)."),
                                     result.failedStage),
                    this);
        return false;
    }
    // Appended, not assigned, so text the caller already holds in report is kept.
    if (!result.report.empty())
        report += result.report;
    return result.changed;
}

void Accounts::OnNewYearUpdate(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // The base of the exercise after the displayed one, never the displayed or the general base.
    const wxString targetText = ShiftedExerciseText(Exercise().YearText(), 1);
    const wxString targetFile = Bases().BasePrefix() + targetText + ".db";
    // All the checks come before the update, so a wrong or missing target leaves both bases
    // untouched.
    if (targetText.empty() || targetFile == Bases().AnnualBaseFile() || targetFile == Bases().GeneralBaseFile() ||
        !wxFileName::FileExists(targetFile)) {
        // Without a target text there is no year to name, so the message falls back on the
        // displayed exercise.
        ShowMessage(BaseNotFound(targetText.empty() ? Exercise().YearText() : targetText), this);
        return;
    }
    wxString report;
    const bool changed = UpdateNextYearBase(*Bases().AnnualBase(), targetFile, targetText, report);
    wxString message = wxGetTranslation(changed ? "Base of * was updated" : "Base of * is up to date");
    // The rows moved out are gone from the displayed base: the view shows what it now holds,
    // list and balances alike.
    if (TransactionList() && !CurrentAccount().empty())
        RedisplayCurrentAccount();
    // The year goes in before the report is added, because Replace changes every "*" and would
    // alter one inside the report.
    message.Replace("*", targetText);
    if (!report.empty())
        message += "\n\n" + report;
    ShowMessage(message, this);
}

wxString Accounts::AccountHasBlankMarkRows(wxSQLite3Database& base, const wxString& account)
{
    return ::AccountHasBlankMarkRows(base, account);
}

// Computes the displayed exercise's opening balances from the base of the exercise before it. Each
// outcome but Written shows its own message and returns, so the success message and the redraw
// follow a completed write only.
void Accounts::GenerateOpeningBalances(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    const wxString previousText = ShiftedExerciseText(Exercise().YearText(), -1);
    const std::optional<CivilDate> first =
        ExerciseFirstDay(Exercise().YearText(), Exercise().Values().monthStartOfExercise);
    const OpeningBalances result = ::GenerateOpeningBalances(
        *Bases().AnnualBase(), Bases().BasePrefix() + previousText + ".db", first ? StoredDate(*first) : wxString());
    switch (result.outcome) {
    case OpeningBalances::Outcome::NoPreviousBase:
        ShowMessage(BaseNotFound(previousText), this);
        return;
    // One account is enough to refuse the calculation; the message names it so the user knows
    // where to reconcile.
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
        RedisplayCurrentAccount();
}

// Carries open card transactions from the previous exercise's base into the displayed one, then
// tells how many were carried.
void Accounts::CloseBooks(wxCommandEvent& event)
{
    TraceHandler(__func__);
    const wxString previousText = ShiftedExerciseText(Exercise().YearText(), -1);
    const std::optional<CivilDate> first =
        ExerciseFirstDay(Exercise().YearText(), Exercise().Values().monthStartOfExercise);
    const wxString firstDay = first ? StoredDate(*first) : wxString();
    // Posted on the last day of the exercise's first month.
    const bool monthKnown = first && IsValidCalendarDate(first->year, first->month, 1);
    // An exercise starting on 1 April 2024 gives 30 April 2024; one starting in January gives the
    // 31st. Without a valid month the date is passed as an empty string.
    const wxString accountingDate =
        monthKnown ? StoredDate(CivilDate{first->year, first->month, DaysInMonth(first->year, first->month)}) : wxString();
    const BooksClosing result = ::CloseBooks(*Bases().AnnualBase(), Bases().BasePrefix() + previousText + ".db", firstDay, accountingDate);
    wxString text;
    switch (result.outcome) {
    case BooksClosing::Outcome::NoPreviousBase:
        ShowMessage(BaseNotFound(previousText), this);
        return;
    case BooksClosing::Outcome::Failed:
        ShowBaseFailure(wxGetTranslation("Closing the books failed: nothing was changed."), result.failure, this);
        return;
    case BooksClosing::Outcome::Carried:
        // Zero is a success with its own wording, not a failure.
        if (result.carried == 0) {
            text = wxGetTranslation("No open card transaction of * is left to carry into %.");
        } else {
            text = wxGetTranslation("Transactions carried from * into %: $");
            // "$" is the count, "*" the previous exercise and "%" the displayed one: 3 rows from
            // 2023 into 2024 read "Transactions carried from 2023 into 2024: 3".
            text.Replace("$", wxString::Format("%d", result.carried));
        }
        text.Replace("*", previousText);
        text.Replace("%", Exercise().YearText());
        break;
    }
    ShowMessage(text, this);
    // With nothing carried the displayed rows are unchanged, so no redraw is needed.
    if (result.carried > 0 && !CurrentAccount().empty())
        RedisplayCurrentAccount();
}
