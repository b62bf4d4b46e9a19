// The quote sites' file a person edits: written at the first start, read at each fetch, each address
// checked before any page is asked for.
#include <gtest/gtest.h>

#include <string>

#include <wx/filename.h>
#include <wx/utils.h>

#include "securities/quote_sites.h"
#include "support/temp_folder.h"

namespace {

// The rule for the whole table is that an accepted address comes back in its plain form with an
// empty reason, a refused one comes back empty with a reason, and blank input gives both empty, as
// nothing was set. The first two outcomes are told apart by the address, the last two by the
// reason.
TEST(SiteAddress, WhatAPersonTypesIsCheckedBeforeUse)
{
    struct Case {
        const char* typed;
        const char* address; // as used; empty when refused or not set
        const char* problem; // the reason given; empty when accepted or not set
    } cases[] = {
        {"https://quotes.example.com", "https://quotes.example.com", ""},
        // A closing '/', blanks around, the scheme and host in capitals: the same site.
        {"  HTTPS://Quotes.Example.COM/ ", "https://quotes.example.com", ""},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080", ""},
        {"http://[::1]:8080/", "http://[::1]:8080", ""},
        {"", "", ""},
        {"   ", "", ""},
        {"quotes.example.com", "", "it must begin with https:// or http://"},
        {"ftp://quotes.example.com", "", "it must begin with https:// or http://"},
        {"file:///tmp/pages", "", "it must begin with https:// or http://"},
        {"javascript:alert(1)", "", "it must begin with https:// or http://"},
        {"https://quotes example.com", "", "it holds a blank or a control character"},
        {"https://quotes.example.com\t", "https://quotes.example.com", ""},
        {"https://quo\ttes.example.com", "", "it holds a blank or a control character"},
        {"https://quotes.example.com\x7f", "", "it holds a blank or a control character"},
        {"https://quotes.example.com/quote", "", "it must be the site's address alone, without a path"},
        {"https://quotes.example.com?x=1", "", "it must be the site's address alone, without a path"},
        {"https://user@quotes.example.com", "", "it must be the site's address alone, without a path"},
        {"https://", "", "its host name is not valid"},
        {"https://-quotes.example.com", "", "its host name is not valid"},
        {"https://quotes..example.com", "", "its host name is not valid"},
        {"https://quotes_example.com", "", "its host name is not valid"},
        {"https://quotes.example.com:0", "", "its port is not a number from 1 to 65535"},
        {"https://quotes.example.com:65536", "", "its port is not a number from 1 to 65535"},
        {"https://quotes.example.com:", "", "its port is not a number from 1 to 65535"},
        {"https://quotes.example.com:80a", "", "its port is not a number from 1 to 65535"},
    };
    // The reason depends on the order of the checks: a blank inside "quotes example.com" is
    // reported as a blank, not as a bad host name. A tab at the end is trimmed away with the other
    // blanks, while the same tab inside the host is refused.
    for (const Case& c : cases) {
        // Filled beforehand so that an accepted or blank address passes only if the call clears
        // the reason itself.
        wxString problem = "left over";
        EXPECT_EQ(CheckSiteAddress(wxString::FromUTF8(c.typed), false, problem), c.address) << c.typed;
        EXPECT_EQ(problem, c.problem) << c.typed;
    }
    // Non-ASCII letters and a no-break space are refused alike.
    wxString problem;
    // The two bytes C3 A9 are one accented letter in UTF-8, so the text must go through FromUTF8
    // to reach the check as a person would type it.
    EXPECT_EQ(CheckSiteAddress(wxString::FromUTF8("https://cotations.caf\xc3\xa9.fr"), false, problem), "");
    EXPECT_EQ(problem, "its host name is not valid");
    // C2 A0 is the no-break space. It counts as a blank, so the reason is the one for blanks and
    // not the one for host names.
    EXPECT_EQ(CheckSiteAddress(wxString::FromUTF8("https://quotes\xc2\xa0.example.com"), false, problem), "");
    EXPECT_EQ(problem, "it holds a blank or a control character");
    // The tests' own pages, given through the environment only.
    EXPECT_EQ(CheckSiteAddress("file:///tmp/pages/", true, problem), "file:///tmp/pages");
    // The variable still held the reason of the refusal just above, so an empty text shows that
    // accepting clears it. The same kind of address is refused in the table, where the flag is
    // false.
    EXPECT_EQ(problem, "");
}

// Text as a Windows editor saves it in "Unicode": UTF-16, little end first, with its mark.
std::string Utf16WithMark(const char* text)
{
    // FF FE is the byte-order mark of little-endian UTF-16.
    std::string bytes = "\xFF\xFE";
    // Works for ASCII text only: each character becomes its own byte followed by a zero high byte,
    // so 'G' gives 47 00.
    for (const char* c = text; *c; ++c) {
        bytes += *c;
        // Added as a character, since appending the literal "\0" would add an empty string and
        // leave the high byte out.
        bytes += '\0';
    }
    return bytes;
}

// The environment and the path given to PrepareQuoteSitesFile belong to the process and outlast
// one test, so the fixture resets them around each test.
class QuoteSitesFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These variables take precedence over the file, so a value set in the shell that runs the
        // tests would change the results.
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
    }
    void TearDown() override
    {
        // An empty path makes CurrentQuoteSites use no file, so a later test does not inherit this
        // one's path.
        PrepareQuoteSitesFile(wxString());
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
    }

    // Must stay declared before the path: members are initialised in the order of declaration, and
    // the path is built from this folder.
    TempFolder folder;
    wxString path = QuoteSitesFilePath(folder.Path(), "Ravelund");
};

