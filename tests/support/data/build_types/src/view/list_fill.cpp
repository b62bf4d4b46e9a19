/*
 * FillList passes on the result of Rows, defined in store/rows.cpp.
 */
#include "list_fill.h"

int Rows();

int FillList()
{
    return Rows();
}
