// What the report table's windows ask of the report that holds them: they are given it, so that
// they need not know the report window itself. They read the request and the built report, and ask
// the report for the one change they make, the level of details.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/ReportRecord.h"
#include "reports/built_report.h"
#include "reports/report_request.h"
#include "reports/report_table_layout.h"

class wxWindow;

class ReportTableHost {
public:
    virtual ~ReportTableHost() = default;

    virtual const ReportDTX& Record() const = 0;
    virtual const ReportRequest& Request() const = 0;
    virtual const BuiltReport& Built() const = 0;
    virtual const ReportTableLayout& Layout() const = 0;
    virtual const wxArrayString& MonthNames() const = 0;
    // Opens the list behind an amount: the canvas checks that it has rows first.
    virtual void OpenDrillDown(wxWindow* clicked, int row, int slot, bool checkFirst) = 0;
    // Switches between every row and the main categories only (category and budget reports).
    virtual void ToggleDetails() = 0;
    // Asks for the table to be brought back to its top-left corner.
    virtual void RequestBackToOrigin(const wxString& category) = 0;

protected:
    ReportTableHost() = default;
    ReportTableHost(const ReportTableHost&) = default;
    ReportTableHost& operator=(const ReportTableHost&) = default;
};
