// The screen a report window is fitted to, measured on the display.
#pragma once

#include "reports/report_builder.h"

// The display's client area and the frame metrics, with the fallbacks where GTK reports none.
ReportScreen MeasureReportScreen();
