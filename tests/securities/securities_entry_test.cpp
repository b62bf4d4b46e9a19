// Securities transactions: the five kinds saved new and modified, the average price, the entry
// rules, and failures that must leave both bases as they were.
#include "securities_fixture.h"

#include <cmath>
#include <string>

#include "securities/average_price.h"
#include "store/text_dates.h"
#include "support/base_dump.h"

namespace {

using SecuritiesSave = SecuritiesBases;

// The calendar opens on today within the exercise, else on the exercise's nearest day.
TEST(SecuritiesCalendar, TodayHeldWithinTheExercise)
{
    // The exercise runs from September 2024 to August 2025. A day before it opens on 2024-09-01
    // and a day after it on 2025-08-31, so 2031-01-01 gives the last day. An empty text, which is
    // no date, opens on the first day.
    const struct {
        const char* today;
        const char* shown;
    } cases[] = {
        {"2024-12-15", "2024-12-15"}, {"2024-09-01", "2024-09-01"}, {"2025-08-31", "2025-08-31"},
        {"2024-08-31", "2024-09-01"}, {"2025-09-01", "2025-08-31"}, {"2031-01-01", "2025-08-31"},
        {"2024-06-15", "2024-09-01"}, {"", "2024-09-01"},
    };
    // The four numbers are the first year and month, then the last year and month. The last day
    // shown has to be worked out from the length of that final month.
    for (const auto& c : cases)
        EXPECT_EQ(StoredDate(SecuritiesCalendarDay(ReadStoredDate(c.today), 2024, 9, 2025, 8)), wxString(c.shown))
            << c.today;
    // A February end takes the leap day.
    EXPECT_EQ(StoredDate(SecuritiesCalendarDay(CivilDate{2024, 3, 1}, 2023, 3, 2024, 2)), "2024-02-29");
}

// One pass for each kind over everything a new save can touch: the securities row, the cash row,
// the share's count with its average price, and the result handed back.
TEST_F(SecuritiesSave, EachKindWritesItsRowsCountAndAveragePrice)
{
    // Amounts are in cents. For the Buy, the price leaves the fees out, 9.50 / 10 = 0.95, while
    // the cash and the average take them in: 950 + 40 = 990 and 9.90 / 10 = 0.99. For the Sell the
    // fees come off the cash, 950 - 40 = 910, and the average is left alone. An empty cash text
    // means the kind writes no cash row.
    const struct {
        const char* operation;
        int64_t quantity, cost, fees, dividends;
        const char* securities;
        const char* cash;
        const char* share;
    } cases[] = {
        {"Buy", 10, 950, 40, 0,
         "T,2024-05-10,Buy,S,10,950,40,0.95,Investment,'',,''",
         "K,2024-05-10,2024-05-10,Transfer sent,T,D,990,Shares bought,'',10 S", "10,10,0.99"},
        {"Sell", 10, 950, 40, 0,
         "T,2024-05-10,Sell,S,-10,950,40,0.95,Investment,'',,''",
         "K,2024-05-10,2024-05-10,Transfer received,T,C,910,Shares sold,'',10 S", "-10,0,0.0"},
        {"Dividends", 0, 0, 0, 1250,
         "T,2024-05-10,Dividends,S,'','','','',Revenues:Dividends,'',,1250",
         "K,2024-05-10,2024-05-10,Transfer received,T,C,1250,Revenues:Dividends,'',S", "0,0,0.0"},
        {"No-cost shares addition", 5, 0, 0, 0,
         "T,2024-05-10,No-cost shares addition,S,5,0,0,0.0,Investment,'',,''", "", "5,5,0.0"},
        {"No-cost shares withdrawal", 5, 0, 0, 0,
         "T,2024-05-10,No-cost shares withdrawal,S,-5,0,0,0.0,Investment,'',,''", "", "-5,0,0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        // Both tables and the share's figures go back to nothing, since the expected counts are
        // totals and not differences.
        annual.ExecuteUpdate("DELETE FROM MouvementsTitres");
        annual.ExecuteUpdate("DELETE FROM Mouvements");
        general.ExecuteUpdate("UPDATE Titres SET Nombre=0, NombrePamp=0, PAMP=0");
        const SecuritiesTransaction t = Transaction(c.operation, c.quantity, c.cost, c.fees, c.dividends);
        const SecuritiesSaveResult saved = SaveNewSecurities(annual, general, t);
        ASSERT_EQ(saved.outcome, SecuritiesSaveOutcome::Saved) << saved.message;
        EXPECT_EQ(Securities(), c.securities);
        EXPECT_EQ(Cash(), c.cash);
        EXPECT_EQ(Share(), c.share);
        // The number handed back must be that of the stored row, because later changes and
        // deletions find the row by it.
        EXPECT_EQ(Rows(annual, "SELECT Ordinal FROM MouvementsTitres"), saved.ordinal);
        EXPECT_EQ(saved.cashWritten, !wxString(c.cash).empty());
    }
}

TEST_F(SecuritiesSave, BuyKeepsTheFourDecimalPriceAndTellsWhereTheCashWent)
{
    const SecuritiesSaveResult saved = SaveNewSecurities(annual, general, Transaction("Buy", 10, 950, 40));
    // The result carries the price as text padded to four decimals, where the table of the base
    // shows the plain number 0.95.
    EXPECT_EQ(saved.values.Cours, "0.9500");
    EXPECT_EQ(saved.values.Nombre, "10");
    // The amount is 950 + 40 cents, fees included, as in the cash row.
    EXPECT_EQ(saved.message, "A cash transaction with amount of 9,90 and note '10 S' was recorded in account 'K'");
    // Sells give the sign; the recorded texts are what the list shows next.
    const SecuritiesSaveResult sold = SaveNewSecurities(annual, general, Transaction("Sell", 3, 300, 10));
    EXPECT_EQ(sold.values.Nombre, "-3");
    // The count falls from 10 to 7, but the shares counted in the average stay at 10 and the price
    // at 0.99, as a Sell does not enter the average.
    EXPECT_EQ(Share(), "7,10,0.99");
}

TEST_F(SecuritiesSave, QuotesInNamesAndNotesAreStoredAsTyped)
{
    // Every text a person can type here holds an apostrophe, which would end an SQL literal if it
    // were pasted into a statement undoubled.
    SecuritiesTransaction t = Transaction("Buy", 2, 200, 0);
    t.titre = "L'ALPHA";
    t.note = "l'ordre";
    t.compte = "T'1";
    t.compteAssocie = "K'1";
    ASSERT_EQ(SaveNewSecurities(annual, general, t).outcome, SecuritiesSaveOutcome::Saved);
    // The duplicate search compares the same texts, so it has to cope with the apostrophes as the
    // save does.
    EXPECT_TRUE(IsDuplicateSecurities(annual, t));
    EXPECT_EQ(Rows(annual, "SELECT Compte,Titre,Note FROM MouvementsTitres"), "T'1,L'ALPHA,l'ordre");
    EXPECT_EQ(Rows(annual, "SELECT Compte,Tier,Note FROM Mouvements"), "K'1,T'1,2 L'ALPHA");
    // The name is doubled here as inside an SQL literal, while the tested functions take it as
    // typed.
    EXPECT_EQ(Share("L''ALPHA"), "2,2,1.0");
    EXPECT_EQ(AccountShareCount(annual, "T'1", "L'ALPHA"), 2);

    SecuritiesTransaction changed = t;
    changed.quantity = 4;
    changed.cost = Money(800);
    // A change has to find the cash row again from the old texts, so the apostrophes matter for
    // searching as well as for writing.
    ASSERT_EQ(SaveModifiedSecurities(annual, general, Rows(annual, "SELECT Ordinal FROM MouvementsTitres"), t, changed)
                  .outcome,
              SecuritiesSaveOutcome::Saved);
    // The old 2 shares are taken out before the new 4 go in, so the count is 4 and not 6, at 8.00
    // / 4 = 2.00.
    EXPECT_EQ(Share("L''ALPHA"), "4,4,2.0");
    EXPECT_EQ(Rows(annual, "SELECT Montant,Note FROM Mouvements"), "800,4 L'ALPHA");
}

TEST_F(SecuritiesSave, DuplicateIsEveryColumnButTheMark)
{
    SecuritiesTransaction t = Transaction("Buy", 10, 950, 40);
    EXPECT_FALSE(IsDuplicateSecurities(annual, t));
    ASSERT_EQ(SaveNewSecurities(annual, general, t).outcome, SecuritiesSaveOutcome::Saved);
    // Only the mark is changed, so the row must still count as the same transaction.
    annual.ExecuteUpdate("UPDATE MouvementsTitres SET Rapprochement='r'");
    EXPECT_TRUE(IsDuplicateSecurities(annual, t));
    // One differing column, here the note, is enough for the transaction to be new.
    t.note = "second";
    EXPECT_FALSE(IsDuplicateSecurities(annual, t));
    SecuritiesTransaction dividends = Transaction("Dividends", 0, 0, 0, 1250);
    ASSERT_EQ(SaveNewSecurities(annual, general, dividends).outcome, SecuritiesSaveOutcome::Saved);
    EXPECT_TRUE(IsDuplicateSecurities(annual, dividends));
    // Dividends rows hold empty texts for quantity and cost, so the amount has to be compared too:
    // one cent more makes another transaction.
    dividends.dividends = Money(1251);
    EXPECT_FALSE(IsDuplicateSecurities(annual, dividends));
}

TEST_F(SecuritiesSave, AccountShareCountSumsOnlyThisAccountAndShare)
{
    SaveNewSecurities(annual, general, Transaction("Buy", 10, 950, 40));
    // A Dividends row stores an empty text as its quantity, which must add nothing to the sum.
    SaveNewSecurities(annual, general, Transaction("Dividends", 0, 0, 0, 100));
    EXPECT_EQ(AccountShareCount(annual, "T", "S"), 10);
    SaveNewSecurities(annual, general, Transaction("Sell", 10, 950, 40));
    // Sells are stored with a negative quantity, so a plain sum gives 10 - 10 = 0.
    EXPECT_EQ(AccountShareCount(annual, "T", "S"), 0);
    // An account without rows gives 0 and not an error.
    EXPECT_EQ(AccountShareCount(annual, "U", "S"), 0);
}

// --- Modifications

class SecuritiesModify : public SecuritiesBases {
protected:
    // Saves the starting row and hands back its number, which the later change needs. The check is
    // an EXPECT because GoogleTest's ASSERT macros can be used only in functions that return
    // nothing.
    wxString SaveFirst(const SecuritiesTransaction& t)
    {
        const SecuritiesSaveResult saved = SaveNewSecurities(annual, general, t);
        EXPECT_EQ(saved.outcome, SecuritiesSaveOutcome::Saved);
        return saved.ordinal;
    }
};

// The count must move by the difference between the signed quantities: from -10 to -8 is +2.
TEST_F(SecuritiesModify, SellOfTenBecomesEightAndCountGrowsByTwo)
{
    const SecuritiesTransaction before = Transaction("Sell", 10, 950, 40);
    const wxString ordinal = SaveFirst(before);
    SecuritiesTransaction after = before;
    after.quantity = 8;
    // The old transaction is passed along with the new one: it tells which cash row to look for
    // and what to take back from the share's count.
    const SecuritiesSaveResult saved = SaveModifiedSecurities(annual, general, ordinal, before, after);
    ASSERT_EQ(saved.outcome, SecuritiesSaveOutcome::Saved);
    EXPECT_EQ(saved.message, "The cash transaction was also modified");
    EXPECT_EQ(Rows(annual, "SELECT Nombre FROM MouvementsTitres"), "-8");
    // The amount stays 910 because cost and fees did not change; only the quantity in the note
    // follows.
    EXPECT_EQ(Cash(), "K,2024-05-10,2024-05-10,Transfer received,T,C,910,Shares sold,'',8 S");
    EXPECT_EQ(Share(), "-8,0,0.0");
}

// A row an older writer left with a day that is no date keeps it through a change made without
// choosing another day, and its cash row, found again by that text, follows the new figures.
TEST_F(SecuritiesModify, AMalformedDayStaysAndItsCashRowIsFound)
{
    // A day without its leading zero, a day the calendar does not have, and a day written first.
    for (const char* stored : {"2024-5-10", "2024-02-30", "10-05-2024"}) {
        SCOPED_TRACE(stored);
        annual.ExecuteUpdate("DELETE FROM MouvementsTitres");
        annual.ExecuteUpdate("DELETE FROM Mouvements");
        // The row is first saved with a good date and then given the odd text directly in the
        // base, as the save itself starts from a proper date.
        const wxString ordinal = SaveFirst(Transaction("Sell", 10, 950, 40));
        for (const char* sql : {"UPDATE MouvementsTitres SET DateOperation=?1",
                                "UPDATE Mouvements SET DateOperation=?1, DateComptabilisation=?1"}) {
            // The parameter is numbered, so one bound value fills both dates of the cash row.
            wxSQLite3Statement older = annual.PrepareStatement(sql);
            older.Bind(1, stored);
            older.ExecuteUpdate();
        }
        const std::optional<StoredSecuritiesRow> row = ReadSecuritiesRow(annual, ordinal);
        ASSERT_TRUE(row);
        SecuritiesTransaction before = Transaction("Sell", 10, 950, 40);
        // The old transaction must carry the stored text as it stands. With 2024-05-10 in its
        // place, the search would not match the cash row, whose date was overwritten too.
        before.dateOperation = row->DateOperation;
        SecuritiesTransaction after = before;
        after.quantity = 8;
        ASSERT_EQ(SaveModifiedSecurities(annual, general, ordinal, before, after).outcome,
                  SecuritiesSaveOutcome::Saved);
        // Neither transaction chose another day, so the text must come back unchanged instead of
        // being turned into a date.
        EXPECT_EQ(Rows(annual, "SELECT DateOperation, Nombre FROM MouvementsTitres"), wxString(stored) + ",-8");
        EXPECT_EQ(Cash(), wxString("K,") + stored + "," + stored + ",Transfer received,T,C,910,Shares sold,'',8 S");
    }
}

TEST_F(SecuritiesModify, BuyBecomesSellAndTheCashRowFollows)
{
    const SecuritiesTransaction before = Transaction("Buy", 10, 950, 40);
    const wxString ordinal = SaveFirst(before);
    // Ticked on K's statement in progress: the tick stays (a validated one refuses the change).
    annual.ExecuteUpdate("UPDATE Mouvements SET Rapprochement='r'");
    SecuritiesTransaction after = before;
    after.operation = "Sell";
    ASSERT_EQ(SaveModifiedSecurities(annual, general, ordinal, before, after).outcome, SecuritiesSaveOutcome::Saved);
    // The same cash row is rewritten: sent becomes received, D becomes C, and 950 + 40 = 990
    // becomes 950 - 40 = 910. The mark 'r' stays on it.
    EXPECT_EQ(Cash(), "K,2024-05-10,2024-05-10,Transfer received,T,C,910,Shares sold,'r',10 S");
    // The Buy left the average, the holding went from +10 to -10.
    EXPECT_EQ(Share(), "-10,0,0.0");
}

TEST_F(SecuritiesModify, DividendsOfTwelveFiftyBecomeFifteenHundred)
{
    const SecuritiesTransaction before = Transaction("Dividends", 0, 0, 0, 1250);
    const wxString ordinal = SaveFirst(before);
    SecuritiesTransaction after = before;
    after.dividends = Money(1500);
    ASSERT_EQ(SaveModifiedSecurities(annual, general, ordinal, before, after).outcome, SecuritiesSaveOutcome::Saved);
    // SQL's quote() keeps a number apart from a text: the amount is stored as the number 1500, and
    // the quantity as an empty text, not as 0 or NULL.
    EXPECT_EQ(Rows(annual, "SELECT quote(Dividends),quote(Nombre) FROM MouvementsTitres"), "1500,''");
    // With no quantity to tell, the note is the share's name alone.
    EXPECT_EQ(Rows(annual, "SELECT Montant,Note FROM Mouvements"), "1500,S");
    EXPECT_EQ(Share(), "0,0,0.0");
}

// A change must end with the figures that a fresh save of the new values gives, with no trace of
// the old Buy.
TEST_F(SecuritiesModify, GrownBuyIsPricedLikeAFreshBuyAndCountedOnce)
{
    const SecuritiesTransaction before = Transaction("Buy", 10, 950, 40);
    const wxString ordinal = SaveFirst(before);
    SecuritiesTransaction after = before;
    after.quantity = 12;
    after.cost = Money(1200);
    ASSERT_EQ(SaveModifiedSecurities(annual, general, ordinal, before, after).outcome, SecuritiesSaveOutcome::Saved);

    // The same Buy of 12 saved fresh in a clean book.
    const wxString modified = Share();
    annual.ExecuteUpdate("DELETE FROM MouvementsTitres");
    annual.ExecuteUpdate("DELETE FROM Mouvements");
    // The share's figures live in the general base, so deleting the rows of the annual base does
    // not reset them.
    general.ExecuteUpdate("UPDATE Titres SET Nombre=0, NombrePamp=0, PAMP=0");
    SaveFirst(after);
    EXPECT_EQ(modified, Share());
    // The average is (12.00 + 0.40) / 12 = 1.033333, and the count is 12 and not 10 + 12.
    EXPECT_EQ(modified, "12,12,1.033333");
}

TEST_F(SecuritiesModify, SecondBuyChangedLeavesTheFirstInTheAverage)
{
    SaveFirst(Transaction("Buy", 10, 1000, 0)); // 1.00 a share
    const SecuritiesTransaction before = Transaction("Buy", 10, 2000, 0);
    const wxString ordinal = SaveFirst(before);
    // Two lots of 10, at 10.00 and 20.00, give 30.00 / 20 = 1.5.
    EXPECT_EQ(Share(), "20,20,1.5");
    SecuritiesTransaction after = before;
    after.quantity = 30;
    after.cost = Money(9000); // 3.00 a share
    ASSERT_EQ(SaveModifiedSecurities(annual, general, ordinal, before, after).outcome, SecuritiesSaveOutcome::Saved);
    // Taking the second lot out leaves 10 shares for 10.00. Adding 30 for 90.00 gives 100.00 / 40
    // = 2.5.
    EXPECT_EQ(Share(), "40,40,2.5");
}

TEST_F(SecuritiesModify, OnlyOneOfIdenticalCashRowsChanges)
{
    const SecuritiesTransaction before = Transaction("Sell", 10, 950, 40);
    const wxString ordinal = SaveFirst(before);
    // A hand-made twin of the cash row, with the same date, third party, amount and note.
    ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", "900", "K", CivilDate{2024, 5, 10},
                                                       CivilDate{2024, 5, 10}, "Transfer received", "T", "C",
                                                       Money(910), "Shares sold", "", "10 S", 0, "", ""));
    SecuritiesTransaction after = before;
    after.quantity = 9;
    ASSERT_EQ(SaveModifiedSecurities(annual, general, ordinal, before, after).outcome, SecuritiesSaveOutcome::Saved);
    // Nothing tells the twins apart by content, so the test does not say which one changes, only
    // that exactly one does. Sorting by note keeps the result independent of the choice.
    EXPECT_EQ(Rows(annual, "SELECT Note FROM Mouvements ORDER BY Note"), "10 S|9 S");
}

