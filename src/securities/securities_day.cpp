// A securities row's day: the date it holds, or an older writer's text kept as it is.
#include "securities/securities_day.h"

#include "store/text_dates.h"

SecuritiesDay SecuritiesDay::FromStored(const wxString& text)
{
    SecuritiesDay day;
    day.date = ReadStoredDate(text);
    if (!day.date)
        day.textAsStored = text;
    return day;
}

wxString SecuritiesDay::Stored() const
{
    return date ? StoredDate(*date) : textAsStored;
}

wxString SecuritiesDay::Shown(int dateOrder) const
{
    return date ? ShownDate(*date, dateOrder) : IsoToDisplayDate(textAsStored, dateOrder);
}
