// Text dates: conversions between the stored form, the display orders and calendar values.
#include "store/text_dates.h"
#include "store/date_period.h"
#include "store/display_cutoff_date.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

// A field converts when it holds a complete integer (leading blanks and a sign allowed);
// its leading numeric part is kept either way, 0 when there is none.
bool ConvertField(const wxString& text, size_t from, size_t count, int& value)
{
    // The end is cut to the text's length, so a place that starts past the end reads no character,
    // leaves 0 and returns false.
    const size_t end = std::min(text.length(), from + count);
    size_t i = from;
    while (i < end && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    const size_t digitsStart = i;
    long long v = 0;
    for (; i < end; ++i) {
        const wxUniChar::value_type c = text[i].GetValue();
        if (c < '0' || c > '9')
            break;
        // Digits stop being added once v has nine of them, so v stays at or below 999,999,999 and
        // fits an int. The remaining digits are still walked over, so a long number still counts
        // as complete.
        if (v < 100000000)
            v = v * 10 + (c - '0');
    }
    value = static_cast<int>(negative ? -v : v);
    // At least one digit is needed and nothing may follow the digits: "2024" succeeds, while
    // "20x4" leaves 20 in value and returns false.
    return i > digitsStart && i == end;
}

wxString WithoutDashes(wxString text)
{
    if (text.find('-') != wxString::npos)
        text.Replace("-", "");
    return text;
}

// The common shape, three runs of digits joined by single dashes, read in place: what the
// general reading below gives for it, without copying the text.
bool ReadDashedDigits(const wxString& text, size_t n1, size_t n2, size_t n3, int& v1, int& v2, int& v3)
{
    // The length is tested first, which makes both dash positions valid indexes. With widths 4, 2,
    // 2 the text must have 10 characters, with dashes at 4 and 7.
    if (text.length() != n1 + n2 + n3 + 2 || text[n1] != '-' || text[n1 + n2 + 1] != '-')
        return false;
    int* const values[] = {&v1, &v2, &v3};
    const size_t starts[] = {0, n1 + 1, n1 + n2 + 2};
    const size_t counts[] = {n1, n2, n3};
    // The fields are gathered here and copied out only once all three have read, so a false return
    // leaves the caller's values untouched for the general reading.
    int read[3] = {};
    for (int field = 0; field < 3; ++field) {
        for (size_t i = starts[field]; i < starts[field] + counts[field]; ++i) {
            const wxUniChar::value_type c = text[i].GetValue();
            if (c < '0' || c > '9')
                return false;
            read[field] = read[field] * 10 + static_cast<int>(c - '0');
        }
    }
    for (int field = 0; field < 3; ++field)
        *values[field] = read[field];
    return true;
}

// Appends the characters [from, from + count) of text that exist.
void AppendPiece(wxString& out, const wxString& text, size_t from, size_t count)
{
    // Without this test the unsigned subtraction below would wrap around for a place past the end.
    // A missing piece adds nothing, so a short text still gets its two dashes.
    if (from < text.length())
        out.append(text, from, std::min(count, text.length() - from));
}

wxString Rearranged(const wxString& text, size_t a, size_t an, size_t b, size_t bn, size_t c, size_t cn)
{
    wxString out;
    out.reserve(10);
    AppendPiece(out, text, a, an);
    out += '-';
    AppendPiece(out, text, b, bn);
    out += '-';
    AppendPiece(out, text, c, cn);
    return out;
}

// A calendar date as a count of days, for moving by days and comparing.
constexpr std::chrono::sys_days CivilDay(int year, int month, int day)
{
    // A day past its month's end is not refused but rolls into the next month, so the date must be
    // checked before it comes here. The month must be 1 to 12.
    return std::chrono::year_month_day{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                       std::chrono::day{static_cast<unsigned>(day)}};
}

wxString FormatIso(int year, int month, int day)
{
    // Exactly ten characters with no terminating zero, which is why the length is passed on below.
    // No calendar check is made here: the bounds built further down pass day 0 and day 32 on
    // purpose.
    char text[10];
    WriteStoredDate(CivilDate{year, month, day}, text);
    return wxString::FromAscii(text, sizeof text);
}

} // namespace

