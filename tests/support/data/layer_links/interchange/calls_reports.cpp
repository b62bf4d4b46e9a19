// A call into a feature that comes after it, declared by hand so that no include shows it.
int RunReport();

int ImportIntoReport()
{
    return RunReport();
}
