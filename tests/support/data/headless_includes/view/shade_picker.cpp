// A headless file that slipped a GUI header in: the check must refuse it.
#include <wx/string.h>
#include <wx/colour.h>
#include "view/AccountHeaderView.h"

wxString ShadeName() { return wxColour(1, 2, 3).GetAsString(); }
