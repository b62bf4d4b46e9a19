// How a failure of the database is told to the user, the same way by every
// command.
#pragma once

#include <wx/string.h>

class wxSQLite3Exception;

// What went wrong, in a sentence the user can act on, followed by the
// database's own words (without its code prefix).
wxString DescribeBaseError(const wxSQLite3Exception& error);
// The same naming the base's file (empty: unnamed), for a command that works on several bases.
wxString DescribeBaseError(const wxSQLite3Exception& error, const wxString& baseFile);

// A command's own text for the failure, then the description after a blank
// line.
wxString BaseFailureText(const wxString& text, const wxSQLite3Exception& error);
// The same with a description kept from the failure (may be empty: the text alone).
wxString BaseFailureText(const wxString& text, const wxString& description);
