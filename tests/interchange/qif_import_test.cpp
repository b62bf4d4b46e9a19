// The QIF import run on real bases: rows, account, names, codes, all-or-nothing, earlier years.
#include <gtest/gtest.h>

#include "interchange/qif_import_fixture.h"
#include <wx/filefn.h>

#include "store/general_base.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "support/values.h"

namespace {

// The two records net 300.00 - 50.00 = 250.00, the 25000 by which the tests below expect an
// opening balance to fall. Payee, category and memo each carry a quote, which would end an SQL
// literal early if the text were pasted in unescaped. The second record alone has an N code, so an
// import either finds a meaning stored for CHK or has to ask for one.
const char* const kTwoRecords = "!Type:Bank\n"
                                "D3/1/25\nT300.00\nPO'Brien's shop\nLHome:D'Art\nMit's paid\n^\n"
                                "D3/2/25\nT-50.00\nPGrocer\nLFood\nNCHK\n^\n";

} // namespace

TEST(QifExercise, TakesFourDigitsOrTwoYears)
{
    // A range is known by its first year: "2024-2025" gives 2024. Text that is not a whole year or
    // two whole years joined by a dash gives 0, so a year of 0 goes with a refusal by
    // IsExerciseText.
    const struct {
        const char* text;
        bool valid;
        int year;
    } cases[] = {{"2025", true, 2025}, {"2024-2025", true, 2024}, {"202", false, 0}, {"20245", false, 0},
                 {"2024-25", false, 0}, {"2024-202x", false, 0}, {"abcd", false, 0}, {"", false, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(IsExerciseText(c.text), c.valid) << c.text;
        EXPECT_EQ(ExerciseYearOf(c.text), c.year) << c.text;
    }
}

TEST_F(QifImportFixture, ChoosesTheDisplayedBaseOnlyForItsOwnYear)
{
    // The year asked for is the displayed one, so the rows and the reference tables are both
    // reached through the base already open.
    const QifBases same = ChooseQifBases(folder.Path(), "Ravelund", "2025", "2025", "");
    EXPECT_TRUE(same.targetIsDisplayed);
    EXPECT_TRUE(same.referenceIsDisplayed);
    // For another year the target is that year's own file, while the reference, where the code
    // meanings are kept, remains the displayed base.
    const QifBases earlier = ChooseQifBases(folder.Path(), "Ravelund", "2024", "2025", "");
    EXPECT_FALSE(earlier.targetIsDisplayed);
    EXPECT_EQ(earlier.targetFile, File("2024"));
    EXPECT_TRUE(earlier.referenceIsDisplayed);
    // With "2026" as the last argument the reference moves as well: it is the 2026 file, although
    // 2025 is the one displayed.
    const QifBases next = ChooseQifBases(folder.Path(), "Ravelund", "2026", "2025", "2026");
    EXPECT_EQ(next.targetFile, File("2026"));
    EXPECT_EQ(next.referenceFile, File("2026"));
}

// The rows added to an account are offset in its opening balance, so the balance it ends on does
// not move: 75000 + 30000 - 5000 = 100000, as before the import. The years before must then close
// where 2025 now opens, so they are lowered by the same 25000.
TEST_F(QifImportFixture, ExistingAccountKeepsItsFinalBalanceAndEarlierYearsFollow)
{
    // The three years open at the same figure and hold no rows, so each closes where the next one
    // opens. The correction has to keep that chain.
    for (const char* year : {"2023", "2024", "2025"})
        AddAccount(year, "Bank", 100000);
    // The meaning of CHK is stored beforehand, so the import has nothing to ask and the list of
    // questions stays empty.
    Exec("2025", "INSERT INTO QuickenTransactionCodes (CodeQuicken, CodeRV) VALUES ('CHK', 'Check')");
    const QifImportOutcome outcome = Import(kTwoRecords, "2025", "Bank");
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    EXPECT_EQ(outcome.inserted, 2);
    EXPECT_TRUE(outcome.accountExisted);
    EXPECT_EQ(outcome.netTotal, 25000_cents);
    EXPECT_TRUE(asked.empty());
    // The amount is stored without a sign, the direction being in DebitCredit: -50.00 becomes D
    // and 5000. A record without an N line gets the instrument Unspecified, and CHK becomes Check
    // through the stored code.
    EXPECT_EQ(Rows("2025", "SELECT Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
                           "Montant, Categorie, Rapprochement, Note, Nature FROM Mouvements ORDER BY Ordinal"),
              "Bank,2025-03-01,2025-03-01,Unspecified,O'Brien's shop,C,30000,Home:D'Art,R,it's paid,|"
              "Bank,2025-03-02,2025-03-02,Check,Grocer,D,5000,Food,R,,");
    // 100000 - 25000 = 75000: the net of the import is taken off the opening balance.
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte='Bank'"), "75000");
    EXPECT_EQ(Rows("2025", "SELECT Categorie FROM Categories ORDER BY Categorie"), "Food|Home:D'Art");
    EXPECT_EQ(Rows("2025", "SELECT Tier FROM Tiers ORDER BY Tier"), "Grocer|O'Brien's shop");

    // The numbers came as one block from the general base.
    const wxString ordinals = Rows("2025", "SELECT Ordinal FROM Mouvements ORDER BY Ordinal");
    // The first number depends on what the general base has given out already, so it is read back,
    // and only the step of one between the two rows is fixed.
    long long first = 0;
    ASSERT_TRUE(ordinals.BeforeFirst('|').ToLongLong(&first));
    EXPECT_EQ(ordinals, wxString::Format("%lld|%lld", first, first + 1));

    // The earlier years were lowered with the import.
    EXPECT_FALSE(outcome.correctionsPending);
    // These queries need no filter on the account, as Bank is the one account added to these
    // bases.
    EXPECT_EQ(Rows("2023", "SELECT SoldeInitial FROM ComptesCourants"), "75000");
    EXPECT_EQ(Rows("2024", "SELECT SoldeInitial FROM ComptesCourants"), "75000");
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants"), "75000");
}

TEST_F(QifImportFixture, StoresTextsBeyondAsciiAsWritten)
{
    AddAccount("2025", "Bank", 0);
    // The two files spell the same words in different bytes. The byte E9 followed by a line end is
    // no valid UTF-8 sequence, which is what sends the second file to Windows-1252, where E9 is
    // the accented e and 80 the euro sign.
    const struct {
        const char* file;
        const char* stored; // UTF-8
    } cases[] = {
        // Two-, three- and four-byte characters.
        {"!Type:Bank\nD3/1/25\nT1.00\nPCaf\xC3\xA9\nL\xC3\x89picerie\nM5 \xE2\x82\xAC \xF0\x9F\x8D\x9E\n^\n",
         "Caf\xC3\xA9,\xC3\x89picerie,5 \xE2\x82\xAC \xF0\x9F\x8D\x9E"},
        // Not UTF-8: read as Windows-1252.
        {"!Type:Bank\nD3/1/25\nT1.00\nPCaf\xE9\nL\xC9picerie\nM5 \x80\n^\n",
         "Caf\xC3\xA9,\xC3\x89picerie,5 \xE2\x82\xAC"},
    };
    for (const auto& c : cases) {
        // The rows of the pass before are removed so that the query below returns the one row of
        // this file.
        Exec("2025", "DELETE FROM Mouvements");
        const QifImportOutcome outcome = Import(c.file, "2025", "Bank");
        ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
        EXPECT_EQ(Rows("2025", "SELECT Tier, Categorie, Note FROM Mouvements"), wxString::FromUTF8(c.stored))
            << c.stored;
    }
    // Tiers is not emptied between the passes. One name coming back shows that both encodings gave
    // the same text; a wrong decoding would leave a second third party here.
    EXPECT_EQ(Rows("2025", "SELECT Tier FROM Tiers WHERE Tier LIKE 'Caf%'"), wxString::FromUTF8("Caf\xC3\xA9"));
}

// Each import lowers the chain by its own net, starting from what the one before left: 100000,
// then 75000, then 50000. The same file is imported twice and its rows are stored twice, as
// nothing here treats them as duplicates.
TEST_F(QifImportFixture, TwoImportsCorrectEarlierYearsTwice)
{
    for (const char* year : {"2023", "2024", "2025"})
        AddAccount(year, "Bank", 100000);
    answers["CHK"] = "Check";
    for (int k = 0; k < 2; ++k) {
        const QifImportOutcome outcome = Import(kTwoRecords, "2025", "Bank");
        ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    }
    // The question is put once for two imports, because the answer is written to
    // QuickenTransactionCodes and found there by the second run.
    EXPECT_EQ(asked, std::vector<wxString>{"CHK"}); // stored after the first import
    EXPECT_EQ(Rows("2025", "SELECT CodeQuicken, CodeRV FROM QuickenTransactionCodes"), "CHK,Check");
    EXPECT_EQ(Rows("2023", "SELECT SoldeInitial FROM ComptesCourants"), "50000");
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants"), "50000");
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "4");
}

