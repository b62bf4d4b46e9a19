// Management > Preferences from the main window as a new user goes: a new data folder with the
// original files removed, the program going on there, and the next start clearing the old folder.
#include <gtest/gtest.h>

#include <vector>

#include <wx/display.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filepicker.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "app/Accounts.h"
#include "settings/NewVersion.h"
#include "settings/Preferences.h"
#include "settings/settings_file.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"
#include "support/WindowShot.h"
#include "support/PreferencesParts.h"
#include "store/program_clock.h"

namespace {

// Answers the dialog as a person would: a folder typed into the picker's field, the removal
// chosen, the days ahead changed, then OK.
AnswerDialog<Preferences> ChooseFolder(const wxString& folder, bool removeOriginals, int end = wxID_OK)
{
    // The captures are copies because the closure runs only once the dialog is up, after
    // ChooseFolder has returned.
    return AnswerDialog<Preferences>([folder, removeOriginals, end](Preferences* dialog) -> int {
        // The controls are filled from the dialog's own values first; done after the edits below,
        // this would overwrite them.
        dialog->TransferDataToWindow();
        // SetValue raises a text event as typing does, so anything in the dialog that listens to
        // the field hears of the new folder.
        PreferencesParts(*dialog).folder->GetTextCtrl()->SetValue(folder);
        if (removeOriginals)
            PreferencesParts(*dialog).removeOriginals->SetValue(true);
        PreferencesParts(*dialog).days->SetValue("5");
        // With another ending the dialog is left after the edits but without AcceptValues, so an
        // abandoned dialog has real changes to throw away.
        if (end != wxID_OK)
            return end;
        // Values that AcceptValues refuses end the dialog as cancelled instead of leaving it open,
        // so a refusal cannot hang the test.
        return dialog->AcceptValues() ? wxID_OK : wxID_CANCEL;
    });
}

// Counts the live new version checkers owned by the frame. One already marked for deletion adds 0
// even while it is still in the list, so a replaced checker is not counted beside its successor.
int CountCheckers(wxWindow* frame)
{
    int count = 0;
    for (NewVersion* checker : OwnedWindows<NewVersion>(frame))
        count += !checker->IsBeingDeleted();
    return count;
}

// Lists the *.db files lying directly in the folder; without wxDIR_DIRS subfolders are not
// entered. No match gives an empty array, which the tests use as proof that nothing was copied or
// that all was removed.
wxArrayString Bases(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, "*.db", wxDIR_FILES);
    return files;
}

// Each test starts from a shown frame that has been through its first start with one account, and
// may close that frame and put another in its place: TearDown deals with whichever one the pointer
// holds last.
class PreferencesCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        // A fatal failure here skips the test body, but TearDown still runs, which is why it
        // checks the frame before closing it.
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ProcessPendingEvents();
        // Kept now because the books name the new folder once a move has succeeded.
        oldFolder = frame->TheBooks().Bases().DataFolder();
    }
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        // Work left pending by the closing is done here, while the data scope and the temporary
        // folder still exist; both go only after TearDown.
        ProcessPendingEvents();
    }
    void OpenPreferences()
    {
        EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_PREFERENCES));
    }

    // Declared first, so it is set up before SetUp creates a frame and is destroyed last, after
    // the temporary folder.
    ProgramDataScope scope;
    Accounts* frame = nullptr;
    wxString oldFolder;
    TempFolder newFolder;
    std::vector<wxString> messages;
};

