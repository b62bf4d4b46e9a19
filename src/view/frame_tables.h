// Fixed tables and today's dates that the main frame builds once when it starts.
#pragma once

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "store/civil_dates.h"

// Three parallel lists, one row per column label known to sorting, the query tool and the export:
// the English label, its translation and the table column behind it (empty for computed columns).
struct ColumnTable {
    wxArrayString labels;
    wxArrayString titles;
    wxArrayString fields;
};
ColumnTable BuildColumnTable();

// The table column of a translated label (first match), or the empty text when none matches.
wxString ColumnFieldOfTitle(const ColumnTable& table, const wxString& title);

// Query template of the account display; the display replaces what follows "ORDER BY".
wxString AccountQueryTemplate();

// Translated "All", "January" ... "December": index = month number, 0 = every month.
wxArrayString TranslatedMonthNames();
// Translated names of the group kinds 0 to 3.
wxArrayString TranslatedGroupKindLabels();

// Today as the frame keeps it: the day, the start of the 30-day card-usage window, the year's text.
struct TodayDates {
    CivilDate today;
    CivilDate thirtyDaysBack;
    wxString currentYear;
};
TodayDates MakeTodayDates(const wxDateTime& today);

// The exercise values: today's date, the exercise's months, the displayed exercise's years.
struct ExerciseValues {
    int todayYear = 0;
    int todayMonth = 0;
    int todayDay = 0;
    int monthStartOfExercise = 0;
    int monthEndOfExercise = 0;
    int startYear = 0;
    int endYear = 0;
    bool isCalendarYear = false; // start month 1 and end month 12
};
