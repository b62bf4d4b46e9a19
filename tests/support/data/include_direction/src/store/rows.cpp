// Built with a flag of its own: read with another command, it stops at the #error.
#ifndef ROWS_OWN_COMMAND
#error store/rows.cpp read without its own command
#endif
#include "store/rows.h"
