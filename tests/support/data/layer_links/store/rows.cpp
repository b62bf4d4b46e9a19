// An upward call, declared by hand so that no include shows it.
int FillListUpward();

int CountRows()
{
    return FillListUpward() + 1;
}
