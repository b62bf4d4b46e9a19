// Delete then Undo of a transfer in a 20,000-row account (the removal with its mirror, the list's
// summary rows, the Undo and the redisplay that follows it) against the bare removal and re-insert
// of the pair and read of the account's rows; and Place 'r' on 2,000 rows against a bare UPDATE of
// them in one transaction. First time (fresh connection) and repeated.
#include <benchmark/benchmark.h>

#include <wx/wxsqlite3.h>

#include "../tests/view/movement_fixture.h"
#include "actions/transaction_removal.h"
#include "support/bench_books.h"
#include "store/balances.h"
#include "view/balance_display.h"
#include "store/display_cutoff.h"
#include "view/transaction_list_fill.h"

namespace {

// Only the rows of Courant: the fixture makes a quarter more for Livret, 25,000 in all.
constexpr int kAccountRows = 20000;
// Must stay under the number of unmarked rows of Courant. The fixture makes 10,000 of them (i even
// and i % 5 not 4), so the LIMIT is reached.
constexpr int kTickedRows = 2000;

// Parameter 1 is the account, parameter 2 the last day shown. Dates are ISO text, so comparing
// them as text follows the calendar.
const char* const kAccountQuery =
    "SELECT * FROM Mouvements WHERE (Compte=?) AND (Nature = 'Global' OR Nature = '') AND DateOperation <= ? "
    " ORDER BY DateOperation ASC, DebitCredit ASC, Montant ASC";

// The books that all four benchmarks work on. Rows are inserted once, so a run must put back what
// it takes out, or the next one measures other data.
class Book : public MovementBook {
public:
    Book() : MovementBook("ravelund_removal_bench")
    {
        base_.ExecuteUpdate("CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateOperation "
                            "DATE, Operation TEXT, Titre TEXT, Nombre INT, CoutTitres INT, Frais INT, Cours DOUBLE, "
                            "Categorie TEXT, Rapprochement TEXT, Note TEXT, Dividends INT)");
        // A transfer's other side is found only between accounts of the books.
        base_.ExecuteUpdate("CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT)");
        base_.ExecuteUpdate("INSERT INTO ComptesCourants VALUES ('Courant', 0), ('Livret', 0)");
        std::vector<FixtureMovement> rows;
        // Of every five rows four go to Courant and one to Livret: 25,000 turns give 20,000 and
        // 5,000.
        for (int i = 0; i < kAccountRows + kAccountRows / 4; ++i) {
            FixtureMovement m;
            const bool ours = i % 5 != 4;
            m.account = ours ? "Courant" : "Livret";
            // The day stays within 1 to 28, so it exists in every month. For i = 100: month 1 + 3
            // = 4, day 1 + 16 = 17, giving 2026-04-17.
            m.operationDate = wxString::Format("2026-%02d-%02d", 1 + (i / 31) % 12, 1 + i % 28);
            m.instrument = ours ? "Transfer sent" : "Transfer received";
            m.thirdParty = ours ? "Livret" : "Courant";
            m.debitCredit = ours ? "D" : "C";
            // Spreads the amounts between 1000 and 250999; i = 100 gives 1000 + 41900 = 42900. The
            // largest product, about 198 million, still fits an int.
            m.amount = 1000 + (i * 7919) % 250000;
            m.category = "Transfer";
            m.mark = i % 2 ? "R-05-Janu" : "";
            rows.push_back(m);
        }
        InsertMovements(base_, rows);
        // The transfer that is deleted: a row of Courant and its mirror in Livret.
        base_.ExecuteUpdate("INSERT INTO Mouvements (Ordinal,Compte,DateComptabilisation,DateOperation,Instrument,"
                            "Tier,DebitCredit,Montant,Categorie,Rapprochement,Note,Nature,NumGrandLivre,NoteDetail) "
                            "VALUES (900001,'Courant','2026-06-15','2026-06-15','Transfer sent','Livret','D',4242,"
                            "'Transfer','','saving','',0,''),(900002,'Livret','2026-06-15','2026-06-15',"
                            "'Transfer received','Courant','C',4242,'Transfer','','saving','',0,'')");
        // Picked once, so each run marks the same rows. They are unmarked at this point, which is
        // the state Untick returns them to.
        wxSQLite3ResultSet ticked = base_.ExecuteQuery(wxString::Format(
            "SELECT Ordinal FROM Mouvements WHERE Compte='Courant' AND Rapprochement='' LIMIT %d", kTickedRows));
        while (ticked.NextRow())
            tickedOrdinals_.Add(ticked.GetAsString(0));
    }

    // Brings back the state before a Place 'r'. The fixture's own marks are empty or 'R-05-Janu',
    // so no row other than those marked by a run is changed.
    void Untick()
    {
        base_.ExecuteUpdate("UPDATE Mouvements SET Rapprochement='' WHERE Rapprochement='r'");
    }

