// The annual base upgrade: bases of several ages reach the schema of a new base, a second run
// changes nothing, old values are converted, quotes are harmless, and a failure changes nothing.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/movement_rows.h"
#include "store_test_support.h"
#include "support/base_dump.h"

namespace {

// The layouts that the looping tests go through. Each loop builds them in turn under the same file
// name, so it has to close and remove one base before it makes the next.
const char* const kFixtures[] = {"annual_base_2008_layout.sql", "annual_base_2012_layout.sql",
                                 "annual_base_2019_layout.sql"};

// GoogleTest makes a new fixture object for each test, so every test starts with its own folder
// and no base in it. The helpers only prepare bases and read them; the call to InitDB under test
// stays in the test body, with a context the test can alter first.
class AnnualUpgradeTest : public ::testing::Test {
protected:
    // The empty baseVersion differs from programVersion, which is what lets the upgrade run; equal
    // versions make InitDB return without touching the base. The annualBaseFiles list stays empty,
    // so no base counts as the last of its folder unless a test fills it. generalBaseFile is only
    // a name here: no such file is created.
    AnnualUpgradeContext Context() const
    {
        AnnualUpgradeContext context;
        context.programVersion = "2.2143";
        context.baseVersion = "";
        context.generalBaseFile = folder.File("Ravelund.db");
        context.baseWord = "Ravelund";
        context.principalCurrency = "CHF";
        return context;
    }

    // Opening creates the file if it is missing, but would run the script on top of a base already
    // there, so the name must be free. The connection is local and closes on return, before InitDB
    // opens the path.
    wxString BaseFromScript(const std::string& script, const wxString& name)
    {
        const wxString path = folder.File(name);
        wxSQLite3Database base;
        base.Open(path);
        RunSqlScript(base, StoreTestData(script));
        return path;
    }

    // Creation alone does not give the final layout: a base just created still has ReportDateOp in
    // Mouvements and lacks ClasseTVA in Categories. Passing it through InitDB gives the reference
    // that old bases are measured against. The checks are EXPECT and not ASSERT because GoogleTest
    // allows ASSERT only in functions that return void.
    wxString UpgradedNewBase(const wxString& name)
    {
        const wxString path = folder.File(name);
        EXPECT_TRUE(CreateAnnualBase(path));
        AnnualUpgradeContext context = Context();
        wxSQLite3Database connection;
        EXPECT_TRUE(InitDB(context, path, connection));
        return path;
    }

    // Reads the first column of the first row. The marker for a missing row keeps it apart from a
    // row that holds an empty text, so a wrong WHERE clause cannot pass for an empty value.
    static wxString Text(wxSQLite3Database& base, const wxString& sql)
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        return rows.NextRow() ? rows.GetAsString(0) : wxString("<no row>");
    }

    TempFolder folder;
};

TEST_F(AnnualUpgradeTest, EveryAgeReachesTheSchemaOfANewBaseAndASecondRunChangesNothing)
{
    wxSQLite3Database reference;
    reference.Open(UpgradedNewBase("Ravelund2026.db"));
    const std::string expected = SchemaOutline(reference);

    for (const char* script : kFixtures) {
        SCOPED_TRACE(script);
        const wxString path = BaseFromScript(script, "Ravelund2020.db");
        AnnualUpgradeContext context = Context();
        wxSQLite3Database connection;
        ASSERT_TRUE(InitDB(context, path, connection));
        ASSERT_TRUE(connection.IsOpen());
        EXPECT_EQ(SchemaOutline(connection), expected);

        const std::string once = DumpBase(connection);
        ASSERT_TRUE(InitDB(context, path, connection));
        EXPECT_EQ(DumpBase(connection), once);
        // The connection has to be closed before the file goes, since Windows refuses to delete an
        // open file. A file left behind would receive the next script on top of its own tables.
        connection.Close();
        wxRemoveFile(path);
    }

    const std::string once = DumpBase(reference);
    // A new context has an empty baseVersion again, so this run is not cut short by equal
    // versions.
    AnnualUpgradeContext context = Context();
    ASSERT_TRUE(InitDB(context, folder.File("Ravelund2026.db"), reference));
    EXPECT_EQ(DumpBase(reference), once);
}

