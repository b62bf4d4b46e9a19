// The share register's writes on a real general base beside three exercise bases, a general base
// file and a stray ".db" file that is no base.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "store/holdings.h"
#include "store/exercise_folder.h"
#include "securities/share_lists.h"
#include "securities/share_register.h"
#include "store/shares_table.h"
#include "store/general_base.h"
#include "store/preferences.h"
#include "store/rename_propagation.h"

namespace {

// Gives each test a general base with three shares and three exercise bases whose rows use two of
// them, so GAMMA is the share free to be deleted. The tests call the register's functions directly
// and compare the outcome they return with what the tables then hold, through Shares for the
// general base and through queries on the exercise files. Exercises supplies the list of bases
// that the checks and renames walk through.
class ShareRegisterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        general.Open(folder.File("general.sqlite"));
        CreateGeneralBaseTables(general);
        // The counts agree with the exercise rows added below: ALPHA has 10, and L'OMEGA 3 from 1
        // + 2.
        general.ExecuteUpdate("INSERT INTO Titres (Nom, CodeISIN, CodeExch, Devise, Bourse, Nombre) VALUES "
                              "('ALPHA', 'FR0000000001', '', 'EUR', 'Euronext', 10), "
                              "('GAMMA', '', 'XYZ:US', 'USD', 'NYSE', 0), "
                              "('L''OMEGA', 'FR0000000009', '', 'EUR', 'Euronext', 3)");
        // ALPHA bought in the oldest exercise only; L'OMEGA in the last two.
        Securities(folder.exercises[0], "ALPHA", 10);
        Securities(folder.exercises[1], "L'OMEGA", 1);
        Securities(folder.exercises[2], "L'OMEGA", 2);
    }

    // The values are bound to the placeholders, so the apostrophe of L'OMEGA needs no doubling
    // here.
    static void Securities(const wxString& file, const wxString& share, int count)
    {
        ExerciseFolder::Run(file,
                            "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre) "
                            "VALUES ('PEA', '2012-01-02', 'Buy', ?, ?)",
                            {share, wxString::Format("%d", count)});
    }

    wxArrayString Exercises() const { return ExerciseBaseFiles(folder.files, "Ravelund"); }

    // Writes each share as name, exchange, ISIN, exchange code and currency, with a bar between
    // shares, so that one comparison covers the whole table and its order.
    std::string Shares()
    {
        wxString joined;
        for (const ShareRow& row : ReadShareRows(general))
            joined += (joined.empty() ? "" : "|") + row.name + "," + row.exchange + "," + row.isinCode + "," +
                      row.exchangeCode + "," + row.currency;
        return joined.utf8_string();
    }

    ExerciseFolder folder{3};
    wxSQLite3Database general;
};

