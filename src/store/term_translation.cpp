// Term translation through the catalogue, or through a translator the caller hands in.
#include "store/term_translation.h"

#include <wx/translation.h>

wxString CatalogueTranslation(const wxString& english)
{
    return wxGetTranslation(english);
}

wxString DisplayOfStoredTerm(const wxString& stored)
{
    // An empty key would fetch the catalogue's header.
    return stored.empty() ? stored : wxString(wxGetTranslation(stored));
}

wxString TranslateTerm(const TermTranslator& translator, const wxString& english)
{
    return translator ? translator(english) : CatalogueTranslation(english);
}
