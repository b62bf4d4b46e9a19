// A headless file that stays on wxBase: the check accepts it.
#include <wx/string.h>
#include <wx/wxsqlite3.h>
#include "store/amounts.h"