// On Euronext the ISIN must be filled and its field shown. On NYSE an empty ISIN passes, but an
// empty name or currency does not.
TEST_F(ShareRegisterTest, EntryCompletenessDependsOnTheExchange)
{
    struct Case {
        ShareEntry entry;
        bool complete;
    } cases[] = {
        {{"ALPHA", "Euronext", "FR01", "EUR", true, false}, true},
        {{"ALPHA", "Euronext", "", "EUR", true, false}, false},
        // The ISIN field left hidden by a grid click does not count.
        {{"ALPHA", "Euronext", "FR01", "EUR", false, true}, false},
        {{"ALPHA", "NYSE", "", "USD", false, true}, true},
        {{"ALPHA", "", "", "USD", false, true}, false},
        {{"ALPHA", "NYSE", "", "", false, true}, false},
        {{"", "NYSE", "", "USD", false, true}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShareEntryComplete(c.entry), c.complete) << c.entry.name << "/" << c.entry.exchange;
}

// The typed name is put in upper case and the listed one is not: "alpha" becomes "ALPHA" and is
// found, while "alpha beta" becomes "ALPHA BETA" and misses the lower-case entry.
TEST_F(ShareRegisterTest, AddedNamesAreComparedInUpperCase)
{
    wxArrayString listed;
    listed.Add("ALPHA");
    listed.Add("alpha beta");
    EXPECT_TRUE(ShareNameListed(listed, "alpha"));
    EXPECT_TRUE(ShareNameListed(listed, "ALPHA"));
    // The grid's text is compared as stored.
    EXPECT_FALSE(ShareNameListed(listed, "alpha beta"));
    // The whole name has to match, not its beginning.
    EXPECT_FALSE(ShareNameListed(listed, "ALPH"));
}

TEST_F(ShareRegisterTest, InsertStartsWithoutCountsAndRefusesATakenName)
{
    EXPECT_EQ(InsertShare(general, {"BETA", "Euronext", "FR0000000002", "", "EUR"}).outcome, ShareWrite::Done);
    // Another exchange and code do not make it another share: the name alone decides, and the
    // first BETA row stays as it was.
    EXPECT_EQ(InsertShare(general, {"BETA", "NYSE", "", "B:US", "USD"}).outcome, ShareWrite::NameTaken);
    EXPECT_EQ(Shares(), "ALPHA,Euronext,FR0000000001,,EUR|BETA,Euronext,FR0000000002,,EUR|GAMMA,NYSE,,XYZ:US,USD|"
                        "L'OMEGA,Euronext,FR0000000009,,EUR");
    // The count and the average price start as NULL, not as 0.
    wxSQLite3ResultSet row = general.ExecuteQuery("SELECT Nombre IS NULL, PAMP IS NULL FROM Titres WHERE Nom = 'BETA'");
    ASSERT_TRUE(row.NextRow());
    EXPECT_EQ(row.GetInt(0), 1);
    EXPECT_EQ(row.GetInt(1), 1);
}

TEST_F(ShareRegisterTest, DeleteCheckVisitsOnlyTheExerciseBasesReadOnly)
{
    // The files' bytes are compared again after the searches, which shows that looking for a share
    // writes nothing.
    const auto before = folder.Bytes();
    const ShareUse alpha = FindShareUse(Exercises(), "ALPHA");
    EXPECT_TRUE(alpha.used);
    EXPECT_FALSE(alpha.failed);
    EXPECT_EQ(alpha.file, folder.exercises[0]);
    // L'OMEGA is in two exercises; the file reported is the first of them in the list.
    const ShareUse omega = FindShareUse(Exercises(), "L'OMEGA");
    EXPECT_EQ(omega.file, folder.exercises[1]);
    // The stray file, which is no base, is not opened: GAMMA is free.
    const ShareUse gamma = FindShareUse(Exercises(), "GAMMA");
    EXPECT_FALSE(gamma.used);
    EXPECT_FALSE(gamma.failed);
    EXPECT_EQ(folder.Bytes(), before);

    // An exercise base that went missing is not created, and proves nothing.
    wxArrayString withMissing = Exercises();
    withMissing.Add(folder.File("Ravelund2031.db"));
    const ShareUse missing = FindShareUse(withMissing, "GAMMA");
    // A base that cannot be read counts as a use as well as a failure, so a caller that looks at
    // used alone still keeps the share.
    EXPECT_TRUE(missing.used);
    EXPECT_TRUE(missing.failed);
    EXPECT_FALSE(wxFileExists(folder.File("Ravelund2031.db")));

    EXPECT_EQ(DeleteShare(general, "GAMMA").outcome, ShareWrite::Done);
    // ShareRowid answers with an empty text when no share has the name.
    EXPECT_EQ(ShareRowid(general, "GAMMA"), "");
}

// The rename is asked for with one exercise already open, as when it is on display, and that same
// file is also in the list. The general base and the two exercises holding the share must all end
// with the new name.
TEST_F(ShareRegisterTest, RenameFollowsIntoEveryExerciseBase)
{
    wxSQLite3Database displayed;
    displayed.Open(folder.exercises[2], wxEmptyString, WXSQLITE_OPEN_READWRITE);
    // The rowid still points at the share once its name has changed, so it is taken before the
    // rename.
    const wxString rowid = ShareRowid(general, "L'OMEGA");
    ASSERT_FALSE(rowid.empty());
    EXPECT_EQ(ModifyShare(general, &displayed, Exercises(), rowid, "L'OMEGA",
                          {"OMEGA", "NYSE", "FR0000000009", "OMG:US", "USD"})
                  .outcome,
              ShareWrite::Done);
    EXPECT_EQ(Shares(), "ALPHA,Euronext,FR0000000001,,EUR|GAMMA,NYSE,,XYZ:US,USD|OMEGA,NYSE,FR0000000009,OMG:US,USD");
    for (int i : {1, 2})
        EXPECT_EQ(ExerciseFolder::Column(folder.exercises[i], "SELECT Titre FROM MouvementsTitres"), "OMEGA") << i;
    // An exercise that holds other shares keeps its rows.
    EXPECT_EQ(ExerciseFolder::Column(folder.exercises[0], "SELECT Titre FROM MouvementsTitres"), "ALPHA");

    // The counts found over all bases follow the new name.
    std::vector<int32_t> counts, pampCounts;
    std::vector<Money> costs;
    wxArrayString names, pamps;
    names.Add("OMEGA");
    // Results stand at the same index as the names asked for: OMEGA is at 0, with 1 + 2 = 3
    // shares.
    ComputeHoldingsAllYears(Exercises(), names, counts, pampCounts, costs, pamps);
    EXPECT_EQ(counts[0], 3);
}

// Covers two refusals, a name that belongs to another share and a base that is locked, and checks
// after them that the files, the share's row and the connection are as before.
TEST_F(ShareRegisterTest, ATakenNameOrAFailingBaseChangesNothing)
{
    const wxString rowid = ShareRowid(general, "L'OMEGA");
    const auto before = folder.Bytes();
    EXPECT_EQ(
        ModifyShare(general, nullptr, Exercises(), rowid, "L'OMEGA", {"ALPHA", "Euronext", "X", "", "EUR"}).outcome,
        ShareWrite::NameTaken);

    // The last exercise cannot be written: the earlier ones keep the old name too.
    wxSQLite3Database reader;
    reader.Open(folder.exercises[2], wxEmptyString, WXSQLITE_OPEN_READONLY);
    // A deferred transaction takes no lock by itself; the read that follows takes a shared one and
    // holds it until the rollback, which keeps another connection from committing to this file.
    reader.Begin(WXSQLITE_TRANSACTION_DEFERRED);
    reader.ExecuteQuery("SELECT * FROM MouvementsTitres").NextRow();
    const ShareResult held =
        ModifyShare(general, nullptr, Exercises(), rowid, "L'OMEGA", {"OMEGA", "Euronext", "X", "", "EUR"});
    EXPECT_EQ(held.outcome, ShareWrite::Failed);
    // The first line is the program's own message, the second is SQLite's.
    EXPECT_EQ(held.failure, "The base is in use by another program.\ndatabase is locked");
    reader.Rollback();
    reader.Close();
    EXPECT_EQ(folder.Bytes(), before);
    EXPECT_EQ(ShareRowid(general, "L'OMEGA"), rowid);
    EXPECT_EQ(ShareRowid(general, "OMEGA"), "");
    // Autocommit is back on, so the failed rename left no transaction open on the general base.
    EXPECT_TRUE(general.GetAutoCommit());
}

TEST_F(ShareRegisterTest, CurrenciesAndExchangesAreAddedOnce)
{
    wxArrayString currencies = ReadCurrencyCodes(general);
    ASSERT_TRUE(currencies.Index("EUR") != wxNOT_FOUND);
    // The code is compared without regard to case, so "eur" is the EUR already listed.
    EXPECT_EQ(AddCurrency(general, "eur", currencies).outcome, ReferenceAdd::Known);
    // A list that lags behind the table adds no second row.
    EXPECT_EQ(AddCurrency(general, "usd", wxArrayString()).outcome, ReferenceAdd::Known);
    const wxArrayString codes = ReadCurrencyCodes(general);
    ASSERT_NE(codes.Index("USD"), wxNOT_FOUND);
    // One search runs from the start and the other from the end; they meet at the same index only
    // if USD is there once.
    EXPECT_EQ(codes.Index("USD"), codes.Index("USD", true, true));
    // Typed in lower case, the code is stored in upper case, as the next check reads it.
    EXPECT_EQ(AddCurrency(general, "zzq", currencies).outcome, ReferenceAdd::Added);
    EXPECT_NE(ReadCurrencyCodes(general).Index("ZZQ"), wxNOT_FOUND);

    wxArrayString exchanges = ReadExchangeNames(general);
    EXPECT_EQ(AddExchange(general, "Bourse d'Alpha", exchanges).outcome, ReferenceAdd::Added);
    exchanges = ReadExchangeNames(general);
    EXPECT_NE(exchanges.Index("Bourse d'Alpha"), wxNOT_FOUND);
    // The list was read again after the addition, so the name is now found in it.
    EXPECT_EQ(AddExchange(general, "Bourse d'Alpha", exchanges).outcome, ReferenceAdd::Known);
}

// Held shares are those with a count above zero: GAMMA with 0, ZED with -2 and NONE with NULL stay
// in the full table but not in this one.
TEST_F(ShareRegisterTest, HeldSharesAfterAReloadAreTheCountedOnesInNameOrder)
{
    general.ExecuteUpdate("INSERT INTO Titres (Nom, Devise, Bourse, Nombre) VALUES ('AAA', 'EUR', 'NYSE', 1), "
                          "('ZED', 'EUR', 'NYSE', -2), ('NONE', 'EUR', 'NYSE', NULL)");
    SharesTable all, held;
    // A leftover entry shows that the reload replaces the table: the count must come out as 3, not
    // 4.
    held.Names.Add("STALE");
    held.Count = 1;
    ReloadShareTables(general, all, held);
    EXPECT_EQ(wxJoin(all.Names, '|'), "AAA|ALPHA|GAMMA|L'OMEGA|NONE|ZED");
    EXPECT_EQ(held.Count, 3);
    EXPECT_EQ(wxJoin(held.Names, '|'), "AAA|ALPHA|L'OMEGA");
    // Counts, currencies and quotes run parallel to the names, so AAA, ALPHA and L'OMEGA go with
    // 1, 10 and 3.
    EXPECT_EQ(held.Counts, (std::vector<int32_t>{1, 10, 3}));
    EXPECT_EQ(wxJoin(held.Currencies, '|'), "EUR|EUR|EUR");
    // Three empty quotes joined give two bars: each held share has its slot even before a quote is
    // known.
    EXPECT_EQ(wxJoin(held.Quotes, '|'), "||");
}

} // namespace
