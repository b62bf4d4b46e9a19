// A securities row read back for its modification: every column as stored, found by its Ordinal.
#include <gtest/gtest.h>

#include "securities/securities_fixture.h"

using SecuritiesRowRead = SecuritiesBases;

// Inserts a purchase and a dividend with fixed ordinals, then reads each back by its ordinal given
// as text. Between them the two rows cover filled and NULL columns, and the last lines cover
// ordinals that match nothing.
TEST_F(SecuritiesRowRead, EveryColumnAsStoredOrNothingForAnotherOrdinal)
{
    annual.ExecuteUpdate("INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, "
                         "CoutTitres, Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES "
                         "(7, 'T', '2024-05-10', 'Buy', 'L''ALPHA', 10, 95000, 400, 95.0, 'Investment', '*', "
                         "'First ''lot''', NULL), "
                         "(8, 'T', '2024-06-01', 'Dividends', 'S', NULL, NULL, NULL, NULL, 'Revenues:Dividends', "
                         "'', '', 1250)");

    const std::optional<StoredSecuritiesRow> buy = ReadSecuritiesRow(annual, "7");
    ASSERT_TRUE(buy);
    EXPECT_EQ(buy->DateOperation.Stored(), "2024-05-10");
    EXPECT_EQ(buy->Operation, "Buy");
    EXPECT_EQ(buy->Titre, "L'ALPHA");
    EXPECT_EQ(buy->Nombre, "10");
    EXPECT_EQ(buy->CoutTitres, Money(95000));
    EXPECT_EQ(buy->Frais, Money(400));
    // The price comes back as text with its decimal, not as an amount.
    EXPECT_EQ(buy->Cours, "95.0");
    EXPECT_EQ(buy->Categorie, "Investment");
    EXPECT_EQ(buy->Rapprochement, "*");
    EXPECT_EQ(buy->Note, "First 'lot'");
    EXPECT_FALSE(buy->Dividends);

    const std::optional<StoredSecuritiesRow> dividends = ReadSecuritiesRow(annual, "8");
    ASSERT_TRUE(dividends);
    // A NULL quantity reads as an empty text, whereas a NULL amount reads as no value at all,
    // which differs from zero.
    EXPECT_EQ(dividends->Nombre, "");
    EXPECT_FALSE(dividends->CoutTitres);
    EXPECT_EQ(dividends->Dividends, Money(1250));

    EXPECT_FALSE(ReadSecuritiesRow(annual, "9"));
    // Pasted into the query, this text would match row 7; it has to be taken as one value, which
    // no row has.
    EXPECT_FALSE(ReadSecuritiesRow(annual, "7 OR 1=1"));
}
