// The list commands' engine on real bases: what Delete takes (linked rows included), what Undo puts
// back, Move, account-to-account, Ungroup, securities movements, Place 'r', and failures midway.
#include <gtest/gtest.h>

#include <random>

#include "actions/transaction_removal.h"
#include "securities/average_price.h"
#include "securities/securities_fixture.h"
#include "store/balances.h"
#include "support/values.h"

namespace {

// Fixture for the list commands: rows are put straight into the annual base, a command runs on
// them, and the result is checked by row counts or by comparing full text dumps. Rows from Add are
// numbered from 1 and those the commands number themselves from 1000, so the two series stay apart
// as long as a test adds fewer than 1000 rows.
class Removal : public SecuritiesBases {
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, since the statements after it already use both bases.
        SecuritiesBases::SetUp();
        // The next number drawn from the counter is 1000, a figure several tests expect literally.
        // On an empty table this UPDATE changes nothing and raises no error, hence the count and
        // the INSERT that follow.
        general.ExecuteUpdate("UPDATE Ordinals SET Ordinal = 999");
        if (general.ExecuteScalar("SELECT COUNT(*) FROM Ordinals") == 0)
            general.ExecuteUpdate("INSERT INTO Ordinals (Ordinal) VALUES (999)");
        // K is the cash account the securities tests pair with T. The others serve as the two
        // sides of a transfer, or as a third account outside it.
        annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('A', 'Checking'), "
                             "('B', 'Savings'), ('C', 'Checking'), ('K', 'Checking')");
    }

    // A plain row; returns its Ordinal.
    wxString Add(const char* account, const char* date, const char* direction, int64_t cents, const char* tier = "",
                 const char* category = "Divers", const char* note = "", const char* mark = "",
                 const char* nature = "", const char* instrument = "Check", long ledger = 0,
                 const char* noteDetail = "")
    {
        // The number comes from the fixture's own counter and not from Ordinals, so adding rows
        // does not shift the numbers the commands draw.
        const wxString ordinal = wxString::Format("%d", next++);
        // The same date fills both date arguments, so a test row never has two different dates.
        ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", ordinal, account, date, date, instrument, tier,
                                                           direction, Money(cents),
                                                           category, mark, note, ledger, nature, noteDetail));
        return ordinal;
    }

    // Every column of every row of the tables, through quote() so that '' and NULL and types differ.
    static wxString Dump(wxSQLite3Database& base, std::initializer_list<const char*> tables)
    {
        // The column list is read from the table itself, so a column added to the schema is
        // compared without a change here.
        wxString text;
        for (const char* table : tables) {
            // Field 1 of each table_info row is the column's name, which the loop below reads.
            wxSQLite3ResultSet columns = base.ExecuteQuery(wxString("PRAGMA table_info(") + table + ")");
            // Grows into quote("Ordinal")||','||quote("Compte") and so on, one joined text per
            // row. Joining a bare NULL with || would make the whole text NULL and hide the other
            // columns; quote() turns it into the word NULL.
            wxString select;
            while (columns.NextRow())
                select += (select.empty() ? "" : "||','||") + wxString("quote(\"") + columns.GetAsString(1) + "\")";
            columns.Finalize();
            // ORDER BY 1 sorts on the joined text, so row 10 may come before row 2. That does no
            // harm: equal contents still give equal dumps, whatever order the rows were inserted
            // in.
            text += wxString(table) + ":" + Rows(base, "SELECT " + select + " FROM " + table + " ORDER BY 1") + "\n";
        }
        return text;
    }
    wxString AnnualDump() { return Dump(annual, {"Mouvements", "MouvementsTitres"}); }
    // Only Titres is dumped: the counter in Ordinals is left out, so a number drawn by a command
    // does not show as a difference.
    wxString GeneralDump() { return Dump(general, {"Titres"}); }

    // What the list would hand to a command: the account shown, fixed dates and the figures kept
    // so far. The fixed dates keep the results independent of the day the tests run.
    ListContext Context(const char* account = "A")
    {
        ListContext context;
        context.account = account;
        context.today = CivilDate{2024, 6, 30};
        context.thirtyDaysBack = CivilDate{2024, 5, 31};
        // Only the balances are read from the base, as they stand at this call. A test that checks
        // the ticked or validated counts must set them itself, and must call this after adding its
        // rows.
        context.figures.balances = ComputeBalances(annual, account, context.today, Money());
        return context;
    }

    // The condition is pasted in as SQL, so Count("1") counts the whole table.
    int64_t Count(const wxString& where)
    {
        return annual.ExecuteScalar("SELECT COUNT(*) FROM Mouvements WHERE " + where);
    }

    // Number of the next added row. Later rows rely on it: the first Add of a test gives "1", the
    // second "2".
    int next = 1;
    RemovalWords words = RemovalWords::Translated();
};

