// The record of the categories editor.
#include "view/CategoriesRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(CategoriesDTX, wxObject);

