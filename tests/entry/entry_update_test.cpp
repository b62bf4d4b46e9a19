// Saving an edited transaction on real bases: only what changed is written, to the row, its
// transfer mirror and its pending copies, and a failure leaves both bases as they were.
#include <gtest/gtest.h>

#include <functional>

#include <wx/filename.h>

#include "entry/entry_fixture.h"
#include "entry/entry_update.h"
#include "entry/repetition.h"
#include "support/transfer_pairs.h"

namespace {

// A test plants rows, takes the input of Edit() or a variant of it, changes some fields, runs
// Update() and reads the result back with Row(), Card() or Dump(). The planted row and the opened
// values must agree, because a difference between them and the fields is what counts as an edit.
class EntryUpdate : public EntryBases {
protected:
    void SetUp() override
    {
        // The parent's set-up comes first: the lines after it write into the base and the lists it
        // prepares.
        EntryBases::SetUp();
        // The instrument and its direction go in at the same position of two lists. Adding to one
        // without the other would give the instruments that follow a wrong direction.
        instrumentNames.push_back("Card debit");
        instrumentSens.push_back("D");
        tiers.push_back("Boulangerie");
        calendar.ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Boulangerie', '', '2024-007')");
        // Account A has card cutoff day 25 and debit day 5, from which the late December tests get
        // their 2025-01-05. B has zeros for both.
        calendar.ExecuteUpdate(
            "INSERT INTO ComptesCourants (Compte, CardCutoffDay, CardDebitDay) VALUES ('A', '25', '5'), ('B', '0', '0')");
    }

    // The one date fills both date columns, as given, so a test can plant a partial or an empty
    // one. The last two columns stay empty, which keeps the row a plain transaction and not a line
    // of a composite.
    void Insert(wxSQLite3Database& base, const wxString& table, const wxString& ordinal, const wxString& compte,
                const wxString& date, const wxString& instrument, const wxString& tier, const wxString& direction,
                const wxString& cents, const wxString& categorie, const wxString& mark, const wxString& note,
                const wxString& ledger = "0")
    {
        ExecuteMovementInsert(base, BuildMouvementInsertText(table, ordinal, compte, date, date, instrument, tier,
                                                             direction, CentsOf(cents), categorie, mark, note, ledger, "",
                                                             ""));
    }

    // The check of 12,50 to Boulangerie on 2024-03-10, row 10, as the dialog opens it.
    EditedMovementInput Edit() const
    {
        // The opened part is what the dialog showed and the fields are what it holds now. Both
        // start equal, so this input as it stands is no change. For the date, the statement box
        // and the ledger number, a test sets a changed flag as well as the new value. The other
        // fields are told by comparison with the opened ones.
        EditedMovementInput input;
        input.ordinal = "10";
        input.compte = "A";
        input.opened.tier = "Boulangerie";
        input.opened.amount = Money(1250);
        input.opened.categorie = "Alimentation";
        input.opened.dateOperationAsStored = "2024-03-10";
        input.opened.instrument = "Check";
        input.opened.note = "pain";
        input.opened.rapprochement = "";
        // The date is kept twice, as the stored text and as a day. The text is still there when
        // the stored value reads as no date.
        input.fields.dateOperation = ReadStoredDate(input.opened.dateOperationAsStored);
        input.fields.thirdPartyText = input.opened.tier;
        input.fields.amount = input.opened.amount;
        input.fields.instrument = input.opened.instrument;
        input.fields.categoryText = input.opened.categorie;
        input.fields.noteText = input.opened.note;
        input.separatorComma = true;
        input.exerciseStartYear = 2024;
        return input;
    }

    // The columns written here must stay equal to the opened values of Edit(). If one of them
    // drifted, an untouched field would look edited in the tests that use both.
    void InsertEdited(const wxString& mark = "")
    {
        Insert(calendar, "Mouvements", "10", "A", "2024-03-10", "Check", "Boulangerie", "D", "1250", "Alimentation",
               mark, "pain");
    }

    UpdatedMovement Update(const EditedMovementInput& input, bool answer = true)
    {
        // The counter starts again with each call, so a test that updates twice reads the
        // questions of its latest update. The given answer serves for each question asked.
        questions = 0;
        UpdatedMovement updated = UpdateEditedMovement(calendar, input, UpdLists(), UpdateWords(), [this, answer] {
            ++questions;
            return answer;
        });
        // As the entry dialog does: the list keeps the third parties the edit added.
        for (const wxString& name : updated.addedTiers)
            AddSortedWhenMissing(&tiers, name);
        return updated;
    }

    // The ordinal is compared as the whole text before the first bar, so "1" does not match row
    // 10. A missing row gives an empty string, which a comparison with an expected row then
    // reports.
    wxString Row(wxSQLite3Database& base, const wxString& table, const wxString& ordinal)
    {
        for (const wxString& row : Rows(base, table))
            if (row.BeforeFirst('|') == ordinal)
                return row;
        return wxString();
    }

    wxString Card(const wxString& tier)
    {
        wxSQLite3Statement query = calendar.PrepareStatement("SELECT NCarte FROM Tiers WHERE Tier = ?");
        query.Bind(1, tier);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        // The marker tells a third party that is absent from one that is there with an empty card,
        // a difference the tests of an erased card and of a new third party rely on.
        return rows.NextRow() ? rows.GetAsString(0) : wxString("<none>");
    }

    std::vector<wxString> Dump(wxSQLite3Database& base)
    {
        // The dump covers transactions, pending copies and third parties with their cards. The
        // prefixes keep the tables apart, so a row that slipped from one table into the other
        // makes two dumps differ.
        std::vector<wxString> dump = Rows(base, "Mouvements");
        for (const wxString& row : Rows(base, "MouvementsEnAttente"))
            dump.push_back("pending " + row);
        wxSQLite3ResultSet tiersRows = base.ExecuteQuery("SELECT Tier, NCarte FROM Tiers ORDER BY Tier");
        while (tiersRows.NextRow())
            dump.push_back("tier " + tiersRows.GetAsString(0) + "|" + tiersRows.GetAsString(1));
        return dump;
    }

