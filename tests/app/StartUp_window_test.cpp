// Start-up as a new user meets it: the folder question, the settings file, the opening of the folder.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>
#include <wx/wxsqlite3.h>
#include <wx/zipstrm.h>

#include "app/Accounts.h"
#include "settings/settings_file.h"
#include "store/movement_rows.h"
#include "support/AccountEditorParts.h"
#include "support/PrincipalCurrencyParts.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

Accounts* NewFrame()
{
    return new Accounts(nullptr, 10005, "Ravelund");
}

void CloseFrame(Accounts* frame)
{
    if (!frame->IsClosed())
        CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
}

TEST(StartUpWindow, FirstStartAsksForTheFolderThenASecondStartReadsIt)
{
    ProgramDataScope scope;
    // The update's own leftovers, as it recorded them, go; nothing else in the folder is touched,
    // not even a name that looks like the update's.
    {
        wxFFileOutputStream out(scope.programData.File("Ravelund2215.zip"));
        wxZipOutputStream zip(out);
        zip.PutNextEntry("RavelundSetup2215.exe");
        zip.Write("MZ", 2);
        ASSERT_TRUE(zip.Close());
    }
    ASSERT_TRUE(RecordUpdateFile(scope.programData.Path(), "Ravelund", "Ravelund2215.zip"));
    ASSERT_TRUE(WriteFileBytes(scope.programData.File("RavelundSetup2215.exe"), "x"));
    ASSERT_TRUE(WriteFileBytes(scope.programData.File("setup.exe"), "x"));
    ASSERT_TRUE(WriteFileBytes(scope.programData.File("notes.txt"), "x"));

    Accounts* frame = NewFrame();
    StartFirstTime(frame, "Compte d'Anne", "Checking");
    EXPECT_EQ(scope.folderPrompts, 1);

    const wxString dataFolder = scope.chosenFolder + "Ravelund/";
    const wxString settings = scope.programData.File("ravelund.ini");
    EXPECT_EQ(ReadFileBytes(settings), std::string(dataFolder.utf8_str()) + "\r\n");
    EXPECT_TRUE(wxFileName::FileExists(scope.programData.File("RavelundSetup2215.exe"))); // never recorded
    EXPECT_FALSE(wxFileName::FileExists(scope.programData.File("Ravelund2215.zip")));
    EXPECT_TRUE(wxFileName::FileExists(scope.programData.File("setup.exe"))); // not the update's
    EXPECT_TRUE(wxFileName::FileExists(scope.programData.File("notes.txt")));

    // Both bases on disk, the annual one upgraded to what the program reads.
    const wxString annualFile = dataFolder + "Ravelund" + frame->TheBooks().Exercise().CurrentExerciseText() + ".db";
    EXPECT_TRUE(wxFileName::FileExists(dataFolder + "Ravelund.db"));
    ASSERT_TRUE(wxFileName::FileExists(annualFile)) << annualFile;
    EXPECT_EQ(frame->Display().CurrentAccount(), "Compte d'Anne");
    EXPECT_EQ(frame->Display().CurrentAccountType(), "Checking");
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabledTop(0));
    SaveWindowPng(frame, "first_start");
    CloseFrame(frame);

    {
        wxSQLite3Database annual;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
        EXPECT_TRUE(ColumnExists(annual, "ComptesCourants", "Currency"));
        EXPECT_EQ(annual.ExecuteScalar("SELECT COUNT(*) FROM TousLesComptes WHERE Compte = 'Compte d''Anne'"), 1);
    }

    // Second start: no question, the same folder, the account shown.
    Accounts* again = NewFrame();
    wxTEST_DIALOG(again->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
    EXPECT_EQ(scope.folderPrompts, 1);
    EXPECT_EQ(again->TheBooks().Bases().DataFolder(), dataFolder);
    EXPECT_EQ(again->Display().CurrentAccount(), "Compte d'Anne");
    EXPECT_EQ(again->TheBooks().Exercise().Values().monthStartOfExercise, 1);
    EXPECT_EQ(again->TheBooks().Exercise().Values().monthEndOfExercise, 12);
    CloseFrame(again);
}

TEST(StartUpWindow, FiscalYearStartingInAprilNamesTheBaseByItsTwoYears)
{
    ProgramDataScope scope;
    Accounts* frame = NewFrame();
    StartFirstTime(frame, "Caisse", "Savings", 4);
    EXPECT_EQ(frame->TheBooks().Exercise().Values().monthStartOfExercise, 4);
    EXPECT_EQ(frame->TheBooks().Exercise().Values().monthEndOfExercise, 3);
    EXPECT_EQ(frame->TheBooks().Exercise().CurrentExerciseText().length(), 9u);
    EXPECT_TRUE(wxFileName::FileExists(scope.chosenFolder + "Ravelund/Ravelund" + frame->TheBooks().Exercise().CurrentExerciseText() + ".db"));
    EXPECT_EQ(frame->Display().CurrentAccountType(), "Savings");
    CloseFrame(frame);
}

