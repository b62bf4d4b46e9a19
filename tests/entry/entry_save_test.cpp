// Saving a new transaction on real bases: where the row goes, its mirror and fee, the lists, and
// that a failure writes nothing.
#include <gtest/gtest.h>

#include "entry/entry_fixture.h"
#include "entry/entry_setup.h"
#include "entry/repetition.h"
#include "store/text_dates.h"

namespace {

// One date against one exercise. The table is left empty for a refused date, and the test returns
// before it would use it.
struct PlacementCase {
    const char* name;
    const EntryExercise* exercise;
    const char* date;
    EntrySaveOutcome outcome;
    const char* table;
};

// EntryBases already derives from the gtest base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring that base in a second time.
class PlacementSave : public EntryBases, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementSave, GoesWhereItsDateBelongs)
{
    const PlacementCase& c = GetParam();
    // The exercise and the base must belong together, and the address tells which is meant.
    wxSQLite3Database& annual = c.exercise == &kCalendar2024 ? calendar : association;
    NewMovementInput input = Input(*c.exercise);
    input.dateOperation = input.dateComptabilisation = *ReadStoredDate(c.date);
    input.fields.noteText = "pain";
    // Read before the save, since the expected numbers are counted from it.
    const long long before = LastOrdinal();

    const SavedMovement saved = Save(annual, input);

    EXPECT_EQ(saved.outcome, c.outcome);
    // Both tables are counted together, so a row in the wrong table, or one written twice, shows
    // up whichever table the case expects.
    const size_t written = Rows(annual, "Mouvements").size() + Rows(annual, "MouvementsEnAttente").size();
    if (c.outcome != EntrySaveOutcome::Saved) {
        EXPECT_EQ(written, 0u);
        EXPECT_EQ(LastOrdinal(), before) << "no number taken for a refused date";
        EXPECT_EQ(saved.ordinal, "-1");
        return;
    }
    EXPECT_EQ(LastOrdinal(), before + 1);
    ASSERT_EQ(written, 1u);
    const std::vector<wxString> rows = Rows(annual, c.table);
    ASSERT_EQ(rows.size(), 1u);
    // The D is not typed in: it follows from the direction of "Check" in the instrument lists. The
    // amount is stored in cents, and a ledger number left out is stored as 0.
    EXPECT_EQ(rows[0], wxString::Format("%lld|A|%s|%s|Check|Boulangerie|D|1250|Alimentation||pain|0||", before + 1,
                                        c.date, c.date));
    EXPECT_EQ(saved.table, c.table);
    EXPECT_EQ(saved.ordinal, wxString::Format("%lld", before + 1));
}

// The dates sit on either side of each limit. 2024-08-31 has the association's start year and is
// still refused, since the exercise begins on 1 September; its last day, 2025-08-31, is inside and
// the next day is pending.
const PlacementCase kPlacements[] = {
    {"CalendarInside", &kCalendar2024, "2024-05-10", EntrySaveOutcome::Saved, "Mouvements"},
    {"CalendarAfter", &kCalendar2024, "2025-01-01", EntrySaveOutcome::Saved, "MouvementsEnAttente"},
    {"CalendarBefore", &kCalendar2024, "2023-12-31", EntrySaveOutcome::DateBeforeExercise, ""},
    {"AssociationLastDay", &kAssociation2024, "2025-08-31", EntrySaveOutcome::Saved, "Mouvements"},
    {"AssociationFirstDay", &kAssociation2024, "2024-09-01", EntrySaveOutcome::Saved, "Mouvements"},
    {"AssociationAfter", &kAssociation2024, "2025-09-01", EntrySaveOutcome::Saved, "MouvementsEnAttente"},
    {"AssociationBeforeSameYear", &kAssociation2024, "2024-08-31", EntrySaveOutcome::DateBeforeExercise, ""},
};

INSTANTIATE_TEST_SUITE_P(Dates, PlacementSave, ::testing::ValuesIn(kPlacements),
                         [](const auto& info) { return std::string(info.param.name); });