// The import and the correction of earlier years are separate steps: the rows of 2025 stay even
// when another base refuses its update. What remains to be done is kept aside, and
// CompleteQifCorrections picks it up later.
TEST_F(QifImportFixture, AnEarlierYearThatRefusesItsCorrectionGetsItAtTheNextStart)
{
    for (const char* year : {"2023", "2024", "2025"})
        AddAccount(year, "Bank", 100000);
    answers["CHK"] = "Check";
    Exec("2024", "CREATE TRIGGER refuse BEFORE UPDATE ON ComptesCourants BEGIN SELECT RAISE(ABORT, 'no'); END");
    const QifImportOutcome outcome = Import(kTwoRecords, "2025", "Bank");
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    // The status is still Imported, so a caller learns of the unfinished part from this flag
    // alone.
    EXPECT_TRUE(outcome.correctionsPending);
    // The trigger aborts the update, so 2024 keeps its old figure while 2025 already opens at
    // 75000. The chain is broken until the correction is completed.
    EXPECT_EQ(Rows("2024", "SELECT SoldeInitial FROM ComptesCourants"), "100000");

    // No other import while the correction waits: the two would lower the balances on each other.
    const QifImportOutcome second = Import(kTwoRecords, "2025", "Bank");
    // The refusal comes before any row is written: the join below still counts the two rows of the
    // first import, with the opening at 75000 and not 50000.
    EXPECT_EQ(second.status, QifImportOutcome::Status::Failed);
    EXPECT_EQ(second.message, "The opening balances of the earlier years could not be corrected.");
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*), SoldeInitial FROM ComptesCourants JOIN Mouvements USING (Compte)"),
              "2,75000");

    // The next start finishes it, once, whatever was already done.
    Exec("2024", "DROP TRIGGER refuse");
    // The second call must succeed and change nothing. Lowering by 25000 again would leave 50000,
    // so the 75000 read in each year shows that the correction was applied exactly once.
    EXPECT_TRUE(CompleteQifCorrections(folder.Path()));
    EXPECT_TRUE(CompleteQifCorrections(folder.Path()));
    for (const char* year : {"2023", "2024", "2025"})
        EXPECT_EQ(Rows(year, "SELECT SoldeInitial FROM ComptesCourants"), "75000") << year;
}

