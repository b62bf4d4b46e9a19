// Addresses of the quote and exchange-rate pages, and the reading of their text.
#include "securities/quote_pages.h"

#include <cmath>

#include <wx/intl.h>
#include <wx/utils.h>


namespace {

bool IsQuoteCharacter(wxUniChar c)
{
    return (c >= '0' && c <= '9') || c == ',' || c == '.';
}

bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The blanks a French page writes between thousands: space, no-break space, narrow no-break space.
bool IsGroupBlank(wxUniChar c)
{
    return c == ' ' || c == 0xA0 || c == 0x202F;
}

// A quote as the page writes it, from `start`: it must start with a digit; a blank followed by
// exactly three digits, before the decimal mark, separates thousands. A quote no report can
// carry is left empty.
wxString QuoteAt(const wxString& text, size_t start)
{
    wxString quote;
    // A sign or a blank at the start gives an empty quote, not a search further on.
    if (start >= text.length() || !IsDigit(text[start]))
        return quote;
    size_t i = start;
    bool decimals = false;
    // For "1 234,56 x", the first blank is skipped because exactly three digits follow it, then
    // the comma sets decimals, so the blank after "56" ends the scan: "1234,56". In "12 3456" four
    // digits follow the blank and the scan stops at "12".
    while (i < text.length()) {
        const wxUniChar c = text[i];
        if (IsQuoteCharacter(c)) {
            decimals = decimals || c == ',' || c == '.';
            quote += c;
            ++i;
        } else if (IsGroupBlank(c) && !decimals && i + 3 < text.length() && IsDigit(text[i + 1]) &&
                   IsDigit(text[i + 2]) && IsDigit(text[i + 3]) && (i + 4 >= text.length() || !IsDigit(text[i + 4]))) {
            ++i;
        } else {
            break;
        }
    }
    // The scan lets several marks through, as in "1,2,3"; this reading refuses them.
    if (!ReadQuoteValue(quote))
        quote.clear();
    return quote;
}

// "MM/DD/YYYY" as the general site writes its day, whatever the two separators. Nothing when it is
// no calendar date.
std::optional<CivilDate> ReadMonthFirstDate(const wxString& text)
{
    // Each part must convert whole and the date must exist: "03/07/2025" is 7 March, "13/07/2025"
    // is nothing.
    long day = 0, month = 0, year = 0;
    if (text.length() != 10 || !text.Mid(0, 2).ToLong(&month, 10) || !text.Mid(3, 2).ToLong(&day, 10) ||
        !text.Mid(6, 4).ToLong(&year, 10) ||
        !IsValidCalendarDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)))
        return std::nullopt;
    return CivilDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

// wxTRANSLATE only marks the names for the catalogue; ShownQuoteTime translates them when it runs.
// The order matters, as month - 1 is the index.
const char* const kMonthNames[] = {wxTRANSLATE("January"), wxTRANSLATE("February"), wxTRANSLATE("March"),
                                   wxTRANSLATE("April"),   wxTRANSLATE("May"),      wxTRANSLATE("June"),
                                   wxTRANSLATE("July"),    wxTRANSLATE("August"),   wxTRANSLATE("September"),
                                   wxTRANSLATE("October"), wxTRANSLATE("November"), wxTRANSLATE("December")};

} // namespace

int FetchItemLimitMs()
{
    wxString text;
    double seconds = 0;
    // Fractions count: "0.5" gives 500 ms. The bound of 3600 keeps the product well inside an int;
    // a value outside the range, or no number at all, falls back to the default.
    if (wxGetEnv("RAVELUND_FETCH_ITEM_LIMIT", &text) && text.ToCDouble(&seconds) && seconds > 0 && seconds < 3600)
        return static_cast<int>(seconds * 1000);
    return 20000;
}

