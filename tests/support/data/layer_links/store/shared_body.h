// The store's body of an inline function a feature's core defines again, with another body.
#pragma once

inline int SharedBody(int rows)
{
    return rows * 3 + 1;
}
