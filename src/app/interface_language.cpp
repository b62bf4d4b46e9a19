// The interface language: the user's locale, its two-letter code and the program's own catalogue.
#include "app/interface_language.h"

#include <wx/log.h>
#include <wx/translation.h>

InterfaceLanguage SetUpInterfaceLanguage(const wxString& programFolder, int language)
{
    InterfaceLanguage result;
    wxLogNull quiet; // wxLocale reports an uninstalled locale through the log, which a GUI turns into a box
    result.locale = std::make_unique<wxLocale>(language, wxLOCALE_LOAD_DEFAULT);
    const wxString canonical = result.locale->GetCanonicalName();
    result.language = canonical.Left(2);
    if (result.language.empty())
        result.language = "en";
    if (result.language == "en")
        return result;

    result.localeName = canonical;
    if (!programFolder.empty())
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(programFolder);
    result.catalogueLoaded = result.locale->AddCatalog(result.localeName);
    return result;
}
