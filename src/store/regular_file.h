// Files named from outside (chosen by a person, planted at a name the program uses): opened only
// when they are regular files, and never by an open that waits, as one of a FIFO would.
#pragma once

#include <string>

#include <wx/string.h>

enum class RegularFileRead {
    Read,       // the bytes are the file's
    Missing,    // no file at that name
    NotRegular, // a FIFO, a folder, a device, or a link when links are refused
    TooLarge,   // larger than the limit: nothing read
    Failed,     // a regular file that could not be opened or read
};

// Opens the file for reading with O_NONBLOCK, checks it is a regular file, then reads it blocking
// as usual. Returns the descriptor, or -1 with the reason in `why` (when given). A link is
// followed unless followLinks is false.
int OpenRegularFile(const wxString& path, bool followLinks = true, RegularFileRead* why = nullptr);

// The whole file when it is a regular file of at most `limit` bytes.
RegularFileRead ReadRegularFile(const wxString& path, std::string& bytes, size_t limit, bool followLinks = true);
