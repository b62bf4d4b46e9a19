// The display's cut-off: rows of a checking account dated after it wait in MouvementsEnAttente.
#pragma once

#include <compare>
#include <optional>

#include <wx/string.h>

#include "store/civil_dates.h"

class DisplayCutoff {
public:
    enum class Kind {
        NotKnown,     // no exercise shown yet: a list bound by it shows no dated row, and no row moves
        None,         // another exercise, or an account that waits for nothing: every row shows, none moves
        ThroughDay,   // up to a day included
        ThroughMonth, // up to the end of a month (days in advance -1)
    };

    DisplayCutoff() = default;
    static DisplayCutoff NotKnown() { return DisplayCutoff(); }
    static DisplayCutoff None() { return DisplayCutoff(Kind::None, {}); }
    // The day is kept as given: a statement's end may name a day its month lacks, and it only compares.
    static DisplayCutoff ThroughDay(const CivilDate& day) { return DisplayCutoff(Kind::ThroughDay, day); }
    static DisplayCutoff ThroughMonth(int year, int month) { return DisplayCutoff(Kind::ThroughMonth, {year, month, 0}); }
    // A day when there is one, otherwise not known.
    static DisplayCutoff ThroughDayIfAny(const std::optional<CivilDate>& day)
    {
        return day ? ThroughDay(*day) : NotKnown();
    }

    Kind kind() const { return kind_; }
    // The day, or for a month its year and month (day 0); nothing for the other kinds.
    const CivilDate& Date() const { return date_; }
    // A cut-off that can bound the rows posted or moved: any but NotKnown.
    bool IsKnown() const { return kind_ != Kind::NotKnown; }
    // One that sends rows past it to MouvementsEnAttente: a day or a month.
    bool MovesRows() const { return kind_ == Kind::ThroughDay || kind_ == Kind::ThroughMonth; }

    friend bool operator==(const DisplayCutoff&, const DisplayCutoff&) = default;
    // Not known first, then the days in the calendar's order, a month after each of its days, and
    // none last: the order of the bounds the queries bind.
    friend std::strong_ordering operator<=>(const DisplayCutoff& a, const DisplayCutoff& b);

private:
    DisplayCutoff(Kind kind, const CivilDate& date) : kind_(kind), date_(date) {}
    Kind kind_ = Kind::NotKnown;
    CivilDate date_;
};

// The cut-off for a DaysInAdvance value from today: -1 is the whole month; not known when the day
// would fall outside years 1 to 9999.
DisplayCutoff CutoffFor(const CivilDate& today, int daysInAdvance);

// The cut-off as the queries bind it against DateOperation and compare it with a stored date: a
// day "YYYY-MM-DD", "YYYY-MM-32" for a whole month, "9999-99-99" for none, empty when not known.
// Written in text_dates.cpp, with the base's other date texts.
wxString CutoffBound(const DisplayCutoff& cutoff);
