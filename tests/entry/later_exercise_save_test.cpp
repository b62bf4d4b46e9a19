// A transaction and its copies entered in one exercise while a later exercise's base exists: every
// pending row goes to the base of its date's exercise in the save's one transaction, and the person is
// told how many copies went where. A composite's line never names an account under a transfer.
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include "entry/entry_fixture.h"
#include "entry/entry_ok_rule.h"
#include "entry/entry_update.h"
#include "entry/repetition.h"
#include "store/data_folder.h"
#include "store/later_bases.h"
#include "store/pending_posting.h"
#include "store/text_dates.h"

namespace {

// Fixture with two annual bases side by side: `calendar`, inherited and used for the exercise
// 2024, and `next`, the one for 2025. Both sit in the same folder under the prefix "Ravelund" plus
// a year, and that prefix is how the tests look for later bases, so the file names matter as much
// as the contents.
class LaterExerciseSave : public EntryBases {
protected:
    void SetUp() override
    {
        EntryBases::SetUp();
        // Calendar exercises: the books' rules then know each base's exercise.
        general.ExecuteUpdate("INSERT INTO ExerciseDates (MonthStartOfExercise, MonthEndOfExercise) VALUES (1, 12)");
        // The name has to be the prefix "Ravelund" followed by the year: LaterExerciseBases is
        // given the folder and the prefix, never this connection.
        MakeAnnual(next, "Ravelund2025.db");
        // Both bases know the accounts A and B, so a transfer's row and its mirror name existing
        // accounts whichever base they land in.
        for (wxSQLite3Database* base : {&calendar, &next})
            base->ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('A', 'Checking'), ('B', 'Savings')");
    }

    // Rows of a table as "DateOperation Compte Tier Montant", by date and account.
    std::vector<wxString> Dated(wxSQLite3Database& base, const wxString& table)
    {
        std::vector<wxString> rows;
        // Ordinal comes last in the sort so that rows alike in date and account still come out in
        // a fixed order. It is not part of the returned text, so a test that cares which of two
        // identical rows survived has to query the number itself.
        wxSQLite3ResultSet result = base.ExecuteQuery("SELECT DateOperation, Compte, Tier, Montant FROM " + table +
                                                      " ORDER BY DateOperation, Compte, Ordinal");
        while (result.NextRow())
            rows.push_back(result.GetAsString(0) + " " + result.GetAsString(1) + " " + result.GetAsString(2) + " " +
                           result.GetAsString(3));
        return rows;
    }

