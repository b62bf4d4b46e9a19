// Saving, deleting and ordering accounts on a fixture base: the six save paths, what a rename
// reaches, refusals that write nothing, and failures that roll back and leave the lists alone.
#include <gtest/gtest.h>

#include "account_fixture.h"
#include "refdata/account_form_rules.h"
#include "refdata/account_save.h"
#include "store/reference_lists.h"

namespace {

// Runs the account save, delete and ordering functions on a seeded annual base, then checks the
// rows they leave and the name lists they give back. SetUp stores four accounts with ranks 0 to 3
// and fills the lists to match. A test builds a request with Modify or NewCurrent, or by hand,
// edits the form and passes it to Save, which, like Delete and Order, hands over the current lists
// and takes the returned ones into kept, so a second call in the same test starts from the first
// one's result. Refusals and failures are checked by comparing a DumpBase text from before and
// after.
class AccountSaveTest : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        // Google Test calls only the overriding SetUp, so the parent's has to be called by hand,
        // and before the inserts, which run on the inherited base.
        AnnualBaseFixture::SetUp();
        // Ranks run through both account tables as one sequence: Courant 0 and Prêt 1 in
        // ComptesCourants, PEA 2 and CTO 3 in ComptesTitres, with all four repeated in
        // TousLesComptes. Amounts are in cents, so 10000 is 100.00. PremierJourReleve,
        // MajLifeInsurance and PEA's valuation hold distinct values because later tests check that
        // an edit or a rename keeps them.
        RunSqlScript(base, R"(
INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, RANK, Type, Etablissement, NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, RankDateOperation, RankMontant, MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, Currency, AuthorizedLimit, PremierJourReleve, MajLifeInsurance) VALUES ('Courant', 10000, '0', '99', 0, 'Checking', 'Banque', '123', 'Y', 'Y', 'Y', '15', 1, 2, 3, 1, 12, 'N', 'N', 'EUR', 0, '05', 'M');
INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, RANK, Type, Etablissement, NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, RankDateOperation, RankMontant, MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, Currency, AuthorizedLimit, PremierJourReleve, MajLifeInsurance) VALUES ('Prêt', -500000, '0', '5', 1, 'Loan', 'Banque', '', 'Y', 'Y', 'Y', '5', 1, 2, 3, 1, 12, 'N', 'N', 'EUR', 2500000, '07', 'L');
INSERT INTO ComptesTitres (Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank, CompteAssocie, DerniereEvaluation, DateDerniereEvaluationJJMMAAAA) VALUES ('PEA', 'Courtier', 'T1', 'N', 'Stocks', 'Y', 2, 'Courant', 123456, '31122025');
INSERT INTO ComptesTitres (Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank, CompteAssocie) VALUES ('CTO', 'Courtier', 'T2', 'N', 'Stocks', 'Y', 3, 'Courant');
INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('Courant', 'Checking', 0, 'EUR');
INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('Prêt', 'Loan', 1, 'EUR');
INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('PEA', 'Stocks', 2, 'EUR');
INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('CTO', 'Stocks', 3, 'EUR');
)");
        // The lists have to mirror the rows above in rank order. accounts and accountTypes are
        // parallel: index 1 is Prêt in the one and Loan in the other, so a name added here needs
        // its type added in the next loop. Names with accents go through FromUTF8, since a plain
        // char literal would be converted under the current locale.
        for (const char* name : {"Courant", "Prêt", "PEA", "CTO"})
            accounts.push_back(wxString::FromUTF8(name));
        for (const char* type : {"Checking", "Loan", "Stocks", "Stocks"})
            accountTypes.push_back(type);
        checking.push_back("Courant");
        checking.push_back(wxString::FromUTF8("Prêt"));
        stocks.push_back("PEA");
        stocks.push_back("CTO");
    }

    // The caller's lists as a write reads them; the fixture takes back those a committed write gives.
    AccountLists Lists() { return {accounts, accountTypes, checking, stocks}; }

    // Takes the lists back without looking at the outcome, so a test that expects a refusal or a
    // failure can compare the lists themselves to show that nothing moved. Tests that must leave
    // the fixture's lists out of it call SaveAccount directly.
    AccountSaveResult Save(const AccountSaveRequest& request)
    {
        const AccountSaveResult result = SaveAccount(base, request, Lists());
        TakeAccountLists(kept, result.lists);
        return result;
    }

    AccountDeletion Delete(const wxString& name)
    {
        const AccountDeletion deletion = DeleteAccount(base, name, Lists());
        TakeAccountLists(kept, deletion.lists);
        return deletion;
    }

    // An empty optional stands for an order that was not written; the lists are then left as they
    // are and the caller sees false.
    bool Order(const wxArrayString& order)
    {
        const std::optional<AccountLists> ordered = ApplyAccountOrder(base, order, Lists());
        if (ordered)
            TakeAccountLists(kept, *ordered);
        return ordered.has_value();
    }

    // A request as the editor builds it in modify mode: the form holds what was stored.
    AccountSaveRequest Modify(const wxString& name)
    {
        AccountSaveRequest request;
        request.modify = true;
        request.accountName = name;
        // The type is read from the base, not passed in, because it decides both which kind of
        // account ReadStoredAccount looks for and how much of the form is filled. For a stocks
        // account the amounts, card, statement, rank, month and currency fields keep their
        // defaults.
        request.accountType = AccountTypeOf(base, name);
        const bool isStocks = request.accountType == "Stocks";
        request.stored = ReadStoredAccount(base, name, isStocks);
        const StoredAccount& s = request.stored;
        AccountForm& f = request.form;
        f.identity.name = s.compte;
        f.identity.bank = s.etablissement;
        f.identity.number = s.numeroDeCompte;
        f.ticks.activeYes = s.modifiable == "Y";
        f.identity.associatedAccount = s.compteAssocie;
        if (!isStocks) {
            // An amount with no stored value becomes a default Money, as the form has no way to
            // show an absent one.
            f.amounts.initialBalance = s.soldeInitial.value_or(Money());
            f.amounts.authorizedLimit = s.authorizedLimit.value_or(Money());
            f.card.cutoffDay = s.cardCutoffDay;
            // A day column holding "99" means the end of the month, which the form shows as a tick
            // with an empty day. Courant's card day '99' gives debitMonthEnd true and no day;
            // Prêt's '5' gives false and "5". The statement day below is split in the same way.
            // This must mirror what a save writes back, or an untouched form would no longer count
            // as unchanged.
            f.card.debitMonthEnd = s.cardDebitDay == "99";
            f.card.debitDay = f.card.debitMonthEnd ? wxString() : s.cardDebitDay;
            f.statement.monthEnd = s.jourReleve == "99";
            f.statement.day = f.statement.monthEnd ? wxString() : s.jourReleve;
            f.ranks.byInstrument = s.rankInstrument;
            f.ranks.byDate = s.rankDateOperation;
            f.ranks.byAmount = s.rankMontant;
            f.months.start = s.monthStartOfExercise;
            f.months.end = s.monthEndOfExercise;
            f.ticks.memberCards = s.nCarte == "Y";
            f.ticks.generalLedger = s.numGL == "Y";
            f.identity.currency = s.currency;
        }
        // These labels are the Categorie texts by which a stocks account's purchase and sale rows
        // are known. They must match the rows that StocksAccountUnderItsName inserts, or changing
        // the associated account would move none of them.
        request.sharesBought = "Shares bought";
        request.sharesSold = "Shares sold";
        return request;
    }

    // The amount fields' texts as the editor reads them, under the comma unless told.
    static Money Balance(const wxString& text, bool comma = true) { return ReadInitialBalance(text, comma).value(); }
    static Money Limit(const wxString& text, bool comma = true) { return ReadAuthorizedLimit(text, comma).value(); }

    // Builds a complete request for an account that does not exist yet: modify stays false, and
    // accountName and stored stay empty. The apostrophes in the bank and the number would break a
    // statement that pasted values into its SQL. "1,5" stands for 150 cents and "1 500,50" for
    // 150050. Ticks other than the month end, ranks and months are not set, so tests see what an
    // account gets without them.
    AccountSaveRequest NewCurrent(const wxString& name, const wxString& type = "Checking")
    {
        AccountSaveRequest request;
        request.accountType = type;
        AccountForm& f = request.form;
        f.identity.name = name;
        f.identity.bank = wxString::FromUTF8("Banque d'Épargne");
        f.identity.number = "FR76 '12";
        f.amounts.initialBalance = Balance("1,5");
        f.amounts.authorizedLimit = Limit("1 500,50");
        f.card.cutoffDay = "0";
        f.card.debitMonthEnd = true;
        f.statement.day = "5";
        f.identity.currency = "USD";
        f.identity.typeText = type;
        return request;
    }

    // The four references below are other names for the lists inside kept, so what
    // TakeAccountLists stores there shows through them at once. Members are initialised in
    // declaration order, so kept has to stay above them.
    AccountNameLists kept;
    wxArrayString& accounts = kept.accounts;
    wxArrayString& accountTypes = kept.accountTypes;
    wxArrayString& checking = kept.checkingAccounts;
    wxArrayString& stocks = kept.stockAccounts;
};

