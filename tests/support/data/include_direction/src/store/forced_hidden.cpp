// Compiled with headers forced through the preprocessor's options, a response file and an
// abbreviation, and its folders given by the long form of -I.
#include "store/rows.h"
int ForcedHidden() { return 1; }
