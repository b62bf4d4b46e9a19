// The account list put in date order by the fill itself, held against the same list ordered by
// the base: every cell, colour, item data and summary row, and the order of rows tied on every
// sort column.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include <wx/wxsqlite3.h>

#include "support/temp_folder.h"
#include "view/display_cutoff.h"
#include "view/movement_fixture.h"
#include "view/transaction_list_fill.h"

namespace {

// One row of a list as a person sees it, with what the list keeps beside the texts.
std::string DateOrderRowImage(const TransactionRows& list, long row)
{
    std::string image = std::to_string(static_cast<int>(list.GetItemKind(row))) + "|" +
                        std::to_string(list.GetItemData(row)) + "|";
    if (const auto colour = list.GetItemBackgroundColour(row))
        image += "bg" + std::to_string(colour->red) + "," + std::to_string(colour->green) + "," +
                 std::to_string(colour->blue);
    if (const auto colour = list.GetItemTextColour(row))
        image += "fg" + std::to_string(colour->red);
    for (int column = 0; column <= kNoteColumn; ++column)
        image += "|" + list.GetItemUtf8(row, column);
    return image;
}

struct DateOrderOutputs {
    bool negativeAhead = false;
    bool suppressNegativeAhead = false;
    bool groupedRowsShown = false;
    int pending = 0, other = 0, open = 0;
    wxString bound;

    FillTransactionListArgs Args()
    {
        FillTransactionListArgs args;
        args.negativeAhead = &negativeAhead;
        args.suppressNegativeAhead = &suppressNegativeAhead;
        args.groupedRowsShown = &groupedRowsShown;
        args.pendingMarkCount = &pending;
        args.otherMarkCount = &other;
        args.openMarkCount = &open;
        args.totalsToDateBound = &bound;
        return args;
    }
    std::string Image() const
    {
        return std::to_string(negativeAhead) + std::to_string(groupedRowsShown) + " " + std::to_string(pending) +
               "/" + std::to_string(other) + "/" + std::to_string(open) + " " + bound.utf8_string();
    }
};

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
        settings_.today = "2026-06-15";
        settings_.dateOrder = 1;
    }

    // Rows on a few days around today with few amounts, so that many tie on every sort column;
    // their ordinals shuffled against their dates, so that the base's order is not the dates'.
    void InsertRows(int count)
    {
        std::mt19937 random(20261215);
        std::vector<long long> ordinals(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            ordinals[static_cast<size_t>(i)] = 1 + i;
        std::shuffle(ordinals.begin(), ordinals.end(), random);
        const char* const days[] = {"2026-06-13", "2026-06-14", "2026-06-15", "2026-06-16", "2026-06-17"};
        const char* const directions[] = {"C", "D", "D", ""};
        const char* const marks[] = {"", "r", "R-0612", ""};
        std::vector<FixtureMovement> movements;
        for (int i = 0; i < count; ++i) {
            FixtureMovement m;
            m.ordinal = ordinals[static_cast<size_t>(i)];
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
        InsertMovements(base_, movements);
        // NULL amounts and directions sort first in the base.
        base_.ExecuteUpdate("UPDATE Mouvements SET Montant = NULL WHERE Ordinal % 17 = 3");
        base_.ExecuteUpdate("UPDATE Mouvements SET DebitCredit = NULL WHERE Ordinal % 19 = 5");
    }

    // The list filled as the account view fills it, and its outputs.
    std::vector<std::string> Shown(bool byTheBase, DateOrderOutputs& outputs, std::optional<long>& last)
    {
        const DateOrderCase& c = GetParam();
        ListLoadRequest request;
        request.accounts = DisplayedAccounts::Single("Courant");
        request.openingBalance = 1000;
        request.showTotalsToDate = c.bound[0] != '\0';
        request.orderBy = c.orderBy;
        request.cutoff = "2026-12-31";
        outputs.bound = c.bound;
        TransactionRows list;
        if (byTheBase) {
            wxSQLite3ResultSet rows = QueryTransactionList(base_, request.accounts, request.cutoff, c.orderBy);
            last = FillTransactionList(list, rows, MainListFillArgs(request, outputs.Args()), settings_);
        } else {
            last = LoadTransactionRows(list, base_, request, outputs.Args(), settings_);
        }
        std::vector<std::string> images;
        for (long row = 0; row < list.GetItemCount(); ++row)
            images.push_back(DateOrderRowImage(list, row));
        return images;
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

} // namespace
