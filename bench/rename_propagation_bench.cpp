// One main-category rename over a folder of 15 exercises of 20,000 movements each, against the
// bare UPDATE statements of the same job on the same bases (one connection and transaction per
// base). Each run renames Food to Meals or back, so every run does the same work. The first run's
// time is reported apart (counter first_ms): it pays for the cold page cache.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/rename_propagation.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBaseCount = 15;
// Each exercise is a copy of one model base, so a rename goes through 300,000 movements in all.
constexpr int kMovements = 20000;

// Builds one model base and copies it over the exercise files whenever a benchmark needs a fresh
// start. Copying files is much cheaper than inserting the rows fifteen times. The folder is
// removed with the object.
struct Folder {
    fs::path folder;
    fs::path model;
    wxArrayString files;

    Folder()
    {
        char pattern[] = "/tmp/ravelund-rename-bench-XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("no temp folder");
        folder = pattern;
        model = folder / "model.sqlite";
        if (!CreateAnnualBase(model.string(), [](const wxString& english) { return english; }))
            throw std::runtime_error("no annual base");
        wxSQLite3Database base;
        base.Open(model.string());
        wxSQLite3Transaction transaction(&base);
        // A colon parts a main category from its subcategory. Home and Car are there as names the
        // rename must leave alone.
        base.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food'),('Food:Bistro'),('Food:Bar'),"
                           "('Home'),('Home:Rent'),('Car'),('Car:Fuel')");
        base.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit) VALUES ('Food',0,'D'),"
                           "('Food:Bistro',0,'D'),('Home:Rent',0,'D')");
        // A group member is written after "Daily:", and its subcategory follows a dot instead of a
        // colon, so group members need an UPDATE of their own in the bare job.
        base.ExecuteUpdate("INSERT INTO CompositeCategories (CompositeCategorie) VALUES ('Daily'),('Daily:Food'),"
                           "('Daily:Food.Bistro')");
        // The first three names belong to Food, so about half of the movements change: 10,001 of
        // the 20,000.
        const char* categories[] = {"Food", "Food:Bistro", "Food:Bar", "Home:Rent", "Car:Fuel", "Car"};
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Compte, DateOperation, DateComptabilisation, Instrument, Tier, DebitCredit, "
            "Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre) "
            "VALUES ('Courant', ?, ?, 'Card', ?, 'D', ?, ?, '', ?, '', 0)");
        for (int i = 1; i <= kMovements; ++i) {
            // Every copy holds dates of 2026 whatever year its file name bears; the rename goes by
            // category, not by date.
            const wxString date = wxString::Format("2026-%02d-%02d", 1 + i % 12, 1 + i % 28);
            insert.Reset();
            insert.Bind(1, date);
            insert.Bind(2, date);
            insert.Bind(3, wxString::Format("Tier %d", i % 300));
            insert.Bind(4, i * 37);
            insert.Bind(5, wxString(categories[i % 6]));
            insert.Bind(6, wxString::Format("Note %d", i));
            insert.ExecuteUpdate();
        }
        // With no column list the values go in by position, so the SELECT has to follow the column
        // order of MouvementsEnAttente. It takes one movement in fifty, 400 rows when Ordinal runs
        // from 1 to 20,000.
        base.ExecuteUpdate("INSERT INTO MouvementsEnAttente SELECT Ordinal, Compte, DateComptabilisation, "
                           "DateOperation, Instrument, Tier, DebitCredit, Montant, Categorie, Rapprochement, Note, "
                           "Nature, NumGrandLivre, NoteDetail FROM Mouvements WHERE Ordinal % 50 = 0");
        base.ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) "
                           "VALUES ('Bistro','Card','Food:Bistro',''),('Landlord','Transfer','Home:Rent','')");
        transaction.Commit();
        // Closed before Reset copies the model as a plain file, so that the copy does not depend
        // on an open connection.
        base.Close();
        // The base without a year comes first, and the exercises take places 1 to 15. The loops
        // that start at 1 rely on this order.
        files.push_back((folder / "Ravelund.db").string());
        for (int i = 0; i < kBaseCount; ++i)
            files.push_back((folder / ("Ravelund" + std::to_string(2012 + i) + ".db")).string());
    }

    ~Folder()
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Puts every base back to the state where the category is called Food. No connection to these
    // files may be open during the call, as they are overwritten on disk beneath SQLite.
    void Reset() const
    {
        for (size_t i = 1; i < files.size(); ++i)
            fs::copy_file(model, files[i].ToStdString(), fs::copy_options::overwrite_existing);
        // A general base is there, as in every folder; the rename never opens it.
        fs::copy_file(model, files[0].ToStdString(), fs::copy_options::overwrite_existing);
    }

    // The last file added is the exercise of 2026.
    wxString Displayed() const { return files.Last(); }
};

