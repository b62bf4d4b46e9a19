#include "interchange/grid_export.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textfile.h>

wxString GridExportName(const wxString& title, const wxDateTime& now)
{
    return title + " " + " Document produit le " + now.Format("%Y-%m-%d %Hh%M");
}

GridExportResult ExportGridToCsv(const wxString& folder, const wxString& title, const wxArrayString& labels,
                                 const std::vector<wxArrayString>& rows, const wxDateTime& now)
{
    GridExportResult result;
    const wxString name = GridExportName(title, now);
    result.path = folder + name + ".csv";
    // The exports folder is not made with the data folder: the first export makes it.
    if (!wxDirExists(folder) && !wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) {
        result.error = folder;
        return result;
    }
    wxString text;
    if (wxFileExists(result.path)) {
        wxTextFile existing;
        if (!existing.Open(result.path)) {
            result.error = result.path;
            return result;
        }
        for (size_t i = 0; i < existing.GetLineCount(); ++i)
            text += existing.GetLine(i) + "\r\n";
    }
    text += name + "\r\n";
    for (const wxString& label : labels)
        text += label + ";";
    text += "\r\n";
    for (const wxArrayString& row : rows) {
        for (const wxString& cell : row)
            text += cell + ";";
        text += "\r\n";
    }
    const wxScopedCharBuffer bytes = text.utf8_str();
    const wxString temporary = result.path + ".part";
    wxFFile file(temporary, "wb");
    bool written = file.IsOpened() && file.Write(bytes.data(), bytes.length()) == bytes.length();
    written = file.IsOpened() && file.Close() && written;
    if (!written || !wxRenameFile(temporary, result.path, true)) {
        if (wxFileExists(temporary))
            wxRemoveFile(temporary);
        result.error = result.path;
        return result;
    }
    result.ok = true;
    return result;
}

wxString GridExportMessage(const wxString& path)
{
    return "Ecriture du fichier CSV Excel dans :\n\n" + path;
}
