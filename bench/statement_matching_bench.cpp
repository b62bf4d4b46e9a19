// Matching a 200-line bank statement against an account of 20,000 rows (reading the file, parsing,
// the look-ups and the marks), against the same file read and parsed bare and the bare SQLite work
// of the same 200 look-ups and updates in one transaction; on a fresh connection (first time) and
// on an open one (repeated).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "../tests/view/movement_fixture.h"
#include "actions/statement_matching.h"
#include "support/bench_books.h"

namespace {

constexpr int kAccountRows = 20000;
constexpr int kStatementLines = 200;

// Carries no year, because a statement line gives only day and month. Both matchers search in
// 2026, the year of the generated rows.
struct Operation {
    int day;
    int month;
    long long cents;
};

// The account's rows and the statement come from the same loop, so every statement line has at
// least one row with its date and amount.
class Book : public MovementBook {
public:
    Book() : MovementBook("ravelund_matching_bench")
    {
        std::vector<FixtureMovement> rows;
        // A quarter more rows than the account needs, as one in five goes to "Livret": of 25,000
        // rows, 20,000 are "Courant".
        for (int i = 0; i < kAccountRows + kAccountRows / 4; ++i) {
            FixtureMovement m;
            m.account = i % 5 != 4 ? "Courant" : "Livret";
            const int month = 1 + (i / 31) % 12;
            const int day = 1 + i % 28;
            m.operationDate = wxString::Format("2026-%02d-%02d", month, day);
            m.instrument = "Debit card";
            m.thirdParty = "Supermarket";
            m.debitCredit = "D";
            // Scatters the amounts between 1,000 and 250,999 cents. For i = 100, 791,900 % 250,000
            // = 41,900, so 42,900 cents, dated 2026-04-17.
            m.amount = 1000 + (i * 7919) % 250000;
            rows.push_back(m);
            // Every hundredth row becomes a statement line until 200 are taken, the last at i =
            // 19,900.
            if (m.account == "Courant" && i % 100 == 0 && operations_.size() < kStatementLines)
                operations_.push_back({day, month, m.amount});
        }
        InsertMovements(base_, rows);
        // Both sides work with the index the matching asks for.
        base_.ExecuteUpdate("CREATE INDEX IF NOT EXISTS MouvementsCompteMontant ON Mouvements (Compte, Montant)");
        statement_ = path_ + ".txt";
        wxString text = "Releve\r\nPAIEMENTS PAR CARTE\r\n";
        // The row of i = 100 becomes "17.04 17.04 CARTE X1234 SUPERMARKET 429,00". The sscanf in
        // MatchBare relies on this layout, so the two change together.
        for (const Operation& op : operations_)
            text += wxString::Format("%02d.%02d %02d.%02d CARTE X1234 SUPERMARKET %lld,%02lld\r\n", op.day, op.month,
                                     op.day, op.month, op.cents / 100, op.cents % 100);
        wxFile file(statement_, wxFile::write);
        file.Write(text);
    }

    // Only the statement is removed here. The base class destructor runs next, closing the base
    // and deleting its file.
    ~Book()
    {
        wxRemoveFile(statement_);
    }

