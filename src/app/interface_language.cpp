// The interface language: the user's locale, its two-letter code and the program's own catalogue.
#include "app/interface_language.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

namespace {

// Looks for catalogues in the program's folder first, then where wx looks by default. The folder is
// not added to wx's search prefixes: those are process-wide and can never be removed.
class FolderTranslationsLoader : public wxFileTranslationsLoader {
public:
    explicit FolderTranslationsLoader(const wxString& folder) : m_folder(folder) {}

    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        for (const wxString& sub : {lang + wxFILE_SEP_PATH + "LC_MESSAGES", lang}) {
            const wxString path = m_folder + wxFILE_SEP_PATH + sub + wxFILE_SEP_PATH + domain + ".mo";
            if (wxFileName::FileExists(path))
                return wxMsgCatalog::CreateFromFile(path, domain);
        }
        return wxFileTranslationsLoader::LoadCatalog(domain, lang);
    }

private:
    wxString m_folder;
};

} // namespace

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
    if (!programFolder.empty() && wxTranslations::Get())
        wxTranslations::Get()->SetLoader(new FolderTranslationsLoader(programFolder));
    result.catalogueLoaded = result.locale->AddCatalog(result.localeName);
    return result;
}
