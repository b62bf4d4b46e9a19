// One inline function of one header, its address taken here and in the view, each library compiled
// with another optimisation: the
// code differs, the definition is one.
#include "row_count.h"

int (*KeptRowCount())(int)
{
    return &RowCount;
}
