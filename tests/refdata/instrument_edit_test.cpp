// Instrument renames, flag updates and deletes on a real annual base.
#include <gtest/gtest.h>

#include "refdata/account_fixture.h"
#include "refdata/instrument_edit.h"
#include "support/base_dump.h"

namespace {

// Puts the same two instruments, Check and Withdrawal, into the posted, pending and template
// movement tables. A test can then see for each table whether a rename reached it, while the
// Withdrawal row shows that other rows were left alone.
class InstrumentEdit : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        // gtest calls only the most derived SetUp, so the base class one must be called here, and
        // first, because the inserts need its open base.
        AnnualBaseFixture::SetUp();
        // Each row its own number, as the program numbers them: none is both posted and pending.
        for (const char* table : {"Mouvements", "MouvementsEnAttente"}) {
            // Wrapped in a wxString so that the texts are compared; two const char* would compare
            // addresses.
            const wxString first = wxString(table) == "Mouvements" ? "1" : "11";
            const wxString second = wxString(table) == "Mouvements" ? "2" : "12";
            base.ExecuteUpdate(wxString("INSERT INTO ") + table +
                               " (Ordinal, Compte, Instrument, Tier, DebitCredit, Montant) VALUES (" + first +
                               ", 'Courant', 'Check', 'Garage', 'D', 1000), (" + second +
                               ", 'Courant', 'Withdrawal', 'Bank', 'D', 500)");
        }
        base.ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES "
                           "('Garage', 'Check', 'Car', ''), ('Bank', 'Withdrawal', 'Cash', '')");
    }

    // Instrument of each row of a movement table, in Ordinal (or table) order.
    wxString Instruments(const char* table) { return Texts(wxString("SELECT Instrument FROM ") + table + " ORDER BY rowid"); }

    wxString Row(const char* name)
    {
        wxSQLite3Statement query = base.PrepareStatement(
            "SELECT Sens, Display, Checking, \"Checking Pro\", \"Life Insurance\", Savings, Stocks, Loan "
            "FROM Instruments WHERE Instrument = ?");
        query.Bind(1, wxString::FromUTF8(name));
        wxSQLite3ResultSet row = query.ExecuteQuery();
        if (!row.NextRow())
            return "<none>";
        wxString text;
        for (int i = 0; i < 8; ++i)
            text += row.GetAsString(i);
        return text;
    }

    InstrumentValues Stored(const char* name)
    {
        InstrumentValues values;
        // An EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
        // function that returns one. On a missing instrument the test goes on with default values.
        EXPECT_TRUE(ReadInstrument(base, name, values)) << name;
        return values;
    }
};

TEST_F(InstrumentEdit, ReadingGivesEveryRowWithItsFlags)
{
    const std::vector<StoredInstrument> all = ReadInstruments(base);
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.front().name, "Advance");
    const InstrumentValues sent = Stored("Transfer sent");
    EXPECT_EQ(sent.direction, "D");
    EXPECT_TRUE(sent.display);
    // Checking, Checking Pro, Life Insurance, Savings, Stocks, Loan
    const std::array<bool, kInstrumentTypeCount> expected = {true, true, true, true, false, true};
    EXPECT_EQ(sent.applies, expected);
    InstrumentValues none;
    EXPECT_FALSE(ReadInstrument(base, "Barter", none));
}

TEST_F(InstrumentEdit, RenameReachesTheThreeMovementTablesAndKeepsLoan)
{
    const wxString before = Row("Check");
    InstrumentValues values = Stored("Direct debit"); // Loan is set on it
    // Without Loan set on this row, the comparison after the rename could not show that the flag
    // is kept.
    ASSERT_TRUE(values.applies[InstrumentTypeIndex("Loan")]);
    const wxString directDebit = Row("Direct debit");
    EXPECT_EQ(RenameInstrument(base, "Direct debit", "Standing order", values).outcome, InstrumentWrite::Done);
    EXPECT_EQ(Row("Standing order"), directDebit);
    EXPECT_EQ(Row("Direct debit"), "<none>");

    values = Stored("Check");
    values.direction = "C";
    values.display = false;
    EXPECT_EQ(RenameInstrument(base, "Check", wxString::FromUTF8("Chèque l'ancien"), values).outcome, InstrumentWrite::Done);
    EXPECT_EQ(Row("Check"), "<none>");
    // The first two characters are the direction and display just changed to C and N. From the
    // third on, the account type flags must equal those before the rename.
    EXPECT_EQ(Row("Chèque l'ancien"), "CN" + before.Mid(2));
    const wxString renamed = wxString::FromUTF8("Chèque l'ancien|Withdrawal");
    EXPECT_EQ(Instruments("Mouvements"), renamed);
    EXPECT_EQ(Instruments("MouvementsEnAttente"), renamed);
    EXPECT_EQ(Instruments("MouvementsType"), renamed);
    EXPECT_TRUE(base.GetAutoCommit());
}