// Only the choice of path is tested, with no write to the base. The requests are filled sparsely
// to pin which old name is compared with the form's: for stocks stored.compte decides while
// accountName is empty, for the other types accountName decides while stored.compte is empty.
TEST_F(AccountSaveTest, ChoosesThePathByTypeModeAndName)
{
    AccountSaveRequest r;
    r.accountType = "Stocks";
    EXPECT_EQ(ChooseSavePath(r), SavePath::NewStocks);
    r.modify = true;
    r.stored.compte = "PEA";
    r.form.identity.name = "PEA";
    EXPECT_EQ(ChooseSavePath(r), SavePath::StocksSameName);
    r.form.identity.name = "PEA 2";
    EXPECT_EQ(ChooseSavePath(r), SavePath::StocksRenamed);
    // Whatever is not "Stocks" takes the current-account paths, the empty type included.
    for (const char* type : {"Checking", "Loan", "Life Insurance", ""}) {
        AccountSaveRequest c;
        c.accountType = type;
        EXPECT_EQ(ChooseSavePath(c), SavePath::NewCurrent) << type;
        c.modify = true;
        c.accountName = "Courant";
        c.form.identity.name = "Courant";
        EXPECT_EQ(ChooseSavePath(c), SavePath::CurrentSameName) << type;
        c.form.identity.name = "Autre";
        EXPECT_EQ(ChooseSavePath(c), SavePath::CurrentRenamed) << type;
    }
}

// The name, bank and number each hold an apostrophe and must come back unchanged; the doubled
// quotes appear only in the test's own SQL literals. With ranks 0 to 3 taken, the new account gets
// rank 4 in both ComptesTitres and TousLesComptes, and is added to the stocks list as well as the
// general ones.
TEST_F(AccountSaveTest, NewStocksAccountGoesAfterEveryAccountWithItsValuesIntact)
{
    AccountSaveRequest request;
    request.accountType = "Stocks";
    request.form.identity.name = "Titres d'Anne";
    request.form.identity.bank = "Courtier l'Ami";
    request.form.identity.number = "N'1";
    request.form.identity.associatedAccount = "Courant";
    request.form.identity.typeText = "Stocks";
    const AccountSaveResult result = Save(request);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.path, SavePath::NewStocks);
    EXPECT_EQ(result.newStocksName, "Titres d'Anne");
    EXPECT_EQ(result.newStocksTypeText, "Stocks");
    EXPECT_EQ(Text("SELECT Etablissement || '/' || NumeroDeCompte || '/' || Rank || '/' || CompteAssocie || '/' || Modifiable || Matched FROM ComptesTitres WHERE Compte = 'Titres d''Anne'"),
              "Courtier l'Ami/N'1/4/Courant/YN");
    EXPECT_EQ(Text("SELECT Type || '/' || Rank FROM TousLesComptes WHERE Compte = 'Titres d''Anne'"), "Stocks/4");
    EXPECT_EQ(Joined(stocks), "PEA|CTO|Titres d'Anne");
    EXPECT_EQ(accounts.Last(), "Titres d'Anne");
    EXPECT_EQ(accountTypes.Last(), "Stocks");
}