    // A card debit of 2 December moved to the 28th, past the card day: it belongs to next year.
    EditedMovementInput LateDecemberCardDebit(const wxString& nextYearBaseFile)
    {
        // Ledger number 512 is planted so that a move to the other base can show that it takes
        // this column along.
        Insert(calendar, "Mouvements", "10", "A", "2024-12-02", "Card debit", "Boulangerie", "D", "1250",
               "Alimentation", "", "pain", "512");
        EditedMovementInput input = Edit();
        input.opened.dateOperationAsStored = "2024-12-02";
        // The instrument is set on both sides, so it is not an edit: the new date is the only
        // change this input carries.
        input.opened.instrument = input.fields.instrument = "Card debit";
        input.dateChanged = true;
        input.fields.dateOperation = CivilDate{2024, 12, 28};
        // The chosen day, 28, is past 25, so the debit falls to the next card period, which for
        // December begins in the next year.
        input.cardDayThreshold = 25;
        input.nextYearBaseFile = nextYearBaseFile;
        return input;
    }

    // A next exercise's base beside the calendar one.
    wxString MakeNextYear(wxSQLite3Database& next)
    {
        const wxString file = folder.File("Ravelund2025.db");
        // The translation hands each term back unchanged, so the new base keeps the English ones.
        EXPECT_TRUE(CreateAnnualBase(file, [](const wxString& english) { return english; }));
        // The open mode has no create flag, so a base that failed to be made is not replaced by an
        // empty file here. The caller keeps this connection to read back what the update writes by
        // way of the file name.
        next.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        return file;
    }
};

// One edit of row 10: the change is applied to the input of Edit(), and the whole row is compared
// afterwards, so a column written by mistake shows as well.
struct FieldEditCase {
    const char* name;
    const char* mark;                                  // stored before the edit
    std::function<void(EditedMovementInput&)> change;
    const char* expected;                              // the row after the edit
};

// The columns of a row's text are ordinal, account, the two dates, instrument, third party,
// direction, cents, category, statement mark, note, ledger number, nature and detail. An
// instrument can bring its direction along: "Deposit check" turns D into C with no other field
// touched.
const FieldEditCase kFieldEdits[] = {
    {"AmountOnly", "", [](EditedMovementInput& in) { in.fields.amount = Money(1300); },
     "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1300|Alimentation||pain|0||"},
    {"NoteWithQuote", "", [](EditedMovementInput& in) { in.fields.noteText = "l'ami' OR 1=1 --"; },
     "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Alimentation||l'ami' OR 1=1 --|0||"},
    {"BoxAloneUnticked", "R-05-Mars",
     [](EditedMovementInput& in) {
         in.opened.rapprochement = "R-05-Mars";
         // Unticking clears even a validated mark, here from "R-05-Mars" to nothing. The opened
         // mark must be set to the planted one, since Edit() starts with an empty mark.
         in.bankStatementChanged = true;
         in.fields.statementTicked = false;
     },
     "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Alimentation||pain|0||"},
    {"BoxAloneTicked", "",
     [](EditedMovementInput& in) {
         // A tick on a row without a mark stores "r", the mark of a statement in progress.
         in.bankStatementChanged = true;
         in.fields.statementTicked = true;
     },
     "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Alimentation|r|pain|0||"},
    {"TickedBoxKeepsValidatedMark", "R-05-Mars",
     [](EditedMovementInput& in) {
         in.opened.rapprochement = "R-05-Mars";
         in.bankStatementChanged = true;
         // The box is ticked over a mark that is already validated. Writing "r" here would lose
         // "R-05-Mars", so the mark has to stay while the note is changed.
         in.fields.statementTicked = true;
         in.fields.noteText = "pain de mie";
     },
     "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Alimentation|R-05-Mars|pain de mie|0||"},
    {"InstrumentTurnsDebitIntoCredit", "", [](EditedMovementInput& in) { in.fields.instrument = "Deposit check"; },
     "10|A|2024-03-10|2024-03-10|Deposit check|Boulangerie|C|1250|Alimentation||pain|0||"},
    {"CategoryByItsDisplayTerm", "", [](EditedMovementInput& in) { in.fields.categoryText = U8Entry("Chèque client"); },
     "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Client check||pain|0||"},
    {"LedgerNumber", "",
     [](EditedMovementInput& in) {
         // The typed number counts as an edit through this flag. Edit() holds no opened ledger
         // number to compare it with.
         in.ledgerNumberChanged = true;
         in.fields.ledgerText = "512";
     },
     "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Alimentation||pain|512||"},
};

// EntryUpdate already derives from the test base class, so the parameter comes in through
// WithParamInterface. TestWithParam would bring that base in a second time.
class FieldEdit : public EntryUpdate, public ::testing::WithParamInterface<FieldEditCase> {};

TEST_P(FieldEdit, WritesOnlyTheChangedColumns)
{
    const FieldEditCase& edit = GetParam();
    InsertEdited(edit.mark);
    // A twin row that no edit may touch.
    Insert(calendar, "Mouvements", "11", "A", "2024-03-10", "Check", "Boulangerie", "D", "1250", "Alimentation",
           edit.mark, "pain");
    // The twin differs from row 10 by its number alone. An update that looked for the row by date,
    // third party and amount would change both, and this text taken beforehand would no longer
    // match.
    const wxString twin = Row(calendar, "Mouvements", "11");
    EditedMovementInput input = Edit();
    edit.change(input);

    const UpdatedMovement updated = Update(input);

    ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);
    // The count stays 1 even when the instrument brings a new direction and two columns change, so
    // it is not a count of columns.
    EXPECT_EQ(updated.changeCount, 1);
    // This flag is false for edits that keep the date, and the tests below that change the date
    // expect it true.
    EXPECT_FALSE(updated.changed);
    EXPECT_EQ(Row(calendar, "Mouvements", "10"), wxString(edit.expected));
    EXPECT_EQ(Row(calendar, "Mouvements", "11"), twin);
    EXPECT_EQ(Card("Boulangerie"), "2024-007");
}

INSTANTIATE_TEST_SUITE_P(Edits, FieldEdit, ::testing::ValuesIn(kFieldEdits),
                         [](const auto& info) { return std::string(info.param.name); });

// Saving without an edit is a success, not an error. The written flag is what tells the caller
// that the base was not touched.
TEST_F(EntryUpdate, NothingChangedWritesNothing)
{
    InsertEdited();
    const UpdatedMovement updated = Update(Edit());
    EXPECT_EQ(updated.outcome, UpdateOutcome::Saved);
    EXPECT_FALSE(updated.written);
    EXPECT_EQ(Row(calendar, "Mouvements", "10"),
              "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Alimentation||pain|0||");
}