    // The test's own connection to the later base. The save reaches the same file by its path, so
    // what is read here afterwards is what the save committed.
    wxSQLite3Database next;
};

// One save and what it must leave behind. The table below fills the fields by position, so a new
// field or a changed order has to be followed in every row there.
struct RoutingCase {
    const char* name;
    const char* date;    // the transaction's own date
    int copies;          // monthly copies planned, counted from the transaction's date
    bool transfer;       // to account B, with its mirrors
    bool laterBase;      // Ravelund2025.db is offered to the save
    // Expected rows in the form and order Dated returns: date, account, third party, amount. The
    // transaction itself appears in these lists only when its own date makes it pending.
    std::vector<const char*> pending2024;
    // Compared only when laterBase is true; leave it empty otherwise, because the check on the
    // third party queries `next` as soon as this list has a row.
    std::vector<const char*> pending2025;
    const char* told;    // the message after the save ("" when none)
};

class LaterExerciseRouting : public LaterExerciseSave, public ::testing::WithParamInterface<RoutingCase> {};

// Saves one transaction with its plan of copies, then checks the pending rows of both bases, the
// message built from the places the save reports, and whether the third party followed its rows.
TEST_P(LaterExerciseRouting, EveryPendingRowLiesInTheBaseOfItsDate)
{
    const RoutingCase& c = GetParam();
    NewMovementInput input = Input(kCalendar2024);
    // Both dates are the same day, so a copy's operation and accounting dates move together. The
    // date is dereferenced straight away, so the table may hold only texts that ReadStoredDate can
    // read.
    input.dateOperation = input.dateComptabilisation = *ReadStoredDate(c.date);
    input.exercise.yearText = "2024";
    // The request describes the copies while `input` describes the transaction itself. They are
    // filled separately and must agree on date, third party, instrument and category, or the
    // copies would not be copies of what is saved.
    RepetitionRequest request;
    request.compte = "A";
    request.tier = c.transfer ? "B" : "Boulangerie";
    request.instrument = c.transfer ? "Transfer sent" : "Check";
    request.debitCredit = "D";
    request.montant = Money(1250);
    request.categorie = c.transfer ? "Account to account transfer" : "Alimentation";
    request.dateOperation = request.dateComptabilisation = input.dateOperation;
    request.transfer = c.transfer;
    // For a transfer the third party is the other account, and the counterpart describes the
    // mirror: it lies in B, is received, and names A as its third party.
    if (c.transfer) {
        input.instrument = "Transfer sent";
        input.fields.thirdPartyText = "B";
        input.fields.categoryText = "Account to account transfer";
        input.transfer = TransferCounterpart{"B", "Transfer received", "A", "Account to account transfer"};
    }
    input.noMatch = !c.transfer; // a third party first met: the save adds it
    // The day given as today, 10 November 2024, comes before the first copy of each case, the
    // earliest being 15 November 2024, so no copy is dropped as past. With 0 copies the plan is
    // empty but is still handed to the save.
    const RepetitionPlan plan = PlanRepetition(request, c.copies, 1, CivilDate{2024, 11, 10});
    // The input keeps only the address, so the plan must outlive the call to Save.
    input.repetition = &plan;
    // The connection is closed before the file goes, since some platforms refuse to remove an open
    // file. From here on `next` cannot be queried in this case, which is why the checks on it
    // below are conditional.
    if (!c.laterBase) {
        next.Close();
        ASSERT_TRUE(wxRemoveFile(folder.File("Ravelund2025.db")));
    }
    // Looked up after the removal above, because the result depends on which files exist: the
    // displayed exercise is 2024, running from month 1 to month 12, so 2025 is the one base that
    // can be found.
    input.exercise.laterBases = LaterExerciseBases(folder.Path() + "Ravelund", 2024, 1, 12);
    ASSERT_EQ(input.exercise.laterBases.size(), c.laterBase ? 1u : 0u);

    const SavedMovement saved = Save(calendar, input);

    ASSERT_EQ(saved.outcome, EntrySaveOutcome::Saved);
    // A transaction dated within 2024 must not show up here, only its copies: in
    // CopiesAcrossTheYearEnd the row of 15 November is absent and the copy of 15 December is the
    // single one expected.
    EXPECT_EQ(Dated(calendar, "MouvementsEnAttente"), std::vector<wxString>(c.pending2024.begin(), c.pending2024.end()));
    if (c.laterBase) {
        EXPECT_EQ(Dated(next, "MouvementsEnAttente"),
                  std::vector<wxString>(c.pending2025.begin(), c.pending2025.end()));
    }
    // The message counts copies, not rows: two transfer copies make four rows with their mirrors,
    // yet it says 2. The lines per base appear once a copy goes to a later base; when all stay in
    // the displayed one, the total stands alone.
    EXPECT_EQ(RepetitionWrittenMessage(saved.repetitionPlaces, "2024"), wxString::FromUTF8(c.told));
    if (!c.pending2025.empty()) {
        // A transfer names an account, which is no third party, so no Tiers row is expected for
        // it. Otherwise exactly one must arrive, even when two copies in the later base name it.
        EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM Tiers WHERE Tier = 'Boulangerie'"), c.transfer ? 0 : 1)
            << "the third party the rows name goes with them";
    }
}

// In the first case 15 November plus 1, 2 and 3 months gives 15 December, 15 January and 15
// February: one date within 2024, two in 2025. The case without copies shows that the
// transaction's own date is routed by the same rule, with nothing told since no copy was recorded.
// Without a later base, rows dated in 2025 wait in the displayed one.
const RoutingCase kRoutings[] = {
    {"CopiesAcrossTheYearEnd", "2024-11-15", 3, false, true,
     {"2024-12-15 A Boulangerie 1250"},
     {"2025-01-15 A Boulangerie 1250", "2025-02-15 A Boulangerie 1250"},
     "3 Pending future transactions recorded\n1 in the base of the exercise 2024\n2 in the base of the exercise 2025"},
    {"TransferCopiesGoWithTheirMirrors", "2024-12-15", 2, true, true,
     {},
     {"2025-01-15 A B 1250", "2025-01-15 B A 1250", "2025-02-15 A B 1250", "2025-02-15 B A 1250"},
     "2 Pending future transactions recorded\n2 in the base of the exercise 2025"},
    {"TheTransactionItselfAfterTheExercise", "2025-03-01", 0, false, true, {}, {"2025-03-01 A Boulangerie 1250"}, ""},
    {"NoLaterBaseKeepsThemHere", "2024-12-15", 2, false, false,
     {"2025-01-15 A Boulangerie 1250", "2025-02-15 A Boulangerie 1250"},
     {},
     "2 Pending future transactions recorded"},
    {"CopiesInTheExerciseStayHere", "2024-10-15", 2, false, true,
     {"2024-11-15 A Boulangerie 1250", "2024-12-15 A Boulangerie 1250"},
     {},
     "2 Pending future transactions recorded"},
};

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Saves, LaterExerciseRouting, ::testing::ValuesIn(kRoutings),
                         [](const auto& info) { return std::string(info.param.name); });