// Goes from a kind with a cash row to one without and back again, so the cash row has to be
// removed and then created anew.
TEST_F(SecuritiesModify, CashRowIsRemovedOrAddedWhenOnlyOneKindHasOne)
{
    const SecuritiesTransaction buy = Transaction("Buy", 10, 950, 40);
    const wxString ordinal = SaveFirst(buy);
    SecuritiesTransaction free = buy;
    // The copy still carries the Buy's cost and fees. The kind decides what is stored, so these
    // figures must not reach the row.
    free.operation = "No-cost shares addition";
    SecuritiesSaveResult saved = SaveModifiedSecurities(annual, general, ordinal, buy, free);
    ASSERT_EQ(saved.outcome, SecuritiesSaveOutcome::Saved);
    EXPECT_EQ(Cash(), "");
    // After this change cost and price are empty texts, whereas a row saved new as this kind holds
    // 0 and 0.0. Code that reads these columns meets both forms.
    EXPECT_EQ(Rows(annual, "SELECT quote(Nombre),quote(CoutTitres),quote(Cours) FROM MouvementsTitres"), "10,'',''");
    // The free shares count in the average at no cost, so 10 shares are counted at a price of 0.
    EXPECT_EQ(Share(), "10,10,0.0");

    saved = SaveModifiedSecurities(annual, general, ordinal, free, buy);
    ASSERT_EQ(saved.outcome, SecuritiesSaveOutcome::Saved);
    EXPECT_EQ(Cash(), "K,2024-05-10,2024-05-10,Transfer sent,T,D,990,Shares bought,'',10 S");
    // The free shares leave the average before the Buy enters it, which gives back 9.90 / 10 =
    // 0.99 and not a mix of the two.
    EXPECT_EQ(Share(), "10,10,0.99");
}

