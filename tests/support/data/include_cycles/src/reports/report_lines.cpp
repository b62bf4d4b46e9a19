// reports/ and queries/ use each other through a branch the build's flags leave out, its include
// written between angle brackets with a comment inside.
#include "reports/report_lines.h"
#ifndef NDEBUG
#include/**/<queries/query_rows.h>
#endif
