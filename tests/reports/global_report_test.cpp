// The global report's figures on real bases: account values at the opening moment, the plan of
// lines, and the completion from rates and quotes.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "actions/transaction_list_modes.h"
#include "refdata/account_fixture.h"
#include "reports/global_report.h"
#include "securities/portfolio_report.h"
#include "securities/share_values.h"
#include "store/general_base.h"
#include "support/values.h"

namespace {

// Every report in the fixture's tests is planned as of this moment. Rows carry a bare date, so a
// row of 2026-05-14 is in although its day is not over at 09:05, and one of 2026-05-15 is out.
// Moving this date means rechecking the row dates throughout the tests.
const wxString kStamp = "2026-05-14T09:05:07";

// One row of Mouvements in the order the initializer lists below use. The amount is positive cents
// and the direction gives its sign: "C" adds to the balance, "D" takes from it. For a composite,
// nature tells the head ("Global") from its parts ("Detail"), and the note carries the text they
// share.
struct Row {
    const char* account;
    const char* date;
    const char* instrument;
    const char* direction;
    long long cents;
    const char* nature;
    const char* note;
};

// A typical test deletes the accounts, inserts its own with Account and Rows, calls Plan,
// completes the plan with hand-made web data and compares the whole report through Lines. No rate
// or quote is fetched, so the expected figures can be worked out by hand.
class GlobalReportFigures : public AnnualBaseFixture {
protected:
    // Inserts the account in the full list and, for any type but Consolidation, in the table that
    // holds opening balances as well. A Consolidation account has no balance of its own here, so
    // its opening argument is ignored.
    void Account(const char* name, const char* type, int rank, const char* currency, long long opening)
    {
        wxSQLite3Statement all =
            base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, ?, ?, ?)");
        all.Bind(1, name);
        all.Bind(2, type);
        all.Bind(3, rank);
        all.Bind(4, currency);
        all.ExecuteUpdate();
        if (wxString(type) == "Consolidation")
            return;
        wxSQLite3Statement current =
            base.PrepareStatement("INSERT INTO ComptesCourants (Compte, SoldeInitial, Type, Currency) VALUES (?, ?, ?, ?)");
        current.Bind(1, name);
        // The 64-bit wrapper is needed for openings such as 9000000000000 cents, which an int
        // could not carry.
        current.Bind(2, wxLongLong(opening));
        current.Bind(3, type);
        current.Bind(4, currency);
        current.ExecuteUpdate();
    }

    // Both date columns get the same date, so these tests do not tell the booking date from the
    // operation date. Note and Nature are bound in the reverse order of the struct's fields,
    // following the column list of the insert.
    void Rows(std::initializer_list<Row> rows)
    {
        for (const Row& r : rows) {
            wxSQLite3Statement insert = base.PrepareStatement(
                "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
                "Montant, Categorie, Rapprochement, Note, Nature) VALUES (?, ?, ?, ?, 'Shop', ?, ?, '', '', ?, ?)");
            insert.Bind(1, r.account);
            insert.Bind(2, r.date);
            insert.Bind(3, r.date);
            insert.Bind(4, r.instrument);
            insert.Bind(5, r.direction);
            insert.Bind(6, wxLongLong(r.cents));
            insert.Bind(7, r.note);
            insert.Bind(8, r.nature);
            insert.ExecuteUpdate();
        }
    }

    // The principal currency is fixed to EUR. An empty shareCurrencies stands for a person holding
    // no shares, and the plan then has no share lines and no separate liquidity line.
    GlobalPlan Plan(const wxArrayString& shareCurrencies = {}, bool comma = true)
    {
        return PlanGlobalReport(base, "EUR", kStamp, shareCurrencies, comma);
    }

    // Flattens the plan to one "label=value#count" line each, so that a single comparison checks
    // order, labels, values and counts together. A line still waiting for web data comes out as
    // "=#", and a total has nothing after its "#".
    static wxString Lines(const GlobalPlan& plan)
    {
        wxString text;
        for (const GlobalLine& line : plan.lines)
            text += line.label + "=" + GlobalValueText(line.value, plan.comma) + "#" + line.count + "\n";
        return text;
    }
};