// The row goes from 10 to 15 March, five days on, and with a Yes the April, May and January copies
// go from the 10th to the 15th too. With a No the row still moves and the copies stay where they
// were.
TEST_F(EntryUpdate, DateChangeMovesPendingCopiesInBothBasesWhenAsked)
{
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        // Both answers run on the same files, so the rows of the first round must go, or the
        // second would insert the same ordinals again beside copies already moved.
        calendar.ExecuteUpdate("DELETE FROM Mouvements");
        calendar.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        wxSQLite3Database next;
        // The first round makes the next year's base, and doing so opens the connection. In the
        // second round the file is already there and the connection is a new one, still closed, so
        // it is opened just below.
        const wxString file = wxFileName::FileExists(folder.File("Ravelund2025.db"))
                                  ? folder.File("Ravelund2025.db")
                                  : MakeNextYear(next);
        if (!next.IsOpen())
            next.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        next.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        InsertEdited();
        Insert(calendar, "MouvementsEnAttente", "20", "A", "2024-04-10", "Check", "Boulangerie", "D", "1250",
               "Alimentation", "", "pain");
        Insert(calendar, "MouvementsEnAttente", "21", "A", "2024-05-10", "Check", "Boulangerie", "D", "1250",
               "Alimentation", "", "pain");
        Insert(next, "MouvementsEnAttente", "22", "A", "2025-01-10", "Check", "Boulangerie", "D", "1250",
               "Alimentation", "", "pain");
        // Another third party's copy is not the transaction's.
        Insert(calendar, "MouvementsEnAttente", "23", "A", "2024-04-10", "Check", "Epicerie", "D", "1250",
               "Alimentation", "", "pain");
        EditedMovementInput input = Edit();
        input.dateChanged = true;
        input.fields.dateOperation = CivilDate{2024, 3, 15};
        input.nextYearBaseFile = file;

        const UpdatedMovement updated = Update(input, yes);

        ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);
        EXPECT_TRUE(updated.changed);
        // One question covers both bases, and it is asked once whichever way it is answered.
        EXPECT_EQ(questions, 1);
        // Cutting at the first C, that of "Check", leaves the ordinal, the account and the two
        // dates. This works as long as the account's name has no capital C.
        EXPECT_EQ(Row(calendar, "Mouvements", "10").BeforeFirst('C'), "10|A|2024-03-15|2024-03-15|");
        const char* april = yes ? "20|A|2024-04-15|2024-04-15|" : "20|A|2024-04-10|2024-04-10|";
        const char* may = yes ? "21|A|2024-05-15|2024-05-15|" : "21|A|2024-05-10|2024-05-10|";
        const char* january = yes ? "22|A|2025-01-15|2025-01-15|" : "22|A|2025-01-10|2025-01-10|";
        EXPECT_EQ(Row(calendar, "MouvementsEnAttente", "20").BeforeFirst('C'), april);
        EXPECT_EQ(Row(calendar, "MouvementsEnAttente", "21").BeforeFirst('C'), may);
        EXPECT_EQ(Row(next, "MouvementsEnAttente", "22").BeforeFirst('C'), january);
        EXPECT_EQ(Row(calendar, "MouvementsEnAttente", "23").BeforeFirst('C'), "23|A|2024-04-10|2024-04-10|");
    }
}

// "Apply to pending transactions" reaches the edited row's own series, as the pending list tells a
// series: its later copies on its day of the month in both bases, one whose amount was changed alone
// included; not a series alike on another day, nor a copy dated before the row.
TEST_F(EntryUpdate, PendingCopiesReachedAreTheSeriesOfTheRowOnly)
{
    wxSQLite3Database next;
    const wxString file = MakeNextYear(next);
    InsertEdited();
    // The copies are alike except for base, day and amount, so a wrong result points to the one
    // rule that failed. The flag says whether the edit must reach the copy.
    const struct {
        wxSQLite3Database* base;
        const char* ordinal;
        const char* date;
        const char* cents;
        bool reached;
    } copies[] = {
        {&calendar, "20", "2024-04-10", "1250", true},
        {&calendar, "21", "2024-05-10", "1400", true}, // its amount changed alone in the pending list
        {&calendar, "22", "2024-06-10", "1250", true},
        {&next, "23", "2025-01-10", "1250", true},
        {&calendar, "24", "2024-04-20", "1250", false}, // another series alike, on the 20th
        {&calendar, "25", "2024-05-20", "1250", false},
        {&calendar, "26", "2024-02-10", "1250", false}, // before the row
    };
    for (const auto& copy : copies)
        Insert(*copy.base, "MouvementsEnAttente", copy.ordinal, "A", copy.date, "Check", "Boulangerie", "D",
               copy.cents, "Alimentation", "", "pain");
    EditedMovementInput input = Edit();
    // The note alone changes and the date stays. The question is still asked, and the new note
    // serves as the trace that shows which copies were reached.
    input.fields.noteText = "pain complet";
    input.nextYearBaseFile = file;

    ASSERT_EQ(Update(input).outcome, UpdateOutcome::Saved);
    EXPECT_EQ(questions, 1);
    // The bars around the note make it match as a whole column, and not as a part of a longer
    // text.
    for (const auto& copy : copies)
        EXPECT_EQ(Row(*copy.base, "MouvementsEnAttente", copy.ordinal).Contains("|pain complet|"), copy.reached)
            << copy.ordinal << ": " << Row(*copy.base, "MouvementsEnAttente", copy.ordinal);
}

// An old row whose stored date reads as no date: an edit of something else finds it by its number
// and leaves its date as stored; a day chosen replaces it, and its pending copy, with no span to
// move by, keeps its own date.
TEST_F(EntryUpdate, AStoredDateThatReadsAsNoneIsKeptOrReplaced)
{
    // The three values are no date at all, a month without a day, and a day that February does not
    // have. Each is valid text for the column, and none can be read as a day.
    for (const char* stored : {"", "2024-02", "2024-02-30"}) {
        SCOPED_TRACE(stored);
        calendar.ExecuteUpdate("DELETE FROM Mouvements");
        calendar.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        Insert(calendar, "Mouvements", "10", "A", stored, "Check", "Boulangerie", "D", "1250", "Alimentation", "",
               "pain");
        Insert(calendar, "MouvementsEnAttente", "20", "A", "2024-04-10", "Check", "Boulangerie", "D", "1250",
               "Alimentation", "", "pain");
        EditedMovementInput input = Edit();
        input.opened.dateOperationAsStored = stored;
        // The field is empty while the changed flag stays false. An empty date must therefore not
        // be taken for a wish to erase what the row holds.
        input.fields.dateOperation = std::nullopt;
        input.fields.noteText = "pain de mie";

        UpdatedMovement updated = Update(input, false);

        ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);
        EXPECT_FALSE(updated.changed);
        // The reported row has no day, while the base still holds the old text: the caller gets
        // the date as read, not as stored.
        EXPECT_EQ(updated.row.dateOperation, std::nullopt);
        EXPECT_EQ(updated.row.dateComptabilisation, std::nullopt);
        EXPECT_EQ(Row(calendar, "Mouvements", "10"),
                  "10|A|" + wxString(stored) + "|" + stored + "|Check|Boulangerie|D|1250|Alimentation||pain de mie|0||");

        // The second edit starts from what the first one saved. The note is brought level so that
        // the date is the only change left, and the opened date stays as it was because the row
        // still holds that text.
        input.opened.note = input.fields.noteText;
        input.dateChanged = true;
        input.fields.dateOperation = CivilDate{2024, 3, 15};
        // The answer is Yes this time, so the pending copy stays at 10 April for want of a span
        // between the old date and the new, and not because the user refused.
        updated = Update(input, true);

        ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);
        EXPECT_TRUE(updated.changed);
        EXPECT_EQ(updated.row.dateOperation, (CivilDate{2024, 3, 15}));
        EXPECT_EQ(updated.row.dateComptabilisation, (CivilDate{2024, 3, 15}));
        EXPECT_EQ(Row(calendar, "Mouvements", "10").BeforeFirst('C'), "10|A|2024-03-15|2024-03-15|");
        EXPECT_EQ(Row(calendar, "MouvementsEnAttente", "20").BeforeFirst('C'), "20|A|2024-04-10|2024-04-10|");
    }
}