// The expected text follows the order of the SELECT: 150 and 150050 cents, card cutoff 0, debit
// day 99 for the month end, statement day 5, rank 4, then the texts. YYY, 123, 1-12 and NN are
// columns NewCurrent gave no value for, so they pin the defaults of a new account.
TEST_F(AccountSaveTest, NewCurrentAccountBindsEveryFieldAndStoresTheLimitInCents)
{
    const AccountSaveResult result = Save(NewCurrent("Livret d'Anne", "Loan"));
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.path, SavePath::NewCurrent);
    EXPECT_EQ(Text("SELECT SoldeInitial || '/' || AuthorizedLimit || '/' || CardCutoffDay || '/' || CardDebitDay || '/' || "
                   "JourReleve || '/' || RANK || '/' || Etablissement || '/' || NumeroDeCompte || '/' || Currency || '/' || "
                   "Modifiable || SoldeReel || Matched || '/' || RankInstrument || RankDateOperation || RankMontant || '/' || "
                   "MonthStartOfExercise || '-' || MonthEndOfExercise || '/' || NCarte || NumGL "
                   "FROM ComptesCourants WHERE Compte = 'Livret d''Anne'"),
              wxString::FromUTF8("150/150050/0/99/5/4/Banque d'Épargne/FR76 '12/USD/YYY/123/1-12/NN"));
    // Joining with || turns numbers into text, so the check above would also pass for a limit
    // stored as text. typeof looks at the stored value itself.
    EXPECT_EQ(Text("SELECT typeof(AuthorizedLimit) FROM ComptesCourants WHERE Compte = 'Livret d''Anne'"), "integer");
    EXPECT_EQ(Text("SELECT Type || '/' || Rank || '/' || Currency FROM TousLesComptes WHERE Compte = 'Livret d''Anne'"),
              "Loan/4/USD");
    EXPECT_EQ(Joined(checking), "Courant|Prêt|Livret d'Anne");
    EXPECT_EQ(accounts.size(), 5u);
    EXPECT_EQ(accountTypes.Last(), "Loan");
    EXPECT_EQ(result.initialBalanceCents, Money(150)); // typed "1,5"
    EXPECT_EQ(result.bank, wxString::FromUTF8("Banque d'Épargne"));
    EXPECT_EQ(result.accountNumber, "FR76 '12");
}

TEST_F(AccountSaveTest, InitialBalanceReadsEitherSeparator)
{
    AccountSaveRequest request = NewCurrent("A");
    // The flag says the comma is not the usual decimal mark, yet a lone comma followed by one
    // digit is still read as one: 1.50, so 150 cents.
    request.form.amounts.initialBalance = Balance("1,5", false);
    ASSERT_EQ(Save(request).outcome, SaveOutcome::Saved);
    EXPECT_EQ(Text("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'A'"), "150");
}

// Both separators in one amount: the last one is the decimal mark, the other a thousands mark.
TEST_F(AccountSaveTest, AmountsWithBothSeparatorsAreStoredInWholeCents)
{
    // The flag tells whether the comma is the usual decimal mark, and matters only when the text
    // leaves a doubt. "1,234.56" gives 123456 under either setting, as its last separator is the
    // dot. "1.000" under the comma has a lone dot before three digits and is read as one thousand,
    // so 100000 cents. An empty limit is stored as 0. The last row goes past 32 bits: 2147483648
    // is one more than the largest signed 32-bit integer.
    const struct {
        const char* balance;
        const char* limit;
        bool comma;
        const char* stored;
    } cases[] = {
        {"1.234,56", "2.500,00", true, "123456/250000"},
        {"1,234.56", "2,500.00", false, "123456/250000"},
        {"1,234.56", "1.000", true, "123456/100000"},
        {"-1 234,5", "", true, "-123450/0"},
        {"21474836,48", "99999999.99", false, "2147483648/9999999999"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        // Each pass commits an account, so the names must differ (A1, A2 and so on); a repeated
        // name would be refused as taken.
        const wxString name = wxString::Format("A%d", ++n);
        AccountSaveRequest request = NewCurrent(name);
        request.form.amounts.initialBalance = Balance(c.balance, c.comma);
        request.form.amounts.authorizedLimit = Limit(c.limit, c.comma);
        ASSERT_EQ(Save(request).outcome, SaveOutcome::Saved);
        EXPECT_EQ(Text("SELECT SoldeInitial || '/' || AuthorizedLimit FROM ComptesCourants WHERE Compte = '" + name + "'"),
                  c.stored);
        // Both columns must hold integers: a fractional or text amount could look the same once
        // joined into a string.
        EXPECT_EQ(Text("SELECT typeof(SoldeInitial) || typeof(AuthorizedLimit) FROM ComptesCourants WHERE Compte = '" + name +
                       "'"),
                  "integerinteger");
    }
    // The same reading when an account keeps its name; the cents come back in 64 bits.
    AccountSaveRequest request = Modify("Courant");
    // Two dots and a comma: the dots group thousands and the comma marks the decimals, giving
    // 21474836.48, again one cent past the signed 32-bit range.
    request.form.amounts.initialBalance = Balance("21.474.836,48");
    const AccountSaveResult result = Save(request);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.initialBalanceCents, Money(INT64_C(2147483648)));
    EXPECT_EQ(Text("SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Courant'"), "2147483648");
}