TEST_F(GlobalReportFigures, PrincipalCurrencyOnlyIsCompleteAtOnce)
{
    // The comparisons below cover the complete list of lines, so an account left over from the
    // fixture's base would add a line and break them.
    base.ExecuteUpdate("DELETE FROM TousLesComptes");
    base.ExecuteUpdate("DELETE FROM ComptesCourants");
    Account("Courant", "Checking", 1, "EUR", 100000);
    Account("Tous", "Consolidation", 2, "EUR", 0);
    Account("Livret", "Savings", 3, "EUR", 50000);
    Account("PEA", "Stocks", 4, "EUR", 0);
    Rows({
        {"Courant", "2026-05-13", "Check", "D", 20000, "", ""},
        {"Courant", "2026-05-14", "Transfer", "C", 5000, "", ""}, // today counts
        {"Courant", "2026-05-15", "Check", "D", 3000, "", ""},    // tomorrow does not
        // A composite counts once, by its head row.
        {"Courant", "2026-04-02", "Card debit", "D", 12000, "Global", "Composite 1"},
        {"Courant", "2026-04-02", "Card debit", "D", 7000, "Detail", "Composite 1"},
        {"Courant", "2026-04-02", "Card debit", "D", 5000, "Detail", "Composite 1"},
        {"Courant", "2026-04-03", "Update value", "C", 99900, "", "Recorded value: 999,00"},
    });
    // The 3 rows counted for Courant are the check of 13 May, the transfer of 14 May and the
    // composite's head. The two details, the row of 15 May and the "Update value" row enter
    // neither the count nor the balance.
    GlobalPlan plan = Plan();
    EXPECT_FALSE(plan.NeedsRates());
    // Empty web data is enough here, since no foreign account or share asks for a rate or a quote.
    CompleteGlobalReport(plan, GlobalWebData{});
    // 1000 - 200 + 50 - 120; the Consolidation account and the stocks account take no line.
    EXPECT_EQ(Lines(plan), "Courant=730,00#3\n"
                           "Livret=500,00#0\n"
                           "Total value (EUR)=1230,00#\n");
    EXPECT_EQ(plan.liquidityTotal, Money(123000));
    // With no shares held there is no "Total liquidity" line, so the grand total follows the two
    // accounts directly, at index 2.
    EXPECT_EQ(plan.lines[2].kind, GlobalLineKind::TotalValue);
    // Under the point, as a person may choose it.
    GlobalPlan pointed = Plan({}, false);
    CompleteGlobalReport(pointed, GlobalWebData{});
    EXPECT_EQ(Lines(pointed), "Courant=730.00#3\n"
                              "Livret=500.00#0\n"
                              "Total value (EUR)=1230.00#\n");
}

// A valuation replaces the balance instead of adding to it, and the latest one up to the stamp
// wins whatever the insertion order. Without any, the opening 800,00 stands and the 100,00 deposit
// is counted but not added. The counts also differ by kind: a "Year-end value" row is counted, an
// "Update value" row is not.
TEST_F(GlobalReportFigures, LifeInsuranceIsItsLatestRecordedValue)
{
    struct Case {
        const char* name;
        std::vector<Row> rows;
        const char* value;
        const char* count;
    };
    const std::vector<Case> cases = {
        {"no valuation: the opening balance", {{"Vie", "2026-02-01", "Deposit", "C", 10000, "", ""}}, "800,00", "1"},
        {"the later update",
         {{"Vie", "2026-03-01", "Update value", "C", 120000, "", "Recorded value: 1200,00"},
          {"Vie", "2026-04-01", "Update value", "C", 125000, "", "Recorded value: 1250,00"},
          {"Vie", "2026-02-01", "Deposit", "C", 10000, "", ""}},
         "1250,00", "1"},
        {"a year-end value after an update",
         {{"Vie", "2026-01-10", "Update value", "C", 120000, "", "Recorded value: 1200,00"},
          {"Vie", "2026-01-31", "Year-end value", "C", 130000, "", "Recorded value: 1300,00"}},
         "1300,00", "1"},
        {"an update after today is not yet known",
         {{"Vie", "2026-03-01", "Update value", "C", 120000, "", "Recorded value: 1200,00"},
          {"Vie", "2026-06-01", "Update value", "C", 150000, "", "Recorded value: 1500,00"}},
         "1200,00", "0"},
        {"a note in another language: the row's amount",
         {{"Vie", "2026-03-01", "Update value", "C", 111100, "", "Valeur: 1111,00"}}, "1111,00", "0"},
    };
    for (const Case& c : cases) {
        // All cases run on the same base, so the movements must go as well as the accounts;
        // otherwise a valuation from one case would decide the value of the next.
        base.ExecuteUpdate("DELETE FROM TousLesComptes");
        base.ExecuteUpdate("DELETE FROM ComptesCourants");
        base.ExecuteUpdate("DELETE FROM Mouvements");
        Account("Vie", "Life Insurance", 1, "EUR", 80000);
        for (const Row& row : c.rows)
            Rows({row});
        const GlobalPlan plan = Plan();
        // Stops the test before lines[0] is read from an empty plan.
        ASSERT_FALSE(plan.lines.empty()) << c.name;
        EXPECT_EQ(GlobalValueText(plan.lines[0].value, plan.comma), c.value) << c.name;
        EXPECT_EQ(plan.lines[0].count, c.count) << c.name;
    }
}

