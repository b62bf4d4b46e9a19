// What the generated books of the benchmarks share: temp bases that go away with the book, and the
// connection a job is timed on (a fresh one for the first-time figure, else the book's open one).
#pragma once

#include <memory>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

// One base with the movement tables, in a temp file, open for the whole run.
class MovementBook {
public:
    explicit MovementBook(const char* prefix);
    ~MovementBook();
    MovementBook(const MovementBook&) = delete;
    MovementBook& operator=(const MovementBook&) = delete;

    wxSQLite3Database& Base() { return base_; }
    const wxString& Path() const { return path_; }

protected:
    wxString path_;
    wxSQLite3Database base_;
};

// A temp folder holding a general base with its tables and an annual base made empty.
class YearFolder {
public:
    YearFolder(const char* prefix, const wxString& annualName);
    ~YearFolder();
    YearFolder(const YearFolder&) = delete;
    YearFolder& operator=(const YearFolder&) = delete;

    std::unique_ptr<wxSQLite3Database> Open(const wxString& file) const;

    wxString generalFile_;
    wxString annualFile_;

private:
    wxString folder_;
};

// The book's open base, or a fresh connection to the same file.
class Connection {
public:
    Connection(bool fresh, MovementBook& book);
    wxSQLite3Database& operator*() { return own_ ? *own_ : book_.Base(); }

private:
    MovementBook& book_;
    std::unique_ptr<wxSQLite3Database> own_;
};