// Old bases get the indexes that a new base is created with, after the rebuilds of their tables.
TEST_F(AnnualUpgradeTest, EveryAgeGetsTheIndexes)
{
    wxSQLite3Database fresh;
    fresh.Open(UpgradedNewBase("Ravelund2026.db"));
    for (const char* index : {"PendingByAccountAndDate", "CardRowsByAccountAndDate"}) {
        // The stored CREATE text is compared, not just the name, so an index of the same name on
        // other columns would fail.
        const wxString query = wxString("SELECT sql FROM sqlite_master WHERE type='index' AND name='") + index + "'";
        const wxString expected = Text(fresh, query);
        // Without this check an index missing from both bases would pass, because "<no row>"
        // equals "<no row>".
        EXPECT_NE(expected, "<no row>") << index;
        for (const char* script : kFixtures) {
            SCOPED_TRACE(script);
            const wxString path = BaseFromScript(script, "Ravelund2020.db");
            AnnualUpgradeContext context = Context();
            wxSQLite3Database connection;
            ASSERT_TRUE(InitDB(context, path, connection));
            EXPECT_EQ(Text(connection, query), expected) << index;
            connection.Close();
            wxRemoveFile(path);
        }
    }
}

TEST_F(AnnualUpgradeTest, NewBaseGetsTheGuaranteedColumnsAndRenamedInstruments)
{
    wxSQLite3Database base;
    base.Open(UpgradedNewBase("Ravelund2026.db"));
    // Pairs of table and column. Two tables may need the same column: Currency is asked of
    // ComptesCourants and of TousLesComptes.
    const char* const columns[][2] = {
        {"Budget", "Compte"},           {"ComptesCourants", "PremierJourReleve"},
        {"ComptesCourants", "DernierJourReleve"}, {"ComptesCourants", "Currency"},
        {"TousLesComptes", "Currency"}, {"MouvementsTitres", "Dividends"},
        {"Categories", "ClasseTVA"},
    };
    for (const auto& column : columns)
        EXPECT_TRUE(ColumnExists(base, column[0], column[1])) << column[0] << "." << column[1];
    // A column that goes the other way: creation puts ReportDateOp in Mouvements and the upgrade
    // takes it out.
    EXPECT_FALSE(ColumnExists(base, "Mouvements", "ReportDateOp"));
    EXPECT_FALSE(ColumnExists(base, "MouvementsEnAttente", "ReportDateOp"));

    // Exactly one row each, in Instruments and in DBTerms: 0 would mean that the rename was
    // missed, 2 that the new name was added beside one already there. The loop after this one
    // checks that the old names are gone from both tables.
    for (const char* name : {"Card debit", "Card credit", "Check deposit", "Cash deposit", "Deposit Check or Cash"}) {
        EXPECT_EQ(Text(base, wxString("SELECT count(*) FROM Instruments WHERE Instrument='") + name + "'"), "1") << name;
        EXPECT_EQ(Text(base, wxString("SELECT count(*) FROM DBTerms WHERE en='") + name + "'"), "1") << name;
    }
    for (const char* name : {"Debit card", "Card refund", "Deposit check", "Deposit cash"}) {
        EXPECT_EQ(Text(base, wxString("SELECT count(*) FROM Instruments WHERE Instrument='") + name + "'"), "0") << name;
        EXPECT_EQ(Text(base, wxString("SELECT count(*) FROM DBTerms WHERE en='") + name + "'"), "0") << name;
    }
}

TEST_F(AnnualUpgradeTest, NewAndUpgradedBasesGiveAnInstrumentTheSameDirection)
{
    wxSQLite3Database fresh;
    fresh.Open(UpgradedNewBase("Ravelund2026.db"));
    const wxString path = BaseFromScript("annual_base_2008_layout.sql", "Ravelund2008.db");
    AnnualUpgradeContext context = Context();
    wxSQLite3Database old;
    ASSERT_TRUE(InitDB(context, path, old));
    for (const char* instrument : {"Year-end value", "No-cost shares withdrawal", "Dividends"}) {
        EXPECT_EQ(GetInstrumentSens(old, instrument), GetInstrumentSens(fresh, instrument)) << instrument;
    }
    // Equal answers from both bases could still be equally wrong, so two directions are also fixed
    // by value: the year-end value is a credit, the withdrawal of shares a debit.
    EXPECT_EQ(GetInstrumentSens(fresh, "Year-end value"), "C");
    EXPECT_EQ(GetInstrumentSens(fresh, "No-cost shares withdrawal"), "D");
}

