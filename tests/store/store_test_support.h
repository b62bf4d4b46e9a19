// Shared pieces of the store tests: opening fixture bases.
#pragma once

#include "support/values.h"

#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "support/temp_folder.h"

// A file of tests/store/data, read as UTF-8 bytes.
inline std::string StoreTestData(const std::string& name)
{
    return ReadFileBytes(wxString(RAVELUND_TESTS_DIR) + "/store/data/" + wxString::FromUTF8(name));
}
