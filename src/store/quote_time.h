// When a quote page dates its quote, held from the page's reading to the windows that show it.
#pragma once

#include <optional>

#include <wx/string.h>

#include "store/civil_dates.h"

struct QuoteTime {
    std::optional<CivilDate> day; // none when the page gave no calendar day
    wxString timeOfDay;           // "11h15", "17:35" as the page gives it; empty when it gives none
    wxString zone;                // "EDT", "CET"; empty with no time of day
};
