// Repeating a transaction: the copies' dates, the count to December, and the writer on real bases.
#include <gtest/gtest.h>

#include "entry/entry_fixture.h"
#include "entry/repetition.h"
#include "store/text_dates.h"
#include "support/base_dump.h"

namespace {

TEST(RepetitionCount, TypedTexts)
{
    struct Case {
        const char* text;
        bool number;
        long count;
    };
    // A field that is empty or holds only a sign counts as 0, so half-typed text is no error. A
    // blank, a decimal point, a letter or a number too large for the type makes the text no number
    // at all. Negative counts are read as they are; the writer turns them into nothing to write.
    const Case cases[] = {{"", true, 0},   {"3", true, 3},    {"+4", true, 4},  {"-2", true, -2},
                          {"+", true, 0},  {"-", true, 0},    {"3a", false, 0}, {"1.5", false, 0},
                          {" 3", false, 0}, {"99999999999999999999", false, 0}};
    for (const Case& c : cases) {
        // A value that no case expects, so a reader that accepts a text without setting the count
        // is noticed.
        long count = -99;
        EXPECT_EQ(ReadRepetitionCount(c.text, count), c.number) << c.text;
        // For a refused text the count is left unchecked, so callers must look at the result
        // first.
        if (c.number) {
            EXPECT_EQ(count, c.count) << c.text;
        }
    }
}

TEST(RepetitionDates, CopiesCountFromTheTransactionDate)
{
    struct Case {
        const char* date;
        int count, spacing;
        const char* today;
        std::vector<std::pair<wxString, bool>> expected; // date, past
    };
    // Each copy is counted from the transaction's date, not from the copy before it: 31 January
    // gives 29 February, then 31 March again and not 29 March. A day is only shortened when the
    // month lacks it and is never pushed to the month's end, so 28 February 2023 plus 12 months is
    // 28 February 2024, not the 29th.
    const Case cases[] = {
        {"2024-01-31", 3, 1, "2024-01-15", {{"2024-02-29", false}, {"2024-03-31", false}, {"2024-04-30", false}}},
        {"2024-11-15", 2, 3, "2024-11-15", {{"2025-02-15", false}, {"2025-05-15", false}}},
        {"15-11-2024", 2, 3, "2024-11-15", {{"2025-02-15", false}, {"2025-05-15", false}}},
        // A copy dated today is written, earlier ones are skipped.
        {"2024-01-10", 3, 1, "2024-03-10", {{"2024-02-10", true}, {"2024-03-10", false}, {"2024-04-10", false}}},
        {"2023-02-28", 1, 12, "2024-01-01", {{"2024-02-28", false}}},
    };
    for (const Case& c : cases) {
        // Read as the entry dialog hands its dates over.
        const auto copies = RepetitionCopyDates(ReadEitherOrderDate(c.date), ReadEitherOrderDate(c.date), c.count,
                                                c.spacing, *ReadStoredDate(c.today));
        // The loop indexes both lists together, so their sizes must agree first.
        ASSERT_EQ(copies.size(), c.expected.size()) << c.date;
        for (size_t i = 0; i < copies.size(); ++i) {
            EXPECT_EQ(StoredDate(copies[i].dateOperation), c.expected[i].first) << c.date << " copy " << i;
            // Past copies stay in the list with a mark; it is for the writer to skip and report
            // them.
            EXPECT_EQ(copies[i].past, c.expected[i].second) << c.date << " copy " << i;
        }
    }
    // The operation date decides: without it there are no copies, even though the accounting date
    // is valid.
    EXPECT_TRUE(RepetitionCopyDates(ReadEitherOrderDate("not a date"), CivilDate{2024, 1, 1}, 3, 1,
                                    CivilDate{2024, 1, 1})
                    .empty());
}

// Fixture for the writer. It builds a plain request and a transfer, plants rows directly in the
// base, and reads the pending table back as text.
class Repetition : public EntryBases {
protected:
    // A rent of 65000 from account A on 10 March 2024. With a spacing of one month its copies fall
    // on 10 April, 10 May and so on, dates that many tests below rely on.
    RepetitionRequest Rent() const
    {
        RepetitionRequest request;
        request.compte = "A";
        request.tier = "Landlord";
        request.instrument = "Check";
        request.debitCredit = "D";
        request.montant = Money(65000);
        request.categorie = "Rent";
        request.note = "monthly";
        request.dateOperation = CivilDate{2024, 3, 10};
        request.dateComptabilisation = CivilDate{2024, 3, 10};
        // The request points at the fixture's lists and does not own them, so it must not outlive
        // the fixture.
        request.termsDisplay = &termsDisplay;
        request.termsEnglish = &termsEnglish;
        request.transferCategory = U8Entry("Virement de compte à compte");
        return request;
    }

