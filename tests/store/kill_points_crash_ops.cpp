// A write of three commits, one row each: the kill points' own check.
#include "support/crash_ops.h"

#include <wx/wxsqlite3.h>

RAVELUND_CRASH_OPERATION(three_commits)
{
    wxSQLite3Database base;
    base.Open(wxString::FromUTF8(args.at(0)));
    base.ExecuteUpdate("CREATE TABLE IF NOT EXISTS Rows(n INTEGER)");
    for (int n = 1; n <= 3; ++n) {
        wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO Rows(n) VALUES (?)");
        insert.Bind(1, n);
        base.Begin();
        insert.ExecuteUpdate();
        base.Commit();
    }
    return 0;
}

// Exits with 10 plus the number of runs this process has made: 11 in a fresh process.
RAVELUND_CRASH_OPERATION(count_runs)
{
    static int runs = 0;
    return 10 + ++runs;
}
