// The exercise months of a data folder: asked once, stored in the general base.
#pragma once

class wxSQLite3Database;

// The last month of an exercise that starts in startMonth (1-12): January gives 12, April 3.
int FiscalYearEndMonth(int startMonth);

// Reads the stored exercise months; false when the folder has none yet.
bool ReadExerciseMonths(wxSQLite3Database& generalBase, int& startMonth, int& endMonth);

// Stores them in one transaction when the folder has none yet; months already stored stay (read
// them back). False (and nothing stored) on failure or a month outside 1-12.
bool StoreExerciseMonths(wxSQLite3Database& generalBase, int startMonth, int endMonth);
