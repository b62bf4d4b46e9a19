// The view's weak twin of the store's function, spelled through a macro too.
#define WEAKLY [[gnu::weak]]

WEAKLY int FillListTwice()
{
    return 2;
}
