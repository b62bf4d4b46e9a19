// A call down to the store: allowed.
#include "../store/row_count.h"

int CountRows();

int FillListUpward()
{
    return 2;
}

int FillListWeakly()
{
    return CountRows();
}

int FillListStrongly()
{
    return RowCount(CountRows());
}
