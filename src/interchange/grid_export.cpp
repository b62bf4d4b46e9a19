/*
 * Turns a grid's labels and rows into ';'-separated text and stores it in a .csv file named after
 * the title and the minute of the export. The three export functions share ExportHeading, which
 * works out the path, makes the folder and loads the lines already in the file, so that new ones
 * follow them. Two of them then add the rows cell by cell through WriteGridExport, while the third
 * lets its caller append UTF-8 directly. The finished text is handed over in one piece to
 * ReplaceFileExclusively. A failure comes back with ok still false and the folder or file
 * concerned in error.
 */
#include "interchange/grid_export.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/convauto.h>
#include <wx/textfile.h>
#include <wx/translation.h>

#include "store/cell_writer.h"
#include "store/exclusive_file.h"
#include "store/text_dates.h"

namespace {

// 5 March 2024 at 14:07 gives "2024-03-05 14h07": the "h" avoids a colon, which Windows does not
// accept in file names.
wxString Stamp(const wxDateTime& now)
{
    return StoredDate(CivilDateOf(now)) + now.Format(" %Hh%M");
}

// "YYYY-MM" of a period's bound; empty for an open one.
wxString BoundMonth(const std::optional<CivilDate>& bound)
{
    return bound ? StoredMonth(*bound) : wxString();
}

} // namespace

wxString GridExportName(const wxString& title, const wxDateTime& now)
{
    return title + " " + " " + _("Document made on") + " " + Stamp(now);
}

wxString PeriodGridExportName(const wxString& title, const DatePeriod& period, const wxDateTime& now)
{
    // An open bound leaves its place blank but keeps the dash: a period open at the start and
    // ending in June 2024 reads "Title  - 2024-06", then the stamp.
    return title + " " + BoundMonth(period.first) + " - " + BoundMonth(period.last) + " " + " " + _("Document made on") + " " +
           Stamp(now);
}

bool ReplaceFileWithText(const wxString& path, const wxString& text)
{
    // The buffer owns the bytes and must outlive the call below, which receives only a pointer and
    // a length.
    const wxScopedCharBuffer bytes = text.utf8_str();
    return ReplaceFileWithBytes(path, bytes.data(), bytes.length());
}

bool ReplaceFileWithBytes(const wxString& path, const char* bytes, size_t length)
{
    return ReplaceFileExclusively(path, bytes, length);
}

namespace {

// The file's lines so far, then the export's name and its column labels; false (with the error set)
// when the folder cannot be made or the file read.
bool ExportHeading(const wxString& folder, const wxString& name, const wxArrayString& labels,
                   GridExportResult& result, wxString& heading)
{
    // Set before anything can fail, so the result names the intended file even when nothing is
    // written.
    result.path = wxFileName(folder, name + ".csv").GetFullPath();
    // The exports folder is not made with the data folder: the first export makes it.
    if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        result.error = folder;
        return false;
    }
    // Opened before it is looked at: a FIFO put there never blocks the export.
    std::string kept;
    if (!ReadKeptFile(result.path, kept)) {
        result.error = result.path;
        return false;
    }
    // The stamp stops at the minute, so a second export of the same title within that minute finds
    // the first one's lines here.
    if (!kept.empty()) {
        // FromUTF8 gives an empty string when the bytes are not valid UTF-8; wxConvAuto then has a
        // try at them, so that lines saved in another encoding are not dropped.
        wxString existing = wxString::FromUTF8(kept.data(), kept.size());
        if (existing.empty())
            existing = wxString(kept.data(), wxConvAuto(), kept.size());
        // The pairs go first: replacing lone CRs before them would turn each CR LF into two line
        // ends and add blank lines.
        existing.Replace("\r\n", "\n");
        existing.Replace("\r", "\n");
        // The '\0' turns off wxSplit's default backslash escape, which would otherwise join two
        // lines when the first ends in a backslash.
        wxArrayString lines = wxSplit(existing, '\n', '\0');
        // A closing line end yields one empty last item: "a", "b" and "" for two lines. Only that
        // one is removed, so blank lines further up are kept.
        if (!lines.empty() && lines.Last().empty())
            lines.RemoveAt(lines.size() - 1);
        for (const wxString& line : lines)
            heading += line + "\r\n";
    }
    heading += name + "\r\n";
    for (const wxString& label : labels)
        heading += SpreadsheetCell(label) + ";";
    heading += "\r\n";
    return true;
}

GridExportResult WriteGridExport(const wxString& folder, const wxString& name, const wxArrayString& labels,
                                 const std::vector<wxArrayString>& rows)
{
    GridExportResult result;
    wxString text;
    // `text` comes back holding the old lines and the new heading, and the rows must be added
    // after them.
    if (!ExportHeading(folder, name, labels, result, text))
        return result;
    for (const wxArrayString& row : rows) {
        for (const wxString& cell : row)
            text += SpreadsheetCell(cell) + ";";
        text += "\r\n";
    }
    if (!ReplaceFileWithText(result.path, text)) {
        result.error = result.path;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace

GridExportResult ExportGridToCsv(const wxString& folder, const wxString& title, const wxArrayString& labels,
                                 const std::vector<wxArrayString>& rows, const wxDateTime& now)
{
    return WriteGridExport(folder, GridExportName(title, now), labels, rows);
}

GridExportResult ExportPeriodGridToCsv(const wxString& folder, const wxString& title, const DatePeriod& period,
                                       const wxArrayString& labels,
                                       const std::vector<wxArrayString>& rows, const wxDateTime& now)
{
    return WriteGridExport(folder, PeriodGridExportName(title, period, now), labels, rows);
}

GridExportResult ExportPeriodRowsToCsv(const wxString& folder, const wxString& title, const DatePeriod& period,
                                       const wxArrayString& labels,
                                       const std::function<void(std::string&)>& appendRows, const wxDateTime& now)
{
    GridExportResult result;
    // The heading as the cell-by-cell export writes it, then the rows straight in UTF-8.
    wxString heading;
    if (!ExportHeading(folder, PeriodGridExportName(title, period, now), labels, result, heading))
        return result;
    const wxScopedCharBuffer headingBytes = heading.utf8_str();
    std::string text(headingBytes.data(), headingBytes.length());
    // The callback must only add at the end, with its own ';' and CR LF: `text` already holds the
    // file's former lines, and whatever it contains now replaces the file.
    appendRows(text);
    if (!ReplaceFileWithBytes(result.path, text.data(), text.size())) {
        result.error = result.path;
        return result;
    }
    result.ok = true;
    return result;
}

wxString GridExportMessage(const wxString& path)
{
    return _("Writing the Excel CSV file to:\n\n") + path;
}