TEST_F(GlobalReportFigures, ForeignAccountAndSharesWaitForRatesAndQuotes)
{
    base.ExecuteUpdate("DELETE FROM TousLesComptes");
    base.ExecuteUpdate("DELETE FROM ComptesCourants");
    Account("Courant", "Checking", 1, "EUR", 100000);
    Account("Dollars", "Checking", 2, "USD", 12345);
    Account("Sterling", "Savings", 3, "GBP", 10000);
    Rows({{"Dollars", "2026-05-01", "Transfer", "C", 10000, "", ""}});

    // One entry per share held, not per currency: the second and third shares are both in USD. The
    // plan must reduce these to distinct currencies.
    wxArrayString held;
    held.Add("EUR");
    held.Add("USD");
    held.Add("USD");
    GlobalPlan plan = Plan(held);
    // USD is wanted by an account and by two shares but is listed once. The order matters, because
    // the rates handed back later are matched to this list by position.
    EXPECT_EQ(wxJoin(plan.rateCurrencies, '|'), "EUR|USD|GBP");
    EXPECT_EQ(wxJoin(plan.shareCurrencies, '|'), "EUR|USD");
    // The reserved lines, the liquidity total, a line per share currency, the shares total, the total.
    EXPECT_EQ(Lines(plan), "Courant=1000,00#0\n=#\n=#\n=#\n=#\n=#\n=#\n=#\n");
    // Indexes 0 to 2 are the accounts, 3 the liquidity total, 4 and 5 the EUR and USD shares, 6
    // their total and 7 the grand total. The places are fixed at planning time, and completion
    // fills them without moving any line.
    EXPECT_EQ(plan.liquidityLine, 3);
    EXPECT_EQ(plan.sharesLine, 6);
    EXPECT_EQ(plan.totalLine, 7);

    // Two sets of parallel arrays: rates follow plan.rateCurrencies, while quotes, counts and
    // currencies have one entry per share. The quotes mix a decimal comma and a decimal point, and
    // both must be read.
    GlobalWebData web;
    web.rates = {1.0, 0.9, 1.17};
    web.quotes.Add("45,67");
    web.quotes.Add("1234,50");
    web.quotes.Add("10.01");
    web.counts = {10, 2, 3};
    web.currencies = held;
    // The totals add the converted lines: 1000,00 + 201,10 + 117,00 = 1318,10 for the liquidity,
    // 456,70 + 2249,12 = 2705,82 for the shares, and together 4023,92. A foreign line keeps its
    // own-currency amount in the label and shows the EUR amount as its value.
    CompleteGlobalReport(plan, web);
    // 223,45 USD x 0.9 = 201,105 truncated; 100 GBP x 1.17; 2 x 1234.50 + 3 x 10.01 USD x 0.9.
    EXPECT_EQ(Lines(plan), "Courant=1000,00#0\n"
                           "Dollars 223,45 (USD)=201,10#1\n"
                           "Sterling 100,00 (GBP)=117,00#0\n"
                           "Total liquidity (EUR)=1318,10#\n"
                           "Share values 456,70 (EUR)=456,70#\n"
                           "Share values 2499,03 (USD)=2249,12#\n"
                           "Total shares (EUR)=2705,82#\n"
                           "Total value (EUR)=4023,92#\n");
}

