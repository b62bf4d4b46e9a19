// The running-balances row under a report's totals: the opening balance beside its label and the
// balance at the end of each month column.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "reports/report_choice.h"
#include "reports/report_state.h"
#include "store/money.h"

class wxSQLite3Database;

struct ReportBalanceTexts {
    wxString opening;     // between brackets, beside the row's label
    wxArrayString months; // one per month column, in column order
};

// The row's texts: the opening balance, then the balance after each column's total. Unlike an amount
// cell, a balance of nought is a figure ("0,00" or "0.00"), never a blank.
ReportBalanceTexts ReportRunningBalances(const ReportState& state, Money openingBalance, bool comma);

// The opening balances of the accounts a report covers, added up: where its running balance starts.
Money ReportOpeningBalance(wxSQLite3Database& annualBase, const ReportSelection& accounts);
