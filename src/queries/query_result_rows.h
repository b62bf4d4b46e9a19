// The query's merged rows written into the result list's rows, without a window.
#pragma once

#include <wx/string.h>

#include "queries/query_statements.h"
#include "view/transaction_list_fill.h"

// The result list's fill: query mode, each composite transaction's lines listed beside its
// greyed summary, the totals by date.
FillTransactionListArgs QueryResultFillArgs();

// Empties rows, then writes the run's merged rows in the order of tail (empty: by date). Returns
// what FillTransactionList returns. A database error propagates; the rows keep what was written.
long FillQueryRows(QueryRun& run, const wxString& tail, TransactionRows& rows, const FillTransactionListArgs& args,
                   const TransactionListSettings& settings);