using LaterExercise = LaterExerciseSave;

// In the later exercise the copy is a pending row as any other: the start on its date posts it.
TEST_F(LaterExercise, TheLaterExercisesStartPostsTheCopyOnItsDate)
{
    // Both copies, 15 January and 15 February 2025, belong to the later base, so the start
    // simulated below has one row that is due and one that is not.
    NewMovementInput input = Input(kCalendar2024);
    input.dateOperation = input.dateComptabilisation = CivilDate{2024, 12, 15};
    const RepetitionPlan plan =
        PlanRepetition(BakeryRepetition(Money(1250), input.dateOperation), 2, 1, CivilDate{2024, 12, 1});
    input.repetition = &plan;
    input.exercise.laterBases = LaterExerciseBases(folder.Path() + "Ravelund", 2024, 1, 12);
    ASSERT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::Saved);

    // From here the test plays the start of the program in 2025: `next` is now the displayed base,
    // and the exercise is computed for that year.
    const ExerciseTexts exercise = ComputeExercise(2025, 1, 1, 12, folder.Path() + "Ravelund");
    const PendingPosting posting =
        PostDuePendingTransactions(next, general, DisplayCutoff::ThroughDay({2025, 1, 16}), folder.File("Ravelund2026.db"), exercise);

    ASSERT_TRUE(posting.ok) << posting.failure;
    // The cut-off is 16 January 2025: the copy of 15 January is due, the one of 15 February is
    // not.
    EXPECT_EQ(posting.postedHere, 1);
    // Posting moves the row: it is found among the transactions and no longer among the pending
    // rows checked next.
    EXPECT_EQ(Dated(next, "Mouvements"), std::vector<wxString>{"2025-01-15 A Boulangerie 1250"});
    EXPECT_EQ(Dated(next, "MouvementsEnAttente"), std::vector<wxString>{"2025-02-15 A Boulangerie 1250"});
}