TEST_F(SecuritiesModify, UnchangedQuantityLeavesTheCountAlone)
{
    const SecuritiesTransaction before = Transaction("No-cost shares withdrawal", 4, 0, 0);
    const wxString ordinal = SaveFirst(before);
    // A figure the rows do not explain: a save that rebuilt the count from them would write -4 in
    // place of 100.
    general.ExecuteUpdate("UPDATE Titres SET Nombre=100");
    SecuritiesTransaction after = before;
    after.note = "moved";
    const SecuritiesSaveResult saved = SaveModifiedSecurities(annual, general, ordinal, before, after);
    EXPECT_EQ(saved.outcome, SecuritiesSaveOutcome::Saved);
    // This kind has no cash row, so there is nothing to tell about one.
    EXPECT_TRUE(saved.message.empty());
    EXPECT_EQ(Share(), "100,0,0.0");
}

// --- Failures: one fault at each statement leaves both bases as they were.

class SecuritiesFaults : public SecuritiesModify {
protected:
    // The state that a failed save must leave as it was: the whole annual base, and from the
    // general base the shares alone.
    std::string Picture()
    {
        // The transaction counter may move: numbers taken for a failed save stay used.
        std::string annualDump = DumpBase(annual);
        wxString shares = Rows(general, "SELECT * FROM Titres");
        return annualDump + "\n" + std::string(shares.utf8_str());
    }
};

