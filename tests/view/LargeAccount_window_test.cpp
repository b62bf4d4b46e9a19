// The account list on real bases: the running balance shown when a balance turns negative ahead,
// from one read of the rows, and an account of 1,000,000 rows shown, scrolled, sorted and searched
// by real keys and clicks within a bounded memory.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <sqlite3.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "refdata/account_save.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/MessageBoxes.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/FrameParts.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "view/ListColumnFit.h"
#include "view/TransactionListCtrl.h"
#include "support/values.h"

namespace {

// The connection's SQLite handle, which the wrapper keeps to its own kind.
struct HandleReader : wxSQLite3Database {
    static sqlite3* Of(wxSQLite3Database& base)
    {
        return static_cast<sqlite3*>((base.*&HandleReader::GetDatabaseHandle)());
    }
};

constexpr int kMillion = 1000000;

// Counts the reads of the account rows on a connection: each statement that went through every row
// of Mouvements, whatever the statement.
class ListReads {
public:
    explicit ListReads(wxSQLite3Database& base)
        : handle_(HandleReader::Of(base)), rows_(base.ExecuteScalar("SELECT COUNT(*) FROM Mouvements"))
    {
        sqlite3_trace_v2(handle_, SQLITE_TRACE_PROFILE, &ListReads::Ended, this);
    }
    ~ListReads() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
    int Count() const { return count_; }

private:
    static int Ended(unsigned, void* self, void* statement, void*)
    {
        auto* reads = static_cast<ListReads*>(self);
        auto* stepped = static_cast<sqlite3_stmt*>(statement);
        const std::string text = sqlite3_sql(stepped);
        if (text.find(" FROM Mouvements WHERE") != std::string::npos &&
            // A scan steps from each row to the next: one step fewer than the rows.
            sqlite3_stmt_status(stepped, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0) >= reads->rows_ - 1)
            ++reads->count_;
        return 0;
    }
    sqlite3* handle_;
    const int rows_;
    int count_ = 0;
};

void SaveChecking(wxSQLite3Database& annual, const wxString& name)
{
    AccountSaveRequest request;
    request.accountType = "Checking";
    request.form.identity.name = name;
    request.form.identity.bank = "Banque";
    request.form.card.cutoffDay = "0";
    request.form.card.debitDay = "99";
    request.form.statement.day = "5";
    request.form.identity.currency = "EUR";
    request.form.identity.typeText = "Checking";
    ASSERT_EQ(SaveAccount(annual, request, {}).outcome, SaveOutcome::Saved) << name;
}

class NegativeAhead : public SeededBookTest {
protected:
    void SetUp() override
    {
        wxSQLite3Database annual;
        wxSQLite3Database general;
        StartFirstAndOpenBases("Courant", "Checking", annual, general);
        if (HasFatalFailure())
            return;
        // Today is 2026-06-15: the rent on the 20th takes the balance below zero, the refund on
        // the 25th leaves it there.
        SeedMovements(annual, general,
                      {{"Employeur", {"Courant", "2026-06-01", "C", "100000", "Employeur", "Divers", "", "", "", ""}},
                       {"Boulangerie", {"Courant", "2026-06-10", "D", "20000", "Boulangerie", "Divers", "", "", "", ""}},
                       {"Loyer", {"Courant", "2026-06-20", "D", "150000", "Loyer", "Divers", "", "", "", ""}},
                       {"Remboursement",
                        {"Courant", "2026-06-25", "C", "5000", "Remboursement", "Divers", "", "", "", ""}}});
        annual.Close();
        general.Close();

        StartAgainShown();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
    }

    // Balance text and background of each keyed row.
    void ExpectRunningBalances()
    {
        const struct {
            const char* tier;
            long long balance;
            bool red;
        } expected[] = {{"Employeur", 100000, false},
                        {"Boulangerie", 80000, false},
                        {"Loyer", -70000, true},
                        {"Remboursement", -65000, true}};
        for (const auto& row : expected) {
            const long at = RowOf(row.tier);
            ASSERT_NE(at, -1) << row.tier;
            EXPECT_EQ(List()->GetItemText(at, kBalanceColumn), MoneyTextOrBlank(Money(row.balance), frame->TheBooks().Preferences().CommaSeparator()))
                << row.tier;
            EXPECT_EQ(List()->GetItemBackgroundColour(at) == ToColour(kNegativeBalanceColour), row.red) << row.tier;
        }
    }

