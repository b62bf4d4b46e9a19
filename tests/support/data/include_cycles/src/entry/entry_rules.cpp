// entry/ and refdata/ use each other through their headless headers.
#include "entry/entry_rules.h"
#include "refdata/ranks.h"