// Five rows, of which 3 and 5 are the pair. Row 2 differs from the mirror in third party and
// amount, row 4 in date and note, and row 1 is another debit in A. The two sides carry different
// categories, so a match that compared categories would miss the mirror.
TEST_F(Removal, ATransferAndItsMirrorGoTogetherAndUndoPutsBackEveryColumn)
{
    // French stored words; the mirror carries another category, as a Life Insurance transfer does.
    Add("A", "2024-06-01", "D", 5000, "B", "Assurance vie", "L'épargne", "", "", "Check", 7);
    Add("B", "2024-06-01", "C", 5000, "Z", "Virement", "", ""); // same figures, another third party
    // Filled in almost every column, with an apostrophe and an accent in the texts, so that Undo
    // has to restore a mark, a ledger number and a line note as well as the amounts.
    const wxString source = Add("A", "2024-06-01", "D", 12345, "B", "Virement interne", "Loyer d'avril", "r", "",
                                "Transfer sent", 12, "détail");
    Add("B", "2024-06-02", "C", 12345, "A", "Virement interne"); // another day
    const wxString mirror = Add("B", "2024-06-01", "C", 12345, "A", "Versement assurance vie", "Loyer d'avril", "",
                                "", "Transfer received");
    const wxString before = AnnualDump();
    ListContext context = Context();
    // Stands for the 'r' on the source row. The removal must bring this count down to 0 by itself,
    // as the base is not asked for it here.
    context.figures.tickedCount = 1;

    const RemovalResult removed = RemoveTransaction(annual, &general, source, context, words, true);
    ASSERT_EQ(removed.outcome, ListCommandOutcome::Done);
    ASSERT_TRUE(removed.mirror.has_value());
    EXPECT_EQ(removed.mirror->Get("Ordinal"), mirror);
    EXPECT_EQ(removed.linkedAccount, "B");
    EXPECT_EQ(Count("Ordinal IN (" + source + "," + mirror + ")"), 0);
    EXPECT_EQ(Count("1"), 3);
    // The kept figures are those of A alone; the credit that left B must not enter them.
    EXPECT_EQ(removed.figures.balances, ComputeBalances(annual, "A", context.today, Money()));
    EXPECT_EQ(removed.figures.tickedCount, 0);

    // Undo receives nothing but the rows the removal handed back, so the equal dumps also show
    // that both sides of the transfer were in that list, with every column.
    ASSERT_EQ(UndoRemoval(annual, &general, removed.removed, removed.securities).outcome, ListCommandOutcome::Done);
    EXPECT_EQ(AnnualDump(), before);
}

// One debit in A faces two identical credits in B. Deleting either credit leaves a debit and a
// credit that still match each other, so taking the debit too would break a whole transfer. The
// removal takes the one row and names the account where no other side was found.
TEST_F(Removal, AnUnmatchedTransferRowTakesNoOtherTransfersRow)
{
    // A genuine transfer of 500,00 from A to B, and beside it in B an unmatched credit alike in
    // every compared value (the mirror of a row that is no longer a transfer).
    const wxString sent = Add("A", "2024-06-01", "D", 50000, "B", "Virement", "", "", "", "Transfer sent");
    const wxString received = Add("B", "2024-06-01", "C", 50000, "A", "Virement", "", "", "", "Transfer received");
    const wxString orphan = Add("B", "2024-06-01", "C", 50000, "A", "Virement", "", "", "", "Transfer received");
    struct Case {
        const char* name;
        wxString removedRow;
    };
    // Whichever of the two credits is deleted, the pair left behind cannot be told apart from the
    // row: the debit in A is taken by neither.
    for (const Case& c : {Case{"the later credit", orphan}, Case{"the earlier credit", received}}) {
        // Taken anew on each pass; the Undo at the end of the first pass has to bring all three
        // rows back, or the second case would start from a different base.
        const wxString before = AnnualDump();
        const RemovalResult removed = RemoveTransaction(annual, &general, c.removedRow, Context("B"), words, true);
        ASSERT_EQ(removed.outcome, ListCommandOutcome::Done) << c.name;
        EXPECT_FALSE(removed.mirror.has_value()) << c.name;
        // The name is the third party of the deleted credit, which is the account where its other
        // side would have been.
        EXPECT_EQ(removed.unmatchedTransfer, "A") << c.name << ": the removal says the other side was not found";
        EXPECT_EQ(Count("Ordinal=" + sent), 1) << c.name;
        EXPECT_EQ(Count("Compte='B'"), 1) << c.name;
        ASSERT_EQ(UndoRemoval(annual, &general, removed.removed, removed.securities).outcome,
                  ListCommandOutcome::Done);
        EXPECT_EQ(AnnualDump(), before) << c.name;
    }
    // Once the pair is whole again, deleting its debit takes its credit (the nearer number) along.
    annual.ExecuteUpdate("DELETE FROM Mouvements WHERE Ordinal=" + orphan);
    const RemovalResult whole = RemoveTransaction(annual, &general, sent, Context("A"), words, true);
    ASSERT_TRUE(whole.mirror.has_value());
    EXPECT_EQ(whole.mirror->Get("Ordinal"), received);
    EXPECT_EQ(Count("1"), 0);
}