TEST_F(AnnualUpgradeTest, OldestLayoutValuesAreCarriedForward)
{
    const wxString path = BaseFromScript("annual_base_2008_layout.sql", "Ravelund2008.db");
    AnnualUpgradeContext context = Context();
    wxSQLite3Database base;
    ASSERT_TRUE(InitDB(context, path, base));

    // Statement days from the old single day.
    EXPECT_EQ(Text(base, "SELECT PremierJourReleve||'/'||DernierJourReleve FROM ComptesCourants WHERE Compte='Joint'"), "01/99");
    EXPECT_EQ(Text(base, U8("SELECT PremierJourReleve||'/'||DernierJourReleve FROM ComptesCourants WHERE Compte='Compte d''Éric'")), "15/99");
    // Unlike the two accounts above, which end on 99, this one starts and ends on the same day,
    // written with two digits.
    EXPECT_EQ(Text(base, "SELECT PremierJourReleve||'/'||DernierJourReleve FROM ComptesCourants WHERE Compte='Ancien'"), "09/09");
    // The third party comes over from the old column Tiers, in both movement tables.
    EXPECT_EQ(Text(base, "SELECT Tier FROM Mouvements WHERE Ordinal=2"), "Durand");
    EXPECT_EQ(Text(base, "SELECT Tier FROM MouvementsEnAttente WHERE Ordinal=3"), "Durand");
    // The same new instrument name must reach the prototypes in MouvementsType as well as the
    // posted movements.
    EXPECT_EQ(Text(base, "SELECT Instrument FROM Mouvements WHERE Ordinal=1"), "Deposit Check or Cash");
    EXPECT_EQ(Text(base, "SELECT Instrument FROM MouvementsType"), "Deposit Check or Cash");
    // Each empty text is quoted as two marks, so three of them joined make six. If one of the
    // columns were NULL, the word NULL would stand in the result.
    EXPECT_EQ(Text(base, "SELECT quote(NumGrandLivre)||quote(NoteDetail)||quote(Nature) FROM Mouvements WHERE Ordinal=2"), "''''''");
    // Securities amounts become whole numbers; titles go to upper case; the note keeps its quote.
    EXPECT_EQ(Text(base, "SELECT group_concat(quote(CoutTitres)||'/'||quote(Frais), ' ') FROM (SELECT * FROM MouvementsTitres ORDER BY Ordinal)"),
              "1500/12 1500/0 1500/0 0/0");
    // DISTINCT leaves a single name only if every row has the same spelling; one row still in
    // lower case would add a second name to the list.
    EXPECT_EQ(Text(base, "SELECT group_concat(DISTINCT Titre) FROM MouvementsTitres"), "ACME");
    EXPECT_EQ(Text(base, "SELECT Note FROM MouvementsTitres WHERE Ordinal=4"), "d'abord");
    // The price is not made whole as the amounts above are: 750.0 is how SQLite writes a real
    // number, where an integer would read 750.
    EXPECT_EQ(Text(base, "SELECT Cours FROM MouvementsTitres WHERE Ordinal=5"), "750.0");
    // The account type Loan, with its column in Instruments.
    EXPECT_EQ(Text(base, "SELECT group_concat(Instrument) FROM Instruments WHERE Loan='Y'"),
              "Direct debit,Transfer sent,Transfer received");
    // The query does not filter on type, so neither a table nor any other object may still bear
    // one of these four names.
    EXPECT_EQ(Text(base, "SELECT count(*) FROM sqlite_master WHERE name IN ('Frequency','DetailOperationComposite','InstrumentsOld','MouvementsOld')"), "0");
    EXPECT_EQ(Text(base, "SELECT count(*) FROM Categories WHERE Categorie='Revenues:Dividends'"), "1");
}