TEST_F(EntryUpdate, TransferMirrorTakesDateAmountAndNoteAndKeepsItsOwnColumns)
{
    // Two identical transfers from A to B; the first's mirror is ticked, the second's validated.
    const wxString transfer = U8Entry("Virement de compte à compte");
    // Rows 10 and 12 are the same transfer twice, with 11 and 13 as the other sides. Editing row
    // 10 must reach exactly one of the two, and the results below show that it is row 11.
    for (const char* ordinal : {"10", "12"})
        Insert(calendar, "Mouvements", ordinal, "A", "2024-03-10", "Transfer sent", "B", "D", "1250",
               "Account to account transfer", "", "loyer");
    // The mirror's tick and ledger number belong to account B. They differ from those of row 10 so
    // that copying them over by mistake would show.
    Insert(calendar, "Mouvements", "11", "B", "2024-03-10", "Transfer received", "A", "C", "1250",
           "Account to account transfer", "r", "loyer", "7");
    Insert(calendar, "Mouvements", "13", "B", "2024-03-10", "Transfer received", "A", "C", "1250",
           "Account to account transfer", "R-05-Mars", "loyer", "7");
    EditedMovementInput input = Edit();
    input.opened.tier = "B";
    input.fields.thirdPartyText = "B";
    input.opened.instrument = input.fields.instrument = "Transfer sent";
    input.opened.categorie = input.fields.categoryText = transfer; // shown in French
    input.opened.note = input.fields.noteText = "loyer";
    input.dateChanged = true;
    input.fields.dateOperation = CivilDate{2024, 3, 15};
    input.fields.amount = Money(2000);

    const UpdatedMovement updated = Update(input);

    ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);
    // The category was opened and left as its French term, yet the row keeps the stored English
    // one: a term that is only displayed differently is no edit.
    EXPECT_EQ(Row(calendar, "Mouvements", "10"),
              "10|A|2024-03-15|2024-03-15|Transfer sent|B|D|2000|Account to account transfer||loyer|0||");
    // The mirror takes the new date and amount, and keeps its "r", its ledger number 7, its
    // instrument and its direction.
    EXPECT_EQ(Row(calendar, "Mouvements", "11"),
              "11|B|2024-03-15|2024-03-15|Transfer received|A|C|2000|Account to account transfer|r|loyer|7||");
    EXPECT_EQ(Row(calendar, "Mouvements", "12"),
              "12|A|2024-03-10|2024-03-10|Transfer sent|B|D|1250|Account to account transfer||loyer|0||");
    EXPECT_EQ(Row(calendar, "Mouvements", "13"),
              "13|B|2024-03-10|2024-03-10|Transfer received|A|C|1250|Account to account transfer|R-05-Mars|loyer|7||");
}

// Transfers whose category is not the transfer category: each edit reaches its mirror.
struct MirrorCase {
    const char* name;
    const char* instrument;       // the edited row's, in A
    const char* category;
    const char* mirrorInstrument; // the other side's, in B
    const char* mirrorCategory;
};

// In the second case the two sides share neither instrument nor category, "Advance" facing
// "Account to account transfer", so a search for a row with an equal category would not find the
// mirror.
const MirrorCase kMirrors[] = {
    {"ToLifeInsurance", "Transfer sent", "Investment:Contrat Vie", "Transfer received", "Investment:Contrat Vie"},
    {"FromLifeInsurance", "Advance", "Investment:Advance", "Transfer received", "Account to account transfer"},
    {"LoanTransfer", "Transfer sent", "Loan acct to current acct", "Transfer received", "Loan acct to current acct"},
};

class MirrorEdit : public EntryUpdate, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorEdit, DateAmountAndNoteReachTheOtherSide)
{
    const MirrorCase& c = GetParam();
    Insert(calendar, "Mouvements", "10", "A", "2024-03-10", c.instrument, "B", "D", "1250", c.category, "", "vie");
    Insert(calendar, "Mouvements", "11", "B", "2024-03-10", c.mirrorInstrument, "A", "C", "1250", c.mirrorCategory,
           "", "vie");
    // A composite's detail line in B that looks the same is no mirror. The entry refuses to write
    // such a line (a transfer with no other side): planted here, it breaks the books' rules.
    folder.SkipBookCheck("a composite line naming an account, planted to look like a mirror");
    // Row 12 repeats row 11 down to date, amount and note, and is told apart only by the "Detail"
    // in one of its last columns.
    ExecuteMovementInsert(calendar, BuildMouvementInsertText("Mouvements", "12", "B", "2024-03-10", "2024-03-10",
                                                             c.mirrorInstrument, "A", "C", Money(1250), c.mirrorCategory,
                                                             "", "vie", "0", "Detail", ""));
    const wxString detail = Row(calendar, "Mouvements", "12");
    EditedMovementInput input = Edit();
    input.opened.tier = input.fields.thirdPartyText = "B";
    input.opened.instrument = input.fields.instrument = c.instrument;
    input.opened.categorie = input.fields.categoryText = c.category;
    input.opened.note = "vie";
    input.fields.noteText = "versement";
    // Date, amount and note change in one edit. The note is searched by its old value, "vie", and
    // the mirror must end with the new one.
    input.dateChanged = true;
    input.fields.dateOperation = CivilDate{2024, 3, 20};
    input.fields.amount = Money(30005);

