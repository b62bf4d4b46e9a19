// Forced for its macros (-imacros <path>): its includes are opened all the same.
#include "refdata/Editor.h"
