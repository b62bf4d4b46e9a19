// The OK rule of the entry dialog: fields filled in, amount valid, third party not an account.
#include "entry/entry_ok_rule.h"

#include <wx/intl.h>

#include "entry/entry_save.h"
#include "store/account_types.h"
#include "store/instrument_names.h"

ThirdPartyCheck CheckThirdPartyName(const EntryFields& fields)
{
    const wxString tier = wxString(fields.thirdParty).Strip(wxString::leading);
    if (tier.empty())
        return ThirdPartyCheck::Empty;
    const bool account = tier == fields.compte ||
                         (fields.otherAccounts != nullptr && fields.otherAccounts->Index(tier) != wxNOT_FOUND);
    if (!account)
        return ThirdPartyCheck::Acceptable;
    // Another account is named only by a transfer set up, whose other side the save writes: a
    // transfer or investment category alone would save one side.
    if (fields.transferInForce && tier != fields.compte)
        return ThirdPartyCheck::Acceptable;
    return ThirdPartyCheck::AccountName;
}

OkDecision DecideOk(const EntryFields& fields)
{
    OkDecision decision;
    const bool plain = fields.accountType == kCheckingType || fields.accountType == kSavingsType ||
                       fields.accountType == kLifeInsuranceType || fields.accountType == kLoanType;
    const bool pro = fields.accountType == kCheckingProType;
    if (!plain && !pro)
        return decision;
    const ThirdPartyCheck check = CheckThirdPartyName(fields);
    decision.accountNameMessage = check == ThirdPartyCheck::AccountName;
    bool ok = check == ThirdPartyCheck::Acceptable && fields.amount.has_value() && fields.dateChosen &&
              !fields.instrument.empty() && !fields.category.empty();
    if (pro && ok) {
        ok = fields.ledgerNumberValid;
        // A client check of a calendar-year association names its bank.
        if (ok && fields.exerciseStartMonth == 1 &&
            StoredTerm(fields.instrument, fields.termsDisplay, fields.termsEnglish) == kClientCheck)
            ok = !fields.bank.empty();
    }
    decision.ok = ok;
    return decision;
}

wxString AccountNameMessage(const wxString& thirdParty)
{
    wxString text = wxGetTranslation(
        "'*' is the name of an account.\n\nTo credit an account, use the 'Account to account transfer' button.\n"
        "Otherwise, use a different name for the third party, or change the account name (Entry 'Accounts' "
        "in the 'Management' menu).");
    text.Replace("*", thirdParty);
    return text;
}

wxString LineAccountNameMessage(const wxString& thirdParty)
{
    wxString text = wxGetTranslation(
        "'*' is the name of an account.\n\nA line of a composite amount cannot be a transfer: the other "
        "account would receive nothing. Enter the transfer on its own with the 'Account to account transfer' "
        "button, or use a different third party for this line.");
    text.Replace("*", thirdParty);
    return text;
}