// Each trigger makes one kind of statement fail with the text x, which then shows up at the end of
// the error message. The flag says which base holds the table, as the trigger has to be created
// there. The triggers share one name, so a single DROP removes whichever is set. UPDATE OF
// separates the write of the average price from that of the share count, both on Titres.
const struct Fault {
    const char* name;
    bool general;
    const char* trigger;
} kFaults[] = {
    {"securities row", false, "CREATE TRIGGER Fault BEFORE INSERT ON MouvementsTitres BEGIN SELECT RAISE(ABORT,'x'); END"},
    {"securities update", false, "CREATE TRIGGER Fault BEFORE UPDATE ON MouvementsTitres BEGIN SELECT RAISE(ABORT,'x'); END"},
    {"cash insert", false, "CREATE TRIGGER Fault BEFORE INSERT ON Mouvements BEGIN SELECT RAISE(ABORT,'x'); END"},
    {"cash update", false, "CREATE TRIGGER Fault BEFORE UPDATE ON Mouvements BEGIN SELECT RAISE(ABORT,'x'); END"},
    {"cash delete", false, "CREATE TRIGGER Fault BEFORE DELETE ON Mouvements BEGIN SELECT RAISE(ABORT,'x'); END"},
    {"average price", true, "CREATE TRIGGER Fault BEFORE UPDATE OF PAMP ON Titres BEGIN SELECT RAISE(ABORT,'x'); END"},
    {"share count", true, "CREATE TRIGGER Fault BEFORE UPDATE OF Nombre ON Titres BEGIN SELECT RAISE(ABORT,'x'); END"},
    {"transaction number", true, "CREATE TRIGGER Fault BEFORE UPDATE ON Ordinals BEGIN SELECT RAISE(ABORT,'x'); END"},
};

