// Calls down to a feature before it and to the store: allowed.
int ImportRows();
int CountRows();

int RunReport()
{
    return ImportRows() + CountRows();
}