// Two debits and two credits, all alike, numbered 1 to 4. Unlike the case with a spare credit,
// each debit has a credit here, so deleting row 1 takes row 2 and leaves 3 and 4 as a whole pair.
TEST_F(Removal, TwoAlikeTransfersEachTakeOneMirror)
{
    const wxString first = Add("A", "2024-06-01", "D", 50000, "B", "Virement", "", "", "", "Transfer sent");
    const wxString firstMirror = Add("B", "2024-06-01", "C", 50000, "A", "Virement", "", "", "", "Transfer received");
    Add("A", "2024-06-01", "D", 50000, "B", "Virement", "", "", "", "Transfer sent");
    Add("B", "2024-06-01", "C", 50000, "A", "Virement", "", "", "", "Transfer received");
    const RemovalResult removed = RemoveTransaction(annual, &general, first, Context("A"), words, true);
    ASSERT_TRUE(removed.mirror.has_value());
    EXPECT_EQ(removed.mirror->Get("Ordinal"), firstMirror);
    EXPECT_EQ(Count("Compte='A'"), 1);
    EXPECT_EQ(Count("Compte='B'"), 1);
}

// The group is held together by its note: the Global row of 3000 and its lines of 1000 and 2000
// all carry REF-1. The row in B has the same note but another account and no Nature, and must
// stay.
TEST_F(Removal, ACompositeTakesItsOwnRowsOnlyAndUndoPutsThemBack)
{
    const wxString head = Add("A", "2024-06-03", "D", 3000, "", "Grouped debits", "REF-1", "", "Global");
    Add("A", "2024-06-03", "D", 1000, "Shop", "Food", "REF-1", "", "Detail", "Check", 0, "bread");
    Add("A", "2024-06-03", "D", 2000, "Shop", "Home", "REF-1", "", "Multi", "Check", 0, "lamp");
    const wxString other = Add("B", "2024-06-03", "D", 700, "Shop", "Food", "REF-1"); // same note, account B
    const wxString before = AnnualDump();

    const RemovalResult removed = RemoveTransaction(annual, &general, head, Context(), words, false);
    ASSERT_EQ(removed.outcome, ListCommandOutcome::Done);
    EXPECT_TRUE(removed.composite);
    EXPECT_EQ(removed.removed.size(), 3u);
    // The summary row comes first in the list, ahead of its lines, whatever line order follows.
    EXPECT_EQ(removed.removed.front().Get("Ordinal"), head);
    EXPECT_FALSE(removed.mirror.has_value());
    EXPECT_EQ(Count("1"), 1);
    EXPECT_EQ(Count("Ordinal=" + other), 1);
    EXPECT_EQ(removed.figures.balances, ComputeBalances(annual, "A", CivilDate{2024, 6, 30}, Money()));

    ASSERT_EQ(UndoRemoval(annual, &general, removed.removed, removed.securities).outcome, ListCommandOutcome::Done);
    EXPECT_EQ(AnnualDump(), before);
}

// Ungrouping deletes the summary row and turns its lines into plain rows: Nature is emptied and
// the line's own note detail replaces the shared reference. The apostrophes in the reference and
// in one detail would break a statement that pasted these texts in unescaped.
TEST_F(Removal, UngroupFreesDetailMultiAndSplitLines)
{
    const wxString head = Add("A", "2024-06-03", "D", 3000, "", "Grouped debits", "REF's", "", "Global");
    Add("A", "2024-06-03", "D", 1000, "Shop", "Food", "REF's", "", "Detail", "Check", 0, "bread");
    Add("A", "2024-06-03", "D", 2000, "Ann Lee", "Home", "REF's", "", "Multi", "Check", 0, "lamp");
    Add("A", "2024-06-03", "D", 1000, "Ann Lee", "Home", "REF's", "", "Split", "Check", 0, "lamp's half");
    Add("B", "2024-06-03", "D", 700, "Shop", "Food", "REF's", "", "Detail", "Check", 0, "other account");

    // Three is the count of lines freed; the deleted summary row is not in it, and the Detail line
    // of B with the same reference is left alone.
    EXPECT_EQ(UngroupComposite(annual, head, "A"), 3);
    // The summary row is missing from the expected text because it is gone, and 'bread' now stands
    // where the reference was.
    EXPECT_EQ(Rows(annual, "SELECT Compte, quote(Nature), Note FROM Mouvements ORDER BY Ordinal"),
              "A,'',bread|A,'',lamp|A,'',lamp's half|B,'Detail',REF's");
    // Not a summary row: nothing happens.
    EXPECT_EQ(UngroupComposite(annual, "2", "A"), 0);
}

// One credit with its mark, ledger number and line note filled in is moved from A to B. Apart from
// the account and the tick, the whole stored row has to stay equal, including its Ordinal.
TEST_F(Removal, MoveKeepsTheOrdinalAndEveryOtherColumnAndRefusesTheSameAccount)
{
    const wxString row = Add("A", "2024-06-05", "C", 4200, "Employer", "Salary", "June", "r", "", "Transfer received",
                             411, "line note");
    const wxString before = Rows(annual, "SELECT * FROM Mouvements");
    ListContext context = Context();
    // The context is that of the account the row leaves, so its one tick must be gone from the
    // figures after the move.
    context.figures.tickedCount = 1;

    const MoveResult same = MoveTransaction(annual, row, "A", context);
    EXPECT_EQ(same.outcome, ListCommandOutcome::Refused);
    EXPECT_EQ(Rows(annual, "SELECT * FROM Mouvements"), before);

    const MoveResult moved = MoveTransaction(annual, row, "B", context);
    ASSERT_EQ(moved.outcome, ListCommandOutcome::Done);
    // The expected row is derived from the stored one, so columns not named here are compared too.
    // Replace changes every match, so this works only while no other value of the row is a bare A
    // or r.
    wxString expected = before;
    expected.Replace(",A,", ",B,");
    expected.Replace(",r,", ",,"); // A's tick stays with A: B's statement never had the row
    EXPECT_EQ(Rows(annual, "SELECT * FROM Mouvements"), expected); // ledger number, nature, line note kept
    // The figures returned are those of A, the account on display, and not those of the account
    // that gained the row.
    EXPECT_EQ(moved.figures.balances, ComputeBalances(annual, "A", context.today, Money()));
    EXPECT_EQ(moved.figures.tickedCount, 0);
    // The context still names A while the row now lies in B: a row is looked up by its number
    // together with the account shown, so an outdated list cannot move it again.
    EXPECT_EQ(MoveTransaction(annual, row, "C", context).outcome, ListCommandOutcome::NotFound);
}

