// Where the two quote sites are set: a small file beside the settings file, which a person edits.
#include "securities/quote_sites.h"

#include <sstream>
#include <string>

#include <wx/arrstr.h>
#include <wx/convauto.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include "store/exclusive_file.h"
#include "store/regular_file.h"

namespace {

// A handful of short lines; anything larger is no file of ours.
constexpr size_t kMaxSitesFileBytes = 65536;

wxString& SitesFile()
{
    // Shared by the whole file: PrepareQuoteSitesFile sets it, CurrentQuoteSites and
    // MissingSiteMessage read it. Until it is set it is empty, and the sites file then counts as
    // missing.
    static wxString path;
    return path;
}

bool IsAsciiLetterOrDigit(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Dot-separated labels of letters, digits and inner hyphens (an IPv4 address is one of them).
bool IsHostName(const wxString& host)
{
    // 253 characters for the name and 63 for a label are the limits of DNS.
    if (host.empty() || host.length() > 253)
        return false;
    // The '\0' turns off wxSplit's escape character, so a backslash stays in its label and is
    // refused below. "a..b" gives an empty label and fails.
    for (const wxString& label : wxSplit(host, '.', '\0')) {
        if (label.empty() || label.length() > 63 || label[0] == '-' || label.Last() == '-')
            return false;
        for (const wxUniChar c : label)
            if (!IsAsciiLetterOrDigit(c) && c != '-')
                return false;
    }
    return true;
}

bool IsBracketedIpv6(const wxString& host)
{
    // The shortest form is "[::]", four characters. Only the brackets and the characters are
    // checked, not how the groups are arranged.
    if (host.length() < 4 || host[0] != '[' || host.Last() != ']')
        return false;
    for (const wxUniChar c : host.Mid(1, host.length() - 2))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.'))
            return false;
    return true;
}

bool IsPort(const wxString& text)
{
    unsigned long port = 0;
    if (text.empty() || text.length() > 5)
        return false;
    // ToULong would take a sign, so the digits are checked first; five digits can still exceed the
    // range, as "99999" does.
    for (const wxUniChar c : text)
        if (c < '0' || c > '9')
            return false;
    return text.ToULong(&port, 10) && port >= 1 && port <= 65535;
}

// The message of a site that has no usable address, saying where it is set.
wxString MissingSiteMessage(const char* key, const wxString& problem)
{
    const wxString file = SitesFile();
    // Without a file there is no place to point the user to, so the message stays general.
    if (file.empty())
        return _("No quote website is set.");
    if (problem.empty())
        return _("No quote website is set.") + "\n\n" +
               wxString::Format(_("Write the address of the site (https:// or http:// followed by its host name) "
                                  "after \"%s=\" in the file\n%s\nthen try again."),
                                key, file);
    return wxString::Format(_("The quote website written after \"%s=\" in the file\n%s\ncannot be used: %s."), key,
                            file, problem);
}

QuoteSite SiteFromEnvironment(const char* variable)
{
    // Three outcomes: an address, a message in missing, or both empty when the variable gives
    // nothing. CurrentQuoteSites turns to the file only for the last.
    QuoteSite site;
    wxString text;
    if (!wxGetEnv(variable, &text) || text.empty())
        return site;
    // Only here may the address be a local folder; SiteFromFile passes false.
    wxString problem;
    site.address = CheckSiteAddress(text, true, problem);
    // Blanks alone set nothing: the file is read.
    if (site.address.empty() && !problem.empty())
        site.missing = wxString::Format(_("The quote website given by %s cannot be used: %s."), variable, problem);
    return site;
}

QuoteSite SiteFromFile(const QuoteSitesText& text, const wxString& written, const char* key)
{
    QuoteSite site;
    wxString problem;
    // An unreadable file is reported as such, since its values were not read. A missing file or an
    // empty value leaves the problem empty, and the message then explains how to set the site.
    if (text.exists && !text.readable)
        problem = _("the file cannot be read");
    else if (!written.empty())
        site.address = CheckSiteAddress(written, false, problem);
    if (site.address.empty())
        site.missing = MissingSiteMessage(key, problem);
    return site;
}

} // namespace

wxString QuoteSitesFilePath(const wxString& dataRoot, const wxString& baseWord)
{
    return wxFileName(dataRoot, baseWord.Lower() + "-quote-sites.ini").GetFullPath();
}

bool PrepareQuoteSitesFile(const wxString& path)
{
    // Recorded before anything can fail, so CurrentQuoteSites and its messages name this path even
    // when the file could not be created.
    SitesFile() = path;
    if (path.empty())
        return true;
    // A write killed before its rename leaves its temporary file beside.
    RemoveReplaceTemporaries(path);
    // Whatever already stands at the path is kept, so a file someone has edited is not
    // overwritten. Links are not followed: one whose target is gone still counts as present.
    if (wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW))
        return true;
    // Streamed, not added: GCC 12 warns falsely on a chain of std::string additions.
    std::ostringstream written;
    // Both keys are written with empty values, ready to be filled in; read back as they are, they
    // set no site.
    written << kEuronextSiteKey << "=\r\n" << kGeneralSiteKey << "=\r\n";
    const std::string text = written.str();
    return ReplaceFileExclusively(path, text.data(), text.size());
}

