// The update server's version record and the names that come with a download.
#include "settings/version_record.h"

#include <wx/strconv.h>

#include <algorithm>

namespace {

// Tries three encodings in turn. A failed conversion leaves an empty string, so empty text from a
// non-empty body means the bytes did not fit and the next encoding is tried. ISO 8859-1 comes last
// because it has a character for every byte.
wxString DecodeBody(const std::string& body)
{
    wxString text = wxString::FromUTF8(body.data(), body.size());
    if (text.empty() && !body.empty())
        text = wxString(body.data(), wxConvLibc, body.size());
    if (text.empty() && !body.empty())
        text = wxString(body.data(), wxConvISO8859_1, body.size());
    return text;
}

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// A server's text shown in a question box: the first lines of it, cut with an ellipsis.
wxString BoundedWhatIsNew(const wxString& text)
{
    size_t end = std::min(text.length(), kMaxWhatIsNewCharacters);
    size_t lines = 1;
    // The count starts at 1 for the first line, so the 30th line break makes it 31 and the cut
    // falls just before that break. The character limit already bounds the loop, so whichever
    // limit is met first wins.
    for (size_t at = 0; at < end; ++at)
        if (text[at] == '\n' && ++lines > kMaxWhatIsNewLines) {
            end = at;
            break;
        }
    if (end == text.length())
        return text;
    wxString cut = text.Left(end);
    cut.Trim(true);
    return cut + wxString::FromUTF8("\xE2\x80\xA6");
}

} // namespace

VersionRecord ParseVersionRecord(const std::string& body, const wxString& whatWord, bool isEnglish,
                                 const wxString& nextHeading)
{
    VersionRecord record;
    const wxString text = DecodeBody(body);
    const int equals = text.Find('=');
    // "Version=22150" starts at 8, just past the sign. Without a sign the whole first line is
    // taken as digits.
    const size_t start = equals == wxNOT_FOUND ? 0 : static_cast<size_t>(equals) + 1;
    size_t end = text.find('\n', start);
    if (end == wxString::npos)
        end = text.length();
    size_t first = start;
    while (first < end && IsBlank(text[first]))
        ++first;
    size_t last = end;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    record.digits = text.Mid(first, last - first);
    record.valid = true;
    // An empty record passes this loop and stays valid. One wrong character, as in an HTML error
    // page, clears the digits and returns before any what's-new text is read.
    for (const wxUniChar c : record.digits)
        if (c < '0' || c > '9') {
            record.valid = false;
            record.digits.clear();
            return record;
        }
    if (!whatWord.empty()) {
        // The search covers the whole text, and the heading itself is kept as the first words of
        // the result.
        const size_t at = text.find(whatWord);
        if (at != wxString::npos) {
            size_t stop = wxString::npos;
            // The search for the end begins after the heading. A next heading equal to whatWord is
            // ignored, since a later repeat of the word would cut the text short.
            if (isEnglish && !nextHeading.empty() && nextHeading != whatWord)
                stop = text.find(nextHeading, at + whatWord.length());
            record.whatIsNew = stop == wxString::npos ? text.Mid(at) : text.Mid(at, stop - at);
            // Done before the limits are applied, so that carriage returns do not use up the
            // character limit.
            record.whatIsNew.Replace("\r\n", "\n");
            record.whatIsNew.Trim(true);
            record.whatIsNew = BoundedWhatIsNew(record.whatIsNew);
        }
    }
    return record;
}

bool IsNewerVersion(const wxString& runningDigits, const wxString& latestDigits)
{
    // The digits read as the number shown, "d.ddd": the first digit is the whole part and the rest a
    // fraction, so 2.215 is newer than 2.2143 and 2.20 is the same version as 2.2.
    const auto fraction = [](const wxString& digits) {
        wxString rest = digits.Mid(1);
        // Text comparison puts "2" before "20", so without this 2.20 would pass for newer than
        // 2.2. With the zeros gone, comparing character by character orders fractions rightly:
        // "215" comes after "2143" at the third digit.
        while (rest.EndsWith("0"))
            rest.RemoveLast();
        return rest;
    };
    // Missing digits count as version 0, so an empty record is never newer than a running version
    // made of digits.
    const wxString runningWhole = runningDigits.Left(1).empty() ? wxString("0") : runningDigits.Left(1);
    const wxString latestWhole = latestDigits.Left(1).empty() ? wxString("0") : latestDigits.Left(1);
    if (runningWhole != latestWhole)
        return runningWhole.compare(latestWhole) < 0;
    return fraction(runningDigits).compare(fraction(latestDigits)) < 0;
}

wxString PlainFileName(const wxString& name)
{
    wxString path = name;
    // Backslashes are turned first so that "..\x" and "\x" meet the same refusals as "../x" and
    // "/x".
    path.Replace("\\", "/");
    if (path.empty() || path.StartsWith("/") || (path.length() >= 2 && path[1] == ':'))
        return wxString();
    wxString segment;
    size_t from = 0;
    // Every segment is examined, not just the last: "a/../b.zip" is refused, while "a/./b.zip"
    // gives "b.zip". The step past the final slash position ends the loop.
    while (from <= path.length()) {
        size_t slash = path.find('/', from);
        if (slash == wxString::npos)
            slash = path.length();
        const wxString part = path.Mid(from, slash - from);
        if (part == "..")
            return wxString();
        if (!part.empty() && part != ".")
            segment = part;
        from = slash + 1;
    }
    // A trailing slash names a folder, so "a/b/" gives nothing rather than "b".
    if (path.EndsWith("/"))
        return wxString();
    for (const wxUniChar c : segment)
        if (c < ' ')
            return wxString();
    return segment;
}

wxString ContentDispositionName(const std::string& header)
{
    const wxString text = wxString::FromUTF8(header.data(), header.size());
    // The lowered copy serves only to find the parameter whatever its case; the value is cut from
    // the original text, 9 being the length of "filename=".
    const int at = text.Lower().Find("filename=");
    if (at == wxNOT_FOUND)
        return wxString();
    wxString value = text.Mid(at + 9);
    if (value.StartsWith("\"")) {
        value = value.Mid(1);
        const int close = value.Find('"');
        // An opening quote without its closing one gives no name rather than a partial one.
        return close == wxNOT_FOUND ? wxString() : value.Left(close);
    }
    const int semicolon = value.Find(';');
    if (semicolon != wxNOT_FOUND)
        value = value.Left(semicolon);
    return value.Trim(true).Trim(false);
}

wxString AddressLastSegment(const wxString& url)
{
    // The query goes before the last slash is sought, as it may hold slashes itself:
    // "x/a.zip?u=b/c" gives "a.zip", not "c".
    wxString path = url.BeforeFirst('#').BeforeFirst('?');
    return path.AfterLast('/');
}

wxString VersionQueryAddress(const wxString& server, const wxString& productWord)
{
    return wxString::Format("%s/%s/%sLatestVersion", server, productWord, productWord);
}

wxString ArchiveAddress(const wxString& server, const wxString& productWord, const wxString& digits,
                        const wxString& suffix)
{
    return wxString::Format("%s/%s/%s%s%s", server, productWord, productWord, digits, suffix);
}

// An empty record is valid, so it answers 2, not 0.
int VersionQueryResult(bool completed, const VersionRecord& record, const wxString& runningDigits)
{
    if (!completed || !record.valid)
        return 0;
    return IsNewerVersion(runningDigits, record.digits) ? 1 : 2;
}
