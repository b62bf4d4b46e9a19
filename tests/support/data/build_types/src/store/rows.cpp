// The store's rows.
int Rows()
{
    return 1;
}
