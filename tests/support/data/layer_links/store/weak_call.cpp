// An upward call through a weak declaration: it links even though nothing below defines it.
__attribute__((weak)) int FillListWeakly();

int CountRowsWeakly()
{
    return FillListWeakly ? FillListWeakly() : 0;
}