TEST_F(QuoteSitesFile, TheFirstStartWritesTheKeysAndNoStartRewritesThem)
{
    // The program name is passed with a capital and appears in lower case in the file name.
    EXPECT_EQ(wxFileName(path).GetFullName(), "ravelund-quote-sites.ini");
    // A rewrite killed before its rename left its temporary file.
    const wxString leftover = folder.File(".ravelund-quote-sites.ini.12345.part");
    // The leftover holds a cut-off address: the start must neither take it over as the settings
    // nor leave it in the folder.
    ASSERT_TRUE(WriteFileBytes(leftover, "EuronextQuoteSite=https://half"));
    ASSERT_TRUE(PrepareQuoteSitesFile(path));
    // Compared byte by byte, so both the order of the keys and the CR LF line ends are fixed here.
    EXPECT_EQ(ReadFileBytes(path), "EuronextQuoteSite=\r\nGeneralQuoteSite=\r\n");
    EXPECT_FALSE(wxFileName::FileExists(leftover));

    const std::string edited = "EuronextQuoteSite=https://euronext.example.com\r\nGeneralQuoteSite=\r\n# mine\r\n";
    ASSERT_TRUE(WriteFileBytes(path, edited));
    // The second start finds a file and succeeds without touching it: the address, the line order
    // and the person's own comment line all stay.
    ASSERT_TRUE(PrepareQuoteSitesFile(path));
    EXPECT_EQ(ReadFileBytes(path), edited);
}

TEST_F(QuoteSitesFile, TheFileIsReadAsAPersonMayHaveWrittenIt)
{
    struct Case {
        const char* label;
        // A std::string and not a C string, because the UTF-16 row holds zero bytes that would end
        // a C string early.
        std::string bytes;
        const char* euronext;
        const char* general;
    } cases[] = {
        {"as written at first start", "EuronextQuoteSite=\r\nGeneralQuoteSite=\r\n", "", ""},
        {"line feeds, blanks around, keys in another case",
         "  euronextquotesite = https://e.example.com \nGENERALQUOTESITE=https://g.example.com\n",
         "https://e.example.com", "https://g.example.com"},
        {"comments and unknown keys skipped, the last line of a key counts",
         "# quote sites\n;old\nProxy=x\nGeneralQuoteSite=https://old.example.com\nGeneralQuoteSite=https://g.example.com",
         "", "https://g.example.com"},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBFGeneralQuoteSite=https://g.example.com\r\n", "",
         "https://g.example.com"},
        {"UTF-16 with its mark", Utf16WithMark("GeneralQuoteSite=http://g.example.com\r\n"), "",
         "http://g.example.com"},
        {"a line without '='", "GeneralQuoteSite https://g.example.com\n", "", ""},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(path, c.bytes)) << c.label;
        // Reading finds the keys and trims their values but does not judge the addresses; that is
        // left to the fetch.
        const QuoteSitesText text = ReadQuoteSitesFile(path);
        // Readable speaks of the file and not of its contents: the row without '=' sets neither
        // site, yet the file was read.
        EXPECT_TRUE(text.readable) << c.label;
        EXPECT_EQ(text.euronext, c.euronext) << c.label;
        EXPECT_EQ(text.general, c.general) << c.label;
    }
    wxRemoveFile(path);
    EXPECT_FALSE(ReadQuoteSitesFile(path).exists);
    // A folder under the file's name gives something that exists but cannot be read, which lets
    // the fetch tell this apart from a file that is absent.
    ASSERT_TRUE(wxFileName::Mkdir(path));
    EXPECT_TRUE(ReadQuoteSitesFile(path).exists);
    EXPECT_FALSE(ReadQuoteSitesFile(path).readable);
    // The folder has to go before a file can be written under the same name.
    wxFileName::Rmdir(path);
    // One long comment line with nothing wrong but its length.
    ASSERT_TRUE(WriteFileBytes(path, std::string(70000, '#')));
    EXPECT_FALSE(ReadQuoteSitesFile(path).readable) << "no settings file is that long";
}

