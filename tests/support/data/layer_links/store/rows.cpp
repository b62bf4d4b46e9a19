/*
 * CountRows passes zero through the header's inline RowCount, giving 1.
 */
#include "row_count.h"

int CountRows()
{
    return RowCount(0);
}
