// The interface language a frame built inside the scope starts in: the environment a French (or
// English) user has, given back at the end. The catalogue is looked for beside the program.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/translation.h>

class InterfaceLanguageScope {
public:
    // locale: "fr_FR.UTF-8" for French, "C" for English.
    explicit InterfaceLanguageScope(const char* locale)
    {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"})
            saved_.push_back({name, Get(name)});
        setenv("LC_ALL", locale, 1);
        unsetenv("LC_MESSAGES");
        unsetenv("LANGUAGE");
        // The test binary does not lie beside the program.
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(RAVELUND_PROGRAM_DIR);
    }
    ~InterfaceLanguageScope()
    {
        for (const auto& [name, value] : saved_) {
            if (value)
                setenv(name, value->c_str(), 1);
            else
                unsetenv(name);
        }
    }
    InterfaceLanguageScope(const InterfaceLanguageScope&) = delete;
    InterfaceLanguageScope& operator=(const InterfaceLanguageScope&) = delete;

private:
    static std::optional<std::string> Get(const char* name)
    {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};
