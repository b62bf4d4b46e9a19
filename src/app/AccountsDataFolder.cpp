// The main frame's opening of a data folder: exercise, annual base, lists and first account.
#include "app/Accounts.h"

#include <optional>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/gbsizer.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/statbox.h>
#include <wx/utils.h>

#include <memory>
#include <tuple>

#include "view/DialogPattern.h"
#include "view/MessageBoxes.h"
#include "app/SizerFonts.h"
#include "view/ScreenMetrics.h"
#include "interchange/qif_import.h"
#include "settings/settings_file.h"
#include "refdata/Compte.h"
#include "refdata/FiscalYear.h"
#include "refdata/PrincipalCurrency.h"
#include "refdata/RefdataCommands.h"
#include "refdata/fiscal_year.h"
#include "refdata/principal_currency.h"
#include "store/account_types.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/base_file.h"
#include "store/base_error.h"
#include "store/data_folder.h"
#include "store/most_used_tiers.h"
#include "store/next_year_base.h"
#include "store/later_bases.h"
#include "store/pending_posting.h"
#include "store/pending_record.h"
#include "store/rename_propagation.h"
#include "view/TransactionListCtrl.h"

namespace {

// The reference lists' failure, told once; they are still shown as far as they were read.
void ShowLoadFailure(const wxString& failure)
{
    if (!failure.empty())
        ShowMessage(failure);
}

} // namespace

AnnualUpgradeContext Accounts::UpgradeContext()
{
    AnnualUpgradeContext context;
    context.programVersion = Bases().ProgramVersion();
    context.baseVersion = Bases().BaseVersion();
    context.generalBaseFile = Bases().GeneralBaseFile();
    context.baseWord = Bases().BaseWord();
    context.annualBaseFiles = Bases().AnnualBaseFiles();
    context.principalCurrency = Preferences().PrincipalCurrency();
    context.openOrCreateGeneralBase = [this] { OpenOrCreateGeneralBase(Bases().GeneralBaseFile()); };
    return context;
}

void Accounts::OpenDataFolder(const wxString& folder)
{
    if (!LockFolderAndOpenGeneralBase(folder))
        return;
    try {
        Bases().GeneralBase()->SetLimit(WXSQLITE_LIMIT_ATTACHED, AttachLimitFor(Bases().BaseFileCount()));

        if (!SettleExerciseMonths())
            return;
        SetExerciseOfToday();
        if (!OpenAnnualBaseOfExercise())
            return;
        ShowOpenedFolder();
    } catch (const wxSQLite3Exception& e) {
        // The opening cannot go on with a base it cannot read: say so and stop cleanly.
        ShowMessage(wxGetTranslation("The data folder could not be opened.") + "\n\n" +
                        BaseProblemMessage(Bases().AnnualBaseFile(), e),
                    this);
        if (Bases().AnnualBase()->IsOpen())
            Bases().AnnualBase()->Close();
    }
}