TEST_F(AccountSaveTest, TakenNamesAreRefusedAndNothingIsWritten)
{
    // One snapshot covers the five refused saves that follow; a write by any of them would show in
    // the comparison at the end.
    const std::string before = DumpBase(base);
    const std::string listed = Joined(accounts);
    // A new account with an existing name, and renames onto another current or stocks account.
    EXPECT_EQ(Save(NewCurrent("Courant")).outcome, SaveOutcome::NameTaken);
    AccountSaveRequest stocksNew;
    stocksNew.accountType = "Stocks";
    stocksNew.form.identity.name = "CTO";
    EXPECT_EQ(Save(stocksNew).outcome, SaveOutcome::NameTaken);
    // The two targets live in different tables, PEA in ComptesTitres and Prêt in ComptesCourants,
    // so the name check has to reach beyond the table of the account being renamed.
    for (const char* target : {"PEA", "Prêt"}) {
        AccountSaveRequest rename = Modify("Courant");
        rename.form.identity.name = wxString::FromUTF8(target);
        EXPECT_EQ(Save(rename).outcome, SaveOutcome::NameTaken) << target;
    }
    AccountSaveRequest stocksRename = Modify("PEA");
    stocksRename.form.identity.name = "Courant";
    EXPECT_EQ(Save(stocksRename).outcome, SaveOutcome::NameTaken);
    EXPECT_EQ(DumpBase(base), before);
    EXPECT_EQ(Joined(accounts), listed);
}

TEST_F(AccountSaveTest, CurrentAccountUnderItsNameWritesOnlyWhatChanged)
{
    const std::string before = DumpBase(base);
    // Modify gives back exactly what is stored, so the comparison finds nothing to write. The
    // result still carries the balance, 10000 cents, for a caller that shows it after an unchanged
    // save.
    AccountSaveResult unchanged = Save(Modify("Courant"));
    EXPECT_EQ(unchanged.outcome, SaveOutcome::Unchanged);
    EXPECT_EQ(unchanged.initialBalanceCents, Money(10000));
    EXPECT_EQ(DumpBase(base), before);

    AccountSaveRequest request = Modify("Courant");
    // The day is emptied as the month end is ticked, which keeps the two from contradicting each
    // other; the pair is stored as '99'.
    request.form.statement.day.clear();
    request.form.statement.monthEnd = true;
    request.form.identity.currency = "USD";
    request.form.identity.number = "9'9";
    request.form.ticks.activeYes = false;
    // The new tick goes with a flag saying it was changed. The stocks test below sets activeYes
    // without this flag.
    request.form.ticks.activeChanged = true;
    request.form.amounts.initialBalance = Balance("-12,34");
    const AccountSaveResult result = Save(request);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.path, SavePath::CurrentSameName);
    EXPECT_EQ(result.initialBalanceCents, Money(-1234));
    EXPECT_EQ(Text("SELECT JourReleve || '/' || Currency || '/' || NumeroDeCompte || '/' || Modifiable || '/' || SoldeInitial "
                   "FROM ComptesCourants WHERE Compte = 'Courant'"),
              "99/USD/9'9/N/-1234");
    // The currency is stored in both ComptesCourants and TousLesComptes, so a change under the
    // same name must write both or the tables would disagree.
    EXPECT_EQ(Text("SELECT Currency FROM TousLesComptes WHERE Compte = 'Courant'"), "USD");
    // Columns the form does not show are left as they were.
    EXPECT_EQ(Text("SELECT PremierJourReleve || MajLifeInsurance FROM ComptesCourants WHERE Compte = 'Courant'"), "05M");
}

TEST_F(AccountSaveTest, LoanLimitIsReadInCents)
{
    AccountSaveRequest request = Modify(wxString::FromUTF8("Prêt"));
    // The stored limit reaches the form in cents with no scaling: 2500000 is 25 000.00. The typed
    // "30 000" has a space between thousands and becomes 3000000.
    EXPECT_EQ(request.form.amounts.authorizedLimit, Money(2500000));
    request.form.amounts.authorizedLimit = Limit("30 000");
    const AccountSaveResult result = Save(request);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.authorizedLimitCents, Money(3000000));
    EXPECT_EQ(Text("SELECT AuthorizedLimit FROM ComptesCourants WHERE RANK = 1"), "3000000");
}

