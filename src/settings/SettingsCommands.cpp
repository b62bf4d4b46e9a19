/*
 * Runs the settings commands for an account view: the about box, the preferences dialog with
 * everything its OK sets off, the poll for a new version and the upgrade of the bases after an
 * update. Each command reaches its data through the view's Books and works on records filled from
 * them. A poll talks to the program through a small host object, whose upgrade step ends in the
 * same upgrade function that can be called directly with a view. Two file-level variables, a
 * replacement version source and a wait hook, carry over from one poll to the next.
 */
#include "settings/SettingsCommands.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "settings/AccountsNewVersion.h"
#include "settings/NewVersionQuestion.h"
#include "settings/Apropos.h"
#include "settings/Preferences.h"
#include "settings/folder_move.h"
#include "settings/new_version_poll.h"
#include "settings/preferences_values.h"
#include "settings/settings_file.h"
#include "store/annual_upgrade.h"
#include "store/general_upgrade.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/Information.h"
#include "view/MessageBoxes.h"
#include "view/books.h"

void ShowAbout(AccountView& view)
{
    const Books& books = view.TheBooks();
    AproposDTX record;
    // The product word is translated here for display, while PollForNewVersion passes the same
    // word on untranslated.
    record.productName = wxGetTranslation(books.Bases().ProductWord());
    record.releaseStamp = books.Bases().VersionDate();
    record.databasePath = books.Bases().DataFolder();
    record.font = view.Look().m_dialogFont;
    record.version = books.Bases().ProgramVersion();
    Apropos dialog(view.Window(), _("About"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}

namespace {

// The dialog's record filled from the book's preferences.
PreferencesDTX PreferencesRecordOf(AccountView& view)
{
    Books& books = view.TheBooks();
    PreferencesDTX record;
    record.dateFormat = books.Preferences().DateOrder();
    record.separatorComma = books.Preferences().CommaSeparator();
    record.daysInAdvance = books.Preferences().DaysInAdvanceText();
    // The dialog counts the days ahead from this day, and ChangePreferences later works out the
    // cut-off from the same source, so both agree.
    record.today = books.Exercise().Today();
    record.displayAntiVirusMessage = books.Preferences().DisplayAntiVirusMessage();
    record.displayPageSetupDialog = books.Preferences().DisplayPageSetupDialog();
    record.font = view.Look().m_listFont;
    record.cardPaymentSystem = books.Preferences().CardPaymentSystem();
    record.membershipCategory = books.Preferences().MembershipCategory();
    // Only a pointer to the books' own list goes into the record, so copies of the record share
    // that list and must not be read through once it is gone.
    record.categories = &books.Lists().Categories();
    record.calendarExercise = books.Exercise().Values().isCalendarYear;
    record.principalCurrency = books.Preferences().PrincipalCurrency();
    record.iniPath = books.Bases().SettingsFile();
    record.dataFolder = books.Bases().DataFolder();
    record.folderPrompt = books.Bases().FolderPrompt();
    return record;
}

// What the dialog's record sets in the books, all at once.
ChosenPreferences ChosenPreferencesOf(const PreferencesDTX& record)
{
    // The data folder and the choice to remove the originals are left out because they are not
    // preferences to apply: ChangePreferences hands them straight to MoveDataFolder.
    ChosenPreferences chosen;
    chosen.commaSeparator = record.separatorComma;
    chosen.dateOrder = record.dateFormat;
    chosen.daysInAdvanceText = record.daysInAdvance;
    chosen.displayAntiVirusMessage = record.displayAntiVirusMessage;
    chosen.displayPageSetupDialog = record.displayPageSetupDialog;
    chosen.displayTotalsToDate = record.displayTotalsToDate;
    chosen.principalCurrency = record.principalCurrency;
    chosen.membershipCategory = record.membershipCategory;
    chosen.cardPaymentSystem = record.cardPaymentSystem;
    return chosen;
}

} // namespace

void ChangePreferences(AccountView& view)
{
    Books& books = view.TheBooks();
    // Each pointer is tested before IsOpen is called on it, and both bases must be open before the
    // dialog is offered.
    if (!books.Bases().GeneralBase() || !books.Bases().GeneralBase()->IsOpen() || !books.Bases().AnnualBase() ||
        !books.Bases().AnnualBase()->IsOpen())
        return;
    wxWindow* parent = view.Window();

    PreferencesDTX record = PreferencesRecordOf(view);

    // Starting from wxID_CANCEL and copying the record back only on OK means a cancelled dialog
    // changes nothing below. The inner scope destroys the dialog before the folder is moved and
    // the annual base closed.
    int result = wxID_CANCEL;
    {
        Preferences dialog(parent, wxGetTranslation("Preferences"), wxDefaultPosition, wxSize(400, 300));
        BooksOnBases host = view.Host();
        dialog.SetRecord(record, host);
        result = dialog.ShowModal();
        if (result == wxID_OK)
            record = dialog.Record();
    }

    // Stays empty after Cancel, which sends the end of the function to RedisplayCurrentAccount.
    wxString shown;
    if (result == wxID_OK) {
        // The bases move first: a failed move leaves the program on its old folder, unchanged.
        FolderMove move;
        {
            // The inner scope restores the normal cursor before a message box can open.
            wxBusyCursor busy;
            move = MoveDataFolder(books.Bases().DataFolder(), record.dataFolder, books.Bases().SettingsFile(), record.removeOriginals);
        }
        if (move.result == FolderMoveResult::Failed) {
            ShowMessage(move.message, parent);
            // Leaving here skips Apply and the new cut-off, so the books in memory keep their
            // previous preferences too.
            return;
        }
        if (move.result == FolderMoveResult::Moved) {
            const SettingsLines lines = ReadSettingsFile(books.Bases().SettingsFile());
            // The second line of the settings file, index 1, is passed on; a file with no line or
            // just one gives an empty string.
            books.Bases().NoteFolderMoved(lines.lines.size() > 1 ? lines.lines[1] : wxString());
            wxString text = wxGetTranslation(
                "All database files have been copied to the new folder. Ravelund will now use the new folder.");
            if (!books.Bases().OldDataFolder().empty()) {
                // The placeholder is replaced after translation, so every translated text must
                // keep it letter for letter. Replace takes the asterisk literally, not as a
                // wildcard.
                wxString removal = wxGetTranslation("Files in 'd*ataPath' will be removed next time Ravelund is launched.");
                removal.Replace("d*ataPath", books.Bases().DataFolder());
                text += "\n\n" + removal;
            }
            ShowMessage(text, parent);
        }
        // The old bases go only at the next launch, once the new folder has opened there.
        if (move.result != FolderMoveResult::NoMove)
            books.Bases().NoteAbnormalStart();

        // Read before Apply overwrites it: AddCardPaymentSystem needs both the old and the new
        // name.
        const wxString previousCardSystem = books.Preferences().CardPaymentSystem();
        books.Preferences().Apply(ChosenPreferencesOf(record));
        if (!books.Preferences().DisplayTotalsToDate())
            view.DropTotalsToDateRow();

        // The cut-off is always worked out from today, whichever exercise is shown.
        const DisplayCutoff oldCutoff = books.Exercise().CutoffDate();
        books.Exercise().SetCutoffDate(CutoffForSetting(books.Exercise().Today(), books.Preferences().DaysInAdvanceText()));

        // Rows moved across the cut-off and the card system's instrument go into the books the
        // program goes on with: after a move, the new folder's copies, once they are open.
        const auto writeIntoBooks = [&] {
            // Tested again at the time of the call, because after a move this runs behind StartUp,
            // which may not have left an annual base open.
            if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen())
                return;
            // The captures are by reference, so the new cut-off is the one in force when this is
            // called. When it equals the old one, no row has to change sides.
            if (books.Exercise().CutoffDate() != oldCutoff)
                view.ChangeCutoffDate(oldCutoff, books.Exercise().CutoffDate());
            wxString error;
            if (AddCardPaymentSystem(*books.Bases().AnnualBase(), previousCardSystem, books.Preferences().CardPaymentSystem(), error) ==
                CardSystemChange::Failed)
                ShowMessage(wxString::Format(_("The payment instrument %s cannot be added:\n\n%s"),
                                             books.Preferences().CardPaymentSystem(), error),
                            parent);
        };
        if (move.result == FolderMoveResult::NoMove)
            writeIntoBooks();

        // The start-up sequence opens the folder the settings file names, afresh; it shows the
        // first account, the person goes on with the one shown.
        shown = view.CurrentAccount();
        if (books.Bases().AnnualBase()->IsOpen())
            books.Bases().AnnualBase()->Close();
        view.StartUp();
        // Start-up can end with the view closed; nothing after this point may then write to the
        // books or redraw.
        if (view.IsClosed())
            return;
        if (move.result != FolderMoveResult::NoMove)
            writeIntoBooks();
    }

    if (!books.Bases().AnnualBase() || !books.Bases().AnnualBase()->IsOpen())
        return;
    // The start-up sequence may have loaded other lists, so the name is looked up afresh. A name
    // missing from the plain accounts but present among the consolidated ones is still displayed;
    // one found in neither falls back to the current account.
    if (!shown.empty() && (books.Lists().Accounts().Index(shown) != wxNOT_FOUND ||
                           books.Lists().ConsolidatedAccounts().Index(shown) != wxNOT_FOUND))
        view.DisplayChosenAccount(shown);
    else
        view.RedisplayCurrentAccount();
    // The sequence run again laid the frame out afresh: it must fit the screen again.
    view.FitBandToWorkArea();
}

namespace {

// Borrowed, never deleted here. Null means the poll uses the checker its caller supplies.
NewVersionSource* g_replacedSource = nullptr;
NewVersionWaitHook g_waitHook;

// Adapts a view, its timer and the caller's wait window pointer to what PollNewVersion expects. It
// holds references only and lives for a single poll, so nothing may keep it afterwards.
class ViewHost : public NewVersionHost {
public:
    ViewHost(AccountView& view, wxTimer& timer, Information*& waitWindow)
        : view_(view), timer_(timer), waitWindow_(waitWindow)
    {
    }

    void StopPolling() override { timer_.Stop(); }
    // The timer repeats at this interval until StopPolling; starting it while it runs restarts it
    // with the new interval.
    void StartPolling(int milliseconds) override { timer_.Start(milliseconds); }

    bool AskDownload(const wxString& question, const wxString& whatIsNew) override
    {
        NewVersionQuestion box(view_.Window(), question, whatIsNew);
        return box.AskDownload();
    }

    void UpgradeAndClose() override
    {
        wxWindow* frame = view_.Window();
        // The member is a reference to the caller's pointer, so this assignment leaves the caller
        // holding the window, which is later hidden here but not destroyed.
        waitWindow_ = new Information(frame, wxEmptyString, wxDefaultPosition, wxSize(400, 50));
        waitWindow_->SetTitle(wxGetTranslation("Patience, installing the new version"));
        waitWindow_->Show();
        // Paints at once, since the upgrade below keeps the event loop from doing so.
        waitWindow_->Update();
        wxBeginBusyCursor();
        // Called with the wait window already on screen and the bases not yet upgraded.
        if (g_waitHook)
            g_waitHook();
        UpgradeBasesAfterUpdate(view_);
        waitWindow_->Hide();
        // Not forced: the close handler releases the bases and ends the program.
        frame->Close(false);
        wxEndBusyCursor();
    }

private:
    AccountView& view_;
    wxTimer& timer_;
    Information*& waitWindow_;
};

} // namespace

// Returns the source it replaces so that a caller can put it back; passing null goes back to the
// caller's own checker.
NewVersionSource* ReplaceNewVersionSource(NewVersionSource* source)
{
    NewVersionSource* previous = g_replacedSource;
    g_replacedSource = source;
    return previous;
}

NewVersionWaitHook SetNewVersionWaitHook(NewVersionWaitHook hook)
{
    NewVersionWaitHook previous = std::move(g_waitHook);
    g_waitHook = std::move(hook);
    return previous;
}

void PollForNewVersion(AccountView& view, NewVersionSource* ownChecker, wxTimer& timer, Information*& waitWindow)
{
    // The replacement wins over the caller's checker. With neither, the poll ends without touching
    // the timer.
    NewVersionSource* source = g_replacedSource ? g_replacedSource : ownChecker;
    if (!source)
        return;
    ViewHost host(view, timer, waitWindow);
    PollNewVersion(*source, host, view.TheBooks().Bases().ProductWord());
}

void UpgradeBasesAfterUpdate(AccountView& view)
{
    Books& books = view.TheBooks();
    GeneralUpgradeContext general;
    general.baseWord = books.Bases().BaseWord();
    general.baseFiles = books.Bases().AnnualBaseFiles();
    general.applicationFontSize = books.Preferences().ApplicationFontSize();
    general.currencyFile = CurrencyListFile(wxStandardPaths::Get().GetExecutablePath());
    // A working copy that the upgrade reaches through a pointer, so it must live until the call
    // returns. It is put back below together with the held shares, whatever the outcome.
    SharesTable allShares = books.Lists().AllShares();
    general.allShares = &allShares;
    AnnualUpgradeContext annual = view.UpgradeContext();
    const BasesUpgradeOutcome outcome =
        ::UpgradeBasesAfterUpdate(*books.Bases().GeneralBase(), general, annual, *books.Bases().AnnualBase());
    books.Lists().SetShares(allShares, books.Lists().HeldShares());
    // The frame closes after this: a failure must be read first.
    if (!outcome.generalUpgraded)
        ShowMessage(wxString::Format(wxGetTranslation("The general base %s could not be upgraded; it was left as "
                                                      "it was.\n\n%s"),
                                     books.Bases().GeneralBaseFile(), outcome.generalError),
                    view.Window());
    else if (!outcome.annualUpgraded)
        ShowMessage(outcome.annualError, view.Window());
    else if (!outcome.versionWritten)
        ShowMessage(wxString::Format(wxGetTranslation("The version could not be recorded in %s.\n\n%s"),
                                     books.Bases().GeneralBaseFile(), outcome.versionError),
                    view.Window());
    // Tested apart from the messages, so the version held in memory changes only when the one in
    // the base did.
    if (outcome.versionWritten)
        books.Bases().SetBaseVersion(books.Bases().ProgramVersion());
}