    const wxArrayString& Ticked() const { return tickedOrdinals_; }

private:
    wxArrayString tickedOrdinals_;
};

Book& TheBook()
{
    // Built on the first call and kept until the process ends, as filling it costs far more than a
    // run.
    static Book book;
    return book;
}

ListContext Context()
{
    ListContext context;
    context.account = "Courant";
    context.today = CivilDate{2026, 8, 20};
    // Thirty days before the day above: 10 days to the end of July, then 20 in August. Fixed dates
    // keep the runs independent of the clock.
    context.thirtyDaysBack = CivilDate{2026, 7, 21};
    return context;
}

// Each run removes the pair, adjusts a copy of the list, then puts the pair back and reloads, so
// the next run finds row 900001 again.
void DeleteUndo(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    TransactionRows shown;
    // Every fixture date lies in 2026, so this cut-off hides none of them. The bare query binds
    // the same day.
    LoadCourantRows(shown, TheBook().Base(), DisplayCutoff::ThroughDay({2026, 12, 31}));
    long at = -1;
    // The position is searched once, untimed. It holds for each run because each starts from a
    // fresh copy of these rows.
    for (long row = 0; row < shown.GetItemCount(); ++row)
        if (shown.GetItemText(row, 0) == "900001")
            at = row;
    for (auto _ : state) {
        state.PauseTiming();
        // The run deletes a row from its list, so it needs its own copy; making it is no part of
        // the job measured.
        TransactionRows list = shown;
        state.ResumeTiming();
        Connection base(fresh, TheBook());
        const RemovalResult removed =
            RemoveTransaction(*base, nullptr, "900001", Context(), RemovalWords(), true);
        // Without the mirror only one row would have gone, and the bare side, which takes out two,
        // would no longer be comparable.
        if (removed.outcome != ListCommandOutcome::Done || !removed.mirror) {
            state.SkipWithError("removal failed");
            break;
        }
        list.DeleteItem(at);
        // Called after the deletion, so the index now points at the row that followed the removed
        // one. The amount and "D" must match the 4242 debit inserted for 900001.
        UpdateRunningBalances(list, at, Money(-4242), "D", true);
        if (UndoRemoval(*base, nullptr, removed.removed, removed.securities).outcome != ListCommandOutcome::Done) {
            state.SkipWithError("undo failed");
            break;
        }
        benchmark::DoNotOptimize(LoadCourantRows(list, *base, DisplayCutoff::ThroughDay({2026, 12, 31})));
    }
}

// Taken is created empty (WHERE 0 copies columns only) and emptied again after the re-insert; rows
// left in it would be inserted twice on a connection that is used again.
void ReadAccountBare(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        Connection base(fresh, TheBook());
        // The pair out in one transaction and back in another, as the removal and its Undo write.
        (*base).Begin();
        (*base).ExecuteUpdate("CREATE TEMP TABLE IF NOT EXISTS Taken AS SELECT * FROM Mouvements WHERE 0");
        (*base).ExecuteUpdate("INSERT INTO Taken SELECT * FROM Mouvements WHERE Ordinal IN (900001, 900002)");
        (*base).ExecuteUpdate("DELETE FROM Mouvements WHERE Ordinal IN (900001, 900002)");
        (*base).Commit();
        (*base).Begin();
        (*base).ExecuteUpdate("INSERT INTO Mouvements SELECT * FROM Taken");
        (*base).ExecuteUpdate("DELETE FROM Taken");
        (*base).Commit();
        // The account is read after the pair is back, as the program's redisplay comes after its
        // Undo.
        wxSQLite3Statement query = (*base).PrepareStatement(kAccountQuery);
        query.Bind(1, "Courant");
        query.Bind(2, "2026-12-31");
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        ReadEveryColumn(rows);
    }
}

void PlaceROnSelection(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, a second run would find the rows already marked.
        TheBook().Untick();
        state.ResumeTiming();
        Connection base(fresh, TheBook());
        benchmark::DoNotOptimize(PlaceR(*base, TheBook().Ticked(), Context()));
        // Untimed: every row of the selection carries the mark.
        state.PauseTiming();
        // Counts over the whole table, so a row marked outside the selection fails the check as
        // much as one left out.
        const bool placed = TheBook().Base().ExecuteScalar("SELECT COUNT(*) FROM Mouvements WHERE Rapprochement='r'") ==
                            static_cast<int>(TheBook().Ticked().size());
        state.ResumeTiming();
        if (!placed) {
            state.SkipWithError("the mark was not placed");
            break;
        }
    }
}

void PlaceRBare(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        TheBook().Untick();
        state.ResumeTiming();
        Connection base(fresh, TheBook());
        (*base).Begin();
        // Prepared once for all the rows; the Reset after each execution is what lets the next
        // ordinal be bound.
        wxSQLite3Statement update = (*base).PrepareStatement("UPDATE Mouvements SET Rapprochement='r' WHERE Ordinal=?");
        for (const wxString& ordinal : TheBook().Ticked()) {
            update.Bind(1, ordinal);
            update.ExecuteUpdate();
            update.Reset();
        }
        (*base).Commit();
    }
}

// Arg(1) opens a fresh connection for each run and Arg(0) does not. Each program benchmark is
// followed by its bare counterpart under the same name and argument.
BENCHMARK(DeleteUndo)->Name("DeleteUndoFirstTime/Ravelund")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAccountBare)->Name("DeleteUndoFirstTime/Bare")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteUndo)->Name("DeleteUndoRepeated/Ravelund")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAccountBare)->Name("DeleteUndoRepeated/Bare")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceROnSelection)->Name("PlaceRFirstTime/Ravelund")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceRBare)->Name("PlaceRFirstTime/Bare")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceROnSelection)->Name("PlaceRRepeated/Ravelund")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaceRBare)->Name("PlaceRRepeated/Bare")->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
