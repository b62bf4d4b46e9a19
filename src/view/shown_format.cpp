/*
 * Turns amounts and dates into display text by passing two chosen preferences to the formatters.
 * Of copies them, so a changed preference needs a new ShownFormat.
 */
#include "view/shown_format.h"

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

wxString ShownFormat::Date(const RowDay& day) const
{
    return day.Shown(dateOrder);
}
