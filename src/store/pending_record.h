// A small record file in the data folder naming a write that spans several bases and is not
// finished yet: written whole before the first base commits, removed after the last, so that the
// next start (or the next run of the same write) finds what is left to do.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The record's path in the data folder (with or without its separator).
wxString PendingRecordPath(const wxString& dataFolder, const wxString& name);

// Puts the lines in place whole: a fresh file beside it, flushed to the disk, then renamed over
// it. Any text may be a line (line ends inside are kept). False when it could not be written.
bool WritePendingRecord(const wxString& path, const wxArrayString& lines);

// The lines of the record; false when there is none (or it cannot be read).
// Removes the temporary files that a WritePendingRecord of `path` killed midway left beside it (the
// record's name, a dot and mkstemp's six characters). Returns how many were removed.
int RemovePendingRecordTemporaries(const wxString& path);

bool ReadPendingRecord(const wxString& path, wxArrayString& lines);

// True for a base's own name in the folder: "….db" with no folder part. The names a record holds
// are checked with it, so that an altered record cannot reach a file elsewhere.
bool IsBaseFileName(const wxString& name);

// Removes the record; true when none is left.
bool RemovePendingRecord(const wxString& path);
