// The texts of the account header: today, the balance captions, the inactive mark, the search hint
// and a stocks account's associated current account line.
#include "view/account_header.h"
#include "store/money.h"

#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "store/account_rows.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "store/display_cutoff.h"
#include "store/members_balances.h"

// Works out the texts and figures of the account header as plain values, so nothing here touches
// the window. A stocks account and the other account types take separate branches, and each leaves
// unset the optional texts that only the other one uses. The associated account's projected
// balance comes from its stored settings and rows, and can then be put into the line that names
// that account.
AccountHeaderTexts ComputeAccountHeader(const AccountHeaderInput& input)
{
    AccountHeaderTexts texts;
    texts.todayLabel = ShownDate(input.today, input.dateOrder);
    texts.searchHint = input.builtSearchHint;

    if (input.accountType != kStocksType) {
        texts.statementRadioShown = true;
        texts.balancesBoxShown = true;
        texts.linkedAccountLabel = wxString();
        if (input.realBalances) {
            texts.balancesBoxTitle = _("Balances");
            texts.reconciledLabel = wxString();
        } else {
            texts.balancesBoxTitle = _("Provisional balances");
            texts.reconciledLabel = input.provisionalMark;
        }
        // The branch was chosen by accountType, but this caption follows displayedType, so the two
        // inputs are not interchangeable.
        texts.firstBalanceCaption = input.displayedType == kLifeInsuranceType ? _("Initial") : _("Engaged*");
        texts.accountLabel = input.account;
        if (!input.accountModifiable)
            texts.accountLabel += _(" (Inactive)");
        return texts;
    }

    texts.stocks = true;
    texts.balancesBoxShown = false;
    texts.statementRadioShown = false;
    texts.yearLabel = input.yearText;
    texts.accountLabel = input.account;
    // A text of its own: words replaced inside a translated text would stay English.
    texts.searchHint = _("In Share name, Amounts,\n(full or partial)");
    return texts;
}

wxString AssociatedAccountLine(wxSQLite3Database& annualBase, const wxString& associatedAccount, Money projected,
                               bool comma)
{
    const wxString currency = AccountCurrencyOf(annualBase, associatedAccount);

    wxString tail = _(" - balance: A*mount (C*urrency)");
    // The placeholders are filled in after translation, so each translation must keep "A*mount"
    // and "C*urrency" letter for letter; otherwise the placeholder itself is shown. The account
    // name is joined on later, so these replacements cannot alter it.
    tail.Replace("A*mount", MoneyText(Money(projected), comma));
    tail.Replace("C*urrency", currency);
    return "(" + _("Associated current account: ") + associatedAccount + tail + ")";
}

Money AssociatedAccountProjected(wxSQLite3Database& annualBase, const wxString& associatedAccount,
                                   const CivilDate& today)
{
    const std::optional<AccountSettings> settings = ReadAccountSettings(annualBase, associatedAccount);
    const Money opening = settings ? settings->openingBalance : Money();
    return ComputeMembersBalances(annualBase, {associatedAccount}, opening, today).projected;
}

BalanceLabels DisplayedBalanceLabels(const Balances& balances, const wxString& accountType, Money authorizedLimit,
                                     bool comma, std::optional<wxString> reconciledText)
{
    // Loan and savings accounts reuse the same label slots with other meanings. With 300 open to
    // date and a limit of 500, openFuture carries 500 and projected carries 800, while
    // balances.openFuture and balances.projected are not used.
    if (accountType != kLoanType && accountType != kSavingsType)
        return EditedBalanceLabels(balances, accountType, comma, std::move(reconciledText));
    BalanceLabels labels;
    labels.openToDate = AmountLabelFor(balances.openToDate, comma);
    labels.openFuture = AmountLabelFor(authorizedLimit, comma);
    labels.projected = AmountLabelFor(balances.openToDate + authorizedLimit, comma);
    labels.captions = BalanceLabels::Captions::Enabled;
    labels.reconciled = std::move(reconciledText);
    return labels;
}
