// Forced by the long option apart from its path (--include <path>), found along -I.
#include "entry/entry_rules.h"
