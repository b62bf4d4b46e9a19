// A validated bank statement stays as it was validated, whatever path acts on one of its rows or on
// the other side of a transfer it holds: the entry's changes, Move, Delete, Undo, a group's delete
// and the stocks trades' cash rows. Each path is refused naming the statement, with both bases as
// they were; where nothing is validated it goes through and no tick reaches an account that never
// had the row.
#include <gtest/gtest.h>

#include <functional>

#include "actions/pending_series.h"
#include "actions/transaction_removal.h"
#include "entry/entry_update.h"
#include "securities/securities_fixture.h"
#include "store/text_dates.h"
#include "store/validated_statement.h"
#include "store/balances.h"

namespace {

const char* const kMark = "R-06-Dece";
const char* const kTransfer = "Account to account transfer";

// What a path reports: whether it was refused, and what the person is told.
struct Outcome {
    bool refused = false;
    bool done = false;
    wxString message;
};

class ValidatedStatement : public SecuritiesBases {
public:
    void SetUp() override
    {
        SecuritiesBases::SetUp();
        general.ExecuteUpdate("UPDATE Ordinals SET Ordinal = 999");
        if (general.ExecuteScalar("SELECT COUNT(*) FROM Ordinals") == 0)
            general.ExecuteUpdate("INSERT INTO Ordinals (Ordinal) VALUES (999)");
        annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('A', 'Checking'), "
                             "('B', 'Savings'), ('C', 'Checking'), ('K', 'Checking'), ('K2', 'Checking')");
        annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, CompteAssocie) VALUES ('U', 'Stocks', 'K2')");
        // Each account's statement of 6 December already holds a row of its own.
        Add("1", "A", "2024-12-02", "Check", "Shop", "D", 10000, "Divers", kMark);
        Add("2", "B", "2024-12-01", "Deposit check", "Bank", "C", 80000, "Divers", kMark);
        Add("3", "C", "2024-12-01", "Deposit check", "Bank", "C", 5000, "Divers", kMark);
    }

    void Add(const char* ordinal, const char* account, const char* date, const char* instrument, const char* tier,
             const char* direction, int64_t cents, const char* category, const char* mark, const char* note = "",
             const char* nature = "")
    {
        ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", ordinal, account, date, date, instrument, tier,
                                                           direction, Money(cents), category, mark, note, 0, nature,
                                                           ""));
    }

    // A transfer of 200,00 from A (row 10) to B (row 11) on 5 December, each side with its mark.
    void AddTransfer(const wxString& markA, const wxString& markB)
    {
        Add("10", "A", "2024-12-05", "Transfer sent", "B", "D", 20000, kTransfer, markA.utf8_str(), "epargne");
        Add("11", "B", "2024-12-05", "Transfer received", "A", "C", 20000, kTransfer, markB.utf8_str(), "epargne");
    }

    // Every column of every row of the bases the paths write.
    wxString Dump()
    {
        return Rows(annual, "SELECT * FROM Mouvements ORDER BY Ordinal") + "\n" +
               Rows(annual, "SELECT * FROM MouvementsTitres ORDER BY Ordinal") + "\n" +
               Rows(annual, "SELECT * FROM MouvementsEnAttente ORDER BY Ordinal") + "\n" +
               Rows(general, "SELECT * FROM Titres ORDER BY Nom");
    }

    // Credits minus debits of the account's rows on a validated statement.
    Money Validated(const char* account)
    {
        wxSQLite3Statement query = annual.PrepareStatement(
            "SELECT COALESCE(SUM(CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END), 0) FROM Mouvements "
            "WHERE Compte = ? AND substr(Rapprochement, 1, 1) = 'R'");
        query.Bind(1, wxString(account));
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        return rows.NextRow() ? StoredMoney(rows, 0) : Money();
    }

    Money Reconciled(const char* account) { return ComputeBalances(annual, account, CivilDate{2024, 12, 31}, Money()).reconciled; }

    ListContext Context(const char* account)
    {
        ListContext context;
        context.account = account;
        context.today = CivilDate{2024, 12, 31};
        context.thirtyDaysBack = CivilDate{2024, 12, 1};
        context.figures.balances = ComputeBalances(annual, account, context.today, Money());
        return context;
    }

    // The stored row as the entry dialog opens it.
    EditedMovementInput Opened(const wxString& ordinal)
    {
        wxSQLite3Statement query = annual.PrepareStatement(
            "SELECT Compte, DateOperation, Instrument, Tier, Montant, Categorie, Rapprochement, Note FROM Mouvements "
            "WHERE Ordinal = ?");
        query.Bind(1, ordinal);
        wxSQLite3ResultSet row = query.ExecuteQuery();
        EXPECT_TRUE(row.NextRow());
        EditedMovementInput input;
        input.ordinal = ordinal;
        input.compte = row.GetAsString(0);
        input.opened.dateOperationAsStored = row.GetAsString(1);
        input.fields.dateOperation = ReadStoredDate(input.opened.dateOperationAsStored);
        input.opened.instrument = input.fields.instrument = row.GetAsString(2);
        input.opened.tier = input.fields.thirdPartyText = row.GetAsString(3);
        input.opened.amount = input.fields.amount = StoredMoney(row, 4);
        input.opened.categorie = input.fields.categoryText = row.GetAsString(5);
        input.opened.rapprochement = row.GetAsString(6);
        input.opened.note = input.fields.noteText = row.GetAsString(7);
        input.separatorComma = true;
        input.exerciseStartYear = 2024;
        return input;
    }

    Outcome Edit(const wxString& ordinal, const std::function<void(EditedMovementInput&)>& change)
    {
        EditedMovementInput input = Opened(ordinal);
        change(input);
        UpdateLists lists;
        lists.instrumentNames = &instrumentNames;
        lists.instrumentSens = &instrumentSens;
        input.mirrorOrdinals = EditMirrorNumbers(annual, input, lists);
        input.firstMirrorOrdinal = 500;
        const UpdatedMovement updated =
            UpdateEditedMovement(annual, input, lists, UpdateWords(), [] { return true; });
        return {updated.outcome == UpdateOutcome::Refused, updated.outcome == UpdateOutcome::Saved, updated.failure};
    }

    static Outcome Of(ListCommandOutcome outcome, const wxString& message)
    {
        return {outcome == ListCommandOutcome::Refused, outcome == ListCommandOutcome::Done, message};
    }

    wxArrayString instrumentNames = TextArray({"Check", "Deposit check", "Transfer sent", "Transfer received"});
    wxArrayString instrumentSens = TextArray({"D", "C", "D", "C"});
    RemovalWords words = RemovalWords::Translated();
};