// A transfer moves as a pair: its other side names the new account. Into the account the transfer
// is made with it would be a transfer of an account to itself: refused, as an account-to-account
// of either side is. A side whose other side is missing moves alone, and the move says so.
TEST_F(Removal, ATransferMovesAsAPair)
{
    folder.SkipBookCheck("a side whose other side is missing, to show it moves alone");
    const wxString sent = Add("A", "2024-06-01", "D", 50000, "B", "Virement", "", "", "", "Transfer sent");
    const wxString received = Add("B", "2024-06-01", "C", 50000, "A", "Virement", "", "", "", "Transfer received");
    // Same day and same accounts as the credit added next, but 70,00 against 60,00: the difference
    // in amount alone keeps them from being a pair.
    const wxString orphan = Add("A", "2024-06-03", "D", 7000, "B", "Virement", "", "", "", "Transfer sent");
    Add("B", "2024-06-03", "C", 6000, "A", "Virement", "", "", "", "Transfer received"); // another amount
    const wxString before = AnnualDump();

    const struct {
        const char* name;
        wxString ordinal;
        const char* account;
        const char* chosen;
    } refusals[] = {{"sent into its other account", sent, "A", "B"},
                    {"received into its other account", received, "B", "A"}};
    for (const auto& c : refusals) {
        const MoveResult refused = MoveTransaction(annual, c.ordinal, c.chosen, Context(c.account));
        EXPECT_EQ(refused.outcome, ListCommandOutcome::Refused) << c.name;
        EXPECT_TRUE(refused.message.Contains(c.chosen)) << c.name << ": " << refused.message;
        // C is neither side's account, so this refusal comes from the row being half of a transfer
        // and not from the account chosen.
        EXPECT_EQ(AccountToAccount(annual, general, c.ordinal, "C", Context(c.account), "Account to account").outcome,
                  ListCommandOutcome::Refused)
            << c.name;
        EXPECT_EQ(AnnualDump(), before) << c.name;
    }

    // Moving the credit from B to C rewrites two rows: the credit's account becomes C, and the
    // debit in A, which named B, must now name C.
    const MoveResult moved = MoveTransaction(annual, received, "C", Context("B"));
    ASSERT_EQ(moved.outcome, ListCommandOutcome::Done);
    // This is the account holding the other side, not the one the row went to.
    EXPECT_EQ(moved.mirrorAccount, "A");
    EXPECT_TRUE(moved.unmatchedTransfer.empty());
    EXPECT_EQ(Rows(annual, "SELECT Compte, Tier FROM Mouvements WHERE Ordinal IN (" + sent + "," + received +
                               ") ORDER BY Ordinal"),
              "A,C|C,A");

    const MoveResult alone = MoveTransaction(annual, orphan, "K", Context("A"));
    ASSERT_EQ(alone.outcome, ListCommandOutcome::Done);
    EXPECT_EQ(alone.unmatchedTransfer, "B");
    // The 50000 credit has gone to C, so the one row counted here is the 6000 credit, still naming
    // A although the debit beside it went to K.
    EXPECT_EQ(Count("Compte='B' AND Tier='A'"), 1) << "the other pair's row stays as it was";
}

// The original row stays in A and two rows are booked: an opposite one in A and a copy in the
// chosen account. For A the credit of 10000 and the new debit of 10000 cancel out. The debit
// repeats the original's tick, so the ticked rows of A cancel out as well.
TEST_F(Removal, AccountToAccountBooksACompensationAndACopy)
{
    const wxString row = Add("A", "2024-06-06", "C", 10000, "Client", "Sales", "N", "r", "", "Transfer received");
    const ListContext context = Context();
    const MoveResult result = AccountToAccount(annual, general, row, "B", context, "Account to account");
    ASSERT_EQ(result.outcome, ListCommandOutcome::Done);
    // Numbers 1000 and 1001 come from the counter: the compensation is booked first, then the
    // copy. The original keeps its number but its note gains the added words.
    EXPECT_EQ(Rows(annual, "SELECT Ordinal,Compte,DebitCredit,Montant,Note,Rapprochement,Tier FROM Mouvements "
                           "ORDER BY Ordinal"),
              row + ",A,C,10000,N Account to account,r,Client|1000,A,D,10000,N Account to account,r,Client|"
                    "1001,B,C,10000,N Account to account,,Client"); // B's statement never had the row
    EXPECT_EQ(result.figures.balances, ComputeBalances(annual, "A", context.today, Money()));
    // With an empty note no space is put in front of the words.
    EXPECT_EQ(AccountToAccountNote("", "Account to account"), "Account to account");
    EXPECT_EQ(AccountToAccount(annual, general, row, "A", context, "Account to account").outcome,
              ListCommandOutcome::Refused);
}

