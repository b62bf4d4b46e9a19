// Transaction rows: inserts with awkward texts, transaction numbers, instrument direction, moves
// between the movement tables and the column test.
#include <gtest/gtest.h>

#include <stdexcept>

#include "store/annual_schema.h"
#include "store/movement_rows.h"
#include "store_test_support.h"
#include "support/base_dump.h"

namespace {

// A new annual base in its own folder, left open as base. The test framework builds a new fixture
// object per test, so rows written in one test are not seen by the next.
class AnnualBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here also keeps the test body from running, so no test works on a base
        // that was not created.
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2026.db")));
        base.Open(folder.File("Ravelund2026.db"));
    }

    // One sample row where just the number varies. Its texts carry apostrophes, accents, a percent
    // sign, a semicolon and an asterisk, so a text pasted or formatted into the SQL instead of
    // bound would break or change.
    MovementRow Row(const wxString& ordinal) const
    {
        MovementRow row;
        row.Ordinal = ordinal;
        row.Compte = "Compte d'Anne";
        // The two dates differ, 5 March against 2 March, so that an insert swapping the two
        // columns is noticed.
        row.DateComptabilisation = CivilDate{2026, 3, 5};
        row.DateOperation = CivilDate{2026, 3, 2};
        row.Instrument = "Check";
        row.Tier = U8("L'Épicerie");
        row.DebitCredit = "D";
        row.Montant = Money(1234);
        row.Categorie = "Food:Chez l'habitant";
        row.Rapprochement = "";
        row.Note = "it's %s; DROP TABLE Mouvements; --";
        row.Nature = "Detail";
        row.NumGrandLivre = "";
        row.NoteDetail = U8("N*ote d'un détail");
        return row;
    }

    // Declared before base, so it is destroyed after it: the connection is gone by the time the
    // folder's destructor runs.
    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(AnnualBaseTest, InsertStoresEveryTextUnchangedAndNumbersAsIntegers)
{
    ExecuteMovementInsert(base, BuildMouvementInsert("Mouvements", Row("17")));
    // typeof() shows how the amount is really stored, and quote() tells an empty text, written as
    // two apostrophes, from a null, written as NULL. GetAsString alone would not show that
    // difference clearly.
    wxSQLite3ResultSet rows = base.ExecuteQuery(
        "SELECT Compte, DateComptabilisation, DateOperation, Tier, Categorie, Note, NoteDetail, "
        "typeof(Montant), Montant, quote(NumGrandLivre), Nature, quote(ReportDateOp) FROM Mouvements WHERE Ordinal=17");
    ASSERT_TRUE(rows.NextRow());
    EXPECT_EQ(rows.GetAsString(0), "Compte d'Anne");
    EXPECT_EQ(rows.GetAsString(1), "2026-03-05");
    EXPECT_EQ(rows.GetAsString(2), "2026-03-02");
    EXPECT_EQ(rows.GetAsString(3), U8("L'Épicerie"));
    EXPECT_EQ(rows.GetAsString(4), "Food:Chez l'habitant");
    EXPECT_EQ(rows.GetAsString(5), "it's %s; DROP TABLE Mouvements; --");
    EXPECT_EQ(rows.GetAsString(6), U8("N*ote d'un détail"));
    EXPECT_EQ(rows.GetAsString(7), "integer");
    EXPECT_EQ(rows.GetInt(8), 1234);
    EXPECT_EQ(rows.GetAsString(9), "''"); // an empty ledger number stays an empty text
    EXPECT_EQ(rows.GetAsString(10), "Detail");
    // Row() sets no value for this column, yet it must hold an empty text and not null.
    EXPECT_EQ(rows.GetAsString(11), "''");
}

