#include "view/shown_format.h"

#include "store/text_dates.h"
#include "view/books.h"

ShownFormat ShownFormat::Of(const BookPreferences& preferences)
{
    return {preferences.CommaSeparator(), preferences.DateOrder()};
}

wxString ShownFormat::Amount(Money amount) const
{
    return MoneyText(amount, comma);
}

wxString ShownFormat::AmountOrBlank(Money amount) const
{
    return MoneyTextOrBlank(amount, comma);
}

wxString ShownFormat::Date(const wxString& iso) const
{
    return IsoToDisplayDate(iso, dateOrder);
}
