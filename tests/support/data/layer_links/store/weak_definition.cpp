// A weak definition of a function the view defines: in a program that links both, the store runs
// the view's code, though its own link check links its weak one.
__attribute__((weak)) int FillListStrongly()
{
    return 0;
}

int CountRowsStrongly()
{
    return FillListStrongly() + 1;
}