// One transaction over both bases: a refusal in the later base leaves both as they were.
TEST_F(LaterExercise, AFailureInTheLaterBaseWritesNothingInEither)
{
    // RAISE(ABORT) undoes only the insert that fired it and leaves the surrounding transaction
    // open with its earlier writes. The empty tables checked below therefore depend on the save
    // rolling back by itself, in both bases.
    next.ExecuteUpdate(
        "CREATE TRIGGER NoPending BEFORE INSERT ON MouvementsEnAttente BEGIN SELECT RAISE(ABORT, 'full'); END");
    NewMovementInput input = Input(kCalendar2024);
    input.dateOperation = input.dateComptabilisation = CivilDate{2024, 12, 15};
    const RepetitionPlan plan =
        PlanRepetition(BakeryRepetition(Money(1250), input.dateOperation), 2, 1, CivilDate{2024, 12, 1});
    input.repetition = &plan;
    input.exercise.laterBases = LaterExerciseBases(folder.Path() + "Ravelund", 2024, 1, 12);

    EXPECT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::DatabaseError);

    // The transaction is dated within 2024 and its own base refuses nothing, so it would be here
    // if the two bases were not written as one.
    EXPECT_TRUE(Dated(calendar, "Mouvements").empty());
    EXPECT_TRUE(Dated(calendar, "MouvementsEnAttente").empty());
    EXPECT_TRUE(Dated(next, "MouvementsEnAttente").empty());
    // The third party sent along with the copies must be undone too, or a refused save would leave
    // a name that no row uses.
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM Tiers WHERE Tier = 'Boulangerie'"), 0);
}

// A composite's line is written alone: naming an account under a transfer's instrument or category,
// it is refused as a plain row is, before any number is taken.
TEST_F(LaterExercise, ACompositeLineNamingAnAccountUnderATransferIsRefused)
{
    // The values of the composite's second line, which is the one under test, and the outcome the
    // save must give.
    struct Case {
        const char* name;
        const char* tier;
        const char* instrument;
        const char* category;
        EntrySaveOutcome outcome;
    };
    // A refusal needs two things at once: a third party that is an account, and a transfer's
    // instrument or category. The last two cases each lack one of them and are saved: account B
    // paid by check under "Dons", and a person under "Transfer sent". The third case shows that
    // the composite's own account is refused as well.
    for (const Case& c :
         {Case{"another account, transfer sent", "B", "Transfer sent", "Dons", EntrySaveOutcome::LineNamesAccount},
          Case{"another account, transfer received", "B", "Transfer received", "Dons",
               EntrySaveOutcome::LineNamesAccount},
          Case{"its own account, advance", "A", "Advance", "Dons", EntrySaveOutcome::LineNamesAccount},
          Case{"an account by check under the transfer category", "B", "Check", "Account to account transfer",
               EntrySaveOutcome::LineNamesAccount},
          Case{"an account by check", "B", "Check", "Dons", EntrySaveOutcome::Saved},
          Case{"a person under transfer sent", "Dupont", "Transfer sent", "Dons", EntrySaveOutcome::Saved}}) {
        SCOPED_TRACE(c.name);
        // The saved cases leave their rows behind; without this the counts of a later case would
        // include them.
        calendar.ExecuteUpdate("DELETE FROM Mouvements");
        NewMovementInput input = Input(kCalendar2024);
        input.instrument = "Deposit check";
        input.fields.categoryText = "Dons Groupement";
        input.fields.amount = Money(3000);
        // The lines add up to the composite's amount, 2000 + 1000 = 3000, so the total gives no
        // reason to refuse. The first line is valid in every case, which also shows that one bad
        // line stops the whole composite.
        input.compositeLines = {
            {input.dateOperation, "Durand", "Check", Money(2000), "Dons", "", "", "", "Detail", ""},
            {input.dateOperation, c.tier, c.instrument, Money(1000), c.category, "", "", "", "Detail", ""}};
        // Read anew for each case, since a saved composite takes numbers.
        const long long before = LastOrdinal();

        const SavedMovement saved = Save(calendar, input);

        EXPECT_EQ(saved.outcome, c.outcome);
        if (c.outcome == EntrySaveOutcome::Saved) {
            // The composite's own row and its two lines.
            EXPECT_EQ(Dated(calendar, "Mouvements").size(), 3u);
            continue;
        }
        EXPECT_EQ(saved.tier, c.tier) << "the message names the account";
        EXPECT_TRUE(LineAccountNameMessage(saved.tier).Contains("'" + wxString(c.tier) + "'"));
        EXPECT_TRUE(Dated(calendar, "Mouvements").empty());
        // The check on names has to come before the numbering: numbers are handed out from a
        // shared count, and a refusal after that point would leave a gap.
        EXPECT_EQ(LastOrdinal(), before) << "no number taken";
    }
}

