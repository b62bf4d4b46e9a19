// The securities writes that reach the annual base and the general base, run by the crash child.
// Arguments: the general base, the annual base, then what the write needs.
#include "support/crash_ops.h"

#include <wx/wxsqlite3.h>

#include "actions/transaction_removal.h"
#include "securities/securities_entry.h"

namespace {

struct Bases {
    wxSQLite3Database general;
    wxSQLite3Database annual;

    explicit Bases(const std::vector<std::string>& args)
    {
        general.Open(wxString::FromUTF8(args.at(0)), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        annual.Open(wxString::FromUTF8(args.at(1)), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    }
};

// No catalogue is loaded here: the English terms.
RemovalWords EnglishWords()
{
    return RemovalWords::Translated();
}

} // namespace

// A Buy of 5 shares S for 6,00 plus 0,40 of fees in stocks account T, paid from K.
RAVELUND_CRASH_OPERATION(securities_buy)
{
    Bases bases(args);
    SecuritiesTransaction buy;
    buy.compte = "T";
    buy.compteAssocie = "K";
    buy.dateOperation = CivilDate{2024, 5, 20};
    buy.operation = "Buy";
    buy.titre = "S";
    buy.categorie = "Investment";
    buy.quantity = 5;
    buy.cost = Money(600);
    buy.fees = Money(40);
    return SaveNewSecurities(bases.annual, bases.general, buy).outcome == SecuritiesSaveOutcome::Saved ? 0 : 1;
}

// Deletes the securities row of Ordinal args[2] from stocks account T, with its cash row in K.
RAVELUND_CRASH_OPERATION(securities_delete)
{
    Bases bases(args);
    const SecuritiesRemovalResult removed = DeleteSecuritiesMovement(
        bases.annual, bases.general, wxString::FromUTF8(args.at(2)), SecuritiesContext{"T", "K"}, EnglishWords());
    return removed.outcome == ListCommandOutcome::Done ? 0 : 1;
}

// Deletes the cash row of Ordinal args[2] from current account K, which takes its securities row.
RAVELUND_CRASH_OPERATION(securities_cash_delete)
{
    Bases bases(args);
    ListContext context;
    context.account = "K";
    context.today = CivilDate{2024, 6, 30};
    context.thirtyDaysBack = CivilDate{2024, 5, 31};
    const RemovalResult removed = RemoveTransaction(bases.annual, &bases.general, wxString::FromUTF8(args.at(2)),
                                                    context, EnglishWords(), false);
    return removed.outcome == ListCommandOutcome::Done ? 0 : 1;
}
