// Files written from outside text: a temporary file of the program's own, created exclusively,
// flushed and renamed into place.
#pragma once

#include <functional>
#include <string>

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