// Copies chosen while editing a transaction go where a new transaction's copies go, in the edit's one
// transaction, each replacing the earlier identical copy on its date in the base it goes to (or in the
// displayed one, where an older version left it); the next exercise's base may already be attached
// for the edit's own moves.
struct EditedRepetitionCase {
    const char* name;
    bool nextAttached;        // the edit attaches Ravelund2025.db for itself too
    const char* earlierCopyIn; // "", "next" or "calendar": an identical copy of 2025-01-15 already there
};

// Runs edits on the same pair of bases as the saves above.
class EditedRepetition : public LaterExerciseSave, public ::testing::WithParamInterface<EditedRepetitionCase> {};

// Edits a stored transaction from 1250 to 1300 while asking for two copies, then checks the edited
// row, where the copies went, that an earlier identical copy is gone, and that no base stays
// attached.
TEST_P(EditedRepetition, CopiesLieInTheBaseOfTheirDateReplacingTheEarlierOne)
{
    const EditedRepetitionCase& c = GetParam();
    // The third party is already known in both bases and in the fixture's list, so this test is
    // about the copies alone and not about adding a name.
    calendar.ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Boulangerie', '', '0')");
    next.ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Boulangerie', '', '0')");
    tiers.push_back("Boulangerie");
    // The row to edit, number 10, still with the old amount of 1250.
    ExecuteMovementInsert(calendar, BuildMouvementInsertText("Mouvements", "10", "A", "2024-12-15", "2024-12-15", "Check",
                                                             "Boulangerie", "D", Money(1250), "Alimentation", "",
                                                             "pain", "0", "", ""));
    // The earlier copy carries the new amount, 1300, and the same note as the new copies: it must
    // be identical to what the edit writes in order to be replaced. Its number 900 tells it apart
    // afterwards.
    if (*c.earlierCopyIn != '\0')
        ExecuteMovementInsert(wxString(c.earlierCopyIn) == "next" ? next : calendar,
                              BuildMouvementInsertText("MouvementsEnAttente", "900", "A", "2025-01-15", "2025-01-15",
                                                       "Check", "Boulangerie", "D", Money(1300), "Alimentation", "",
                                                       "pain", "0", "", ""));
    // `opened` holds what the row contained when the dialog opened, `fields` what is asked for
    // now. Only the amount differs, 1250 against 1300, so the row stays on its date and in its
    // base.
    EditedMovementInput input;
    input.ordinal = "10";
    input.compte = "A";
    input.opened.tier = input.fields.thirdPartyText = "Boulangerie";
    input.opened.amount = Money(1250);
    input.fields.amount = Money(1300);
    input.opened.categorie = input.fields.categoryText = "Alimentation";
    input.opened.dateOperationAsStored = "2024-12-15";
    input.fields.dateOperation = CivilDate{2024, 12, 15};
    input.opened.instrument = input.fields.instrument = "Check";
    input.opened.note = input.fields.noteText = "pain";
    input.exerciseStartYear = 2024;
    input.yearText = "2024";
    // When set, the edit and the copies refer to the same file by two separate fields of the
    // input, and the copies must still be written once.
    if (c.nextAttached)
        input.nextYearBaseFile = folder.File("Ravelund2025.db");
    input.laterBases = LaterExerciseBases(folder.Path() + "Ravelund", 2024, 1, 12);
    // Planned with the amount after the edit, as the copies repeat the transaction as it will be.
    RepetitionPlan plan =
        PlanRepetition(BakeryRepetition(Money(1300), CivilDate{2024, 12, 15}, "pain"), 2, 1, CivilDate{2024, 12, 1});
    // For an edit the caller numbers the planned rows before handing the plan over, whereas the
    // saves above pass a plan without numbers. Starting from 700 keeps the new rows apart from the
    // earlier copy's 900.
    NumberRepetitionRows(plan, 700);
    input.repetition = &plan;

    const UpdatedMovement updated = UpdateEditedMovement(calendar, input, UpdLists(), UpdateWords(), [] { return false; });

    ASSERT_EQ(updated.outcome, UpdateOutcome::Saved) << updated.failure;
    EXPECT_EQ(Dated(calendar, "Mouvements"), std::vector<wxString>{"2024-12-15 A Boulangerie 1300"});
    // This catches both a copy sent to the wrong base and the earlier copy left in the displayed
    // base, which has to go even though its replacement is written in the other one.
    EXPECT_TRUE(Dated(calendar, "MouvementsEnAttente").empty());
    EXPECT_EQ(Dated(next, "MouvementsEnAttente"),
              (std::vector<wxString>{"2025-01-15 A Boulangerie 1300", "2025-02-15 A Boulangerie 1300"}));
    // The new copy and the earlier one read the same in Dated, so only the number shows which of
    // them remains.
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Ordinal = 900"), 0)
        << "the earlier copy is replaced, not kept beside the new one";
    EXPECT_EQ(RepetitionWrittenMessage(updated.repetitionPlaces, "2024"),
              "2 Pending future transactions recorded\n2 in the base of the exercise 2025");
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM pragma_database_list WHERE name <> 'main' AND name <> 'temp'"), 0)
        << "every base attached for the edit is let go";
}

