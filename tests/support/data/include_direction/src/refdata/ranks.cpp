// A feature may include view, store and another feature's headless files.
#include "refdata/ranks.h"
#include "entry/entry_rules.h"
#include "store/rows.h"
#include "view/list_fill.h"
#include "catalogue_size.h"
