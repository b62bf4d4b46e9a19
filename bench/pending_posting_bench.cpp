// 5,000 due pending transactions posted (a tenth of them into the next exercise's base), against
// the bare SQLite work of the same rows: read, insert into Mouvements, delete, one commit.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/data_folder.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "store/pending_posting.h"

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;

// Times the posting of due pending rows through PostDuePendingTransactions and, beside it, the
// same work as plain SQLite calls. One set of template bases is built on first use and shared by
// both benchmarks. Each pass copies the templates over the working files, opens them and does the
// posting. Copying, opening and closing stay outside the clock, so the two timings cover
// comparable work. Both sides depend on the generated dates: all rows are due by the end of
// January 2027, and the last tenth falls after 2026.
constexpr int kRows = 5000;
constexpr int kNextExerciseRows = kRows / 10;

// The template bases, made once; each run works on fresh copies.
struct Books {
    fs::path folder;
    // Written by the constructor only; Reset reads them, so a pass can't change what the next one
    // starts from.
    fs::path generalTemplate, annualTemplate, nextTemplate;
    // The working copies, which a posting alters and the next Reset overwrites.
    fs::path general, annual, next;

    Books()
    {
        // A writable array, because mkdtemp puts the chosen name in place of the X's.
        char pattern[] = "/tmp/ravelund-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        folder = pattern;
        // Reset copies from this path, so it has to match the file that OpenOrCreateGeneralBase
        // makes below from the folder and base word.
        generalTemplate = folder / "template" / "Ravelund.db";
        annualTemplate = folder / "template" / "Ravelund2026.db";
        nextTemplate = folder / "template" / "Ravelund2027.db";
        general = folder / "Ravelund.db";
        annual = folder / "Ravelund2026.db";
        next = folder / "Ravelund2027.db";
        fs::create_directories(folder / "template");

        wxSQLite3Database base;
        if (!OpenOrCreateGeneralBase(base, wxString(folder.string() + "/template/"), "Ravelund").ok)
            throw std::runtime_error("no general base");
        base.Close();
        if (!CreateAnnualBase(annualTemplate.string()) || !CreateAnnualBase(nextTemplate.string()))
            throw std::runtime_error("no annual base");
        base.Open(annualTemplate.string());
        // One transaction for all the inserts; without it each row would be a commit of its own.
        // Commit has to come before the base is closed.
        wxSQLite3Transaction transaction(&base);
        for (int i = 1; i <= kRows; ++i) {
            MovementRow row;
            row.Ordinal = wxString::Format("%d", i);
            row.Compte = "Courant";
            // Rows 4501 to 5000 fall in January 2027, the others in 2026. Days stay within 1 to
            // 28, valid in every month: row 1 gets 2026-02-02 and row 4501 gets 2027-01-22.
            row.DateOperation = i > kRows - kNextExerciseRows ? CivilDate{2027, 1, 1 + i % 28}
                                                              : CivilDate{2026, 1 + i % 12, 1 + i % 28};
            row.DateComptabilisation = row.DateOperation;
            row.Instrument = "Direct debit";
            row.Tier = wxString::Format("Tier %d", i % 300);
            row.DebitCredit = i % 3 ? "D" : "C";
            row.Montant = Money(i * 37);
            row.Categorie = "Home:Rent";
            row.Note = wxString::Format("Note %d", i);
            row.Nature = i % 5 ? "" : "Detail";
            row.NumGrandLivre = "0";
            ExecuteMovementInsert(base, BuildMouvementInsert("MouvementsEnAttente", row));
        }
        transaction.Commit();
        base.Close();
    }