TEST_F(AnnualUpgradeTest, MiddleLayoutValuesAreCarriedForward)
{
    const wxString path = BaseFromScript("annual_base_2012_layout.sql", "Ravelund2012.db");
    AnnualUpgradeContext context = Context();
    wxSQLite3Database base;
    ASSERT_TRUE(InitDB(context, path, base));

    EXPECT_EQ(Text(base, "SELECT DateComptabilisation||' '||Instrument||' '||Categorie||' '||quote(NumGrandLivre) FROM Mouvements WHERE Ordinal=11"),
              "2012-01-31 Card debit Grouped debits ''");
    // Columns that hold a value keep it: quote() gives 7 without marks, so it is stored as a
    // number, where row 11 above shows an empty text in the same column.
    EXPECT_EQ(Text(base, "SELECT quote(NumGrandLivre)||' '||Nature||' '||NoteDetail FROM Mouvements WHERE Ordinal=12"), "7 Global repas");
    EXPECT_EQ(Text(base, "SELECT count(*) FROM MouvementsEnAttente WHERE Ordinal=21"), "1");
    EXPECT_FALSE(ColumnExists(base, "MouvementsEnAttente", "NCarte"));
    // group_concat takes the rows as they reach it, so the ordered subquery is what fixes the
    // sequence in the expected text. Operation and Categorie must both carry the new term in each
    // row.
    EXPECT_EQ(Text(base, "SELECT group_concat(Operation||'/'||Categorie) FROM (SELECT * FROM MouvementsTitres ORDER BY Ordinal)"),
              "No-cost shares addition/No-cost shares addition,No-cost shares withdrawal/No-cost shares withdrawal");
    EXPECT_EQ(Text(base, "SELECT count(*) FROM Instruments WHERE Instrument IN ('Multiple','No-cost withdrawal')"), "0");
    EXPECT_EQ(Text(base, "SELECT count(*) FROM TypesDeCompte WHERE TypeDeCompte='Checking Pro Flex'"), "0");
    EXPECT_EQ(Text(base, "SELECT count(*) FROM DBTerms WHERE en IN ('Multiple','No-cost deposit')"), "0");
    // Instruments has a column for an account type, named after it, here with a space. That name
    // needs double quotes; in single quotes it would be a plain text and the query would return
    // the name itself.
    EXPECT_EQ(Text(base, "SELECT \"Checking Pro\" FROM Instruments WHERE Instrument='Check'"), "Y");
}

TEST_F(AnnualUpgradeTest, RecentLayoutValuesAreCarriedForwardRowByRow)
{
    const wxString path = BaseFromScript("annual_base_2019_layout.sql", "Ravelund2019.db");
    AnnualUpgradeContext context = Context();
    wxSQLite3Database base;
    ASSERT_TRUE(InitDB(context, path, base));

    EXPECT_EQ(Text(base, "SELECT group_concat(Instrument) FROM (SELECT * FROM Mouvements ORDER BY Ordinal)"),
              "Card debit,Card debit,Year-end value,Update value,Cash deposit");
    EXPECT_EQ(Text(base, "SELECT Categorie FROM Mouvements WHERE Ordinal=103"), "Year-end value");
    // Date, direction and instrument are joined per row, so a value that slipped to a neighbouring
    // row or column shows up at once.
    EXPECT_EQ(Text(base, "SELECT group_concat(DateComptabilisation||'/'||DebitCredit||'/'||Instrument) FROM (SELECT * FROM MouvementsEnAttente ORDER BY Ordinal)"),
              "2024-03-15/D/Card debit,2024-04-01/C/Transfer received,2024-05-02/D/Check");
    // Only the dividend rows move their integer note; a purchase with the same note keeps it.
    EXPECT_EQ(Text(base, "SELECT group_concat(Ordinal||':'||quote(Note)||':'||quote(Dividends), ' ') FROM (SELECT * FROM MouvementsTitres ORDER BY Ordinal)"),
              "301:'1250':NULL 302:'':1250 303:'12.50':NULL 304:'':-75 305:'Q1':NULL");
    EXPECT_EQ(Text(base, "SELECT group_concat(DISTINCT Compte) FROM MouvementsTitres"), "PEA Titres");
    EXPECT_EQ(Text(base, "SELECT Titre FROM MouvementsTitres WHERE Ordinal=301"), "WORLD INDEX FUND");
    EXPECT_EQ(Text(base, "SELECT Operation FROM MouvementsTitres WHERE Ordinal=305"), "No-cost shares withdrawal");
    // The context names CHF and both accounts read EUR, so the principal currency is not written
    // over every account. The test on empty currencies below shows where it does apply.
    EXPECT_EQ(Text(base, "SELECT group_concat(Compte||'='||Currency) FROM ComptesCourants"), "Compte d'Anne=EUR,Livret=EUR");
    EXPECT_EQ(Text(base, "SELECT count(*) FROM DBTerms WHERE en IN ('Liquidation')"), "0");
    EXPECT_EQ(Text(base, "SELECT count(*) FROM Instruments WHERE Instrument IN ('Liquidation value')"), "0");
    // Not the last base of the folder: prototypes of vanished third parties stay.
    EXPECT_EQ(Text(base, "SELECT count(*) FROM MouvementsType"), "2");
}

