// The account list put in date order by the fill itself, held against the same list ordered by
// the base: every cell, colour, item data and summary row, and the order of rows tied on every
// sort column; and the display's cut-off step finished by that one read of the rows.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <wx/wxsqlite3.h>

#include "support/row_images.h"
#include "support/temp_folder.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"
#include "view/movement_fixture.h"
#include "view/transaction_list_fill.h"
#include "store/text_dates.h"
#include "support/values.h"

namespace {

struct DateOrderOutputs {
    bool negativeAhead = false;
    bool suppressNegativeAhead = false;
    bool groupedRowsShown = false;
    int pending = 0, other = 0, open = 0;
    std::optional<CivilDate> bound;
    long totalsToDateRow = -1;

    FillTransactionListArgs Args()
    {
        FillTransactionListArgs args;
        args.negativeAhead = &negativeAhead;
        args.suppressNegativeAhead = &suppressNegativeAhead;
        args.groupedRowsShown = &groupedRowsShown;
        args.pendingMarkCount = &pending;
        args.otherMarkCount = &other;
        args.openMarkCount = &open;
        args.totalsToDateBound = bound;
        args.totalsToDateRow = &totalsToDateRow;
        return args;
    }
    std::string Image() const
    {
        return std::to_string(negativeAhead) + std::to_string(groupedRowsShown) + " " + std::to_string(pending) +
               "/" + std::to_string(other) + "/" + std::to_string(open) + " " + std::to_string(totalsToDateRow);
    }
};

// Rows on a few days around today with few amounts, so that many tie on every sort column;
// their ordinals shuffled against their dates, so that the base's order is not the dates'.
void InsertTiedRows(wxSQLite3Database& base, int count, const wxString& table = "Mouvements",
                    long long firstOrdinal = 1, const wxString& account = "Courant")
{
    std::mt19937 random(20261215 + static_cast<unsigned>(firstOrdinal));
    std::vector<long long> ordinals(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        ordinals[static_cast<size_t>(i)] = firstOrdinal + i;
    std::shuffle(ordinals.begin(), ordinals.end(), random);
    const char* const days[] = {"2026-06-13", "2026-06-14", "2026-06-15", "2026-06-16", "2026-06-17"};
    const char* const directions[] = {"C", "D", "D", ""};
    const char* const marks[] = {"", "r", "R-0612", ""};
    std::vector<FixtureMovement> movements;
    for (int i = 0; i < count; ++i) {
        FixtureMovement m;
        m.ordinal = ordinals[static_cast<size_t>(i)];
        m.account = account;
        m.operationDate = days[random() % 5];
        m.accountingDate = days[random() % 5];
        m.debitCredit = directions[random() % 4];
        m.amount = static_cast<long long>(random() % 4) * 1250;
        m.instrument = random() % 23 == 0 ? "Update value" : "Check";
        m.thirdParty = wxString::Format("Payee %u", static_cast<unsigned>(random() % 7));
        m.category = "Food";
        m.mark = marks[random() % 4];
        // Long notes make the base's sort spill to disk on the longer cases.
        m.note = wxString::Format("Row %lld ", m.ordinal) + wxString('n', random() % 120);
        const unsigned nature = static_cast<unsigned>(random() % 11);
        m.nature = nature == 0 ? "Global" : nature == 1 ? "Detail" : "";
        movements.push_back(m);
    }
    InsertMovements(base, movements, table);
    // NULL amounts and directions sort first in the base.
    base.ExecuteUpdate("UPDATE " + table + " SET Montant = NULL WHERE Ordinal % 17 = 3");
    base.ExecuteUpdate("UPDATE " + table + " SET DebitCredit = NULL WHERE Ordinal % 19 = 5");
}

struct DateOrderCase {
    const char* name;
    const char* orderBy;
    int rows;
    const char* bound;   // the "Totals to-date" bound, none when empty
    const char* spoil;   // SQL run on the rows before the display, or none
};

class DateOrderFill : public ::testing::TestWithParam<DateOrderCase> {
protected:
    void SetUp() override
    {
        base_.Open(folder_.File("Ravelund2026.db"));
        CreateMovementTables(base_);
        settings_.today = CivilDate{2026, 6, 15};
        settings_.dateOrder = 1;
    }

    void InsertRows(int count) { InsertTiedRows(base_, count); }

    // The list filled as the account view fills it, and its outputs.
    std::vector<std::string> Shown(bool byTheBase, DateOrderOutputs& outputs, std::optional<long>& last)
    {
        const DateOrderCase& c = GetParam();
        ListLoadRequest request;
        request.accounts = DisplayedAccounts::Single("Courant");
        request.openingBalance = 1000_cents;
        request.showTotalsToDate = c.bound[0] != '\0';
        request.orderBy = c.orderBy;
        request.cutoff = DisplayCutoff::ThroughDay({2026, 12, 31});
        outputs.bound = ReadStoredDate(c.bound);
        TransactionRows list;
        if (byTheBase) {
            wxSQLite3ResultSet rows = QueryTransactionList(base_, request.accounts, request.cutoff, c.orderBy);
            last = FillTransactionList(list, rows, MainListFillArgs(request, outputs.Args()), settings_);
        } else {
            last = LoadTransactionRows(list, base_, request, outputs.Args(), settings_);
        }
        return RowImages(list);
    }

    TempFolder folder_;
    wxSQLite3Database base_;
    TransactionListSettings settings_;
};

TEST_P(DateOrderFill, ShowsWhatTheBasesOrderShows)
{
    const DateOrderCase& c = GetParam();
    InsertRows(c.rows);
    if (c.spoil[0] != '\0')
        base_.ExecuteUpdate(c.spoil);

    DateOrderOutputs byBase, here;
    std::optional<long> lastByBase, lastHere;
    const std::vector<std::string> expected = Shown(true, byBase, lastByBase);
    const std::vector<std::string> shown = Shown(false, here, lastHere);
    ASSERT_GT(expected.size(), static_cast<size_t>(c.rows / 2));
    EXPECT_EQ(lastHere, lastByBase);
    EXPECT_EQ(here.Image(), byBase.Image());
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t row = 0; row < shown.size(); ++row)
        ASSERT_EQ(shown[row], expected[row]) << "row " << row;
}

// A row the list shows, not a composite's line.
#define kFirstMoneyRow "(SELECT MIN(Ordinal) FROM Mouvements WHERE Nature = '' AND Instrument = 'Check')"

const DateOrderCase kDateOrderCases[] = {
    {"DefaultOrder", " DateOperation ASC, DebitCredit ASC, Montant ASC", 400, "", ""},
    {"DefaultOrderWithTotalsToDate", " DateOperation ASC, DebitCredit ASC, Montant ASC", 400, "2026-06-14", ""},
    {"DateThenAmount", " DateOperation ASC, Montant ASC", 400, "2026-06-15", ""},
    {"LatestFirst", " DateOperation DESC, Montant ASC", 400, "2026-06-16", ""},
    {"BoundBeforeEveryRow", " DateOperation ASC, DebitCredit ASC, Montant ASC", 60, "2026-01-01", ""},
    // Past the base's sort memory: its sort writes runs to disk and merges them.
    {"SpilledSortOfTheBase", " DateOperation ASC, DebitCredit ASC, Montant ASC", 30000, "2026-06-15", ""},
    {"SpilledLatestFirst", " DateOperation DESC, Montant ASC", 30000, "", ""},
    // Values the fill leaves the base to order.
    {"AmountWithCents", " DateOperation ASC, DebitCredit ASC, Montant ASC", 200, "",
     "UPDATE Mouvements SET Montant = 1250.5 WHERE Ordinal = " kFirstMoneyRow},
    {"AmountAsText", " DateOperation ASC, Montant ASC", 200, "",
     "UPDATE Mouvements SET Montant = 'twelve' WHERE Ordinal = " kFirstMoneyRow},
    {"DateAsNumber", " DateOperation ASC, Montant ASC", 200, "",
     "UPDATE Mouvements SET DateOperation = 20260614 WHERE Ordinal = " kFirstMoneyRow},
    {"DateOfAnotherShape", " DateOperation ASC, DebitCredit ASC, Montant ASC", 200, "",
     "UPDATE Mouvements SET DateOperation = '2026-06-15 12:00' WHERE Ordinal = " kFirstMoneyRow},
    {"OtherDirection", " DateOperation ASC, DebitCredit ASC, Montant ASC", 200, "",
     "UPDATE Mouvements SET DebitCredit = 'X' WHERE Ordinal = " kFirstMoneyRow},
    // Another column's order is the base's alone.
    {"ByThirdParty", " Tier ASC, DateOperation ASC, Montant ASC", 200, "", ""},
};

#undef kFirstMoneyRow

INSTANTIATE_TEST_SUITE_P(Cases, DateOrderFill, ::testing::ValuesIn(kDateOrderCases),
                         [](const ::testing::TestParamInfo<DateOrderCase>& info) { return info.param.name; });

// The display's cut-off step finished by the list's one read, held against the step done apart
// (its own pass, its moves, its balances) followed by the list's read: the same list, balances,
// moves and rows on each side of the cut-off afterwards.
struct CutoffStepCase {
    const char* name;
    DisplayCutoff cutoff;
    const char* spoil; // SQL run on the books before the display, or none
};

class OneReadDisplay : public ::testing::TestWithParam<CutoffStepCase> {
protected:
    struct Side {
        TempFolder folder;
        wxSQLite3Database base;
    };