// The shares' total adds the lines as they are shown, each cut to the cent: 1,005 EUR shows 1,00
// and 1,01 USD at 0.9 shows 0,90, so the total is 1,90 (not 1,914 cut once to 1,91).
TEST_F(GlobalReportFigures, TheSharesTotalIsTheSumOfItsLines)
{
    base.ExecuteUpdate("DELETE FROM TousLesComptes");
    base.ExecuteUpdate("DELETE FROM ComptesCourants");
    Account("Courant", "Checking", 1, "EUR", 100000);
    wxArrayString held;
    held.Add("EUR");
    held.Add("USD");
    GlobalPlan plan = Plan(held);
    GlobalWebData web;
    // The only account is in EUR, so the USD rate is wanted for the shares alone.
    web.rates = {1.0, 0.9};
    web.quotes.Add("1,005");
    web.quotes.Add("1,01");
    web.counts = {1, 1};
    web.currencies = held;
    CompleteGlobalReport(plan, web);
    EXPECT_EQ(Lines(plan), "Courant=1000,00#0\n"
                           "Total liquidity (EUR)=1000,00#\n"
                           "Share values 1,00 (EUR)=1,00#\n"
                           "Share values 1,01 (USD)=0,90#\n"
                           "Total shares (EUR)=1,90#\n"
                           "Total value (EUR)=1001,90#\n");
}

