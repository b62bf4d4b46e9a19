// What the main window makes of one run of accounts management.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The name the account bears after the renames of the run, taken in the order they were made
// (oldNames[i] became newNames[i]); an account that was not renamed keeps its name.
wxString FollowRenames(const wxString& account, const wxArrayString& oldNames, const wxArrayString& newNames);