    ASSERT_EQ(Update(input).outcome, UpdateOutcome::Saved);
    // The mirror's instrument and category are expected from the case, so they must come through
    // unchanged even where they differ from those of the edited row.
    EXPECT_EQ(Row(calendar, "Mouvements", "11"), wxString("11|B|2024-03-20|2024-03-20|") + c.mirrorInstrument +
                                                     "|A|C|30005|" + c.mirrorCategory + "||versement|0||");
    EXPECT_EQ(Row(calendar, "Mouvements", "12"), detail);
}

INSTANTIATE_TEST_SUITE_P(Transfers, MirrorEdit, ::testing::ValuesIn(kMirrors),
                         [](const ::testing::TestParamInfo<MirrorCase>& info) { return info.param.name; });

// Applied to the pending copies, a transfer's change reaches the copies of both accounts, in this
// base and the next exercise's: each copy and its other side keep the same date and amount.
TEST_F(EntryUpdate, PendingCopiesOfATransferChangeInBothAccounts)
{
    wxSQLite3Database next;
    const wxString file = MakeNextYear(next);
    // The new base is given both accounts, so that the copies planted in it name accounts it knows
    // on either side.
    next.ExecuteUpdate("INSERT INTO ComptesCourants (Compte) VALUES ('A'), ('B')");
    Insert(calendar, "Mouvements", "10", "A", "2024-03-10", "Transfer sent", "B", "D", "1250",
           "Loan acct to current acct", "", "loyer");
    Insert(calendar, "Mouvements", "11", "B", "2024-03-10", "Transfer received", "A", "C", "1250",
           "Loan acct to current acct", "", "loyer");
    Insert(calendar, "MouvementsEnAttente", "20", "A", "2024-04-10", "Transfer sent", "B", "D", "1250",
           "Loan acct to current acct", "", "loyer");
    Insert(calendar, "MouvementsEnAttente", "21", "B", "2024-04-10", "Transfer received", "A", "C", "1250",
           "Loan acct to current acct", "", "loyer");
    Insert(next, "MouvementsEnAttente", "22", "A", "2025-01-10", "Transfer sent", "B", "D", "1250",
           "Loan acct to current acct", "", "loyer");
    Insert(next, "MouvementsEnAttente", "23", "B", "2025-01-10", "Transfer received", "A", "C", "1250",
           "Loan acct to current acct", "", "loyer");
    // Another pair of another amount: not a copy of this one.
    Insert(calendar, "MouvementsEnAttente", "24", "B", "2024-04-10", "Transfer received", "A", "C", "900",
           "Loan acct to current acct", "", "loyer");
    // A transfer pair of 9,00 on the same day and between the same accounts stays out, whereas the
    // plain copy whose amount was changed to 14,00 is reached in the series test above.
    Insert(calendar, "MouvementsEnAttente", "25", "A", "2024-04-10", "Transfer sent", "B", "D", "900",
           "Loan acct to current acct", "", "loyer");
    EditedMovementInput input = Edit();
    input.opened.tier = input.fields.thirdPartyText = "B";
    input.opened.instrument = input.fields.instrument = "Transfer sent";
    input.opened.categorie = input.fields.categoryText = "Loan acct to current acct";
    input.opened.note = input.fields.noteText = "loyer";
    input.dateChanged = true;
    input.fields.dateOperation = CivilDate{2024, 3, 15};
    input.fields.amount = Money(2000);
    input.nextYearBaseFile = file;

    ASSERT_EQ(Update(input).outcome, UpdateOutcome::Saved);
    // Four copies in two accounts and two bases are changed on a single question.
    EXPECT_EQ(questions, 1);
    // Each text ends just after the amount, so account, dates, instrument, direction and cents are
    // compared and the columns behind them are not. The copies go from the 10th to the 15th and
    // from 1250 to 2000 like the row itself.
    const struct {
        wxSQLite3Database* base;
        const char* table;
        const char* ordinal;
        const char* start; // the row's first columns after the edit
    } expected[] = {
        {&calendar, "Mouvements", "11", "11|B|2024-03-15|2024-03-15|Transfer received|A|C|2000|"},
        {&calendar, "MouvementsEnAttente", "20", "20|A|2024-04-15|2024-04-15|Transfer sent|B|D|2000|"},
        {&calendar, "MouvementsEnAttente", "21", "21|B|2024-04-15|2024-04-15|Transfer received|A|C|2000|"},
        {&next, "MouvementsEnAttente", "22", "22|A|2025-01-15|2025-01-15|Transfer sent|B|D|2000|"},
        {&next, "MouvementsEnAttente", "23", "23|B|2025-01-15|2025-01-15|Transfer received|A|C|2000|"},
        {&calendar, "MouvementsEnAttente", "24", "24|B|2024-04-10|2024-04-10|Transfer received|A|C|900|"},
        {&calendar, "MouvementsEnAttente", "25", "25|A|2024-04-10|2024-04-10|Transfer sent|B|D|900|"},
    };
    for (const auto& row : expected)
        EXPECT_TRUE(Row(*row.base, row.table, row.ordinal).StartsWith(row.start))
            << row.table << " " << row.ordinal << ": " << Row(*row.base, row.table, row.ordinal);
}

// A change of a transfer's other account, of its direction, or of a row into or out of a transfer:
// the row's other side, and each pending copy's, follows, in one transaction.
struct SideCase {
    const char* name;
    const char* edited;      // the edited row: 10 (A to B), 11 (B from A) or 30 (a check from A)
    const char* thirdParty;  // typed or chosen
    const char* instrument;  // stored form
    const char* category;
    bool setUp;              // through the transfer set-up, which names the other side
    // The count is one for the row's other side and one for that of its pending copy. It is asked
    // even where the sides exist already and end up keeping their own ordinals.
    int numbers;             // what EditMirrorNumbers asks
    const char* afterRow;    // the edited row afterwards
    const char* afterSide;   // its other side afterwards, "" for none
    const char* afterCopy;   // the edited row's pending copy afterwards
    const char* afterCopySide;
    // The set-up plants six rows, three in each table. A plain row turned into a transfer gains
    // two other sides and gives 8. A transfer turned plain loses two and gives 4.
    size_t rowsAfter;        // in both tables
};

