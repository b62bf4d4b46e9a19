// A function the view defines too: the program keeps whichever definition its link meets first.
int FillListUpward()
{
    return 3;
}
