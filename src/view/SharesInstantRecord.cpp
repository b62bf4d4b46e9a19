// The record of the instant shares report.
#include "view/SharesInstantRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(SharesInstantReportDTX, wxObject);

