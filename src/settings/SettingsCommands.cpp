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
    record.productName = wxGetTranslation(books.m_productWord);
    record.versionDate = books.m_versionDate;
    record.databasePath = books.m_dataFolder;
    record.font = view.Look().m_dialogFont;
    record.version = books.m_programVersion;
    Apropos dialog(view.Window(), _("A propos"));
    dialog.m_record = record;
    dialog.ShowModal();
}

namespace {

// The dialog's record filled from the book's preferences.
PreferencesDTX PreferencesRecordOf(AccountView& view)
{
    Books& books = view.TheBooks();
    PreferencesDTX record;
    record.annualBase = books.m_annualBase.get();
    record.generalBase = books.m_generalBase.get();
    record.dateFormat = books.m_dateOrder;
    record.separatorComma = books.m_commaSeparator;
    record.daysInAdvance = books.m_daysInAdvanceText;
    record.today = books.m_today;
    record.displayAntiVirusMessage = books.m_displayAntiVirusMessage;
    record.displayPageSetupDialog = books.m_displayPageSetupDialog;
    record.font = view.Look().m_listFont;
    record.cardPaymentSystem = books.m_cardPaymentSystem;
    record.membershipCategory = books.m_membershipCategory;
    record.categories = &books.m_categories;
    record.calendarExercise = books.m_exercise.isCalendarYear;
    record.principalCurrency = books.m_principalCurrency;
    record.iniPath = books.m_settingsFile;
    record.dataFolder = books.m_dataFolder;
    record.folderPrompt = books.m_folderPrompt;
    return record;
}

} // namespace

void ChangePreferences(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.m_generalBase || !books.m_generalBase->IsOpen() || !books.m_annualBase ||
        !books.m_annualBase->IsOpen())
        return;
    wxWindow* parent = view.Window();

    PreferencesDTX record = PreferencesRecordOf(view);

    int result = wxID_CANCEL;
    {
        Preferences dialog(parent, wxGetTranslation("Preferences"), wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        result = dialog.ShowModal();
        if (result == wxID_OK)
            record = dialog.Record();
    }

    if (result == wxID_OK) {
        // The bases move first: a failed move leaves the program on its old folder, unchanged.
        FolderMove move;
        {
            wxBusyCursor busy;
            move = MoveDataFolder(books.m_dataFolder, record.dataFolder, books.m_settingsFile, record.removeOriginals);
        }
        if (move.result == FolderMoveResult::Failed) {
            ShowMessage(move.message, parent);
            return;
        }
        if (move.result == FolderMoveResult::Moved) {
            const SettingsLines lines = ReadSettingsFile(books.m_settingsFile);
            books.m_oldDataFolder = lines.lines.size() > 1 ? lines.lines[1] : wxString();
            wxString text = wxGetTranslation(
                "All database files have been copied to the new folder. Ravelund will now use the new folder.");
            if (!books.m_oldDataFolder.empty()) {
                wxString removal = wxGetTranslation("Files in 'd*ataPath' will be removed next time Ravelund is launched.");
                removal.Replace("d*ataPath", books.m_dataFolder);
                text += "\n\n" + removal;
            }
            ShowMessage(text, parent);
        }
        // The old bases go only at the next launch, once the new folder has opened there.
        if (move.result != FolderMoveResult::NoMove)
            books.m_normalStart = false;

        books.m_commaSeparator = record.separatorComma;
        books.m_dateOrder = record.dateFormat;
        books.m_daysInAdvanceText = record.daysInAdvance;
        books.m_displayAntiVirusMessage = record.displayAntiVirusMessage;
        books.m_displayPageSetupDialog = record.displayPageSetupDialog;
        books.m_displayTotalsToDate = record.displayTotalsToDate;
        books.m_principalCurrency = record.principalCurrency;
        books.m_membershipCategory = record.membershipCategory;
        if (!books.m_displayTotalsToDate)
            view.DropTotalsToDateRow();

        // The cut-off is always worked out from today, whichever exercise is shown.
        const wxString oldCutoff = books.m_cutoffDate;
        books.m_cutoffDate = CutoffForSetting(books.m_today, books.m_daysInAdvanceText);
        long days = 0;
        if (books.m_daysInAdvanceText.ToLong(&days))
            books.m_daysInAdvance = static_cast<int>(days);
        const wxString previousCardSystem = books.m_cardPaymentSystem;
        books.m_cardPaymentSystem = record.cardPaymentSystem;

        // Rows moved across the cut-off and the card system's instrument go into the books the
        // program goes on with: after a move, the new folder's copies, once they are open.
        const auto writeIntoBooks = [&] {
            if (!books.m_annualBase || !books.m_annualBase->IsOpen())
                return;
            if (books.m_cutoffDate != oldCutoff)
                view.ChangeCutoffDate(oldCutoff, books.m_cutoffDate);
            wxString error;
            if (AddCardPaymentSystem(*books.m_annualBase, previousCardSystem, books.m_cardPaymentSystem, error) ==
                CardSystemChange::Failed)
                ShowMessage(wxString::Format(_("The payment instrument %s cannot be added:\n\n%s"),
                                             books.m_cardPaymentSystem, error),
                            parent);
        };
        if (move.result == FolderMoveResult::NoMove)
            writeIntoBooks();

        // The start-up sequence opens the folder the settings file names, afresh.
        if (books.m_annualBase->IsOpen())
            books.m_annualBase->Close();
        view.StartUp();
        if (view.IsClosed())
            return;
        if (move.result != FolderMoveResult::NoMove)
            writeIntoBooks();
    }

    if (!books.m_annualBase || !books.m_annualBase->IsOpen())
        return;
    const wxString type = view.DisplayCurrentAccount(view.CurrentAccount(), books.m_annualBaseFile, false);
    view.SetCurrentAccountType(type);
    view.LoadInstruments(type);
    // The sequence run again laid the frame out afresh: it must fit the screen again.
    view.FitBandToWorkArea();
}