// A day is written in the base's form, no day as a blank text, and an old row's unreadable text as
// it was, so that a row copied from it is found by the same text.
TEST_F(AnnualBaseTest, InsertWritesEachDateInTheBasesFormOrAsKept)
{
    // January 9 checks the padding to two digits. February 30 is no real day and 2026-3-2 lacks
    // its zeros; both must come back letter for letter, not corrected to a nearby or padded date.
    const struct {
        RowDay day;
        const char* stored;
    } cases[] = {{CivilDate{2026, 3, 2}, "2026-03-02"}, {CivilDate{2026, 1, 9}, "2026-01-09"}, {RowDay(), ""},
                 {RowDay::FromStored("2026-02-30"), "2026-02-30"}, {RowDay::FromStored("2026-3-2"), "2026-3-2"}};
    // Raised before use, so the five cases take the numbers 31 to 35 and stay clear of rows 40 and
    // 41 below. A number used twice in the table would make the insert fail.
    int ordinal = 30;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const MovementRow row = Row(wxString::Format("%d", ++ordinal));
        // The same day goes into both date parameters, so one pass checks both columns.
        ExecuteMovementInsert(base, BuildMouvementInsert("Mouvements", row.Ordinal, row.Compte, c.day, c.day,
                                                         row.Instrument, row.Tier, row.DebitCredit, row.Montant,
                                                         row.Categorie, "", "", 0, "", ""));
        wxSQLite3Statement query =
            base.PrepareStatement("SELECT DateOperation, DateComptabilisation FROM Mouvements WHERE Ordinal = ?");
        query.Bind(1, row.Ordinal);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        ASSERT_TRUE(rows.NextRow());
        EXPECT_EQ(rows.GetAsString(0), c.stored);
        EXPECT_EQ(rows.GetAsString(1), c.stored);
    }
    // A row without an accounting date leaves its column blank, not null, bound alone or whole.
    MovementRow row = Row("40");
    row.DateComptabilisation.reset();
    ExecuteMovementInsert(base, BuildMouvementInsert("Mouvements", row));
    // This insert is built with the accounting date 2026-03-05. BindMovementInsert binds all of
    // it, then BindMovementNumberAndDates binds the number and dates again from a row without that
    // date. Reading a blank for row 41 therefore proves that the second binding replaced the
    // first, and did not skip the missing date.
    const MovementInsert insert = BuildMouvementInsert("Mouvements", Row("41"));
    wxSQLite3Statement reused = base.PrepareStatement(insert.sql);
    BindMovementInsert(reused, insert);
    // Row 40 is already stored, so the same object can lend its blank date to row 41.
    row.Ordinal = "41";
    BindMovementNumberAndDates(reused, row);
    reused.ExecuteUpdate();
    wxSQLite3ResultSet blank =
        base.ExecuteQuery("SELECT quote(DateComptabilisation), DateOperation FROM Mouvements WHERE Ordinal IN (40, 41)");
    // Both rows must read the same, so the query needs no ORDER BY.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(blank.NextRow());
        EXPECT_EQ(blank.GetAsString(0), "''");
        EXPECT_EQ(blank.GetAsString(1), "2026-03-02");
    }
}

TEST_F(AnnualBaseTest, LedgerNumberAsIntegerAndAsText)
{
    struct Case {
        long number;
        const char* stored;
    };
    // Zero must be stored as a number and not taken for a missing one; the others are a negative
    // and the largest signed 32-bit value.
    const Case cases[] = {{0, "0"}, {-5, "-5"}, {2147483647L, "2147483647"}};
    int ordinal = 1;
    for (const Case& c : cases) {
        const MovementRow row = Row(wxString::Format("%d", ordinal));
        const MovementInsert fromNumber = BuildMouvementInsert(
            "MouvementsEnAttente", row.Ordinal, row.Compte, CivilDate{2026, 3, 5}, CivilDate{2026, 3, 2},
            row.Instrument, row.Tier, row.DebitCredit, row.Montant, row.Categorie, row.Rapprochement, row.Note,
            c.number, row.Nature, row.NoteDetail);
        const MovementInsert fromText = BuildMouvementInsertText(
            "MouvementsEnAttente", row.Ordinal, row.Compte, CivilDate{2026, 3, 5}, CivilDate{2026, 3, 2},
            row.Instrument, row.Tier, row.DebitCredit, row.Montant, row.Categorie, row.Rapprochement, row.Note,
            c.stored, row.Nature, row.NoteDetail);
        // The two builders must give equal inserts, statement and values alike, so running one of
        // them below is enough.
        EXPECT_EQ(fromNumber, fromText) << c.stored;
        ExecuteMovementInsert(base, fromNumber);
        wxSQLite3Statement query =
            base.PrepareStatement("SELECT quote(NumGrandLivre) FROM MouvementsEnAttente WHERE Ordinal=?");
        query.Bind(1, ordinal);
        // For an integer, quote() adds no apostrophes: 0 is read as 0, where the text would read
        // '0'. ExecuteQuery already stands on the first row, so no NextRow is needed.
        EXPECT_EQ(query.ExecuteQuery().GetAsString(0), c.stored);
        ++ordinal;
    }
}