TEST_F(SecuritiesFaults, NewSaveOfEachKindWritesAllOrNothing)
{
    // A holding already in place makes a half-done save visible as changed figures in Titres, and
    // not only as extra rows.
    SaveFirst(Transaction("Buy", 10, 1000, 0));
    for (const char* operation : {"Buy", "Sell", "Dividends", "No-cost shares addition"}) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(operation) + " / " + fault.name);
            wxSQLite3Database& base = fault.general ? general : annual;
            // Taken before the trigger is created and compared after it is dropped, so the trigger
            // itself makes no difference between the two.
            const std::string before = Picture();
            base.ExecuteUpdate(fault.trigger);
            const SecuritiesSaveResult saved =
                SaveNewSecurities(annual, general, Transaction(operation, 3, 450, 10, 700));
            // Dropped before anything else is written: the clean-up below uses the same tables,
            // and the next round creates a trigger of the same name.
            base.ExecuteUpdate("DROP TRIGGER Fault");
            // A save that succeeds did not run the blocked statement. A no-cost addition, for
            // example, writes no cash row, so the trigger on cash inserts never fires.
            const bool touched = saved.outcome == SecuritiesSaveOutcome::Saved;
            if (!touched) {
                // The cause follows, except where no number could be taken.
                const wxString cause = wxString(fault.name) == "transaction number"
                                           ? wxString()
                                           : wxString("\n\nThe change breaks a rule of the base.\nx");
                EXPECT_EQ(saved.message, "Transaction not recorded. No changes made." + cause);
                // The message alone proves little: both bases are compared, since a failure in one
                // has to undo what was written in the other.
                EXPECT_EQ(Picture(), before);
            } else {
                EXPECT_NE(Picture(), before); // the fault was not on this kind's path
            }
            // Autocommit is on again only when no transaction is open, so this shows that each
            // path, saved or failed, has closed its own.
            EXPECT_TRUE(annual.GetAutoCommit());
            EXPECT_TRUE(general.GetAutoCommit());
            if (touched) {
                // Back to the starting book for the next fault.
                annual.ExecuteUpdate("DELETE FROM MouvementsTitres WHERE Ordinal <> (SELECT MIN(Ordinal) FROM MouvementsTitres)");
                annual.ExecuteUpdate("DELETE FROM Mouvements WHERE Ordinal <> (SELECT MIN(Ordinal) FROM Mouvements)");
                // These are the figures the first Buy gave: 10 shares for 10.00, thus a price of
                // 1.
                general.ExecuteUpdate("UPDATE Titres SET Nombre=10, NombrePamp=10, PAMP=1 WHERE Nom='S'");
            }
        }
    }
}

