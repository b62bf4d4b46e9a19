// The entry dialog's set-up look-ups and the save of one new transaction, on a year of 20,000 rows
// and 1,500 third parties, against the bare statements of the same work. Each job is timed on its
// first run on a freshly opened base and on repeated runs.
#include <benchmark/benchmark.h>

#include <memory>

#include <wx/wxsqlite3.h>

#include "entry/entry_save.h"
#include "entry/entry_setup.h"
#include "store/movement_rows.h"
#include "support/bench_books.h"

namespace {

// Rows are numbered 1 to 20000, and the same figure is put into Ordinals, so the first number a
// save hands out is 20001. Change the count here and both follow.
constexpr int kRows = 20000;
constexpr int kThirdParties = 1500;

// Fills the two bases of the folder that YearFolder prepares. The constructor only inserts and
// updates, so the tables and the Ordinals row must exist by the time the base class is built.
class Book : public YearFolder {
public:
    Book() : YearFolder("ravelund_entry_bench", "Ravelund2024-2025.db")
    {
        wxSQLite3Database annual;
        annual.Open(annualFile_);
        // One transaction holds every insert, as a commit for each of the 21,500 or so rows would
        // make the set-up very slow. Without the Commit below, the rows would be rolled back.
        wxSQLite3Transaction transaction(&annual);
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Courant','Checking Pro',1),"
                             "('Livret','Savings',2)");
        wxSQLite3Statement tier = annual.PrepareStatement("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?,'',?)");
        for (int i = 0; i < kThirdParties; ++i) {
            tier.Bind(1, wxString::Format("Membre %04d", i));
            // The width of 3 is a minimum, so the cards run from 2024-001 to 2024-1500. As text,
            // 2024-999 sorts after 2024-1500, so the highest card must be found by number.
            tier.Bind(2, wxString::Format("2024-%03d", i + 1));
            tier.ExecuteUpdate();
            tier.Reset();
        }
        for (int i = 0; i < kRows; ++i) {
            // The dates stay inside an exercise from September 2024 to August 2025: i % 12 = 0
            // gives 2024-09, 3 gives 2024-12, 4 gives 2025-01 and 11 gives 2025-08. Days stop at
            // 28, so every month has them.
            const wxString date = wxString::Format("%d-%02d-%02d", i % 12 < 4 ? 2024 : 2025, (i % 12 + 8) % 12 + 1,
                                                   1 + i % 28);
            // Amounts are spread over 1000 to 250999. The largest product, 19999 * 7919 =
            // 158372081, still fits an int; a much larger kRows could overflow it.
            ExecuteMovementInsert(annual, BuildMouvementInsert(
                "Mouvements", wxString::Format("%d", i + 1), i % 5 == 4 ? "Livret" : "Courant", date, date, "Check",
                wxString::Format("Membre %04d", i % kThirdParties), i % 3 ? "D" : "C",
                Money(1000 + (i * 7919) % 250000), "Cotisation", i % 4 ? "R-05" : "", "", i % 400,
                "", ""));
        }
        // This prototype has the third party, instrument and category that SaveInput fills in, so
        // the timed save deals with a known combination.
        annual.ExecuteUpdate("INSERT INTO MouvementsType (Tier,Instrument,Categorie,Banque) "
                             "VALUES ('Membre 0007','Check','Fournitures','')");
        transaction.Commit();
        wxSQLite3Database general;
        general.Open(generalFile_);
        // The counter must match the highest row inserted above, since BareSave takes the value it
        // reads plus one as its new ordinal.
        general.ExecuteUpdate(wxString::Format("UPDATE Ordinals SET Ordinal = %d", kRows));
    }
};

Book& TheBook()
{
    // Built at the first call and then shared by all the benchmarks here, so the 20,000 inserts
    // are paid for once.
    static Book book;
    return book;
}

// --- Set-up look-ups

void SetUpLookUps(wxSQLite3Database& annual, wxSQLite3Database& general)
{
    benchmark::DoNotOptimize(HighestCardNumber(annual, 2024));
    benchmark::DoNotOptimize(ReadThirdPartyCard(annual, "Membre 0007", 2024));
    benchmark::DoNotOptimize(ReadLedgerNumber(annual, "Membre 0007", "2024-09-08", Money(8007)));
    benchmark::DoNotOptimize(ReadFutureWarning(general));
    benchmark::DoNotOptimize(ReadOtherAccounts(annual, "Courant"));
}

// Runs one statement with its values bound in order and returns the first column of the last row,
// or an empty string when there is no row. All values are bound as text, so comparing one with a
// numeric column relies on SQLite's column affinity.
wxString Step(wxSQLite3Database& base, const char* sql, std::initializer_list<wxString> values)
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    int index = 1;
    for (const wxString& value : values)
        statement.Bind(index++, value);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    wxString last;
    // Reading on to the end makes the bare side fetch every row of a list such as the accounts,
    // not just the first.
    while (rows.NextRow())
        last = rows.GetAsString(0);
    return last;
}