    void Prepare(Side& side)
    {
        // Rows with no direction sort first on purpose; sent past the cut-off they are pending rows
        // no entry makes, whose series (matched on any direction) no copy of another direction shares.
        side.folder.SkipBookCheck("rows with no direction, which no entry makes, have no series of their own");
        side.base.Open(side.folder.File("Ravelund2026.db"));
        CreateMovementTables(side.base);
        InsertTiedRows(side.base, 600);
        // Another account's rows, and pending rows of this one, some due by the cut-off.
        InsertTiedRows(side.base, 80, "Mouvements", 5001, "Autre");
        InsertTiedRows(side.base, 40, "MouvementsEnAttente", 7001);
        side.base.ExecuteUpdate("CREATE TABLE ComptesCourants (Compte TEXT, SoldeInitial INT, SoldeReel TEXT, "
                                "Modifiable TEXT, CardCutoffDay TEXT, CardDebitDay TEXT, JourReleve TEXT, "
                                "Etablissement TEXT)");
        side.base.ExecuteUpdate("INSERT INTO ComptesCourants VALUES ('Courant', 1000, 'Y', 'Y', '0', '0', '31', 'Bank')");
        for (const wxString& statement : wxSplit(GetParam().spoil, ';'))
            if (!statement.Strip(wxString::both).empty())
                side.base.ExecuteUpdate(statement);
    }

