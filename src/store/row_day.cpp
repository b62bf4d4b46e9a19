// A stored row's day: the date it holds, or an older writer's text kept as it is.
#include "store/row_day.h"

#include "store/text_dates.h"

RowDay RowDay::FromStored(const wxString& text)
{
    RowDay day;
    day.date = ReadStoredDate(text);
    if (!day.date)
        day.textAsStored = text;
    return day;
}

wxString RowDay::Stored() const
{
    return date ? StoredDate(*date) : textAsStored;
}

wxString RowDay::Shown(int dateOrder) const
{
    return date ? ShownDate(*date, dateOrder) : IsoToDisplayDate(textAsStored, dateOrder);
}