    FixedToday fixedToday{wxDateTime(15, wxDateTime::Jun, 2026)};
};

TEST_F(NegativeAhead, TheRunningBalanceIsShownFromOneReadOfTheRows)
{
    // At the start the balance column is shown of itself, the rows that go below zero in red.
    EXPECT_TRUE(FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue());
    EXPECT_GT(List()->GetColumnWidth(kBalanceColumn), 0);
    ExpectRunningBalances();

    // Unticked by a click, it comes back at once: the list read once, its rows kept through the
    // new layout.
    ListReads reads(*frame->TheBooks().Bases().AnnualBase());
    ASSERT_TRUE(ClickControl(FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)));
    ASSERT_TRUE(WaitFor([&] { return reads.Count() > 0 && FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue(); }));
    ProcessPendingEvents();
    EXPECT_EQ(reads.Count(), 1);
    EXPECT_GT(List()->GetColumnWidth(kBalanceColumn), 0);
    EXPECT_EQ(List()->GetItemCount(), 6) << "four rows, Totals and Net";
    ExpectRunningBalances();
    // The click ranges follow the new layout: the mark column starts where the list puts it.
    EXPECT_EQ(frame->Display().ClickRanges().mark->left, ColumnSpan(List(), kMarkColumn).left);
}

// The heap and the pages the process holds, in bytes.
long long ResidentBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(line.find(':') + 1)) * 1024;
    return -1;
}

// Forgets the most the process has held so far, so that VmHWM then tells the most held from now.
bool ResetPeak()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// A display of a million rows waits longer than a click: the deadline is only reached on failure.
constexpr int kLongDeadlineMs = 120000;

class MillionRows : public SeededBookTest {
protected:
    void SetUp() override
    {
        wxSQLite3Database annual;
        wxSQLite3Database general;
        StartFirstAndOpenBases("Courant", "Checking", annual, general);
        if (HasFatalFailure())
            return;
        SaveChecking(annual, "Big");
        SeedMovement(annual, general, "Employeur",
                     {"Courant", "2026-01-02", "C", "100000", "Employeur", "Divers", "", "", "", ""});
        // The big account's ordinals stand far above the counter: no other row is written here.
        wxSQLite3Transaction transaction(&annual);
        wxSQLite3Statement insert = annual.PrepareStatement(
            "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
            "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail) "
            "VALUES (?, 'Big', ?, ?, 'Check', ?, ?, ?, ?, '', ?, '', 0, '')");
        for (int i = 0; i < kMillion; ++i) {
            const bool needle = i == kMillion / 2;
            // January to May, the last rows today: every row within the display's cut-off, the
            // balance below zero today.
            const wxString date = i >= kMillion - 100 ? wxString("2026-06-15")
                                                      : wxString::Format("2026-%02d-%02d", 1 + i * 5 / kMillion, 1 + i % 28);
            insert.Reset();
            insert.Bind(1, wxLongLong(10000000 + i));
            insert.Bind(2, date);
            insert.Bind(3, date);
            // The needle's third party sorts after every other: once sorted, it is the last row.
            insert.Bind(4, needle ? wxString("Zz Needle") : wxString::Format("Third party %04d", (i * 7) % 3000));
            insert.Bind(5, i % 3 == 0 ? "C" : "D");
            insert.Bind(6, wxLongLong(1000 + (i * 7919LL) % 250000));
            insert.Bind(7, wxString::Format("Category %d", i % 40));
            insert.Bind(8, needle ? wxString("haystack needle") : (i % 9 == 0 ? wxString("a note") : wxString()));
            insert.ExecuteUpdate();
        }
        transaction.Commit();
        annual.Close();
        general.Close();

        StartAgainShown();
        if (HasFatalFailure())
            return;
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
        ProcessPendingEvents();
    }

    bool LastRowInSight() const
    {
        return List()->GetTopItem() + List()->GetCountPerPage() >= List()->GetItemCount();
    }