bool Accounts::LockFolderAndOpenGeneralBase(const wxString& folder)
{
    // One copy of the program per folder: a second one would ask the same questions and write
    // the same bases. The lock of a folder left behind goes first.
    if (!m_folderLock || !m_folderLock->Locks(folder)) {
        m_folderLock.reset();
        auto lock = std::make_unique<FolderLock>(folder, Bases().DataRoot());
        if (!lock->Acquired()) {
            ShowMessage(FolderLockMessage(*lock, folder, Bases().DataRoot()), this);
            Close();
            return false;
        }
        m_folderLock = std::move(lock);
    }
    m_display.ForgetStatementRedisplay();
    m_exerciseState.SetCutoffDate(DisplayCutoff::NotKnown());
    if (folder != Bases().DataFolder()) {
        m_lists.m_accounts.clear();
        m_lists.m_checkingAccounts.clear();
        m_lists.m_stockAccounts.clear();
        m_generalBaseOpened = false;
        m_bases.m_dataFolder = folder;
    }

    wxString shownFolder = Bases().DataFolder();
    if (!shownFolder.empty() && wxFileName::IsPathSeparator(shownFolder.Last()))
        shownFolder.RemoveLast();
    wxString version = " Version * ?";
    version.Replace("*", Bases().ProgramVersion());
    version.Replace("?", Bases().VersionDate());
    SetTitle(wxGetTranslation("Folder: ") + shownFolder + "  " + wxGetTranslation("Ravelund") + version);

    // Step 5: the general base.
    if (!Bases().DataFolder().empty() && !wxFileName::IsPathSeparator(Bases().DataFolder().Last()))
        m_bases.m_dataFolder += wxFileName::GetPathSeparator();
    m_bases.m_basePrefix = Bases().DataFolder() + Bases().BaseWord();
    m_bases.m_generalBaseFile = Bases().BasePrefix() + ".db";
    {
        wxBusyCursor busy;
        m_generalBaseOpened = OpenOrCreateGeneralBase(Bases().GeneralBaseFile());
    }
    if (!m_generalBaseOpened) {
        ShowMessage(m_openingFailure.empty() ? _("Error in creation of databases") : m_openingFailure, this);
        Close();
        return false;
    }

    // Writes over several bases that a stop left half done are finished before any base is read.
    {
        wxBusyCursor busy;
        RemovePendingRecordTemporaries(PendingRecordPath(Bases().DataFolder(), ".qif-correction.pending"));
        if (!CompleteInterruptedRename(Bases().DataFolder()) || !CompleteQifCorrections(Bases().DataFolder()))
            ShowMessage(wxGetTranslation("A change left unfinished by the last run could not be finished yet. It "
                                         "will be tried again at the next start."),
                        this);
    }
    return true;
}

bool Accounts::SettleExerciseMonths()
{
    // Step 7: the exercise months, asked once per folder.
    int startMonth = 0, endMonth = 0;
    if (ReadExerciseMonths(*Bases().GeneralBase(), startMonth, endMonth)) {
        m_exerciseState.m_values.monthStartOfExercise = startMonth;
        m_exerciseState.m_values.monthEndOfExercise = endMonth;
    } else {
        FiscalYearDTX record;
        record.font = m_dialogFont;
        record.monthNames = &Lists().MonthNames();
        FiscalYear dialog(this, FiscalYear::ID_FISCAL_YEAR, wxGetTranslation("Fiscal year"), wxDefaultPosition,
                          wxSize(400, 300));
        dialog.SetRecord(record);
        if (dialog.ShowModal() != wxID_OK) {
            ShowMessage(_("Process aborted. Restart"), this);
            Close();
            return false;
        }
        record = dialog.Record();
        // Months stored meanwhile by someone else win: they are read back.
        if (!StoreExerciseMonths(*Bases().GeneralBase(), record.monthStart, record.monthEnd) ||
            !ReadExerciseMonths(*Bases().GeneralBase(), startMonth, endMonth)) {
            ShowMessage(_("Process aborted. Restart"), this);
            Close();
            return false;
        }
        m_exerciseState.m_values.monthStartOfExercise = startMonth;
        m_exerciseState.m_values.monthEndOfExercise = endMonth;
    }
    m_exerciseState.m_values.isCalendarYear = Exercise().Values().monthStartOfExercise == 1 && Exercise().Values().monthEndOfExercise == 12;
    return true;
}

void Accounts::SetExerciseOfToday()
{
    // Step 8: the exercise that holds today and its neighbours.
    const ExerciseTexts exercise =
        ComputeExercise(Exercise().Values().todayYear, Exercise().Values().todayMonth, Exercise().Values().monthStartOfExercise,
                        Exercise().Values().monthEndOfExercise, Bases().BasePrefix());
    m_exerciseState.SetExerciseOfToday(exercise);
    m_previousStartYear = exercise.previousStartYear;
    m_nextYearText = exercise.nextYearText;
    m_bases.m_exerciseFile = exercise.exerciseFile;
    m_bases.m_previousExerciseFile = exercise.previousExerciseFile;
    m_bases.m_annualBaseFile = Bases().BasePrefix() + Exercise().YearText() + ".db";
}