void BareLookUps(wxSQLite3Database& annual, wxSQLite3Database& general)
{
    // SQLite counts characters from 1: the first five are the year and its dash, and the number
    // starts at the sixth. 2024-1500 thus gives 1500, and the cast makes MAX compare numbers.
    benchmark::DoNotOptimize(Step(annual,
                                  "SELECT MAX(CAST(substr(NCarte, 6) AS INTEGER)) FROM Tiers WHERE substr(NCarte, 1, 5) = ?",
                                  {"2024-"}));
    benchmark::DoNotOptimize(Step(annual, "SELECT NCarte FROM Tiers WHERE Tier=?", {"Membre 0007"}));
    benchmark::DoNotOptimize(Step(annual,
                                  "SELECT NumGrandLivre FROM Mouvements WHERE Tier=? AND DateOperation=? AND Montant=?",
                                  {"Membre 0007", "2024-09-08", "8007"}));
    benchmark::DoNotOptimize(Step(general, "SELECT DisplayFutureTransactionWarning FROM Preferences", {}));
    benchmark::DoNotOptimize(Step(annual, "SELECT Compte FROM TousLesComptes", {}));
}

// Taking the job as a template argument gives each one its own function with the signature that
// BENCHMARK expects.
template <void (*Job)(wxSQLite3Database&, wxSQLite3Database&)>
void Repeated(benchmark::State& state)
{
    TheBook().TimeRepeated(state, Job);
}

// The first run on freshly opened bases, the page cache of the files being warm as in the program.
template <void (*Job)(wxSQLite3Database&, wxSQLite3Database&)>
void First(benchmark::State& state)
{
    TheBook().TimeFirst(state, Job);
}

// --- One save: a known third party and prototype, a row inside the exercise.

NewMovementInput SaveInput()
{
    NewMovementInput input;
    input.compte = "Courant";
    input.accountType = "Checking";
    input.instrument = "Check";
    // Both dates fall within the exercise set below, September 2024 to August 2025, and are the
    // ones BareSave writes.
    input.dateOperation = input.dateComptabilisation = CivilDate{2025, 3, 12};
    input.separatorComma = true;
    input.exercise.fiscal = true;
    input.exercise.startYear = 2024;
    input.exercise.startMonth = 9;
    input.exercise.endYear = 2025;
    input.exercise.endMonth = 8;
    input.membershipCategory = "Cotisation";
    input.fields.thirdPartyText = "Membre 0007";
    input.fields.amount = Money(8007);
    input.fields.categoryText = "Fournitures";
    return input;
}

void SaveOne(wxSQLite3Database& annual, wxSQLite3Database& general)
{
    // The lists are static so that they are filled on the first call only, and protoTiers stands
    // for all of them in that test. They outlive the call, so whatever they hold is there for the
    // next save.
    static wxArrayString tiers, banks, used, names, sens, display, english, protoTiers, protoInstruments,
        protoCategories, protoBanks;
    if (protoTiers.empty()) {
        tiers.push_back("Membre 0007");
        protoTiers.push_back("Membre 0007");
        names.push_back("Check");
        sens.push_back("D");
    }
    // The members are set by position and all the arguments have the same type, so two lists
    // swapped here would still compile.
    EntryLists lists{&tiers, &banks, &used, &names, &sens, &display, &english,
                     &protoTiers, &protoInstruments, &protoCategories, &protoBanks};
    const SavedMovement saved = SaveNewMovement(annual, general, SaveInput(), lists, EntryWords(), {});
    // A refused save would otherwise be timed as a very quick one.
    if (saved.outcome != EntrySaveOutcome::Saved)
        std::abort();
}

// Takes the next number in one transaction on the general base, then inserts the row in another on
// the annual base. The number is committed first, so a failed insert leaves a gap rather than a
// number used twice. From 20000, the first run writes 20001.
void BareSave(wxSQLite3Database& annual, wxSQLite3Database& general)
{
    general.Begin();
    // Step returns column 0, so this needs the ordinal to be the first column of the table.
    const wxString last = Step(general, "SELECT * FROM Ordinals", {});
    long long number = 0;
    last.ToLongLong(&number);
    wxSQLite3Statement update = general.PrepareStatement("UPDATE Ordinals SET Ordinal = ?");
    update.Bind(1, wxString::Format("%lld", number + 1));
    update.ExecuteUpdate();
    general.Commit();
    annual.Begin();
    wxSQLite3Statement insert = annual.PrepareStatement(
        "INSERT INTO Mouvements (Ordinal, Compte, DateOperation, DateComptabilisation, Instrument, Tier, DebitCredit, "
        "Montant, Categorie, Rapprochement, Note, NumGrandLivre, Nature, NoteDetail) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // The order must follow the column list of the insert. A new column needs a placeholder, a
    // value here and a higher loop bound.
    const wxString values[] = {wxString::Format("%lld", number + 1), "Courant", "2025-03-12", "2025-03-12", "Check",
                               "Membre 0007", "D", "8007", "Fournitures", "", "", "0", "", ""};
    for (int i = 0; i < 14; ++i)
        insert.Bind(i + 1, values[i]);
    insert.ExecuteUpdate();
    annual.Commit();
}

// First runs have a fixed count of 20; the repeated ones below leave the count to the library. The
// part of the name before the slash pairs each job with its bare counterpart.
BENCHMARK(First<SetUpLookUps>)->Name("EntrySetUpFirst/Ravelund")->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(First<BareLookUps>)->Name("EntrySetUpFirst/Bare")->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Repeated<SetUpLookUps>)->Name("EntrySetUp/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(Repeated<BareLookUps>)->Name("EntrySetUp/Bare")->Unit(benchmark::kMillisecond);
BENCHMARK(First<SaveOne>)->Name("EntrySaveFirst/Ravelund")->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(First<BareSave>)->Name("EntrySaveFirst/Bare")->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Repeated<SaveOne>)->Name("EntrySave/Ravelund")->Unit(benchmark::kMillisecond);
BENCHMARK(Repeated<BareSave>)->Name("EntrySave/Bare")->Unit(benchmark::kMillisecond);

} // namespace
