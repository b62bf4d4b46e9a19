// A fresh folder under the system temp folder, removed with everything in it at the end.
#pragma once

#include <wx/string.h>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path with a trailing separator.
    const wxString& Path() const { return path_; }
    wxString File(const wxString& name) const { return path_ + name; }

private:
    wxString path_;
};

// Writes text to a file as UTF-8 bytes, exactly as given.
bool WriteFileBytes(const wxString& path, const std::string& bytes);
std::string ReadFileBytes(const wxString& path);