using EntrySave = EntryBases;

// The mirror repeats the date, amount and note, swaps account and third party, turns D into C and
// takes the number after the entered row's. Both rows go to the table the date calls for.
TEST_F(EntrySave, TransferWritesTheCreditedAccountsMirror)
{
    // Each pass has its own annual base, so the second does not find the first one's rows. The
    // general base is shared and its numbers run on, which is why the last number is read inside
    // the loop.
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after ? "after the exercise" : "inside the exercise");
        wxSQLite3Database& annual = after ? association : calendar;
        NewMovementInput input = Input(after ? kAssociation2024 : kCalendar2024);
        if (after)
            input.dateOperation = input.dateComptabilisation = CivilDate{2025, 10, 2};
        input.instrument = "Transfer sent";
        input.fields.thirdPartyText = "B";
        // Entered as the interface shows it; the rows below must hold the English term from the
        // paired list.
        input.fields.categoryText = U8Entry("Virement de compte à compte");
        input.fields.noteText = "loyer";
        // In order: the account to credit, the instrument of its row, the third party of its row
        // and the category. The second expected row shows where each ends up.
        input.transfer = TransferCounterpart{"B", "Transfer received", "A", "Account to account transfer"};
        const long long before = LastOrdinal();

        const SavedMovement saved = Save(annual, input);

        ASSERT_EQ(saved.outcome, EntrySaveOutcome::Saved);
        const wxString table = after ? "MouvementsEnAttente" : "Mouvements";
        const std::vector<wxString> rows = Rows(annual, table);
        ASSERT_EQ(rows.size(), 2u);
        const wxString date = StoredDate(input.dateOperation);
        EXPECT_EQ(rows[0], wxString::Format("%lld|A|%s|%s|Transfer sent|B|D|1250|Account to account transfer||loyer|0||",
                                            before + 1, date, date));
        EXPECT_EQ(rows[1], wxString::Format("%lld|B|%s|%s|Transfer received|A|C|1250|Account to account transfer||"
                                            "loyer|0||",
                                            before + 2, date, date));
        EXPECT_EQ(saved.mirrorOrdinal, wxString::Format("%lld", before + 2));
    }
}

// The mirror is a credit: whatever direction the instrument in the dialog carried, the sending row
// is the debit that balances it.
TEST_F(EntrySave, ATransfersSendingRowIsTheDebitItsMirrorBalances)
{
    // "Deposit check" carries direction C. Taken as it stands, it would make both rows credits and
    // the transfer would not balance.
    NewMovementInput input = Input(kCalendar2024);
    input.instrument = "Deposit check"; // a credit, as a pick from the names list once left it
    input.fields.thirdPartyText = "B";
    input.transfer = TransferCounterpart{"B", "Transfer received", "A", "Account to account transfer"};
    ASSERT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Mouvements WHERE Compte='A' AND DebitCredit='D'"), 1);
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Mouvements WHERE Compte='B' AND DebitCredit='C'"), 1);
    // The total rules out a further row beside the two just counted.
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Mouvements"), 2);
}

