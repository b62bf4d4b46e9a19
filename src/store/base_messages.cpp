// Routes the base operations' failure texts to the installed handler.
#include "store/base_messages.h"

#include <cstdio>
#include <utility>

namespace {

BaseMessageHandler& CurrentHandler()
{
    static BaseMessageHandler handler;
    return handler;
}

} // namespace

BaseMessageHandler SetBaseMessageHandler(BaseMessageHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

void ShowBaseMessage(const wxString& text)
{
    if (const BaseMessageHandler& handler = CurrentHandler())
        handler(text);
    else
        std::fprintf(stderr, "%s\n", text.utf8_string().c_str());
}