// Where the side exists it is moved in place: row 11 goes from B to C under the same ordinal. In
// the second case the edited row 11 stays in B, so it keeps its own "r" and 7 while its direction
// turns from C to D. Row 10 then goes to C as the receiver. New sides take 100 for the row and 101
// for its copy.
const SideCase kSides[] = {
    {"AnotherAccount", "10", "C", "Transfer sent", "Account to account transfer", true, 2,
     "10|A|2024-03-10|2024-03-10|Transfer sent|C|D|1250|Account to account transfer||loyer|0||",
     // B's tick and ledger number stay with B: the side was never on C's statement.
     "11|C|2024-03-10|2024-03-10|Transfer received|A|C|1250|Account to account transfer||loyer|0||",
     "20|A|2024-04-10|2024-04-10|Transfer sent|C|D|1250|Account to account transfer||loyer|0||",
     "21|C|2024-04-10|2024-04-10|Transfer received|A|C|1250|Account to account transfer||loyer|0||", 6},
    // From the receiving side, the set-up makes the row send: its other side now receives.
    {"FromTheReceivingSide", "11", "C", "Transfer sent", "Account to account transfer", true, 2,
     "11|B|2024-03-10|2024-03-10|Transfer sent|C|D|1250|Account to account transfer|r|loyer|7||",
     "10|C|2024-03-10|2024-03-10|Transfer received|B|C|1250|Account to account transfer||loyer|0||",
     "21|B|2024-04-10|2024-04-10|Transfer sent|C|D|1250|Account to account transfer||loyer|0||",
     "20|C|2024-04-10|2024-04-10|Transfer received|B|C|1250|Account to account transfer||loyer|0||", 6},
    {"PlainBecomesATransfer", "30", "B", "Transfer sent", "Account to account transfer", true, 2,
     "30|A|2024-03-12|2024-03-12|Transfer sent|B|D|900|Account to account transfer||pain|0||",
     "100|B|2024-03-12|2024-03-12|Transfer received|A|C|900|Account to account transfer||pain|0||",
     "31|A|2024-04-12|2024-04-12|Transfer sent|B|D|900|Account to account transfer||pain|0||",
     "101|B|2024-04-12|2024-04-12|Transfer received|A|C|900|Account to account transfer||pain|0||", 8},
    {"TransferBecomesPlain", "10", "Boulangerie", "Check", "Alimentation", false, 0,
     "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Alimentation||loyer|0||", "",
     "20|A|2024-04-10|2024-04-10|Check|Boulangerie|D|1250|Alimentation||loyer|0||", "", 4},
};

// The fixture holds a transfer from A to B with its pending pair, and a check from A with its
// pending copy, so that one set of rows serves the changes within, into and out of a transfer.
class SideEdits : public EntryUpdate {
protected:
    void SetUp() override
    {
        // The parent's set-up enters accounts A and B with their card days. C comes after it as
        // the account to move a transfer to.
        EntryUpdate::SetUp();
        calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte) VALUES ('C')");
        // The transfer's other side is ticked on B's statement in progress.
        Insert(calendar, "Mouvements", "10", "A", "2024-03-10", "Transfer sent", "B", "D", "1250",
               "Account to account transfer", "", "loyer");
        Insert(calendar, "Mouvements", "11", "B", "2024-03-10", "Transfer received", "A", "C", "1250",
               "Account to account transfer", "r", "loyer");
        calendar.ExecuteUpdate("UPDATE Mouvements SET NumGrandLivre = '7' WHERE Ordinal = 11");
        Insert(calendar, "MouvementsEnAttente", "20", "A", "2024-04-10", "Transfer sent", "B", "D", "1250",
               "Account to account transfer", "", "loyer");
        Insert(calendar, "MouvementsEnAttente", "21", "B", "2024-04-10", "Transfer received", "A", "C", "1250",
               "Account to account transfer", "", "loyer");
        // The check is on the 12th for 9,00 and the transfer on the 10th for 12,50, so the series
        // of one cannot pass for that of the other.
        Insert(calendar, "Mouvements", "30", "A", "2024-03-12", "Check", "Boulangerie", "D", "900", "Alimentation",
               "", "pain");
        Insert(calendar, "MouvementsEnAttente", "31", "A", "2024-04-12", "Check", "Boulangerie", "D", "900",
               "Alimentation", "", "pain");
    }

    // The edited row as the dialog opens it, then changed as the case says.
    EditedMovementInput Changed(const SideCase& c)
    {
        // Edit() supplies the exercise and the separator, and what describes the row is then
        // replaced by what the base holds.
        EditedMovementInput input = Edit();
        input.ordinal = c.edited;
        const wxString row = Row(calendar, "Mouvements", c.edited);
        // The positions follow the column order of a row's text, so a column added there would
        // shift them. wxSplit takes a backslash as an escape, so the planted texts must hold none
        // before a bar.
        wxArrayString cells = wxSplit(row, '|');
        input.compte = cells[1];
        // The rows planted for these cases have the same day in both date columns, so the one read
        // here serves as the operation date.
        input.opened.dateOperationAsStored = cells[3];
        input.fields.dateOperation = ReadStoredDate(cells[3]);
        input.opened.instrument = cells[4];
        input.opened.tier = input.fields.thirdPartyText = cells[5];
        input.opened.amount = input.fields.amount = CentsOf(cells[7]);
        input.opened.categorie = input.fields.categoryText = cells[8];
        input.opened.rapprochement = cells[9];
        input.opened.note = input.fields.noteText = cells[10];
        // From here the fields leave the opened values. The order matters: the third party's field
        // was set to the opened one above, and this line makes it the edited one.
        input.fields.thirdPartyText = c.thirdParty;
        input.fields.instrument = c.instrument;
        input.fields.categoryText = c.category;
        // The counterpart describes the other side: its account, its instrument, the edited row's
        // account as its third party, and the category. Without the set-up the input carries none,
        // as for the row that becomes a plain check.
        if (c.setUp)
            input.transfer = TransferCounterpart{c.thirdParty, "Transfer received", input.compte, c.category};
        return input;
    }
};

class SideEdit : public SideEdits, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideEdit, TheOtherSideFollowsTheRowAndItsCopies)
{
    const SideCase& c = GetParam();
    EditedMovementInput input = Changed(c);
    // The numbers are asked for before the update, on the same input, because the caller has to
    // reserve them. The update then draws on the range that begins at 100.
    EXPECT_EQ(EditMirrorNumbers(calendar, input, UpdLists()), c.numbers);
    input.firstMirrorOrdinal = 100;
    input.mirrorOrdinals = c.numbers;