// Five held shares, long accented names, values up to 99 999 890 000,01: the global report's share
// line and shares total, the instant report's total and the portfolio's total are one figure, the
// sum of the rows as shown. By hand: 999 999 x 99 999,99 = 99 999 890 000,01; 3 x 12,345 = 37,035
// shown 37,03; 7 x 0,295 = 2,065 shown 2,06; 0,29; 999 999 x 15,125 = 15 124 984,875 shown
// 15 124 984,87; together 100 015 015 024,26 (their unrounded sum would cut to ,27).
TEST_F(GlobalReportFigures, EveryWindowShowsTheSharesAtOneFigure)
{
    base.ExecuteUpdate("DELETE FROM TousLesComptes");
    base.ExecuteUpdate("DELETE FROM ComptesCourants");
    Account("Courant", "Checking", 1, "EUR", 0);
    // The shown text is count times quote cut to the cent, never rounded up: 3 x 12,345 = 37,035
    // gives 37,03. The same strings are checked against the rows of both the instant report and
    // the portfolio.
    const struct {
        const char* name;
        int32_t count;
        const char* quote; // as fetched
        const char* shown;
    } shares[] = {
        {"Compagnie Générale des Établissements Thermiques", 999999, "99999,99", "99999890000,01"},
        {"Société Européenne d'Équipements Hydrauliques SA", 3, "12,345", "37,03"},
        {"Crédit Agricole Mutuel de l'Île-de-France Réuni", 7, "0,295", "2,06"},
        {"Fédération Française des Coopératives Laitières", 1, "0,29", "0,29"},
        {"Électricité Générale des Pyrénées Orientales SA", 999999, "15,125", "15124984,87"},
    };
    const wxString whole = "100015015024,26";
    wxArrayString names, currencies, exchanges, quotes, pamps;
    std::vector<QuoteTime> times;
    std::vector<int32_t> counts;
    for (const auto& share : shares) {
        // The names hold accented letters as UTF-8 bytes; a plain conversion from const char*
        // would read them in the current locale and could garble them.
        names.Add(wxString::FromUTF8(share.name));
        currencies.Add("EUR");
        exchanges.Add("NYSE");
        times.push_back(QuoteTime{CivilDate{2025, 3, 7}, "11h15", "EDT"});
        quotes.Add(share.quote);
        pamps.Add("0");
        counts.push_back(share.count);
    }

    GlobalPlan plan = Plan(currencies);
    GlobalWebData web;
    web.rates = {1.0};
    web.quotes = quotes;
    web.counts = counts;
    web.currencies = currencies;
    CompleteGlobalReport(plan, web);
    // All five shares are in EUR, so one share line follows the liquidity total, and the shares
    // total comes right after it with the same figure.
    EXPECT_EQ(plan.lines[static_cast<size_t>(plan.liquidityLine + 1)].label, "Share values " + whole + " (EUR)");
    EXPECT_EQ(GlobalValueText(plan.lines[static_cast<size_t>(plan.liquidityLine + 1)].value, plan.comma), whole);
    EXPECT_EQ(GlobalValueText(plan.lines[static_cast<size_t>(plan.sharesLine)].value, plan.comma), whole);

    wxArrayString rateCurrencies = TextArray({"EUR"});
    std::vector<double> rates = {1.0};
    // The instant report takes its inputs by pointer. Giving it a copy keeps the quotes as fetched
    // for the portfolio below.
    wxArrayString instantQuotes = quotes;
    const InstantReport instant = BuildInstantReport(
        {&rateCurrencies, &rates, &currencies, &exchanges, &names, &counts, &times, &instantQuotes});
    // The loop below indexes the rows by share, so a wrong row count has to end the test first.
    ASSERT_EQ(instant.rows.size(), std::size(shares));
    for (size_t i = 0; i < std::size(shares); ++i)
        EXPECT_EQ(InstantReportValueText(instant.rows[i].principalValue, true), shares[i].shown) << shares[i].name;
    EXPECT_EQ(ShownTotalText(instant.total, true, true), whole);

    PortfolioInputs portfolio;
    portfolio.names = names;
    portfolio.pamps = pamps;
    portfolio.counts = counts;
    portfolio.currencies = currencies;
    portfolio.quotes = quotes;
    portfolio.quoteTimes = times;
    portfolio.rateCurrencies = rateCurrencies;
    portfolio.rates = {1.0};
    // Here too the total must be the sum of the rows as cut, which is why the rows and the total
    // are both checked against the same hand-worked figures.
    const PortfolioValuation valuation = ValuePortfolio(portfolio);
    for (size_t i = 0; i < std::size(shares); ++i)
        EXPECT_EQ(PortfolioCellText(valuation.rows[i].converted, true), shares[i].shown) << shares[i].name;
    EXPECT_EQ(PortfolioTotalText(valuation.totalValue, true), whole);
}

// A missing rate or quote must never be read as zero, and a total must not be given for only some
// of its parts. One unknown line therefore makes its subtotal and the grand total "not available".
TEST_F(GlobalReportFigures, WhatCannotBeValuedIsNotAvailable)
{
    base.ExecuteUpdate("DELETE FROM TousLesComptes");
    base.ExecuteUpdate("DELETE FROM ComptesCourants");
    Account("Courant", "Checking", 1, "EUR", 100000);
    Account("Dollars", "Checking", 2, "USD", 10000);
    wxArrayString held;
    held.Add("EUR");
    held.Add("USD");
    GlobalPlan plan = Plan(held);
    GlobalWebData web;
    // EUR has its rate and USD has none. The USD labels can still show 100,00 and 12,50, which
    // need no rate, but their EUR values cannot be given. The EUR share fails the other way: it
    // has a rate but no quote, so its label has no amount either.
    web.rates = {1.0, std::nullopt};
    web.quotes.Add(""); // the page never showed it
    web.quotes.Add("12,5");
    web.counts = {4, 1};
    web.currencies = held;
    CompleteGlobalReport(plan, web);
    EXPECT_EQ(Lines(plan), "Courant=1000,00#0\n"
                           "Dollars 100,00 (USD)=not available#0\n"
                           "Total liquidity (EUR)=not available#\n"
                           "Share values not available (EUR)=not available#\n"
                           "Share values 12,50 (USD)=not available#\n"
                           "Total shares (EUR)=not available#\n"
                           "Total value (EUR)=not available#\n");
}

