// The fixed failure texts of the base operations reach the user through one replaceable handler.
#pragma once

#include <functional>
#include <wx/string.h>

// The main frame installs a handler that shows a centred "Message" box; headless runs keep the
// default, which writes the text to standard error. Tests install one that records the texts.
using BaseMessageHandler = std::function<void(const wxString& text)>;

// Returns the handler that was installed before.
BaseMessageHandler SetBaseMessageHandler(BaseMessageHandler handler);

void ShowBaseMessage(const wxString& text);