const Folder& TheFolder()
{
    static const Folder folder;
    return folder;
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void RenameCategory(benchmark::State& state)
{
    const Folder& folder = TheFolder();
    // The benchmark library may call this function more than once, and an earlier call can end on
    // either name. The reset makes Food the current name again, which toMeals being true at the
    // start depends on.
    folder.Reset();
    wxSQLite3Database displayed;
    // Opened after the reset and kept for all passes, so the cost of opening the displayed base is
    // not in the measured time.
    displayed.Open(folder.Displayed(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    bool toMeals = true;
    double first = -1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // PropagateRename takes a pointer to a list that it could change, so each pass gives it a
        // copy and the shared folder stays as it was.
        wxArrayString files = folder.files;
        const bool done = PropagateRename(&displayed, &files, "Categories", "Categorie", toMeals ? "Food" : "Meals",
                                          toMeals ? "Meals" : "Food", "Rename", "Ravelund") == RenameOutcome::Done;
        if (!done)
            state.SkipWithError("rename failed");
        if (first < 0)
            first = Milliseconds(start);
        // Untimed: the rows of the displayed exercise carry the new name, none the old.
        state.PauseTiming();
        const wxString before = toMeals ? "Food" : "Meals";
        // The equality finds the main category and the LIKE its subcategories, such as "Food:Bar".
        // Either one left over means that the rename missed a movement.
        wxSQLite3Statement count = displayed.PrepareStatement(
            "SELECT COUNT(*) FROM Mouvements WHERE Categorie = ? OR Categorie LIKE ? || ':%'");
        count.Bind(1, before);
        count.Bind(2, before);
        if (count.ExecuteScalar() != 0)
            state.SkipWithError("the rename was not made");
        state.ResumeTiming();
        // The next pass renames back. Without the flip it would look for a name that is no longer
        // there and measure an almost empty job.
        toMeals = !toMeals;
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(RenameCategory)->Name("RenameOverExercises/Ravelund")->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The same job as plain statements: in each base, the exact and the prefix UPDATE of every table
// that holds categories, and the group members, in one transaction per base; commits at the end.
void RenameCategoryBare(benchmark::State& state)
{
    const Folder& folder = TheFolder();
    folder.Reset();
    bool toMeals = true;
    double first = -1;
    const char* tables[] = {"Categories", "Mouvements", "MouvementsEnAttente", "MouvementsType", "MouvementsTitres",
                            "Budget"};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const wxString from = toMeals ? "Food" : "Meals";
        const wxString to = toMeals ? "Meals" : "Food";
        // The connections stay open until every base has been updated, as the commits come last.
        // An exception before them closes the connections, and SQLite rolls back what was not
        // committed.
        std::vector<std::unique_ptr<wxSQLite3Database>> bases;
        for (size_t i = 1; i < folder.files.size(); ++i) {
            auto base = std::make_unique<wxSQLite3Database>();
            base->Open(folder.files[i], wxEmptyString, WXSQLITE_OPEN_READWRITE);
            // An immediate transaction takes the write lock at once instead of at the first
            // UPDATE.
            base->Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
            for (const char* table : tables) {
                wxSQLite3Statement exact =
                    base->PrepareStatement(wxString("UPDATE ") + table + " SET Categorie = ? WHERE Categorie = ?");
                exact.Bind(1, to);
                exact.Bind(2, from);
                exact.ExecuteUpdate();
                // Renames the subcategories. For Food the first 5 characters must be "Food:", and
                // the text from character 6 is kept, so "Food:Bistro" becomes "Meals:Bistro".
                // Comparing the colon too keeps out longer names that merely begin with the same
                // letters.
                wxSQLite3Statement prefix = base->PrepareStatement(
                    wxString("UPDATE ") + table + " SET Categorie = ? || substr(Categorie, ?) WHERE substr(Categorie, 1, ?) = ?");
                prefix.Bind(1, to + ":");
                prefix.Bind(2, static_cast<int>(from.length()) + 2);
                prefix.Bind(3, static_cast<int>(from.length()) + 1);
                prefix.Bind(4, from + ":");
                prefix.ExecuteUpdate();
            }
            // "Daily:" is 6 characters long, so for Food the first 10 are compared and the rest is
            // kept from character 11. "Daily:Food.Bistro" becomes "Daily:Meals.Bistro"; for
            // "Daily:Food" the rest is empty and the result is "Daily:Meals".
            wxSQLite3Statement members = base->PrepareStatement(
                "UPDATE CompositeCategories SET CompositeCategorie = 'Daily:' || ? || substr(CompositeCategorie, ?) "
                "WHERE substr(CompositeCategorie, 1, ?) = 'Daily:' || ?");
            members.Bind(1, to);
            members.Bind(2, static_cast<int>(from.length()) + 7);
            members.Bind(3, static_cast<int>(from.length()) + 6);
            members.Bind(4, from);
            members.ExecuteUpdate();
            // Moving the pointer leaves the database object where it is, so the statements still
            // alive here keep a valid connection.
            bases.push_back(std::move(base));
        }
        for (auto& base : bases)
            base->Commit();
        // Taken right after the last commit. The connections close when the pass ends, which
        // counts in the loop's time but not in first_ms.
        if (first < 0)
            first = Milliseconds(start);
        toMeals = !toMeals;
    }
    state.counters["first_ms"] = first;
}
BENCHMARK(RenameCategoryBare)->Name("RenameOverExercises/Bare")->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
