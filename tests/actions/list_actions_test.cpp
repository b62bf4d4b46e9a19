// The transaction list's right click decisions, the stored row Modify opens, and the mark writes.
#include <gtest/gtest.h>

#include "actions/list_actions.h"
#include "view/transaction_list_columns.h"
#include "entry/entry_fixture.h"
#include "support/values.h"

namespace {

// Column bounds as a current-account layout gives them.
ListClick Click(int x, int selected)
{
    ListClick click;
    click.x = x;
    click.selectedCount = selected;
    click.compositeFrom = 700;
    click.markLeft = 500;
    click.markRight = 540;
    return click;
}

struct ClickCase {
    const char* name;
    ListClick click;
    ListClickAction action;
    std::vector<int> items;
};

ListClick With(ListClick click, const std::function<void(ListClick&)>& change)
{
    change(click);
    return click;
}

const std::vector<ClickCase>& ClickCases()
{
    static const std::vector<ClickCase> cases = {
        {"RightOfCategoryPlainRow", Click(800, 1), ListClickAction::Nothing, {}},
        {"RightOfCategoryComposite", With(Click(800, 1), [](ListClick& c) { c.grouped = true; }),
         ListClickAction::ShowComposite, {}},
        {"RecColumnOneSelected", Click(520, 1), ListClickAction::ToggleInPlace, {}},
        {"RecColumnBoundIsOutside", Click(500, 1), ListClickAction::Menu, {10091, 10092, 10097}},
        {"RecColumnTwoSelected", Click(520, 2), ListClickAction::Menu, {10095}},
        {"TwoSelectedInStatementView", With(Click(100, 3), [](ListClick& c) { c.statementView = true; }),
         ListClickAction::Menu, {10096, 10095}},
        {"OneRow", Click(100, 1), ListClickAction::Menu, {10091, 10092, 10097}},
        {"OneComposite", With(Click(100, 1), [](ListClick& c) { c.grouped = true; }), ListClickAction::Menu,
         {10091, 10093}},
        {"TotalsToDateOneSelected", With(Click(100, 1), [](ListClick& c) { c.totalsToDateRow = true; }),
         ListClickAction::Menu, {10092}},
        {"TotalsToDateNoneSelected", With(Click(100, 0), [](ListClick& c) { c.totalsToDateRow = true; }),
         ListClickAction::Nothing, {}},
        {"TotalsRowHasNoMenu", With(Click(100, 1), [](ListClick& c) { c.transactionRow = false; }),
         ListClickAction::Nothing, {}},
        {"NoneSelectedInRecColumn", Click(520, 0), ListClickAction::ToggleMark, {}},
        {"NoneSelectedElsewhere", Click(100, 0), ListClickAction::CashSideCheck, {}},
        {"NoneSelectedNotModifiable", With(Click(520, 0), [](ListClick& c) { c.modifiable = false; }),
         ListClickAction::NotModifiable, {}},
        {"RecColumnNotModifiable", With(Click(520, 1), [](ListClick& c) { c.modifiable = false; }),
         ListClickAction::NotModifiable, {}},
        // A list with no column for a zone: the click is the row's, wherever it falls.
        {"NoCompositeZone", With(Click(800, 1), [](ListClick& c) { c.compositeFrom.reset(); }), ListClickAction::Menu,
         {10091, 10092, 10097}},
        {"NoMarkZone", With(Click(520, 0), [](ListClick& c) { c.markLeft.reset(); c.markRight.reset(); }),
         ListClickAction::CashSideCheck, {}},
    };
    return cases;
}

class RightClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(RightClick, DecidesByPlaceAndSelection)
{
    const ListClickDecision decision = DecideListClick(GetParam().click);
    EXPECT_EQ(decision.action, GetParam().action);
    std::vector<int> ids;
    for (const ListMenuItem& item : decision.items)
        ids.push_back(item.id);
    EXPECT_EQ(ids, GetParam().items);
}

INSTANTIATE_TEST_SUITE_P(Clicks, RightClick, ::testing::ValuesIn(ClickCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A consolidated account's row offers every command but the entry window's, which stays in the menu
// turned off: the entry window works in one account, as new transactions are entered in a member.
TEST(RightClick, AConsolidatedAccountOffersTheEntryWindowTurnedOff)
{
    for (const bool grouped : {false, true}) {
        ListClick click = Click(100, 1);
        click.grouped = grouped;
        for (const bool consolidated : {false, true}) {
            click.consolidated = consolidated;
            const ListClickDecision decision = DecideListClick(click);
            ASSERT_EQ(decision.action, ListClickAction::Menu);
            for (const ListMenuItem& item : decision.items)
                EXPECT_EQ(item.enabled, item.id != 10091 || !consolidated)
                    << item.label << (consolidated ? ", consolidated" : "");
        }
    }
}

// A click in the middle of each column of a layout as shown, one row selected: the zones come from
// the layout's own columns, found by what they show, so a stocks list (Rec right of Category, no
// composite) toggles in its Rec column and opens the row's menu anywhere else.
struct LayoutCase {
    const char* name;
    ColumnLayout layout;
    const char* toggles; // the title of the column whose click toggles the mark
    const char* nothing; // the title of the column whose click does nothing on a plain row, or ""
};

TEST(RightClick, EachColumnOfEachLayoutActsOnWhatItShows)
{
    const LayoutCase cases[] = {
        {"checking", TransactionListColumns(1000, false, false, true), "Rec", "Note"},
        {"consolidated", CardTransactionListColumns(1000), "Rec", "Note"},
        {"stocks", SharesListColumns(1000, false), "Rec", ""},
    };
    for (const LayoutCase& c : cases) {
        const ListClickZones zones = ClickZonesOf(c.layout);
        int left = 0;
        for (const ListColumn& column : c.layout.columns) {
            const int x = left + column.width / 2;
            left += column.width;
            if (column.width < 4)
                continue;
            ListClick click;
            click.x = x;
            click.selectedCount = 1;
            click.compositeFrom = zones.compositeFrom;
            if (zones.mark) {
                click.markLeft = zones.mark->left;
                click.markRight = zones.mark->right;
            }
            const ListClickDecision decision = DecideListClick(click);
            const ListClickAction expected = column.title == c.toggles   ? ListClickAction::ToggleInPlace
                                             : column.title == c.nothing ? ListClickAction::Nothing
                                             : column.title == "Card"    ? ListClickAction::Nothing
                                                                         : ListClickAction::Menu;
            EXPECT_EQ(decision.action, expected) << c.name << " " << column.title;
        }
    }
}

TEST(CellAmount, DebitsAreNegativeWhateverTheSeparator)
{
    EXPECT_EQ(SignedCellAmount("12,34", ""), -1234_cents);
    EXPECT_EQ(SignedCellAmount("", "12.34"), 1234_cents);
    EXPECT_EQ(SignedCellAmount("1 234,00", ""), -123400_cents);
    EXPECT_EQ(SignedCellAmount("", ""), 0_cents);
}

class MarkWrites : public EntryBases {
protected:
    void Insert(const wxString& ordinal, const wxString& compte, const wxString& note, const wxString& nature)
    {
        ExecuteMovementInsert(calendar, BuildMouvementInsertText("Mouvements", ordinal, compte, CivilDate{2024, 3, 10},
                                                                 CivilDate{2024, 3, 10}, "Check", "Boulangerie", "D",
                                                                 Money(1250), "Alimentation", "", note, "0", nature, ""));
    }
    wxString Marks()
    {
        wxString marks;
        wxSQLite3ResultSet rows = calendar.ExecuteQuery("SELECT Ordinal, Rapprochement FROM Mouvements ORDER BY Ordinal");
        while (rows.NextRow())
            marks += rows.GetAsString(0) + "=" + rows.GetAsString(1) + " ";
        return marks;
    }
};

TEST_F(MarkWrites, CompositeIsMarkedWithinItsAccountAndItsOwnRows)
{
    Insert("1", "A", "REF'1", "Global");
    Insert("2", "A", "REF'1", "Detail");
    Insert("3", "A", "REF'1", "");      // a plain row with the same note
    Insert("4", "B", "REF'1", "Global"); // another account's composite
    EXPECT_EQ(WriteCompositeMark(calendar, "A", "REF'1", "r"), 2);
    EXPECT_EQ(Marks(), "1=r 2=r 3= 4= ");
}

TEST_F(MarkWrites, RowMarkLandsAndToggles)
{
    Insert("1", "A", "x", "");
    Insert("2", "A", "x", "");
    EXPECT_EQ(WriteRowMark(calendar, "1", ToggledMark("")), 1);
    EXPECT_EQ(Marks(), "1=r 2= ");
    EXPECT_EQ(WriteRowMark(calendar, "1", ToggledMark("R-05-Mars")), 1);
    EXPECT_EQ(Marks(), "1= 2= ");
}

TEST_F(MarkWrites, StoredRowIsReadByItsOrdinal)
{
    Insert("7", "A", "l'ami", "");
    const std::optional<StoredMovement> row = ReadStoredMovement(calendar, "7");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->montant, Money(1250));
    EXPECT_EQ(row->categorie, "Alimentation");
    EXPECT_EQ(row->note, "l'ami");
    EXPECT_FALSE(ReadStoredMovement(calendar, "8"));
}

// The dates come as the row holds them, a malformed one included: the edit they go to writes them
// back unchanged.
TEST_F(MarkWrites, StoredDatesAreReadAsTheRowHoldsThem)
{
    const struct {
        const char* operation;
        const char* accounting;
    } cases[] = {{"2024-03-10", "2024-03-11"}, {"2024-3-1", ""}, {"2024-02-30", "2024-02"}};
    int ordinal = 20;
    for (const auto& c : cases) {
        const wxString number = wxString::Format("%d", ++ordinal);
        ExecuteMovementInsert(calendar, BuildMouvementInsertText("Mouvements", number, "A",
                                                                 RowDay::FromStored(c.accounting),
                                                                 RowDay::FromStored(c.operation), "Check",
                                                                 "Boulangerie", "D", Money(1250), "Alimentation", "",
                                                                 "", "0", "", ""));
        const std::optional<StoredMovement> row = ReadStoredMovement(calendar, number);
        ASSERT_TRUE(row) << c.operation;
        EXPECT_EQ(row->dateOperation.Stored(), c.operation);
        EXPECT_EQ(row->dateComptabilisation.Stored(), c.accounting);
    }
}

} // namespace
