// Shared pieces of the store tests: recording base messages, opening fixture bases.
#pragma once

#include "support/values.h"

#include <string>
#include <vector>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/base_messages.h"
#include "support/temp_folder.h"

// Records every base message while alive, then puts the previous handler back.
class RecordedMessages {
public:
    RecordedMessages()
        : previous_(SetBaseMessageHandler([this](const wxString& text) { texts.push_back(text); }))
    {
    }
    ~RecordedMessages() { SetBaseMessageHandler(previous_); }

    std::vector<wxString> texts;

private:
    BaseMessageHandler previous_;
};


// A file of tests/store/data, read as UTF-8 bytes.
inline std::string StoreTestData(const std::string& name)
{
    return ReadFileBytes(wxString(RAVELUND_TESTS_DIR) + "/store/data/" + wxString::FromUTF8(name));
}