TEST_F(AccountSaveTest, RenamedCurrentAccountKeepsItsColumnsAndReachesEveryTable)
{
    // Rows 2 and 5 are the two sides of one transfer, rows 4 and 6 those of a pending advance, so
    // the old name stands as Compte on one side and as Tier on the other. The remaining rows put
    // it in each further place a rename must reach. 'Family:Prêt 2' and the payee 'X' are there to
    // stay untouched.
    RunSqlScript(base, R"(
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, Montant) VALUES (1, 'Prêt', 'Banque', 'Check', 'Loan', 100);
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, Montant, DebitCredit, DateOperation) VALUES (2, 'Courant', 'Prêt', 'Transfer sent', 'Transfer', 50, 'D', '2026-03-02');
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, Montant, DebitCredit, DateOperation) VALUES (5, 'Prêt', 'Courant', 'Transfer received', 'Transfer', 50, 'C', '2026-03-02');
INSERT INTO MouvementsEnAttente (Ordinal, Compte, Tier, Instrument, Montant) VALUES (3, 'Prêt', 'X', 'Check', 7);
INSERT INTO MouvementsEnAttente (Ordinal, Compte, Tier, Instrument, Montant, DebitCredit, DateOperation) VALUES (4, 'Vie', 'Prêt', 'Advance', 9, 'D', '2026-07-02');
INSERT INTO MouvementsEnAttente (Ordinal, Compte, Tier, Instrument, Montant, DebitCredit, DateOperation) VALUES (6, 'Prêt', 'Vie', 'Transfer received', 9, 'C', '2026-07-02');
INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', 100, 'D', 'Prêt');
INSERT INTO CartesDeCredit (Carte, Compte) VALUES ('Visa', 'Prêt');
INSERT INTO CompositeAccounts VALUES ('Family');
INSERT INTO CompositeAccounts VALUES ('Family:Prêt');
INSERT INTO CompositeAccounts VALUES ('Family:Prêt 2');
INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('All:Prêt');
UPDATE ComptesTitres SET CompteAssocie = 'Prêt' WHERE Compte = 'CTO';
INSERT INTO MouvementsType (Tier, Instrument, Categorie) VALUES ('Prêt', 'Transfer sent', 'Account to account transfer');
INSERT INTO Tiers (Tier, InfoDivers) VALUES ('Prêt', 'the loan');
INSERT INTO Tiers (Tier) VALUES ('Banque');
INSERT INTO MostUsedTiers (Tier, Count) VALUES ('Prêt', 4);
)");
    AccountSaveRequest request = Modify(wxString::FromUTF8("Prêt"));
    request.form.identity.name = "Emprunt d'Anne";
    const AccountSaveResult result = Save(request);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.path, SavePath::CurrentRenamed);
    EXPECT_EQ(result.accountName, "Emprunt d'Anne");

    // The new name holds an apostrophe, doubled here for the SQL literal only. The checks that use
    // this clause find no row if the name was stored altered.
    const wxString where = " WHERE Compte = 'Emprunt d''Anne'";
    // PremierJourReleve and MajLifeInsurance are not on the form, so 07 and L show that a rename
    // carries over the stored row and does not rebuild it from the form.
    EXPECT_EQ(Text("SELECT AuthorizedLimit || '/' || SoldeInitial || '/' || PremierJourReleve || '/' || MajLifeInsurance || '/' || "
                   "Type || '/' || Currency FROM ComptesCourants" + where),
              "2500000/-500000/07/L/Loan/EUR");
    EXPECT_EQ(Text(wxString::FromUTF8("SELECT COUNT(*) FROM ComptesCourants WHERE Compte = 'Prêt'")), "0");
    // The pending row, the transactions, the budget, the card, the groups and the stocks link follow.
    EXPECT_EQ(Texts("SELECT Ordinal FROM MouvementsEnAttente" + where + " ORDER BY Ordinal"), "3|6");
    // Rows 1 and 5 belong to the renamed account. Row 2 still belongs to Courant and only names
    // the account as its third party, which the next check covers.
    EXPECT_EQ(Texts("SELECT Ordinal FROM Mouvements" + where + " ORDER BY Ordinal"), "1|5");
    EXPECT_EQ(Text("SELECT Tier FROM Mouvements WHERE Ordinal = 2"), "Emprunt d'Anne");
    EXPECT_EQ(Text("SELECT Tier FROM MouvementsEnAttente WHERE Ordinal = 3"), "X");
    EXPECT_EQ(Text("SELECT Tier FROM MouvementsEnAttente WHERE Ordinal = 4"), "Emprunt d'Anne")
        << "a life-insurance contract's advance names the renamed account";
    EXPECT_EQ(Text("SELECT Compte FROM Budget"), "Emprunt d'Anne");
    EXPECT_EQ(Text("SELECT Compte FROM CartesDeCredit"), "Emprunt d'Anne");
    // Only a whole name after the colon is replaced: 'Family:Prêt' follows the rename, while
    // 'Family:Prêt 2' belongs to another account. Replacing the old name wherever it starts a text
    // would damage the second.
    EXPECT_EQ(Texts("SELECT CompositeAccount FROM CompositeAccounts ORDER BY rowid"),
              wxString::FromUTF8("Family|Family:Emprunt d'Anne|Family:Prêt 2"));
    EXPECT_EQ(Text("SELECT CompteConsolide FROM ComptesConsolides"), "All:Emprunt d'Anne");
    EXPECT_EQ(Text("SELECT CompteAssocie FROM ComptesTitres WHERE Compte = 'CTO'"), "Emprunt d'Anne");
    // The transfer prototype follows, and no third party keeps the old name: the one it made
    // takes the new name with its information.
    EXPECT_EQ(Text("SELECT Tier FROM MouvementsType"), "Emprunt d'Anne");
    // InfoDivers is NULL for Banque, and joining NULL with || gives NULL for the whole text, hence
    // the IFNULL. The expected "Banque=" is a third party with no information.
    EXPECT_EQ(Texts("SELECT Tier || '=' || IFNULL(InfoDivers, '') FROM Tiers ORDER BY Tier"),
              "Banque=|Emprunt d'Anne=the loan");
    EXPECT_EQ(Texts("SELECT Tier FROM MostUsedTiers"), "Emprunt d'Anne");
    // It keeps its place in the order, in the base and in the lists.
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"),
              "Courant=0|Emprunt d'Anne=1|PEA=2|CTO=3");
    EXPECT_EQ(Text("SELECT RANK FROM ComptesCourants" + where), "1");
    EXPECT_EQ(Joined(accounts), "Courant|Emprunt d'Anne|PEA|CTO");
    EXPECT_EQ(Joined(accountTypes), "Checking|Loan|Stocks|Stocks");
    EXPECT_EQ(Joined(checking), "Courant|Emprunt d'Anne");

    // A second rename keeps its place too.
    AccountSaveRequest again = Modify("Courant");
    again.form.identity.name = "Courant 2";
    ASSERT_EQ(Save(again).outcome, SaveOutcome::Saved);
    EXPECT_EQ(Texts("SELECT Compte FROM TousLesComptes ORDER BY Rank"), "Courant 2|Emprunt d'Anne|PEA|CTO");
}