TEST_F(GlobalReportFigures, SharesWithoutForeignAccountsShowTheLiquidityAtOnce)
{
    base.ExecuteUpdate("DELETE FROM TousLesComptes");
    base.ExecuteUpdate("DELETE FROM ComptesCourants");
    // Balances beyond 32 bits.
    Account("Courant", "Checking", 1, "EUR", 9000000000000LL);
    Account("Livret", "Savings", 2, "EUR", 9000000000000LL);
    wxArrayString held;
    held.Add("EUR");
    GlobalPlan plan = Plan(held);
    // Index 2 follows the two accounts. Both are in EUR, so this total is already filled before
    // any web data arrives, whereas a foreign account would leave it blank until completion.
    EXPECT_EQ(plan.lines[2].label, "Total liquidity (EUR)");
    // Each account holds 9000000000000 cents, that is 90000000000,00, and the two add up to
    // 180000000000,00.
    EXPECT_EQ(GlobalValueText(plan.lines[2].value, plan.comma), "180000000000,00");
    GlobalWebData web;
    web.rates = {1.0};
    web.quotes.Add("2");
    web.counts = {5};
    web.currencies = held;
    CompleteGlobalReport(plan, web);
    // Five shares at 2 add 10,00 to the liquidity. The grand total is the last line of the plan.
    EXPECT_EQ(GlobalValueText(plan.lines.back().value, plan.comma), "180000000010,00");
}

// An account whose rows, or whose opening and rows, add up past what the books hold reads "not
// available", with its rows counted, and so do the totals it is part of; the other accounts keep
// their figures, and no base error is raised.
TEST_F(GlobalReportFigures, AnAccountPastTheBooksRangeIsNotAvailable)
{
    base.ExecuteUpdate("DELETE FROM TousLesComptes");
    base.ExecuteUpdate("DELETE FROM ComptesCourants");
    const long long huge = 5000000000000000000LL; // two of them pass 64-bit cents
    Account("Courant", "Checking", 1, "EUR", 100000);
    Account("Rows", "Checking", 2, "EUR", 0);
    Account("Opening", "Savings", 3, "EUR", huge);
    Account("Dollars", "Checking", 4, "USD", 0);
    Rows({
        {"Rows", "2026-05-01", "Transfer", "C", huge, "", ""},
        {"Rows", "2026-05-02", "Transfer", "C", huge, "", ""},
        {"Opening", "2026-05-02", "Transfer", "C", huge, "", ""},
        {"Dollars", "2026-05-01", "Transfer", "C", huge, "", ""},
        {"Dollars", "2026-05-02", "Transfer", "C", huge, "", ""},
    });
    GlobalPlan plan;
    // The plan is declared outside the macro so that it can be completed afterwards. SQLite's own
    // SUM raises an error when integers overflow, so planning must get past such an account
    // without letting an exception out.
    ASSERT_NO_THROW(plan = Plan());
    GlobalWebData web;
    web.rates = {1.0, 0.9};
    CompleteGlobalReport(plan, web);
    // Rows fails on its movements alone, Opening only once its opening is added to its single row,
    // and Dollars before any conversion, so its label has no amount either. Courant is untouched.
    EXPECT_EQ(Lines(plan), "Courant=1000,00#0\n"
                           "Rows=not available#2\n"
                           "Opening=not available#1\n"
                           "Dollars not available (USD)=not available#2\n"
                           "Total value (EUR)=not available#\n");
    // The total is left empty instead of holding a partial sum of the accounts that could be
    // valued.
    EXPECT_FALSE(plan.liquidityTotal);
}

// The list follows the same selection as the balances: rows up to the stamp's day, a composite by
// one row only, and no "Update value" rows. Rows of another account stay out.
TEST_F(GlobalReportFigures, TheAccountListRunsUpToTheStamp)
{
    Rows({
        {"Courant", "2026-05-14", "Check", "D", 100, "", ""},
        {"Courant", "2026-05-15", "Check", "D", 200, "", ""},
        {"Courant", "2026-04-02", "Card debit", "D", 300, "Global", "C1"},
        {"Courant", "2026-04-02", "Card debit", "D", 300, "Detail", "C1"},
        {"Courant", "2026-04-03", "Update value", "C", 400, "", ""},
        {"Other", "2026-04-03", "Check", "D", 500, "", ""},
    });
    wxSQLite3Statement statement = PrepareBound(base, AccountListQuery("Courant", kStamp));
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    wxString amounts;
    // The amounts are joined in the order the query returns them, so the check also covers the
    // sort: 2 April (300) comes before 14 May (100).
    while (rows.NextRow())
        amounts += rows.GetAsString("Montant") + "|";
    EXPECT_EQ(amounts, "300|100|");
    // A name with a quote is a bound value like any other.
    EXPECT_NO_THROW(ValueAccountAt(base, "L'épargne", "Savings", kStamp));
}

