// Search in a transaction list filled from a fixture account, through a display that records what
// a person would see and answers the questions from a script.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include <wx/wxsqlite3.h>

#include "support/temp_folder.h"
#include "view/movement_fixture.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_search.h"

namespace {

class RecordingDisplay : public SearchDisplay {
public:
    explicit RecordingDisplay(const TransactionRows& rows) : rows_(&rows) {}

    long GetItemCount() const override { return rows_->GetItemCount(); }
    wxString GetItemText(long row, int column) const override
    {
        EXPECT_LT(row, rows_->GetItemCount()) << "a row that does not exist was read";
        return rows_->GetItemText(row, column);
    }
    bool IsSelected(long row) const override { return selected.count(row) > 0; }
    void Select(long row, bool select) override
    {
        EXPECT_GE(row, 0);
        EXPECT_LT(row, rows_->GetItemCount()) << "a row that does not exist was selected";
        if (select)
            selected.insert(row);
        else
            selected.erase(row);
    }
    void ScrollToTop() override { ++scrollsToTop; }
    void ShowRow(long row) override { shownRow = row; }
    wxString GetButtonLabel() const override { return button; }
    void SetButtonLabel(const wxString& label) override { button = label; }
    void SetFieldText(const wxString& text) override { field = text; }
    void ShowMessage(const wxString& text) override { messages.push_back(text); }
    bool AskYesNo(const wxString& text) override
    {
        questions.push_back(text);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::set<long> selected;
    int scrollsToTop = 0;
    long shownRow = -1;
    wxString button = "Search";
    wxString field;
    std::vector<wxString> messages;
    std::vector<wxString> questions;
    std::deque<bool> answers;

private:
    const TransactionRows* rows_;
};

const wxString kEndQuestion = "Reached the end of the list.\n\nReturn to first occurrence?";

class TransactionSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        base_.Open(folder_.File("Ravelund2026.db"));
        CreateMovementTables(base_);
        // Rows 0 to 4, then Totals (5: debits 148,99, credits 2500,00) and Net (6: credit 2351,01).
        InsertMovements(base_, {
                                   Row(1, "2026-01-05", "Employer", "C", 250000, ""),
                                   Row(2, "2026-01-10", "supermarket", "D", 1250, "weekly shopping, ref 2351"),
                                   Row(3, "2026-02-03", "Landlord", "D", 4599, ""),
                                   Row(4, "2026-02-15", "Bakery", "D", 1250, "Bread"),
                                   Row(5, "2026-03-01", "Garage", "D", 7800, "new tyres"),
                               });
        wxSQLite3ResultSet result = QueryAccountMovements(base_, "Courant");
        FillTransactionListArgs args;
        args.callerTag = "accounts";
        TransactionListSettings settings;
        settings.commaSeparator = true;
        settings.today = CivilDate{2026, 6, 15};
        FillTransactionList(rows_, result, args, settings);
        ASSERT_EQ(rows_.GetItemCount(), 7);
        ASSERT_EQ(rows_.GetItemText(6, kCreditColumn), "2351,01");
    }

    static FixtureMovement Row(long long ordinal, const char* date, const char* thirdParty, const char* direction,
                               long long amount, const char* note)
    {
        FixtureMovement m;
        m.ordinal = ordinal;
        m.operationDate = date;
        m.thirdParty = thirdParty;
        m.debitCredit = direction;
        m.amount = amount;
        m.note = note;
        return m;
    }

    // One press of the button (or Enter) with the field's text.
    long Step(const wxString& text, long rowCount = -1)
    {
        return SearchNext(display_, text, false, comma_, rowCount < 0 ? rows_.GetItemCount() : rowCount, searchText_,
                          position_, firstHit_);
    }
    // The field's text changed: the search starts again.
    void TextChanged()
    {
        position_ = 0;
        firstHit_ = -1;
    }

    TempFolder folder_;
    wxSQLite3Database base_;
    bool comma_ = true; // the decimal mark the list was filled with, and the search reads with
    TransactionRows rows_;
    RecordingDisplay display_{rows_};
    wxString searchText_;
    int position_ = 0;
    int firstHit_ = -1;
};

TEST_F(TransactionSearch, FindsAThirdPartyWhateverTheCase)
{
    EXPECT_EQ(Step("SUPERMARKET"), 1);
    EXPECT_EQ(searchText_, "supermarket");
    EXPECT_EQ(display_.selected, std::set<long>{1});
    EXPECT_EQ(display_.shownRow, 1);
    EXPECT_EQ(display_.scrollsToTop, 1);
    EXPECT_EQ(display_.button, "Next");
    EXPECT_EQ(firstHit_, 1);
    EXPECT_EQ(position_, 2);
    EXPECT_TRUE(display_.messages.empty());
    EXPECT_TRUE(display_.questions.empty());
}