// A payee that bears the account's old name on a row of its own stays a third party; a third party
// the new name already had takes the account's place without a second row.
TEST_F(AccountSaveTest, RenamedAccountsThirdPartyGoesUnlessARowStillNamesIt)
{
    // Row 3 is the one that matters: a check from Prêt to a payee called Courant, so that name is
    // both an account and a real third party. 'Compte joint' already exists as a third party
    // before an account takes the name.
    RunSqlScript(base, R"(
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, DebitCredit, Montant) VALUES (1, 'Courant', 'Prêt', 'Transfer sent', 'Transfer', 'D', 50);
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, DebitCredit, Montant) VALUES (2, 'Prêt', 'Courant', 'Transfer received', 'Transfer', 'C', 50);
INSERT INTO Tiers (Tier) VALUES ('Prêt');
INSERT INTO Tiers (Tier) VALUES ('Courant');
INSERT INTO Tiers (Tier) VALUES ('Compte joint');
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, DebitCredit, Montant) VALUES (3, 'Prêt', 'Courant', 'Check', 'Food', 'D', 10);
)");
    // "Courant" also paid by check: its third party stays beside the renamed account.
    AccountSaveRequest courant = Modify("Courant");
    courant.form.identity.name = "Compte joint";
    ASSERT_EQ(Save(courant).outcome, SaveOutcome::Saved);
    // Row 2 is a transfer, so its Tier becomes Compte joint; row 3 is a check and keeps Courant,
    // which therefore stays in Tiers. Compte joint was there already and appears once. Prêt is not
    // part of this rename.
    EXPECT_EQ(Texts("SELECT Tier FROM Tiers ORDER BY Tier"), wxString::FromUTF8("Compte joint|Courant|Prêt"));
    EXPECT_EQ(Texts("SELECT Tier FROM Mouvements ORDER BY Ordinal"), wxString::FromUTF8("Prêt|Compte joint|Courant"));

    // "Prêt" is named by transfers only: its third party goes, the new name not doubled.
    RunSqlScript(base, "INSERT INTO Tiers (Tier) VALUES ('Emprunt')");
    AccountSaveRequest loan = Modify(wxString::FromUTF8("Prêt"));
    loan.form.identity.name = "Emprunt";
    ASSERT_EQ(Save(loan).outcome, SaveOutcome::Saved);
    // Row 1, a transfer, was the only transaction with Prêt as its Tier and now says Emprunt.
    // Nothing names Prêt any more, so its third party is gone, and Emprunt, inserted just before,
    // is listed once.
    EXPECT_EQ(Texts("SELECT Tier FROM Tiers ORDER BY Tier"), "Compte joint|Courant|Emprunt");
}

// Renaming the first account keeps it first: the next start shows it under its new name.
TEST_F(AccountSaveTest, RenamingTheFirstAccountKeepsRanksFromZero)
{
    AccountSaveRequest request = Modify("Courant");
    request.form.identity.name = "Compte joint";
    ASSERT_EQ(Save(request).outcome, SaveOutcome::Saved);
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"),
              wxString::FromUTF8("Compte joint=0|Prêt=1|PEA=2|CTO=3"));
    // Each account's own table holds the same rank.
    EXPECT_EQ(Texts("SELECT Compte || '=' || RANK FROM ComptesCourants ORDER BY RANK"),
              wxString::FromUTF8("Compte joint=0|Prêt=1"));
    // Renaming a current account must leave the stocks table's ranks alone too, since both tables
    // share one sequence.
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM ComptesTitres ORDER BY Rank"), "PEA=2|CTO=3");
    EXPECT_EQ(Joined(accounts), "Compte joint|Prêt|PEA|CTO");
    // What the next start reads as the account to show.
    wxString first, type;
    ASSERT_TRUE(FirstAccount(base, first, type));
    EXPECT_EQ(first, "Compte joint");

    // A stocks account renamed keeps its place; new accounts come next.
    AccountSaveRequest stocksRename = Modify("PEA");
    stocksRename.form.identity.name = "PEA 2";
    ASSERT_EQ(Save(stocksRename).outcome, SaveOutcome::Saved);
    // Livret must get 4, the next after CTO's 3. Had either rename moved its account to the end
    // with a new rank, the sequence would have a gap or another order.
    ASSERT_EQ(Save(NewCurrent("Livret")).outcome, SaveOutcome::Saved);
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"),
              wxString::FromUTF8("Compte joint=0|Prêt=1|PEA 2=2|CTO=3|Livret=4"));
}

TEST_F(AccountSaveTest, StocksAccountUnderItsName)
{
    // Rows 1 and 2 are PEA's purchase and sale. Row 3 is a purchase for CTO, and row 4 names PEA
    // but is an ordinary check, so neither may move when PEA's associated account changes from
    // Courant to Autre.
    RunSqlScript(base, R"(
INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Autre', 9, 'Checking');
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, Montant) VALUES (1, 'Courant', 'PEA', 'Transfer sent', 'Shares bought', 990);
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, Montant) VALUES (2, 'Courant', 'PEA', 'Transfer received', 'Shares sold', 500);
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, Montant) VALUES (3, 'Courant', 'CTO', 'Transfer sent', 'Shares bought', 100);
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, Montant) VALUES (4, 'Courant', 'PEA', 'Check', 'Food', 10);
)");
    const std::string before = DumpBase(base);
    EXPECT_EQ(Save(Modify("PEA")).outcome, SaveOutcome::Unchanged);
    EXPECT_EQ(DumpBase(base), before);

    AccountSaveRequest request = Modify("PEA");
    request.form.identity.associatedAccount = "Autre";
    request.form.identity.bank = "Courtier d'Or";
    // Set without activeChanged; the stored Modifiable is expected to remain Y.
    request.form.ticks.activeYes = false;
    const AccountSaveResult result = Save(request);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.path, SavePath::StocksSameName);
    // Only this stocks account's purchase and sale rows move; an existing stocks account stays modifiable.
    EXPECT_EQ(Texts("SELECT Compte FROM Mouvements ORDER BY Ordinal"), "Autre|Autre|Courant|Courant");
    EXPECT_EQ(Text("SELECT CompteAssocie || '/' || Etablissement || '/' || Modifiable FROM ComptesTitres WHERE Compte = 'PEA'"),
              "Autre/Courtier d'Or/Y");
}

