// Forced by an abbreviated long option (--imac <path>), which the compiler takes.
#include "view/cells.h"
