// A securities write killed at each of its write points leaves the rows, the share count and the
// average price all before or all after, never the rows of one with the figures of the other.
#include <gtest/gtest.h>

#include <map>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "securities/securities_entry.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "support/kill_points.h"
#include "support/temp_folder.h"

namespace {

// What the book holds: securities rows, their cash rows, and the share's figures in Titres.
struct Book {
    // Counts the rows of share S alone; the kill check also uses it to tell which state a book is
    // in.
    int securitiesRows = 0;
    int cashRows = 0;
    long long rowShares = 0; // the sum of the rows' quantities
    long long cashCents = 0;
    // Kept in the general base, while rowShares is summed from the annual one; the two agree in a
    // consistent book, as with 15 and 15 after two buys.
    long long nombre = 0;
    long long nombrePamp = 0;
    double pamp = 0;
};

// Reads one book out of the two files; the text in where names the write point in a failed
// integrity check. The connections are local and close on return, so the next round can copy fresh
// files over these.
Book ReadBook(const wxString& general, const wxString& annual, const std::string& where)
{
    Book book;
    wxSQLite3Database g, a;
    // Opening recovers what a kill left in a journal.
    g.Open(general, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    // Opened for writing as well, since rolling back a leftover journal changes the base file.
    a.Open(annual, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    EXPECT_EQ(g.ExecuteQuery("PRAGMA integrity_check").GetAsString(0), "ok") << where;
    EXPECT_EQ(a.ExecuteQuery("PRAGMA integrity_check").GetAsString(0), "ok") << where;
    // A sum over no rows is NULL, which coalesce turns into 0, so an empty book still reads as
    // numbers.
    wxSQLite3ResultSet rows = a.ExecuteQuery(
        "SELECT count(*), coalesce(sum(CAST(Nombre AS INTEGER)), 0) FROM MouvementsTitres WHERE Titre = 'S'");
    book.securitiesRows = rows.GetInt(0);
    book.rowShares = rows.GetInt64(1).GetValue();
    wxSQLite3ResultSet cash = a.ExecuteQuery("SELECT count(*), coalesce(sum(Montant), 0) FROM Mouvements WHERE Compte = 'K'");
    book.cashRows = cash.GetInt(0);
    book.cashCents = cash.GetInt64(1).GetValue();
    wxSQLite3ResultSet share = g.ExecuteQuery("SELECT Nombre, NombrePamp, PAMP FROM Titres WHERE Nom = 'S'");
    book.nombre = share.GetInt64(0).GetValue();
    book.nombrePamp = share.GetInt64(1).GetValue();
    book.pamp = share.GetDouble(2);
    return book;
}

// Two purchases worked out by hand: 10 shares for 10,00; then 5 for 6,00 + 0,40 of fees, an average
// of (1000 + 640) / 15 shares = 1,093333 a share.
const Book kOneBuy{1, 1, 10, 1000, 10, 10, 1.0};
// Cash is 1640 cents because fees are paid too. The average is in whole units, so the divisor is
// 15 shares times 100 cents: 1640 / 1500 = 1,093333.
const Book kTwoBuys{2, 2, 15, 1000 + 640, 15, 15, 1640.0 / 1500.0};

// The accounts T and K are the pair that the starting books insert into ComptesTitres.
SecuritiesTransaction Buy(const char* date, int64_t quantity, int64_t cost, int64_t fees)
{
    SecuritiesTransaction t;
    t.compte = "T";
    t.compteAssocie = "K";
    t.dateOperation = RowDay::FromStored(date);
    t.operation = "Buy";
    t.titre = "S";
    t.categorie = "Investment";
    t.quantity = quantity;
    t.cost = Money(cost);
    t.fees = Money(fees);
    return t;
}

} // namespace

// Works in two phases. First it saves real purchases into two golden folders; then, for each
// operation, a child process runs on a copy of one of them and is killed at a write point, and the
// book it leaves is read back and compared with the states before and after.
TEST(SecuritiesKill, RowsAndShareFiguresCommitTogether)
{
    // The starting books: the general base and the 2024 base with one buy, or two.
    TempFolder golden;
    wxString secondBuy, secondCash;
    // Each pass builds a whole book of its own, and its connections close at the end of the pass,
    // before any copy is taken.
    for (const bool both : {false, true}) {
        const wxString folder = golden.File(both ? "two" : "one");
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        wxSQLite3Database general, annual;
        general.Open(folder + "/Ravelund.db");
        CreateGeneralBaseTables(general);
        general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES ('S', 0, 0, 0)");
        ASSERT_TRUE(CreateAnnualBase(folder + "/Ravelund2024.db", [](const wxString& english) { return english; }));
        annual.Open(folder + "/Ravelund2024.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
        if (!ColumnExists(annual, "MouvementsTitres", "Dividends"))
            annual.ExecuteUpdate("ALTER TABLE MouvementsTitres ADD Dividends INT");
        annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, CompteAssocie) VALUES ('T', 'Stocks', 'K')");
        ASSERT_EQ(SaveNewSecurities(annual, general, Buy("2024-05-10", 10, 1000, 0)).outcome,
                  SecuritiesSaveOutcome::Saved);
        if (both) {
            const SecuritiesSaveResult saved = SaveNewSecurities(annual, general, Buy("2024-05-20", 5, 600, 40));
            ASSERT_EQ(saved.outcome, SecuritiesSaveOutcome::Saved);
            secondBuy = saved.ordinal;
            // The second purchase was saved last, so the highest Ordinal is that of its cash row.
            secondCash = annual.ExecuteQuery("SELECT max(Ordinal) FROM Mouvements").GetAsString(0);
        }
    }

    // Deleting the second purchase leads back to the first book, so before and after swap places.
    // Deleting just its cash row has the same expected end: the securities row and the share's
    // figures must follow.
    const struct {
        const char* operation;
        const char* book;
        wxString ordinal;
        Book before, after;
    } cases[] = {
        {"securities_buy", "one", "", kOneBuy, kTwoBuys},
        {"securities_delete", "two", secondBuy, kTwoBuys, kOneBuy},
        {"securities_cash_delete", "two", secondCash, kTwoBuys, kOneBuy},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        KillFolder kill;
        const std::string work = kill.Path() + "books";
        const wxString general = wxString::FromUTF8(work) + "/Ravelund.db";
        const wxString annual = wxString::FromUTF8(work) + "/Ravelund2024.db";
        std::vector<std::string> args{general.utf8_string(), annual.utf8_string()};
        // A purchase has no ordinal to pass; both deletions name their row with this third
        // argument.
        if (!c.ordinal.empty())
            args.push_back(c.ordinal.utf8_string());
        bool sawBefore = false, sawAfter = false;
        // The first callback restores the golden book, so that no run starts from what an earlier
        // kill left.
        ForEachWritePoint(
            CrashChildCommand(c.operation, args), work,
            [&] { CopyTree(golden.File(c.book).utf8_string(), work); },
            [&](const WritePoint& point, KillOutcome) {
                const Book book = ReadBook(general, annual, point.Describe());
                // The row count picks the state and all other figures are held to it. For the
                // purchase, 2 rows mean kTwoBuys; any other count is compared with kOneBuy, so 0
                // rows would fail too.
                const bool after = book.securitiesRows == c.after.securitiesRows;
                const Book& expected = after ? c.after : c.before;
                (after ? sawAfter : sawBefore) = true;
                EXPECT_EQ(book.securitiesRows, expected.securitiesRows) << point.Describe();
                EXPECT_EQ(book.cashRows, expected.cashRows) << point.Describe();
                EXPECT_EQ(book.cashCents, expected.cashCents) << point.Describe();
                EXPECT_EQ(book.rowShares, expected.rowShares) << point.Describe();
                EXPECT_EQ(book.nombre, expected.nombre) << point.Describe();
                EXPECT_EQ(book.nombrePamp, expected.nombrePamp) << point.Describe();
                // The two averages, 1,0 and 1,093333, lie far enough apart for this tolerance to
                // tell them from each other.
                EXPECT_NEAR(book.pamp, expected.pamp, 1e-6) << point.Describe();
            });
        // Without both states seen, the kills would have missed one side of the commit and the
        // checks above would prove little.
        EXPECT_TRUE(sawBefore);
        EXPECT_TRUE(sawAfter);
    }
}