// Which side of the transfer lies on a validated statement.
enum class Side { Other, Own, Neither };

class PathTest;

struct PathCase {
    const char* name;
    const char* acted; // the row the person acts on: 10 in A, 11 in B
    std::function<Outcome(PathTest&, const wxString&)> act;
};

// A failure names the case, not its bytes.
void PrintTo(const PathCase& path, std::ostream* out)
{
    *out << path.name;
}
void PrintTo(Side side, std::ostream* out)
{
    *out << (side == Side::Other ? "other side validated" : side == Side::Own ? "own side validated" : "neither");
}

class PathTest : public ValidatedStatement, public ::testing::WithParamInterface<std::tuple<PathCase, Side>> {
public:
    // The table's paths reach the bases through the test.
    using ValidatedStatement::annual;
    using ValidatedStatement::general;
};

const PathCase kPaths[] = {
    {"CounterAccountChanged", "10",
     [](PathTest& test, const wxString& row) {
         return test.Edit(row, [](EditedMovementInput& in) {
             in.fields.thirdPartyText = "C";
             in.transfer = TransferCounterpart{"C", "Transfer received", "A", kTransfer};
         });
     }},
    {"AmountChanged", "10",
     [](PathTest& test, const wxString& row) {
         return test.Edit(row, [](EditedMovementInput& in) { in.fields.amount = Money(25000); });
     }},
    {"DateChanged", "10",
     [](PathTest& test, const wxString& row) {
         return test.Edit(row, [](EditedMovementInput& in) {
             in.dateChanged = true;
             in.fields.dateOperation = CivilDate{2024, 12, 10};
         });
     }},
    // From B, the transfer turned to send: A's side would turn from debit to credit.
    {"DirectionTurnedFromTheOtherAccount", "11",
     [](PathTest& test, const wxString& row) {
         return test.Edit(row, [](EditedMovementInput& in) {
             in.fields.instrument = "Transfer sent";
             in.transfer = TransferCounterpart{"A", "Transfer received", "B", kTransfer};
         });
     }},
    {"NoLongerATransfer", "10",
     [](PathTest& test, const wxString& row) {
         return test.Edit(row, [](EditedMovementInput& in) {
             in.fields.thirdPartyText = "Shop";
             in.fields.instrument = "Check";
             in.fields.categoryText = "Divers";
         });
     }},
    {"Moved", "10",
     [](PathTest& test, const wxString& row) {
         const MoveResult moved = MoveTransaction(test.annual, row, "C", test.Context("A"));
         return PathTest::Of(moved.outcome, moved.message);
     }},
    {"Deleted", "10",
     [](PathTest& test, const wxString& row) {
         const RemovalResult removed =
             RemoveTransaction(test.annual, &test.general, row, test.Context("A"), test.words, true);
         return PathTest::Of(removed.outcome, removed.message);
     }},
    {"DeletedFromTheOtherAccount", "11",
     [](PathTest& test, const wxString& row) {
         const RemovalResult removed =
             RemoveTransaction(test.annual, &test.general, row, test.Context("B"), test.words, true);
         return PathTest::Of(removed.outcome, removed.message);
     }},
};

