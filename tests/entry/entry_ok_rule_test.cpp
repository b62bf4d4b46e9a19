// The OK rule of the entry dialog as a table over its fields.
#include <gtest/gtest.h>

#include <optional>

#include "entry/entry_ok_rule.h"

namespace {

// One row of the table. An empty ok means the rule takes no decision, which differs from switching
// OK off; message tells whether the text about an account's name is wanted as well.
struct OkCase {
    const char* name;
    const char* accountType;
    const char* thirdParty;
    const char* instrument;
    const char* category;
    const char* bank;
    int startMonth;
    bool amountValid;
    bool ledgerValid;
    bool transferInForce; // a set-up names the third party
    std::optional<bool> ok;
    bool message;
};

class OkRule : public ::testing::TestWithParam<OkCase> {};

TEST_P(OkRule, Decides)
{
    const OkCase& c = GetParam();
    wxArrayString others, display, english;
    // Only the other accounts are listed. The account being edited, "Courant", reaches the rule
    // through compte, and its name is refused too.
    others.push_back("Livret");
    others.push_back("Joint");
    // Shown and stored terms are paired by position, which is how the rule can recognise "Chèque
    // client" on screen as the stored "Client check".
    display.push_back(wxString::FromUTF8("Chèque client"));
    english.push_back("Client check");
    EntryFields fields;
    fields.accountType = c.accountType;
    fields.compte = "Courant";
    fields.thirdParty = c.thirdParty;
    // An invalid amount is one that is not set; no number stands in for it.
    if (c.amountValid)
        fields.amount = Money(1250);
    // Set in every case, so the date never decides a result here; the test of the missing date
    // does that.
    fields.dateChosen = true;
    fields.instrument = wxString::FromUTF8(c.instrument);
    fields.category = c.category;
    fields.bank = c.bank;
    fields.ledgerNumberValid = c.ledgerValid;
    fields.exerciseStartMonth = c.startMonth;
    fields.transferInForce = c.transferInForce;
    fields.otherAccounts = &others;
    fields.termsDisplay = &display;
    fields.termsEnglish = &english;

    const OkDecision decision = DecideOk(fields);

    // Both sides are optional values: "no decision" equals only "no decision", never false.
    EXPECT_EQ(decision.ok, c.ok);
    EXPECT_EQ(decision.accountNameMessage, c.message);
}

// Each case differs from an accepted one in the field its name tells. A client check on a Pro
// account needs a bank when the exercise starts in January (1) but not in September (9). A third
// party of blanks counts as empty and gives no message, while "  Livret" is still the account. A
// set-up lifts the refusal for other accounts, not for the own name. The message does not wait for
// the other fields: it appears with an invalid amount too.
const OkCase kCases[] = {
    {"Checking", "Checking", "Boulangerie", "Check", "Food", "", 1, true, true, false, true, false},
    {"Savings", "Savings", "Boulangerie", "Check", "Food", "", 1, true, true, false, true, false},
    {"LifeInsurance", "Life Insurance", "Assureur", "Check", "Food", "", 1, true, true, false, true, false},
    {"Loan", "Loan", "Banque", "Check", "Food", "", 1, true, true, false, true, false},
    {"UnknownTypeKeepsOk", "Consolidation", "Boulangerie", "Check", "Food", "", 1, true, true, false, std::nullopt,
     false},
    {"EmptyThirdPartyNoMessage", "Checking", "   ", "Check", "Food", "", 1, true, true, false, false, false},
    {"InvalidAmount", "Checking", "Boulangerie", "Check", "Food", "", 1, false, true, false, false, false},
    {"NoInstrument", "Checking", "Boulangerie", "", "Food", "", 1, true, true, false, false, false},
    {"NoCategory", "Checking", "Boulangerie", "Check", "", "", 1, true, true, false, false, false},
    {"LedgerIgnoredOutsidePro", "Checking", "Boulangerie", "Check", "Food", "", 1, true, false, false, true, false},
    {"ProLedgerInvalid", "Checking Pro", "Client", "Check", "Sales", "", 1, true, false, false, false, false},
    {"ProClientCheckCalendarNeedsBank", "Checking Pro", "Client", "Chèque client", "Sales", "", 1, true, true, false,
     false, false},
    {"ProClientCheckCalendarWithBank", "Checking Pro", "Client", "Chèque client", "Sales", "BNP", 1, true, true,
     false, true, false},
    {"ProClientCheckFiscalNoBank", "Checking Pro", "Client", "Chèque client", "Sales", "", 9, true, true, false,
     true, false},
    {"OwnNameRefused", "Checking", "Courant", "Check", "Food", "", 1, true, true, false, false, true},
    {"OtherAccountRefused", "Checking", "Livret", "Check", "Food", "", 1, true, true, false, false, true},
    {"LeadingBlanksStillAnAccount", "Checking", "  Livret", "Check", "Food", "", 1, true, true, false, false, true},
    // Another account is a transfer's third party once a set-up names it, whatever the category shows.
    {"AccountWithTransfer", "Checking", "Livret", "Transfer sent", "Account to account transfer", "", 1, true, true,
     true, true, false},
    {"AccountWithBuyUp", "Life Insurance", "Livret", "Buy up", "Investment:Buy up", "", 1, true, true, true, true,
     false},
    {"AccountWithAdvance", "Life Insurance", "Joint", "Advance", "Investment:Advance", "", 1, true, true, true, true,
     false},
    {"AccountWithLoanTransfer", "Loan", "Joint", "Transfer sent", "Loan acct to current acct", "", 1, true, true, true,
     true, false},
    // Without one, a transfer's category or an investment's would save one side only.
    {"AccountWithTransferCategoryAlone", "Checking", "Livret", "Transfer sent", "Account to account transfer", "", 1,
     true, true, false, false, true},
    {"AccountWithAdvanceAlone", "Life Insurance", "Livret", "Advance", "Investment:Advance", "", 1, true, true, false,
     false, true},
    {"AccountWithBuyUpAlone", "Checking", "Joint", "Transfer sent", "Investment:Buy up", "", 1, true, true, false,
     false, true},
    {"OwnNameEvenInATransfer", "Checking", "Courant", "Transfer sent", "Account to account transfer", "", 1, true, true,
     true, false, true},
    {"AccountNameMessageEvenWithEmptyAmount", "Savings", "Joint", "Check", "Food", "", 1, false, true, false, false,
     true},
};

// The case name becomes part of the test's name, so it must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, OkRule, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every field filled in but the date, or but the amount: OK stays off.
TEST(OkRuleFields, NoDateOrNoAmountKeepsOkOff)
{
    // The account list and the term lists are not filled in: OK can still come on, so a plain
    // check to a third party needs none of them.
    EntryFields fields;
    fields.accountType = "Checking";
    fields.compte = "Courant";
    fields.thirdParty = "Boulangerie";
    fields.instrument = "Check";
    fields.category = "Food";
    fields.amount = Money(1250);
    // Comparing with false asks for a decision against OK; an undecided result would fail.
    EXPECT_EQ(DecideOk(fields).ok, false) << "no date";
    fields.dateChosen = true;
    // The accepted state in between shows that the date alone held OK back, and that the amount
    // alone does so below.
    EXPECT_EQ(DecideOk(fields).ok, true);
    fields.amount.reset();
    EXPECT_EQ(DecideOk(fields).ok, false) << "no amount";
}

TEST(OkRuleMessage, NamesTheAccount)
{
    // Only the opening is compared, so the rest of the message can change without touching this
    // test.
    EXPECT_TRUE(AccountNameMessage("Livret").StartsWith("'Livret' is the name of an account."));
}

} // namespace