// A table name cannot be a bound parameter and has to be part of the SQL text, so the builder
// accepts just the movement tables. It throws while building, before a base is involved.
TEST_F(AnnualBaseTest, InsertIntoAnyOtherTableIsRefused)
{
    EXPECT_THROW(BuildMouvementInsert("Mouvements; DROP TABLE Tiers", Row("1")), std::invalid_argument);
    EXPECT_THROW(BuildMouvementInsert("MouvementsTitres", Row("1")), std::invalid_argument);
}

TEST_F(AnnualBaseTest, DeleteTakesOneRowByItsNumberFromEitherMovementTable)
{
    // Row 2 is left in both tables at the end, on purpose.
    folder.SkipBookCheck("the same numbers in both tables show the delete takes the table's row only");
    for (const char* table : {"Mouvements", "MouvementsEnAttente"}) {
        ExecuteMovementInsert(base, BuildMouvementInsert(table, Row("1")));
        ExecuteMovementInsert(base, BuildMouvementInsert(table, Row("2")));
        // The result is the count of rows deleted: 1 the first time, then 0 for the same number,
        // which is not an error.
        EXPECT_EQ(DeleteMovementRow(base, table, "1"), 1) << table;
        EXPECT_EQ(DeleteMovementRow(base, table, "1"), 0) << table;
        // With row 2 alone left, the joined list is the text 2 and reads back as the number 2.
        EXPECT_EQ(base.ExecuteScalar(wxString("SELECT group_concat(Ordinal) FROM ") + table), 2) << table;
    }
    EXPECT_THROW(DeleteMovementRow(base, "MouvementsTitres", "1"), std::invalid_argument);
    EXPECT_THROW(DeleteMovementRow(base, "Mouvements; DROP TABLE Tiers", "1"), std::invalid_argument);
}

// D and C are answered for instruments the new base already holds. An unknown name, even one with
// apostrophes, gives an empty text and no exception.
TEST_F(AnnualBaseTest, InstrumentDirection)
{
    EXPECT_EQ(GetInstrumentSens(base, "Transfer sent"), "D");
    EXPECT_EQ(GetInstrumentSens(base, "Transfer received"), "C");
    EXPECT_EQ(GetInstrumentSens(base, "Nothing like it"), "");
    EXPECT_EQ(GetInstrumentSens(base, U8("Chèque d'O'Brien")), "");
    // This instrument is known but was inserted with its name alone; callers get the same empty
    // text as for an unknown one.
    base.ExecuteUpdate("INSERT INTO Instruments (Instrument) VALUES ('Sans sens')");
    EXPECT_EQ(GetInstrumentSens(base, "Sans sens"), "");
}

TEST_F(AnnualBaseTest, MoveKeepsOrdinalsAndAllColumns)
{
    ExecuteMovementInsert(base, BuildMouvementInsert("MouvementsEnAttente", Row("5")));
    ExecuteMovementInsert(base, BuildMouvementInsert("MouvementsEnAttente", Row("6")));
    ExecuteMovementInsert(base, BuildMouvementInsert("MouvementsEnAttente", Row("7")));
    const wxString columns = "Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
                             "quote(Montant), Categorie, Rapprochement, Note, Nature, quote(NumGrandLivre), NoteDetail";
    const wxString pendingBefore =
        base.ExecuteQuery("SELECT group_concat(r, '/') FROM (SELECT " + columns +
                          " AS r FROM MouvementsEnAttente WHERE Ordinal IN (5,7))").GetAsString(0);

    wxArrayString ordinals;
    ordinals.Add("5");
    ordinals.Add("7");
    ordinals.Add("99"); // not in the source: nothing to copy, no failure
    // The target table comes before the source table in the arguments. An empty result means
    // success; otherwise the text describes the failure.
    EXPECT_EQ(MoveMouvements(base, ordinals, "Mouvements", "MouvementsEnAttente"), "");
    // Row 6 was not in the list and stays pending.
    EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM MouvementsEnAttente"), 1);
    EXPECT_EQ(base.ExecuteQuery("SELECT group_concat(r, '/') FROM (SELECT " + columns +
                                " AS r FROM Mouvements ORDER BY Ordinal)").GetAsString(0),
              pendingBefore);

    // An empty list is a success that moves nothing, as the counts below confirm.
    EXPECT_EQ(MoveMouvements(base, wxArrayString(), "MouvementsEnAttente", "Mouvements"), "");
    ordinals.RemoveAt(2);
    EXPECT_EQ(MoveMouvements(base, ordinals, "MouvementsEnAttente", "Mouvements"), "");
    // Rows 5 and 7 have come back to join row 6, which makes three.
    EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM MouvementsEnAttente"), 3);
    EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM Mouvements"), 0);
}

