// The 30-day card usage of the displayed account: card debits minus card credits, across the
// turn of the year when the 30 days began in the previous year.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>
#include "store/civil_dates.h"
#include "store/money.h"

class wxSQLite3Database;

// The card-usage query with its values bound in this order: instrument ('Card debit' or
// 'Card credit'), account, first day, last day. The card-limit list runs it the same way.
extern const char* const kCardUsageQuery;

struct CardUsageRequest {
    wxString account;
    std::optional<CivilDate> today; // none while today is not known
    CivilDate thirtyDaysBack;       // today minus 30 days
    wxString previousYearBaseFile;  // read only when the 30 days began in the previous exercise
    int exerciseStartMonth = 1;     // of today's exercise (7 for a July-June one)
    wxString todayBaseFile;         // the base of today's exercise, when an earlier one is shown
    wxString annualBaseFile;        // the file of the handle given: never read a second time
};

struct CardUsage {
    Money debits;
    Money credits;
    Money usage;              // debits - credits
    bool previousYearRead = false;  // the previous year's base existed and was counted
};

// Runs the query for debits and credits on the main annual base, whose handle stays open and
// untouched, and on the other bases that hold days of the 30 (the previous exercise's when the 30
// days began in it, today's exercise's when an earlier one is shown), each through a handle of its
// own, opened read-only (the file is never created) and closed before returning; a base is read
// once whatever the names given. A database error propagates; the main handle is still usable
// afterwards.
CardUsage ComputeCardUsage(wxSQLite3Database& annualBase, const CardUsageRequest& request);

// The bases the figure reads besides the main one, each an existing file named once: the previous
// exercise's when the 30 days began in it, today's exercise's when an earlier one is shown.
std::vector<wxString> CardUsageOtherBases(const CardUsageRequest& request);

// After a card row was removed: a debit ("D") lowers the usage by |amount|, anything else raises it.
Money AdjustCardUsage(Money usage, const wxString& direction, Money amount);