namespace {

NewVersionSource* g_replacedSource = nullptr;
NewVersionWaitHook g_waitHook;

class ViewHost : public NewVersionHost {
public:
    ViewHost(AccountView& view, wxTimer& timer, Information*& waitWindow)
        : view_(view), timer_(timer), waitWindow_(waitWindow)
    {
    }

    void StopPolling() override { timer_.Stop(); }
    void StartPolling(int milliseconds) override { timer_.Start(milliseconds); }

    bool AskDownload(const wxString& question, const wxString& whatIsNew) override
    {
        NewVersionQuestion box(view_.Window(), question, whatIsNew);
        return box.AskDownload();
    }

    void UpgradeAndClose() override
    {
        wxWindow* frame = view_.Window();
        waitWindow_ = new Information(frame, wxEmptyString, wxDefaultPosition, wxSize(400, 50));
        waitWindow_->SetTitle(wxGetTranslation("Patience, installing the new version"));
        waitWindow_->Show();
        waitWindow_->Update();
        wxBeginBusyCursor();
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
    NewVersionSource* source = g_replacedSource ? g_replacedSource : ownChecker;
    if (!source)
        return;
    ViewHost host(view, timer, waitWindow);
    PollNewVersion(*source, host, view.TheBooks().m_productWord);
}

void UpgradeBasesAfterUpdate(AccountView& view)
{
    Books& books = view.TheBooks();
    GeneralUpgradeContext general;
    general.baseWord = books.m_baseWord;
    general.baseFiles = books.m_annualBaseFiles;
    general.applicationFontSize = books.m_applicationFontSize;
    general.currencyFile = CurrencyListFile(wxStandardPaths::Get().GetExecutablePath());
    general.allShares = &books.AllShares;
    AnnualUpgradeContext annual = view.UpgradeContext();
    const BasesUpgradeOutcome outcome =
        ::UpgradeBasesAfterUpdate(*books.m_generalBase, general, annual, *books.m_annualBase);
    // The frame closes after this: a failure must be read first.
    if (!outcome.generalUpgraded)
        ShowMessage(wxString::Format(wxGetTranslation("The general base %s could not be upgraded; it was left as "
                                                      "it was.\n\n%s"),
                                     books.m_generalBaseFile, outcome.generalError),
                    view.Window());
    else if (!outcome.annualUpgraded)
        ShowMessage(outcome.annualError, view.Window());
    else if (!outcome.versionWritten)
        ShowMessage(wxString::Format(wxGetTranslation("The version could not be recorded in %s.\n\n%s"),
                                     books.m_generalBaseFile, outcome.versionError),
                    view.Window());
    if (outcome.versionWritten)
        books.m_baseVersion = books.m_programVersion;
}