bool Accounts::OpenAnnualBaseOfExercise()
{
    // Steps 10 and 11: a missing annual base is made, then the base is upgraded when due. An
    // empty file left by a crash counts as missing.
    // A creation stopped by a crash is finished (or its hidden copy removed) before any base
    // is read: its pending rows must not be in two bases.
    {
        wxString failure;
        wxBusyCursor busy;
        if (!FinishYearTurns(Bases().DataFolder(), Bases().BaseWord(), &failure)) {
            ShowMessage(failure, this);
            Close();
            return false;
        }
    }
    // A turn whose run stopped once its base was in place is told now, as it would have been.
    TellYearTurnsDone();
    bool createdHere = false;
    if (!BaseFileExists(Bases().AnnualBaseFile())) {
        const wxString previousFile = Bases().BasePrefix() + Exercise().PreviousYearText() + ".db";
        // A failed creation stops the opening with its message and leaves no base: an empty
        // one made here would stand in the way of every later creation.
        if (BaseFileExists(previousFile) &&
            CreateNextYearBase(Bases().ExerciseFile(), previousFile, Exercise().YearText(), Exercise().PreviousYearText()) ==
                NextYearBaseOutcome::Failed) {
            Close();
            return false;
        }
        // Still missing: made empty here rather than left to a bare open that would make a table-less file.
        if (!BaseFileExists(Bases().AnnualBaseFile())) {
            wxBusyCursor busy;
            const BaseOutcome created = CreateAnnualBase(Bases().AnnualBaseFile());
            if (!created) {
                ShowMessage(created.Failure());
                Close();
                return false;
            }
            createdHere = true;
            m_bases.AddBaseFile(Bases().AnnualBaseFile());
        }
    }
    {
        wxBusyCursor busy;
        const BaseCheck check = CheckBaseFile(Bases().AnnualBaseFile(), "ComptesCourants");
        if (check.problem != BaseProblem::None) {
            ShowMessage(check.message, this);
            Close();
            return false;
        }
    }
    AnnualUpgradeContext context = UpgradeContext();
    if (createdHere) {
        // A new base is at the creation level; the upgrade brings it to what the program reads.
        if (Bases().AnnualBase()->IsOpen())
            Bases().AnnualBase()->Close();
        Bases().AnnualBase()->Open(Bases().AnnualBaseFile(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // wxSQLite3Exception is no std::exception: both are caught here, so the upgrade's own
        // words reach the user instead of the opening's catch-all.
        wxString failure;
        try {
            wxBusyCursor busy;
            UpgradeAnnualBase(*Bases().AnnualBase(), Bases().AnnualBaseFile(), context);
        } catch (const wxSQLite3Exception& e) {
            failure = DescribeBaseError(e);
        } catch (const std::exception& e) {
            failure = wxString::FromUTF8(e.what());
            if (failure.empty())
                failure = "?";
        }
        if (!failure.empty()) {
            Bases().AnnualBase()->Close();
            ShowMessage(InitDBFailureText(Bases().AnnualBaseFile()) + "\n\n" + failure);
            Close();
            return false;
        }
    } else if (Bases().BaseVersion() != Bases().ProgramVersion()) {
        wxBusyCursor busy;
        const BaseOutcome upgraded = InitDB(context, Bases().AnnualBaseFile(), *Bases().AnnualBase());
        if (!upgraded) {
            ShowMessage(upgraded.Failure());
            Close();
            return false;
        }
        m_bases.m_baseVersion = context.baseVersion;
    }
    if (!Bases().AnnualBase()->IsOpen())
        Bases().AnnualBase()->Open(Bases().AnnualBaseFile(), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    Bases().AnnualBase()->SetBusyTimeout(kBaseBusyTimeoutMs);
    return true;
}

void Accounts::ShowOpenedFolder()
{
    m_bases.m_nextYearBaseFile = Bases().DataFolder() + Bases().BaseWord() + m_nextYearText + ".db";
    MakeFolder(Bases().ExportFolder(), wxS_DIR_DEFAULT);

    // Step 14: window furniture.
    m_printButton->SetToolTip(
        wxGetTranslation("To print a selection, select first, then click icon.\nTo unselect, CTRL + Click"));
    m_managementMenu->Enable(ID_IMPORT_QIF, false);
    m_display.SetDashText("----------");

    CreateTransactionList();

    m_colours = {wxColour(220, 255, 255), wxColour(145, 215, 250), wxColour(220, 255, 220),
                 wxColour(140, 240, 140), wxColour(240, 240, 240), wxColour(255, 220, 220),
                 m_accountButton->GetBackgroundColour()};

    m_lists.LoadTerms(*Bases().AnnualBase());
    // A counter left below the numbers in use would hand out numbers twice.
    if (!RaiseOrdinalCounter(*Bases().GeneralBase(), HighestOrdinal(*Bases().AnnualBase()))) {
        ShowMessage(wxString::Format(_("The transaction number counter in %s cannot be updated, so new "
                                       "transactions could reuse numbers already in use. The opening stops."),
                                     Bases().GeneralBaseFile()),
                    this);
        Close();
        return;
    }

    // Both bases opened: only now may the former folder's bases go, and only those of which
    // this folder holds a sound copy.
    if (Bases().NormalStart() && !Bases().OldDataFolder().empty()) {
        RemoveFormerFolderBases(Bases().OldDataFolder(), Bases().DataFolder(), Bases().BaseWord());
        m_bases.m_oldDataFolder.clear();
        SettingsLines settings = ReadSettingsFile(Bases().SettingsFile());
        if (settings.lines.size() > 1) {
            settings.lines.RemoveAt(1, settings.lines.size() - 1);
            WriteSettingsFile(Bases().SettingsFile(), settings.lines);
        }
    }

    // Step 20: a folder that held no annual base asks for its first account.
    if (Bases().AnnualBaseCount() < 1) {
        FirstAccountStep(true);
        return;
    }

    wxString firstAccount;
    wxString firstType;
    const bool found = FirstAccount(*Bases().AnnualBase(), firstAccount, firstType);
    m_display.SetCurrentAccount(firstAccount);
    m_display.SetCurrentAccountType(firstType);
    if (!found) {
        FirstAccountStep(false);
        return;
    }
    m_lists.LoadPrototypes(*Bases().AnnualBase());
    m_lists.LoadBanks(*Bases().AnnualBase());
    SendEarlierPendingRows();
    PostDuePendingTransactions();

    if (CurrentAccountType() == kStocksType) {
        m_display.SetStocksShown(true);
    } else {
        m_managementMenu->Enable(ID_IMPORT_QIF, true);
        m_display.SetStocksShown(false);
    }
    ShowAccountHeader(CurrentAccount(), CurrentAccountType());
    // A ranking of the third parties due at this opening counts them during the display's read of
    // the rows, so that the base is read once.
    std::optional<MovementsTally> tally;
    if (MostUsedRegenerationDue(*Bases().AnnualBase(), *Bases().GeneralBase(), Exercise().Values().todayMonth)) {
        tally.emplace(MostUsedWindowOf(Exercise().Values().todayMonth, Exercise().Values().todayYear, m_todayDate));
        m_display.TallyThirdPartiesInNextRead(&*tally);
    }
    OnBaseOpened(Exercise().YearText(), Bases().AnnualBaseFile(), CurrentAccount());
    m_display.TallyThirdPartiesInNextRead(nullptr);
    if (Preferences().ApplicationFontSize() == m_maxApplicationFontSize)
        m_appFontLarger->Enable(false);
    m_accountButton->Enable(AccountCount(*Bases().AnnualBase()) > 1);
    m_measureOnPaint = true;
    RefreshMostUsedThirdParties(tally ? &*tally : nullptr);
    Refresh();
}

void Accounts::CreateTransactionList()
{
    SetSize(wxRect(wxPoint(0, 0), wxSize(m_screenWidth, m_screenHeight)));
    Centre(wxBOTH);
    const int frameX = ScreenMetrics::GetMetric(wxSYS_FRAMESIZE_X, this);
    const int frameY = ScreenMetrics::GetMetric(wxSYS_FRAMESIZE_Y, this);
    m_frameSizer->SetDimension(wxPoint(0, 0), wxSize(m_screenWidth - frameY, m_screenHeight - frameX));
    Layout();
    m_listWidthMargin = 42;
    m_listHeightMargin = 3 *
                         (2 * ScreenMetrics::GetMetric(wxSYS_HSCROLL_Y, this) + ScreenMetrics::GetMetric(wxSYS_MENU_Y, this) +
                          ScreenMetrics::GetMetric(wxSYS_CAPTION_Y, this) + frameY) /
                         2;
    m_listSize = wxSize(m_screenWidth - m_listWidthMargin,
                        m_screenHeight - m_mainGrid->GetSize().y - m_listHeightMargin);
    if (TransactionListCtrl* old = TransactionList()) {
        old->DeleteAllItems();
        m_listSizer->Detach(old);
        old->Destroy();
    }
    auto* list = new TransactionListCtrl(this, ID_TRANSACTION_LIST, wxDefaultPosition, m_listSize);
    m_display.AttachList(list);
    list->SetName("listCtrl");
    m_listSizer->Add(list, 1, wxEXPAND | wxALL, 5);
    if (m_listFont.IsOk())
        list->SetFont(m_listFont);
    list->InsertColumn(0, wxEmptyString, wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
    list->InsertItem(0, "test");
    wxRect bounds;
    if (list->GetItemRect(0, bounds))
        m_listRowHeight = bounds.height;
    list->DeleteItem(0);
    Layout();
}

void Accounts::OnBaseOpened(const wxString& yearText, const wxString& baseFile, const wxString& account)
{
    m_accountLabel->SetLabel(account);
    if (Bases().AnnualBase()->IsOpen())
        Bases().AnnualBase()->Close();
    Bases().AnnualBase()->Open(baseFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    m_bases.m_displayedFileIndex = Bases().AnnualBaseFiles().Index(baseFile);
    ShowLoadFailure(LoadReferenceLists(*Bases().AnnualBase()));
    m_display.SetCurrentAccountType(AccountTypeOf(*Bases().AnnualBase(), account));
    if (m_dialogFont.IsOk())
        ApplyApplicationFont(m_mainGrid, m_dialogFont);
    if (Lists().AccountCount() > 1)
        m_accountButton->Enable(true);

    // Each label names the base its command acts on: Creation makes the base of today's
    // exercise, Update writes the one after the displayed exercise, Generation the displayed one.
    const wxString updateText = ShiftedExerciseText(yearText, 1);
    for (const auto& [id, label, text] :
         {std::tuple{ID_NEW_YEAR_CREATION, "Create a base for *", Exercise().CurrentExerciseText()},
          std::tuple{ID_NEW_YEAR_UPDATE, "Update the base for *", updateText},
          std::tuple{ID_NEW_YEAR_GENERATION, "Generate opening balances and budget for *", yearText}}) {
        wxString item = wxGetTranslation(label);
        item.Replace("*", text);
        m_menuBar->SetLabel(id, item);
    }
    // "Create" needs today's exercise base to be absent, "Update" needs the next one present and
    // an account that can still be changed.
    const bool updateBaseExists = !updateText.empty() && BaseFileExists(Bases().BasePrefix() + updateText + ".db");
    const bool modifiable = HasModifiableAccount(*Bases().AnnualBase());
    m_menuBar->Enable(ID_NEW_YEAR_CREATION, !BaseFileExists(Bases().ExerciseFile()));
    m_menuBar->Enable(ID_NEW_YEAR_UPDATE, updateBaseExists && modifiable);

    wxString shown = account;
    if (shown.empty()) {
        wxString type;
        FirstAccount(*Bases().AnnualBase(), shown, type);
    }
    // Shown in the layout of its type, a consolidated or savings account's as well.
    m_display.DisplayChosenAccount(shown);
    UpdateReportMenus(*Bases().AnnualBase());
}

void Accounts::FirstAccountStep(bool firstOpening)
{
    if (firstOpening) {
        AnnualUpgradeContext context = UpgradeContext();
        if (Bases().AnnualBase()->IsOpen())
            Bases().AnnualBase()->Close();
        // A base the upgrade could not bring up to date lacks columns the editor writes: stop
        // with the upgrade's message rather than go on.
        const BaseOutcome upgraded = InitDB(context, Bases().ExerciseFile(), *Bases().AnnualBase());
        if (!upgraded) {
            ShowMessage(upgraded.Failure());
            Close();
            return;
        }
        m_bases.m_baseVersion = context.baseVersion;
    }
    if (Bases().AnnualBase()->IsOpen())
        Bases().AnnualBase()->Close();
    Bases().AnnualBase()->Open(Bases().ExerciseFile(), wxEmptyString, WXSQLITE_OPEN_READWRITE);

    if (m_dialogFont.IsOk())
        ApplyApplicationFont(m_mainGrid, m_dialogFont);
    m_accountButton->Enable(false);
    m_queryButton->Enable(false);
    ShowMessage(wxGetTranslation("To use this application, at least one account must be defined.\n\nPlease use the "
                                 "following dialog panel (also available at menu 'Management/Accounts (Add)')"),
                this);

    AccountListCopies lists;
    CompteDTX record = AccountEditorRecord(*this, lists);
    if (firstOpening)
        record.boxFont = m_applicationFont;
    record.modify = false;
    Compte dialog(this, wxGetTranslation("Account"), wxDefaultPosition, wxSize(800, 800));
    BooksOnBases host = Host();
    dialog.SetRecord(record, host);
    const int answer = dialog.ShowModal();
    // The editor wrote the base on its own copies of the lists.
    ShowLoadFailure(LoadReferenceLists(*Bases().AnnualBase()));
    if (answer != wxID_OK) {
        ShowMessage(wxGetTranslation("Without an account, it is impossible to use this application.\n\nTo add an "
                                     "account, use menu entry 'Management/Accounts (Add)'"),
                    this);
        const int management = m_menuBar->FindMenu(wxGetTranslation("Management"));
        if (management != wxNOT_FOUND)
            m_menuBar->EnableTop(static_cast<size_t>(management), true);
        return;
    }
    m_display.SetCurrentAccount(dialog.Result().accountName);
    m_display.SetCurrentAccountType(dialog.Result().accountType);

    // The new account shown in the layout of its type.
    const auto display = [this] {
        if (CurrentAccountType() != kStocksType)
            m_managementMenu->Enable(ID_IMPORT_QIF, true);
        m_display.DisplayChosenAccount(CurrentAccount());
        return CurrentAccountType();
    };
    if (firstOpening) {
        ShowAccountHeader(CurrentAccount(), CurrentAccountType());
        LoadInstruments(CurrentAccountType());
        display();
    } else {
        const wxString type = display();
        ShowAccountHeader(CurrentAccount(), CurrentAccountType());
        LoadInstruments(CurrentAccountType());
        if (!type.empty())
            m_display.SetCurrentAccountType(type);
    }
}

void Accounts::RefreshMostUsedThirdParties(const MovementsTally* tally)
{
    if (!Bases().AnnualBase() || !Bases().GeneralBase() || !Bases().AnnualBase()->IsOpen() || !Bases().GeneralBase()->IsOpen())
        return;
    wxString failure;
    const MostUsedRefresh refresh =
        RefreshMostUsedTiers(*Bases().AnnualBase(), *Bases().GeneralBase(), Bases().ExerciseFile(), Lists().ThirdParties().size(),
                             m_lists.m_mostUsedThirdParties, failure, Exercise().Values().todayMonth, Exercise().Values().todayYear, m_todayDate,
                             tally);
    if (refresh == MostUsedRefresh::Failed)
        ShowMessage(failure, this);
    else if (refresh == MostUsedRefresh::RegeneratedToSay)
        ShowMessage(wxGetTranslation("The list of most used third parties was regenerated"), this);
}

void Accounts::SendEarlierPendingRows()
{
    // Pending rows an older version left in an earlier exercise's base go to the base of their date
    // before the due ones are posted: the later exercise's start posts them and its list shows them.
    const EarlierPendingGathering gathered =
        ::SendEarlierPendingRows(Bases().BasePrefix(), Bases().YearTexts(), Exercise().Values().monthStartOfExercise,
                                 Exercise().Values().monthEndOfExercise);
    if (!gathered.failedFile.empty()) {
        wxString text = _("The pending transactions of the base * dated in a later exercise could not be moved to its base. Nothing was changed in it");
        text.Replace("*", wxFileName(gathered.failedFile).GetFullName());
        ShowBaseFailure(text, gathered.failure, this);
    }
}

void Accounts::PostDuePendingTransactions()
{
    ExerciseTexts exercise = ComputeExercise(Exercise().Values().todayYear, Exercise().Values().todayMonth,
                                             Exercise().Values().monthStartOfExercise, Exercise().Values().monthEndOfExercise, Bases().BasePrefix());
    const PendingPosting posting =
        ::PostDuePendingTransactions(*Bases().AnnualBase(), *Bases().GeneralBase(), Exercise().CutoffDate(), Bases().NextYearBaseFile(), exercise);
    // Unposted, the due rows would be missing from the balances without a word.
    if (!posting.ok) {
        ShowBaseFailure(_("The pending transactions now due could not be posted. Nothing was changed"),
                        posting.failure, this);
        // The display's move of the same rows across the cut-off meets the same refusal: told once.
        m_display.CauseAlreadyTold(posting.failure);
    }
}

void Accounts::ChangeCutoffDate(const DisplayCutoff& oldCutoff, const DisplayCutoff& newCutoff)
{
    wxArrayString ordinals;
    wxString failure;
    if (!::ChangeCutoffDate(*Bases().AnnualBase(), oldCutoff, newCutoff, !Lists().CheckingAccounts().empty(), ordinals, failure,
                            Exercise().DisplayedExerciseEnd()) &&
        !failure.empty())
        ShowMessage(failure);
}

void Accounts::ApplyApplicationFont(wxSizer* sizer, const wxFont& font)
{
    SetSizerFontRecursively(sizer, font);
    const int size = font.GetPointSize();
    m_largeFont.SetPointSize(size + 6);
    m_largeFont.SetWeight(wxFONTWEIGHT_BOLD);
    m_applicationFont.SetPointSize(size + 2);
    m_yearLabel->SetFont(m_largeFont);
    m_accountLabel->SetFont(m_largeFont);
    m_infoLabel->SetFont(m_applicationFont);
    for (wxStaticTextBase* text : m_balanceTexts)
        text->SetFont(m_applicationFont);
    m_cardUseLabel->SetFont(m_applicationFont);
    // The band's texts are larger or smaller: it is laid out for them at once, before it is drawn.
    FitBandToWorkArea();
}
