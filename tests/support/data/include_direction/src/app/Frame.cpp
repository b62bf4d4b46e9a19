// The frame may include every layer.
#include "app/Frame.h"
#include "entry/Entry.h"
#include "store/rows.h"
#include "view/list_fill.h"