// No other year holds the account: it opens at the balance the file states, with what the
// account list said of it.
TEST_F(QifImportFixture, OpeningBalanceCreatesTheAccountInAnotherYear)
{
    // The target is 2024 while 2025 is displayed, so the account is made in a base other than the
    // open one.
    QifImportRequest request = Request("2024", "Savings");
    // Type, rank and currency come from the request, since the file itself gives none of them;
    // they are expected both in ComptesCourants and in TousLesComptes.
    request.accountInfo = ImportAccountInfo{"Checking", 4, "USD"};
    const QifFileCheck check = CheckQifLines(QifLinesOfBytes("!Type:Bank\n"
                                                             "D1/1/24\nT-1,500.00\nPOpening balance\nL[Savings]\n^\n"
                                                             "D1/2/24\nT20.00\nPBank\n^\n"),
                                             "bank.qif", 2025);
    ASSERT_TRUE(check.ok) << check.error;
    const QifImportOutcome outcome = RunQifImport(request, check.lines, check.firstLineNumber);
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    EXPECT_FALSE(outcome.accountExisted);
    // The file has two records but one row is stored: the opening balance becomes SoldeInitial,
    // -1,500.00 giving -150000, and is not a movement. The other record's payee happens to be
    // called Bank and is kept as an ordinary third party.
    EXPECT_EQ(outcome.inserted, 1);
    EXPECT_EQ(Rows("2024", "SELECT Compte, SoldeInitial, CardCutoffDay, RANK, Type, Etablissement, SoldeReel, "
                           "Modifiable, Currency FROM ComptesCourants"),
              "Savings,-150000,0,4,Checking,Unspecified,Y,N,USD");
    EXPECT_EQ(Rows("2024", "SELECT Compte, Type, Rank, Currency FROM TousLesComptes"), "Savings,Checking,4,USD");
    EXPECT_EQ(Rows("2024", "SELECT Tier, Montant FROM Mouvements"), "Bank,2000");
    // The displayed base must receive none of the rows meant for 2024.
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0");
}

TEST_F(QifImportFixture, AMissingYearBaseIsMadeAtImportOnly)
{
    AddAccount("2025", "Bank", 0);
    // A refusal makes nothing.
    QifImportOutcome outcome = Import("!Type:Bank\nD1/2/26\nT1.00\nNXX\n^\n", "2026", "Bank");
    // No answer is set up for the code XX, so the import is refused. The base for 2026 must not
    // exist after this, or a refused import would leave an empty year behind.
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Refused);
    EXPECT_FALSE(wxFileExists(File("2026")));

    // The same record without its code has nothing to ask, so this time the missing base is
    // created and filled.
    outcome = Import("!Type:Bank\nD1/2/2026\nT1.00\n^\n", "2026", "Bank");
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    EXPECT_TRUE(outcome.createdBase);
    // Brought to what the program reads, as the opening does.
    EXPECT_EQ(Rows("2026", "SELECT Compte, Currency FROM ComptesCourants"), "Bank,USD");
    // 1/2/2026 is read month first, as 2 January.
    EXPECT_EQ(Rows("2026", "SELECT DateOperation, Montant FROM Mouvements"), "2026-01-02,100");
}

