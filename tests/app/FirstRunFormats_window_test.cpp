// The formats of dates and amounts from the first minute: a first start over an empty program-data
// folder shows what the preferences it has just written say, as every later start does.
#include <gtest/gtest.h>

#include <vector>

#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "view/TransactionListCtrl.h"
#include "view/transaction_list_fill.h"

namespace {

// What the frame shows of the salary row and the balances box.
std::vector<wxString> ShownFormats(Accounts& frame)
{
    TransactionListCtrl* list = frame.Display().TransactionList();
    std::vector<wxString> shown;
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, kThirdPartyColumn) == "Employer") {
            shown.push_back(list->GetItemText(row, kTransactionDateColumn));
            shown.push_back(list->GetItemText(row, kCreditColumn));
            shown.push_back(list->GetItemText(row, kBalanceColumn));
        }
    for (wxStaticTextBase* text : BalanceTexts(&frame))
        if (text && text->IsShown() && !text->GetLabel().empty() &&
            text->GetLabel().find_first_of("0123456789") != wxString::npos)
            shown.push_back(text->GetLabel());
    return shown;
}

// Writes the salary row into the open book, as another program could.
void AddSalary(Accounts& frame, wxSQLite3Database& annual, wxSQLite3Database& general)
{
    SeededOrdinals ordinals;
    SeedMovement(annual, general, "salary",
                 {"Courant", "2026-12-14", "C", "245000", "Employer", "Salary", "", "", "", "", "Transfer received"},
                 ordinals);
}

TEST(FirstRunFormats, FirstStartShowsTheFormatsOfTheNextStart)
{
    ProgramDataScope scope;
    FixedToday today(wxDateTime(14, wxDateTime::Dec, 2026));
    // What the preferences written at the first start say: day first, a comma before the cents.
    const std::vector<wxString> expected = {"14-12-2026", "2450,00", "2450,00"};

    Accounts* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    frame->SetSize(1280, 1024);
    frame->Show();
    AddSalary(*frame, *AnnualOnDisk(frame), *GeneralOnDisk(frame));
    frame->DisplayChosenAccount("Courant");
    ASSERT_TRUE(WaitFor([&] { return ShownFormats(*frame).size() >= expected.size(); }));
    const std::vector<wxString> first = ShownFormats(*frame);
    EXPECT_EQ(std::vector<wxString>(first.begin(), first.begin() + 3), expected);
    SaveWindowPng(frame, "first_run_formats_first");
    ASSERT_TRUE(CloseProgram(frame));
    ASSERT_TRUE(WaitDestroyed(frame));

    frame = new Accounts(nullptr, 10005, "Ravelund");
    frame->StartUp();
    ASSERT_FALSE(frame->IsClosed());
    frame->SetSize(1280, 1024);
    frame->Show();
    ASSERT_TRUE(WaitFor([&] { return ShownFormats(*frame).size() >= expected.size(); }));
    EXPECT_EQ(ShownFormats(*frame), first);
    SaveWindowPng(frame, "first_run_formats_second");
    ASSERT_TRUE(CloseProgram(frame));
    ASSERT_TRUE(WaitDestroyed(frame));
}

} // namespace