    FixedToday fixedToday{wxDateTime(15, wxDateTime::Jun, 2026)};
};

TEST_F(MillionRows, ShownScrolledSortedAndSearchedInBoundedMemory)
{
    const long long emptyStart = ResidentBytes("VmRSS:");
    const bool peakKept = ResetPeak();

    // The account chosen through the Account button. Its balance is below zero today: the running
    // balance is shown, from one read of the million rows for the list and the balances.
    ListReads reads(*frame->TheBooks().Bases().AnnualBase());
    WhenShown<ChoixCompte> picker([](ChoixCompte& chooser) {
        const int big = PickerList(chooser)->FindString("Big", true);
        ASSERT_NE(big, wxNOT_FOUND);
        DoubleClickListBoxItem(PickerList(chooser), big);
    });
    ASSERT_TRUE(ClickControl(FrameControl<wxButton>(frame, Accounts::ID_ACCOUNT_BUTTON)));
    ASSERT_TRUE(WaitFor(
        [&] { return frame->Display().CurrentAccount() == "Big" && List()->GetItemCount() >= kMillion; },
        kLongDeadlineMs))
        << "shown: " << frame->Display().CurrentAccount() << ", " << List()->GetItemCount() << " rows, picker "
        << (picker.Acted() ? "acted" : "not acted") << ", top windows " << wxTopLevelWindows.GetCount();
    EXPECT_TRUE(picker.Acted());
    ProcessPendingEvents();
    EXPECT_EQ(reads.Count(), 1);
    EXPECT_TRUE(FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue());

    // Page Down then End, from a click on the first row.
    ASSERT_TRUE(ClickListRow(List(), 0));
    // The first Page Down takes the cursor to the page's foot, the second turns the page.
    const long top = List()->GetTopItem();
    const auto cursor = [&] { return List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED); };
    ASSERT_TRUE(PressRealKey(WXK_PAGEDOWN));
    ASSERT_TRUE(WaitFor([&] { return cursor() > 0; }));
    ASSERT_TRUE(PressRealKey(WXK_PAGEDOWN));
    ASSERT_TRUE(WaitFor([&] { return List()->GetTopItem() > top; }));
    ASSERT_TRUE(PressRealKey(WXK_END));
    ASSERT_TRUE(WaitFor([&] { return LastRowInSight(); }));

    // A click on the Third party heading: sorted by it, the needle at the end, the list at the top.
    int left = 0;
    for (int column = 0; column < kThirdPartyColumn; ++column)
        left += List()->GetColumnWidth(column);
    ASSERT_TRUE(ClickControlAt(List(), wxPoint(left + List()->GetColumnWidth(kThirdPartyColumn) / 2, 8)));
    ASSERT_TRUE(WaitFor(
        [&] {
            return List()->GetItemCount() >= kMillion && List()->GetItemText(0, kThirdPartyColumn) == "Third party 0000";
        },
        kLongDeadlineMs));
    EXPECT_EQ(List()->GetItemText(kMillion - 1, kThirdPartyColumn), "Zz Needle");

    // The needle found by typing in the search box and Return: its row selected and in sight.
    ASSERT_TRUE(TypeInto(frame->SearchBox(), "needle"));
    ASSERT_TRUE(PressRealKey(WXK_RETURN));
    ASSERT_TRUE(WaitFor([&] { return List()->GetItemState(kMillion - 1, wxLIST_STATE_SELECTED) != 0; },
                        kLongDeadlineMs));
    const long needle = kMillion - 1;
    EXPECT_TRUE(List()->GetTopItem() <= needle && needle < List()->GetTopItem() + List()->GetCountPerPage());
    EXPECT_EQ(List()->GetSelectedItemCount(), 1);

    // At most 200 bytes a row beyond the empty start, at the most the process held.
    const long long held = peakKept ? ResidentBytes("VmHWM:") : ResidentBytes("VmRSS:");
    const double perRow = static_cast<double>(held - emptyStart) / kMillion;
    RecordProperty("bytes_per_row", std::to_string(perRow));
    std::printf("memory beyond the empty start: %.0f bytes a row (%s)\n", perRow, peakKept ? "peak" : "resident");
    EXPECT_LE(perRow, 200.0);
}

} // namespace