TEST_F(SecuritiesFaults, ModificationWritesAllOrNothing)
{
    // Both changes start from this same Buy but take different paths: the grown Buy keeps its cash
    // row and rewrites it, the no-cost one has to delete it.
    const SecuritiesTransaction buy = Transaction("Buy", 10, 1000, 0);
    const wxString ordinal = SaveFirst(buy);
    SecuritiesTransaction grown = buy;
    grown.quantity = 12;
    grown.cost = Money(1500);
    SecuritiesTransaction free = buy;
    free.operation = "No-cost shares addition";
    const struct {
        const char* name;
        // A reference to the transactions declared above, which have to outlive the table.
        const SecuritiesTransaction& after;
    } changes[] = {{"grown buy", grown}, {"no-cost", free}};
    for (const auto& change : changes) {
        for (const Fault& fault : kFaults) {
            SCOPED_TRACE(std::string(change.name) + " / " + fault.name);
            wxSQLite3Database& base = fault.general ? general : annual;
            // Taken anew for each fault, because putting the Buy back after a successful change
            // rewrites the rows.
            const std::string before = Picture();
            base.ExecuteUpdate(fault.trigger);
            const SecuritiesSaveResult saved = SaveModifiedSecurities(annual, general, ordinal, buy, change.after);
            base.ExecuteUpdate("DROP TRIGGER Fault");
            EXPECT_TRUE(annual.GetAutoCommit());
            EXPECT_TRUE(general.GetAutoCommit());
            // Success means the blocked statement was not needed for this change, so there is no
            // failure to check.
            if (saved.outcome == SecuritiesSaveOutcome::Saved) {
                // This statement is not on the path: put the Buy back as it was.
                ASSERT_EQ(SaveModifiedSecurities(annual, general, ordinal, change.after, buy).outcome,
                          SecuritiesSaveOutcome::Saved);
                continue;
            }
            // Unlike a new save, a change that fails has its own wording, followed by the cause
            // and then the trigger's text.
            EXPECT_EQ(saved.message, "Update of shares and cash transactions failed.\nNothing was changed\n\nThe change "
                                     "breaks a rule of the base.\nx");
            EXPECT_EQ(Picture(), before);
        }
    }
}

// --- The average price.