std::optional<CivilDate> ReadStoredDate(const wxString& text)
{
    int year = 0, month = 0, day = 0;
    // Only the strict shape is taken, with no blanks, signs or missing zeros: "2024-3-5" gives
    // nothing, and so does "2024-02-30", which has the shape but is no day.
    if (!ReadDashedDigits(text, 4, 2, 2, year, month, day) || !IsValidCalendarDate(year, month, day))
        return std::nullopt;
    return CivilDate{year, month, day};
}

std::optional<CivilDate> ReadStoredBound(const wxString& text)
{
    CivilDate bound;
    if (!ReadDashedDigits(text, 4, 2, 2, bound.year, bound.month, bound.day))
        return std::nullopt;
    return bound;
}

wxString StoredDate(const CivilDate& date)
{
    return FormatIso(date.year, date.month, date.day);
}

wxString StoredMonth(const CivilDate& date)
{
    return FormatIso(date.year, date.month, date.day).Left(7);
}

wxString ShownDate(const CivilDate& date, int dateOrder)
{
    return IsoToDisplayDate(StoredDate(date), dateOrder);
}

CivilDate CivilDateOf(const wxDateTime& date)
{
    // wxDateTime counts months from 0 (January), CivilDate from 1; DateTimeOf takes the 1 off
    // again.
    return CivilDate{date.GetYear(), static_cast<int>(date.GetMonth()) + 1, static_cast<int>(date.GetDay())};
}

wxDateTime DateTimeOf(const CivilDate& date)
{
    // Checked before the constructor, which expects a real date: a month of 0, for instance, would
    // become -1 in the cast below.
    if (!IsValidCalendarDate(date.year, date.month, date.day))
        return wxInvalidDateTime;
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date.day), static_cast<wxDateTime::Month>(date.month - 1),
                      date.year, 0, 0, 0, 0);
}

std::optional<int> StoredDateYear(const wxString& text)
{
    int year = 0;
    if (!ConvertField(text, 0, 4, year))
        return std::nullopt;
    return year;
}

std::optional<int> StoredDateMonth(const wxString& text)
{
    int month = 0;
    // The month is read by its place, characters 5 and 6: "2024-03-99" gives 3, but "2024-3-5"
    // gives nothing, because "3-" is not a whole number.
    if (!ConvertField(text, 5, 2, month))
        return std::nullopt;
    return month;
}

std::optional<int> ShownDateMonth(const wxString& shown, int dateOrder)
{
    // With order 1, "31-02-2024" is turned into "2024-02-31" and gives 2, as no calendar check is
    // made. A label such as "Total" fails at the year, so the month stays 0 and is refused below.
    const int month = IsoMonth(DisplayToIsoDate(shown, dateOrder));
    if (month < 1 || month > 12)
        return std::nullopt;
    return month;
}

bool ParseIsoDate(const wxString& text, int& year, int& month, int& day)
{
    if (ReadDashedDigits(text, 4, 2, 2, year, month, day))
        return true;
    const wxString digits = WithoutDashes(text);
    // Reading stops at the first field that fails, and the later out values keep what the caller
    // put in them; callers that use the values after a failure must therefore set them to 0 first.
    // With the dashes gone, "20240305" reads like "2024-03-05".
    return ConvertField(digits, 0, 4, year) && ConvertField(digits, 4, 2, month) &&
           ConvertField(digits, 6, 2, day);
}

bool ParseDmyDate(const wxString& text, int& year, int& month, int& day)
{
    // The widths follow the text's order, so the out values are passed as day, month, year, unlike
    // this method's own parameters.
    if (ReadDashedDigits(text, 2, 2, 4, day, month, year))
        return true;
    const wxString digits = WithoutDashes(text);
    return ConvertField(digits, 0, 2, day) && ConvertField(digits, 2, 2, month) &&
           ConvertField(digits, 4, 4, year);
}

wxString IsoToDisplayDate(const wxString& iso, int dateOrder)
{
    if (iso.empty() || dateOrder == 0)
        return iso;
    // Pieces are taken by place, without any check: "2024-03-05" becomes "05-03-2024", and a
    // partial "2024-03" becomes "-03-2024".
    if (dateOrder == 1)
        return Rearranged(iso, 8, 2, 5, 2, 0, 4);
    return Rearranged(iso, 5, 2, 8, 2, 0, 4);
}

