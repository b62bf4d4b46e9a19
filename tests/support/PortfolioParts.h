// The shares portfolio report's and the global report's controls found as a person finds them, by
// identifier or name: the tests read the reports' screens, never their members.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "reports/GlobalReport.h"
#include "securities/RapportPortefeuille.h"
#include "support/DialogParts.h"

class PortfolioParts : public DialogParts {
public:
    explicit PortfolioParts(const wxWindow& report) : DialogParts(report, "portfolio report") {}

    wxGauge* Gauge() const { return Part<wxGauge>(RapportPortefeuille::ID_GAUGE); }
    wxChoice* Evolution() const { return Part<wxChoice>(RapportPortefeuille::ID_EVOLUTION); }
    wxBitmapButton* Print() const { return Part<wxBitmapButton>(RapportPortefeuille::ID_PRINT); }
    wxGrid* Grid() const { return Part<wxGrid>(RapportPortefeuille::ID_GRID); }
    wxStaticText* Status() const { return Named<wxStaticText>("status"); }
};

class GlobalReportParts : public DialogParts {
public:
    explicit GlobalReportParts(const wxWindow& report) : DialogParts(report, "global report") {}

    wxGrid* TopGrid() const { return Part<wxGrid>(GlobalReport::ID_TOP_GRID); }
    wxGauge* Gauge() const { return Part<wxGauge>(GlobalReport::ID_GAUGE); }
    wxGrid* Grid() const { return Part<wxGrid>(GlobalReport::ID_ACCOUNT_GRID); }
    wxStaticText* ClickHint() const { return Named<wxStaticText>("clickHint"); }
};
