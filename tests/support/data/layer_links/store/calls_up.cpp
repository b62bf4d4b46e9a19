// An upward call, declared by hand so that no include shows it.
int FillListUpward();

int CountRowsUp()
{
    return FillListUpward() + 1;
}