TEST(AveragePrice, StepsOfTheAverage)
{
    // Amounts are in cents and prices in whole units. For the second purchase, 10 shares at 0.99
    // are 990 cents, plus 600 and 40 gives 1630 cents for 15 shares, hence 1630 / 1500. In the
    // last row the shares held would come to -5, but those counted come to 0, and the price is 0.
    const struct {
        int64_t held, counted;
        double price;
        int64_t q, amount, fees;
        double expected;
    } cases[] = {
        {0, 0, 0, 10, 950, 40, 0.99},             // first purchase
        {10, 10, 0.99, 5, 600, 40, 1630.0 / 1500}, // second purchase
        {10, 10, 100, 10, 0, 0, 50},               // shares given free
        {10, 10, 0.99, -10, -950, -40, 0},         // the holding is empty again
        {5, 10, 2, -10, -2000, 0, 0},              // nothing counted any more: no division by zero
    };
    // The prices are doubles, so they are compared within a tiny tolerance instead of exactly.
    for (const auto& c : cases)
        EXPECT_NEAR(NextAveragePrice(c.held, c.counted, c.price, c.q, Money(c.amount), Money(c.fees)), c.expected, 1e-12);
}

// The prices as written and shown, to their last decimal: a third rounded up or down, a sale taking
// shares out, a refund of fees, the largest amounts a field takes, a price of many figures.
TEST(AveragePrice, PricesToTheirLastDecimal)
{
    const int64_t largest = kLargestAmountCents;
    // Third row: 3 x 0.333333 + 1.01 = 2.009999, and divided by 6 it rounds to 0.335000. The row
    // with the largest amounts ends in 980011 and not 980000 because doubles of that size lie
    // about 0.00003 apart. That is the precision of the type, and a change of arithmetic that
    // alters these digits will show here.
    const struct {
        int64_t held, counted;
        double price;
        int64_t q, amount, fees;
        const char* written;
    } steps[] = {
        {0, 0, 0, 3, 100, 0, "0.333333"},
        {0, 0, 0, 3, 200, 0, "0.666667"},
        {3, 3, 0.333333, 3, 100, 1, "0.335000"},
        {10, 10, 1.5, -4, -600, 0, "1.500000"},
        {0, 0, 0, 1, 1000, -1, "9.990000"},
        {0, 0, 0, 1, largest, largest, "199999999999.980011"},
        {999999, 999999, 99999.123456, 1, 9999999, 0, "99999.123457"},
    };
    // Six decimals are what the base stores, so the comparison is made on the text at that length.
    for (const auto& c : steps)
        EXPECT_EQ(wxString::FromCDouble(
                      NextAveragePrice(c.held, c.counted, c.price, c.q, Money(c.amount), Money(c.fees)), 6),
                  c.written)
            << c.written;

    // A price is shown without a sign and rounded at the fourth decimal: 1 cent over 8 shares is
    // 0.00125, shown as 0.0013, and -950 cents over 10 shares is shown as 0.9500.
    const struct {
        int64_t cost, quantity;
        const char* shown;
    } prices[] = {
        {100, 3, "0.3333"},  {200, 3, "0.6667"},  {1, 8, "0.0013"}, {-950, 10, "0.9500"},
        {largest, 1, "99999999999.9900"}, {-largest, -7, "14285714285.7129"},
    };
    for (const auto& c : prices)
        EXPECT_EQ(SharePrice(Money(c.cost), c.quantity), c.shown) << c.shown;
}

TEST_F(SecuritiesBases, AveragePriceIsStoredWithSixDecimals)
{
    // The new price is both handed back and written, together with the number of shares counted in
    // it.
    EXPECT_NEAR(WriteAveragePrice(general, "S", 10, Money(950), Money(40)), 0.99, 1e-12);
    EXPECT_EQ(Rows(general, "SELECT NombrePamp, PAMP FROM Titres WHERE Nom='S'"), "10,0.99");
    // The share count is set by hand, so that it agrees with the 10 shares already counted before
    // the next step.
    general.ExecuteUpdate("UPDATE Titres SET Nombre=10 WHERE Nom='S'");
    WriteAveragePrice(general, "S", 5, Money(600), Money(40));
    // 9.90 + 6.40 = 16.30 over 15 shares is 1.08666..., stored rounded to 1.086667.
    EXPECT_EQ(Rows(general, "SELECT NombrePamp, PAMP FROM Titres WHERE Nom='S'"), "15,1.086667");
    // Taken out until nothing is counted: 0, not infinity.
    WriteAveragePrice(general, "S", -15, Money(-1590), Money(-40));
    EXPECT_EQ(Rows(general, "SELECT NombrePamp, PAMP FROM Titres WHERE Nom='S'"), "0,0.0");
    // A share missing from Titres: computed from the step alone, nothing written.
    EXPECT_NEAR(WriteAveragePrice(general, "Nowhere", 4, Money(400), Money(0)), 1.0, 1e-12);
    // The table still holds just the two shares of the fixture: an unknown name does not create a
    // row.
    EXPECT_EQ(Rows(general, "SELECT COUNT(*) FROM Titres"), "2");
}

