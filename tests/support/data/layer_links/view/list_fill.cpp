// A call down to the store: allowed.
int CountRows();

int FillListUpward()
{
    return 2;
}

int FillListWeakly()
{
    return CountRows();
}
