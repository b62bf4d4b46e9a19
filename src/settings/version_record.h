// The update server's version record and the names that come with a download.
#pragma once

#include <string>

#include <wx/string.h>

// The most of the what's-new text that is kept: the question that shows it stays on the screen.
constexpr size_t kMaxWhatIsNewCharacters = 2000;
constexpr size_t kMaxWhatIsNewLines = 30;

struct VersionRecord {
    bool valid = false;   // false when the digits hold anything but digits
    wxString digits;      // "22150"; empty for an empty record
    wxString whatIsNew;
};

// Reads the whole body once. The digits stand after the first "=" (or at the start without one) up
// to the line's end, trimmed of CR and blanks. The what's-new text starts at the translation of
// "What" (whatWord), at most kMaxWhatIsNewLines lines and kMaxWhatIsNewCharacters characters (a
// longer one is cut and ends with an ellipsis); an English interface (isEnglish) stops it before the next heading that starts
// a line with "What" in another language, here the translated heading given by nextHeading.
VersionRecord ParseVersionRecord(const std::string& body, const wxString& whatWord, bool isEnglish,
                                 const wxString& nextHeading = wxString());

// The digits read as the version number shown ("22143" is 2.2143): "2215" is newer than "22143",
// and "220" is no newer than "22".
bool IsNewerVersion(const wxString& runningDigits, const wxString& latestDigits);

// A name given by the server (Content-Disposition or the address's last segment) or by a zip entry,
// reduced to a plain file name. Empty when refused: empty, absolute, or holding a ".." segment.
wxString PlainFileName(const wxString& name);

// The file name of a Content-Disposition header value, empty without one.
wxString ContentDispositionName(const std::string& header);

// The last path segment of an address, its query and fragment removed.
wxString AddressLastSegment(const wxString& url);

// The version query's address: "/Ravelund/RavelundLatestVersion" on the server.
wxString VersionQueryAddress(const wxString& server, const wxString& productWord);
// The archive's address: "/Ravelund/Ravelund22150.zip" on the server.
wxString ArchiveAddress(const wxString& server, const wxString& productWord, const wxString& digits,
                        const wxString& suffix);

// The query's result from the answer: 0 failed (a failed request, or digits that are not digits),
// 1 newer, 2 up to date.
int VersionQueryResult(bool completed, const VersionRecord& record, const wxString& runningDigits);
