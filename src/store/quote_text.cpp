// A share's quote as the lists show it.
#include "store/quote_text.h"

wxString FormatQuote(const wxString& stored, bool comma)
{
    wxString text = stored;
    double quote = 0;
    // An exponent ("1.0e-05"): written out with the four decimals a quote is computed to.
    if (text.find_first_of("eE") != wxString::npos && text.ToCDouble(&quote))
        text = wxString::FromCDouble(quote, 4);
    const size_t sign = text.StartsWith("-") ? 1 : 0;
    const int point = text.Find('.');
    const size_t whole = point == wxNOT_FOUND ? text.length() : static_cast<size_t>(point);
    const auto digits = [&](size_t from, size_t to) {
        if (from >= to)
            return false;
        for (size_t i = from; i < to; ++i)
            if (text[i] < '0' || text[i] > '9')
                return false;
        return true;
    };
    if (!digits(sign, whole) || (point != wxNOT_FOUND && !digits(whole + 1, text.length())))
        return stored;
    wxString decimals = point == wxNOT_FOUND ? wxString() : text.Mid(whole + 1);
    // The same quote typed "9.5000" or read back as the base stores it ("9.5") reads alike.
    while (decimals.length() > 2 && decimals.EndsWith("0"))
        decimals.RemoveLast();
    while (decimals.length() < 2)
        decimals += '0';
    return text.Left(whole) + (comma ? ',' : '.') + decimals;
}
