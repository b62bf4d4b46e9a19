// The running-balances row under a report's totals: the opening balance beside its label and the
// balance at the end of each month column.
#pragma once

#include <vector>

#include <wx/string.h>

#include "reports/report_choice.h"
#include "reports/built_report.h"
#include "store/money.h"

class wxSQLite3Database;

struct ReportBalances {
    Money opening;             // beside the row's label
    std::vector<Money> months; // one per month column, in column order
};

// The row's figures: the opening balance, then the balance after each column's total.
ReportBalances ReportRunningBalances(const BuiltReport& report, Money openingBalance);

// The row's texts. Unlike an amount cell, a balance of nought is a figure ("0,00" or "0.00"), never a
// blank; the opening balance stands between brackets.
wxString ReportOpeningBalanceText(Money opening, bool comma);
wxString ReportBalanceText(Money balance, bool comma);

// The opening balances of the accounts a report covers, added up: where its running balance starts.
Money ReportOpeningBalance(wxSQLite3Database& annualBase, const ReportSelection& accounts);
