// A report as its window holds it, for the tests that read it as the window does: what was asked,
// and what was built from it.
#pragma once

#include "reports/built_report.h"
#include "reports/report_request.h"

struct OpenReport {
    ReportRequest request;
    BuiltReport report;
};
