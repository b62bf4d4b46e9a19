#include "refdata/ranks.h"
#include "entry/entry_rules.h"
