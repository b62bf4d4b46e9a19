// The date of a stored row as the windows and the saves hold it.
#pragma once

#include <optional>

#include <wx/string.h>

#include "store/civil_dates.h"

// The day of a stored row (a transaction, a recorded value of the portfolio): a calendar date. A
// row an older writer left with a text that is no date keeps that text as the base holds it: it is
// shown and compared as before, and a changed transaction finds its rows by it and writes it back
// unchanged until another day is chosen.
struct RowDay {
    std::optional<CivilDate> date;
    wxString textAsStored; // only where date is none: the row's text, empty for a day not yet chosen

    RowDay() = default;
    // Not explicit: a day chosen on the calendar is the row's day.
    RowDay(const CivilDate& day) : date(day) {}

    static RowDay FromStored(const wxString& text);
    // The base's text: "YYYY-MM-DD", or the kept text.
    wxString Stored() const;
    // As a window shows it in the preference's order; the kept text rearranged as the list has always
    // shown a stored text.
    wxString Shown(int dateOrder) const;
    // No day chosen and no text kept.
    bool IsEmpty() const { return !date && textAsStored.empty(); }

    friend bool operator==(const RowDay&, const RowDay&) = default;
};
