#include "store/rows.h"
#include "view/list_fill.h"
#include "refdata/ranks.h"
#include "app/Frame.h"
#include "store/../view/list_fill.h"
#include <app/Frame.h>
