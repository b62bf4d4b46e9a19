// The account editor's field checks and OK rule.
#include <gtest/gtest.h>

#include "refdata/account_form_rules.h"
#include "store/amounts.h"

namespace {

// The same typed text goes through the three day checks, so their differences stand side by side.
// The day 0 is taken only as a cutoff, 99 gives MonthEnd only as a debit day, and a text with a
// letter is WrongValue for the cutoff but NotANumber for the other two. "-1" is WrongValue for all
// three, so a sign is not handled as a letter. An empty field is Ignored, which is neither an
// acceptance nor a refusal.
TEST(AccountFormRules, DayFields)
{
    struct Case {
        const char* text;
        FieldCheck cutoff;
        FieldCheck debit;
        FieldCheck statement;
    };
    const Case cases[] = {
        {"", FieldCheck::Ignored, FieldCheck::Ignored, FieldCheck::Ignored},
        {"0", FieldCheck::Accepted, FieldCheck::WrongValue, FieldCheck::WrongValue},
        {"1", FieldCheck::Accepted, FieldCheck::Accepted, FieldCheck::Accepted},
        {"31", FieldCheck::Accepted, FieldCheck::Accepted, FieldCheck::Accepted},
        {"32", FieldCheck::WrongValue, FieldCheck::WrongValue, FieldCheck::WrongValue},
        {"99", FieldCheck::WrongValue, FieldCheck::MonthEnd, FieldCheck::WrongValue},
        {"123", FieldCheck::WrongValue, FieldCheck::WrongValue, FieldCheck::WrongValue},
        {"-1", FieldCheck::WrongValue, FieldCheck::WrongValue, FieldCheck::WrongValue},
        {"1a", FieldCheck::WrongValue, FieldCheck::NotANumber, FieldCheck::NotANumber},
        {"x", FieldCheck::WrongValue, FieldCheck::NotANumber, FieldCheck::NotANumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CheckCardCutoffDay(c.text), c.cutoff);
        EXPECT_EQ(CheckCardDebitDay(c.text), c.debit);
        EXPECT_EQ(CheckStatementDay(c.text), c.statement);
        // A card debited at once takes the day 0 as well; nothing else changes.
        EXPECT_EQ(CheckCardDebitDay(c.text, true),
                  wxString(c.text) == "0" ? FieldCheck::Accepted : c.debit);
    }
}

// A rank is checked in two stages: CheckRank judges one field alone while IsSortOrderComplete
// judges the three together, so ranks that are each valid can still be refused as a set.
TEST(AccountFormRules, RanksAndSortOrder)
{
    EXPECT_EQ(CheckRank(""), FieldCheck::Ignored);
    for (const char* good : {"1", "2", "3"})
        EXPECT_EQ(CheckRank(good), FieldCheck::Accepted) << good;
    // The whole text must be one rank: "12" is refused although both its digits are ranks, and "
    // 1" is refused because the leading blank is not trimmed.
    for (const char* bad : {"0", "4", "12", "a", " 1"})
        EXPECT_EQ(CheckRank(bad), FieldCheck::WrongValue) << bad;

    EXPECT_TRUE(IsSortOrderComplete("1", "2", "3"));
    EXPECT_TRUE(IsSortOrderComplete("1", "3", "2"));
    EXPECT_TRUE(IsSortOrderComplete("3", "1", "2"));
    // 2+2+2 equals 1+2+3, so a check on the sum alone would let this through. The three ranks have
    // to be 1, 2 and 3, each used once, in whatever order.
    EXPECT_FALSE(IsSortOrderComplete("2", "2", "2"));
    EXPECT_FALSE(IsSortOrderComplete("1", "1", "3"));
    EXPECT_FALSE(IsSortOrderComplete("1", "2", ""));
    EXPECT_FALSE(IsSortOrderComplete("1", "2", "4"));
}

TEST(AccountFormRules, Months)
{
    long month = 0;
    bool inRange = false;
    EXPECT_TRUE(ReadMonthField("7", month, inRange));
    EXPECT_EQ(month, 7);
    EXPECT_TRUE(inRange);
    // The return value says whether a number was read, and inRange says whether that number is a
    // month. 13 is therefore read successfully but out of range, while an empty or non-numeric
    // text fails the read itself.
    EXPECT_TRUE(ReadMonthField("13", month, inRange));
    EXPECT_FALSE(inRange);
    EXPECT_FALSE(ReadMonthField("", month, inRange));
    EXPECT_FALSE(ReadMonthField("x", month, inRange));

    // The end month is taken in the year after the start, and twelve months is the longest
    // exercise allowed. From 7 to 6 is exactly twelve months, 7 to 7 is thirteen and 7 to 12 is
    // eighteen. January to December is the case that stays within one year, so 1 to 6 runs to the
    // following June and is too long.
    EXPECT_FALSE(ExerciseTooLong(7, 6));
    EXPECT_TRUE(ExerciseTooLong(7, 12));
    EXPECT_TRUE(ExerciseTooLong(7, 7));
    EXPECT_FALSE(ExerciseTooLong(1, 12)); // the calendar year
    EXPECT_TRUE(ExerciseTooLong(1, 6));
}

// An amount field's text as the editor reads it under the point.
std::optional<Money> Typed(std::optional<Money> (*read)(const wxString&, bool, AmountRefusal*), const char* text)
{
    // The null pointer drops the refusal reason: a form field holds only the optional, and a
    // refused text reaches FirstOkBlocker as an empty one.
    return read(text, false, nullptr);
}

// Each amount field is read once as it is typed: the texts it takes, the amount it gives, and the
// reason of a refusal, which OK shows. Both fields read under either mark.
TEST(AccountFormRules, AmountFieldsReadAsTyped)
{
    // The comma flag settles doubtful texts only. With both marks present the last one is the
    // decimal mark, so "1,234.56" gives 123456 cents under either setting, and "21474836,48" is
    // read with a decimal comma even under the point. "1.000" under the comma is one thousand,
    // 100000 cents. The amount of 2147483648 cents is one more than a signed 32-bit integer holds,
    // so it catches a narrowing to that size.
    const struct {
        const char* text;
        bool comma;
        std::optional<int64_t> balance; // cents; none: refused
        std::optional<int64_t> limit;
        AmountRefusal why; // of a refusal
    } cases[] = {
        {"", true, std::nullopt, 0, AmountRefusal::NotAnAmount}, // a blank limit is no limit
        {"1,5", true, 150, 150, {}},
        {"1 500,50", true, 150050, 150050, {}},
        {"30 000", true, 3000000, 3000000, {}},
        {"-12,34", true, -1234, -1234, {}},
        {"1.234,56", true, 123456, 123456, {}},
        {"1,234.56", false, 123456, 123456, {}},
        {"1,234.56", true, 123456, 123456, {}},
        {"1.000", true, 100000, 100000, {}},
        {"-1 234,5", true, -123450, -123450, {}},
        {"21474836,48", false, INT64_C(2147483648), INT64_C(2147483648), {}},
        {"21.474.836,48", true, INT64_C(2147483648), INT64_C(2147483648), {}},
        {"1e3", true, std::nullopt, std::nullopt, AmountRefusal::NotAnAmount},
        {"x", true, std::nullopt, std::nullopt, AmountRefusal::NotAnAmount},
        {"-", true, std::nullopt, std::nullopt, AmountRefusal::NotAnAmount},
        {"1.308,123", true, std::nullopt, std::nullopt, AmountRefusal::TooManyDecimals},
        {"100000000000", true, std::nullopt, std::nullopt, AmountRefusal::TooLarge},
        {"2147483647000", true, std::nullopt, std::nullopt, AmountRefusal::TooLarge},
    };
    // Cents keep a refusal apart from a zero amount: a blank balance stays nullopt while a blank
    // limit becomes 0.
    const auto cents = [](const std::optional<Money>& amount) {
        return amount ? std::optional<int64_t>(amount->Cents()) : std::nullopt;
    };
    for (const auto& c : cases) {
        // The quotes make the empty text and inner blanks visible in a failure message.
        SCOPED_TRACE(std::string("'") + c.text + (c.comma ? "' comma" : "' point"));
        for (const bool balance : {true, false}) {
            const AmountRefusal untouched = static_cast<AmountRefusal>(99); // an amount read leaves why alone
            AmountRefusal why = untouched;
            const std::optional<Money> read = balance ? ReadInitialBalance(c.text, c.comma, &why)
                                                      : ReadAuthorizedLimit(c.text, c.comma, &why);
            EXPECT_EQ(cents(read), balance ? c.balance : c.limit) << (balance ? "balance" : "limit");
            // A refusal must set the row's reason, and a successful read must leave the marker
            // value in place. The blank row goes both ways: as a balance it gives NotAnAmount, as
            // a limit it is read as 0 and the marker stays.
            EXPECT_EQ(why, read ? untouched : c.why) << (balance ? "balance" : "limit");
        }
    }
}

// The starting form of the OK tests, with nothing to block it. Each case takes a new copy and
// spoils it, so the blocker reported comes from that change. A field left out here must be
// acceptable at its default value, or every case built on this form would stop at it.
AccountFormFields CompleteChecking()
{
    AccountFormFields f;
    f.accountType = "Checking";
    f.typeChosen = true;
    f.name = "Courant";
    // This sets a zero amount. Left unset, the optional would count as a refused balance and block
    // OK.
    f.initialBalance = Money();
    f.card.cutoffDay = "25"; // a deferred card, debited on the 5th
    f.card.debitDay = "5";
    f.bank = "Banque";
    f.statement.day = "3";
    // The ranks must be a permutation of 1, 2 and 3, so repeating "1" in the last field is enough
    // to block OK on the sort order.
    f.ranks.byInstrument = "1";
    f.ranks.byDate = "2";
    f.ranks.byAmount = "3";
    return f;
}

TEST(AccountFormRules, CurrentAccountNeedsEveryFieldInOrder)
{
    // The unchanged form has to pass first, otherwise a blocker found below could not be put down
    // to the row's change.
    EXPECT_EQ(FirstOkBlocker(CompleteChecking()), OkBlocker::None);

    struct Case {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so a change can work on
        // nothing but the form it is given.
        void (*change)(AccountFormFields&);
        OkBlocker blocker;
    };
    // Most rows spoil one field. "name before balance" spoils two and expects the name alone,
    // because FirstOkBlocker reports one blocker and the name comes ahead of the balance.
    const Case cases[] = {
        {"name", [](AccountFormFields& f) { f.name.clear(); }, OkBlocker::Name},
        {"name before balance", [](AccountFormFields& f) { f.name.clear(); f.initialBalance = Typed(ReadInitialBalance, ""); }, OkBlocker::Name},
        {"balance", [](AccountFormFields& f) { f.initialBalance = Typed(ReadInitialBalance, ""); }, OkBlocker::InitialBalance},
        {"type", [](AccountFormFields& f) { f.typeChosen = false; }, OkBlocker::Type},
        {"cutoff", [](AccountFormFields& f) { f.card.cutoffDay.clear(); }, OkBlocker::CardCutoffDay},
        {"debit", [](AccountFormFields& f) { f.card.debitDay.clear(); }, OkBlocker::CardDebitDay},
        {"bank", [](AccountFormFields& f) { f.bank.clear(); }, OkBlocker::Bank},
        {"statement", [](AccountFormFields& f) { f.statement.day.clear(); }, OkBlocker::StatementDay},
        {"ranks", [](AccountFormFields& f) { f.ranks.byAmount = "1"; }, OkBlocker::SortOrder},
        {"month start", [](AccountFormFields& f) { f.monthStartValid = false; }, OkBlocker::MonthStart},
        {"month end", [](AccountFormFields& f) { f.monthEndValid = false; }, OkBlocker::MonthEnd},
    };
    for (const Case& c : cases) {
        AccountFormFields f = CompleteChecking();
        c.change(f);
        EXPECT_EQ(FirstOkBlocker(f), c.blocker) << c.what;
    }
    // Month end ticked stands for an empty day.
    AccountFormFields f = CompleteChecking();
    // Without the ticks, these same cleared days are blocked as CardDebitDay and StatementDay in
    // the table above.
    f.card.debitDay.clear();
    f.card.debitMonthEnd = true;
    f.statement.day.clear();
    f.statement.monthEnd = true;
    EXPECT_EQ(FirstOkBlocker(f), OkBlocker::None);
}

// What a field check refuses while typing, OK refuses too: a warned value is never saved.
TEST(AccountFormRules, OkRefusesWhatTheFieldChecksRefuse)
{
    struct Case {
        const char* what;
        void (*change)(AccountFormFields&);
        OkBlocker blocker;
    };
    // A cutoff of 0 lifts the need for a debit day, but one that is typed must still be valid, so
    // 32 and x stay blocked. In the same way, the month end tick does not excuse a statement day
    // of 32, and 99 is refused there although the debit day takes it. A currency needs three
    // letters: "x'y" and "E1R" have the right length but contain something else.
    const Case cases[] = {
        {"cutoff 32", [](AccountFormFields& f) { f.card.cutoffDay = "32"; }, OkBlocker::CardCutoffDay},
        {"cutoff -", [](AccountFormFields& f) { f.card.cutoffDay = "-"; }, OkBlocker::CardCutoffDay},
        {"debit 32", [](AccountFormFields& f) { f.card.debitDay = "32"; }, OkBlocker::CardDebitDay},
        {"debit 0", [](AccountFormFields& f) { f.card.debitDay = "0"; }, OkBlocker::CardDebitDay},
        {"debit x", [](AccountFormFields& f) { f.card.debitDay = "x"; }, OkBlocker::CardDebitDay},
        {"cutoff 0, debit 32", [](AccountFormFields& f) { f.card.cutoffDay = "0"; f.card.debitDay = "32"; },
         OkBlocker::CardDebitDay},
        {"cutoff 0, debit x", [](AccountFormFields& f) { f.card.cutoffDay = "0"; f.card.debitDay = "x"; },
         OkBlocker::CardDebitDay},
        {"statement -1", [](AccountFormFields& f) { f.statement.day = "-1"; }, OkBlocker::StatementDay},
        {"statement 99", [](AccountFormFields& f) { f.statement.day = "99"; }, OkBlocker::StatementDay},
        {"statement 32 with month end", [](AccountFormFields& f) { f.statement.day = "32"; f.statement.monthEnd = true; },
         OkBlocker::StatementDay},
        {"balance -", [](AccountFormFields& f) { f.initialBalance = Typed(ReadInitialBalance, "-"); }, OkBlocker::InitialBalance},
        {"balance 1,2,3", [](AccountFormFields& f) { f.initialBalance = Typed(ReadInitialBalance, "1,2,3"); }, OkBlocker::InitialBalance},
        {"balance too large", [](AccountFormFields& f) { f.initialBalance = Typed(ReadInitialBalance, "1000000000000"); }, OkBlocker::InitialBalance},
        {"balance 1e3", [](AccountFormFields& f) { f.initialBalance = Typed(ReadInitialBalance, "1e3"); }, OkBlocker::InitialBalance},
        {"limit 1,2,3", [](AccountFormFields& f) { f.authorizedLimit = Typed(ReadAuthorizedLimit, "1,2,3"); }, OkBlocker::AuthorizedLimit},
        {"currency x'y", [](AccountFormFields& f) { f.currency = "x'y"; }, OkBlocker::Currency},
        {"currency EU", [](AccountFormFields& f) { f.currency = "EU"; }, OkBlocker::Currency},
        {"currency EURO", [](AccountFormFields& f) { f.currency = "EURO"; }, OkBlocker::Currency},
        {"currency E1R", [](AccountFormFields& f) { f.currency = "E1R"; }, OkBlocker::Currency},
    };
    for (const Case& c : cases) {
        AccountFormFields f = CompleteChecking();
        c.change(f);
        EXPECT_EQ(FirstOkBlocker(f), c.blocker) << c.what;
    }
    // The accepted forms of each field.
    const Case accepted[] = {
        {"debit 99", [](AccountFormFields& f) { f.card.debitDay = "99"; }, OkBlocker::None},
        {"debit 31", [](AccountFormFields& f) { f.card.debitDay = "31"; }, OkBlocker::None},
        // A card debited at once (cutoff 0) needs no debit day, and takes 0 for one.
        {"cutoff 0, no debit day", [](AccountFormFields& f) { f.card.cutoffDay = "0"; f.card.debitDay.clear(); },
         OkBlocker::None},
        {"cutoff 0, debit 0", [](AccountFormFields& f) { f.card.cutoffDay = "0"; f.card.debitDay = "0"; }, OkBlocker::None},
        {"cutoff 00, debit 0", [](AccountFormFields& f) { f.card.cutoffDay = "00"; f.card.debitDay = "0"; },
         OkBlocker::None},
        {"statement 1", [](AccountFormFields& f) { f.statement.day = "1"; }, OkBlocker::None},
        {"balance both marks", [](AccountFormFields& f) { f.initialBalance = Typed(ReadInitialBalance, "-1.234,56"); }, OkBlocker::None},
        {"balance ,50", [](AccountFormFields& f) { f.initialBalance = Typed(ReadInitialBalance, ",50"); }, OkBlocker::None},
        {"limit empty", [](AccountFormFields& f) { f.authorizedLimit = Typed(ReadAuthorizedLimit, ""); }, OkBlocker::None},
        {"limit 2.500,00", [](AccountFormFields& f) { f.authorizedLimit = Typed(ReadAuthorizedLimit, "2.500,00"); }, OkBlocker::None},
        {"currency usd", [](AccountFormFields& f) { f.currency = "usd"; }, OkBlocker::None},
        {"no currency", [](AccountFormFields& f) { f.currency.clear(); }, OkBlocker::None},
    };
    // These rows guard against refusing too much. A cutoff of "00" counts as 0 by its value, which
    // is why a debit day of 0 passes with it, while the same 0 is blocked beside the cutoff of 25.
    // An empty limit is read as a zero amount and not as a refusal. Lower case "usd" and an empty
    // currency both pass.
    for (const Case& c : accepted) {
        AccountFormFields f = CompleteChecking();
        c.change(f);
        EXPECT_EQ(FirstOkBlocker(f), c.blocker) << c.what;
    }
}

TEST(AccountFormRules, StocksAndLifeInsuranceNeedTheirOwnFields)
{
    // The balance, card days, statement day and ranks stay unset, so reaching None below shows
    // that a stocks account is not asked for them. It needs an associated account instead.
    AccountFormFields stocks;
    stocks.accountType = "Stocks";
    stocks.typeChosen = true;
    stocks.name = "PEA";
    stocks.bank = "Banque";
    EXPECT_EQ(FirstOkBlocker(stocks), OkBlocker::AssociatedAccount);
    stocks.associatedAccount = "Courant";
    EXPECT_EQ(FirstOkBlocker(stocks), OkBlocker::None);
    // The bank is cleared only after the form has passed, which shows that it is required for
    // stocks as well.
    stocks.bank.clear();
    EXPECT_EQ(FirstOkBlocker(stocks), OkBlocker::Bank);

    AccountFormFields life;
    life.accountType = "Life Insurance";
    life.typeChosen = true;
    life.name = "Contrat";
    life.bank = "Assureur";
    // Life insurance lies between the two other kinds: it needs an opening balance like a checking
    // account, but no associated account.
    EXPECT_EQ(FirstOkBlocker(life), OkBlocker::InitialBalance);
    life.initialBalance = Typed(ReadInitialBalance, "100");
    EXPECT_EQ(FirstOkBlocker(life), OkBlocker::None); // no card, statement or rank fields
    // The same split as a direct question: a loan has the card and statement fields, life
    // insurance does not.
    EXPECT_FALSE(HasCardAndStatementFields("Life Insurance"));
    EXPECT_TRUE(HasCardAndStatementFields("Loan"));
}

TEST(AccountFormRules, NameTakenIsExact)
{
    wxArrayString accounts;
    accounts.push_back("Courant");
    EXPECT_TRUE(IsAccountNameTaken(accounts, "Courant"));
    // The comparison is case-sensitive, so "courant" is still free beside "Courant".
    EXPECT_FALSE(IsAccountNameTaken(accounts, "courant"));
}

} // namespace