// An account named as third party under a transfer's instrument or category is one side of a
// transfer: the save writes it only with the other side a set-up names, and refuses it alone.
TEST_F(EntrySave, AnAccountUnderATransfersInstrumentOrCategoryNeedsTheSetUp)
{
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('A', 'Checking'), ('B', 'Savings')");
    const TransferCounterpart toB{"B", "Transfer received", "A", "Account to account transfer"};
    // The rows member is the number expected in Mouvements: two with the mirror, one for a plain
    // row, none when refused.
    struct Case {
        const char* name;
        const char* instrument;
        const char* tier;
        wxString category; // as the dialog shows it
        bool setUp;
        EntrySaveOutcome outcome;
        size_t rows;
    };
    const wxString transfer = U8Entry("Virement de compte à compte");
    // Either the instrument or the category is enough to make it a transfer: "received alone" has
    // an ordinary category, and the two checks have an ordinary instrument. "Bailleur" is no
    // account, so one row is complete in itself. The last case is accepted here although the OK
    // rule refuses an account's name under a plain check; the save only guards against half a
    // transfer.
    for (const Case& c : {Case{"sent, set up", "Transfer sent", "B", transfer, true, EntrySaveOutcome::Saved, 2},
                          Case{"sent alone", "Transfer sent", "B", transfer, false,
                               EntrySaveOutcome::TransferNotSetUp, 0},
                          Case{"received alone", "Transfer received", "B", "Loyer", false,
                               EntrySaveOutcome::TransferNotSetUp, 0},
                          Case{"advance alone", "Advance", "B", "Investment:Advance", false,
                               EntrySaveOutcome::TransferNotSetUp, 0},
                          Case{"check under the transfer category", "Check", "B", transfer, false,
                               EntrySaveOutcome::TransferNotSetUp, 0},
                          Case{"check under the loan transfer", "Check", "B", "Loan acct to current acct", false,
                               EntrySaveOutcome::TransferNotSetUp, 0},
                          Case{"its own account", "Transfer sent", "A", transfer, false,
                               EntrySaveOutcome::TransferNotSetUp, 0},
                          Case{"sent to a person", "Transfer sent", "Bailleur", transfer, false,
                               EntrySaveOutcome::Saved, 1},
                          Case{"an account by check", "Check", "B", "Loyer", false, EntrySaveOutcome::Saved, 1}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the row count belongs to that case alone. The dates are all
        // inside the exercise, so nothing lands in the pending table.
        calendar.ExecuteUpdate("DELETE FROM Mouvements");
        NewMovementInput input = Input(kCalendar2024);
        input.instrument = c.instrument;
        input.fields.thirdPartyText = c.tier;
        input.fields.categoryText = c.category;
        if (c.setUp)
            input.transfer = toB;
        const long long before = LastOrdinal();

        const SavedMovement saved = Save(calendar, input);

        EXPECT_EQ(saved.outcome, c.outcome);
        EXPECT_EQ(Rows(calendar, "Mouvements").size(), c.rows);
        if (c.outcome == EntrySaveOutcome::TransferNotSetUp) {
            // The third party is filled in even though nothing was written, because the caller
            // needs it for its message.
            EXPECT_EQ(saved.tier, c.tier) << "the message names the account";
            EXPECT_EQ(LastOrdinal(), before) << "no number taken";
        }
    }
}

// The trigger lets the row of account A through and stops only the one for B. The failure thus
// comes after a first insert has succeeded, and the test shows that this insert is undone as well.
TEST_F(EntrySave, FailingMirrorLeavesBothAccountsAndTheListsAsTheyWere)
{
    calendar.ExecuteUpdate("CREATE TRIGGER NoCredit BEFORE INSERT ON Mouvements WHEN NEW.Compte = 'B' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    NewMovementInput input = Input(kCalendar2024);
    input.accountType = "Checking Pro";
    // The new bank and the new third party give the save more to write than the movement, so the
    // checks below can tell whether anything of it stays behind.
    input.fields.bankText = "Banque Nouvelle";
    input.noMatch = true;
    input.fields.thirdPartyText = "Nouveau Tiers";
    input.transfer = TransferCounterpart{"B", "Transfer received", "A", "Account to account transfer"};

    const SavedMovement saved = Save(calendar, input);

    EXPECT_EQ(saved.outcome, EntrySaveOutcome::DatabaseError);
    // The first line is the general wording for a broken rule; the second is the text raised by
    // the trigger.
    EXPECT_EQ(saved.failure, "The change breaks a rule of the base.\nrefused");
    EXPECT_EQ(saved.ordinal, "-1");
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Tiers"), 0);
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Banks"), 0);
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MouvementsType"), 0);
    // Save passes the additions on to Keep after a failure too, so empty lists mean that the
    // failed save named none.
    EXPECT_TRUE(tiers.empty());
    EXPECT_TRUE(banks.empty());
    EXPECT_TRUE(prototypeTiers.empty());
}

// Without the Ordinals table no number can be taken. The third party is marked as new so that the
// test also shows it is not recorded ahead of that failure.
TEST_F(EntrySave, NoNumberWritesNothing)
{
    general.ExecuteUpdate("DROP TABLE Ordinals");
    NewMovementInput input = Input(kCalendar2024);
    input.noMatch = true;

    const SavedMovement saved = Save(calendar, input);

    EXPECT_EQ(saved.outcome, EntrySaveOutcome::OrdinalFailure);
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Tiers"), 0);
    EXPECT_TRUE(tiers.empty());
}

// A fee dated in the exercise's last month brings a second row, dated the first day of the next
// exercise. August 2025 ends the association's year, so 2025-08-20 gives 2025-09-01; 2024-12-15
// gives 2025-01-01. That row is pending, has amount 0 and carries its own note in place of the
// typed one.
TEST_F(EntrySave, MembershipFeeInTheLastMonthAnticipatesNextExercisesFee)
{
    struct Case {
        const EntryExercise* exercise;
        const char* date;
        const char* feeDate;
    } cases[] = {
        {&kAssociation2024, "2025-08-20", "2025-09-01"},
        {&kCalendar2024, "2024-12-15", "2025-01-01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        wxSQLite3Database& annual = c.exercise == &kCalendar2024 ? calendar : association;
        NewMovementInput input = Input(*c.exercise);
        input.dateOperation = input.dateComptabilisation = *ReadStoredDate(c.date);
        input.fields.categoryText = "Cotisation";
        input.instrument = "Deposit check";
        input.fields.noteText = "typed";
        // Both exercises draw on the same general base, so this is read anew for each case.
        const long long before = LastOrdinal();

        ASSERT_EQ(Save(annual, input).outcome, EntrySaveOutcome::Saved);

        const std::vector<wxString> pending = Rows(annual, "MouvementsEnAttente");
        ASSERT_EQ(pending.size(), 1u);
        EXPECT_EQ(pending[0], wxString::Format("%lld|A|%s|%s|Deposit check|Boulangerie|C|0|Cotisation||Anticipated fee|0||",
                                               before + 2, c.feeDate, c.feeDate));
        // The fee as entered stays in the current exercise; only the anticipated one is pending.
        EXPECT_EQ(Rows(annual, "Mouvements").size(), 1u);
    }
}

// The typed note is dropped. The ending compared reads: category, no reconciliation, no note,
// ledger number 0, then two empty columns. The English category is recognised although the input's
// membership category is "Cotisation", and a date in May adds no anticipated fee.
TEST_F(EntrySave, MembershipFeeCategoryKeepsNoNote)
{
    NewMovementInput input = Input(kCalendar2024);
    input.fields.categoryText = "Membership Fee";
    input.fields.noteText = "typed";
    ASSERT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::Saved);
    EXPECT_TRUE(Rows(calendar, "Mouvements")[0].EndsWith("|Membership Fee|||0||"));
}

// The apostrophe would end a text literal if the name were joined into the SQL as it is, so its
// return from the base unharmed shows it was passed properly. For a client check the bank's name
// is stored as the note, and the typed note is ignored.
TEST_F(EntrySave, ClientCheckBankWithAQuoteBecomesTheNoteAndABank)
{
    const wxString bank = U8Entry("Crédit d'Épargne");
    // A later name is already there, so the new bank at position 0 shows that it is put in order,
    // not added at the end.
    banks.push_back("Zeta");
    NewMovementInput input = Input(kCalendar2024);
    input.compte = "Pro";
    input.accountType = "Checking Pro";
    input.instrument = "Client check";
    input.fields.categoryText = "Ventes";
    input.fields.bankText = bank;
    input.fields.noteText = "ignored";

    const SavedMovement saved = Save(calendar, input);

    ASSERT_EQ(saved.outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(saved.note, bank);
    EXPECT_EQ(saved.debitCredit, "C");
    wxSQLite3ResultSet stored = calendar.ExecuteQuery("SELECT Name FROM Banks");
    ASSERT_TRUE(stored.NextRow());
    EXPECT_EQ(stored.GetAsString(0), bank);
    ASSERT_EQ(banks.size(), 2u);
    EXPECT_EQ(banks[0], bank);
    EXPECT_EQ(prototypeBanks.size(), 1u);
    EXPECT_EQ(prototypeBanks[0], bank);
}

// The save changes none of the lists it reads: it names what they lack, and its caller keeps it.
TEST_F(EntrySave, TheListsReadStayAsTheyWereAndTheAdditionsAreNamed)
{
    banks.push_back("Zeta");
    NewMovementInput input = Input(kCalendar2024);
    input.compte = "Pro";
    input.accountType = "Checking Pro";
    input.instrument = "Client check";
    input.fields.categoryText = "Ventes";
    input.fields.bankText = "Alpha";
    input.fields.thirdPartyText = "Nouveau";
    input.noMatch = true;

    // Called directly, since the fixture's Save would run Keep and change the lists under test.
    // The question function can be empty because no ledger number is in use yet, so there is
    // nothing to ask.
    const SavedMovement saved = SaveNewMovement(calendar, general, input, Lists(), EntryWords(), {});

    ASSERT_EQ(saved.outcome, EntrySaveOutcome::Saved);
    EXPECT_TRUE(tiers.empty());
    EXPECT_EQ(banks, wxArrayString(1, "Zeta"));
    EXPECT_TRUE(prototypeTiers.empty());
    EXPECT_EQ(saved.added.tiers, wxArrayString(1, "Nouveau"));
    EXPECT_EQ(saved.added.bank, std::optional<wxString>("Alpha"));
    // This must stop the test on failure, as the next two lines read the value and an empty
    // optional has none.
    ASSERT_TRUE(saved.added.prototype.has_value());
    EXPECT_EQ(saved.added.prototype->tier, "Nouveau");
    EXPECT_EQ(saved.added.prototype->bank, "Alpha");

    // A bank the list holds is not named again.
    input.fields.thirdPartyText = "Autre";
    // The second save uses the same input with another third party, so the bank is the point of
    // difference: "Zeta" has been in the list from the start.
    input.fields.bankText = "Zeta";
    EXPECT_FALSE(SaveNewMovement(calendar, general, input, Lists(), EntryWords(), {}).added.bank.has_value());
}

// The question comes before anything is written: on "no" there is no row and no number is taken.
// On "yes" the row is saved with the number it shares, and the list of used numbers does not gain
// a second 412.
TEST_F(EntrySave, TakenLedgerNumberIsAskedAbout)
{
    usedLedgerNumbers.push_back("412");
    NewMovementInput input = Input(kCalendar2024);
    input.fields.ledgerText = "412";
    input.ledgerNumberChanged = true;
    const long long before = LastOrdinal();

    SavedMovement saved = Save(calendar, input, false);
    EXPECT_EQ(saved.outcome, EntrySaveOutcome::LedgerRefused);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
    EXPECT_EQ(LastOrdinal(), before);

    saved = Save(calendar, input, true);
    EXPECT_EQ(saved.outcome, EntrySaveOutcome::Saved);
    // Still 1 and not 2, because Save resets the count at each call.
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(Rows(calendar, "Mouvements")[0].EndsWith("|412||"));
    EXPECT_EQ(usedLedgerNumbers.size(), 1u);

    // The answer stays "no" on purpose: had the question been asked, the save would have been
    // refused.
    input.fields.ledgerText = "413";
    saved = Save(calendar, input, false);
    EXPECT_EQ(saved.outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(questions, 0) << "a free number is not asked about";
    // Once saved, the number joins the used ones, so the next entry with 413 would be asked about.
    EXPECT_EQ(usedLedgerNumbers.Last(), "413");
}

// The highest card of 2024 is 10, so the new member gets 11, written with three digits as
// "2024-011". The 50 of 2023 does not count.
TEST_F(EntrySave, NewThirdPartyOfAnAssociationGetsTheNextCardNumber)
{
    for (const char* card : {"2024-009", "2024-010", "2023-050"}) {
        wxSQLite3Statement insert = association.PrepareStatement("INSERT INTO Tiers (Tier, NCarte) VALUES (?, ?)");
        insert.Bind(1, wxString("Membre ") + card);
        insert.Bind(2, wxString(card));
        insert.ExecuteUpdate();
    }
    NewMovementInput input = Input(kAssociation2024);
    // The fixture's date in May 2024 is before this exercise and would be refused.
    input.dateOperation = input.dateComptabilisation = CivilDate{2024, 10, 1};
    // The blanks around the name test the trimming; the later query finds the third party only by
    // its trimmed name.
    input.fields.thirdPartyText = "  Nouveau Membre ";
    input.noMatch = true;
    // The caller looks the highest number up and hands it in. The save returns the new one, so a
    // caller can go on from 11 without reading the base again.
    input.exercise.highestCardNumber = HighestCardNumber(association, 2024);
    tiers.push_back("Zorro");

    const SavedMovement saved = Save(association, input);

    ASSERT_EQ(saved.outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(saved.tier, "Nouveau Membre");
    EXPECT_EQ(saved.highestCardNumber, 11);
    wxSQLite3ResultSet card = association.ExecuteQuery("SELECT NCarte FROM Tiers WHERE Tier = 'Nouveau Membre'");
    ASSERT_TRUE(card.NextRow());
    EXPECT_EQ(card.GetAsString(0), "2024-011");
    ASSERT_EQ(tiers.size(), 2u);
    // Placed before "Zorro", so the list is kept in order.
    EXPECT_EQ(tiers[0], "Nouveau Membre");
}

// Only an exercise that does not start in January numbers its members here; a new third party of a
// calendar year is stored with card "0".
TEST_F(EntrySave, NewThirdPartyOfACalendarYearHasNoCard)
{
    NewMovementInput input = Input(kCalendar2024);
    input.noMatch = true;
    ASSERT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::Saved);
    wxSQLite3ResultSet card = calendar.ExecuteQuery("SELECT NCarte FROM Tiers WHERE Tier = 'Boulangerie'");
    ASSERT_TRUE(card.NextRow());
    EXPECT_EQ(card.GetAsString(0), "0");
}

// The third party exists with an empty card, so this is an update. The stored form adds the year
// and pads to three digits, 7 becoming "2024-007", while the result keeps the number as typed.
TEST_F(EntrySave, TypedCardNumberIsStoredWithTheExercisesYear)
{
    calendar.ExecuteUpdate("INSERT INTO Tiers (Tier, NCarte) VALUES ('Boulangerie', '')");
    NewMovementInput input = Input(kCalendar2024);
    input.fields.cardText = "7";
    const SavedMovement saved = Save(calendar, input);
    ASSERT_EQ(saved.outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(saved.ncarte, "7");
    wxSQLite3ResultSet card = calendar.ExecuteQuery("SELECT NCarte FROM Tiers WHERE Tier = 'Boulangerie'");
    ASSERT_TRUE(card.NextRow());
    EXPECT_EQ(card.GetAsString(0), "2024-007");
}

// The note is made from the amount: 123456 cents with the comma as separator reads 1234,56. The
// direction C again comes from the instrument lists.
TEST_F(EntrySave, YearEndValueRecordsItsValueAsNote)
{
    NewMovementInput input = Input(kCalendar2024);
    input.instrument = "Year-end value";
    input.fields.amount = Money(123456);
    const SavedMovement saved = Save(calendar, input);
    ASSERT_EQ(saved.outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(saved.note, "Recorded value: 1234,56");
    EXPECT_EQ(saved.debitCredit, "C");
    EXPECT_EQ(saved.montant, Money(123456));
}

// The second save writes another movement but finds third party, instrument and category already
// recorded. Between the two, Save has kept the first one's prototype in the lists, as a caller
// must.
TEST_F(EntrySave, PrototypeIsRecordedOnceForAThirdParty)
{
    NewMovementInput input = Input(kCalendar2024);
    ASSERT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::Saved);
    ASSERT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::Saved);
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MouvementsType WHERE Tier='Boulangerie' AND Instrument='Check' "
                              "AND Categorie='Alimentation'"),
              1);
    ASSERT_EQ(prototypeTiers.size(), 1u);
    EXPECT_EQ(prototypeCategories[0], "Alimentation");
}

// The summary takes the first number and is marked Global; the lines follow in order, marked
// Detail. Durand, as second line, gets the third number. A line keeps its own instrument, amount
// and category but takes the summary's note and its direction, so a line by check is stored as C
// here.
TEST_F(EntrySave, CompositeSummaryAndLinesGoWhereAPlainRowOfItsDateGoes)
{
    for (const bool after : {false, true}) {
        SCOPED_TRACE(after ? "after" : "inside");
        wxSQLite3Database& annual = after ? association : calendar;
        NewMovementInput input = Input(after ? kAssociation2024 : kCalendar2024);
        if (after)
            input.dateOperation = input.dateComptabilisation = CivilDate{2025, 11, 5};
        input.instrument = "Deposit check";
        // The trailing blank belongs to the category and is still there in the expected row.
        input.fields.categoryText = "Dons Groupement ";
        input.fields.amount = Money(3000);
        input.fields.noteText = "Remise 12";
        // The lines add up to the summary: 1000 and 2000 make 3000.
        input.compositeLines = {{input.dateOperation, "Dupont", "Check", Money(1000), "Dons", "", "", "", "Detail", ""},
                                {input.dateOperation, "Durand", "Check", Money(2000), "Dons", "", "", "", "Detail", ""}};
        const long long before = LastOrdinal();

        ASSERT_EQ(Save(annual, input).outcome, EntrySaveOutcome::Saved);

        const std::vector<wxString> rows = Rows(annual, after ? "MouvementsEnAttente" : "Mouvements");
        ASSERT_EQ(rows.size(), 3u);
        const wxString date = StoredDate(input.dateOperation);
        EXPECT_EQ(rows[0], wxString::Format("%lld|A|%s|%s|Deposit check|Boulangerie|C|3000|Dons Groupement ||Remise 12|0|"
                                            "Global|",
                                            before + 1, date, date));
        EXPECT_EQ(rows[2], wxString::Format("%lld|A|%s|%s|Check|Durand|C|2000|Dons||Remise 12|0|Detail|", before + 3,
                                            date, date));
        // The other table stays empty, so no line has strayed from its summary.
        EXPECT_EQ(Rows(annual, after ? "Mouvements" : "MouvementsEnAttente").size(), 0u);
    }
}

// The copies chosen in the Repetition dialog are written with the transaction, numbered in its
// block, and replace the earlier identical pending copies on their dates; a failure of the
// transaction's own row leaves the copies unwritten and the earlier ones in place.
TEST_F(EntrySave, RepetitionCopiesAreWrittenWithTheTransactionOrNotAtAll)
{
    // An earlier copy on the date of the second new one.
    ExecuteMovementInsert(calendar, BuildMouvementInsertText("MouvementsEnAttente", "900", "A", "2024-11-10",
                                                             "2024-11-10", "Check", "Boulangerie", "D", Money(1250),
                                                             "Alimentation", "", "", "0", "", ""));
    // Two copies three months apart: 2024-05-10 leads to 2024-08-10 and 2024-11-10. The second
    // falls on the date of row 900.
    const RepetitionPlan plan =
        PlanRepetition(BakeryRepetition(Money(1250), CivilDate{2024, 5, 10}), 2, 3, CivilDate{2024, 5, 1});
    NewMovementInput input = Input(kCalendar2024);
    // Only the address is kept, so the plan has to live until the last save of the loop.
    input.repetition = &plan;

    // The failing pass comes first, so the second pass also proves that the failure left a base on
    // which the same input can be saved.
    for (const bool fail : {true, false}) {
        SCOPED_TRACE(fail ? "failing" : "saved");
        // The trigger guards Mouvements only. The pending table would accept the copies, so their
        // absence is due to the save undoing or withholding them.
        if (fail)
            calendar.ExecuteUpdate("CREATE TRIGGER NoRows BEFORE INSERT ON Mouvements BEGIN SELECT RAISE(ABORT, 'no'); END");
        else
            calendar.ExecuteUpdate("DROP TRIGGER NoRows");
        // Read again for each pass, so the expected numbers do not depend on whether the failed
        // save used any.
        const long long before = LastOrdinal();
        const SavedMovement saved = Save(calendar, input);
        if (fail) {
            EXPECT_EQ(saved.outcome, EntrySaveOutcome::DatabaseError);
            EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
            // Row 900 is still the only pending one: it was neither removed nor joined by a copy.
            EXPECT_EQ(Rows(calendar, "MouvementsEnAttente"),
                      (std::vector<wxString>{"900|A|2024-11-10|2024-11-10|Check|Boulangerie|D|1250|Alimentation|||0||"}));
            continue;
        }
        ASSERT_EQ(saved.outcome, EntrySaveOutcome::Saved);
        // Counts the copies without the transaction itself, hence 2 while three numbers are used.
        EXPECT_EQ(saved.repetitionCopies, 2);
        EXPECT_EQ(LastOrdinal(), before + 3) << "one block for the row and its copies";
        EXPECT_EQ(Rows(calendar, "Mouvements"),
                  (std::vector<wxString>{wxString::Format(
                      "%lld|A|2024-05-10|2024-05-10|Check|Boulangerie|D|1250|Alimentation|||0||", before + 1)}));
        // Both copies are pending although their dates lie inside the exercise, where a plain row
        // would go to Mouvements. Row 900 is gone and its date now belongs to the second copy,
        // which keeps a single payment on that day.
        EXPECT_EQ(Rows(calendar, "MouvementsEnAttente"),
                  (std::vector<wxString>{
                      wxString::Format("%lld|A|2024-08-10|2024-08-10|Check|Boulangerie|D|1250|Alimentation|||0||",
                                       before + 2),
                      wxString::Format("%lld|A|2024-11-10|2024-11-10|Check|Boulangerie|D|1250|Alimentation|||0||",
                                       before + 3)}));
    }
}

// Composite mode records the prototype's category in its stored form, not as the interface shows it.
TEST_F(EntrySave, CompositeModeStoresThePrototypesCategoryInEnglish)
{
    // Added at the same position in both lists, since the stored form is found through the
    // position of the shown one.
    termsEnglish.push_back("Grouped debits");
    termsDisplay.push_back(U8Entry("Débits groupés"));
    calendar.ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) "
                           "VALUES ('Boulangerie', 'Check', 'Alimentation', '')");
    // The list has to agree with the row just inserted, so that the third party counts as one that
    // already has a prototype.
    prototypeTiers.push_back("Boulangerie");
    NewMovementInput input = Input(kCalendar2024);
    input.compositeMode = true;
    input.fields.categoryText = U8Entry("Débits groupés");
    input.compositeLines = {{input.dateOperation, "Dupont", "Check", Money(1250), "Alimentation", "", "", "", "Detail", ""}};
    ASSERT_EQ(Save(calendar, input).outcome, EntrySaveOutcome::Saved);
    // Storing the shown term would give 0 here, as the query looks for the English one.
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MouvementsType WHERE Tier = 'Boulangerie' AND "
                              "Categorie = 'Grouped debits'"),
              1);
}

} // namespace
