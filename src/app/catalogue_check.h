// The check made at start-up when the interface language's catalogue could not be added.
#pragma once

#include <wx/string.h>

enum class CatalogueState { Usable, WrongSize, Missing };

// The catalogue file is usable when it exists with exactly the expected size.
CatalogueState CheckCatalogueFile(const wxString& path, long long expectedSize);

// The two questions offered when it is not (never translated: the catalogue is what failed).
wxString FirstCatalogueQuestion(const wxString& localeName, CatalogueState state, const wxString& webHost);
wxString SecondCatalogueQuestion(const wxString& webHost);
