// The reach dialog of a pending transaction as a person first meets it, from a first start with the
// preferences as they come; and given a size below its minimum by the X server, as a window manager
// does when it confirms the size it first mapped the dialog at after the dialog grew to its record's
// font: no control is laid out smaller than GTK's minimum for it (GTK prints a critical for a radio
// button that is, which fails the test run).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "actions/DetailDesOperations.h"
#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "app/Accounts.h"
#include "support/DialogParts.h"
#include "support/FixedToday.h"
#include "support/LanguageBookTest.h"
#include "support/ListWindowParts.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/PendingChoiceParts.h"
#include "support/WindowParts.h"
#include "view/transaction_list_fill.h"

namespace {

// A first start in the language, a pending rent of 1 234,56 beyond the days the start posts, then
// the list of pending transactions opened from the menu and the rent right-clicked there, as a
// person does: the reach dialog gets its record from the list, which has it from the preferences.
class PendingChoiceFromFirstStart : public LanguageBookTest, public ::testing::WithParamInterface<BookLanguage> {
protected:
    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
};

TEST_P(PendingChoiceFromFirstStart, ShowsTheAmountWithThePreferencesMark)
{
    StartIn(GetParam(), [this](wxSQLite3Database& annual, wxSQLite3Database& general) {
        SeedMovements(annual, general,
                      {{"posted", {"Courant", "2026-08-03", "C", "245000", "Employeur", "Divers", "", "", "", ""}},
                       {"rent",
                        {"Courant", "2026-09-05", "D", "123456", "Landlord", "Divers", "", "", "", "", "Check",
                         "MouvementsEnAttente"}}});
    });
    ASSERT_FALSE(HasFatalFailure());
    wxString listedDate, listedAmount, shownAmount;
    WhenShown<DetailDesOperations> listWindow(
        [&](DetailDesOperations& window) {
            TransactionListCtrl* list = ListOf(window);
            const long row = RowShowing(*list, kThirdPartyColumn, "Landlord");
            ASSERT_GE(row, 0) << "the rent is not listed";
            listedDate = list->GetItemText(row, kTransactionDateColumn);
            listedAmount = list->GetItemText(row, kDebitColumn);
            WhenShown<ModifyOrDeleteFutureTransactions> choice(
                [&](ModifyOrDeleteFutureTransactions& dialog) {
                    shownAmount =
                        DialogPart<wxTextCtrl>(&dialog, ModifyOrDeleteFutureTransactions::ID_AMOUNT)->GetValue();
                },
                {}, wxID_CANCEL);
            ASSERT_TRUE(ClickListRowAt(list, row, 10, wxMOUSE_BTN_RIGHT));
            EXPECT_TRUE(WaitFor([&] { return choice.Acted(); })) << "the right click showed no reach dialog";
        },
        [](DetailDesOperations& window) { return ListOf(window)->GetItemCount() > 0; }, wxID_CANCEL);
    ASSERT_TRUE(ChooseMenuItem(frame, Accounts::ID_PENDING_TRANSACTIONS));
    ASSERT_TRUE(WaitFor([&] { return listWindow.Acted(); }));
    // The preferences of a first start: the decimal comma and the date as day-month-year.
    EXPECT_EQ(listedDate, "05-09-2026");
    EXPECT_EQ(listedAmount, "1234,56");
    EXPECT_EQ(shownAmount, "1234,56");
}

INSTANTIATE_TEST_SUITE_P(Languages, PendingChoiceFromFirstStart, ::testing::ValuesIn(kBookLanguages),
                         [](const ::testing::TestParamInfo<BookLanguage>& info) { return std::string(info.param.name); });

struct Shrink {
    const char* name;
    int width;  // taken off the dialog's minimum size
    int height;
};

void PrintTo(const Shrink& shrink, std::ostream* out) { *out << shrink.name; }

class ReachDialogBelowMinimum : public ::testing::TestWithParam<Shrink> {};

// The size of every shown control of the window's tree.
std::map<wxWindow*, wxSize> ControlSizes(wxWindow* parent)
{
    std::map<wxWindow*, wxSize> sizes;
    for (wxWindow* part : PartsUnder(parent, PartsShown::Only))
        sizes[part] = part->GetSize();
    return sizes;
}

// Every control laid out smaller than it was at the dialog's minimum size, with both sizes. A radio
// button narrower than that is narrower than GTK's minimum for it, where GTK prints its critical.
std::string Squeezed(const std::map<wxWindow*, wxSize>& atMinimum, wxWindow* dialog)
{
    std::string found;
    for (const auto& [control, placed] : ControlSizes(dialog)) {
        const auto was = atMinimum.find(control);
        if (was == atMinimum.end() || (placed.x >= was->second.x && placed.y >= was->second.y))
            continue;
        found += wxString(control->GetClassInfo()->GetClassName()).utf8_string() + " '" +
                 control->GetLabel().utf8_string() + "' " + std::to_string(placed.x) + "x" +
                 std::to_string(placed.y) + " < " + std::to_string(was->second.x) + "x" +
                 std::to_string(was->second.y) + "\n";
    }
    return found;
}

TEST_P(ReachDialogBelowMinimum, KeepsEveryControlAtLeastAtItsMinimum)
{
    if (WindowManagerRuns())
        GTEST_SKIP() << "a window manager holds the dialog to its minimum size";
    auto* dialog = new ModifyOrDeleteFutureTransactions(nullptr, "Pending transaction");
    ModifyOrDeleteFutureTransactionsDTX record;
    // Larger than the default font: the dialog grows as it is shown.
    record.m_font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
    record.m_instrument = "Transfer sent";
    record.m_thirdParty = "Landlord";
    record.m_amount = Money(80000);
    dialog->SetRecord(record);
    dialog->Show();
    const wxSize minimum = dialog->GetMinSize();
    ASSERT_TRUE(WaitFor([&] {
        return gtk_widget_get_mapped(dialog->GetHandle()) && dialog->GetSize() == minimum &&
               gtk_widget_get_allocated_width(ReachButton(*dialog, false)->GetHandle()) > 1;
    }));
    ProcessPendingEvents();
    const std::map<wxWindow*, wxSize> atMinimum = ControlSizes(dialog);

    // The server's own resize of the dialog's window, with no window manager to hold it to its hints.
    GdkWindow* window = gtk_widget_get_window(dialog->GetHandle());
    const Shrink shrink = GetParam();
    const wxSize small(minimum.x - shrink.width, minimum.y - shrink.height);
    gdk_window_resize(window, small.x, small.y);
    ASSERT_TRUE(WaitFor([&] { return dialog->GetSize() == small; })) << dialog->GetSize().x << "x" << dialog->GetSize().y;
    ProcessPendingEvents();
    EXPECT_EQ(Squeezed(atMinimum, dialog), "");

    // Given its size back, the dialog is laid out in it again: the buttons lie inside its client area.
    gdk_window_resize(window, minimum.x, minimum.y);
    ASSERT_TRUE(WaitFor([&] { return dialog->GetSize() == minimum; }));
    ProcessPendingEvents();
    EXPECT_EQ(Squeezed(atMinimum, dialog), "");
    const wxRect client(dialog->GetClientSize());
    for (wxWindow* button : {static_cast<wxWindow*>(ActionButton(*dialog, ModifyOrDeleteFutureTransactions::ID_DELETE)), static_cast<wxWindow*>(ActionButton(*dialog, ModifyOrDeleteFutureTransactions::ID_CANCEL))})
        EXPECT_TRUE(client.Contains(button->GetRect())) << button->GetLabel();
    dialog->Destroy();
    WaitDestroyed(dialog);
}

INSTANTIATE_TEST_SUITE_P(Shrinks, ReachDialogBelowMinimum,
                         ::testing::Values(Shrink{"Narrower", 60, 0}, Shrink{"Lower", 0, 60},
                                           Shrink{"NarrowerAndLower", 60, 60}),
                         [](const ::testing::TestParamInfo<Shrink>& info) { return std::string(info.param.name); });

} // namespace
