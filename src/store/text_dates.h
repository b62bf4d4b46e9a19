// Stored dates are "YYYY-MM-DD" texts; these convert them to and from the display orders.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <wx/datetime.h>
#include <wx/string.h>

#include "store/civil_dates.h"

// The base's form "YYYY-MM-DD", read and written here only: nothing for any other text or a day
// that does not exist.
std::optional<CivilDate> ReadStoredDate(const wxString& text);
wxString StoredDate(const CivilDate& date);
// The date's year and month, "YYYY-MM", as a stored date begins.
wxString StoredMonth(const CivilDate& date);
// A bound in the base's form that only compares (a statement's end or start, whose day is the issue
// day kept even past a shorter month's end): its year, month and day as written, "YYYY-MM-DD" in
// digits, with no calendar check; nothing for any other text. Written back by StoredDate.
std::optional<CivilDate> ReadStoredBound(const wxString& text);
// A date as a window shows it in the preference's order (see ReadTypedDate).
wxString ShownDate(const CivilDate& date, int dateOrder);

// The calendar day of a valid wxDateTime (a picker's date, the clock's today).
CivilDate CivilDateOf(const wxDateTime& date);
// The day as a calendar control takes it, at midnight; invalid for a date that is not.
wxDateTime DateTimeOf(const CivilDate& date);

// The whole numbers in the year's place (the first four characters) and in the month's (the two
// after the year's dash) of a stored date's text, the rest unread: an old row's partial or
// malformed date keeps its year and month. Nothing when the place holds no whole number.
std::optional<int> StoredDateYear(const wxString& text);
std::optional<int> StoredDateMonth(const wxString& text);
// The month of a date a list shows in the date order, read as DisplayToIsoDate and IsoMonth read it
// (an older row's day the month lacks keeps its month); nothing for a text that has none (a total
// row's label) or a number outside 1 to 12.
std::optional<int> ShownDateMonth(const wxString& shown, int dateOrder);

// Each numeric field must be a whole base-10 integer; out values keep the leading numeric part.
bool ParseIsoDate(const wxString& text, int& year, int& month, int& day);
bool ParseDmyDate(const wxString& text, int& year, int& month, int& day);
// The month of a stored date, as ParseIsoDate reads it (0 when there is none).
int IsoMonth(const wxString& iso);

// Date order: 0 = YYYY-MM-DD, 1 = DD-MM-YYYY, anything else = MM-DD-YYYY.
wxString IsoToDisplayDate(const wxString& iso, int dateOrder);
wxString DisplayToIsoDate(const wxString& display, int dateOrder);

// A date typed in the display order of the preference (0: year, month, day; 1: day, month, year;
// else month, day, year): three runs of digits joined by '-', '/' or '.', the year of four digits,
// the day and the month of one or two; blanks around it are ignored. Nothing for any other text or
// for a day that does not exist.
std::optional<CivilDate> ReadTypedDate(const wxString& text, int dateOrder);

// Months are added first (the day clamps to the month's end), then days.
wxString AddToDate(const wxString& date, int months, int days);

// A date's text in either of the orders the older records hold ("YYYY-MM-DD" when its first dash
// is fifth, "DD-MM-YYYY" otherwise), each field read by its place as ParseIsoDate and ParseDmyDate
// read it (as AddToDate reads a date). Nothing for a day that does not exist.
std::optional<CivilDate> ReadEitherOrderDate(const wxString& text);

bool IsDateInPeriod(int startYear, int startMonth, int endYear, int endMonth, const wxString& iso);

// "05-Mar-2024" -> "2024-03-05"; an unknown month name gives the empty text.
wxString MonthNameDateToIso(const wxString& text);

wxDateTime IsoTextToDateTime(const wxString& iso);

// A stored date's text in the display order, as IsoToDisplayDate gives it, for a list that shows
// many rows: written into scratch unless it is shown as stored, in UTF-8.
std::string_view ShownDateUtf8(std::string_view stored, int dateOrder, std::string& scratch);

