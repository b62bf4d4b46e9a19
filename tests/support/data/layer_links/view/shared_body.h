// The same inline function as the store's, with another body: the program keeps one copy.
#pragma once

inline int SharedBody(int rows)
{
    return rows - 7;
}