// Each delete must undo exactly what its save did, to the share and to the cash account. The
// snapshots are taken after the first purchase, so the share count goes from 20 to 30 and back to
// 20, and a wrong reset to zero would be noticed.
TEST_F(Removal, DeletingSecuritiesMovementsKeepsCashCountAndAveragePriceRight)
{
    const wxString share0 = Share();
    const SecuritiesSaveResult first = SaveNewSecurities(annual, general, Transaction("Buy", 20, 2000, 10));
    const wxString beforeBuy = Share();
    const wxString cashBefore = Cash();
    const SecuritiesSaveResult buy = SaveNewSecurities(annual, general, Transaction("Buy", 10, 1500, 50));
    ASSERT_EQ(buy.outcome, SecuritiesSaveOutcome::Saved);
    const SecuritiesContext context{"T", "K"};

    SecuritiesRemovalResult removed = DeleteSecuritiesMovement(annual, general, buy.ordinal, context, words);
    ASSERT_EQ(removed.outcome, ListCommandOutcome::Done);
    EXPECT_EQ(removed.removedCash.size(), 1u);
    EXPECT_EQ(Share(), beforeBuy);
    EXPECT_EQ(Cash(), cashBefore);
    // The message must name the cash account in quotes, since a row went from there too.
    EXPECT_NE(removed.message.Find("'K'"), wxNOT_FOUND);

    // A sale gives its shares back; dividends touch neither count nor price.
    const SecuritiesSaveResult sell = SaveNewSecurities(annual, general, Transaction("Sell", 5, 600, 20));
    const SecuritiesSaveResult dividends = SaveNewSecurities(annual, general, Transaction("Dividends", 0, 0, 0, 321));
    EXPECT_EQ(DeleteSecuritiesMovement(annual, general, sell.ordinal, context, words).outcome,
              ListCommandOutcome::Done);
    EXPECT_EQ(Share(), beforeBuy);
    EXPECT_EQ(DeleteSecuritiesMovement(annual, general, dividends.ordinal, context, words).outcome,
              ListCommandOutcome::Done);
    EXPECT_EQ(Share(), beforeBuy);
    EXPECT_EQ(Cash(), cashBefore);

    // A cash row changed by hand: nothing is deleted.
    annual.ExecuteUpdate("UPDATE Mouvements SET Montant = Montant + 1");
    // Taken after the amounts were raised by one cent, so the dump holds the altered rows. The
    // cash row of the first purchase went from 2010 to 2011 and no longer equals cost plus fees,
    // so it is not recognised.
    const wxString annualBefore = AnnualDump();
    removed = DeleteSecuritiesMovement(annual, general, first.ordinal, context, words);
    EXPECT_EQ(removed.outcome, ListCommandOutcome::Refused);
    EXPECT_EQ(removed.message, "Delete of corresponding cash transaction failed.\n\nNothing was deleted.");
    EXPECT_EQ(AnnualDump(), annualBefore);
    // The share must be untouched as well: the refusal covers both bases, not only the one where
    // the cash row was not found.
    EXPECT_EQ(Share(), beforeBuy);
    (void)share0;
}

// The same link followed from the cash side: deleting the cash row in K must also take the
// purchase in T and correct the share. Undo then needs both lists of the result, the cash rows and
// the securities rows, to restore the two bases.
TEST_F(Removal, DeletingTheCashRowOfAPurchaseTakesTheSecuritiesRowAndUndoPutsItBack)
{
    SaveNewSecurities(annual, general, Transaction("Buy", 20, 2000, 10));
    const wxString beforeBuy = Share();
    const wxString annualBefore = AnnualDump();
    const SecuritiesSaveResult buy = SaveNewSecurities(annual, general, Transaction("Buy", 10, 1500, 50));
    const wxString annualAfter = AnnualDump();
    const wxString shareAfter = Share();
    // The note tells the two purchases apart: '10 S' is the second and '20 S' the first. The query
    // already stands on its first row, so the value is read without a NextRow.
    const wxString cash = annual.ExecuteQuery(wxString("SELECT Ordinal FROM Mouvements WHERE Note='10 S'")).GetAsString(0);

    const RemovalResult removed = RemoveTransaction(annual, &general, cash, Context("K"), words, true);
    ASSERT_EQ(removed.outcome, ListCommandOutcome::Done);
    EXPECT_EQ(removed.securities.size(), 1u);
    EXPECT_EQ(removed.linkedAccount, "T");
    EXPECT_EQ(AnnualDump(), annualBefore);
    EXPECT_EQ(Share(), beforeBuy);

    ASSERT_EQ(UndoRemoval(annual, &general, removed.removed, removed.securities).outcome, ListCommandOutcome::Done);
    EXPECT_EQ(AnnualDump(), annualAfter);
    EXPECT_EQ(Share(), shareAfter);
}

