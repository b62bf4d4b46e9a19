// The main frame's start-up sequence, its close, and the opening of the general base.
#include "app/Accounts.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include "actions/Rapprochement.h"
#include "view/FolderPrompt.h"
#include "app/HelpViewer.h"
#include "view/MessageBoxes.h"
#include "view/ScreenMetrics.h"
#include "app/catalogue_check.h"
#include "store/closing.h"
#include "store/preferences.h"
#include "settings/settings_file.h"
#include "settings/NewVersion.h"
#include "settings/folder_move.h"
#include "settings/http_request.h"
#include "store/base_file.h"
#include "store/data_folder.h"
#include "refdata/PrincipalCurrency.h"
#include "refdata/principal_currency.h"
#include "securities/quote_sites.h"
#include "store/general_base.h"

namespace {

bool& StartUpSwitch()
{
    static bool enabled = true;
    return enabled;
}

} // namespace

void Accounts::EnableStartUp(bool enabled)
{
    StartUpSwitch() = enabled;
}

bool Accounts::StartUpEnabled()
{
    return StartUpSwitch();
}

// The data folder named by the settings file, or chosen at a first start and written there.
// False when the program closes instead.
bool Accounts::SettleDataFolder()
{
    const SettingsLines settings = ReadSettingsFile(Bases().SettingsFile());
    if (settings.exists) {
        m_bases.m_dataFolder = wxGetTranslation(settings.lines[0]);
        if (Bases().NormalStart())
            m_bases.m_oldDataFolder = settings.lines.size() > 1 ? settings.lines[1] : wxString();
    } else {
        ShowMessage(Bases().FolderPrompt(), this);
        const wxString chosen = ChooseFolder(this, wxGetTranslation("Select a directory"));
        m_bases.m_dataFolder = DataFolderFromChoice(chosen, Bases().BaseWord());
        // Books made relative to wherever the program happened to start would seem lost later.
        if (Bases().DataFolder().empty()) {
            ShowMessage(_("No folder was chosen, so nothing was created.\n\nStart the program again to choose the "
                          "folder where the databases will be stored."),
                        this);
            OnClose();
            return false;
        }
    }
    // The books are private to the user: the folder is made 0700.
    const wxString folderProblem = DataFolderProblem(Bases().DataFolder());
    if (!folderProblem.empty()) {
        ShowMessage(folderProblem, this);
        OnClose();
        return false;
    }
    if (!settings.exists) {
        wxArrayString lines;
        lines.push_back(Bases().DataFolder());
        if (!WriteSettingsFile(Bases().SettingsFile(), lines))
            ShowMessage(wxString::Format(_("The settings file %s cannot be written: the folder will be asked for "
                                           "again at the next start."),
                                         Bases().SettingsFile()),
                        this);
    }
    return true;
}

// The update check and its timer, and the reconciliation window kept hidden until asked for.
void Accounts::StartFloatingHelpers()
{
    m_bases.m_productWord = "Ravelund";
    m_newVersionTimer.SetOwner(this, ID_NEW_VERSION_TIMER);
    // Run again (after the preferences), the sequence replaces its checker and matching dialog.
    m_newVersionTimer.Stop();
    if (m_newVersion)
        m_newVersion->Destroy();
    if (m_reconciliation)
        m_reconciliation->Destroy();
    m_newVersion = new NewVersion(this, wxGetTranslation("New version"),
                                  wxPoint(m_screenWidth / 2, m_screenHeight / 2), Bases().ProductWord(), Bases().DataRoot(),
                                  GetFont(), ".zip", Bases().ProgramVersion(),
                                  m_locale ? m_locale->GetCanonicalName() : wxString());
    m_newVersion->CheckLatestVersion();
    m_newVersionTimer.Start(500);

    m_reconciliation = new Rapprochement(this, wxGetTranslation("Reconciliation"), wxDefaultPosition, wxSize(700, 300));
    m_reconciliation->Hide();
    delete m_reconciliationRecord;
    m_reconciliationRecord = new RapprochementDTX;
    m_reconciliationRecord->m_font = m_dialogFont;
    m_reconciliationRecord->m_checkingAccounts = &Lists().CheckingAccounts();
}

void Accounts::StartUp()
{
    m_bases.m_baseWord = wxGetTranslation("Ravelund");
    m_bases.m_folderPrompt = wxGetTranslation("Select the folder where the databases will be stored");
    m_display.StartSort(wxGetTranslation("Transaction date"), "ASC");

    // The settings folder is the user's own: nobody else reads where the books are kept.
    m_bases.m_dataRoot = ProgramDataFolder(Bases().BaseWord());
    MakeFolder(Bases().DataRoot(), 0700);
    m_bases.m_settingsFile = SettingsFilePath(Bases().DataRoot(), Bases().BaseWord());
    // The quote sites are the person's to set: their file is there from the first start on, to be
    // found beside the settings file. One that cannot be written is named when a quote is wanted.
    PrepareQuoteSitesFile(QuoteSitesFilePath(Bases().DataRoot(), Bases().BaseWord()));

    if (!SettleDataFolder())
        return;

    // Nothing is removed before the folder is this copy's: another one may be moving it.
    HoldFolderAndFinishCutShortMove(m_folderLock, Bases().DataFolder(), Bases().DataRoot(), Bases().SettingsFile());
    if (!m_folderLock->Acquired()) {
        ShowMessage(FolderLockMessage(*m_folderLock, Bases().DataFolder(), Bases().DataRoot()), this);
        m_folderLock.reset();
        OnClose();
        return;
    }
    RemoveLeftoverUpdateFiles(Bases().DataRoot(), "Ravelund");
    m_reportParameter = 44;

    m_exeFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    m_catalogueFolder = m_exeFolder + Preferences().Language() + wxFileName::GetPathSeparator();

    delete m_helpController;
    m_helpController = new HelpViewer(this);
    m_helpController->SetHelpFile(m_catalogueFolder + (m_locale ? m_locale->GetCanonicalName() : wxString()));

    if (!Preferences().CatalogueLoaded()) {
        const CatalogueState state =
            CheckCatalogueFile(m_catalogueFolder + Preferences().LocaleName() + ".mo", Bases().ExpectedCatalogueSize());
        if (state != CatalogueState::Usable) {
            const wxString host = ProductWebHost();
            if (AskQuestion(FirstCatalogueQuestion(Preferences().LocaleName(), state, host), wxString(), wxYES_NO, this) != wxYES ||
                AskQuestion(SecondCatalogueQuestion(host), wxString(), wxYES_NO, this) != wxYES) {
                OnClose();
                return;
            }
        }
    }

    OpenDataFolder(Bases().DataFolder());
    if (m_closed)
        return;

    Fit();
    FitBandToWorkArea();
    SetFocus();

    StartFloatingHelpers();
}