TEST_F(AccountSaveTest, RenamedStocksAccountKeepsItsRankAndValuation)
{
    // The stocks account is named in two ways: as Compte in its own share movements and as Tier in
    // the cash transfer on Courant. A rename has to change both.
    RunSqlScript(base, R"(
INSERT INTO MouvementsTitres (Ordinal, Compte, Titre, Nombre) VALUES (1, 'PEA', 'Share', 10);
INSERT INTO Mouvements (Ordinal, Compte, Tier, Instrument, Categorie, Montant) VALUES (2, 'Courant', 'PEA', 'Transfer sent', 'Shares bought', 990);
)");
    AccountSaveRequest request = Modify("PEA");
    request.form.identity.name = "PEA d'Anne";
    const AccountSaveResult result = Save(request);
    ASSERT_EQ(result.outcome, SaveOutcome::Saved);
    EXPECT_EQ(result.path, SavePath::StocksRenamed);
    // The last valuation and its date are not on the form, so the old row must carry them over.
    // Rank 2 here has to agree with the one read from TousLesComptes next.
    EXPECT_EQ(Text("SELECT Rank || '/' || DerniereEvaluation || '/' || DateDerniereEvaluationJJMMAAAA || '/' || CompteAssocie "
                   "FROM ComptesTitres WHERE Compte = 'PEA d''Anne'"),
              "2/123456/31122025/Courant");
    EXPECT_EQ(Text("SELECT Rank || '/' || Type FROM TousLesComptes WHERE Compte = 'PEA d''Anne'"), "2/Stocks");
    EXPECT_EQ(Text("SELECT Compte FROM MouvementsTitres"), "PEA d'Anne");
    EXPECT_EQ(Text("SELECT Tier FROM Mouvements"), "PEA d'Anne");
    EXPECT_EQ(Joined(stocks), "PEA d'Anne|CTO");
    EXPECT_EQ(Joined(accounts), "Courant|Prêt|PEA d'Anne|CTO");
}