TEST_F(InstrumentEdit, RenameOntoAnExistingNameIsRefusedWithNothingChanged)
{
    const wxString instruments = Texts("SELECT Instrument || Sens || Display || Loan FROM Instruments");
    InstrumentValues values = Stored("Check");
    // The direction is changed as well, so a refused rename that still wrote the flags would show
    // up in the Sens part of the comparison.
    values.direction = "C";
    EXPECT_EQ(RenameInstrument(base, "Check", "Withdrawal", values).outcome, InstrumentWrite::NameTaken);
    EXPECT_EQ(Texts("SELECT Instrument || Sens || Display || Loan FROM Instruments"), instruments);
    EXPECT_EQ(Instruments("Mouvements"), "Check|Withdrawal");
    EXPECT_EQ(Instruments("MouvementsEnAttente"), "Check|Withdrawal");
    EXPECT_EQ(Instruments("MouvementsType"), "Check|Withdrawal");
    EXPECT_TRUE(base.GetAutoCommit());
}

TEST_F(InstrumentEdit, FailureHalfWayLeavesEveryTableAsItWas)
{
    // Refuses the update of one of the three movement tables. Whatever the rename wrote before
    // reaching it must be undone, both in Instruments and in the other two tables.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'no'); END");
    const InstrumentValues values = Stored("Check");
    const InstrumentResult result = RenameInstrument(base, "Check", "Cheque", values);
    EXPECT_EQ(result.outcome, InstrumentWrite::Failed);
    EXPECT_EQ(result.failure, "The change breaks a rule of the base.\nno");
    EXPECT_TRUE(base.GetAutoCommit());
    EXPECT_NE(Row("Check"), "<none>");
    EXPECT_EQ(Row("Cheque"), "<none>");
    EXPECT_EQ(Instruments("Mouvements"), "Check|Withdrawal");
    EXPECT_EQ(Instruments("MouvementsEnAttente"), "Check|Withdrawal");
}

TEST_F(InstrumentEdit, FlagUpdateWritesEveryFlagIncludingLoan)
{
    // Built from nothing rather than read with Stored, so every flag written is one the test
    // chose.
    InstrumentValues values;
    values.direction = "C";
    values.display = false;
    values.applies = {false, true, false, true, false, true};
    EXPECT_EQ(UpdateInstrument(base, "Check", values).outcome, InstrumentWrite::Done);
    // C for the direction, N for display, then Checking N, Checking Pro Y, Life Insurance N,
    // Savings Y, Stocks N and Loan Y, as set above.
    EXPECT_EQ(Row("Check"), "CNNYNYNY");
    // Empty braces set every element to false. With display still false, seven N follow the
    // direction.
    values.applies = {};
    values.direction = "D";
    EXPECT_EQ(UpdateInstrument(base, "Check", values).outcome, InstrumentWrite::Done);
    EXPECT_EQ(Row("Check"), "DNNNNNNN");
    EXPECT_EQ(Instruments("Mouvements"), "Check|Withdrawal");
}

TEST_F(InstrumentEdit, BaseWithoutLoanColumnIsUpdatedWithoutIt)
{
    base.ExecuteUpdate("ALTER TABLE Instruments DROP COLUMN Loan");
    InstrumentValues values = Stored("Check");
    // A missing column reads as false instead of making the read fail.
    EXPECT_FALSE(values.applies[InstrumentTypeIndex("Loan")]);
    // Asks for a flag that the base cannot hold. The update must still succeed and write the
    // others, as the display value shows.
    values.applies[InstrumentTypeIndex("Loan")] = true;
    values.display = false;
    EXPECT_EQ(UpdateInstrument(base, "Check", values).outcome, InstrumentWrite::Done);
    EXPECT_EQ(Text("SELECT Display FROM Instruments WHERE Instrument = 'Check'"), "N");
    EXPECT_EQ(RenameInstrument(base, "Check", "Cheque", values).outcome, InstrumentWrite::Done);
}