wxString DisplayToIsoDate(const wxString& display, int dateOrder)
{
    if (display.empty() || dateOrder == 0)
        return display;
    // The places are those of the shown text, year last: in order 1 "05-03-2024" gives back
    // "2024-03-05", as "03-05-2024" does in the month-first order below.
    if (dateOrder == 1)
        return Rearranged(display, 6, 4, 3, 2, 0, 2);
    return Rearranged(display, 6, 4, 0, 2, 3, 2);
}

std::optional<CivilDate> ReadTypedDate(const wxString& text, int dateOrder)
{
    // Trim changes the string it is called on, hence the copy; true trims the right end, false the
    // left.
    const wxString typed = wxString(text).Trim(true).Trim(false);
    // The three runs of digits and the one mark that joins them.
    int runs[3] = {};
    size_t lengths[3] = {};
    int run = 0;
    wxUniChar mark = 0;
    for (const wxUniChar c : typed) {
        if (c >= '0' && c <= '9') {
            // A fifth digit in a run is refused, which also keeps each number at or below 9999,
            // far from overflow.
            if (lengths[run] == 4)
                return std::nullopt;
            runs[run] = runs[run] * 10 + static_cast<int>(c.GetValue() - '0');
            ++lengths[run];
            continue;
        }
        // Refuses a mark other than the three, a second kind of mark ("05/03-2024"), a mark with
        // no digits before it, and a third mark. The last test also keeps run within the arrays.
        if ((c != '-' && c != '/' && c != '.') || (mark != 0 && c != mark) || lengths[run] == 0 || run == 2)
            return std::nullopt;
        mark = c;
        ++run;
    }
    if (run != 2 || lengths[2] == 0)
        return std::nullopt;
    // Where the year, the month and the day are in each order.
    const int year = dateOrder == 0 ? 0 : 2;
    const int month = dateOrder == 0 || dateOrder == 1 ? 1 : 0;
    const int day = dateOrder == 0 ? 2 : dateOrder == 1 ? 0 : 1;
    // The lengths tell the orders apart: in order 1 "5/3/2024" is 5 March, while "2024-03-05" is
    // refused because its last run has two digits, not four.
    if (lengths[year] != 4 || lengths[month] > 2 || lengths[day] > 2 ||
        !IsValidCalendarDate(runs[year], runs[month], runs[day]))
        return std::nullopt;
    return CivilDate{runs[year], runs[month], runs[day]};
}

wxString AddToDate(const wxString& date, int months, int days)
{
    int year = 0, month = 0, day = 0;
    // Find counts from 0, so 4 means that four characters, the year, precede the first dash. A
    // text without a dash is read day first. Whichever order comes in, the result is in the stored
    // form.
    if (date.Find('-') == 4)
        ParseIsoDate(date, year, month, day);
    else
        ParseDmyDate(date, year, month, day);

    const std::optional<CivilDate> moved = MoveCivilDate(CivilDate{year, month, day}, months, days);
    if (!moved)
        return wxString();
    return FormatIso(moved->year, moved->month, moved->day);
}

std::optional<CivilDate> ReadEitherOrderDate(const wxString& text)
{
    int year = 0, month = 0, day = 0;
    // "05-03-2024" has its first dash at 2 and is read day first. "20240305" has no dash, so it is
    // read day first too, as day 20 of month 24, and gives nothing.
    const bool read = text.Find('-') == 4 ? ParseIsoDate(text, year, month, day) : ParseDmyDate(text, year, month, day);
    if (!read || !IsValidCalendarDate(year, month, day))
        return std::nullopt;
    return CivilDate{year, month, day};
}

bool IsDateInPeriod(int startYear, int startMonth, int endYear, int endMonth, const wxString& iso)
{
    int year = 0, month = 0, day = 0;
    // The date is checked before it becomes a count of days, where 30 February would otherwise
    // pass as a day in March.
    if (!ParseIsoDate(iso, year, month, day) || !IsValidCalendarDate(year, month, day))
        return false;
    const std::chrono::sys_days date = CivilDay(year, month, day);
    // Both ends belong to the period: from 2023, 11 to 2024, 2 it runs from 1 November 2023
    // through 29 February 2024.
    return CivilDay(startYear, startMonth, 1) <= date &&
           date <= CivilDay(endYear, endMonth, DaysInMonth(endYear, endMonth));
}