// The two settings are independent: whether the edit itself attaches the next base, and where an
// earlier copy lies. The last case has the copy to delete and the copy to write in different
// bases.
const EditedRepetitionCase kEditedRepetitions[] = {
    {"NextBaseNotAttachedByTheEdit", false, ""},
    {"NextBaseAttachedByTheEdit", true, ""},
    {"ReplacesTheEarlierCopyInTheLaterBase", true, "next"},
    {"ReplacesAnEarlierCopyLeftInTheDisplayedBase", false, "calendar"},
};

INSTANTIATE_TEST_SUITE_P(Edits, EditedRepetition, ::testing::ValuesIn(kEditedRepetitions),
                         [](const auto& info) { return std::string(info.param.name); });

// A new transaction's copy replaces the earlier identical copy in the later base too.
TEST_F(LaterExercise, ANewCopyReplacesTheEarlierOneInTheBaseOfItsDate)
{
    // Same values as the copy planned below for 15 January 2025, down to the blank note, but
    // numbered 900.
    ExecuteMovementInsert(next, BuildMouvementInsertText("MouvementsEnAttente", "900", "A", "2025-01-15", "2025-01-15",
                                                         "Check", "Boulangerie", "D", Money(1250), "Alimentation", "",
                                                         "", "0", "", ""));
    // The later base knows the third party already while `noMatch` says it is new to the entry, so
    // sending the name along has to cope with finding it there.
    next.ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Boulangerie', '', '0')");
    NewMovementInput input = Input(kCalendar2024);
    input.dateOperation = input.dateComptabilisation = CivilDate{2024, 12, 15};
    input.noMatch = true;
    const RepetitionPlan plan =
        PlanRepetition(BakeryRepetition(Money(1250), input.dateOperation), 1, 1, CivilDate{2024, 12, 1});
    input.repetition = &plan;
    input.exercise.laterBases = LaterExerciseBases(folder.Path() + "Ravelund", 2024, 1, 12);

    ASSERT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::Saved);

    EXPECT_EQ(Dated(next, "MouvementsEnAttente"), std::vector<wxString>{"2025-01-15 A Boulangerie 1250"});
    // The single row seen above must be the new copy, not the old one kept in its place.
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Ordinal = 900"), 0);
}