// Follows one move over two program runs: the first copies the bases and leaves the old folder
// alone, the second opens the new folder and empties the old one.
TEST_F(PreferencesCommand, NewFolderWithRemovalGoesOnThereAndTheNextStartClearsTheOldOne)
{
    const size_t baseCount = Bases(oldFolder).size();
    // At least two bases must exist, or the equal counts checked further down would prove little
    // about a complete copy.
    ASSERT_GE(baseCount, 2u);
    // The boxes must come in this order. The optional ones may stay away, but any other modal
    // window fails the test.
    wxTEST_DIALOG(OpenPreferences(), ChooseFolder(newFolder.Path(), true).Describe("Preferences"),
                  ExpectMessageBox(&messages).Describe("copied"),
                  wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"),
                  wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet, shown again"));
    ASSERT_FALSE(frame->IsClosed());
    // Checked before messages[0] is read, which would be out of range if no box had been recorded.
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages[0], "All database files have been copied to the new folder. Ravelund will now use the new "
                           "folder.\n\nFiles in '" + oldFolder + "' will be removed next time Ravelund is launched.");
    EXPECT_EQ(frame->TheBooks().Bases().DataFolder(), newFolder.Path());
    EXPECT_TRUE(frame->TheBooks().Bases().AnnualBaseFile().StartsWith(newFolder.Path()));
    EXPECT_EQ(frame->TheBooks().Preferences().DaysInAdvanceText(), "5");
    EXPECT_EQ(frame->Display().CurrentAccount(), "Courant");
    // Still there until the next launch.
    EXPECT_EQ(Bases(oldFolder).size(), baseCount);
    // Equal counts in both folders show a copy, not yet a move.
    EXPECT_EQ(Bases(newFolder.Path()).size(), baseCount);
    ProcessPendingEvents();
    // Going on in the new folder must leave one live checker; a second would mean that the earlier
    // one was not given up.
    EXPECT_EQ(CountCheckers(frame), 1);
    SaveWindowPng(frame, "preferences_moved_frame");
    // Laid out afresh by the sequence run again, the frame and its band still fit the screen.
    EXPECT_TRUE(wxDisplay(0u).GetClientArea().Contains(frame->GetScreenRect()));
    // CalcMin gives the least width the sizer needs; a narrower client area would cut off part of
    // the band.
    EXPECT_LE(frame->GetSizer()->CalcMin().x, frame->GetClientSize().x);

    // The first run is closed and its pending events handled before the second frame is made, so
    // the two do not work on the same files at once.
    CloseProgram(frame);
    ProcessPendingEvents();
    frame = new Accounts(nullptr, 10005, "Ravelund");
    // StartUp is called directly, as the data already exists and the first start steps must not be
    // repeated.
    wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
    ASSERT_FALSE(frame->IsClosed());
    EXPECT_EQ(frame->TheBooks().Bases().DataFolder(), newFolder.Path());
    EXPECT_EQ(frame->Display().CurrentAccount(), "Courant");
    EXPECT_TRUE(Bases(oldFolder).empty());
    // The first line names the data folder. A single line means that no note of the cleared folder
    // is left to be acted on again.
    EXPECT_EQ(ReadSettingsFile(frame->TheBooks().Bases().SettingsFile()).lines.size(), 1u);
}

// The folder, the removal and the days are all changed before the dialog is cancelled, so each
// check below would catch a value applied too early.
TEST_F(PreferencesCommand, AbandonAppliesNothing)
{
    const wxString days = frame->TheBooks().Preferences().DaysInAdvanceText();
    wxTEST_DIALOG(OpenPreferences(), ChooseFolder(newFolder.Path(), true, wxID_CANCEL).Describe("Preferences"),
                  wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
    EXPECT_EQ(frame->TheBooks().Bases().DataFolder(), oldFolder);
    EXPECT_EQ(frame->TheBooks().Preferences().DaysInAdvanceText(), days);
    EXPECT_TRUE(Bases(newFolder.Path()).empty());
    EXPECT_EQ(CountCheckers(frame), 1);
}

TEST_F(PreferencesCommand, FolderThatCannotBeUsedKeepsTheOldOne)
{
    // The path is only composed, never created, so the dialog is given a folder that does not
    // exist.
    const wxString missing = newFolder.Path() + "missing/";
    // No optional box is allowed here: after the refusal the program must not announce anything
    // more.
    wxTEST_DIALOG(OpenPreferences(), ChooseFolder(missing, false).Describe("Preferences"),
                  ExpectMessageBox(&messages).Describe("refused"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].Find("missing"), wxNOT_FOUND);
    EXPECT_EQ(frame->TheBooks().Bases().DataFolder(), oldFolder);
    // The settings file must still name the old folder too, or the next start would look in the
    // missing one.
    EXPECT_EQ(ReadSettingsFile(frame->TheBooks().Bases().SettingsFile()).lines[0], oldFolder);
}

} // namespace

