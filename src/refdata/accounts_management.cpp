// Following an account through the renames of one accounts-management run.
#include "refdata/accounts_management.h"

#include <algorithm>

wxString FollowRenames(const wxString& account, const wxArrayString& oldNames, const wxArrayString& newNames)
{
    wxString name = account;
    const size_t count = std::min(oldNames.size(), newNames.size());
    for (size_t i = 0; i < count; ++i)
        if (oldNames[i] == name)
            name = newNames[i];
    return name;
}
