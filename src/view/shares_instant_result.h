// What the instant shares report hands back to the window that opened it.
#pragma once

#include <wx/arrstr.h>

// The lent quotes the report's rows read, in order, with '.' for ','.
struct SharesInstantResult {
    wxArrayString quotes;

    // The caller's quotes take the report's in their place; the others stay.
    void KeepQuotesIn(wxArrayString& callerQuotes) const
    {
        for (size_t i = 0; i < quotes.size() && i < callerQuotes.size(); ++i)
            callerQuotes[i] = quotes[i];
    }
};