    // The tables as a person could list them, row by row.
    static std::vector<std::string> Tables(wxSQLite3Database& base)
    {
        std::vector<std::string> rows;
        for (const char* table : {"Mouvements", "MouvementsEnAttente"}) {
            wxSQLite3ResultSet all = base.ExecuteQuery(
                wxString("SELECT '") + table +
                "', Ordinal, Compte, DateOperation, DebitCredit, Montant, Rapprochement, Nature FROM " + table +
                " ORDER BY Ordinal");
            while (all.NextRow()) {
                std::string row;
                for (int column = 0; column < all.GetColumnCount(); ++column)
                    row += all.GetAsString(column).utf8_string() + "|";
                rows.push_back(row);
            }
        }
        return rows;
    }

    static std::string BalancesImage(const Balances& b)
    {
        return std::to_string(b.reconciled.Cents()) + " " + std::to_string(b.openToDate.Cents()) + " " +
               std::to_string(b.openFuture.Cents()) + " " + std::to_string(b.projected.Cents());
    }

    static std::string MovesImage(const CutoffMoves& moves)
    {
        wxArrayString sorted = moves.toPending;
        sorted.Sort();
        return wxJoin(sorted, ',').utf8_string() + " / " + moves.failure.utf8_string();
    }

    static std::vector<std::string> Shown(const TransactionRows& list) { return RowImages(list); }
};

TEST_P(OneReadDisplay, FinishesTheCutoffStepAsTheStepDoneApart)
{
    const CutoffStepCase& c = GetParam();
    TransactionListSettings settings;
    settings.today = CivilDate{2026, 6, 15};
    ListLoadRequest request;
    request.accounts = DisplayedAccounts::Single("Courant");
    request.openingBalance = 1000_cents;
    request.orderBy = " DateOperation ASC, DebitCredit ASC, Montant ASC";
    request.cutoff = c.cutoff;

    Side apart, oneRead;
    Prepare(apart);
    Prepare(oneRead);

    const DisplayCutoffResult stepApart = ApplyDisplayCutoff(apart.base, "Courant", c.cutoff, *settings.today, Money());
    DateOrderOutputs outputsApart;
    TransactionRows listApart;
    const std::optional<long> lastApart =
        LoadTransactionRows(listApart, apart.base, request, outputsApart.Args(), settings);

    const DisplayCutoffResult prepared = PrepareDisplayCutoff(oneRead.base, "Courant", c.cutoff);
    EXPECT_EQ(prepared.moves.toMouvements, stepApart.moves.toMouvements);
    ASSERT_TRUE(prepared.settings);
    CutoffStepRest rest{*settings.today, prepared.settings->openingBalance, {}, {}};
    request.cutoffStep = &rest;
    DateOrderOutputs outputs;
    TransactionRows list;
    const std::optional<long> last = LoadTransactionRows(list, oneRead.base, request, outputs.Args(), settings);

    EXPECT_EQ(BalancesImage(rest.balances), BalancesImage(stepApart.balances));
    EXPECT_EQ(MovesImage(rest.moves), MovesImage(stepApart.moves));
    EXPECT_EQ(Tables(oneRead.base), Tables(apart.base));
    EXPECT_EQ(last, lastApart);
    EXPECT_EQ(outputs.Image(), outputsApart.Image());
    EXPECT_EQ(Shown(list), Shown(listApart));
}

const CutoffStepCase kCutoffStepCases[] = {
    {"NothingPastTheCutoff", DisplayCutoff::ThroughDay({2026, 12, 31}), ""},
    {"RowsPastTheCutoffAreSentAway", DisplayCutoff::ThroughDay({2026, 6, 16}), ""},
    {"NoCutoff", DisplayCutoff::None(), ""},
    {"CutoffNotKnown", DisplayCutoff::NotKnown(), ""},
    {"ThroughAMonth", DisplayCutoff::ThroughMonth(2026, 6), ""},
    {"NoDateNoMarkCountsNowhereOpen", DisplayCutoff::ThroughDay({2026, 12, 31}),
     "UPDATE Mouvements SET DateOperation = NULL WHERE Ordinal % 13 = 1; "
     "UPDATE Mouvements SET Rapprochement = NULL WHERE Ordinal % 11 = 2"},
    {"AnAmountWithCentsPastTheList", DisplayCutoff::ThroughDay({2026, 12, 31}),
     "UPDATE Mouvements SET Montant = 1250.5 WHERE Ordinal = "
     "(SELECT MIN(Ordinal) FROM Mouvements WHERE Nature = 'Detail' AND Compte = 'Courant')"},
    {"AnotherAccountsOddRowIsNotRead", DisplayCutoff::ThroughDay({2026, 12, 31}),
     "UPDATE Mouvements SET Montant = 'x', DateOperation = 20260614 WHERE Compte = 'Autre'"},
    {"AMarkOfAnotherKind", DisplayCutoff::ThroughDay({2026, 12, 31}), "UPDATE Mouvements SET Rapprochement = 7 WHERE Ordinal = 10"},
    {"OnlyCompositeLines", DisplayCutoff::ThroughDay({2026, 12, 31}), "UPDATE Mouvements SET Nature = 'Detail' WHERE Compte = 'Courant'"},
    {"EverythingPastTheCutoff", DisplayCutoff::ThroughDay({2026, 6, 1}), ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, OneReadDisplay, ::testing::ValuesIn(kCutoffStepCases),
                         [](const ::testing::TestParamInfo<CutoffStepCase>& info) { return info.param.name; });

} // namespace
