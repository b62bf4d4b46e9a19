// The global report's figures: each account's value at the opening moment, the plan of the report's
// lines, and their completion once the exchange rates and share quotes are known.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "actions/transaction_list_modes.h"
#include "store/money.h"

class wxSQLite3Database;

// Whether a share of Titres lacks its currency or its exchange: the report then refuses to open.
bool SharesLackCurrencyOrExchange(wxSQLite3Database& generalBase);

// The opening moment as "YYYY-MM-DDTHH:MM:SS": a row dated up to its day counts, a later one not.
struct GlobalStamp {
    wxString iso;
    // "DD-MM-YYYY HHhMM" (the date in the preferences' order), shown beside "Values on".
    wxString Shown(int dateOrder) const;
};

struct AccountValue {
    std::optional<Money> amount = Money(); // in the account's own currency; none past what the books hold
    int count = 0;     // the rows counted, which the list of the account shows
};

// The value of one account at the stamp: its opening balance moved by its rows (a composite once,
// valuation rows left out), or for a Life Insurance account the recorded value of its latest
// valuation row. A Consolidation account is worth nothing here. Throws wxSQLite3Exception.
AccountValue ValueAccountAt(wxSQLite3Database& annualBase, const wxString& account, const wxString& type,
                            const wxString& stamp);

enum class GlobalLineKind { Account, ReservedAccount, LiquidityTotal, ShareCurrency, SharesTotal, TotalValue };

struct GlobalLine {
    GlobalLineKind kind = GlobalLineKind::Account;
    wxString label; // column 0
    // Column 1, in the principal currency: blank for nought (and until valued); none when a rate or
    // a quote it needs is missing.
    std::optional<Money> value = Money();
    wxString count; // column 2, account lines
    wxString account;
    bool IsTotal() const
    {
        return kind == GlobalLineKind::LiquidityTotal || kind == GlobalLineKind::SharesTotal ||
               kind == GlobalLineKind::TotalValue;
    }
};

// An account kept in another currency, valued in its own currency while the rates are unknown.
struct ForeignAccount {
    wxString name;
    wxString currency;
    AccountValue value;
    int line = -1;
};

struct GlobalPlan {
    bool comma = true; // the decimal mark of the amounts shown
    wxString principalCurrency;
    std::vector<GlobalLine> lines;
    std::optional<Money> liquidityTotal = Money(); // the accounts in the principal currency until completion;
                                                   // none when one of them, or their sum, is past the range
    std::vector<ForeignAccount> foreignAccounts;
    wxArrayString rateCurrencies;  // the principal currency first
    wxArrayString shareCurrencies; // of the shares held
    int liquidityLine = -1;
    int sharesLine = -1;
    int totalLine = -1;

    bool NeedsRates() const { return rateCurrencies.size() > 1; }
    // The line's index for a kind of total; -1 when absent.
    int FirstLineOf(GlobalLineKind kind) const;
};

// The lines that need no web data, from the accounts of the annual base and the currencies of the
// shares held (one entry per share). Throws wxSQLite3Exception.
GlobalPlan PlanGlobalReport(wxSQLite3Database& annualBase, const wxString& principalCurrency, const wxString& stamp,
                            const wxArrayString& heldShareCurrencies, bool comma);

// What the fetches brought, and the shares held, index for index.
struct GlobalWebData {
    std::vector<std::optional<double>> rates; // at the indexes of the plan's rateCurrencies
    wxArrayString quotes;                     // as fetched, ',' or '.'; empty when missing
    std::vector<int32_t> counts;
    wxArrayString currencies;
};

// Fills the lines that need the rates and quotes, and the totals. A share currency's line adds its
// shares valued by ValueShare, as the instant report and the portfolio show them; the totals add the
// lines as shown. What cannot be valued for want of a rate or a quote, or past what the books hold,
// reads "not available", and so do the totals it enters.
void CompleteGlobalReport(GlobalPlan& plan, const GlobalWebData& web);

// A line's value as its cell shows it: the figure, blank for nought, or "not available".
wxString GlobalValueText(const std::optional<Money>& value, bool comma);

// The rate of a currency among the plan's, when known.
std::optional<double> RateOf(const GlobalPlan& plan, const GlobalWebData& web, const wxString& currency);

// The statement of the account's list: its rows up to the stamp, composite heads and valuation
// rows left out, values bound.
BoundQuery AccountListQuery(const wxString& account, const wxString& stamp);
