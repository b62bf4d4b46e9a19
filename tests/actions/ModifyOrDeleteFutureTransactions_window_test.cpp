// The reach dialog of a pending transaction given a size below its minimum by the X server, as a
// window manager does when it confirms the size it first mapped the dialog at after the dialog grew
// to its record's font: no control is laid out smaller than GTK's minimum for it (GTK prints a
// critical for a radio button that is, which fails the test run).
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <gtk/gtk.h>

#include <wx/button.h>
#include <wx/radiobut.h>

#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/PendingChoiceParts.h"

namespace {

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
    for (wxWindow* child : parent->GetChildren()) {
        if (!child->IsShown())
            continue;
        sizes[child] = child->GetSize();
        sizes.merge(ControlSizes(child));
    }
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