wxString CheckSiteAddress(const wxString& text, bool allowLocalFolder, wxString& problem)
{
    // An empty result with a problem is a refused address; an empty result without one means that
    // nothing was written. Callers need the problem cleared to tell the two apart.
    problem.clear();
    wxString address = text;
    address.Trim(true).Trim(false);
    for (const wxUniChar c : address) {
        if (c <= 0x20 || c == 0x7f || c == 0xA0 || c == 0x2007 || c == 0x202F || (c >= 0x80 && c < 0xA0)) {
            problem = _("it holds a blank or a control character");
            return wxString();
        }
    }
    while (address.EndsWith("/") && !address.EndsWith("://"))
        address.RemoveLast();
    if (address.empty())
        return wxString();

    // The web schemes are matched in any case. A local folder is matched exactly and returned as
    // written, without the host and port checks below.
    wxString scheme;
    if (address.Lower().StartsWith("https://"))
        scheme = "https://";
    else if (address.Lower().StartsWith("http://"))
        scheme = "http://";
    else if (allowLocalFolder && address.StartsWith("file:///"))
        return address;
    if (scheme.empty()) {
        problem = _("it must begin with https:// or http://");
        return wxString();
    }
    const wxString rest = address.Mid(scheme.length());
    // Refusing '@' also keeps out a user name before the host.
    if (rest.find_first_of("/?#@\\") != wxString::npos) {
        problem = _("it must be the site's address alone, without a path");
        return wxString();
    }
    wxString host = rest;
    wxString port;
    const size_t bracket = rest.rfind(']');
    const size_t colon = rest.rfind(':');
    // A colon inside brackets belongs to the IPv6 address. In "[::1]" the last colon comes before
    // the bracket, so there is no port; in "[::1]:8080" it comes after, and the port is 8080.
    if (colon != wxString::npos && (bracket == wxString::npos || colon > bracket)) {
        host = rest.Left(colon);
        port = rest.Mid(colon + 1);
        // A colon with nothing after it is refused too, not read as the default port.
        if (!IsPort(port)) {
            problem = _("its port is not a number from 1 to 65535");
            return wxString();
        }
    }
    if (!IsHostName(host) && !IsBracketedIpv6(host)) {
        problem = _("its host name is not valid");
        return wxString();
    }
    return scheme + host.Lower() + (port.empty() ? wxString() : ":" + port);
}

QuoteSitesText ReadQuoteSitesFile(const wxString& path)
{
    QuoteSitesText result;
    std::string bytes;
    const RegularFileRead read = path.empty() ? RegularFileRead::Missing : ReadRegularFile(path, bytes, kMaxSitesFileBytes);
    // A file that is there but could not be read has exists true and readable false, which
    // SiteFromFile reports differently from a missing one.
    result.exists = read != RegularFileRead::Missing;
    if (read != RegularFileRead::Read)
        return result;
    // As the settings file: a byte-order mark chooses, else UTF-8, else Windows-1252.
    wxString text(bytes.data(), wxConvAuto(wxFONTENCODING_CP1252), bytes.size());
    // Bytes that give no text mean that the conversion failed; a file of zero bytes is readable
    // and sets nothing.
    if (text.empty() && !bytes.empty())
        return result;
    result.readable = true;
    // The pairs go first, or each CR LF would become two line ends.
    text.Replace("\r\n", "\n");
    text.Replace("\r", "\n");
    for (wxString line : wxSplit(text, '\n', '\0')) {
        line.Trim(true).Trim(false);
        // Tested after trimming, so an indented comment is skipped too.
        if (line.empty() || line[0] == '#' || line[0] == ';')
            continue;
        // The first '=' separates, so a later one stays in the value.
        const int equals = line.Find('=');
        if (equals == wxNOT_FOUND)
            continue;
        wxString key = line.Left(equals);
        key.Trim(true);
        wxString value = line.Mid(equals + 1);
        value.Trim(false);
        // Keys match in any case, other keys are ignored, and the last line for a key wins.
        if (key.CmpNoCase(kEuronextSiteKey) == 0)
            result.euronext = value;
        else if (key.CmpNoCase(kGeneralSiteKey) == 0)
            result.general = value;
    }
    return result;
}

QuoteSites CurrentQuoteSites()
{
    QuoteSites sites;
    sites.euronext = SiteFromEnvironment("RAVELUND_EURONEXT_SITE");
    sites.general = SiteFromEnvironment("RAVELUND_QUOTE_SITE");
    // A variable that was set but refused counts as given: its message is kept, and the file does
    // not silently take its place.
    const bool euronextGiven = !sites.euronext.address.empty() || !sites.euronext.missing.empty();
    const bool generalGiven = !sites.general.address.empty() || !sites.general.missing.empty();
    if (euronextGiven && generalGiven)
        return sites;
    // Read again on each call that needs it, so an edit to the file takes effect at the next try.
    const QuoteSitesText text = ReadQuoteSitesFile(SitesFile());
    if (!euronextGiven)
        sites.euronext = SiteFromFile(text, text.euronext, kEuronextSiteKey);
    if (!generalGiven)
        sites.general = SiteFromFile(text, text.general, kGeneralSiteKey);
    return sites;
}
