// More rows, in one build type only.
int MoreRows()
{
    return 2;
}