TEST_F(QifImportFixture, ARefusedCodeLeavesTheTargetUntouchedAndStoresTheAnswersBefore)
{
    AddAccount("2024", "Bank", 100);
    AddAccount("2025", "Bank", 100);
    // DEP has an answer and the second code, 50%off, has none, so the run gets past one question
    // and is refused at the next.
    answers["DEP"] = "Deposit cash";
    // The whole file is compared, not a few tables, so a write to any part of the target would
    // show.
    const std::string before = ReadFileBytes(File("2024"));
    const QifImportOutcome outcome =
        Import("!Type:Bank\nD1/2/24\nT1.00\nPNew\nNDEP\n^\nD1/3/24\nT1.00\nN50%off\n^\n", "2024", "Bank");
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Refused);
    EXPECT_EQ(ReadFileBytes(File("2024")), before);
    // The answers belong to the reference base, here the displayed 2025, and not to the target.
    // They can therefore outlive a refusal that leaves 2024 unchanged, and the user is not asked
    // again.
    EXPECT_EQ(Rows("2025", "SELECT CodeQuicken, CodeRV FROM QuickenTransactionCodes"), "DEP,Deposit cash");
    // The codes are asked in the order of the file, and the percent sign, a wildcard in an SQL
    // LIKE pattern, reaches the question as it was written.
    EXPECT_EQ(asked, (std::vector<wxString>{"DEP", "50%off"}));
}

TEST_F(QifImportFixture, ABadRecordStopsBeforeAnythingIsWritten)
{
    AddAccount("2025", "Bank", 100);
    const QifImportOutcome outcome =
        Import("!Type:Bank\nD1/2/25\nT1.00\nPA\n^\nD1/3/25\nT12a\nPB\n^\n", "2025", "Bank");
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Invalid);
    EXPECT_EQ(outcome.message, "Line 7: the amount \"12a\" cannot be read.");
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0");
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Tiers"), "0");
    // Rows already written are taken back with the account the run would make, and no number is taken.
    const int numbers = general.ExecuteScalar("SELECT IFNULL(MAX(Ordinal), 0) FROM Ordinals");
    // Here the fault is a missing amount, so there is no line of its own to name: the message
    // gives the line where the record starts, 6. The account Other is new, so its creation has to
    // be undone as well.
    const QifImportOutcome late = Import("!Type:Bank\nD1/2/24\nT1.00\nPA\n^\nD1/3/24\nPB\n^\n", "2024", "Other");
    EXPECT_EQ(late.status, QifImportOutcome::Status::Invalid);
    EXPECT_EQ(late.message, "The record at line 6 has no amount.");
    EXPECT_EQ(Rows("2024", "SELECT COUNT(*) FROM Mouvements"), "0");
    EXPECT_EQ(Rows("2024", "SELECT COUNT(*) FROM ComptesCourants WHERE Compte = 'Other'"), "0");
    EXPECT_EQ(general.ExecuteScalar("SELECT IFNULL(MAX(Ordinal), 0) FROM Ordinals"), numbers);
}

// Each case makes the import fail at a different point and then checks that the base is as before.
// They share one base and one account, so each obstacle has to be removed before the next case, or
// the later failures would come from the wrong cause.
TEST_F(QifImportFixture, FailuresRollEverythingBack)
{
    AddAccount("2025", "Bank", 100);
    const char* text = "!Type:Bank\nD1/2/25\nT1.00\nPA\n^\nD1/3/25\nT2.00\nPB\n^\n";

    // No transaction numbers: nothing written.
    general.ExecuteUpdate("ALTER TABLE Ordinals RENAME TO Gone");
    QifImportOutcome outcome = Import(text, "2025", "Bank");
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Failed);
    // The table gets its name back at once, as the cases that follow need numbers to reach their
    // own point of failure.
    general.ExecuteUpdate("ALTER TABLE Gone RENAME TO Ordinals");

    // A failing statement in the middle of the run.
    Exec("2025", "CREATE TRIGGER refuse BEFORE INSERT ON Tiers BEGIN SELECT RAISE(ABORT, 'no'); END");
    outcome = Import(text, "2025", "Bank");
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Failed);
    // The message puts three things together: that nothing was written, what kind of error it was,
    // and the text raised by the trigger.
    EXPECT_EQ(outcome.message, "The import failed; nothing was written.\n\nThe change breaks a rule of the base.\nno");
    EXPECT_EQ(outcome.inserted, 0);
    // Autocommit being on again shows that the transaction was closed. Left open, it would keep
    // the displayed base locked in a change that nobody ends.
    EXPECT_TRUE(displayed.GetAutoCommit());
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0");
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants"), "100");

    // An open transaction on the displayed base is never nested.
    Exec("2025", "DROP TRIGGER refuse");
    // The caller's transaction must be neither joined nor ended by the import. The import fails
    // instead, and the rollback below still finds the transaction open.
    displayed.Begin();
    outcome = Import(text, "2025", "Bank");
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Failed);
    displayed.Rollback();

    // Stopped while writing: rolled back.
    QifImportRequest request = Request("2025", "Bank");
    // A progress callback that returns false asks the run to stop. The outcome is then Stopped
    // rather than Failed, so a caller can tell a cancel from an error.
    request.progress = [](int) { return false; };
    const QifFileCheck check = CheckQifLines(QifLinesOfBytes(text), "bank.qif", 2025);
    outcome = RunQifImport(request, check.lines, check.firstLineNumber);
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Stopped);
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0");

    // Numbers taken by someone else during the run: the rows' numbers are no longer free.
    request.progress = [this](int) { return NextOrdinals(general, 1) != "-1"; };
    // The callback takes a number from the general base during the run and lets the run go on.
    // Storing the rows with numbers that now belong to someone else would give duplicates, so the
    // import fails and the opening balance stays at 100.
    outcome = RunQifImport(request, check.lines, check.firstLineNumber);
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Failed);
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0");
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants"), "100");
}

