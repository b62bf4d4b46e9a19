// The build's flags define NDEBUG: the compiler never opens this branch.
#ifndef NDEBUG
#include "app/Frame.h"
#endif