namespace {

wxString AddressPart(const wxString& text)
{
    // Each character once as UTF-8, every byte but the unreserved ones as %XX: the address is plain
    // ASCII that nothing on its way encodes again, and a '/', '?' or '#' of a name stays in its part.
    static const char* const kHex = "0123456789ABCDEF";
    // The buffer must outlive the loop, which reads its bytes; a character such as "é" is two of
    // them here and comes out as "%C3%A9".
    const wxScopedCharBuffer utf8 = text.utf8_str();
    wxString encoded;
    for (size_t i = 0; i < utf8.length(); ++i) {
        // Unsigned, so that a byte above 0x7F shifts to an index from 8 to 15 and not to a
        // negative one.
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == ':' || c == '@') {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace

wxString BuildQuoteUrl(const wxString& name, const wxString& exchange, const wxString& isinCode,
                       const wxString& exchangeCode, const wxString& euronextSite, const wxString& generalSite)
{
    if (exchange == "Euronext") {
        if (euronextSite.empty())
            return wxString();
        // Only the name is lowered; the code keeps its case. "Share A" with "FR123" gives the path
        // "/actions/cours/share-a-FR123,FR.html".
        wxString words = name.Lower() + "-" + isinCode;
        words.Replace(" ", "-");
        wxString country = isinCode.Left(2);
        country.Replace(" ", "-");
        // The two parts are encoded apart, so the comma between them stays plain while one inside
        // a name becomes "%2C".
        return euronextSite + "/actions/cours/" + AddressPart(words) + "," + AddressPart(country) + ".html";
    }
    if (generalSite.empty())
        return wxString();
    return generalSite + "/quote/" + AddressPart(exchangeCode);
}

wxString BuildExchangeRateUrl(const wxString& generalSite, const wxString& principal, const wxString& currency)
{
    if (generalSite.empty())
        return wxString();
    // The share's currency stands before the principal one, so the page's rate is the factor by
    // which ValuePortfolio multiplies a figure to convert it.
    wxString path = "/quote/OtherPrincipal:CUR";
    path.Replace("Principal", AddressPart(principal));
    path.Replace("Other", AddressPart(currency));
    return generalSite + path;
}

wxString ShownQuoteTime(const QuoteTime& time)
{
    // The month test also guards the index into kMonthNames.
    if (!time.day || time.day->month < 1 || time.day->month > 12)
        return wxString();
    // Cut after translation, so it is the translated name that loses its end: "March" gives "Mar".
    wxString shortName = wxGetTranslation(kMonthNames[time.day->month - 1]).Left(3);
    // The French names of June and July both begin "Jui".
    shortName.Replace("Jui", time.day->month == 6 ? "Jun" : "Jul");
    wxString shown = wxString::Format("%02d %s %04d", time.day->day, shortName, time.day->year);
    if (!time.timeOfDay.empty())
        shown += " " + time.timeOfDay + " " + time.zone;
    return shown;
}

bool CentsFit(double quote)
{
    // 2^63 cents; a double at or above it no longer converts.
    return std::isfinite(quote) && std::fabs(quote * 100.0) < 9223372036854775808.0;
}

std::optional<double> ReadQuoteValue(const wxString& text)
{
    // Only outer blanks are dropped. Thousands separators must be gone before the call: "1.234,5"
    // would become "1.234.5", which is no number. A quote of 0 is accepted.
    wxString number = text;
    number.Trim(true).Trim(false);
    // ToCDouble reads a point as the decimal mark whatever the locale, hence the change of the
    // comma first.
    number.Replace(",", ".");
    double quote = 0;
    if (number.empty() || !number.ToCDouble(&quote) || !std::isfinite(quote) || quote < 0 || !CentsFit(quote))
        return std::nullopt;
    return quote;
}

std::optional<CivilDate> ReadSlashDate(const wxString& text)
{
    long day = 0, month = 0, year = 0;
    // The length test protects the fixed positions. The day comes first, unlike in
    // ReadMonthFirstDate: "07/03/2025" is 7 March here and 3 July there.
    if (text.length() != 10 || text[2] != '/' || text[5] != '/' || !text.Mid(0, 2).ToLong(&day, 10) ||
        !text.Mid(3, 2).ToLong(&month, 10) || !text.Mid(6, 4).ToLong(&year, 10) ||
        !IsValidCalendarDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)))
        return std::nullopt;
    return CivilDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

PageQuote ParseEuronextPage(const wxString& text)
{
    PageQuote result;
    const wxString marker = "Cotation du ";
    const size_t found = text.find(marker);
    if (found == wxString::npos)
        return result;
    // Set as soon as the marker is seen, so a page that arrived without a usable quote can be told
    // from one whose marker is absent.
    result.found = true;
    const size_t p = found + marker.length();
    // A page cut before the time of day gives no quote time.
    if (text.length() < p + 18)
        return result;
    // After the marker come ten characters of date, three that are skipped and five of time, 18 in
    // all, as in "25/10/2024 - 17:35". A bad date leaves the day empty, and StampOfQuote then
    // gives no stamp.
    result.quoteTime = QuoteTime{ReadSlashDate(text.Mid(p, 10)), text.Mid(p + 13, 5), "CET"};
    // The search starts at the time of day, so a percent sign earlier in the page is not taken.
    // The quote must follow the blank at once.
    const size_t h = text.find("% ", p + 13);
    if (h == wxString::npos)
        return result;
    result.quote = QuoteAt(text, h + 2);
    return result;
}

PageQuote ParseGeneralQuotePage(const wxString& text)
{
    PageQuote result;
    const wxString marker = "COMPANY INFO";
    const size_t found = text.find(marker);
    if (found == wxString::npos)
        return result;
    result.found = true;
    size_t p = found + marker.length();
    // Skips at most two line-end characters, that is one CR LF pair or two single ones; a third
    // would leave the quote empty.
    for (int skipped = 0; skipped < 2 && p < text.length() && (text[p] == '\r' || text[p] == '\n'); ++skipped)
        ++p;
    size_t end = p;
    while (end < text.length() && IsQuoteCharacter(text[end]))
        ++end;
    wxString number = text.Mid(p, end - p);
    // The commas must go before the point is changed: "1,234.50" becomes "1234.50", then
    // "1234,50". In the other order the decimal mark would be removed too.
    number.Replace(",", "");
    number.Replace(".", ",");
    // A negative, huge or malformed quote is a missing one.
    if (number.empty() || !IsDigit(number[0]) || !ReadQuoteValue(number))
        number.clear();
    result.quote = number;

    // Searched from the end of the quote, so the same words higher in the page do not count.
    const size_t asOf = text.find("As of", end);
    if (asOf == wxString::npos)
        return result;
    const size_t a = asOf + 5;
    const wxString halfDay = text.Mid(a + 7, 2);
    // With a time the text runs like "As of 02:15 PM EDT 03/07/2025": the half-day stands 7
    // characters after "As of" and the date 14. With a date alone, position 7 falls on the first
    // digits of the year, so it cannot read as AM or PM.
    if (halfDay != "AM" && halfDay != "PM") {
        result.quoteTime.day = ReadMonthFirstDate(text.Mid(a + 1, 10));
    } else {
        wxString timeOfDay;
        if (halfDay == "AM") {
            timeOfDay = text.Mid(a + 1, 5);
            timeOfDay.Replace(":", "h");
        } else {
            long hour = 0;
            text.Mid(a + 1, 2).ToLong(&hour, 10);
            // "02:15 PM" gives 2 + 12, so "14h15"; 12 PM is noon and stays 12.
            if (hour >= 1 && hour <= 11)
                hour += 12;
            timeOfDay = wxString::Format("%ldh%s", hour, text.Mid(a + 4, 2));
        }
        result.quoteTime = QuoteTime{ReadMonthFirstDate(text.Mid(a + 14, 10)), timeOfDay, "EDT"};
    }
    return result;
}

PageQuote ParseQuotePage(const wxString& exchange, const wxString& text)
{
    // Must test the exchange as BuildQuoteUrl does, or a page would be searched for the other
    // site's marker.
    return exchange == "Euronext" ? ParseEuronextPage(text) : ParseGeneralQuotePage(text);
}

std::optional<double> ParseExchangeRatePage(const wxString& text, const wxString& principal)
{
    const size_t found = text.find("X-RATE");
    // An empty principal would be found at once at the start of the search and leave no text to
    // read.
    if (found == wxString::npos || principal.empty())
        return std::nullopt;
    // Passes the six characters of the marker and the two after it.
    const size_t s = found + 8;
    if (s >= text.length())
        return std::nullopt;
    size_t end = text.find(principal, s);
    if (end == wxString::npos)
        end = text.length();
    const wxString rateText = text.Mid(s, end - s);

    // The leading C-locale decimal: blanks, digits, one point, digits.
    size_t i = 0;
    // Blanks are skipped by hand because only the digits and the point are handed to ToCDouble;
    // what follows the number, up to the principal code, is ignored.
    while (i < rateText.length() && (rateText[i] == ' ' || rateText[i] == '\t' || rateText[i] == '\r' ||
                                     rateText[i] == '\n' || rateText[i] == 0xA0))
        ++i;
    const size_t start = i;
    while (i < rateText.length() && rateText[i] >= '0' && rateText[i] <= '9')
        ++i;
    if (i < rateText.length() && rateText[i] == '.') {
        ++i;
        while (i < rateText.length() && rateText[i] >= '0' && rateText[i] <= '9')
            ++i;
    }
    double rate = 0;
    // A sign or a letter in front leaves an empty text, which fails to convert. Zero is refused as
    // well, since it would convert each value to nothing.
    if (!rateText.Mid(start, i - start).ToCDouble(&rate) || !std::isfinite(rate) || rate <= 0)
        return std::nullopt;
    return rate;
}
