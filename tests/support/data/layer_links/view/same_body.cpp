// The store's inline function of the same header, its address taken in the view too.
#include "../store/row_count.h"

int (*ViewRowCount())(int)
{
    return &RowCount;
}