// Second is added before First, with the higher rank, so the list cannot simply follow the order
// in which the accounts were inserted.
TEST_F(QifImportFixture, ListsAccountsAndTheirTransactions)
{
    AddAccount("2025", "Second", 0, 2);
    AddAccount("2025", "First", 0, 1);
    EXPECT_EQ(ListImportAccounts(displayed).size(), 2u);
    EXPECT_EQ(ListImportAccounts(displayed)[0], "First");
    EXPECT_FALSE(AccountHasTransactions(displayed, "First"));
    Exec("2025", "INSERT INTO Mouvements (Ordinal, Compte) VALUES (1, 'First')");
    EXPECT_TRUE(AccountHasTransactions(displayed, "First"));
    const ImportAccountInfo info = ReadImportAccountInfo(displayed, "Second");
    EXPECT_EQ(info.type, "Checking");
    EXPECT_EQ(info.rank, 2);
    EXPECT_EQ(info.currency, "USD");
    // An account that is not in the base gives a rank of 0 and no error.
    EXPECT_EQ(ReadImportAccountInfo(displayed, "None").rank, 0);
}

TEST_F(QifImportFixture, AnAlteredCorrectionRecordIsReportedOnceAndReachesNoOtherFile)
{
    AddAccount("2024", "Bank", 100000);
    AddAccount("2025", "Bank", 100000);
    // This folder lies outside the one that holds the book, and its base has the same account at
    // the same balance, so a correction that followed the path in the record would find something
    // to change.
    TempFolder elsewhere;
    const wxString outside = elsewhere.File("Ravelund2020.db");
    ASSERT_TRUE(CreateAnnualBase(outside));
    {
        wxSQLite3Database base;
        base.Open(outside, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial) VALUES ('Bank', 100000)");
    }
    const wxString record = folder.File(".qif-correction.pending");
    // The first record is complete but gives a full path to the outside base; the second has text
    // where a figure belongs; the third lacks the expected structure altogether. Each must be
    // rejected as a whole.
    for (const std::string& bytes :
         {std::string("qif-correction\nBank\nRavelund2025.db\n100000\n") + outside.utf8_string() + "\n100000\n1\nend\n",
          std::string("qif-correction\nBank\nRavelund2025.db\nnot a number\nend\n"), std::string("cut short")}) {
        ASSERT_TRUE(WriteFileBytes(record, bytes));
        // The first call reports the bad record and the second finds nothing left to do. If the
        // record stayed, each start would report it again and imports would remain blocked, as
        // they are while a correction waits.
        EXPECT_FALSE(CompleteQifCorrections(folder.Path())) << bytes;
        EXPECT_TRUE(CompleteQifCorrections(folder.Path())) << bytes;
    }
    wxSQLite3Database base;
    base.Open(outside, wxEmptyString, WXSQLITE_OPEN_READONLY);
    // The outside base still has its figure, so the path in the record was not followed.
    EXPECT_EQ(base.ExecuteQuery("SELECT SoldeInitial FROM ComptesCourants").GetAsString(0), "100000");
    // Imports run again.
    answers["CHK"] = "Check";
    const QifImportOutcome outcome = Import(kTwoRecords, "2025", "Bank");
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    // A normal import corrects 2024 again, 100000 - 25000 = 75000, so the rejected records left
    // nothing behind that gets in the way.
    EXPECT_EQ(Rows("2024", "SELECT SoldeInitial FROM ComptesCourants"), "75000");
}

