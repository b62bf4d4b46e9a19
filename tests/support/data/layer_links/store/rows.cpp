int CountRows()
{
    return 1;
}