    // Puts the rows back to unmarked before each pass. Otherwise later passes would find the marks
    // of the first and have fewer updates to do.
    void ClearMarks() { base_.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = '' WHERE Rapprochement != ''"); }

    const wxString& Statement() const { return statement_; }
    const std::vector<Operation>& Operations() const { return operations_; }

private:
    wxString statement_;
    std::vector<Operation> operations_;
};

Book& TheBook()
{
    static Book book;
    return book;
}

void Match(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    size_t marked = 0;
    for (auto _ : state) {
        // Clearing the marks is kept out of the figure. On the very first pass, so is the
        // generation of the book, which this call to TheBook() sets off.
        state.PauseTiming();
        TheBook().ClearMarks();
        state.ResumeTiming();
        // Inside the timing on purpose: with Arg(1) the cost of opening a connection counts, while
        // with Arg(0) the book's open base is handed over.
        Connection base(fresh, TheBook());
        wxArrayString lines;
        if (!ReadStatementFile(TheBook().Statement(), lines))
            state.SkipWithError("statement unread");
        StatementParse parse = ParseStatement(lines, StatementLayouts().front());
        MatchStatementRows(*base, "Courant", 2026, 2026, 1, parse.rows);
        // Counted anew on each pass, so the counter shows the last pass and not a sum.
        marked = 0;
        for (const StatementRow& row : parse.rows)
            marked += row.mark == "r";
    }
    state.counters["marked"] = static_cast<double>(marked);
}

// The same matching bare: the statement's lines read from the file, each matched to the first row
// of its amount within a day of its date not matched already, in the rows' order, and marked
// unless a validated statement holds it.
void MatchBare(benchmark::State& state)
{
    const bool fresh = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        TheBook().ClearMarks();
        state.ResumeTiming();
        std::ifstream file(TheBook().Statement().utf8_string(), std::ios::binary);
        std::vector<Operation> operations;
        for (std::string line; std::getline(file, line);) {
            int day = 0, month = 0;
            long long units = 0, cents = 0;
            // The starred fields are read but neither stored nor counted, so a full line returns 4
            // and the two heading lines fall out. "429,00" gives 429 * 100 + 0 = 42,900 cents. The
            // third party must be a single word.
            if (std::sscanf(line.c_str(), "%d.%d %*d.%*d CARTE %*s %*s %lld,%lld", &day, &month, &units, &cents) == 4)
                operations.push_back({day, month, units * 100 + cents});
        }
        if (operations.size() != TheBook().Operations().size())
            state.SkipWithError("statement unread");
        Connection base(fresh, TheBook());
        wxSQLite3Transaction transaction(&*base);
        wxSQLite3Statement select = (*base).PrepareStatement(
            "SELECT Ordinal,Rapprochement FROM Mouvements WHERE Compte = ? AND (DateOperation BETWEEN ? AND ?) "
            "AND Montant = ? and DebitCredit = ? ORDER BY Ordinal");
        wxSQLite3Statement update = (*base).PrepareStatement("UPDATE Mouvements SET Rapprochement='r' WHERE Ordinal=?");
        // Ordinals already given to a line. Two lines with the same amount and near dates thus
        // take two different rows.
        std::set<long long> taken;
        for (const Operation& op : operations) {
            // The break below can leave the select part-way through its rows, and SQLite accepts
            // new bindings only after a reset.
            select.Reset();
            select.Bind(1, "Courant");
            // The bounds are compared as text and need not be real days: the 1st of April gives
            // "2026-04-00", which sorts just before it. The window stays within the month.
            select.Bind(2, wxString::Format("2026-%02d-%02d", op.month, op.day - 1));
            select.Bind(3, wxString::Format("2026-%02d-%02d", op.month, op.day + 1));
            select.Bind(4, wxLongLong(op.cents));
            select.Bind(5, "D");
            wxSQLite3ResultSet found = select.ExecuteQuery();
            while (found.NextRow()) {
                const long long ordinal = found.GetInt64(0).GetValue();
                if (!taken.insert(ordinal).second)
                    continue;
                const wxString stored = found.GetAsString(1);
                // A row that already carries a mark is left as it is, yet it still uses up the
                // line, since the break follows either way.
                if (stored != "r" && !stored.StartsWith("R")) {
                    update.Reset();
                    update.Bind(1, wxLongLong(ordinal));
                    update.ExecuteUpdate();
                }
                break;
            }
        }
        transaction.Commit();
    }
}

// The argument is the fresh flag both functions read through range(0): 1 opens a connection in
// each pass, 0 uses the open one.
BENCHMARK(Match)->Name("StatementMatchFirstTime/Ravelund")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchBare)->Name("StatementMatchFirstTime/Bare")->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Match)->Name("StatementMatchRepeated/Ravelund")->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchBare)->Name("StatementMatchRepeated/Bare")->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
