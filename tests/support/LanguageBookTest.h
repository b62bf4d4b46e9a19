// A window-test fixture on a book seeded while the program was closed, the program started from a
// first start in one interface language, English or French, as a person's desktop gives it.
#pragma once

#include <functional>
#include <optional>

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "app/interface_language.h"
#include "support/InterfaceLanguageScope.h"
#include "support/SeededBookTest.h"

struct BookLanguage {
    const char* name;
    const char* locale;
    int language;
};

inline const BookLanguage kBookLanguages[] = {{"English", "C", wxLANGUAGE_ENGLISH},
                                              {"French", "fr_FR.UTF-8", wxLANGUAGE_FRENCH}};

class LanguageBookTest : public SeededBookTest {
protected:
    // A first start on the checking account "Courant" in the language, the seed written on the bases
    // while the program is closed, then the program started again on them, shown.
    void StartIn(const BookLanguage& language,
                 const std::function<void(wxSQLite3Database& annual, wxSQLite3Database& general)>& seed)
    {
        StartIn(language.locale, language.language, seed);
    }
    void StartIn(const char* locale, int language,
                 const std::function<void(wxSQLite3Database& annual, wxSQLite3Database& general)>& seed)
    {
        french = language == wxLANGUAGE_FRENCH;
        scopeLanguage.emplace(locale);
        interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, language);
        wxSQLite3Database annual;
        wxSQLite3Database general;
        StartFirstAndOpenBases("Courant", "Checking", annual, general);
        seed(annual, general);
        annual.Close();
        general.Close();
        StartAgainShown();
    }

    void TearDown() override
    {
        SeededBookTest::TearDown();
        interface.locale.reset();
        scopeLanguage.reset();
    }

    // The English text, or its French form in French.
    wxString Word(const char* english, const char* frenchText) const
    {
        return wxString::FromUTF8(french ? frenchText : english);
    }

    std::optional<InterfaceLanguageScope> scopeLanguage;
    InterfaceLanguage interface;
    bool french = false;
};
