// A call down to the view: allowed.
int FillListUpward();

int ImportRows()
{
    return FillListUpward();
}