// At the start, pending rows an older version left in an earlier base go to the base of their date,
// a transfer's two sides together, the third party they name with them; rows of an exercise with no
// base stay. A base the later one refuses stays as it was, and is named.
TEST_F(LaterExercise, TheStartSendsPendingRowsLeftInAnEarlierBase)
{
    // Writes one row straight into the pending table of the 2024 base, as an older version would
    // have left it, with the same day for both dates.
    const auto pending = [this](const char* ordinal, const char* compte, const char* date, const char* instrument,
                                const char* tier, const char* direction, const char* category) {
        ExecuteMovementInsert(calendar, BuildMouvementInsertText("MouvementsEnAttente", ordinal, compte, date, date,
                                                                 instrument, tier, direction, Money(1250), category,
                                                                 "", "", "0", "", ""));
    };
    calendar.ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Boulangerie', '', '0')");
    // Five rows for three fates: 901 is dated in 2024 and stays, 902 to 904 are dated in 2025 and
    // move, and 905 is dated in 2026, for which there is no base in the list, so it stays as well.
    pending("901", "A", "2024-12-20", "Check", "Boulangerie", "D", "Alimentation");
    pending("902", "A", "2025-01-15", "Transfer sent", "B", "D", "Account to account transfer");
    pending("903", "B", "2025-01-15", "Transfer received", "A", "C", "Account to account transfer");
    pending("904", "A", "2025-02-01", "Check", "Boulangerie", "D", "Alimentation");
    pending("905", "A", "2026-03-01", "Check", "Boulangerie", "D", "Alimentation");
    // The exercises whose bases take part, earliest first.
    const wxArrayString years = wxSplit("2024,2025", ',');

    // First run: the later base refuses each insert, so nothing may move.
    next.ExecuteUpdate("CREATE TRIGGER NoPending BEFORE INSERT ON MouvementsEnAttente BEGIN SELECT RAISE(ABORT, 'full'); END");
    const std::vector<wxString> before = Dated(calendar, "MouvementsEnAttente");
    const EarlierPendingGathering refused = SendEarlierPendingRows(folder.Path() + "Ravelund", years, 1, 12);
    // The file named is the earlier base, whose rows could not be sent, and not the later one that
    // refused them.
    EXPECT_EQ(refused.failedFile, folder.File("Ravelund2024.db"));
    EXPECT_FALSE(refused.failure.empty());
    // Sending deletes here and inserts there; a deletion kept after a failed insert would lose the
    // row.
    EXPECT_EQ(Dated(calendar, "MouvementsEnAttente"), before);
    EXPECT_TRUE(Dated(next, "MouvementsEnAttente").empty());
    // With the refusal lifted, the same rows go through, which also shows that the failed run left
    // nothing in the way.
    next.ExecuteUpdate("DROP TRIGGER NoPending");

    const EarlierPendingGathering gathered = SendEarlierPendingRows(folder.Path() + "Ravelund", years, 1, 12);

    EXPECT_TRUE(gathered.failedFile.empty()) << gathered.failure;
    // Rows are counted here, not copies: the two sides of the transfer, 902 and 903, and the check
    // 904.
    EXPECT_EQ(gathered.rows, 3);
    EXPECT_EQ(Dated(calendar, "MouvementsEnAttente"),
              (std::vector<wxString>{"2024-12-20 A Boulangerie 1250", "2026-03-01 A Boulangerie 1250"}));
    EXPECT_EQ(Dated(next, "MouvementsEnAttente"),
              (std::vector<wxString>{"2025-01-15 A B 1250", "2025-01-15 B A 1250", "2025-02-01 A Boulangerie 1250"}));
    // The later base did not have this third party; it comes with row 904.
    EXPECT_EQ(Count(next, "SELECT COUNT(*) FROM Tiers WHERE Tier = 'Boulangerie'"), 1);
    // A second start finds nothing left to send.
    EXPECT_EQ(SendEarlierPendingRows(folder.Path() + "Ravelund", years, 1, 12).rows, 0);
}

} // namespace