    // The rent turned into a transfer from A to B, with its category in displayed wording. The
    // tests expect it back in the stored wording, "Account to account transfer".
    RepetitionRequest Transfer() const
    {
        RepetitionRequest request = Rent();
        request.tier = "B";
        request.instrument = "Transfer sent";
        request.categorie = U8Entry("Virement de compte à compte");
        return request;
    }

    // Dated with the text given, as an old row may hold one that is no date.
    void AddMovement(const wxString& date, const RepetitionRequest& r, const wxString& table = "Mouvements")
    {
        // The count is static and runs on from one test to the next in the same process, so no
        // test may assume a given number; those that need it read it back from the base.
        static int ordinal = 1000;
        // Only the account, third party, category and note come from the request. The instrument,
        // direction and amount are fixed to those of Rent, so the row matches copies of a rent and
        // not those of a transfer.
        ExecuteMovementInsert(calendar, BuildMouvementInsertText(table, wxString::Format("%d", ++ordinal), r.compte,
                                                                 RowDay::FromStored(date), RowDay::FromStored(date),
                                                                 "Check", r.tier, "D", Money(65000), r.categorie, "",
                                                                 r.note, "0", "", ""));
    }

    // Joins the chosen columns with bars, by account and date. Rows alike in both have no promised
    // order, so a test may only have such ties between rows that read the same.
    std::vector<wxString> Pending(const char* columns = "Compte, DateOperation, Instrument, Tier, DebitCredit, "
                                                        "Montant, Categorie")
    {
        std::vector<wxString> rows;
        wxSQLite3ResultSet result = calendar.ExecuteQuery(wxString("SELECT ") + columns +
                                                          " FROM MouvementsEnAttente ORDER BY Compte, DateOperation");
        while (result.NextRow()) {
            wxString row;
            for (int i = 0; i < result.GetColumnCount(); ++i)
                row += (i ? "|" : "") + result.GetAsString(i);
            rows.push_back(row);
        }
        return rows;
    }
};

TEST_F(Repetition, CountToTheEndOfTheYear)
{
    RepetitionRequest december = Rent();
    december.dateOperation = CivilDate{2024, 12, 5};
    // From December no month of the year is left.
    EXPECT_EQ(CountToEndOfYear(calendar, december, 1).count, 0);

    // Nothing similar is stored yet, so the spacing asked for is used: from March, every 3 months
    // gives June, September and December.
    const YearEndCount quarterly = CountToEndOfYear(calendar, Rent(), 3);
    EXPECT_EQ(quarterly.count, 3);
    EXPECT_EQ(quarterly.spacing, 3);
    EXPECT_FALSE(quarterly.learned);

    // Two similar rows teach the spacing, March to May being 2 months. They are added latest
    // first, so the result cannot depend on the order of insertion.
    AddMovement("2024-05-10", Rent());
    AddMovement("2024-03-10", Rent());
    // The learned spacing replaces the 1 asked for, and counting starts from the latest row, 10
    // May, not from the request's 10 March: July, September and November make 3.
    const YearEndCount learned = CountToEndOfYear(calendar, Rent(), 1);
    EXPECT_TRUE(learned.learned);
    EXPECT_EQ(learned.spacing, 2);
    EXPECT_EQ(learned.count, 3);
    ASSERT_TRUE(learned.dateOperation.has_value());
    EXPECT_EQ(StoredDate(*learned.dateOperation), "2024-05-10");
    // The count, spacing and start dates belong together: using the learned count with the
    // request's own date would give other months.
    const auto copies = RepetitionCopyDates(learned.dateOperation, learned.dateComptabilisation, learned.count,
                                            learned.spacing, CivilDate{2024, 1, 1});
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(StoredDate(copies[0].dateOperation), "2024-07-10");
    EXPECT_EQ(StoredDate(copies[1].dateOperation), "2024-09-10");
    EXPECT_EQ(StoredDate(copies[2].dateOperation), "2024-11-10");
}

TEST_F(Repetition, SpacingIsCountedAcrossTheYearEnd)
{
    RepetitionRequest request = Rent();
    request.tier = "Club";
    // December 2024 to January 2025 is 1 month. Subtracting month numbers without the year would
    // give -11.
    AddMovement("2024-12-20", request);
    AddMovement("2025-01-20", request);
    const YearEndCount learned = CountToEndOfYear(calendar, request, 3);
    EXPECT_TRUE(learned.learned);
    EXPECT_EQ(learned.spacing, 1);
    // The year filled is that of the latest row, 2025: from January, the months February to
    // December make 11.
    EXPECT_EQ(learned.count, 11);
}

TEST_F(Repetition, WritesCopiesAndReplacesTheEarlierOnes)
{
    // Copies on 10 April, 10 May and 10 June, numbered 1, 2 and 3.
    const RepetitionResult first = WriteRepetition(calendar, general, Rent(), 3, 1, CivilDate{2024, 1, 1});
    EXPECT_EQ(first.outcome, RepetitionOutcome::Written);
    EXPECT_EQ(first.written, 3);
    RepetitionRequest again = Rent();
    again.montant = Money(65000);
    // Every 3 months from March gives 10 June and 10 September, numbered 4 and 5. Only June
    // coincides with a copy of the first run.
    const RepetitionResult second = WriteRepetition(calendar, general, again, 2, 3, CivilDate{2024, 1, 1});
    EXPECT_EQ(second.written, 2);
    // The copy of 10 June is replaced; those of April and May are no copies of this run and stay.
    const std::vector<wxString> expected = {
        "A|2024-04-10|Check|Landlord|D|65000|Rent",
        "A|2024-05-10|Check|Landlord|D|65000|Rent",
        "A|2024-06-10|Check|Landlord|D|65000|Rent",
        "A|2024-09-10|Check|Landlord|D|65000|Rent",
    };
    EXPECT_EQ(Pending(), expected);
    // Listed by date: number 3, the first copy of June, has given way to number 4, so a replaced
    // row's number is not used again.
    EXPECT_EQ(Pending("Ordinal"), (std::vector<wxString>{"1", "2", "4", "5"}));
    EXPECT_EQ(LastOrdinal(), 5);
}

TEST_F(Repetition, RealPendingTransactionsAlikeSurvive)
{
    // Alike in every value but their dates: the transaction itself kept among the pending rows,
    // and the same rent due on another day.
    AddMovement("2024-03-10", Rent(), "MouvementsEnAttente");
    AddMovement("2024-04-25", Rent(), "MouvementsEnAttente");
    // On a copy's date twice: the copy replaces one of them, the other is a transaction of its own.
    AddMovement("2024-05-10", Rent(), "MouvementsEnAttente");
    AddMovement("2024-05-10", Rent(), "MouvementsEnAttente");
    // The numbers are read back because AddMovement's count depends on the tests run before.
    const int lower = Count(calendar, "SELECT MIN(Ordinal) FROM MouvementsEnAttente WHERE DateOperation = '2024-05-10'");
    const int higher = Count(calendar, "SELECT MAX(Ordinal) FROM MouvementsEnAttente WHERE DateOperation = '2024-05-10'");
    // Copies are due on 10 April and 10 May; the rows of 10 March and 25 April lie on no copy's
    // date.
    WriteRepetition(calendar, general, Rent(), 2, 1, CivilDate{2024, 1, 1});
    // The lower number is the one replaced.
    EXPECT_EQ(Count(calendar, wxString::Format("SELECT COUNT(*) FROM MouvementsEnAttente WHERE Ordinal IN (%d, %d)",
                                               lower, higher)),
              1);
    // One copy replaces at most one row, so the second of the two twins remains.
    EXPECT_EQ(Count(calendar, wxString::Format("SELECT COUNT(*) FROM MouvementsEnAttente WHERE Ordinal = %d", higher)),
              1);
    const std::vector<wxString> expected = {
        "A|2024-03-10|Check|Landlord|D|65000|Rent", "A|2024-04-10|Check|Landlord|D|65000|Rent",
        "A|2024-04-25|Check|Landlord|D|65000|Rent", "A|2024-05-10|Check|Landlord|D|65000|Rent",
        "A|2024-05-10|Check|Landlord|D|65000|Rent",
    };
    // Four rows planted, one replaced, two copies written: five remain.
    EXPECT_EQ(Pending(), expected);
}

TEST_F(Repetition, ATransferAgainKeepsTheFirstTransferWholeBesideItsCopies)
{
    // The first transfer, dated after the display cut-off, waits among the pending rows with its
    // mirror; the same transfer entered again is repeated over the same months.
    RepetitionRequest transfer = Transfer();
    // The last day of a month, so the copies fall on 31 January, 28 February and 31 March 2025.
    transfer.dateOperation = CivilDate{2024, 12, 31};
    transfer.dateComptabilisation = CivilDate{2024, 12, 31};
    // Written with the stored wording and the same note as the request, so the date is the one
    // thing that keeps this row from being taken for an earlier copy.
    MovementRow sent;
    sent.Ordinal = "900";
    sent.Compte = "A";
    sent.DateOperation = CivilDate{2024, 12, 31};
    sent.DateComptabilisation = sent.DateOperation;
    sent.Instrument = "Transfer sent";
    sent.Tier = "B";
    sent.DebitCredit = "D";
    sent.Montant = Money(65000);
    sent.Categorie = "Account to account transfer";
    sent.Note = "monthly";
    sent.NumGrandLivre = "0";
    ExecuteMovementInsert(calendar, BuildMouvementInsert("MouvementsEnAttente", sent));
    // The mirror swaps account and third party and turns the debit into a credit; the rest is the
    // same.
    MovementRow received = sent;
    received.Ordinal = "901";
    received.Compte = "B";
    received.Tier = "A";
    received.Instrument = "Transfer received";
    received.DebitCredit = "C";
    ExecuteMovementInsert(calendar, BuildMouvementInsert("MouvementsEnAttente", received));
    WriteRepetition(calendar, general, transfer, 3, 1, CivilDate{2024, 1, 1});
    // The second run must replace the copies of the first along with their mirrors, or each date
    // would hold two of them.
    WriteRepetition(calendar, general, transfer, 3, 1, CivilDate{2024, 1, 1});
    // Four rows for each account: the first transfer and three copies.
    EXPECT_EQ(Pending("Compte, DateOperation, DebitCredit"),
              (std::vector<wxString>{"A|2024-12-31|D", "A|2025-01-31|D", "A|2025-02-28|D", "A|2025-03-31|D",
                                     "B|2024-12-31|C", "B|2025-01-31|C", "B|2025-02-28|C", "B|2025-03-31|C"}));
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MouvementsEnAttente WHERE Ordinal IN (900, 901)"), 2);
}

TEST_F(Repetition, ATransferCopyIsADebitWhateverDirectionItCameWith)
{
    RepetitionRequest transfer = Transfer();
    // With no direction given, the copy is still a debit of the request's account and its mirror a
    // credit of the other one.
    transfer.debitCredit.clear();
    WriteRepetition(calendar, general, transfer, 1, 1, CivilDate{2024, 1, 1});
    EXPECT_EQ(Pending("Compte, DebitCredit"), (std::vector<wxString>{"A|D", "B|C"}));
}

// A transfer is told by its accounts, not its category: a loan's transfer repeats with its mirrors,
// and repeated from the receiving account its copies are credits, their mirrors debits sent back.
TEST_F(Repetition, TransferCopiesAreToldByTheirAccountsAndKeepTheirDirection)
{
    // Deciding whether a request is a transfer needs the accounts declared in the base; Landlord
    // is not among them, so the rent is none.
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('A', 'Loan'), ('B', 'Checking')");
    RepetitionRequest loan = Transfer();
    // This category is not the request's transferCategory, so the flag set below is what marks the
    // copies as a transfer.
    loan.categorie = "Loan acct to current acct";
    EXPECT_FALSE(IsAccountTransfer(calendar, Rent()));
    loan.transfer = IsAccountTransfer(calendar, loan);
    EXPECT_TRUE(loan.transfer);
    WriteRepetition(calendar, general, loan, 1, 1, CivilDate{2024, 1, 1});
    // The same transfer seen from B, which receives it: account and third party are swapped and
    // the direction is a credit.
    RepetitionRequest received = loan;
    received.compte = "B";
    received.tier = "A";
    received.instrument = "Transfer received";
    received.debitCredit = "C";
    // A different day of the month keeps these copies from replacing those of the first run.
    received.dateOperation = received.dateComptabilisation = CivilDate{2024, 3, 20};
    received.transfer = IsAccountTransfer(calendar, received);
    WriteRepetition(calendar, general, received, 1, 1, CivilDate{2024, 1, 1});
    // Whichever side was repeated, A is debited and B credited on both dates; a direction forced
    // to debit would have reversed the rows of 20 April.
    EXPECT_EQ(Pending(), (std::vector<wxString>{
                             "A|2024-04-10|Transfer sent|B|D|65000|Loan acct to current acct",
                             "A|2024-04-20|Transfer sent|B|D|65000|Loan acct to current acct",
                             "B|2024-04-10|Transfer received|A|C|65000|Loan acct to current acct",
                             "B|2024-04-20|Transfer received|A|C|65000|Loan acct to current acct",
                         }));
}

TEST_F(Repetition, TransferCopiesCarryMirrorsInStoredForm)
{
    WriteRepetition(calendar, general, Transfer(), 2, 1, CivilDate{2024, 1, 1});
    // Running it again has to find the earlier rows by their stored wording although the request
    // carries the displayed one. The result is four rows and not eight, and `written` counts the
    // two copies without their mirrors.
    const RepetitionResult result = WriteRepetition(calendar, general, Transfer(), 2, 1, CivilDate{2024, 1, 1});
    EXPECT_EQ(result.written, 2);
    const std::vector<wxString> expected = {
        "A|2024-04-10|Transfer sent|B|D|65000|Account to account transfer",
        "A|2024-05-10|Transfer sent|B|D|65000|Account to account transfer",
        "B|2024-04-10|Transfer received|A|C|65000|Account to account transfer",
        "B|2024-05-10|Transfer received|A|C|65000|Account to account transfer",
    };
    EXPECT_EQ(Pending(), expected);
}

TEST_F(Repetition, PastCopiesAreSkippedAndReplaceNothing)
{
    // An identical row on the date of the first copy: it would be replaced if that copy were
    // written.
    AddMovement("2024-04-10", Rent(), "MouvementsEnAttente");
    // With today on 10 June, the copies of April and May are past and only June, dated today, is
    // written. The replacement has to be skipped with its copy, or the April row would vanish with
    // nothing in its place.
    const RepetitionResult result = WriteRepetition(calendar, general, Rent(), 3, 1, CivilDate{2024, 6, 10});
    EXPECT_EQ(result.written, 1);
    std::vector<wxString> pastDates;
    for (const CivilDate& date : result.pastDates)
        pastDates.push_back(StoredDate(date));
    EXPECT_EQ(pastDates, (std::vector<wxString>{"2024-04-10", "2024-05-10"}));
    EXPECT_EQ(Pending(), (std::vector<wxString>{"A|2024-04-10|Check|Landlord|D|65000|Rent",
                                                "A|2024-06-10|Check|Landlord|D|65000|Rent"}));

    // When each copy is past the outcome is still Written, with a count of 0: there was nothing to
    // do, which is no failure.
    const RepetitionResult none = WriteRepetition(calendar, general, Rent(), 1, 1, CivilDate{2024, 12, 31});
    EXPECT_EQ(none.outcome, RepetitionOutcome::Written);
    EXPECT_EQ(none.written, 0);
    EXPECT_EQ(Pending().size(), 2u);
}

TEST_F(Repetition, NamesWithQuotesAreStoredAndMatched)
{
    // An apostrophe in the account, the third party and the note, as each is both stored and
    // compared when looking for an earlier copy.
    RepetitionRequest request = Rent();
    request.compte = U8Entry("L'épargne");
    request.tier = "O'Brien";
    request.note = "it's due";
    // Numbers 1 for April and 2 for May; the next run writes April alone as number 3 in place of
    // number 1.
    WriteRepetition(calendar, general, request, 2, 1, CivilDate{2024, 1, 1});
    WriteRepetition(calendar, general, request, 1, 1, CivilDate{2024, 1, 1});
    // The April copy is matched and replaced, the May one kept.
    EXPECT_EQ(Pending("Compte, Tier, Note, Ordinal"),
              (std::vector<wxString>{U8Entry("L'épargne|O'Brien|it's due|3"), U8Entry("L'épargne|O'Brien|it's due|2")}));
}

TEST_F(Repetition, NothingIsWrittenForANonPositiveCount)
{
    // The row lies on the date of a first copy, so a replacement made without a copy to write
    // would show.
    AddMovement("2024-04-10", Rent(), "MouvementsEnAttente");
    for (int count : {0, -2}) {
        EXPECT_EQ(WriteRepetition(calendar, general, Rent(), count, 1, CivilDate{2024, 1, 1}).written, 0);
        EXPECT_EQ(Pending().size(), 1u);
    }
}

TEST_F(Repetition, AFailureOnTheLastCopyLeavesTheBaseAsItWas)
{
    AddMovement("2024-04-10", Rent(), "MouvementsEnAttente");
    // The trigger lets April and May through and refuses June, so the failure comes with copies
    // already written and the planted April row already replaced.
    calendar.ExecuteUpdate("CREATE TRIGGER Refuse BEFORE INSERT ON MouvementsEnAttente WHEN NEW.DateOperation = "
                           "'2024-06-10' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const std::string before = DumpBase(calendar);
    const RepetitionResult result = WriteRepetition(calendar, general, Rent(), 3, 1, CivilDate{2024, 1, 1});
    EXPECT_EQ(result.outcome, RepetitionOutcome::DatabaseError);
    // The whole base is compared as text, which also covers the replaced row coming back with its
    // own number.
    EXPECT_EQ(DumpBase(calendar), before);
    EXPECT_FALSE(calendar.GetAutoCommit() == false);
}

TEST_F(Repetition, NoNumbersStopsBeforeAnyWrite)
{
    AddMovement("2024-04-10", Rent(), "MouvementsEnAttente");
    // Without this table no number can be given. The numbering must fail before the transaction
    // touches the annual base, planted row included.
    general.ExecuteUpdate("DROP TABLE Ordinals");
    const std::string before = DumpBase(calendar);
    EXPECT_EQ(WriteRepetition(calendar, general, Rent(), 2, 1, CivilDate{2024, 1, 1}).outcome,
              RepetitionOutcome::OrdinalFailure);
    EXPECT_EQ(DumpBase(calendar), before);
}

} // namespace

namespace {

TEST_F(Repetition, AccountingDateMovesWithItsCopy)
{
    RepetitionRequest request = Rent();
    request.dateComptabilisation = CivilDate{2024, 3, 31};
    // Each date is moved from its own original: the accounting date of 31 March gives 30 April and
    // then 31 May, while the operation date keeps its 10th.
    WriteRepetition(calendar, general, request, 2, 1, CivilDate{2024, 1, 1});
    // The copies also start with no ledger number, "0", and with the last two columns blank.
    EXPECT_EQ(Pending("DateOperation, DateComptabilisation, NumGrandLivre, Rapprochement, Nature"),
              (std::vector<wxString>{"2024-04-10|2024-04-30|0||", "2024-05-10|2024-05-31|0||"}));
}

// A stored date that reads as none is nobody's copy: a pending row holding one is left by the
// copies written around it, and an entry dated with one repeats nothing.
TEST_F(Repetition, AStoredDateThatReadsAsNoneIsLeftAlone)
{
    struct Case {
        const char* stored;
        std::vector<wxString> pending; // after copies on 28 February and 30 March
    };
    // The expected lists are in text order, as the base sorts these dates: the empty text comes
    // first, "2026-02" before "2026-02-28", and "2026-02-30" between the two copies.
    const Case cases[] = {
        {"", {"|", "2026-02-28|2026-02-28", "2026-03-30|2026-03-30"}},
        {"2026-02", {"2026-02|2026-02", "2026-02-28|2026-02-28", "2026-03-30|2026-03-30"}},
        {"2026-02-30", {"2026-02-28|2026-02-28", "2026-02-30|2026-02-30", "2026-03-30|2026-03-30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case starts from an empty pending table, since the copies of the previous one would
        // mix with its own.
        calendar.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        AddMovement(c.stored, Rent(), "MouvementsEnAttente");
        RepetitionRequest request = Rent();
        request.dateOperation = ReadEitherOrderDate(c.stored);
        request.dateComptabilisation = ReadEitherOrderDate(c.stored);
        // The operation date reads as none, so the run is refused before anything is written; the
        // exact list checked at the end would show any stray row.
        EXPECT_EQ(WriteRepetition(calendar, general, request, 2, 1, CivilDate{2026, 1, 1}).outcome,
                  RepetitionOutcome::BadDate);
        // From 30 January the copies fall on 28 February, shortened to the month, and on 30 March.
        // The planted row has the same values otherwise, so only its unreadable date keeps it from
        // being replaced.
        request.dateOperation = request.dateComptabilisation = CivilDate{2026, 1, 30};
        EXPECT_EQ(WriteRepetition(calendar, general, request, 2, 1, CivilDate{2026, 1, 1}).written, 2);
        EXPECT_EQ(Pending("DateOperation, DateComptabilisation"), c.pending);
    }
}

// An old row's accounting date that cannot be read ("2024-03", blank) leaves the copies' blank,
// as it always did; their operation dates still move.
TEST_F(Repetition, AnUnreadableAccountingDateLeavesTheCopiesBlank)
{
    for (const char* stored : {"2024-03", "", "2026-02-30"}) {
        calendar.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        RepetitionRequest request = Rent();
        // Only the accounting date is unreadable here. Unlike an unreadable operation date, it
        // does not stop the run.
        request.dateComptabilisation = ReadEitherOrderDate(stored);
        WriteRepetition(calendar, general, request, 1, 1, CivilDate{2024, 1, 1});
        // Nothing follows the bar: the accounting date is stored blank and is neither guessed from
        // the operation date nor copied from the old text.
        EXPECT_EQ(Pending("DateOperation, DateComptabilisation"), (std::vector<wxString>{"2024-04-10|"})) << stored;
    }
}

} // namespace