    ASSERT_EQ(Update(input).outcome, UpdateOutcome::Saved);
    EXPECT_EQ(questions, 1);
    // The ordinals are read from the front of the expected texts. An empty text gives an empty
    // ordinal, which skips the comparison, and the row count below then shows that the side is
    // gone.
    const wxString side = wxString(c.afterSide).BeforeFirst('|');
    const wxString copy = wxString(c.afterCopy).BeforeFirst('|');
    const wxString copySide = wxString(c.afterCopySide).BeforeFirst('|');
    EXPECT_EQ(Row(calendar, "Mouvements", c.edited), c.afterRow);
    if (!side.empty()) {
        EXPECT_EQ(Row(calendar, "Mouvements", side), c.afterSide);
    }
    EXPECT_EQ(Row(calendar, "MouvementsEnAttente", copy), c.afterCopy);
    if (!copySide.empty()) {
        EXPECT_EQ(Row(calendar, "MouvementsEnAttente", copySide), c.afterCopySide);
    }
    // No row lost or doubled: the sides moved in place, written anew or gone with the transfer.
    EXPECT_EQ(Rows(calendar, "Mouvements").size() + Rows(calendar, "MouvementsEnAttente").size(), c.rowsAfter);
    // The pairs are also checked over the whole folder, so a side left without its partner fails
    // here even if the rows compared above are right.
    EXPECT_EQ(TransferPairFaults(folder.Path()), std::vector<wxString>());
}

// Without the numbers its new other sides take, a row that becomes a transfer is not written.
TEST_F(SideEdits, NoNumberForANewOtherSideWritesNothing)
{
    // The case is taken by its position, so its name is asserted next: a case inserted earlier in
    // the table stops the test instead of quietly running another one.
    const SideCase& c = kSides[2];
    ASSERT_EQ(wxString(c.name), "PlainBecomesATransfer");
    EditedMovementInput input = Changed(c);
    input.firstMirrorOrdinal = 100;
    input.mirrorOrdinals = 1; // the row's, none for its copy
    const std::vector<wxString> before = Dump(calendar);
    EXPECT_EQ(Update(input).outcome, UpdateOutcome::DatabaseError);
    // One number would have been enough for the row's own side. The dump shows that this half is
    // not written either: the change needs the numbers for its copies too.
    EXPECT_EQ(Dump(calendar), before);
}

INSTANTIATE_TEST_SUITE_P(Transfers, SideEdit, ::testing::ValuesIn(kSides),
                         [](const ::testing::TestParamInfo<SideCase>& info) { return info.param.name; });

TEST_F(EntryUpdate, OtherCategoriesLeaveTheOtherAccountAlone)
{
    folder.SkipBookCheck("a row in the third party's name that looks like the plain row's other side");
    InsertEdited();
    // This row has the date and amount of the edited one, the opposite direction, and each names
    // the other's account or third party. The category is not that of a transfer, so the new
    // amount must stay out of it.
    Insert(calendar, "Mouvements", "11", "Boulangerie", "2024-03-10", "Transfer received", "A", "C", "1250",
           "Alimentation", "", "pain");
    const wxString other = Row(calendar, "Mouvements", "11");
    EditedMovementInput input = Edit();
    input.fields.amount = Money(1300);
    Update(input);
    EXPECT_EQ(Row(calendar, "Mouvements", "11"), other);
}

// The initial and typed texts are the card's part without the year, and the stored one is the
// whole value in the base afterwards. The base starts with 2024-007 in each case.
struct CardCase {
    const char* name;
    bool shown;
    const char* initial;
    const char* typed;
    const char* stored;
};

// What counts is the difference between typed and initial text, not whether the field is empty.
// Empty from the start leaves 2024-007 alone, while "007" emptied erases it. A typed 12 is stored
// as 2024-012, with the year in front and three digits.
const CardCase kCards[] = {
    {"HiddenField", false, "", "", "2024-007"},
    {"EmptyUnchangedField", true, "", "", "2024-007"},
    {"ShownUnchanged", true, "007", "007", "2024-007"},
    {"Changed", true, "007", "12", "2024-012"},
    {"Erased", true, "007", "", ""},
};

class CardEdit : public EntryUpdate, public ::testing::WithParamInterface<CardCase> {};

