// The Preferences' data folder as a person meets it: "Current:" names the books' folder in use,
// whatever folder the program was started from, and keeps naming it while another is typed.
#include <gtest/gtest.h>

#include <wx/filepicker.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/Accounts.h"
#include "settings/Preferences.h"
#include "settings/folder_move.h"
#include "support/RealInput.h"
#include "support/ModalActor.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "support/PreferencesParts.h"

namespace {

// The frame says again that the account has no transaction yet: acknowledged.
class AcknowledgeMessages : public wxModalDialogHook {
public:
    AcknowledgeMessages() { Register(); }
    ~AcknowledgeMessages() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override { return dynamic_cast<wxMessageDialog*>(dialog) ? wxID_OK : wxID_NONE; }
    void Exit(wxDialog*) override {}
};

// Starts the program from a folder of its own, as a launcher may, and goes back afterwards.
class WorkingFolder {
public:
    explicit WorkingFolder(const wxString& folder) : previous_(wxGetCwd()) { wxSetWorkingDirectory(folder); }
    ~WorkingFolder() { wxSetWorkingDirectory(previous_); }

private:
    wxString previous_;
};

TEST(PreferencesFolder, CurrentNamesTheBooksFolderNotTheWorkingOne)
{
    ProgramDataScope scope;
    TempFolder elsewhere;
    TempFolder other;
    WorkingFolder working(elsewhere.Path());

    Accounts* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    frame->Show();
    const wxString books = frame->TheBooks().Bases().DataFolder();
    ASSERT_FALSE(books.empty());

    wxString currentAtOpening, currentAfterTyping, pickerAtOpening;
    bool radiosAtOpening = true, radiosAfterTyping = false;
    bool acted = false;
    {
        AcknowledgeMessages messages;
        ModalActor<Preferences> actor([&](Preferences& dialog) {
            acted = true;
            const PreferencesParts parts(dialog);
            // GTK's folder button tells its folder once it is on screen.
            WaitFor([&] { return !parts.folder->GetPath().empty(); });
            ProcessPendingEvents();
            currentAtOpening = parts.currentFolder->GetLabel();
            pickerAtOpening = parts.folder->GetPath();
            radiosAtOpening = parts.removeOriginals->IsEnabled();
            SaveWindowPng(&dialog, "preferences_current_folder");

            // Another folder typed into the picker's field: a choice, not yet the folder in use.
            wxTextCtrl* field = parts.folder->GetTextCtrl();
            field->SetFocus();
            WaitFor([&] { return wxWindow::FindFocus() == field; });
            field->SelectAll();
            wxUIActionSimulator keys;
            keys.Text(other.Path().utf8_str());
            WaitFor([&] { return parts.removeOriginals->IsEnabled(); });
            currentAfterTyping = parts.currentFolder->GetLabel();
            radiosAfterTyping = parts.removeOriginals->IsEnabled();
            keys.Char(WXK_ESCAPE);
            WaitFor([&] { return !dialog.IsModal(); });
        });
        EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_PREFERENCES));
        EXPECT_TRUE(WaitFor([&] { return actor.Acted(); }));
    }
    ASSERT_TRUE(acted);
    EXPECT_EQ(currentAtOpening, books);
    EXPECT_TRUE(SameFolder(pickerAtOpening, books)) << pickerAtOpening;
    EXPECT_FALSE(radiosAtOpening);
    EXPECT_EQ(currentAfterTyping, books);
    EXPECT_TRUE(radiosAfterTyping);
    // Escape moved nothing.
    EXPECT_EQ(frame->TheBooks().Bases().DataFolder(), books);
    ASSERT_TRUE(CloseProgram(frame));
    ASSERT_TRUE(WaitDestroyed(frame));
}

} // namespace