// Four shares leave T in row 50 and reach U in row 51. The fees of 150 are on the receiving row,
// so they were paid from M, the cash account of U. Deleting from T's side must still find row 51
// and, through it, the fees row in M.
TEST_F(Removal, AShareTransferTakesTheOtherMovementAndTheFeesRow)
{
    annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, CompteAssocie) VALUES ('U', 'Stocks', 'M')");
    annual.ExecuteUpdate(
        "INSERT INTO MouvementsTitres (Ordinal,Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,Frais,Cours,"
        "Categorie,Rapprochement,Note,Dividends) VALUES "
        "(50,'T','2024-05-10','Transfer sent','S',-4,800,0,2,'Account to account transfer','','U',NULL),"
        "(51,'U','2024-05-10','Transfer received','S',4,800,150,2,'Account to account transfer','','T',NULL)");
    Add("M", "2024-05-10", "D", 150, "", "Fees", "Shares transfer", "", "", "Direct debit");
    // Equal to the row in M in all but the account. K is T's cash account, but T's side has no
    // fees, so this one must stay.
    const wxString kept = Add("K", "2024-05-10", "D", 150, "", "Fees", "Shares transfer", "", "", "Direct debit");
    const SecuritiesRemovalResult removed = DeleteSecuritiesMovement(annual, general, "50", {"T", "K"}, words);
    ASSERT_EQ(removed.outcome, ListCommandOutcome::Done);
    ASSERT_TRUE(removed.mirror.has_value());
    EXPECT_EQ(removed.mirror->Get("Ordinal"), "51");
    EXPECT_EQ(Rows(annual, "SELECT COUNT(*) FROM MouvementsTitres"), "0");
    EXPECT_EQ(Rows(annual, "SELECT Ordinal FROM Mouvements"), kept); // the fees paid by U's side went
    EXPECT_NE(removed.message.Find("'M'"), wxNOT_FOUND);
}

// A move of securities writes the row under a new number, where a move in a current account keeps
// it. The sale's negative quantity, its mark, the apostrophe in its note and its dividends must
// all come through.
TEST_F(Removal, AMovedSaleKeepsQuantityNoteAndDividendsUnderANewNumber)
{
    annual.ExecuteUpdate(
        "INSERT INTO MouvementsTitres (Ordinal,Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,Frais,Cours,"
        "Categorie,Rapprochement,Note,Dividends) VALUES "
        "(60,'T','2024-05-11','Sell','S',-3,900,10,3.25,'Investment','r','broker''s note',77)");
    // Ordinal and Compte are left out because they are the two values that change. quote() keeps
    // the type visible, so a price of 3.25 stored as text would not pass for a number.
    const wxString before = Rows(annual, "SELECT DateOperation,Operation,Titre,quote(Nombre),quote(CoutTitres),"
                                         "quote(Frais),quote(Cours),Categorie,Rapprochement,Note,quote(Dividends) "
                                         "FROM MouvementsTitres");
    EXPECT_EQ(MoveSecuritiesMovement(annual, general, "60", "T", {"T", "K"}).outcome, ListCommandOutcome::Refused);
    const SecuritiesRemovalResult moved = MoveSecuritiesMovement(annual, general, "60", "U", {"T", "K"});
    ASSERT_EQ(moved.outcome, ListCommandOutcome::Done);
    EXPECT_EQ(Rows(annual, "SELECT Ordinal, Compte FROM MouvementsTitres"), "1000,U");
    EXPECT_EQ(Rows(annual, "SELECT DateOperation,Operation,Titre,quote(Nombre),quote(CoutTitres),quote(Frais),"
                           "quote(Cours),Categorie,Rapprochement,Note,quote(Dividends) FROM MouvementsTitres"),
              before);
}