TEST_P(CardEdit, CardIsWrittenOnlyWhenShownAndChanged)
{
    InsertEdited();
    EditedMovementInput input = Edit();
    input.fields.cardShown = GetParam().shown;
    input.opened.card = GetParam().initial;
    input.fields.cardText = GetParam().typed;
    // The note is edited in each case, so there is a real change to save and a card left alone was
    // not spared just because the update had nothing to write.
    input.fields.noteText = "croissants";
    ASSERT_EQ(Update(input).outcome, UpdateOutcome::Saved);
    EXPECT_EQ(Card("Boulangerie"), wxString(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(Cards, CardEdit, ::testing::ValuesIn(kCards),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntryUpdate, NewThirdPartyJoinsTiersAndTheListAfterTheCommit)
{
    InsertEdited();
    EditedMovementInput input = Edit();
    input.fields.thirdPartyText = "Epicerie l'Oasis";
    ASSERT_EQ(Update(input).outcome, UpdateOutcome::Saved);
    // An empty text, and not the marker for an absent row, shows that the third party was added
    // with no card.
    EXPECT_EQ(Card("Epicerie l'Oasis"), "");
    EXPECT_NE(tiers.Index("Epicerie l'Oasis"), wxNOT_FOUND);
    // Five cuts drop the ordinal, the account, the two dates and the instrument, which leaves the
    // third party in front. Its apostrophe must come through as typed.
    EXPECT_EQ(Row(calendar, "Mouvements", "10").AfterFirst('|').AfterFirst('|').AfterFirst('|').AfterFirst('|').AfterFirst('|').BeforeFirst('|'),
              "Epicerie l'Oasis");
}

TEST_F(EntryUpdate, LateDecemberCardDebitMovesWholeToTheNextBase)
{
    wxSQLite3Database next;
    const wxString file = MakeNextYear(next);
    // This call also inserts the December row. It comes after the next year's base is made, and
    // its file name is what lets the update find that base.
    EditedMovementInput input = LateDecemberCardDebit(file);

    const UpdatedMovement updated = Update(input);

    ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);
    EXPECT_TRUE(updated.moved);
    EXPECT_TRUE(updated.changed);
    EXPECT_EQ(updated.message, "Transaction recorded in next year base, dated 2025-01-01");
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
    // The row keeps its number 10 and its ledger number 512. It is dated from the first day of the
    // new year, with the account's debit day, 5 January, as the second date, and the chosen day is
    // kept in front of the note. The two literals join into a single element.
    EXPECT_EQ(Rows(next, "Mouvements"),
              std::vector<wxString>{"10|A|2025-01-01|2025-01-05|Card debit|Boulangerie|D|1250|Alimentation||"
                                    "Original date '2024-12-28' pain|512||"});
}

TEST_F(EntryUpdate, LateDecemberCardDebitWithoutNextBaseWaitsInPending)
{
    // The name is that of a base that was not made. The update must notice this and keep the row
    // in the calendar base, among the pending ones.
    EditedMovementInput input = LateDecemberCardDebit(folder.File("Ravelund2025.db"));

    const UpdatedMovement updated = Update(input);

    ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);
    EXPECT_EQ(updated.message, "Transaction recorded in 'Pending future transactions', dated 2025-01-01");
    // Looking for the next year's base must not create it: an empty file would pass for a real
    // base the next time.
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Ravelund2025.db")));
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
    EXPECT_EQ(Rows(calendar, "MouvementsEnAttente").size(), 1u);
}

TEST_F(EntryUpdate, FailureAtTheLastStatementLeavesBothBasesAsTheyWere)
{
    wxSQLite3Database next;
    const wxString file = MakeNextYear(next);
    EditedMovementInput input = LateDecemberCardDebit(file);
    // RAISE(ABORT) undoes the statement that failed and leaves the transaction open with its
    // earlier writes. Taking those back in both bases is thus up to the update, and that is what
    // the dumps check.
    calendar.ExecuteUpdate(
        "CREATE TRIGGER refuse BEFORE UPDATE ON Tiers BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::vector<wxString> before = Dump(calendar), nextBefore = Dump(next);
    // The typed card is what leads to the write on Tiers that the trigger refuses. Without it the
    // update would have no such statement to fail at.
    input.fields.cardShown = true;
    input.fields.cardText = "9";
    std::vector<wxString> keptTiers(tiers.begin(), tiers.end());
    // A new name is used so that the failure also has an addition of a third party to undo, in the
    // table as well as in the list kept in memory.
    input.fields.thirdPartyText = "Nouveau";

    const UpdatedMovement updated = Update(input);

    EXPECT_EQ(updated.outcome, UpdateOutcome::DatabaseError);
    // The first line is meant for the user and the second is the message raised by the base, here
    // the trigger's own text.
    EXPECT_EQ(updated.failure, "The change breaks a rule of the base.\nrefused");
    EXPECT_EQ(Dump(calendar), before);
    EXPECT_EQ(Dump(next), nextBefore);
    EXPECT_EQ(std::vector<wxString>(tiers.begin(), tiers.end()), keptTiers);
    // The connection is usable again, with nothing attached.
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM pragma_database_list WHERE name = 'nextyear'"), 0);
}

// Copies chosen in the Repetition dialog while editing go with the change: none when it fails.
TEST_F(EntryUpdate, RepetitionCopiesComeWithTheChangeOrNotAtAll)
{
    InsertEdited();
    // The plan holds two copies a month apart after 10 March, so 10 April and 10 May. It is built
    // with the new amount, 13,00, because the copies are compared with that amount at the end.
    RepetitionPlan plan =
        PlanRepetition(BakeryRepetition(Money(1300), CivilDate{2024, 3, 10}, "pain"), 2, 1, CivilDate{2024, 3, 1});
    // The copies take their ordinals from here, 700 and 701, before the plan is handed over.
    NumberRepetitionRows(plan, 700);
    EditedMovementInput input = Edit();
    input.fields.amount = Money(1300);
    // The input keeps a pointer, so the plan must live until the last update that uses this input.
    input.repetition = &plan;

    // The trigger refuses the change of the edited row itself. The copies go to another table,
    // which the trigger does not guard, so their absence afterwards comes from the undoing of the
    // whole change.
    calendar.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Mouvements BEGIN SELECT RAISE(ABORT, 'no'); END");
    const std::vector<wxString> before = Dump(calendar);
    EXPECT_EQ(Update(input).outcome, UpdateOutcome::DatabaseError);
    EXPECT_EQ(Dump(calendar), before);

    calendar.ExecuteUpdate("DROP TRIGGER refuse");
    // The same input and plan serve again after the failure, so a refused save must not use up the
    // copies or their numbers.
    const UpdatedMovement updated = Update(input);
    ASSERT_EQ(updated.outcome, UpdateOutcome::Saved);
    EXPECT_EQ(updated.repetitionCopies, 2);
    EXPECT_EQ(Row(calendar, "Mouvements", "10"),
              "10|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1300|Alimentation||pain|0||");
    EXPECT_EQ(Rows(calendar, "MouvementsEnAttente"),
              (std::vector<wxString>{"700|A|2024-04-10|2024-04-10|Check|Boulangerie|D|1300|Alimentation||pain|0||",
                                     "701|A|2024-05-10|2024-05-10|Check|Boulangerie|D|1300|Alimentation||pain|0||"}));
}

TEST_F(EntryUpdate, AllColumnsOfACompositeLineAreStoredAsTyped)
{
    // Both lines carry the same reference in their note and the same values elsewhere, so the
    // ordinal alone separates the line to update from its neighbour.
    Insert(calendar, "Mouvements", "30", "A", "2024-03-10", "Check", "Boulangerie", "D", "1250", "Alimentation", "",
           "REF1");
    Insert(calendar, "Mouvements", "31", "A", "2024-03-10", "Check", "Boulangerie", "D", "1250", "Alimentation", "",
           "REF1");
    CompositeLineColumns line;
    line.ordinal = "30";
    line.compte = "A";
    // The line has a single date, and the result shows it in both date columns.
    line.date = CivilDate{2024, 3, 11};
    line.instrument = "Check";
    line.tier = "L'Epi";
    line.montant = Money(700);
    line.categorie = "Alimentation";
    line.rapprochement = "r";
    line.note = "REF1";
    line.noteDetail = "detail";
    // Pasted into a statement, this text would close its literal and set the note as well. The
    // result must hold it as typed, with the note still "REF1".
    line.nature = "x', Note='y";
    line.numGrandLivre = "0";
    line.cardNumber = "015";
    line.exerciseStartYear = 2024;

    EXPECT_EQ(UpdateAllColumns(calendar, "Mouvements", line), 1);

    EXPECT_EQ(Row(calendar, "Mouvements", "30"),
              "30|A|2024-03-11|2024-03-11|Check|L'Epi|D|700|Alimentation|r|REF1|0|x', Note='y|detail");
    EXPECT_EQ(Row(calendar, "Mouvements", "31"),
              "31|A|2024-03-10|2024-03-10|Check|Boulangerie|D|1250|Alimentation||REF1|0||");
    // SQL cannot take a table's name as a bound parameter, so the name has to be checked before it
    // becomes part of the statement. One that is not accepted throws.
    EXPECT_THROW(UpdateAllColumns(calendar, "Tiers", line), std::invalid_argument);
}

} // namespace