    ~Books()
    {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Call it only while no connection is open on the working copies, since the files are
    // overwritten in place.
    void Reset() const
    {
        fs::copy_file(generalTemplate, general, fs::copy_options::overwrite_existing);
        fs::copy_file(annualTemplate, annual, fs::copy_options::overwrite_existing);
        fs::copy_file(nextTemplate, next, fs::copy_options::overwrite_existing);
    }
};

const Books& TheBooks()
{
    // Built by whichever benchmark asks first, before its timed loop; the folder is removed when
    // the process exits.
    static const Books books;
    return books;
}

void PostPending(benchmark::State& state)
{
    const Books& books = TheBooks();
    const ExerciseTexts exercise = ComputeExercise(2026, 12, 1, 12, wxString(books.folder.string() + "/Ravelund"));
    for (auto _ : state) {
        state.PauseTiming();
        books.Reset();
        wxSQLite3Database general, annual;
        general.Open(books.general.string());
        annual.Open(books.annual.string());
        state.ResumeTiming();

        // The latest generated date is 2027-01-28, so a cutoff through January 2027 takes in all
        // 5,000 rows.
        const PendingPosting posting =
            PostDuePendingTransactions(annual, general, DisplayCutoff::ThroughMonth(2027, 1), books.next.string(), exercise);
        if (!posting.ok || posting.postedToNextBase != kNextExerciseRows)
            state.SkipWithError("posting failed");

        state.PauseTiming();
        // Every due row posted: none left pending, this exercise's in its base.
        if (annual.ExecuteScalar("SELECT COUNT(*) FROM MouvementsEnAttente") != 0 ||
            annual.ExecuteScalar("SELECT COUNT(*) FROM Mouvements") != kRows - kNextExerciseRows)
            state.SkipWithError("the due rows were not all posted");
        annual.Close();
        general.Close();
        // The next pass begins by pausing, so the clock has to be running again here.
        state.ResumeTiming();
    }
}
BENCHMARK(PostPending)->Name("PostPending/Ravelund")->Unit(benchmark::kMillisecond);

// Accepts the success codes of exec, prepare and step alike. Pass the connection that made the
// call, as the message is read from it.
void Check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// The same rows read, inserted and deleted with the SQLite C interface, values bound by position.
void PostPendingBare(benchmark::State& state)
{
    const Books& books = TheBooks();
    const char* columns = "Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
                          "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";
    for (auto _ : state) {
        state.PauseTiming();
        books.Reset();
        sqlite3* general = nullptr;
        sqlite3* db = nullptr;
        sqlite3_open(books.general.string().c_str(), &general);
        sqlite3_open(books.annual.string().c_str(), &db);
        state.ResumeTiming();

        // Runs on the general base's own connection, so it commits apart from the transaction
        // below. The literal 5000 has to follow kRows.
        Check(sqlite3_exec(general, "UPDATE Ordinals SET Ordinal = Ordinal + 5000", nullptr, nullptr, nullptr),
              general);
        // Attaching the next base lets one connection, and one transaction, write to both annual
        // bases.
        const std::string attach = "ATTACH DATABASE '" + books.next.string() + "' AS nextExercise";
        Check(sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr), db);
        Check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        sqlite3_stmt* select = nullptr;
        sqlite3_stmt* here = nullptr;
        sqlite3_stmt* there = nullptr;
        sqlite3_stmt* remove = nullptr;
        const std::string values = " (Ordinal, " + std::string(columns) + ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
        // Dates compare as text, so the impossible day 32 sorts after every real day of January.
        Check(sqlite3_prepare_v2(db,
                                 ("SELECT Ordinal, " + std::string(columns) +
                                  " FROM MouvementsEnAttente WHERE DateOperation <= '2027-01-32' ORDER BY Ordinal")
                                     .c_str(),
                                 -1, &select, nullptr),
              db);
        Check(sqlite3_prepare_v2(db, ("INSERT INTO main.Mouvements" + values).c_str(), -1, &here, nullptr), db);
        Check(sqlite3_prepare_v2(db, ("INSERT INTO nextExercise.Mouvements" + values).c_str(), -1, &there, nullptr),
              db);
        Check(sqlite3_prepare_v2(db, "DELETE FROM MouvementsEnAttente WHERE Ordinal = ?", -1, &remove, nullptr), db);
        // New numbers start at 1000001 and don't come from the Ordinals table.
        sqlite3_int64 number = 1000000;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const sqlite3_int64 ordinal = sqlite3_column_int64(select, 0);
            const char* date = reinterpret_cast<const char*>(sqlite3_column_text(select, 3));
            // Same text comparison: 2026-12-28 stays in this base, 2027-01-01 goes to the next.
            sqlite3_stmt* insert = std::string(date) > "2026-12-32" ? there : here;
            sqlite3_bind_int64(insert, 1, ++number);
            // Parameter 1 holds the new number, so column c goes to parameter c + 1:
            // DateOperation, column 3, binds to 4. The column list has to keep 13 names.
            for (int c = 1; c <= 13; ++c)
                sqlite3_bind_value(insert, c + 1, sqlite3_column_value(select, c));
            Check(sqlite3_step(insert), db);
            // A stepped statement takes no new bindings until it is reset.
            sqlite3_reset(insert);
            // The delete needs the pending row's old number, not the one just given to its copy.
            sqlite3_bind_int64(remove, 1, ordinal);
            Check(sqlite3_step(remove), db);
            sqlite3_reset(remove);
        }
        // sqlite3_close refuses a connection that still has unfinalized statements.
        for (sqlite3_stmt* statement : {select, here, there, remove})
            sqlite3_finalize(statement);
        Check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
        // Has to follow the COMMIT: a base in use by an open transaction can't be detached.
        Check(sqlite3_exec(db, "DETACH DATABASE nextExercise", nullptr, nullptr, nullptr), db);

        state.PauseTiming();
        sqlite3_close(db);
        sqlite3_close(general);
        state.ResumeTiming();
    }
}
BENCHMARK(PostPendingBare)->Name("PostPending/Bare")->Unit(benchmark::kMillisecond);

} // namespace