TEST_F(QuoteSitesFile, AFetchUsesWhatTheFileSaysNowOrSaysWhereToSetIt)
{
    // CurrentQuoteSites takes no path: it reads the file last given to this function, so this call
    // has to come first.
    ASSERT_TRUE(PrepareQuoteSitesFile(path));
    QuoteSites sites = CurrentQuoteSites();
    EXPECT_EQ(sites.euronext.address, "");
    EXPECT_EQ(sites.euronext.missing,
              "No quote website is set.\n\nWrite the address of the site (https:// or http:// followed by its host "
              "name) after \"EuronextQuoteSite=\" in the file\n" + path + "\nthen try again.");
    EXPECT_TRUE(sites.general.missing.Contains("\"GeneralQuoteSite=\" in the file\n" + path)) << sites.general.missing;

    // Written while the program runs: the next fetch has it.
    ASSERT_TRUE(WriteFileBytes(path, "EuronextQuoteSite=https://euronext.example.com/\r\n"
                                     "GeneralQuoteSite=quotes.example.com\r\n"));
    // No second call to PrepareQuoteSitesFile is needed, as the file is read again here. The two
    // sites are judged separately: the bad general address does not stop the Euronext one.
    sites = CurrentQuoteSites();
    EXPECT_EQ(sites.euronext.address, "https://euronext.example.com");
    EXPECT_EQ(sites.euronext.missing, "");
    EXPECT_EQ(sites.general.address, "");
    EXPECT_EQ(sites.general.missing, "The quote website written after \"GeneralQuoteSite=\" in the file\n" + path +
                                         "\ncannot be used: it must begin with https:// or http://.");

    // The environment overrides the file, site by site, and is checked alike.
    wxSetEnv("RAVELUND_QUOTE_SITE", "http://127.0.0.1:4321/");
    // The variable hides the file's refused address for the general site, and its closing '/' is
    // dropped by the same check. The other site still comes from the file.
    sites = CurrentQuoteSites();
    EXPECT_EQ(sites.general.address, "http://127.0.0.1:4321");
    EXPECT_EQ(sites.euronext.address, "https://euronext.example.com");
    wxSetEnv("RAVELUND_EURONEXT_SITE", "https://e example");
    sites = CurrentQuoteSites();
    // A refused variable does not fall back on the file, although the file still holds a good
    // address. The message names the variable, so the person looks in the right place.
    EXPECT_EQ(sites.euronext.address, "");
    EXPECT_EQ(sites.euronext.missing,
              "The quote website given by RAVELUND_EURONEXT_SITE cannot be used: it holds a blank or a control "
              "character.");

    // Blanks in the environment set nothing: the file's address is used.
    wxSetEnv("RAVELUND_EURONEXT_SITE", "  ");
    EXPECT_EQ(CurrentQuoteSites().euronext.address, "https://euronext.example.com");

    // A file that cannot be read is said to be so.
    wxUnsetEnv("RAVELUND_EURONEXT_SITE");
    wxRemoveFile(path);
    ASSERT_TRUE(wxFileName::Mkdir(path));
    sites = CurrentQuoteSites();
    EXPECT_EQ(sites.euronext.missing, "The quote website written after \"EuronextQuoteSite=\" in the file\n" + path +
                                          "\ncannot be used: the file cannot be read.");
    wxFileName::Rmdir(path);

    // No file taken at all (no start): the plain message.
    PrepareQuoteSitesFile(wxString());
    // With no file there is no path to name, so the message leaves out the instructions.
    EXPECT_EQ(CurrentQuoteSites().euronext.missing, "No quote website is set.");
}

} // namespace