TEST_P(PathTest, AValidatedStatementIsNeverChangedFromElsewhere)
{
    const auto& [path, side] = GetParam();
    const bool actedInA = wxString(path.acted) == "10";
    const wxString mark = wxString(kMark);
    // The side not on a validated statement is ticked on its statement in progress.
    const wxString own = side == Side::Own ? mark : wxString("r");
    const wxString other = side == Side::Other ? mark : wxString("r");
    AddTransfer(actedInA ? own : other, actedInA ? other : own);
    const wxString before = Dump();
    const Money validatedA = Validated("A"), validatedB = Validated("B"), validatedC = Validated("C");
    const Money reconciledC = Reconciled("C");

    const Outcome outcome = path.act(*this, path.acted);

    if (side == Side::Neither) {
        EXPECT_TRUE(outcome.done) << outcome.message;
    } else {
        ASSERT_TRUE(outcome.refused);
        const bool validatedInA = actedInA == (side == Side::Own);
        EXPECT_EQ(outcome.message, StatementRefusalMessage({validatedInA ? "A" : "B", mark}));
        EXPECT_NE(outcome.message.Find(wxString("'") + kMark + "'"), wxNOT_FOUND);
        EXPECT_EQ(Dump(), before);
    }
    // No path changes what any statement validated; C, which never had the transfer, gains no tick.
    EXPECT_EQ(Validated("A"), validatedA);
    EXPECT_EQ(Validated("B"), validatedB);
    EXPECT_EQ(Validated("C"), validatedC);
    EXPECT_EQ(Reconciled("C"), reconciledC);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathTest,
                         ::testing::Combine(::testing::ValuesIn(kPaths),
                                            ::testing::Values(Side::Other, Side::Own, Side::Neither)),
                         [](const ::testing::TestParamInfo<std::tuple<PathCase, Side>>& info) {
                             const Side side = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (side == Side::Other ? "_OtherSideValidated"
                                     : side == Side::Own ? "_OwnSideValidated"
                                                         : "_NeitherValidated");
                         });