// The days ahead and the decimal mark chosen in the window reach the books at once, the days as
// the number the cut-off follows, and come back from the general base at the next start.
TEST(PreferencesChosen, DaysAheadAndDecimalMarkReachTheBooksAndComeBackAtTheNextStart)
{
    struct Case {
        const char* typed;      // into the days box, empty to tick "to the end of the month"
        bool point;             // the point chosen as decimal mark
        const char* daysText;   // as the books keep it
        int days;
        const char* cutoff;     // today is 2026-03-10
    };
    // From 10 March, 12 days ahead gives 2026-03-22 and 0 gives the day itself. The end of the
    // month is kept as -1 and gives 2026-03-32, no real date but a text that sorts after
    // 2026-03-31, so the whole month lies below it.
    const Case cases[] = {
        {"12", true, "12", 12, "2026-03-22"},
        {"", false, "-1", -1, "2026-03-32"},
        {"0", true, "0", 0, "2026-03-10"},
    };
    // Today is fixed before any frame exists, since the expected cut-offs hold for this date only.
    const ProgramClock previousClock = SetProgramClock([] { return wxDateTime(10, wxDateTime::Mar, 2026); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new scope for each case keeps the preferences saved by one case from being read by the
        // next.
        ProgramDataScope scope;
        auto* frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ProcessPendingEvents();
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_PREFERENCES)),
                      UseDialog<Preferences>(
                          [&](Preferences* dialog) {
                              // An empty text stands for the end of the month box, so the days box
                              // is left alone in that case.
                              if (*c.typed)
                                  EXPECT_TRUE(TypeInto(PreferencesParts(*dialog).days, c.typed));
                              else
                                  EXPECT_TRUE(TickCheckBox(PreferencesParts(*dialog).endOfMonth));
                              EXPECT_TRUE(ChooseRadioButton(c.point ? PreferencesParts(*dialog).point : PreferencesParts(*dialog).comma));
                              EXPECT_TRUE(dialog->AcceptValues()); // what OK does
                          },
                          "preferences_days_ahead"),
                      wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"),
                      wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet, shown again"));
        // This reference belongs to the first frame and must not be used once that frame is
        // closed; the checks after the restart go through the new frame instead.
        const Books& books = frame->TheBooks();
        EXPECT_EQ(books.Preferences().DaysInAdvanceText(), c.daysText);
        EXPECT_EQ(books.Preferences().DaysInAdvance(), c.days);
        EXPECT_EQ(CutoffBound(books.Exercise().CutoffDate()), c.cutoff);
        EXPECT_EQ(books.Preferences().CommaSeparator(), !c.point);
        CloseProgram(frame);
        ProcessPendingEvents();

        // Nothing is chosen in this second run, so the same values can only have come from what
        // the first one stored.
        frame = new Accounts(nullptr, 10005, "Ravelund");
        wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
        ASSERT_FALSE(frame->IsClosed());
        EXPECT_EQ(frame->TheBooks().Preferences().DaysInAdvanceText(), c.daysText);
        EXPECT_EQ(frame->TheBooks().Preferences().DaysInAdvance(), c.days);
        EXPECT_EQ(CutoffBound(frame->TheBooks().Exercise().CutoffDate()), c.cutoff);
        EXPECT_EQ(frame->TheBooks().Preferences().CommaSeparator(), !c.point);
        CloseProgram(frame);
        ProcessPendingEvents();
    }
    // The clock outlives this test, so the previous one is put back for the tests that follow in
    // the same process.
    SetProgramClock(previousClock);
}
