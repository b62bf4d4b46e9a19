// The list of the transactions behind a report amount, in the list-of-transactions window.
#pragma once

#include "reports/Report.h"

// Fills the list window's record from the drill-down and runs the window modally over parent.
void OpenReportDetailList(wxWindow* parent, const ReportDrillDown& drillDown, const ReportDetailContext& context);