TEST_F(InstrumentEdit, DeleteLeavesTransactionsNamingIt)
{
    EXPECT_EQ(DeleteInstrument(base, "Check").outcome, InstrumentWrite::Done);
    EXPECT_EQ(Row("Check"), "<none>");
    // Movements hold the instrument's name as text, and deletion leaves that text in place.
    EXPECT_EQ(Instruments("Mouvements"), "Check|Withdrawal");
}

// The names the program's rules compare with keep their rows: neither renamed nor deleted, while
// their flags can still change. Other instruments are renamed and deleted as before.
TEST_F(InstrumentEdit, BuiltInInstrumentsAreNeitherRenamedNorDeleted)
{
    // The last two cases are ordinary instruments. 'Card refund' shares its first word with two
    // built-in names, so a match on that word alone would wrongly protect it.
    const struct {
        const char* name;
        bool builtIn;
    } cases[] = {
        {"Card debit", true},     {"Card credit", true},       {"Update value", true},
        {"Year-end value", true}, {"Transfer sent", true},     {"Transfer received", true},
        {"Advance", true},        {"Buy up", true},            {"Client check", true},
        {"Buy", true},            {"Sell", true},              {"Dividends", true},
        {"No-cost shares addition", true}, {"No-cost shares withdrawal", true},
        {"Deposit cash", false},  {"Card refund", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString name = c.name;
        wxSQLite3Statement exists = base.PrepareStatement("SELECT COUNT(*) FROM Instruments WHERE Instrument = ?");
        exists.Bind(1, name);
        // Adds the instrument only when the base lacks it, so that each case starts from an
        // existing row.
        if (exists.ExecuteScalar() == 0) {
            wxSQLite3Statement add = base.PrepareStatement(
                "INSERT INTO Instruments (Instrument, Sens, Display, Checking) VALUES (?, 'D', 'Y', 'Y')");
            add.Bind(1, name);
            add.ExecuteUpdate();
        }
        // Gives every instrument a movement that names it, which the rename must reach and the
        // deletion must leave.
        wxSQLite3Statement used = base.PrepareStatement(
            "INSERT INTO Mouvements (Compte, Instrument, Tier, DebitCredit, Montant) VALUES ('Courant', ?, 'X', 'D', 1)");
        used.Bind(1, name);
        used.ExecuteUpdate();
        const std::string before = DumpBase(base);
        InstrumentValues values = Stored(c.name);

        if (c.builtIn) {
            EXPECT_EQ(RenameInstrument(base, name, name + " bis", values).outcome, InstrumentWrite::BuiltIn);
            EXPECT_EQ(DeleteInstrument(base, name).outcome, InstrumentWrite::BuiltIn);
            EXPECT_EQ(DumpBase(base), before);
            // Renaming to the same name is how the flags alone are changed, and it is allowed even
            // for a built-in instrument. Display is flipped so that the write can be seen.
            values.display = !values.display;
            EXPECT_EQ(RenameInstrument(base, name, name, values).outcome, InstrumentWrite::Done);
            EXPECT_EQ(Stored(c.name).display, values.display);
            continue;
        }
        ASSERT_EQ(RenameInstrument(base, name, name + " bis", values).outcome, InstrumentWrite::Done);
        EXPECT_EQ(Row(c.name), "<none>");
        EXPECT_EQ(DeleteInstrument(base, name + " bis").outcome, InstrumentWrite::Done);
        // One movement still carries the new name although the instrument is gone: the rename
        // followed it there and the deletion did not touch it.
        wxSQLite3Statement rows = base.PrepareStatement("SELECT COUNT(*) FROM Mouvements WHERE Instrument = ?");
        rows.Bind(1, name + " bis");
        EXPECT_EQ(rows.ExecuteScalar(), 1);
    }
}

} // namespace
