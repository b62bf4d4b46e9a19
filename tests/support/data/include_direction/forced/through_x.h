// Forced through -Xpreprocessor -imacros -Xpreprocessor <path> into a file of the store.
#include "entry/Entry.h"
