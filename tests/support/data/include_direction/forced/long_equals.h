// Forced by the long option with "=" (--include=<path>) into a file of the store.
#include "refdata/ranks.h"
