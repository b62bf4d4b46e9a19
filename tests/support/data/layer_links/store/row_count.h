// An inline function, defined weakly in each library that uses it: allowed.
#pragma once

inline int RowCount(int rows)
{
    return rows + 1;
}
