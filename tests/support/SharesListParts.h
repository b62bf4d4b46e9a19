// The controls of the windows that list shares (a stocks account's history, a portfolio's detail,
// the instant report) found as a person finds them, by the identifier each carries.
#pragma once

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>

#include "securities/DetailDesTitres.h"
#include "securities/SharesAccountHistory.h"
#include "securities/SharesInstantReport.h"
#include "support/DialogParts.h"

class SharesHistoryParts : public DialogParts {
public:
    explicit SharesHistoryParts(const wxWindow& window) : DialogParts(window, "shares history") {}

    wxGrid* Grid() const { return Part<wxGrid>(SharesAccountHistory::ID_HISTORY_GRID); }
    wxButton* Finished() const { return Part<wxButton>(SharesAccountHistory::ID_FINISHED); }
};

class ShareDetailParts : public DialogParts {
public:
    explicit ShareDetailParts(const wxWindow& window) : DialogParts(window, "shares detail") {}

    wxStaticText* Header() const { return Part<wxStaticText>(DetailDesTitres::ID_DETAIL_HEADER); }
    wxGrid* Grid() const { return Part<wxGrid>(DetailDesTitres::ID_DETAIL_GRID); }
};

class InstantSharesParts : public DialogParts {
public:
    explicit InstantSharesParts(const wxWindow& window) : DialogParts(window, "instant shares report") {}

    wxGrid* Grid() const { return Part<wxGrid>(SharesInstantReport::ID_REPORT_GRID); }
};
