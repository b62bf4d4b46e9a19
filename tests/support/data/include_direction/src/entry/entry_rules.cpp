// refdata/ comes after entry/ in the order: entry/ may not use it (refdata uses entry).
#include "entry/entry_rules.h"
#include "refdata/ranks.h"
