// How the query's merged rows are written into the result list's rows, without a window.
#pragma once

#include <wx/string.h>

#include "queries/query_statements.h"
#include "view/transaction_list_fill.h"

// The result list's fill: query mode, each composite transaction's lines listed beside its
// greyed summary, the totals by date.
FillTransactionListArgs QueryResultFillArgs();