// Sees every modal dialog the program shows, native message boxes included, and answers it from
// the keyboard: Return, and for the account editor its fields typed in first.
class KeyboardUser : public wxModalDialogHook {
public:
    KeyboardUser()
    {
        Register();
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Act(); });
        timer_.Start(250);
    }
    ~KeyboardUser() override
    {
        timer_.Stop();
        Unregister();
    }

    std::vector<std::string> shown; // class names, in order
    bool editorReached = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        open_.push_back(dialog);
        ticks_ = 0;
        shown.push_back(wxString(dialog->GetClassInfo()->GetClassName()).ToStdString());
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        open_.pop_back();
        ticks_ = 0;
    }

private:
    void Act()
    {
        // Give the dialog a moment on screen; after twenty keys, give up and end what is open.
        if (acting_ || open_.empty() || ++ticks_ < 3)
            return;
        ticks_ = -4;
        auto* widget = static_cast<GtkWidget*>(open_.back()->GetHandle());
        if (++answered_ > 20) {
            if (open_.back()->IsModal())
                open_.back()->EndModal(wxID_CANCEL);
            else if (widget && GTK_IS_DIALOG(widget))
                gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
            return;
        }
        if (auto* editor = dynamic_cast<Compte*>(open_.back())) {
            editorReached = true;
            // The pick and the keys wait in the loop, where this timer fires again: those passes do
            // nothing. The last field typed keeps the keyboard, where Return accepts.
            acting_ = true;
            EXPECT_TRUE(FillNewAccount(AccountEditorParts(editor), "Courant", "Checking"));
            acting_ = false;
        }
        // A native message box is not a wx window: its keyboard focus is asked of GTK itself.
        if (widget && gtk_widget_get_window(widget))
            gdk_window_focus(gtk_widget_get_window(widget), GDK_CURRENT_TIME);
        wxUIActionSimulator keyboard;
        keyboard.Char(WXK_RETURN);
    }

    std::vector<wxDialog*> open_;
    int ticks_ = 0;
    int answered_ = 0;
    bool acting_ = false;
    wxTimer timer_;
};

TEST(StartUpWindow, FirstStartAnsweredWithReturnKeysReachesTheAccountEditor)
{
    ProgramDataScope scope;
    Accounts* frame = NewFrame();
    {
        KeyboardUser user;
        frame->StartUp();
        EXPECT_TRUE(user.editorReached);
        const std::vector<std::string> expected = {"wxMessageDialog", "FiscalYear", "wxMessageDialog", "Compte",
                                                "wxMessageDialog"};
        EXPECT_EQ(user.shown, expected);
    }
    ASSERT_FALSE(frame->IsClosed());
    EXPECT_EQ(frame->TheBooks().Exercise().Values().monthStartOfExercise, 1);
    EXPECT_EQ(frame->TheBooks().Exercise().Values().monthEndOfExercise, 12);
    EXPECT_TRUE(wxFileName::FileExists(scope.chosenFolder + "Ravelund/Ravelund" + frame->TheBooks().Exercise().CurrentExerciseText() + ".db"));
    EXPECT_EQ(frame->Display().CurrentAccount(), "Courant");
    ProcessPendingEvents();
    SaveWindowPng(frame, "first_start_keyboard");
    CloseFrame(frame);
}