// A failure raised by each statement of a command leaves both bases as they were.
TEST_F(Removal, AFailureAtAnyStatementLeavesBothBasesAsTheyWere)
{
    // The purchase takes number 1000 from the counter, which the securities cases below use to
    // delete it.
    SaveNewSecurities(annual, general, Transaction("Buy", 20, 2000, 10));
    const wxString cash = annual.ExecuteQuery(wxString("SELECT Ordinal FROM Mouvements WHERE Note='20 S'")).GetAsString(0);
    const wxString source = Add("K", "2024-06-01", "D", 12345, "B", "Virement", "", "", "", "Transfer sent");
    Add("B", "2024-06-01", "C", 12345, "K", "Virement", "", "", "", "Transfer received");
    enum class Command { Transfer, CashRow, SecuritiesRow };
    const struct {
        const char* what;
        Command command;
        const char* base; // "annual" or "general"
        // Each trigger stops one statement of a command. For the transfer, Tier='B' fits only the
        // debit in K and Compte='B' only its mirror, so the failure comes at either side in turn.
        const char* trigger;
    } cases[] = {
        {"transfer: its row", Command::Transfer, "annual", "BEFORE DELETE ON Mouvements WHEN OLD.Tier='B'"},
        {"transfer: the mirror", Command::Transfer, "annual", "BEFORE DELETE ON Mouvements WHEN OLD.Compte='B'"},
        {"cash row: its row", Command::CashRow, "annual", "BEFORE DELETE ON Mouvements"},
        {"cash row: securities row", Command::CashRow, "annual", "BEFORE DELETE ON MouvementsTitres"},
        {"cash row: average price", Command::CashRow, "general", "BEFORE UPDATE OF PAMP ON Titres"},
        {"cash row: share count", Command::CashRow, "general", "BEFORE UPDATE OF Nombre ON Titres"},
        {"securities: its row", Command::SecuritiesRow, "annual", "BEFORE DELETE ON MouvementsTitres"},
        {"securities: cash row", Command::SecuritiesRow, "annual", "BEFORE DELETE ON Mouvements"},
        {"securities: average price", Command::SecuritiesRow, "general", "BEFORE UPDATE OF PAMP ON Titres"},
        {"securities: share count", Command::SecuritiesRow, "general", "BEFORE UPDATE OF Nombre ON Titres"},
    };
    for (const auto& c : cases) {
        wxSQLite3Database& base = wxString(c.base) == "annual" ? annual : general;
        // ABORT takes back only the statement that hit the trigger and leaves an open transaction
        // as it is. Rows deleted earlier by the same command come back only if the command itself
        // rolls back, in both bases.
        base.ExecuteUpdate(wxString("CREATE TRIGGER injected ") + c.trigger +
                           " BEGIN SELECT RAISE(ABORT, 'injected'); END");
        // One pair of snapshots per case. As every failed command must leave all rows in place,
        // the same purchase and transfer serve the whole table.
        const wxString annualBefore = AnnualDump(), generalBefore = GeneralDump();
        // Starts as Done, the value the check below does not accept, so an outcome left unset
        // cannot pass for a failure.
        ListCommandOutcome outcome = ListCommandOutcome::Done;
        wxString failure;
        if (c.command == Command::SecuritiesRow) {
            const SecuritiesRemovalResult result = DeleteSecuritiesMovement(annual, general, "1000", {"T", "K"}, words);
            outcome = result.outcome;
            failure = result.failure;
        } else {
            const RemovalResult result = RemoveTransaction(
                annual, &general, c.command == Command::Transfer ? source : cash, Context("K"), words, true);
            outcome = result.outcome;
            failure = result.failure;
        }
        EXPECT_EQ(outcome, ListCommandOutcome::Failed) << c.what;
        // The cause goes with the outcome, for the message the command shows.
        EXPECT_EQ(failure, "The change breaks a rule of the base.\ninjected") << c.what;
        EXPECT_EQ(AnnualDump(), annualBefore) << c.what;
        EXPECT_EQ(GeneralDump(), generalBefore) << c.what;
        // Must go before the next case, or its command could stop at this trigger instead of its
        // own.
        base.ExecuteUpdate("DROP TRIGGER injected");
    }

    // Undo that meets a row of the same Ordinal puts nothing back.
    const RemovalResult removed = RemoveTransaction(annual, &general, source, Context("K"), words, true);
    ASSERT_EQ(removed.outcome, ListCommandOutcome::Done);
    Add("B", "2024-06-01", "C", 1, "K"); // takes no removed Ordinal
    // Takes the mirror's number for an unrelated row. Undo can then insert one of its two rows at
    // most, and the equal dumps afterwards show that it does not leave half a transfer behind.
    annual.ExecuteUpdate("INSERT INTO Mouvements (Ordinal, Compte) VALUES (" + removed.mirror->Get("Ordinal") +
                         ", 'X')");
    const wxString annualBefore = AnnualDump();
    const UndoResult undone = UndoRemoval(annual, &general, removed.removed, removed.securities);
    EXPECT_EQ(undone.outcome, ListCommandOutcome::Failed);
    EXPECT_EQ(undone.failure, "The change breaks a rule of the base.\nUNIQUE constraint failed: Mouvements.Ordinal");
    EXPECT_EQ(AnnualDump(), annualBefore);
}

