// The display term of a stored English term: the translation catalogue's entry in the interface
// language, or the term itself where the catalogue has none.
#pragma once

#include <functional>
#include <wx/string.h>

using TermTranslator = std::function<wxString(const wxString& english)>;

// Looks terms up in the loaded translation catalogue (wxGetTranslation).
wxString CatalogueTranslation(const wxString& english);

// The text a stored term (an account type, an instrument, a fixed category) is shown as: its
// catalogue entry in the interface language. Bases keep the English term; the display pairs they
// hold were written in whatever language the base was made in, so they are not shown.
wxString DisplayOfStoredTerm(const wxString& stored);

// An empty translator stands for the catalogue.
wxString TranslateTerm(const TermTranslator& translator, const wxString& english);
