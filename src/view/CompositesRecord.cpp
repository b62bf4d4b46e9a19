// The record of the groups editor.
#include "view/CompositesRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CompositesDTX, wxObject);

