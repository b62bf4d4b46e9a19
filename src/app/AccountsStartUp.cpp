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

void Accounts::StartUp()
{
    m_baseWord = wxGetTranslation("Ravelund");
    m_folderPrompt = wxGetTranslation("Select the folder where the databases will be stored");
    m_display.StartSort(wxGetTranslation("Transaction date"), "ASC");

    // The settings folder is the user's own: nobody else reads where the books are kept.
    m_dataRoot = ProgramDataFolder(m_baseWord);
    MakeFolder(m_dataRoot, 0700);
    m_settingsFile = SettingsFilePath(m_dataRoot, m_baseWord);

    const SettingsLines settings = ReadSettingsFile(m_settingsFile);
    if (settings.exists) {
        m_dataFolder = wxGetTranslation(settings.lines[0]);
        if (m_normalStart)
            m_oldDataFolder = settings.lines.size() > 1 ? settings.lines[1] : wxString();
    } else {
        ShowMessage(m_folderPrompt, this);
        const wxString chosen = ChooseFolder(this, wxGetTranslation("Select a directory"));
        m_dataFolder = DataFolderFromChoice(chosen, m_baseWord);
        // Books made relative to wherever the program happened to start would seem lost later.
        if (m_dataFolder.empty()) {
            ShowMessage(_("No folder was chosen, so nothing was created.\n\nStart the program again to choose the "
                          "folder where the databases will be stored."),
                        this);
            OnClose();
            return;
        }
    }
    // The books are private to the user: the folder is made 0700.
    const wxString folderProblem = DataFolderProblem(m_dataFolder);
    if (!folderProblem.empty()) {
        ShowMessage(folderProblem, this);
        OnClose();
        return;
    }
    if (!settings.exists) {
        wxArrayString lines;
        lines.push_back(m_dataFolder);
        if (!WriteSettingsFile(m_settingsFile, lines))
            ShowMessage(wxString::Format(_("The settings file %s cannot be written: the folder will be asked for "
                                           "again at the next start."),
                                         m_settingsFile),
                        this);
    }

    // Nothing is removed before the folder is this copy's: another one may be moving it.
    HoldFolderAndFinishCutShortMove(m_folderLock, m_dataFolder, m_dataRoot, m_settingsFile);
    if (!m_folderLock->Acquired()) {
        ShowMessage(FolderLockMessage(*m_folderLock, m_dataFolder, m_dataRoot), this);
        m_folderLock.reset();
        OnClose();
        return;
    }
    RemoveLeftoverUpdateFiles(m_dataRoot, "Ravelund");
    m_reportParameter = 44;

    m_exeFolder = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    m_catalogueFolder = m_exeFolder + m_language + wxFileName::GetPathSeparator();

    delete m_helpController;
    m_helpController = new HelpViewer(this);
    m_helpController->SetHelpFile(m_catalogueFolder + (m_locale ? m_locale->GetCanonicalName() : wxString()));

    if (!m_catalogueLoaded) {
        const CatalogueState state =
            CheckCatalogueFile(m_catalogueFolder + m_localeName + ".mo", m_expectedCatalogueSize);
        if (state != CatalogueState::Usable) {
            const wxString host = ProductWebHost();
            if (AskQuestion(FirstCatalogueQuestion(m_localeName, state, host), wxString(), wxYES_NO, this) != wxYES ||
                AskQuestion(SecondCatalogueQuestion(host), wxString(), wxYES_NO, this) != wxYES) {
                OnClose();
                return;
            }
        }
    }

    OpenDataFolder(m_dataFolder);
    if (m_closed)
        return;

    Fit();
    FitBandToWorkArea();
    SetFocus();

    m_productWord = "Ravelund";
    m_newVersionTimer.SetOwner(this, ID_NEW_VERSION_TIMER);
    // Run again (after the preferences), the sequence replaces its checker and matching dialog.
    m_newVersionTimer.Stop();
    if (m_newVersion)
        m_newVersion->Destroy();
    if (m_reconciliation)
        m_reconciliation->Destroy();
    m_newVersion = new NewVersion(this, wxGetTranslation("New version"),
                                  wxPoint(m_screenWidth / 2, m_screenHeight / 2), m_productWord, m_dataRoot,
                                  GetFont(), ".zip", m_programVersion,
                                  m_locale ? m_locale->GetCanonicalName() : wxString());
    m_newVersion->CheckLatestVersion();
    m_newVersionTimer.Start(500);

    m_reconciliation = new Rapprochement(this, wxGetTranslation("Reconciliation"), wxDefaultPosition, wxSize(700, 300));
    m_reconciliation->Hide();
    delete m_reconciliationRecord;
    m_reconciliationRecord = new RapprochementDTX;
    m_reconciliationRecord->m_annualBase = m_annualBase.get();
    m_reconciliationRecord->m_font = m_dialogFont;
    m_reconciliationRecord->m_checkingAccounts = &m_checkingAccounts;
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
        if (answer == wxYES && m_annualBase->IsOpen()) {
            if (!ValidateOpenMarks(*m_annualBase, CurrentAccount(), CloseValidationMark(m_exercise.todayMonth)))
                ShowMessage(wxGetTranslation("Update failed"), this);
        }
    }

    m_newVersionTimer.Stop();
    m_reconcileTimer.Stop();
    delete m_reconciliationRecord;
    m_reconciliationRecord = nullptr;
    m_locale.reset();
    if (m_generalBase && m_generalBase->IsOpen())
        m_generalBase->Close();
    m_generalBase.reset();
    if (m_annualBase && m_annualBase->IsOpen()) {
        DropLeftoverTables(*m_annualBase);
        m_annualBase->Close();
    }
    m_annualBase.reset();
    delete m_helpController;
    m_helpController = nullptr;
    m_folderLock.reset();
    m_closed = true;
    Destroy();
    return true;
}

