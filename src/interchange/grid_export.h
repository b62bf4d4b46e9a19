// The ';'-separated export of a grid: a time-stamped .csv file in a given folder.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/datetime.h>

#include "store/date_period.h"

// The file name without its extension: the title, two blanks, "Document made on " (translated) and the
// date and minute of now as YYYY-MM-DD HHhMM.
wxString GridExportName(const wxString& title, const wxDateTime& now);

struct GridExportResult {
    bool ok = false;
    wxString path;  // the file written (or meant to be)
    wxString error; // why it was not written
};

// Writes folder + name + ".csv" (folder ending with a separator): the name, the column labels,
// then one line per row, each cell followed by ';', lines ending in CR LF, UTF-8 without BOM.
// An existing file of that name keeps its lines and gets these after them. The file is replaced
// as a whole, so a failed write leaves the former one untouched.
GridExportResult ExportGridToCsv(const wxString& folder, const wxString& title, const wxArrayString& labels,
                                 const std::vector<wxArrayString>& rows, const wxDateTime& now);

// The period variant: title, the year and month ("YYYY-MM") of each bound (empty for an open one)
// and the stamp.
wxString PeriodGridExportName(const wxString& title, const DatePeriod& period, const wxDateTime& now);

// As ExportGridToCsv, under the period variant's name.
GridExportResult ExportPeriodGridToCsv(const wxString& folder, const wxString& title, const DatePeriod& period,
                                       const wxArrayString& labels,
                                       const std::vector<wxArrayString>& rows, const wxDateTime& now);

// As ExportPeriodGridToCsv, the rows appended by `appendRows` as UTF-8 in the file's form: a
// large grid is written without a text per cell.
GridExportResult ExportPeriodRowsToCsv(const wxString& folder, const wxString& title, const DatePeriod& period,
                                       const wxArrayString& labels,
                                       const std::function<void(std::string&)>& appendRows, const wxDateTime& now);

// Writes the text as UTF-8 into a temporary file created exclusively beside `path`, then renames
// it into place (ReplaceFileExclusively). False when the write failed.
bool ReplaceFileWithText(const wxString& path, const wxString& text);
bool ReplaceFileWithBytes(const wxString& path, const char* bytes, size_t length);

// The message that says where the file went.
wxString GridExportMessage(const wxString& path);