// A stamp without its time shows its date alone; its seconds are never shown.
TEST(GlobalReportText, StampWithoutTimeOrSeconds)
{
    EXPECT_EQ((GlobalStamp{"2026-05-14"}).Shown(1), "14-05-2026");
    EXPECT_EQ((GlobalStamp{"2026-05-14T23:59"}).Shown(2), "05-14-2026 23h59");
}

TEST(GlobalReportText, StampAndCents)
{
    // The argument selects the date order: 0 is year first, 1 is day first and 2 is month first.
    // The time is the same in all three, with "h" between hours and minutes.
    EXPECT_EQ((GlobalStamp{"2026-05-14T09:05:07"}).Shown(1), "14-05-2026 09h05");
    EXPECT_EQ((GlobalStamp{"2026-05-14T09:05:07"}).Shown(0), "2026-05-14 09h05");
    EXPECT_EQ((GlobalStamp{"2026-05-14T09:05:07"}).Shown(2), "05-14-2026 09h05");
    struct Case {
        double cents;
        int64_t truncated;
    };
    // In binary, 0.29 * 100 comes out just under 29, so a bare cast would give 28; the expected 29
    // requires a small tolerance before the cut. Real halves are still cut toward zero on both
    // sides, 11110.5 to 11110 and -11110.5 to -11110, and a NaN gives 0.
    for (const Case& c : {Case{0.29 * 100, 29}, Case{11110.5, 11110}, Case{-11110.5, -11110}, Case{12345 * 0.9, 11110},
                          Case{0.0 / 0.0, 0}})
        EXPECT_EQ(TruncatedCents(c.cents), Money(c.truncated)) << c.cents;
    // A value no 64 bits of cents hold is refused, not shown as the largest figure.
    for (double beyond : {1e19, -1e19, 1.0 / 0.0})
        EXPECT_THROW(TruncatedCents(beyond), MoneyOverflow) << beyond;
}

TEST(GlobalReportShares, ASharesWithoutCurrencyOrExchangeIsRefused)
{
    // Declared before the database and so destroyed after it, which lets the base close while its
    // folder still exists.
    TempFolder folder;
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    CreateGeneralBaseTables(general);
    // An empty table lacks nothing, so a person without shares is not refused.
    EXPECT_FALSE(SharesLackCurrencyOrExchange(general));
    general.ExecuteUpdate("INSERT INTO Titres (Nom, Devise, Bourse, Nombre) VALUES ('Alpha', 'EUR', 'Euronext', 3)");
    EXPECT_FALSE(SharesLackCurrencyOrExchange(general));
    // An empty text, an explicit NULL and a column left out of the insert must all count as
    // missing, for either field. The complete share Alpha stays in the table, which shows that one
    // incomplete share is enough.
    for (const char* insert : {"INSERT INTO Titres (Nom, Devise, Bourse) VALUES ('B', '', 'NYSE')",
                               "INSERT INTO Titres (Nom, Devise, Bourse) VALUES ('B', NULL, 'NYSE')",
                               "INSERT INTO Titres (Nom, Devise, Bourse) VALUES ('B', 'USD', '')",
                               "INSERT INTO Titres (Nom, Devise) VALUES ('B', 'USD')"}) {
        general.ExecuteUpdate(insert);
        EXPECT_TRUE(SharesLackCurrencyOrExchange(general)) << insert;
        // Removes the incomplete share so that the next insert is judged on its own; if it stayed,
        // every later check would pass because of it.
        general.ExecuteUpdate("DELETE FROM Titres WHERE Nom = 'B'");
    }
}

} // namespace
