// The program: only the application object.
#include "app/RavelundApp.h"

wxIMPLEMENT_APP(RavelundApp);