TEST_F(QifImportFixture, ADayFirstFileWithItsOpeningBalanceMakesTheAccountAsTheFileStatesIt)
{
    // 01/01 and 02/02 read the same either way; 15/01 settles the order, since there is no month
    // 15. The amounts mix both styles, 1,250.00 and 1.234,56, so the decimal mark has to be found
    // for each amount and not once for the file.
    const char* text = "!Type:Bank\n"
                       "D01/01/2024\nT1,250.00\nCX\nPOpening Balance\nL[Compte]\n^\n"
                       "D15/01/2024\nT-42.50\nPBoulangerie\nLAlimentation\n^\n"
                       "D02/02/2024\nT1.234,56\nPEmployeur\nLSalaire\n^\n";
    const QifFileCheck check = CheckQifLines(QifLinesOfBytes(text), "compte.qif", 2025);
    ASSERT_TRUE(check.ok) << check.error;
    ASSERT_EQ(check.dateOrder, QifDateOrder::DayFirst);
    QifImportRequest request = Request("2024", "Compte");
    // The order found by the check has to be handed to the request, as RunQifImport receives the
    // lines but not the check itself.
    request.dateOrder = check.dateOrder;
    const QifImportOutcome outcome = RunQifImport(request, check.lines, check.firstLineNumber);
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    EXPECT_EQ(Rows("2024", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Compte'"), "125000");
    EXPECT_EQ(Rows("2024", "SELECT DateOperation, Tier, DebitCredit, Montant FROM Mouvements ORDER BY Ordinal"),
              "2024-01-15,Boulangerie,D,4250|2024-02-02,Employeur,C,123456");
    // 1,250.00 - 42.50 + 1,234.56 = 2,442.06
    EXPECT_EQ(Rows("2024", "SELECT c.SoldeInitial + SUM(CASE m.DebitCredit WHEN 'C' THEN m.Montant ELSE -m.Montant END) "
                           "FROM ComptesCourants c JOIN Mouvements m ON m.Compte = c.Compte"),
              "244206");
    // No transfer from the account to itself: its name is no third party.
    EXPECT_EQ(Rows("2024", "SELECT Tier FROM Tiers ORDER BY Tier"), "Boulangerie|Employeur");
}

TEST_F(QifImportFixture, SplitRecordsAreCountedInTheOutcome)
{
    AddAccount("2025", "Bank", 0);
    const QifImportOutcome outcome = Import("!Type:Bank\n"
                                            "D3/1/25\nT-100.00\nPMarket\nLFood\nSFood\n$-60.00\nSHome\n$-40.00\n^\n"
                                            "D3/2/25\nT-5.00\nPBakery\nLFood\n^\n",
                                            "2025", "Bank");
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    // The split record is stored as one row with its full 100.00 and its own L category, not as
    // 60.00 and 40.00. This count is how the caller learns that the detail was not kept.
    EXPECT_EQ(outcome.splitRecords, 1u);
    EXPECT_EQ(Rows("2025", "SELECT Categorie, Montant FROM Mouvements ORDER BY Ordinal"), "Food,10000|Food,500");
}

TEST_F(QifImportFixture, AmountsAddingUpPast64BitsAreRefused)
{
    AddAccount("2025", "Bank", 0);
    const struct {
        const char* name;
        bool alternate; // credits and debits in turn: the net stays small, each side does not
        const char* error;
    } cases[] = {
        {"credits", false, "Line 27671: the amounts of the file add up to more than can be stored."},
        {"credits and debits", true, "Line 27671: the amounts of the file add up to more than can be stored."},
    };
    for (const auto& c : cases) {
        std::string text = "!Type:Bank\n";
        for (int k = 0; k < 9300; ++k)
            text += std::string("D3/1/25\nT") + (c.alternate && k % 2 ? "-" : "") + "9999999999999.99\n^\n";
        const QifImportOutcome outcome = Import(text.c_str(), "2025", "Bank");
        EXPECT_EQ(outcome.status, QifImportOutcome::Status::Invalid) << c.name;
        EXPECT_EQ(outcome.message, c.error) << c.name;
        EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0") << c.name;
        EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants"), "0") << c.name;
    }
    // The opening balance of the account cannot take the import's total either.
    Exec("2025", "UPDATE ComptesCourants SET SoldeInitial = -9223372036854775000");
    // The file's own total of 1000 is small, but -9223372036854775000 - 1000 =
    // -9223372036854776000 lies below the least 64-bit value, -9223372036854775808. Without a
    // check the balance would overflow, so nothing is imported.
    const QifImportOutcome outcome = Import("!Type:Bank\nD3/1/25\nT10.00\n^\n", "2025", "Bank");
    EXPECT_EQ(outcome.status, QifImportOutcome::Status::Invalid);
    EXPECT_EQ(outcome.message,
              "The account's opening balance would go beyond what can be stored: nothing was imported.");
    EXPECT_EQ(Rows("2025", "SELECT COUNT(*) FROM Mouvements"), "0");
}

TEST(QifExercise, DaysOfACalendarOrAFiscalExercise)
{
    // The months matter only when the text names two years: "2024" stays a calendar year even with
    // months 9 and 8. The last day follows the calendar, so an exercise ending in February 2024
    // ends on the 29th. A short year or a month 0 gives no period.
    const struct {
        const char* year;
        int startMonth, endMonth;
        const char* first; // "" when the text names no exercise
        const char* last;
    } cases[] = {
        {"2024", 1, 12, "2024-01-01", "2024-12-31"},      {"2024-2025", 9, 8, "2024-09-01", "2025-08-31"},
        {"2023-2024", 3, 2, "2023-03-01", "2024-02-29"},  {"2024", 9, 8, "2024-01-01", "2024-12-31"},
        {"24", 1, 12, "", ""},                            {"2024-2025", 0, 8, "", ""},
    };
    for (const auto& c : cases) {
        const std::optional<QifExercisePeriod> days = QifExerciseDays(c.year, c.startMonth, c.endMonth);
        // An empty first date in the table stands for no period at all, so the same table covers
        // accepted and rejected texts.
        EXPECT_EQ(days.has_value(), *c.first != 0) << c.year;
        EXPECT_EQ(days ? StoredDate(days->first) : wxString(), c.first) << c.year;
        EXPECT_EQ(days ? StoredDate(days->last) : wxString(), c.last) << c.year;
    }
}

namespace {

// An opening balance dated before the rows, and rows of three calendar years.
const char* const kThreeYears = "!Type:Bank\n"
                                "D12/1/2023\nT1,000.00\nPOpening Balance\n^\n"
                                "D12/30/2023\nT-30.00\nPShop\n^\n"
                                "D1/5/2024\nT-20.00\nPBakery\n^\n"
                                "D6/1/2024\nT500.00\nPEmployer\n^\n"
                                "D1/2/2025\nT-7.00\nPCafe\n^\n";

} // namespace

// Where the rows fall, as the dialog tells it before anything is written.
TEST_F(QifImportFixture, TheRecordsOutsideTheExerciseAreCounted)
{
    const struct {
        const char* year;
        int startMonth, endMonth;
        size_t inside, outside;
        int firstOutsideLine;
        const char* firstOutsideDate;
    } cases[] = {
        {"2023", 1, 12, 1, 3, 10, "2024-01-05"}, {"2024", 1, 12, 2, 2, 6, "2023-12-30"},
        {"2025", 1, 12, 1, 3, 6, "2023-12-30"},  {"2026", 1, 12, 0, 4, 6, "2023-12-30"},
        {"2023-2024", 7, 6, 3, 1, 18, "2025-01-02"},
    };
    const QifFileCheck check = CheckQifLines(QifLinesOfBytes(kThreeYears), "bank.qif", 2025);
    ASSERT_TRUE(check.ok) << check.error;
    for (const auto& c : cases) {
        QifImportRequest request = Request(c.year, "Bank");
        request.exerciseStartMonth = c.startMonth;
        request.exerciseEndMonth = c.endMonth;
        const QifExerciseFit fit = FitQifRecords(request, check.lines, check.firstLineNumber);
        EXPECT_EQ(fit.inside, c.inside) << c.year;
        EXPECT_EQ(fit.outside, c.outside) << c.year;
        EXPECT_EQ(fit.firstOutsideLine, c.firstOutsideLine) << c.year;
        EXPECT_EQ(fit.firstOutsideDate ? StoredDate(*fit.firstOutsideDate) : wxString(), c.firstOutsideDate) << c.year;
        EXPECT_EQ(fit.refusal, "") << c.year;
    }
    // Five records, the third unreadable: not "1 of 2 outside the exercise", then a refusal at
    // import, but the refusal at once.
    const QifFileCheck bad = CheckQifLines(QifLinesOfBytes("!Type:Bank\n"
                                                           "D12/30/2024\nT-1.00\nPA\n^\n"
                                                           "D1/2/2025\nT-2.00\nPB\n^\n"
                                                           "D13/45/2025\nT-3.00\nPC\n^\n"
                                                           "D1/4/2025\nT-4.00\nPD\n^\n"
                                                           "D1/5/2025\nT-5.00\nPE\n^\n"),
                                           "bank.qif", 2025);
    // The check accepts the file although one date cannot be read. It is FitQifRecords that finds
    // it, so a caller must look at its refusal before showing the counts.
    ASSERT_TRUE(bad.ok) << bad.error;
    const QifExerciseFit fit = FitQifRecords(Request("2025", "Bank"), bad.lines, bad.firstLineNumber);
    EXPECT_EQ(fit.refusal, "Line 10: the date \"13/45/2025\" cannot be read.");
}

// Only the rows of the chosen exercise go into its base. A new account that no other year holds
// opens with the file's balance carried over the rows before the exercise; an existing one keeps
// its final balance.
TEST_F(QifImportFixture, RowsGoOnlyIntoTheBaseOfTheirExercise)
{
    QifImportOutcome outcome = Import(kThreeYears, "2024", "Bank");
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    EXPECT_EQ(outcome.inserted, 2);
    // The rows left out are the one of December 2023 and the one of January 2025. The first still
    // counts towards the opening balance, the second has no effect on this base.
    EXPECT_EQ(outcome.outsideExercise, 2u);
    EXPECT_EQ(Rows("2024", "SELECT DateOperation, Tier, DebitCredit, Montant FROM Mouvements ORDER BY Ordinal"),
              "2024-01-05,Bakery,D,2000|2024-06-01,Employer,C,50000");
    // 1,000.00 on 1 December 2023, less 30.00 on the 30th: 970.00 when 2024 opens.
    EXPECT_EQ(Rows("2024", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Bank'"), "97000");
    // Shop and Cafe belong to the rows left out, so their names must not be added to the third
    // parties of 2024.
    EXPECT_EQ(Rows("2024", "SELECT Tier FROM Tiers ORDER BY Tier"), "Bakery|Employer");

    // Into the displayed 2025 where the account is without a row: its one row of 2025, and it opens
    // where the file carries its opening, 1,000.00 - 30.00 - 20.00 + 500.00, where 2024 closes; said.
    AddAccount("2025", "Bank", 0, 1);
    outcome = Import(kThreeYears, "2025", "Bank");
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    EXPECT_EQ(outcome.inserted, 1);
    EXPECT_EQ(outcome.outsideExercise, 3u);
    EXPECT_EQ(Rows("2025", "SELECT DateOperation, Montant FROM Mouvements"), "2025-01-02,700");
    // 97000 - 2000 + 50000 = 145000. The account exists but has no rows, so the file's opening is
    // taken here, instead of the 0 it held being lowered by the import.
    EXPECT_EQ(Rows("2025", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Bank'"), "145000");
    ASSERT_EQ(outcome.openingNotes.size(), 1u);
    EXPECT_EQ(QifOpeningNoteText(outcome.openingNotes[0], true), "The opening balance of 2025 went from 0,00 to 1450,00.");
    // Nothing went into the other years.
    EXPECT_EQ(Rows("2023", "SELECT COUNT(*) FROM Mouvements"), "0");
    // Importing 2025 from the same file must not store the 2024 rows a second time.
    EXPECT_EQ(Rows("2024", "SELECT COUNT(*) FROM Mouvements"), "2");
}

// Both shapes of the opening balance make the new account's balance once, and no row; the check
// numbers stay in the rows' notes. No other year holds the account.
TEST_F(QifImportFixture, OpeningBalanceShapesAndCheckNumbersAsStored)
{
    // The opening record is recognised as the first record without an account line, and also
    // further down when its L line names the account being imported. Its place in the file does
    // not matter to the result, which is one row and the stated balance.
    const struct {
        const char* name;
        const char* text;
        const char* rows;
        const char* opening;
    } cases[] = {
        {"first record, no account", "!Type:Bank\nD1/1/24\nT1,000.00\nPOpening Balance\n^\n"
                                     "D1/3/24\nT-45.90\nN1001\nPBakery\n^\n",
         "Bakery,D,4590,Check,No. 1001", "100000"},
        {"later record, its account", "!Type:Bank\nD1/3/24\nT-45.90\nN1001\nPBakery\nMBread\n^\n"
                                      "D1/1/24\nT500.00\nPOpening Balance\nL[Courant]\n^\n",
         "Bakery,D,4590,Check,No. 1001 - Bread", "50000"},
    };
    // The account is deleted along with its rows, so that the second case makes it anew; with the
    // account kept, its opening would already be 100000.
    for (const auto& c : cases) {
        Exec("2024", "DELETE FROM Mouvements");
        Exec("2024", "DELETE FROM ComptesCourants");
        const QifImportOutcome outcome = Import(c.text, "2024", "Courant");
        ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << c.name << ": " << outcome.message;
        // A number in the N line makes the instrument Check and goes into the note, ahead of the
        // memo when there is one: "No. 1001 - Bread".
        EXPECT_EQ(Rows("2024", "SELECT Tier, DebitCredit, Montant, Instrument, Note FROM Mouvements"), c.rows) << c.name;
        EXPECT_EQ(Rows("2024", "SELECT SoldeInitial FROM ComptesCourants WHERE Compte = 'Courant'"), c.opening)
            << c.name;
    }
    // A check number is not a code to be given a meaning, so neither file leads to a question.
    EXPECT_TRUE(asked.empty());
}
