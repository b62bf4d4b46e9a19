// An open report's request and what was built from it, side by side.
#pragma once

#include "reports/built_report.h"
#include "reports/report_request.h"

// Both halves of an open report, while the functions move over to the half they use.
struct ReportState : ReportRequest, BuiltReport {};