TEST(StartUpWindow, RefusedFiscalYearStopsTheOpening)
{
    ProgramDataScope scope;
    Accounts* frame = NewFrame();
    wxTEST_DIALOG(frame->StartUp(),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("the data folder question"),
                  wxExpectDismissableModal<FiscalYear>(wxID_CANCEL).Describe("the fiscal year refused"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("Process aborted. Restart"));
    EXPECT_TRUE(frame->IsClosed());
    EXPECT_TRUE(WaitDestroyed(frame));
    // The general base exists, without exercise months: the question comes again next time.
    wxSQLite3Database general;
    general.Open(scope.chosenFolder + "Ravelund/Ravelund.db", wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM ExerciseDates"), 0);
}

TEST(StartUpWindow, EmptyPrincipalCurrencyIsAskedAndStored)
{
    ProgramDataScope scope;
    Accounts* frame = NewFrame();
    StartFirstTime(frame, "Courant", "Checking");
    const wxString generalFile = frame->TheBooks().Bases().GeneralBaseFile();
    CloseFrame(frame);
    {
        // As an older version left it: no principal currency.
        wxSQLite3Database general;
        general.Open(generalFile);
        general.ExecuteUpdate("UPDATE Preferences SET PrincipalCurrency = ''");
    }

    // USD picked from the list of currencies: the dialog shows it as the principal one, then Finished.
    ActInDialog<PrincipalCurrency> pickCurrency([](PrincipalCurrency& dialog) {
        const PrincipalCurrencyParts parts(&dialog);
        const int usd = parts.currencies->FindString("USD");
        ASSERT_NE(usd, wxNOT_FOUND);
        ASSERT_TRUE(ChooseComboItemUntil(parts.currencies, usd, [&] { return parts.code->GetValue() == "USD"; }));
        EXPECT_TRUE(PressButton(parts.finished));
    });
    Accounts* again = NewFrame();
    wxTEST_DIALOG(again->StartUp(), pickCurrency.Describe("the principal currency"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
    EXPECT_EQ(again->TheBooks().Preferences().PrincipalCurrency(), "USD");
    CloseFrame(again);
    wxSQLite3Database general;
    general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_EQ(general.ExecuteQuery("SELECT PrincipalCurrency FROM Preferences").GetAsString(0), "USD");
}

} // namespace

namespace {

TEST(StartUpWindow, FormerFolderOnLineTwoIsClearedOnlyWhenSafe)
{
    ProgramDataScope scope;
    Accounts* frame = NewFrame();
    StartFirstTime(frame, "Courant", "Checking");
    const wxString current = frame->TheBooks().Bases().DataFolder();
    const wxString annualName = "Ravelund" + frame->TheBooks().Exercise().CurrentExerciseText() + ".db";
    CloseFrame(frame);

    // A former folder holding whole copies of both bases and one base the current folder lacks.
    TempFolder former;
    for (const wxString& name : {wxString("Ravelund.db"), annualName})
        ASSERT_TRUE(WriteFileBytes(former.File(name), ReadFileBytes(current + name)));
    ASSERT_TRUE(WriteFileBytes(former.File("Ravelund1999.db"), "old"));
    const wxString settings = scope.programData.File("ravelund.ini");
    wxArrayString lines;
    lines.push_back(current);
    lines.push_back(former.Path());
    ASSERT_TRUE(WriteSettingsFile(settings, lines));

    Accounts* again = NewFrame();
    wxTEST_DIALOG(again->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
    CloseFrame(again);
    EXPECT_FALSE(wxFileName::FileExists(former.File("Ravelund.db")));
    EXPECT_FALSE(wxFileName::FileExists(former.File(annualName)));
    EXPECT_TRUE(wxFileName::FileExists(former.File("Ravelund1999.db"))); // no copy: kept
    EXPECT_EQ(ReadFileBytes(settings), std::string(current.utf8_str()) + "\r\n");

    // A second line naming the current folder removes nothing.
    lines[1] = current;
    ASSERT_TRUE(WriteSettingsFile(settings, lines));
    Accounts* third = NewFrame();
    wxTEST_DIALOG(third->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
    CloseFrame(third);
    EXPECT_TRUE(wxFileName::FileExists(current + "Ravelund.db"));
    EXPECT_TRUE(wxFileName::FileExists(current + annualName));
}

// The previous exercise's base follows the exercise's own name, even in a folder named after a year.
TEST(StartUpWindow, PreviousExerciseBaseIsNamedByTheExercise)
{
    for (const int startMonth : {1, 4}) {
        ProgramDataScope scope;
        Accounts* probe = NewFrame();
        const wxString year = wxString::Format("%d", probe->TheBooks().Exercise().Values().todayYear);
        probe->Destroy();
        // Its locale goes before the next frame makes its own: one outlived by the next leaves wx's
        // translations on a freed catalogue, and the next test of this program crashed on it.
        EXPECT_TRUE(WaitDestroyed(probe));
        scope.chosenFolder = scope.chosen.Path() + "Compta" + year + "/";

        Accounts* frame = NewFrame();
        StartFirstTime(frame, "Courant", "Checking", startMonth);
        const wxString folder = scope.chosenFolder + "Ravelund/";
        EXPECT_EQ(frame->TheBooks().Bases().PreviousYearBaseFile(), folder + "Ravelund" + frame->TheBooks().Exercise().PreviousYearText() + ".db")
            << startMonth;
        EXPECT_TRUE(frame->TheBooks().Bases().PreviousYearBaseFile().StartsWith(scope.chosenFolder)) << frame->TheBooks().Bases().PreviousYearBaseFile();
        CloseFrame(frame);
    }
}

} // namespace
