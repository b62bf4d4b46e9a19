// A fresh folder under the system temp folder, removed with everything in it at the end, once the
// bases left in it have been checked against the books' rules.
#pragma once

#include <wx/string.h>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The bases the test leaves in the folder are checked against the books' rules (BookRuleFaults)
    // when it goes, unless the test built them broken on purpose and says why here.
    void SkipBookCheck(const char* reason) { skipReason_ = reason; }

    // The folder's path with a trailing separator.
    const wxString& Path() const { return path_; }
    wxString File(const wxString& name) const { return path_ + name; }

private:
    wxString path_;
    const char* skipReason_ = nullptr;
};

// Writes text to a file as UTF-8 bytes, exactly as given.
bool WriteFileBytes(const wxString& path, const std::string& bytes);
std::string ReadFileBytes(const wxString& path);
