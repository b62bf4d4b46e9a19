// Makes a file or folder read-only for the whole test process, root included, and back again.
#pragma once

#include <wx/string.h>

class ReadOnlyFile {
public:
    // Write permission bits off, and the immutable flag on where the file system allows it
    // (permission bits alone do not stop root).
    explicit ReadOnlyFile(const wxString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when this process can still write it: the test cannot show a read-only file here.
    bool Effective() const;

private:
    wxString path_;
    unsigned mode_ = 0;
    bool immutable_ = false;
};
