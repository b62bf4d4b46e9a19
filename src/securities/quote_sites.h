// Where the two quote sites are set: a small file beside the settings file, which a person edits.
#pragma once

#include <wx/string.h>

// One quote site as configured: its address ("https://host[:port]", no closing '/'), or, when it
// has none that can be used, what to tell the person (where to set it, or what is wrong with it).
struct QuoteSite {
    QuoteSite() = default;
    // A bare address, as tests and callers that know it give one.
    QuoteSite(const wxString& siteAddress) : address(siteAddress) {}

    wxString address;
    wxString missing;
};

struct QuoteSites {
    QuoteSite euronext; // the Euronext quote site
    QuoteSite general;  // the general quote site, which serves the exchange rates too
};

// The keys of the file, as a person reads and writes them.
constexpr const char* kEuronextSiteKey = "EuronextQuoteSite";
constexpr const char* kGeneralSiteKey = "GeneralQuoteSite";

// The file's place in the program-data folder: the base word in lower case + "-quote-sites.ini",
// beside the settings file (whose lines stay as they are).
wxString QuoteSitesFilePath(const wxString& dataRoot, const wxString& baseWord);

// Writes the file with its keys and empty addresses when there is none, so that a person finds where
// to write them; a file already there is never rewritten. Then takes that file as the one the
// fetches read (an empty path: none). False when a missing file could not be written.
bool PrepareQuoteSitesFile(const wxString& path);

// The address a person wrote, checked: "http://" or "https://" (in any case), then a host name (or
// an IPv4 or bracketed IPv6 address) and perhaps ":port", a closing '/' allowed; no path, no
// blank, no control character. allowLocalFolder also takes "file:///absolute/folder" (the test
// pages given through the environment). The address as used, or empty with the reason in `problem`.
wxString CheckSiteAddress(const wxString& text, bool allowLocalFolder, wxString& problem);

// What the file says: each key's text as written (empty when absent). readable is false when the
// file is missing or cannot be read (not a regular file, too large, unreadable).
struct QuoteSitesText {
    bool exists = false; // something is at that name
    bool readable = false;
    wxString euronext;
    wxString general;
};
QuoteSitesText ReadQuoteSitesFile(const wxString& path);

// The sites a fetch uses now: $RAVELUND_EURONEXT_SITE and $RAVELUND_QUOTE_SITE when set, else the
// file taken by PrepareQuoteSitesFile, read again at each call so that an address written while the
// program runs counts at the next fetch.
QuoteSites CurrentQuoteSites();