wxString MonthNameDateToIso(const wxString& text)
{
    static const char* const names[] = {"All", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The places are fixed: day at 0, name at 3, year at 7. The name must match in case too, so
    // "mar" is unknown.
    const wxString name = text.Mid(3, 3);
    // Starts at 1 to pass over "All", whose place at index 0 makes each name's index its month
    // number.
    for (int number = 1; number <= 12; ++number) {
        if (name == names[number])
            return wxString::Format("%s-%02d-%s", text.Mid(7, 4), number, text.Mid(0, 2));
    }
    // "All" or an unknown name is no month: a month 00 or -1 would be stored as a broken date.
    return wxString();
}

wxDateTime IsoTextToDateTime(const wxString& iso)
{
    int year = 0, month = 0, day = 0;
    // The results are not looked at: a field that fails leaves 0 or its leading digits, and
    // DateTimeOf returns an invalid date when the three values make no calendar day.
    ConvertField(iso, 0, 4, year);
    ConvertField(iso, 5, 2, month);
    ConvertField(iso, 8, 2, day);
    return DateTimeOf(CivilDate{year, month, day});
}

int IsoMonth(const wxString& iso)
{
    int year = 0, month = 0, day = 0;
    // The result is ignored on purpose: "2024-03-xx" fails at the day, yet its month, 3, has been
    // read by then.
    ParseIsoDate(iso, year, month, day);
    return month;
}

std::string_view ShownDateUtf8(std::string_view stored, int dateOrder, std::string& scratch)
{
    // The view returned points into the caller's stored text or into scratch, so it holds only as
    // long as that text does, and in scratch only until the next call that writes there. stored
    // must not itself lie in scratch, which is overwritten while stored is still being read.
    if (dateOrder == 0 || stored.empty())
        return stored;
    // Places count characters, which equal bytes only in plain ASCII. The length of ten also keeps
    // the substr calls below in range, since substr throws for a start past the end.
    const bool ascii =
        stored.size() == 10 && std::all_of(stored.begin(), stored.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii) {
        scratch = IsoToDisplayDate(wxString::FromUTF8(stored.data(), stored.size()), dateOrder).utf8_string();
        return scratch;
    }
    // What Rearranged writes, without a wide string for each row.
    const size_t first = dateOrder == 1 ? 8 : 5;
    const size_t second = dateOrder == 1 ? 5 : 8;
    // assign can reuse the memory scratch already has, so a caller that keeps one scratch for a
    // whole list avoids allocating for each row.
    scratch.assign(stored.substr(first, 2));
    scratch += '-';
    scratch.append(stored.substr(second, 2));
    scratch += '-';
    scratch.append(stored.substr(0, 4));
    return scratch;
}

wxString CutoffBound(const DisplayCutoff& cutoff)
{
    switch (cutoff.kind()) {
    case DisplayCutoff::Kind::NotKnown:
        return wxString();
    // Not a date but a text that sorts at or after any "YYYY-MM-DD" of digits, so a comparison as
    // text cuts none of them off.
    case DisplayCutoff::Kind::None:
        return "9999-99-99";
    case DisplayCutoff::Kind::ThroughMonth:
        // Day 32: past every day of the month, and before the next month's first.
        return FormatIso(cutoff.Date().year, cutoff.Date().month, 32);
    case DisplayCutoff::Kind::ThroughDay:
        break;
    }
    return StoredDate(cutoff.Date());
}

PeriodCondition BindWholeMonths(const DatePeriod& period, const wxString& column)
{
    // An end that is absent adds neither text nor value, so a period open at both ends gives an
    // empty condition, which the user of it must allow for.
    PeriodCondition condition;
    // Day 00 before every day of its month, day 32 past them and before the next month's first.
    if (period.first) {
        // Values are pushed in the order of their question marks. March to May 2024 gives both
        // comparisons joined by AND, with "2024-03-00" and "2024-05-32".
        condition.sql = column + " >= ?";
        condition.values.push_back(FormatIso(period.first->year, period.first->month, 0));
    }
    if (period.last) {
        if (!condition.sql.empty())
            condition.sql += " AND ";
        condition.sql += column + " <= ?";
        condition.values.push_back(FormatIso(period.last->year, period.last->month, 32));
    }
    return condition;
}
