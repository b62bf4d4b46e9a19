// A weak twin of a function the view also defines weakly, the attribute spelled through a macro:
// strong in neither, so the program keeps whichever copy its link meets first.
#define LINKED_AS(kind) __attribute((kind))

LINKED_AS(weak) int FillListTwice()
{
    return 1;
}

int CountRowsTwice()
{
    return FillListTwice();
}