TEST_F(AnnualUpgradeTest, TransferCopiesWithoutADirectionBecomeDebitsWhereverTheyWait)
{
    const wxString path = UpgradedNewBase("Ravelund2026.db");
    {
        wxSQLite3Database base;
        base.Open(path);
        // Copies of a repeated transfer of 9,00: one already posted, one still pending, and a
        // received row and a check left alone.
        base.ExecuteUpdate(
            "INSERT INTO Mouvements (Ordinal,Compte,DateOperation,Instrument,Tier,DebitCredit,Montant) VALUES "
            "(1,'A','2026-12-20','Transfer sent','B','',900),(2,'B','2026-12-20','Transfer received','A','C',900),"
            "(3,'A','2026-12-21','Check','X',NULL,500)");
        base.ExecuteUpdate(
            "INSERT INTO MouvementsEnAttente (Ordinal,Compte,DateOperation,Instrument,Tier,DebitCredit,Montant) "
            "VALUES (4,'A','2027-01-20','Transfer sent','B','',900)");
        // Written by a build that kept no record of the fixes made.
        base.ExecuteUpdate("PRAGMA user_version = 0");
    }
    AnnualUpgradeContext context = Context();
    // Two things bring the rows under the fix again: a base version other than the program's
    // 2.2143, so that the upgrade runs, and the user_version put back to 0 above, so that the
    // movements are read. UpgradedNewBase had already been through one run.
    context.baseVersion = "2.2000";
    wxSQLite3Database base;
    ASSERT_TRUE(InitDB(context, path, base));
    EXPECT_EQ(Text(base, "SELECT group_concat(Ordinal||quote(DebitCredit)) FROM (SELECT * FROM Mouvements ORDER BY Ordinal)"),
              "1'D',2'C',3NULL");
    // The pending copy is in another table and needs the same fix. In both tables only the sent
    // transfer with an empty direction changes; the check with a NULL direction above stays NULL.
    EXPECT_EQ(Text(base, "SELECT DebitCredit FROM MouvementsEnAttente WHERE Ordinal=4"), "D");
}

// The movements of a base are read for old values until a run has fixed them; from then on each
// start leaves its rows unread, however many. A base of an earlier build is read once more.
TEST_F(AnnualUpgradeTest, MovementsAreFixedOnceAndNotReadAtLaterStarts)
{
    struct Case {
        const char* name;
        bool earlierBuild;
        const char* instrumentAfter;
    };
    // Both cases start from the same row with the old term Debit card. With the record of earlier
    // fixes in place the row is not read and keeps its term; with the record wiped it is read and
    // becomes Card debit.
    const Case cases[] = {
        {"fixed before", false, "Debit card"},
        {"earlier build", true, "Card debit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = UpgradedNewBase("Ravelund2026.db");
        {
            wxSQLite3Database base;
            base.Open(path);
            // An old stored term that only a read of the rows would find.
            base.ExecuteUpdate("INSERT INTO Mouvements (Ordinal,Compte,DateOperation,Instrument,Tier,DebitCredit,"
                               "Montant,Nature,NumGrandLivre,NoteDetail) "
                               "VALUES (1,'A','2026-03-02','Debit card','Baker','D',250,'','','')");
            // UpgradedNewBase has already run the fixes, and user_version holds the record of
            // that. Setting it to 0 makes the base look like one from a build that kept no record.
            if (c.earlierBuild)
                base.ExecuteUpdate("PRAGMA user_version = 0");
        }
        AnnualUpgradeContext context = Context();
        wxSQLite3Database base;
        ASSERT_TRUE(InitDB(context, path, base));
        EXPECT_EQ(Text(base, "SELECT Instrument FROM Mouvements WHERE Ordinal=1"), c.instrumentAfter);

        // Fixed by that run: an old term written afterwards is no longer looked for.
        base.ExecuteUpdate("UPDATE Mouvements SET Instrument='Deposit cash' WHERE Ordinal=1");
        ASSERT_TRUE(InitDB(context, path, base));
        // Deposit cash is one of the old names that the instruments test above expects to be gone,
        // so finding it here shows that this run left the movements unread.
        EXPECT_EQ(Text(base, "SELECT Instrument FROM Mouvements WHERE Ordinal=1"), "Deposit cash");
        base.Close();
        wxRemoveFile(path);
    }
}

TEST_F(AnnualUpgradeTest, EmptyCurrenciesTakeThePrincipalCurrency)
{
    const wxString path = UpgradedNewBase("Ravelund2026.db");
    {
        wxSQLite3Database base;
        base.Open(path);
        base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, Currency) VALUES ('Compte d''Anne', 'Checking', '')");
        base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, Currency) VALUES ('Bourse', 'Stocks', '')");
        base.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Currency) VALUES ('Compte d''Anne', 'Checking', '')");
    }
    AnnualUpgradeContext context = Context();
    wxSQLite3Database base;
    ASSERT_TRUE(InitDB(context, path, base));
    // Only the checking account takes CHF. The Stocks account keeps its empty currency, hence the
    // equals sign with nothing after it.
    EXPECT_EQ(Text(base, "SELECT group_concat(Compte||'='||Currency) FROM ComptesCourants"), "Compte d'Anne=CHF,Bourse=");
    EXPECT_EQ(Text(base, "SELECT Currency FROM TousLesComptes"), "CHF");
}