TEST_F(AccountSaveTest, FailedWriteRollsBackAndLeavesTheListsAlone)
{
    // One trigger stops the insert of a new account, the other any update of TousLesComptes: a
    // rename, a currency change or a renumbering. RAISE(ABORT) undoes only the statement that
    // fired it and leaves the transaction open with its earlier writes, so the base is unchanged
    // afterwards only if the save rolls back itself.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON TousLesComptes BEGIN SELECT RAISE(ABORT, 'refused'); END");
    base.ExecuteUpdate("CREATE TRIGGER refuseRename BEFORE UPDATE ON TousLesComptes BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = DumpBase(base);
    const std::string listed = Joined(accounts) + Joined(checking) + Joined(stocks) + Joined(accountTypes);

    // Each refusal names its cause, for the message the editor shows.
    const auto refused = [&](const AccountSaveRequest& request) {
        const AccountSaveResult result = Save(request);
        EXPECT_EQ(result.outcome, SaveOutcome::Failed) << request.form.identity.name;
        // The failure text has a general sentence first, then the message raised by the trigger on
        // a second line.
        EXPECT_EQ(result.failure, "The change breaks a rule of the base.\nrefused") << request.form.identity.name;
    };
    refused(NewCurrent("Nouveau"));
    AccountSaveRequest newStocks;
    newStocks.accountType = "Stocks";
    newStocks.form.identity.name = "Nouveau";
    refused(newStocks);
    AccountSaveRequest rename = Modify("Courant");
    rename.form.identity.name = "Nouveau";
    refused(rename);
    AccountSaveRequest currency = Modify("Courant");
    currency.form.identity.currency = "USD";
    refused(currency);
    // No trigger watches deletes. Prêt is chosen because PEA and CTO come after it: closing the
    // gap it leaves updates their ranks, and that update is refused once the account's rows may
    // already be gone. The rollback has to bring them back.
    const AccountDeletion deletion = Delete(wxString::FromUTF8("Prêt"));
    EXPECT_EQ(deletion.outcome, DeleteOutcome::Failed);
    EXPECT_EQ(deletion.failure, "The change breaks a rule of the base.\nrefused");

    EXPECT_EQ(DumpBase(base), before);
    EXPECT_EQ(Joined(accounts) + Joined(checking) + Joined(stocks) + Joined(accountTypes), listed);
    // No transaction is left open.
    base.ExecuteUpdate("DROP TRIGGER refuse");
    // SQLite refuses to begin a transaction inside another, so a save that had left one open would
    // make this one fail. refuseRename is still in place, which means adding an account must not
    // update rows of TousLesComptes.
    EXPECT_EQ(Save(NewCurrent("Nouveau")).outcome, SaveOutcome::Saved);
}

// A caller keeps only some lists: those are read and given back, the others stay none. A name only
// the caller's list holds is taken; without that list the new rank comes from the base.
TEST_F(AccountSaveTest, OnlyTheListsACallerKeepsAreReadAndGivenBack)
{
    // Shows a list that was not given as "none", so it cannot be confused with one that is merely
    // empty, which gives "".
    const auto names = [](const std::optional<wxArrayString>& list) {
        return list ? Joined(*list) : std::string("none");
    };
    AccountLists onlyAccounts;
    onlyAccounts.accounts = accounts;
    // Only the caller's list holds Ancien; the base has no such account. The name must still be
    // refused, so the check has to look at the list as well as the tables.
    onlyAccounts.accounts->push_back("Ancien");
    EXPECT_EQ(SaveAccount(base, NewCurrent("Ancien"), onlyAccounts).outcome, SaveOutcome::NameTaken);

    AccountLists onlyChecking;
    onlyChecking.checkingAccounts = checking;
    const AccountSaveResult saved = SaveAccount(base, NewCurrent("Livret"), onlyChecking);
    ASSERT_EQ(saved.outcome, SaveOutcome::Saved);
    EXPECT_EQ(names(saved.lists.checkingAccounts), "Courant|Prêt|Livret");
    EXPECT_EQ(names(saved.lists.accounts) + names(saved.lists.accountTypes) + names(saved.lists.stockAccounts),
              "nonenonenone");
    EXPECT_EQ(Text("SELECT Rank FROM TousLesComptes WHERE Compte = 'Livret'"), "4");

    // A deletion given no lists still does its work in the base, and gives none back.
    const AccountDeletion deleted = DeleteAccount(base, "Livret", AccountLists());
    ASSERT_EQ(deleted.outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(names(deleted.lists.accounts) + names(deleted.lists.checkingAccounts), "nonenone");

}

TEST_F(AccountSaveTest, AccountWithRowsIsNotDeleted)
{
    // One row in each of the three transaction tables; any one of them alone has to block the
    // deletion.
    const char* const rows[] = {
        "INSERT INTO Mouvements (Ordinal, Compte) VALUES (1, 'Courant')",
        "INSERT INTO MouvementsEnAttente (Ordinal, Compte) VALUES (1, 'Courant')",
        "INSERT INTO MouvementsTitres (Ordinal, Compte) VALUES (1, 'Courant')",
    };
    for (const char* row : rows) {
        SCOPED_TRACE(row);
        base.ExecuteUpdate(row);
        // Taken after the insert, so the comparison includes the blocking row and shows that the
        // refusal did not remove it.
        const std::string before = DumpBase(base);
        EXPECT_EQ(Delete("Courant").outcome, DeleteOutcome::HasTransactions);
        EXPECT_EQ(DumpBase(base), before);
        EXPECT_EQ(accounts.size(), 4u);
        // The three tables are emptied on each pass so that the next one is blocked by its own row
        // and not by one left over.
        base.ExecuteUpdate("DELETE FROM Mouvements");
        base.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        base.ExecuteUpdate("DELETE FROM MouvementsTitres");
    }
}

TEST_F(AccountSaveTest, DeletionRenumbersRanksAndUpdatesTheLists)
{
    EXPECT_EQ(Delete(wxString::FromUTF8("Prêt")).outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM ComptesCourants WHERE Type = 'Loan'"), "0");
    // Removing rank 1 moves PEA from 2 to 1 and CTO from 3 to 2. Ranks must stay without gaps.
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"), "Courant=0|PEA=1|CTO=2");
    EXPECT_EQ(Joined(accounts), "Courant|PEA|CTO");
    EXPECT_EQ(Joined(accountTypes), "Checking|Stocks|Stocks");
    EXPECT_EQ(Joined(checking), "Courant");

    EXPECT_EQ(Delete("PEA").outcome, DeleteOutcome::Deleted);
    EXPECT_EQ(Text("SELECT COUNT(*) FROM ComptesTitres WHERE Compte = 'PEA'"), "0");
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"), "Courant=0|CTO=1");
    EXPECT_EQ(Joined(stocks), "CTO");
    // PEA is gone, so the first account of the list is shown instead; CTO still exists and is
    // kept. An empty list gives an empty name.
    EXPECT_EQ(AccountToShowAfterManagement(accounts, "PEA"), "Courant");
    EXPECT_EQ(AccountToShowAfterManagement(accounts, "CTO"), "CTO");
    EXPECT_EQ(AccountToShowAfterManagement(wxArrayString(), "CTO"), "");
}

TEST_F(AccountSaveTest, ConsolidatedAccountRowsAreItsOwnOnly)
{
    // Bank is also the beginning of Bank2, so a match on the bare prefix would take in the other
    // group's rows. A group's own rows are its exact name and those with the name followed by a
    // colon.
    RunSqlScript(base, R"(
INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Bank');
INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Bank:Courant');
INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Bank2');
INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Bank2:Courant');
INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Bank:Prêt');
INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Bank', 'Consolidation', 4);
INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Bank2', 'Consolidation', 5);
)");
    // SetUp knows only the four plain accounts, so the groups inserted above are added to the list
    // by hand.
    accounts.push_back("Bank");
    accounts.push_back("Bank2");
    EXPECT_EQ(Joined(ConsolidatedAccountRows(base, "Bank")), "Bank|Bank:Courant|Bank:Prêt");
    EXPECT_EQ(Joined(ConsolidatedAccountRows(base, "Bank2")), "Bank2|Bank2:Courant");

    EXPECT_EQ(Delete("Bank").outcome, DeleteOutcome::DeletedConsolidated);
    EXPECT_EQ(Texts("SELECT CompteConsolide FROM ComptesConsolides ORDER BY rowid"), "Bank2|Bank2:Courant");
    // Bank had rank 4, so Bank2 moves down from 5 to 4, while the four plain accounts keep their
    // ranks.
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"),
              wxString::FromUTF8("Courant=0|Prêt=1|PEA=2|CTO=3|Bank2=4"));
    EXPECT_EQ(accounts.Index("Bank"), wxNOT_FOUND);
}

TEST_F(AccountSaveTest, ApplyWritesRanksInListOrder)
{
    wxArrayString order;
    for (const char* name : {"CTO", "Courant", "Prêt", "PEA"})
        order.push_back(wxString::FromUTF8(name));
    // The position in the list becomes the rank: CTO goes from 3 to 0. The ranks are then split
    // over the two account tables, so each shows only its own part of the sequence, 1 and 2 in
    // one, 0 and 3 in the other.
    ASSERT_TRUE(Order(order));
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM TousLesComptes ORDER BY Rank"),
              wxString::FromUTF8("CTO=0|Courant=1|Prêt=2|PEA=3"));
    EXPECT_EQ(Texts("SELECT Compte || '=' || RANK FROM ComptesCourants ORDER BY RANK"), wxString::FromUTF8("Courant=1|Prêt=2"));
    EXPECT_EQ(Texts("SELECT Compte || '=' || Rank FROM ComptesTitres ORDER BY Rank"), "CTO=0|PEA=3");
    EXPECT_EQ(Joined(accounts), "CTO|Courant|Prêt|PEA");
    // The types follow their names to the new positions; left in the old order they would label
    // CTO as Checking.
    EXPECT_EQ(Joined(accountTypes), "Stocks|Checking|Loan|Stocks");

    // A failed write changes neither the base nor the lists.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON TousLesComptes WHEN NEW.Compte = 'PEA' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger refuses PEA alone, third of the four in the order tried next, so updates made in
    // list order have already changed Courant and Prêt when it fires. Only a rollback of the whole
    // order gives back this dump.
    const std::string before = DumpBase(base);
    wxArrayString back;
    for (const char* name : {"Courant", "Prêt", "PEA", "CTO"})
        back.push_back(wxString::FromUTF8(name));
    EXPECT_FALSE(Order(back));
    EXPECT_EQ(DumpBase(base), before);
    EXPECT_EQ(Joined(accounts), "CTO|Courant|Prêt|PEA");
}

} // namespace