// Row 5 could be moved by itself, but row 6 collides with a row of the same number in the target.
// The whole move has to be undone, so that row 5 is neither lost nor present twice.
TEST_F(AnnualBaseTest, MoveIsAllOrNothingWhenARowIsAlreadyInTheTarget)
{
    folder.SkipBookCheck("a row already in the target table makes the move fail");
    ExecuteMovementInsert(base, BuildMouvementInsert("MouvementsEnAttente", Row("5")));
    ExecuteMovementInsert(base, BuildMouvementInsert("MouvementsEnAttente", Row("6")));
    ExecuteMovementInsert(base, BuildMouvementInsert("Mouvements", Row("6")));
    // The dump is compared after the failure, which covers both tables at once.
    const std::string before = DumpBase(base);

    wxArrayString ordinals;
    ordinals.Add("5");
    ordinals.Add("6");
    // The text names the cause: the row already there.
    const wxString failure = MoveMouvements(base, ordinals, "Mouvements", "MouvementsEnAttente");
    EXPECT_TRUE(failure.StartsWith("Move from 'MouvementsEnAttente' to 'Mouvements' failed\n\n")) << failure;
    EXPECT_TRUE(failure.Contains("UNIQUE constraint failed")) << failure;
    EXPECT_EQ(DumpBase(base), before);
    EXPECT_TRUE(base.GetAutoCommit()); // no transaction left open

    // A wrong table name comes back as a failure text here, whereas BuildMouvementInsert and
    // DeleteMovementRow throw for it.
    EXPECT_TRUE(MoveMouvements(base, ordinals, "Tiers", "MouvementsEnAttente").Contains("not a movement table"));
    EXPECT_EQ(DumpBase(base), before);
}

// SQLite itself ignores case in column names, so trying a SELECT would not tell these two
// spellings apart. ColumnExists has to compare the names letter by letter.
TEST_F(AnnualBaseTest, ColumnTestIsExactAndCaseSensitive)
{
    base.ExecuteUpdate("CREATE TABLE Preferences (lastshortlistupdatemonth TEXT)");
    EXPECT_FALSE(ColumnExists(base, "Preferences", "LastShortlistUpdateMonth"));
    EXPECT_TRUE(ColumnExists(base, "Preferences", "lastshortlistupdatemonth"));
    // One letter short: a matching beginning is not enough.
    EXPECT_FALSE(ColumnExists(base, "Preferences", "lastshortlistupdatemont"));
    EXPECT_TRUE(ColumnExists(base, "Instruments", "Checking Pro"));
    EXPECT_TRUE(ColumnExists(base, "Mouvements", "ReportDateOp"));
    // The two movement tables do not have the same columns, so a copy between them cannot rely on
    // SELECT *.
    EXPECT_FALSE(ColumnExists(base, "MouvementsEnAttente", "ReportDateOp"));
    // A missing table answers false rather than raising an error.
    EXPECT_FALSE(ColumnExists(base, "NoSuchTable", "Ordinal"));
    EXPECT_FALSE(ColumnExists(base, "Tiers'); DROP TABLE Tiers; --", "Tier"));
    // Also shows that the table named in the injected text above was not dropped.
    EXPECT_TRUE(ColumnExists(base, "Tiers", "Tier"));
}

// A separate base with the Ordinals table alone, which starts without a row; each test puts in the
// last number it needs.
class OrdinalsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        general.ExecuteUpdate("CREATE TABLE Ordinals (Ordinal INTEGER)");
    }

    // Joins the rows into one text, so a second row added by mistake would show, as in 42,42.
    // quote() would put apostrophes around a number stored as text.
    wxString Stored() { return general.ExecuteQuery("SELECT group_concat(quote(Ordinal)) FROM Ordinals").GetAsString(0); }

    TempFolder folder;
    wxSQLite3Database general;
};