TEST_F(AnnualUpgradeTest, LastBaseOfTheFolderDropsPrototypesOfVanishedThirdParties)
{
    const wxString path = BaseFromScript("annual_base_2019_layout.sql", "Ravelund2019.db");
    AnnualUpgradeContext context = Context();
    // The list names the general base, an earlier year and then the base being upgraded, which
    // makes that one the last. The first two are only names: no such files exist in the folder.
    context.annualBaseFiles.Add(folder.File("Ravelund.db"));
    context.annualBaseFiles.Add(folder.File("Ravelund2018.db"));
    context.annualBaseFiles.Add(path);
    wxSQLite3Database base;
    ASSERT_TRUE(InitDB(context, path, base));
    // The same layout keeps two prototypes when the list is empty, as the test of the recent
    // layout shows. Here one is dropped, and the one that stays has a quote in its third party's
    // name.
    EXPECT_EQ(Text(base, "SELECT group_concat(Tier) FROM MouvementsType"), U8("L'Épicerie"));
}

TEST_F(AnnualUpgradeTest, TranslationsAndNamesWithQuotesDoNotStopTheUpgrade)
{
    for (const char* script : kFixtures) {
        SCOPED_TRACE(script);
        const wxString path = BaseFromScript(script, "Ravelund2020.db");
        AnnualUpgradeContext context = Context();
        // Every translated term now ends in a text with a quote, and so does the currency hold
        // one. Any statement that pastes such a value in without doubling the quote would fail and
        // stop the upgrade.
        context.translator = [](const wxString& english) { return english + U8(" d'été"); };
        context.principalCurrency = "E'UR";
        wxSQLite3Database base;
        ASSERT_TRUE(InitDB(context, path, base));
        EXPECT_EQ(Text(base, "SELECT fr FROM DBTerms WHERE en='Card debit'").empty(), false);
        // Each side of the colon is translated by itself, which is why the suffix appears twice.
        // Translating the whole name at once would put it only at the end.
        EXPECT_EQ(Text(base, U8("SELECT count(*) FROM Categories WHERE Categorie='Revenues d''été:Dividends d''été'")), "1");
        const std::string once = DumpBase(base);
        ASSERT_TRUE(InitDB(context, path, base));
        // An unchanged dump also means that no term got the suffix a second time and that the
        // dividends category was not added again under its translated name.
        EXPECT_EQ(DumpBase(base), once);
        base.Close();
        wxRemoveFile(path);
    }
}

