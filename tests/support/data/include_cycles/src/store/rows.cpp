// Up a folder into view/, which includes store/.
#include "store/rows.h"
#include "../view/list_fill.h"
