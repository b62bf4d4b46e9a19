// Files written from outside text: a temporary file of the program's own, created exclusively,
// flushed and renamed into place; and the ';' cell that a spreadsheet does not read as a formula.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <wx/string.h>

// Creates folder/<prefix><digits><suffix> with O_CREAT|O_EXCL|O_NOFOLLOW under a fresh name (as
// mkstemp does): a name already taken, by a file or a link, is never opened. Returns the open
// descriptor (the path in `path`), or -1.
// The digits of the next fresh name, as CreateExclusiveFile draws them.
unsigned long FreshNameDigits();

int CreateExclusiveFile(const wxString& folder, const wxString& prefix, const wxString& suffix, int mode,
                        wxString& path);

// Writes the bytes into a file created exclusively beside `path`, flushes it to disk and renames it
// over `path`: a link planted at any of these names is replaced, its target never written, and a
// failed write leaves the former file (or none) as it was.
bool ReplaceFileExclusively(const wxString& path, const char* bytes, size_t length);

// Removes the temporary files a ReplaceFileExclusively of `path` killed midway left beside it
// (".<name>.<digits>.part"), and nothing else. Returns how many were removed.
int RemoveReplaceTemporaries(const wxString& path);

// Removes the regular files of the folder (not links, not folders) whose names isOwn accepts: the
// temporary files of the program's own naming. Returns how many were removed.
int RemoveOwnTemporaries(const wxString& folder, const std::function<bool(const wxString&)>& isOwn);

// True when the path names a regular file itself, not a link: a file whose lines a writer keeps.
// A link planted there is replaced, never read through.
bool IsPlainFile(const wxString& path);

// The bytes of a file whose lines a writer keeps before it replaces the file. Opened first, without
// following a link and without waiting (O_NOFOLLOW | O_NONBLOCK), then checked: a link, a FIFO or
// anything else that is not a regular file, or no file at all, keeps nothing (true, bytes empty).
// False when a regular file cannot be read.
bool ReadKeptFile(const wxString& path, std::string& bytes);

// Replaces the digits CreateExclusiveFile draws (tests plant a link at the first name); an empty
// function restores the random ones. Returns the former source.
std::function<unsigned long()> ReplaceExclusiveNameSource(std::function<unsigned long()> source);

// True when a spreadsheet could take the text for a formula: it starts with '=', '+', '-', '@', a
// tab or a carriage return.
bool CellNeedsProtection(const wxString& text);
bool CellNeedsProtection(const std::string& utf8);

// The text with a leading apostrophe when CellNeedsProtection: for cells that carry outside text.
wxString ProtectedCell(const wxString& text);

// As ProtectedCell, except for a plain number (an amount the program formatted, such as "-1 234,50"),
// which a spreadsheet reads as a number and never as a formula: for cells of a shown grid, where
// outside texts and the program's amounts stand side by side.
wxString ProtectedGridCell(const wxString& text);

// The one writer of a ';' cell, for every export a spreadsheet opens: the text as ProtectedGridCell
// leaves it (a plain number stays a number), in double quotes (doubled inside) when it holds ';',
// '"' or a line end.
wxString SpreadsheetCell(const wxString& text);
// The same cell appended as UTF-8 bytes, for the exports written row by row.
void AppendSpreadsheetCell(std::string_view utf8, std::string& out);