// The person unticking "In bank statement" takes the row off its own statement knowingly; the
// other account's validated side still refuses.
TEST_F(ValidatedStatement, UntickingTheBoxFreesTheRowItselfOnly)
{
    AddTransfer(kMark, "");
    const auto untickedWithAmount = [](EditedMovementInput& in) {
        in.bankStatementChanged = true;
        in.fields.statementTicked = false;
        in.fields.amount = Money(25000);
    };
    const Outcome freed = Edit("10", untickedWithAmount);
    ASSERT_TRUE(freed.done) << freed.message;
    EXPECT_EQ(Rows(annual, "SELECT Ordinal, Montant, quote(Rapprochement) FROM Mouvements WHERE Ordinal IN (10, 11)"),
              "10,25000,''|11,25000,''");

    annual.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = 'R-06-Dece' WHERE Ordinal = 11");
    const wxString before = Dump();
    const Outcome refused = Edit("10", [](EditedMovementInput& in) {
        in.bankStatementChanged = true;
        in.fields.statementTicked = true;
        in.fields.amount = Money(30000);
    });
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(Dump(), before);
    // A note reaches no figure of the statement: written.
    const Outcome note = Edit("10", [](EditedMovementInput& in) { in.fields.noteText = "livret"; });
    EXPECT_TRUE(note.done) << note.message;
}

// Account to account leaves the validated row where it is and books two new rows: neither joins a
// validated statement, and the chosen account's copy carries no tick of the account it left.
TEST_F(ValidatedStatement, AccountToAccountAddsNoRowToAValidatedStatement)
{
    Add("30", "A", "2024-12-03", "Check", "Shop", "D", 4000, "Divers", kMark);
    const Money validatedA = Validated("A"), validatedC = Validated("C"), reconciledC = Reconciled("C");
    const MoveResult moved = AccountToAccount(annual, general, "30", "C", Context("A"), "Account to account");
    ASSERT_EQ(moved.outcome, ListCommandOutcome::Done);
    EXPECT_EQ(Validated("A"), validatedA);
    EXPECT_EQ(Validated("C"), validatedC);
    EXPECT_EQ(Reconciled("C"), reconciledC);
    EXPECT_EQ(Rows(annual, "SELECT Compte, DebitCredit, quote(Rapprochement) FROM Mouvements WHERE Ordinal > 999 "
                           "ORDER BY Ordinal"),
              "A,C,''|C,D,''");
}

// Undo only puts back what a removal took; a row that would come back onto a validated statement
// is refused.
TEST_F(ValidatedStatement, UndoPutsBackWhatWentAndNothingOntoAValidatedStatement)
{
    AddTransfer("r", "");
    const wxString before = Dump();
    const RemovalResult removed = RemoveTransaction(annual, &general, "10", Context("A"), words, true);
    ASSERT_EQ(removed.outcome, ListCommandOutcome::Done);
    ASSERT_EQ(UndoRemoval(annual, &general, removed.removed, removed.securities).outcome, ListCommandOutcome::Done);
    EXPECT_EQ(Dump(), before);

    const RemovalResult again = RemoveTransaction(annual, &general, "10", Context("A"), words, true);
    ASSERT_EQ(again.outcome, ListCommandOutcome::Done);
    std::vector<WholeRow> marked = again.removed;
    for (WholeRow::Value& value : marked.back().values)
        if (value.column == "Rapprochement")
            value.text = kMark;
    const wxString gone = Dump();
    const UndoResult undone = UndoRemoval(annual, &general, marked, again.securities);
    EXPECT_EQ(undone.outcome, ListCommandOutcome::Refused);
    EXPECT_EQ(undone.failure, StatementRefusalMessage({"B", kMark}));
    EXPECT_EQ(Dump(), gone);
}

// A composite deleted from the pending list takes its posted rows too: not off a validated statement.
TEST_F(ValidatedStatement, AGroupsPostedRowsOnAValidatedStatementStay)
{
    for (const char* mark : {kMark, "r"}) {
        annual.ExecuteUpdate("DELETE FROM Mouvements WHERE Note = 'Courses'");
        Add("20", "A", "2024-12-04", "Check", "Market", "D", 3000, "Grouped debits", mark, "Courses", "Global");
        Add("21", "A", "2024-12-04", "Check", "Baker", "D", 3000, "Food", mark, "Courses", "Detail");
        const wxString before = Dump();
        wxString refusal;
        const int deleted = DeletePendingGroup(annual, "MouvementsEnAttente", "Courses", refusal);
        if (wxString(mark) == kMark) {
            EXPECT_EQ(deleted, 0);
            EXPECT_EQ(refusal, StatementRefusalMessage({"A", kMark}));
            EXPECT_EQ(Dump(), before);
        } else {
            EXPECT_EQ(deleted, 2);
            EXPECT_TRUE(refusal.empty());
        }
    }
}

