// The card usage of the account shown: its request from the books, and the figure on its button.
#pragma once

#include <wx/string.h>

#include "store/card_usage.h"
#include "store/money.h"

class Books;

// The request for an account of the books as they are shown.
CardUsageRequest CardUsageRequestOf(const Books& books, const wxString& account);

// The figure on the button: whole units of |usage|, truncated, no sign.
wxString CardUsageButtonLabel(Money usage);
