// Bank statements: the statement end date, the rows of the former statements, the validation marks
// and the queries on marks that the statement views and the matching share.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"

class wxSQLite3Database;
class wxSQLite3ResultSet;

// A calendar month.
struct StatementMonth {
    int year = 0;
    int month = 0;
};

// The month before the date's (January gives December of the year before).
StatementMonth MonthBefore(const CivilDate& date);


// The end of the last bank statement, from the account's issue day (0 not given, 99 the last day
// of the month) and today: the month before today's, on the issue day.
struct StatementEnd {
    bool issueDayMissing = false; // issue day 0 on a modifiable account: the user is told
    // None while the issue day is missing. Its day is the issue day unchecked against the month's
    // length ("2026-02-31"; "2026-02-00" for day 0 on a closed account): it only bounds a query.
    std::optional<CivilDate> endDate;
    wxString month;               // "MM"
    wxString label;               // the label template with its '*' replaced by the date in dateOrder
};
StatementEnd ComputeStatementEnd(int issueDay, bool modifiable, const CivilDate& today, const wxString& labelTemplate,
                                 int dateOrder);

// Whether the month lies before the start of the displayed exercise, so that its rows live in
// the previous exercise's base.
bool MonthBeforeExercise(const StatementMonth& month, int exerciseStartYear, int exerciseStartMonth);

// Opens a base that must already exist (read and write, never created); null when it is missing
// or cannot be opened.
std::unique_ptr<wxSQLite3Database> OpenExistingBase(const wxString& file);

// Where the open statement's rows live: the month before today and the base of the exercise
// holding it. The displayed base, or the previous exercise's, opened (never created) into other;
// base is null when that file is missing.
struct StatementSource {
    StatementMonth month;
    CivilDate lastDay; // of the month
    std::unique_ptr<wxSQLite3Database> other;
    wxSQLite3Database* base = nullptr;
};
StatementSource LocateBankStatement(wxSQLite3Database& displayed, const wxString& previousBaseFile,
                                    const CivilDate& today, int exerciseStartYear, int exerciseStartMonth);

// True when the account has a row dated up to lastDay whose mark does not begin with "R".
bool HasUnreconciledUpTo(wxSQLite3Database& base, const wxString& account, const CivilDate& lastDay);

// "%02d-" and the first four characters of the month name, as the statement-date dialog hands it back.
wxString StatementDateText(int day, const wxString& monthName);
// The mark of rows validated with that statement date.
wxString ValidationMark(const wxString& statementDate);

// Clears every "r" of the account in one transaction; false (nothing changed) on failure.
bool ClearTicks(wxSQLite3Database& base, const wxString& account);

// The mark a middle click gives a ticked row: "R ", then the month of the statement end date.
wxString MiddleClickMark(const wxString& statementEndDate);

// The account's validated marks (every distinct mark but '' and 'r'), as the base returns them.
wxArrayString StatementMarks(wxSQLite3Database& base, const wxString& account);

// The twelve dates offered as a former statement's start, on the reference date's day (the 1st
// for issue day 99): from the reference month when that day is the 1st, else from the month
// before, backwards.
wxArrayString StatementStartDates(const wxString& referenceDate, int issueDay);

// The end of a former statement: one month after its start on the same day (kept even past a
// shorter month's end: it only bounds a query), or the month's last day for a start on the 1st.
CivilDate FormerStatementEnd(const CivilDate& start);

// The annual base file of the exercise before or after the displayed one: the exercise text
// ("YYYY" or "YYYY-YYYY") shifted by a year in the file's name, the folder untouched.
wxString ShiftedExerciseBaseFile(const wxString& annualBaseFile, const wxString& exerciseText, int shift);

// The former statement's rows (validated from a QIF import or in the program: marks beginning
// with "R") between start and end, by date. When the period leaves the displayed exercise
// (given by its first and last month), the other exercise's base is attached for the query when
// its file exists, and detached again whatever happens. The rows are handed to consume.
struct FormerStatementRequest {
    wxString account;
    CivilDate start;
    CivilDate end;
    StatementMonth exerciseFirst;
    StatementMonth exerciseLast;
    wxString annualBaseFile;
    wxString exerciseText;
};
// Returns true when another base was attached.
bool ReadFormerStatement(wxSQLite3Database& base, const FormerStatementRequest& request,
                         const std::function<void(wxSQLite3ResultSet&)>& consume);
