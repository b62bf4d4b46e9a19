#include "store/../view/list_fill.h"
