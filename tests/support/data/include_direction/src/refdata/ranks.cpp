// A feature may include view, store, the headless files of a feature before it and the
// generated header allowed by name.
#include "refdata/ranks.h"
#include "entry/entry_rules.h"
#include "store/rows.h"
#include "view/list_fill.h"
#include "catalogue_size.h"
