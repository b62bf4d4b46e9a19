// The query's merged rows written into the result list's rows.
#include "queries/query_result_rows.h"

#include <wx/wxsqlite3.h>

FillTransactionListArgs QueryResultFillArgs()
{
    FillTransactionListArgs args;
    args.callerTag = "interro";
    args.sortColumn = "DateOperation";
    args.queryMode = true;
    args.compositeLines = true;
    return args;
}

long FillQueryRows(QueryRun& run, const wxString& tail, TransactionRows& rows, const FillTransactionListArgs& args,
                   const TransactionListSettings& settings)
{
    wxSQLite3ResultSet result = run.Rows(tail);
    const long index = FillTransactionList(rows, result, args, settings);
    result.Finalize();
    return index;
}