// The table holds the last number given out, not the next free one: with 41 stored the caller gets
// 42, and 42 is stored.
TEST_F(OrdinalsTest, EachCallHandsOutTheNextNumberAndStoresIt)
{
    general.ExecuteUpdate("INSERT INTO Ordinals (Ordinal) VALUES (41)");
    EXPECT_EQ(NextOrdinal(general), "42");
    EXPECT_EQ(Stored(), "42");
    EXPECT_EQ(NextOrdinal(general), "43");
    EXPECT_EQ(Stored(), "43");
}

// An UPDATE on an empty table changes no row and reports no error, so the first call has to put a
// row in. Otherwise the second call would hand out 1 again.
TEST_F(OrdinalsTest, AnEmptyTableStartsAtOneAndRemembersIt)
{
    EXPECT_EQ(NextOrdinal(general), "1");
    EXPECT_EQ(Stored(), "1");
    EXPECT_EQ(NextOrdinal(general), "2");
    EXPECT_EQ(Stored(), "2");
}

TEST_F(OrdinalsTest, AFailureGivesMinusOneAndKeepsTheStoredValue)
{
    general.ExecuteUpdate("INSERT INTO Ordinals (Ordinal) VALUES (41)");
    // ABORT makes the UPDATE fail after the number has been read, while reads and inserts still
    // work.
    general.ExecuteUpdate(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Ordinals BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Failure is the text -1, not an exception, so callers must test for it before using the
    // number.
    EXPECT_EQ(NextOrdinal(general), "-1");
    EXPECT_EQ(NextOrdinals(general, 10), "-1");
    EXPECT_EQ(Stored(), "41");
    EXPECT_TRUE(general.GetAutoCommit());

    // The number is committed on its own: a caller's later rollback elsewhere does not give it back.
    general.ExecuteUpdate("DROP TRIGGER refuse");
    EXPECT_EQ(NextOrdinal(general), "42");
    wxSQLite3Database other;
    other.Open(folder.File("Ravelund.db"));
    // A second connection sees committed data only, so reading 42 here proves that the number was
    // committed.
    EXPECT_EQ(other.ExecuteScalar("SELECT Ordinal FROM Ordinals"), 42);
}

// The base cannot grow (a full disk): the number is refused and the cause told, for the message.
TEST_F(OrdinalsTest, AFullDiskIsNamedAsTheCause)
{
    // Many small rows that the update makes longer: it needs pages the base may not take.
    general.ExecuteUpdate("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO Ordinals (Ordinal) SELECT 1 FROM n");
    // 2 to the 40th takes 6 bytes in a row, where the value 1 takes none. Writing a number of that
    // size into 3000 rows needs about 18000 more bytes.
    general.ExecuteUpdate("UPDATE Ordinals SET Ordinal = 1099511627776 WHERE rowid = 1");
    const int pages = general.ExecuteScalar("PRAGMA page_count");
    // The limit is set to the present size, so the next page asked for fails as on a full disk.
    general.ExecuteQuery(wxString::Format("PRAGMA max_page_count = %d", pages));
    wxString failure;
    EXPECT_EQ(NextOrdinals(general, 1, failure), "-1");
    EXPECT_TRUE(failure.StartsWith("The disk is full.")) << failure;
    // Row 1 alone is still above 1: the rows already lengthened before the failure were put back.
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Ordinals WHERE Ordinal > 1"), 1);
}

// The SQL error is turned into -1 and does not reach the caller.
TEST_F(OrdinalsTest, MissingTableGivesMinusOne)
{
    general.ExecuteUpdate("DROP TABLE Ordinals");
    EXPECT_EQ(NextOrdinal(general), "-1");
}

TEST_F(OrdinalsTest, BlockReservesConsecutiveNumbersInOneGo)
{
    general.ExecuteUpdate("INSERT INTO Ordinals (Ordinal) VALUES (43)");
    // The first number of the block is returned and the last is stored: 43 + 1 = 44 and 43 + 5 =
    // 48. The caller counts up from 44 by itself.
    EXPECT_EQ(NextOrdinals(general, 5), "44"); // 44 .. 48
    EXPECT_EQ(Stored(), "48");
    EXPECT_EQ(NextOrdinal(general), "49");
    // A block of no numbers is refused like a failure, and the stored 49 does not move.
    EXPECT_EQ(NextOrdinals(general, 0), "-1");
    EXPECT_EQ(Stored(), "49");
}

} // namespace