bool Accounts::OpenOrCreateGeneralBase(const wxString& file)
{
    m_listFontSize = kCreatedBaseFontSize;
    m_applicationFontSize = kCreatedBaseFontSize;
    m_openingFailure.clear();
    const GeneralBaseOpening opening =
        ::OpenOrCreateGeneralBase(*m_generalBase, wxFileName(file).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR), m_baseWord);
    m_annualBaseFiles = opening.baseFiles;
    m_baseFileCount = static_cast<int>(opening.baseFiles.size());
    if (!opening.ok) {
        m_openingFailure = opening.message;
        return false;
    }
    m_generalBaseFile = opening.file;
    // A base made now is read like any other: the first run shows the formats its preferences hold.
    return LoadPreferences();
}

bool Accounts::LoadPreferences()
{
    PreferenceValues values;
    try {
        values = ::LoadPreferences(*m_generalBase, m_today);
    } catch (const wxSQLite3Exception& e) {
        m_openingFailure = BaseProblemMessage(m_generalBaseFile, e);
        return false;
    }
    m_baseFontSize = values.baseFontSize;
    m_commaSeparator = values.commaSeparator;
    m_dateOrder = values.dateOrder;
    m_daysInAdvanceText = values.daysInAdvanceText;
    m_daysInAdvance = values.daysInAdvance;
    m_cutoffDate = values.cutoffDate;
    m_displayAntiVirusMessage = values.displayAntiVirusMessage;
    m_displayPageSetupDialog = values.displayPageSetupDialog;
    m_listFontSize = values.listFontSize;
    m_listFont = m_frameFont;
    if (m_listFontSize > 0)
        m_listFont.SetPointSize(m_listFontSize);
    m_applicationFontSize = values.applicationFontSize;
    m_maxApplicationFontSize = values.maxApplicationFontSize;
    m_dialogFont = wxFont(m_applicationFontSize > 0 ? m_applicationFontSize : kCreatedBaseFontSize,
                          wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
    m_displayTotalsToDate = values.displayTotalsToDate;
    m_principalCurrency = values.principalCurrency;
    m_cardPaymentSystem = values.cardPaymentSystem;
    m_membershipCategory = values.membershipCategory;
    m_currencies = values.currencies;
    m_exchanges = values.exchanges;
    if (NeedsPrincipalCurrency(values)) {
        PrincipalCurrencyDTX record;
        record.generalDb = m_generalBase.get();
        record.font = m_dialogFont;
        record.currencies = &m_currencies;
        PrincipalCurrency dialog(this, 10463, wxGetTranslation("PrincipalCurrency"), wxDefaultPosition,
                                 wxSize(400, 300));
        dialog.SetRecord(record);
        if (dialog.ShowModal() == wxID_OK)
            m_principalCurrency = dialog.Record().currency;
    }
    m_exercise.monthStartOfExercise = values.monthStartOfExercise;
    m_exercise.monthEndOfExercise = values.monthEndOfExercise;
    m_exercise.isCalendarYear = values.calendarExercise;
    m_baseVersion = values.baseVersion;
    AllShares = values.AllShares;
    HeldShares = values.HeldShares;
    if (m_reportsMenu) {
        m_reportsMenu->Enable(ID_SHARES_PORTFOLIO, values.sharesPortfolioEnabled);
        m_reportsMenu->Enable(ID_SHARES_HISTORY, values.sharesHistoryEnabled);
    }
    return true;
}
