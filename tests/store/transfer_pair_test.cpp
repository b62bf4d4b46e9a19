// The other side of a transfer, found by the values both rows were written with.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/instrument_names.h"
#include "store/transfer_pair.h"
#include "support/temp_folder.h"

namespace {

class TransferPairTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2026.db")));
        base.Open(folder.File("Ravelund2026.db"));
        base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte) VALUES ('Courant'), ('Livret')");
    }

    void Row(int ordinal, const wxString& compte, const wxString& tier, const wxString& date, const char* direction,
             const char* instrument)
    {
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Ordinal, Compte, Tier, DateOperation, Montant, DebitCredit, Instrument) "
            "VALUES (?, ?, ?, ?, 1250, ?, ?)");
        insert.Bind(1, ordinal);
        insert.Bind(2, compte);
        insert.Bind(3, tier);
        insert.Bind(4, date);
        insert.Bind(5, direction);
        insert.Bind(6, instrument);
        insert.ExecuteUpdate();
    }

    TempFolder folder;
    wxSQLite3Database base;
};

// Rows keep whatever date text they were written with, one no date reads from included: each
// side still finds the other by that text, and a row of another date is no side of it.
TEST_F(TransferPairTest, EachSideFindsTheOtherByItsStoredDateText)
{
    const wxString dates[] = {"2026-03-02", "2026-3-2", "", "2026-02-30", "02/03/2026"};
    int ordinal = 2;
    for (const wxString& date : dates) {
        base.ExecuteUpdate("DELETE FROM Mouvements");
        const wxString sent = wxString::Format("%d", ordinal), received = wxString::Format("%d", ordinal + 1);
        Row(ordinal, "Courant", "Livret", date, "D", kTransferSent);
        Row(ordinal + 1, "Livret", "Courant", date, "C", kTransferReceived);
        // A pair alike but for its date text, numbered beside it: no side of the first.
        Row(ordinal + 2, "Livret", "Courant", date + "x", "C", kTransferReceived);
        Row(ordinal - 1, "Courant", "Livret", date + "x", "D", kTransferSent);
        ordinal += 4;

        const std::optional<TransferRow> row = ReadTransferRow(base, "main", "Mouvements", sent);
        ASSERT_TRUE(row) << date;
        EXPECT_EQ(row->dateOperation.Stored(), date);
        EXPECT_EQ(FindTransferMirror(base, "main", "Mouvements", *row), received) << date;
        const std::optional<TransferRow> other = ReadTransferRow(base, "main", "Mouvements", received);
        ASSERT_TRUE(other) << date;
        EXPECT_EQ(FindTransferMirror(base, "main", "Mouvements", *other), sent) << date;
    }
}

} // namespace