TEST_F(AnnualUpgradeTest, AFailureAtALateStepLeavesTheBaseExactlyAsItWas)
{
    const wxString path = BaseFromScript("annual_base_2019_layout.sql", "Ravelund2019.db");
    {
        wxSQLite3Database base;
        base.Open(path);
        // The dividends category is among the last things the upgrade writes.
        base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON Categories BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // Taken once the trigger is in place, so that the test's own preparation does not count as a
    // change made by the upgrade.
    const std::string before = DumpBaseFile(path);

    AnnualUpgradeContext context = Context();
    wxSQLite3Database connection;
    const BaseOutcome upgraded = InitDB(context, path, connection);
    EXPECT_FALSE(upgraded);
    // After a failure the caller is left with a closed connection, so it cannot go on working in a
    // base that was not upgraded.
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_TRUE(upgraded.Failure().StartsWith("InitDB " + path + "\n\n")) << upgraded.Failure();
    EXPECT_TRUE(upgraded.Failure().Contains("refused")) << upgraded.Failure(); // the cause
    // The steps before the refused insert have to be undone too, not just the last one, or the
    // dumps would differ.
    EXPECT_EQ(DumpBaseFile(path), before);
}

TEST_F(AnnualUpgradeTest, AFileThatIsNoBaseFailsCleanly)
{
    const wxString path = folder.File("Ravelund2020.db");
    // SQLite does not look at a file's header until the first read, so opening this text can
    // succeed and the error comes only with a later statement. InitDB has to turn that error into
    // a failed outcome as well.
    ASSERT_TRUE(WriteFileBytes(path, "this is not a database, just some text long enough to matter....."));
    AnnualUpgradeContext context = Context();
    wxSQLite3Database connection;
    const BaseOutcome upgraded = InitDB(context, path, connection);
    EXPECT_FALSE(upgraded);
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_TRUE(upgraded.Failure().Contains("The base is damaged or is not a database.")) << upgraded.Failure();
}

TEST_F(AnnualUpgradeTest, EqualVersionsAndTheGeneralBaseAreLeftAlone)
{
    const wxString path = BaseFromScript("annual_base_2012_layout.sql", "Ravelund2012.db");
    const std::string before = DumpBaseFile(path);
    AnnualUpgradeContext context = Context();
    context.baseVersion = context.programVersion;
    wxSQLite3Database connection;
    EXPECT_TRUE(InitDB(context, path, connection));
    // Success does not promise an open connection: when there is nothing to do InitDB returns true
    // and leaves it closed, so a caller must not go straight on to query it.
    EXPECT_FALSE(connection.IsOpen());

    // The versions differ again in this context, so what holds the upgrade back below is the file
    // and not the version.
    context = Context();
    // The content is that of an old annual base, and only its path equals generalBaseFile. The
    // path decides, not what the file holds.
    const wxString general = BaseFromScript("annual_base_2012_layout.sql", "Ravelund.db");
    EXPECT_TRUE(InitDB(context, general, connection));
    EXPECT_FALSE(connection.IsOpen());
    EXPECT_EQ(DumpBaseFile(path), before);
    EXPECT_EQ(DumpBaseFile(general), before);
}

TEST_F(AnnualUpgradeTest, AMissingBaseIsCreatedNotUpgradedAndLaterCallsReturnAtOnce)
{
    const wxString path = folder.File("Ravelund2026.db");
    AnnualUpgradeContext context = Context();
    int generalBaseCalls = 0;
    // Stands in for the caller's step that opens or makes the general base. The counter shows that
    // it runs once, with the first call, and not again when the context is used for another base.
    context.openOrCreateGeneralBase = [&] {
        ++generalBaseCalls;
        wxSQLite3Database general;
        general.Open(context.generalBaseFile);
        general.ExecuteUpdate("CREATE TABLE Ordinals (Ordinal INTEGER)");
    };
    wxSQLite3Database connection;
    ASSERT_TRUE(InitDB(context, path, connection));
    EXPECT_EQ(generalBaseCalls, 1);
    // InitDB writes the program's version into the context it was given. That is what makes later
    // calls with this context return at once.
    EXPECT_EQ(context.baseVersion, context.programVersion);
    ASSERT_TRUE(connection.IsOpen());
    // These two columns show that no upgrade followed the creation: it would have removed
    // ReportDateOp and added ClasseTVA.
    EXPECT_TRUE(ColumnExists(connection, "Mouvements", "ReportDateOp"));
    EXPECT_FALSE(ColumnExists(connection, "Categories", "ClasseTVA"));

    const wxString other = BaseFromScript("annual_base_2012_layout.sql", "Ravelund2012.db");
    const std::string before = DumpBaseFile(other);
    // The context now has equal versions, so even a base of the 2012 layout under another path is
    // left as it is. To upgrade a further base, a caller needs a context whose baseVersion differs
    // from the program's, as the loops above get by making a new one each time.
    EXPECT_TRUE(InitDB(context, other, connection));
    EXPECT_EQ(DumpBaseFile(other), before);
    EXPECT_EQ(generalBaseCalls, 1);
}

} // namespace