// Deletes, moves, account-to-account and Undo in random order: the kept figures stay those the base gives.
TEST_F(Removal, RandomCommandsKeepTheBalancesOfTheBase)
{
    // A fixed seed, so that a failing step can be met again on the next run.
    std::mt19937 random(31);
    const char* accounts[] = {"A", "B"};
    for (int i = 0; i < 60; ++i) {
        const char* account = accounts[random() % 2];
        const char* other = account[0] == 'A' ? "B" : "A";
        // Days stop at 28 so that each date exists in every month. Months run past June, so some
        // rows lie after the context's today.
        const wxString date = wxString::Format("2024-%02d-%02d", int(random() % 12) + 1, int(random() % 28) + 1);
        const char* marks[] = {"", "r", "R2024-01"};
        Add(account, date.c_str(), random() % 2 ? "D" : "C", int64_t(random() % 100000) + 1,
            random() % 3 == 0 ? other : "Shop", "Divers", "", marks[random() % 3]);
    }
    // All commands act from A; B is the target of the moves and holds possible other sides. The
    // figures are carried from step to step, so an error in one command is not hidden by a fresh
    // computation.
    ListContext context = Context("A");
    // Holds the latest removal only: a new one replaces it, and a move or an account-to-account
    // empties it.
    std::vector<WholeRow> undoRows, undoSecurities;
    for (int step = 0; step < 80; ++step) {
        wxSQLite3ResultSet rows = annual.ExecuteQuery("SELECT Ordinal FROM Mouvements WHERE Compte='A'");
        wxArrayString ordinals;
        while (rows.NextRow())
            ordinals.Add(rows.GetAsString(0));
        // Closes the read before a command writes to the same table.
        rows.Finalize();
        // With no row left in A the remainder by size below would divide by zero.
        if (ordinals.empty())
            break;
        const wxString ordinal = ordinals[random() % ordinals.size()];
        switch (random() % 4) {
        case 0: {
            const RemovalResult removed = RemoveTransaction(annual, &general, ordinal, context, words, true);
            // A row on a validated statement, or whose other side is, stays with the figures as they were.
            ASSERT_TRUE(removed.outcome == ListCommandOutcome::Done || removed.outcome == ListCommandOutcome::Refused)
                << removed.message;
            // Taken over after a refusal too, when the figures must come back unchanged.
            context.figures = removed.figures;
            // A refusal took nothing, so an earlier removal stays available to Undo.
            if (removed.outcome == ListCommandOutcome::Done) {
                undoRows = removed.removed;
                undoSecurities = removed.securities;
            }
            break;
        }
        case 1:
            context.figures = MoveTransaction(annual, ordinal, "B", context).figures;
            undoRows.clear();
            break;
        case 2:
            context.figures = AccountToAccount(annual, general, ordinal, "B", context, "Account to account").figures;
            undoRows.clear();
            break;
        default:
            // UndoResult is not asked for figures, so they are computed again here. The list is
            // emptied whatever the outcome, as the same rows must not be put back twice.
            if (!undoRows.empty() &&
                UndoRemoval(annual, &general, undoRows, undoSecurities).outcome == ListCommandOutcome::Done)
                context.figures.balances = ComputeBalances(annual, "A", context.today, Money()); // the redisplay
            undoRows.clear();
            break;
        }
        // Checked after each step, not once at the end, so the message names the first command
        // that let the figures drift.
        ASSERT_EQ(context.figures.balances, ComputeBalances(annual, "A", context.today, Money())) << "step " << step;
    }
}

// The total is credits minus debits: 2,50 less 10,00 gives -7,50. The case of -0,50 matters
// because its whole part is zero, which has no sign of its own when printed as an integer.
TEST(Totalize, MessageShowsTotalDebitsAndCreditsWithTheListsMark)
{
    // The format itself is written with commas; in the cases with comma set to false the same text
    // must come out with points.
    const wxString format = "Total = %ld,%02ld \n\nTotal debits = %ld,%02ld \nTotal credits = %ld,%02ld "
                            "\n\nClick any line to remove selection";
    const struct {
        // Debits come first, then credits, both as positive amounts.
        SelectionSums sums;
        bool comma;
        const char* expected;
    } cases[] = {
        {{1000_cents, 250_cents}, true, "Total = -7,50 \n\nTotal debits = 10,00 \nTotal credits = 2,50 "},
        {{50_cents, Money()}, true, "Total = -0,50 \n\nTotal debits = 0,50 \nTotal credits = 0,00 "},
        {{Money(), 123456_cents}, true, "Total = 1234,56 \n\nTotal debits = 0,00 \nTotal credits = 1234,56 "},
        // Under the point, as the list shows its cells.
        {{123456_cents, 260000_cents}, false, "Total = 1365.44 \n\nTotal debits = 1234.56 \nTotal credits = 2600.00 "},
        {{50_cents, Money()}, false, "Total = -0.50 \n\nTotal debits = 0.50 \nTotal credits = 0.00 "},
    };
    // The closing sentence is the same in each case, so it is added here and not repeated in the
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(TotalizeMessage(format, c.sums, ShownFormat{c.comma, 1}),
                  wxString(c.expected) + "\n\nClick any line to remove selection");
}

// Covers the three states a row can be in: unmarked, already 'r', and on a statement marked
// R2024-05. All three end as 'r', and the counts must follow without being read again from the
// base.
TEST_F(Removal, PlaceRMarksEachRowOnceAndKeepsTheFiguresOfTheBase)
{
    const wxString open = Add("A", "2024-06-01", "D", 1000);
    const wxString ticked = Add("A", "2024-06-02", "C", 250, "", "Divers", "", "r");
    const wxString validated = Add("A", "2024-06-03", "D", 400, "", "Divers", "", "R2024-05");
    ListContext context = Context();
    // Set by hand to match the rows just added, since Context fills in the balances alone.
    context.figures.tickedCount = 1;
    context.figures.validatedCount = 1;
    wxArrayString ordinals;
    for (const wxString& o : {open, ticked, validated})
        ordinals.Add(o);
    const PlaceRResult result = PlaceR(annual, ordinals, context);
    // One flag per row, in the order given: the second was already 'r', so it is not reported as
    // changed.
    EXPECT_EQ(result.changed, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(Rows(annual, "SELECT Rapprochement FROM Mouvements ORDER BY Ordinal"), "r|r|r");
    // From 1 to 3: the unmarked row and the validated row each add one, the row already ticked
    // adds none. The validated row also leaves the other count, from 1 to 0.
    EXPECT_EQ(result.figures.tickedCount, 3);
    EXPECT_EQ(result.figures.validatedCount, 0);
    EXPECT_EQ(result.figures.balances, ComputeBalances(annual, "A", context.today, Money()));
}

} // namespace
