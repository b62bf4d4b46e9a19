/*
 * Exits with FillList() minus 1, so a fill of 1 gives status 0.
 */
#include "list_fill.h"

int main()
{
    return FillList() - 1;
}