TEST_F(TransactionSearch, AnAmountWithAPointOrACommaFindsEveryRowOfIt)
{
    for (const char* typed : {"12.50", "12,50"}) {
        display_ = RecordingDisplay(rows_);
        TextChanged();
        EXPECT_EQ(Step(typed), 1) << typed;
        EXPECT_EQ(Step(typed), 3) << typed;      // the point still finds the comma on later steps
        EXPECT_EQ(display_.selected, std::set<long>{3}) << typed;
        EXPECT_EQ(display_.scrollsToTop, 1) << typed;
        display_.answers = {true};
        EXPECT_EQ(Step(typed), 1) << typed;      // the end, Yes: back to the first occurrence
        EXPECT_EQ(display_.questions, std::vector<wxString>{kEndQuestion}) << typed;
        EXPECT_EQ(display_.selected, std::set<long>{1}) << typed;
        EXPECT_EQ(display_.button, "Next") << typed;
    }
}

// A typed amount is read as every amount field reads it, under either mark where the text says
// which one it means, and found as the list shows it.
TEST_F(TransactionSearch, ATypedAmountFindsTheRowsShowingIt)
{
    const struct {
        const char* typed;
        long found; // the first row holding it, or -1
    } cases[] = {
        {"2,500.00", 0},  // thousands comma, decimal point: the list shows 2500,00
        {"2.500,00", 0},  // thousands point, decimal comma
        {"2 500,00", 0},  // thousands blank
        {"2500.00", 0},   // the other mark alone, two decimals
        {"-45.99", 2},    // a sign: the list shows the amount in its column, unsigned
        {"78", 4},        // a whole amount: 78,00
        {"12.5", 1},      // one decimal: 12,50
        {"1,250.00", -1}, // 1250,00 is no amount of the list (12,50 is)
        {"12..5", -1},    // no amount, and no text of the list
    };
    for (const auto& c : cases) {
        display_ = RecordingDisplay(rows_);
        TextChanged();
        EXPECT_EQ(Step(c.typed), c.found) << c.typed;
    }
}

// In a list shown with the decimal point, the same amounts are found typed with a comma.
TEST_F(TransactionSearch, ATypedAmountFindsItUnderThePointToo)
{
    wxSQLite3ResultSet result = QueryAccountMovements(base_, "Courant");
    FillTransactionListArgs args;
    args.callerTag = "accounts";
    TransactionListSettings settings;
    settings.commaSeparator = false;
    settings.today = CivilDate{2026, 6, 15};
    rows_ = TransactionRows();
    FillTransactionList(rows_, result, args, settings);
    ASSERT_EQ(rows_.GetItemText(0, kCreditColumn), "2500.00");
    comma_ = false;
    for (const char* typed : {"2 500,00", "2500,00", "2,500.00", "2.500,00"}) {
        display_ = RecordingDisplay(rows_);
        TextChanged();
        EXPECT_EQ(Step(typed), 0) << typed;
    }
}

TEST_F(TransactionSearch, FindsANoteAndTheTotalsRows)
{
    EXPECT_EQ(Step("Tyres"), 4);
    TextChanged();
    display_.button = "Search";
    EXPECT_EQ(Step("148.99"), 5); // the Totals row is a row like the others
}

TEST_F(TransactionSearch, NoAtTheEndPutsTheFieldBack)
{
    EXPECT_EQ(Step("bread"), 3);
    display_.answers = {false};
    EXPECT_EQ(Step("bread"), -1);
    EXPECT_EQ(display_.questions.size(), 1u);
    EXPECT_EQ(display_.button, "Search");
    EXPECT_EQ(display_.field, "Search...");
    EXPECT_TRUE(display_.selected.empty()); // the walk past the last hit deselected it
    // The button reads "Search" again: the next press starts from the top.
    display_.field.clear();
    EXPECT_EQ(Step("bread"), 3);
}

TEST_F(TransactionSearch, ATextFoundNowhereSaysSoOnce)
{
    EXPECT_EQ(Step("Zebra"), -1);
    EXPECT_EQ(display_.messages, std::vector<wxString>{"'Zebra' not found"}); // the text as typed
    EXPECT_TRUE(display_.questions.empty());
    EXPECT_EQ(display_.button, "Search");
    EXPECT_TRUE(display_.selected.empty());
    EXPECT_EQ(display_.scrollsToTop, 0);
}