// A trade's cash row: its delete, its change and the trade's move keep K's validated statement; a
// moved trade takes its cash row to the new account's cash account, where Delete finds it.
TEST_F(ValidatedStatement, ATradesCashRowFollowsItAndKeepsItsValidatedStatement)
{
    const SecuritiesContext t{"T", "K"};
    for (const char* mark : {kMark, "r"}) {
        SCOPED_TRACE(mark);
        const SecuritiesSaveResult buy = SaveNewSecurities(annual, general, Transaction("Buy", 10, 1500, 50));
        ASSERT_EQ(buy.outcome, SecuritiesSaveOutcome::Saved);
        annual.ExecuteUpdate(wxString("UPDATE Mouvements SET Rapprochement = '") + mark + "' WHERE Compte = 'K'");
        const bool validated = wxString(mark) == kMark;
        const wxString before = Dump();
        const Money validatedK = Validated("K");

        const SecuritiesRemovalResult deleted = DeleteSecuritiesMovement(annual, general, buy.ordinal, t, words);
        SecuritiesTransaction changed = Transaction("Buy", 10, 1500, 50);
        changed.cost = Money(1700);
        const SecuritiesSaveResult edited =
            validated ? SaveModifiedSecurities(annual, general, buy.ordinal, Transaction("Buy", 10, 1500, 50), changed)
                      : SecuritiesSaveResult();
        if (validated) {
            EXPECT_EQ(deleted.outcome, ListCommandOutcome::Refused);
            EXPECT_EQ(deleted.message, StatementRefusalMessage({"K", kMark}));
            EXPECT_EQ(edited.outcome, SecuritiesSaveOutcome::NotSaved);
            EXPECT_EQ(edited.message, StatementRefusalMessage({"K", kMark}));
            const SecuritiesRemovalResult moved = MoveSecuritiesMovement(annual, general, buy.ordinal, "U", t);
            EXPECT_EQ(moved.outcome, ListCommandOutcome::Refused);
            EXPECT_EQ(Dump(), before);
            EXPECT_EQ(Validated("K"), validatedK);
            annual.ExecuteUpdate("DELETE FROM Mouvements WHERE Compte = 'K'");
            annual.ExecuteUpdate("DELETE FROM MouvementsTitres");
            general.ExecuteUpdate("UPDATE Titres SET Nombre = 0, NombrePamp = 0, PAMP = 0");
            continue;
        }
        ASSERT_EQ(deleted.outcome, ListCommandOutcome::Done) << deleted.message;
        // Bought again, then moved to U: the cash row leaves K for K2, its tick behind.
        const SecuritiesSaveResult again = SaveNewSecurities(annual, general, Transaction("Buy", 10, 1500, 50));
        annual.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = 'r' WHERE Compte = 'K'");
        const SecuritiesRemovalResult moved = MoveSecuritiesMovement(annual, general, again.ordinal, "U", t);
        ASSERT_EQ(moved.outcome, ListCommandOutcome::Done) << moved.message;
        EXPECT_EQ(Rows(annual, "SELECT Compte, Tier, quote(Rapprochement), Montant, Note FROM Mouvements "
                               "WHERE Note = '10 S'"),
                  "K2,U,'',1550,10 S");
        const SecuritiesRemovalResult fromU =
            DeleteSecuritiesMovement(annual, general, moved.mirror->Get("Ordinal"), {"U", "K2"}, words);
        EXPECT_EQ(fromU.outcome, ListCommandOutcome::Done) << fromU.message;
        EXPECT_EQ(Rows(annual, "SELECT COUNT(*) FROM Mouvements WHERE Note = '10 S'"), "0");
    }
}

} // namespace