bool Accounts::OnClose()
{
    CloseFloatingWindows();

    // Rows of the displayed account ticked 'r' and not yet validated.
    if (Display().TickCount() > 0) {
        const int answer = AskQuestion(
            wxGetTranslation("There are reconciled transactions which have not been validated.\n\n"
                             "Should they be validated before closing the application?"),
            wxString(), wxYES_NO | wxCANCEL, this);
        if (answer == wxCANCEL)
            return false;
        if (answer == wxYES && Bases().AnnualBase()->IsOpen()) {
            if (!Display().ValidateShownTicks())
                ShowMessage(wxGetTranslation("Update failed"), this);
        }
    }

    m_newVersionTimer.Stop();
    m_reconcileTimer.Stop();
    // The update check reads the catalogue when its answer comes: it goes before the locale does.
    delete m_newVersion;
    m_newVersion = nullptr;
    delete m_reconciliationRecord;
    m_reconciliationRecord = nullptr;
    m_locale.reset();
    if (Bases().GeneralBase() && Bases().GeneralBase()->IsOpen())
        Bases().GeneralBase()->Close();
    m_bases.m_generalBase.reset();
    if (Bases().AnnualBase() && Bases().AnnualBase()->IsOpen()) {
        DropLeftoverTables(*Bases().AnnualBase());
        Bases().AnnualBase()->Close();
    }
    m_bases.m_annualBase.reset();
    delete m_helpController;
    m_helpController = nullptr;
    m_folderLock.reset();
    m_closed = true;
    Destroy();
    return true;
}

bool Accounts::OpenOrCreateGeneralBase(const wxString& file)
{
    m_preferences.m_listFontSize = kCreatedBaseFontSize;
    m_preferences.m_applicationFontSize = kCreatedBaseFontSize;
    m_openingFailure.clear();
    const GeneralBaseOpening opening =
        ::OpenOrCreateGeneralBase(*Bases().GeneralBase(), wxFileName(file).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR), Bases().BaseWord());
    m_bases.SetBaseFiles(opening.baseFiles);
    if (!opening.ok) {
        m_openingFailure = opening.message;
        return false;
    }
    m_bases.m_generalBaseFile = opening.file;
    // A base made now is read like any other: the first run shows the formats its preferences hold.
    return LoadPreferences();
}

bool Accounts::LoadPreferences()
{
    PreferenceValues values;
    try {
        values = ::LoadPreferences(*Bases().GeneralBase(), Exercise().Today());
    } catch (const wxSQLite3Exception& e) {
        m_openingFailure = BaseProblemMessage(Bases().GeneralBaseFile(), e);
        return false;
    }
    m_preferences.Load(values);
    m_exerciseState.SetCutoffDate(values.cutoff);
    m_listFont = m_frameFont;
    if (Preferences().ListFontSize() > 0)
        m_listFont.SetPointSize(Preferences().ListFontSize());
    m_maxApplicationFontSize = values.maxApplicationFontSize;
    m_dialogFont = ScreenMetrics::FaceFont(
        "Arial", Preferences().ApplicationFontSize() > 0 ? Preferences().ApplicationFontSize() : kCreatedBaseFontSize);
    if (NeedsPrincipalCurrency(values)) {
        PrincipalCurrencyDTX record;
        record.font = m_dialogFont;
        record.currencies = &Preferences().Currencies();
        PrincipalCurrency dialog(this, PrincipalCurrency::ID_PRINCIPAL_CURRENCY, wxGetTranslation("Principal currency"),
                                 wxDefaultPosition, wxSize(400, 300));
        BooksOnBases host = Host();
        dialog.SetRecord(record, host);
        if (dialog.ShowModal() == wxID_OK)
            m_preferences.SetPrincipalCurrency(dialog.Record().currency);
    }
    m_exerciseState.m_values.monthStartOfExercise = values.monthStartOfExercise;
    m_exerciseState.m_values.monthEndOfExercise = values.monthEndOfExercise;
    m_exerciseState.m_values.isCalendarYear = values.calendarExercise;
    m_bases.m_baseVersion = values.baseVersion;
    m_lists.SetShares(values.AllShares, values.HeldShares);
    if (m_reportsMenu) {
        m_reportsMenu->Enable(ID_SHARES_PORTFOLIO, values.sharesPortfolioEnabled);
        m_reportsMenu->Enable(ID_SHARES_HISTORY, values.sharesHistoryEnabled);
    }
    return true;
}
