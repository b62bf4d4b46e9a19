// The interface language: English needs nothing, another language looks for its catalogue.
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/init.h>
#include <wx/translation.h>

#include "app/interface_language.h"
#include "support/temp_folder.h"

namespace {

// Sets up the interface language from a catalogue folder and a wxWidgets language number, then
// checks the short language, the locale name, the catalogue flag and the translation of a known
// word. The fixture's initializer starts wxWidgets before a test body and ends it afterwards, so
// no set-up runs without the library.
class InterfaceLanguageTest : public ::testing::Test {
protected:
    wxInitializer initializer;
};

TEST_F(InterfaceLanguageTest, EnglishLoadsNoCatalogue)
{
    const InterfaceLanguage language = SetUpInterfaceLanguage(RAVELUND_TESTS_DIR "/app/data", wxLANGUAGE_ENGLISH_US);
    ASSERT_TRUE(language.locale);
    EXPECT_EQ(language.language, "en");
    EXPECT_TRUE(language.localeName.empty());
    // True although no catalogue was needed, so the flag alone does not prove that a file was
    // read.
    EXPECT_TRUE(language.catalogueLoaded);
}

TEST_F(InterfaceLanguageTest, FrenchCatalogueIsFoundInTheLanguageFolder)
{
    const InterfaceLanguage language = SetUpInterfaceLanguage(RAVELUND_TESTS_DIR "/app/data", wxLANGUAGE_FRENCH);
    EXPECT_EQ(language.language, "fr");
    EXPECT_EQ(language.localeName, "fr_FR");
    EXPECT_TRUE(language.catalogueLoaded);
    EXPECT_EQ(wxGetTranslation("January"), "Janvier");
}

TEST_F(InterfaceLanguageTest, MissingCatalogueIsReportedNotFatal)
{
    TempFolder empty;
    const InterfaceLanguage language = SetUpInterfaceLanguage(empty.Path(), wxLANGUAGE_FRENCH);
    EXPECT_EQ(language.language, "fr");
    EXPECT_EQ(language.localeName, "fr_FR");
    EXPECT_FALSE(language.catalogueLoaded);
    // Without a catalogue the lookup gives back the source text itself.
    EXPECT_EQ(wxGetTranslation("January"), "January");
}

TEST_F(InterfaceLanguageTest, AFolderSearchedOnceIsNotSearchedAgain)
{
    // The result is a temporary, gone at the end of this statement; the second set-up must not
    // find French through the folder given to the first.
    ASSERT_TRUE(SetUpInterfaceLanguage(RAVELUND_TESTS_DIR "/app/data", wxLANGUAGE_FRENCH).catalogueLoaded);
    TempFolder empty;
    const InterfaceLanguage language = SetUpInterfaceLanguage(empty.Path(), wxLANGUAGE_FRENCH);
    EXPECT_FALSE(language.catalogueLoaded);
    EXPECT_EQ(wxGetTranslation("January"), "January");
}

TEST_F(InterfaceLanguageTest, LocaleTheSystemLacksStillNamesItsLanguage)
{
    // No such locale is generated on the test machine; creating it must not stop anything.
    TempFolder empty;
    const InterfaceLanguage language = SetUpInterfaceLanguage(empty.Path(), wxLANGUAGE_FRISIAN);
    EXPECT_EQ(language.language, "fy");
    EXPECT_FALSE(language.catalogueLoaded);
}

TEST_F(InterfaceLanguageTest, UnknownUserLocaleFallsBackToEnglish)
{
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string previous = saved ? saved : "";
    setenv("LC_ALL", "xx_YY.UTF-8", 1);
    const InterfaceLanguage language = SetUpInterfaceLanguage(wxString());
    // Restored before the checks; a variable that was unset is removed, not left empty.
    if (saved)
        setenv("LC_ALL", previous.c_str(), 1);
    else
        unsetenv("LC_ALL");
    EXPECT_EQ(language.language, "en");
    EXPECT_TRUE(language.localeName.empty());
    EXPECT_TRUE(language.catalogueLoaded);
}

} // namespace