TEST_F(TransactionSearch, ANewTextFoundNowhereAfterAHitPutsTheButtonBackToSearch)
{
    EXPECT_EQ(Step("garage"), 4);
    ASSERT_EQ(display_.button, "Next");
    TextChanged();
    EXPECT_EQ(Step("Zebra"), -1);
    EXPECT_EQ(display_.messages.size(), 1u);
    EXPECT_EQ(display_.button, "Search");
    TextChanged();
    EXPECT_EQ(Step("landlord"), 2); // starts from the top, not from where the failed walk ended
}

TEST_F(TransactionSearch, AHitOnTheLastRowAsksAtOnceAndYesSelectsItAgain)
{
    // "2351,01" is only in the Net row, the last one.
    display_.answers = {true, false};
    EXPECT_EQ(Step("2351.01"), 6);
    EXPECT_EQ(display_.questions, (std::vector<wxString>{kEndQuestion, kEndQuestion}));
    EXPECT_EQ(display_.selected, std::set<long>{6});
    EXPECT_EQ(display_.button, "Search");
    EXPECT_EQ(display_.field, "Search...");
}

TEST_F(TransactionSearch, WrappingFromTheLastRowLeavesOnlyTheFirstOccurrenceSelected)
{
    // "2351" is in row 1's note and in the Net row.
    EXPECT_EQ(Step("2351"), 1);
    display_.answers = {true};
    EXPECT_EQ(Step("2351"), 1);
    EXPECT_EQ(display_.questions.size(), 1u);
    EXPECT_EQ(display_.selected, std::set<long>{1});
    EXPECT_EQ(firstHit_, 1);
    EXPECT_EQ(display_.scrollsToTop, 2);
}

TEST_F(TransactionSearch, LooksOnlyAtTheRowsOfTheLastDisplay)
{
    // Rows appended after the display (row count 4) are not searched.
    EXPECT_EQ(Step("tyres", 4), -1);
    EXPECT_EQ(display_.messages.size(), 1u);
    // A stale count beyond the rows the list holds reads no row that is gone.
    TextChanged();
    display_.answers = {false};
    EXPECT_EQ(Step("tyres", 40), 4);
    EXPECT_EQ(Step("tyres", 40), -1);
}

TEST_F(TransactionSearch, AStocksListSearchesShareNameCostAndFees)
{
    TransactionRows stocks;
    stocks.InsertItem(0, "");
    stocks.SetItem(0, 2, "ACME");
    stocks.SetItem(0, 5, "Buy");
    stocks.InsertItem(1, "");
    stocks.SetItem(1, 6, "1520,00");
    stocks.InsertItem(2, "");
    stocks.SetItem(2, 7, "9,90");
    stocks.SetItem(2, 11, "acme note");
    RecordingDisplay display(stocks);
    wxString text;
    int position = 0, firstHit = -1;
    // A first press with a new text.
    auto press = [&](const wxString& typed) {
        display.button = "Search";
        firstHit = -1;
        return SearchNext(display, typed, true, true, 3, text, position, firstHit);
    };
    EXPECT_EQ(press("acme"), 0);
    display.answers = {false};
    EXPECT_EQ(SearchNext(display, "acme", true, true, 3, text, position, firstHit), -1); // not in the Note column
    EXPECT_EQ(press("1520.00"), 1);
    display.answers = {false};
    EXPECT_EQ(press("9.9"), 2); // the last row: the question follows at once
    EXPECT_EQ(press("buy"), -1); // Operation is not searched
    EXPECT_EQ(display.messages.back(), "'buy' not found");
}

TEST(SearchButton, IsEnabledByTheFieldAndItsList)
{
    struct Case {
        const char* field;
        size_t history;
        bool enabled;
    } cases[] = {
        {"Search...", 0, false}, {"Search...", 3, false}, {"", 0, false},
        {"", 2, true},           {"rent", 0, true},       {"search...", 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchButtonEnabled(c.field, c.history), c.enabled) << c.field << " " << c.history;
}

TEST(SearchButton, HistoryIsComparedWithoutCase)
{
    wxArrayString history;
    history.Add("Rent");
    history.Add("12,50");
    EXPECT_TRUE(SearchHistoryHolds(history, "RENT"));
    EXPECT_TRUE(SearchHistoryHolds(history, "12,50"));
    EXPECT_FALSE(SearchHistoryHolds(history, "12.50"));
    EXPECT_FALSE(SearchHistoryHolds(wxArrayString(), ""));
}

} // namespace
