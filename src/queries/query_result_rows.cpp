// The query's merged rows written into the result list's rows.
#include "queries/query_result_rows.h"

FillTransactionListArgs QueryResultFillArgs()
{
    FillTransactionListArgs args;
    args.callerTag = "interro";
    args.sortColumn = "DateOperation";
    args.queryMode = true;
    args.compositeLines = true;
    return args;
}
