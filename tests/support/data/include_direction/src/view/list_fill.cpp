#include "view/list_fill.h"
#include "store/rows.h"
#include "entry/entry_rules.h"