// The callers hold a transaction: a failed write reaches them, with the database's words.
TEST_F(SecuritiesBases, AFailedAveragePriceWriteThrowsToTheCaller)
{
    // The trigger lets the share be read and blocks the update alone.
    general.ExecuteUpdate("CREATE TRIGGER Fault BEFORE UPDATE ON Titres BEGIN SELECT RAISE(ABORT,'x'); END");
    EXPECT_THROW(WriteAveragePrice(general, "S", 10, Money(950), Money(40)), wxSQLite3Exception);
    // SQLite drops a table's triggers with it, so the second call fails for another cause: the
    // table is not there at all.
    general.ExecuteUpdate("DROP TABLE Titres");
    EXPECT_THROW(WriteAveragePrice(general, "S", 10, Money(950), Money(40)), wxSQLite3Exception);
}

// --- Entry rules.

TEST(SecuritiesRules, OkNeedsEveryFieldOfTheKindAndAPositiveQuantity)
{
    // Builds a form in which the date, share and category are filled, so that a row of the table
    // differs from a complete form only in what it names.
    const auto fields = [](const char* operation, const char* quantity, bool cost, bool fees) {
        SecuritiesOkFields f;
        f.operation = operation;
        f.date = f.share = f.category = true;
        // The operation field counts as filled when a kind is given, which makes the row with the
        // empty kind fail.
        f.operationField = !wxString(operation).empty();
        f.quantity = quantity;
        f.cost = cost;
        f.fees = fees;
        return f;
    };
    // Which fields matter depends on the kind. Buy and Sell need quantity, cost and fees. The
    // no-cost kinds need a quantity above zero but neither cost nor fees. Dividends passes with
    // "12,50" in the quantity field, so that field is not held to a whole number there.
    const struct {
        SecuritiesOkFields fields;
        bool allowed;
    } cases[] = {
        {fields("Buy", "10", true, true), true},
        {fields("Buy", "10", true, false), false},
        {fields("Sell", "10", false, true), false},
        {fields("Sell", "-10", true, true), false}, // the kind gives the sign
        {fields("Buy", "0", true, true), false},
        {fields("Buy", "+", true, true), false},
        {fields("Buy", "", true, true), false},
        {fields("Dividends", "12,50", false, false), true},
        {fields("No-cost shares addition", "5", false, false), true},
        {fields("No-cost shares withdrawal", "0", false, false), false},
        {fields("", "5", false, false), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(SecuritiesOkAllowed(cases[i].fields), cases[i].allowed) << "case " << i;
    SecuritiesOkFields noDate = fields("Buy", "10", true, true);
    // Everything else is complete, so the refusal can come only from the missing date.
    noDate.date = false;
    EXPECT_FALSE(SecuritiesOkAllowed(noDate));
}

TEST(SecuritiesRules, QuantityTextsAndPrice)
{
    // An empty text or a lone sign passes, as it can be the start of a number. This check is
    // therefore not enough for OK, which refuses "+" and the empty text above.
    for (const char* text : {"", "-", "+", "12", "-12", "+3"})
        EXPECT_TRUE(IsWholeNumberText(text)) << text;
    for (const char* text : {"12a", "1.5", "--10", " 1"})
        EXPECT_FALSE(IsWholeNumberText(text)) << text;
    EXPECT_EQ(PositiveQuantity("+12"), 12);
    // A refused text gives no value at all, so a caller has to test the result before using it.
    EXPECT_FALSE(PositiveQuantity("-12"));
    // Made of digits only, yet too large: it is refused and not cut down to a smaller number.
    EXPECT_FALSE(PositiveQuantity("9999999999"));
    EXPECT_EQ(SharePrice(Money(950), 10), "0.9500");
    EXPECT_EQ(SharePrice(Money(100), 3), "0.3333");
    // Stored sells have a negative quantity, and their price is still shown as positive.
    EXPECT_EQ(SharePrice(Money(950), -10), "0.9500");
    // A quantity of zero gives a zero price in place of a division by zero.
    EXPECT_EQ(SharePrice(Money(950), 0), "0.0000");
}

TEST(SecuritiesRules, DialogGoesBelowTheRowOrAboveIt)
{
    // The arguments are the dialog's height, the row's top, the row's height and the screen's
    // height. Below the row means 300 + 3 x 20 + 10 = 370, and 370 + 500 = 870 fits in 1000.
    EXPECT_EQ(PlacedDialogTop(500, 300, 20, 1000), 370);
    // Below, the dialog would end at 370 + 700 = 1070, past the screen. Above, it would start at
    // 300 + 2 x 20 - 700 = -360, so it is held at the top, 0.
    EXPECT_EQ(PlacedDialogTop(700, 300, 20, 1000), 0);
    // It starts at 673 and ends at 973, which still fits below the row.
    EXPECT_EQ(PlacedDialogTop(300, 600, 21, 1000), 600 + 63 + 10);
    // At 673 + 400 = 1073 it no longer fits, so it goes above, with its bottom two row heights
    // under the row's top: 642 - 400 = 242.
    EXPECT_EQ(PlacedDialogTop(400, 600, 21, 1000), 600 + 42 - 400);
}

} // namespace
