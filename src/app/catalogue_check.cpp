// Catalogue check at start-up.
#include "app/catalogue_check.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// Checks a translation file by presence and exact size, and words the French questions that offer
// to reload it. The check opens no file: its state only selects the wording of the first question,
// and both questions end with the same offer.
wxString ReloadOffer(const wxString& webHost)
{
    return "\nL'application tentera de recharger une nouvelle version depuis le site " + webHost +
           "\n\nRecharger ?";
}

} // namespace

CatalogueState CheckCatalogueFile(const wxString& path, long long expectedSize)
{
    if (!wxFileName::FileExists(path))
        return CatalogueState::Missing;
    const wxULongLong size = wxFileName::GetSize(path);
    // The failure value is tested first, so a size that could not be read is never compared as a
    // number.
    if (size == wxInvalidSize || static_cast<long long>(size.GetValue()) != expectedSize)
        return CatalogueState::WrongSize;
    return CatalogueState::Usable;
}

wxString FirstCatalogueQuestion(const wxString& localeName, CatalogueState state, const wxString& webHost)
{
    wxString question = "Le fichier de traduction 'F*ile.mo' est ";
    // The placeholder gives way to the locale name: "fr_FR" yields 'fr_FR.mo'.
    question.Replace("F*ile", localeName);
    // Any state other than WrongSize reads as "inaccessible", so call this only when the check did
    // not return Usable.
    question += state == CatalogueState::WrongSize ? "inutilisable." : "inaccessible.";
    question += "\n\n";
    question += ReloadOffer(webHost);
    return question;
}

wxString SecondCatalogueQuestion(const wxString& webHost)
{
    return "Le fichier de traduction 'fr/fr_FR.mo' est inaccessible." + ReloadOffer(webHost);
}
