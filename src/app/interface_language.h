// The interface language: the user's locale, its two-letter code and the program's own catalogue.
#pragma once

#include <memory>

#include <wx/intl.h>
#include <wx/string.h>

struct InterfaceLanguage {
    std::unique_ptr<wxLocale> locale;
    wxString language;          // "en", "fr" ...: the first two letters of the locale's canonical name
    wxString localeName;        // canonical name (fr_FR), only when the language is not English
    bool catalogueLoaded = true; // English needs no catalogue
};

// Creates the locale of the given language (the user's by default) without any message: an error
// box raised here would stop a program that has no window yet. A locale the system cannot provide
// and that names no language leaves the program in English. For another language than English the
// catalogue <localeName>.mo is looked up in the <language> sub-folder of programFolder.
InterfaceLanguage SetUpInterfaceLanguage(const wxString& programFolder, int language = wxLANGUAGE_DEFAULT);
