// The books a session works on, apart from any window: the open bases and their files, the
// displayed exercise, the preferences and the reference lists, each an object of its own. Readers
// see them through const accessors; each changes through the few writers it names, and the frame
// that opens the books fills them at start-up.
#pragma once

#include <memory>
#include <optional>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/string.h>
#include <wx/textfile.h>
#include <wx/wxsqlite3.h>

#include "store/base_file.h"
#include "store/data_folder.h"
#include "store/display_cutoff_date.h"
#include "store/preferences.h"
#include "store/reference_lists.h"
#include "store/shares_table.h"
#include "store/term_translation.h"
#include "view/frame_tables.h"

class Accounts;

// The open bases, the data folder and the files and years found there, and the program's version.
class OpenBases {
public:
    wxSQLite3Database* AnnualBase() const { return m_annualBase.get(); }
    wxSQLite3Database* GeneralBase() const { return m_generalBase.get(); }
    const wxString& DataFolder() const { return m_dataFolder; }
    const wxString& BaseWord() const { return m_baseWord; }
    const wxString& BasePrefix() const { return m_basePrefix; }
    const wxString& AnnualBaseFile() const { return m_annualBaseFile; }
    const wxArrayString& AnnualBaseFiles() const { return m_annualBaseFiles; }
    const wxArrayString& YearTexts() const { return m_yearTexts; }
    const wxString& DataRoot() const { return m_dataRoot; }
    const wxString& SettingsFile() const { return m_settingsFile; }
    const wxString& OldDataFolder() const { return m_oldDataFolder; }
    bool NormalStart() const { return m_normalStart; }
    const wxString& FolderPrompt() const { return m_folderPrompt; }
    const wxString& ProgramVersion() const { return m_programVersion; }
    // The release's day and time as the About box shows it, "14/05/2026 12:20": a fixed text shown
    // as written, in no preference's date order.
    const wxString& VersionDate() const { return m_releaseStamp; }
    const wxString& BaseVersion() const { return m_baseVersion; }
    int ExpectedCatalogueSize() const { return m_expectedCatalogueSize; }
    const wxString& ProductWord() const { return m_productWord; }
    const wxString& GeneralBaseFile() const { return m_generalBaseFile; }
    int DisplayedFileIndex() const { return m_displayedFileIndex; }
    const wxString& ExerciseFile() const { return m_exerciseFile; }
    const wxString& PreviousExerciseFile() const { return m_previousExerciseFile; }
    const wxString& NextYearBaseFile() const { return m_nextYearBaseFile; }
    const wxString& PreviousYearBaseFile() const { return m_previousYearBaseFile; }
    // Derived from the files found, so they cannot drift from them.
    int BaseFileCount() const { return static_cast<int>(m_annualBaseFiles.size()); }
    int AnnualBaseCount() const { return BaseFileCount() - 1; }
    int BaseWordLength() const { return static_cast<int>(m_baseWord.length()); }
    // Where the exports are written, in the data folder.
    wxString ExportFolder() const;

    // The base files found in the data folder, with the years they hold (sorted) taken from them.
    void SetBaseFiles(const wxArrayString& files);
    // A base made while the program runs joins the files found, in their order: what reads every
    // exercise (the shares history, a share's deletion check) reads it too.
    void AddBaseFile(const wxString& file);
    // A data folder moved: the folder left behind, removed at the next start, which is not a normal one.
    void NoteFolderMoved(const wxString& oldDataFolder);
    void NoteAbnormalStart() { m_normalStart = false; }
    void SetBaseVersion(const wxString& version) { m_baseVersion = version; }
    void SetPreviousYearBaseFile(const wxString& file) { m_previousYearBaseFile = file; }

private:
    friend class Accounts;
    std::unique_ptr<wxSQLite3Database> m_annualBase;
    std::unique_ptr<wxSQLite3Database> m_generalBase;
    wxString m_dataFolder;
    wxString m_baseWord;
    wxString m_basePrefix;
    wxString m_annualBaseFile;
    wxArrayString m_annualBaseFiles;
    wxArrayString m_yearTexts;
    wxString m_dataRoot;
    wxString m_settingsFile;
    wxString m_oldDataFolder;
    bool m_normalStart = true;
    wxString m_folderPrompt;
    wxString m_programVersion;
    wxString m_releaseStamp;
    wxString m_baseVersion;
    int m_expectedCatalogueSize = 0;
    wxString m_productWord;
    wxString m_generalBaseFile;
    int m_displayedFileIndex = -1;
    wxString m_exerciseFile;
    wxString m_previousExerciseFile;
    wxString m_nextYearBaseFile;
    wxString m_previousYearBaseFile;
};

// The values chosen in the preferences window, set together.
struct ChosenPreferences {
    bool commaSeparator = false;
    int dateOrder = 0;
    wxString daysInAdvanceText;
    bool displayAntiVirusMessage = false;
    bool displayPageSetupDialog = false;
    bool displayTotalsToDate = false;
    wxString principalCurrency;
    wxString membershipCategory;
    wxString cardPaymentSystem;
};

// The preferences read from the general base, and the interface language.
class BookPreferences {
public:
    bool CommaSeparator() const { return m_chosen.commaSeparator; }
    int DateOrder() const { return m_chosen.dateOrder; }
    const wxString& DaysInAdvanceText() const { return m_chosen.daysInAdvanceText; }
    bool DisplayAntiVirusMessage() const { return m_chosen.displayAntiVirusMessage; }
    bool DisplayPageSetupDialog() const { return m_chosen.displayPageSetupDialog; }
    bool DisplayTotalsToDate() const { return m_chosen.displayTotalsToDate; }
    int BaseFontSize() const { return m_baseFontSize; }
    int ListFontSize() const { return m_listFontSize; }
    int ApplicationFontSize() const { return m_applicationFontSize; }
    const wxString& PrincipalCurrency() const { return m_chosen.principalCurrency; }
    const wxString& CardPaymentSystem() const { return m_chosen.cardPaymentSystem; }
    const wxString& MembershipCategory() const { return m_chosen.membershipCategory; }
    const wxArrayString& Currencies() const { return m_currencies; }
    const wxArrayString& Exchanges() const { return m_exchanges; }
    const wxString& Language() const { return m_language; }
    const wxString& LocaleName() const { return m_localeName; }
    bool CatalogueLoaded() const { return m_catalogueLoaded; }
    // From the text as stored: -1 for the end of the current month; 0 when it is no number of days.
    int DaysInAdvance() const;

    // At start-up, as read from the general base.
    void Load(const PreferenceValues& values);
    const ChosenPreferences& Chosen() const { return m_chosen; }
    void Apply(const ChosenPreferences& chosen) { m_chosen = chosen; }
    void SetPrincipalCurrency(const wxString& currency) { m_chosen.principalCurrency = currency; }
    void SetMembershipCategory(const wxString& category) { m_chosen.membershipCategory = category; }
    void TurnOffPageSetupDialog() { m_chosen.displayPageSetupDialog = false; }

private:
    friend class Accounts;
    // What the Preferences dialog chooses, kept as it hands it over.
    ChosenPreferences m_chosen;
    int m_baseFontSize = 0;
    int m_listFontSize = 0;
    int m_applicationFontSize = 0;
    wxArrayString m_currencies;
    wxArrayString m_exchanges;
    wxString m_language;
    wxString m_localeName;
    bool m_catalogueLoaded = true;
};

// Today, the exercise displayed and the one that holds today, and the cut-off of the display.
class ExerciseState {
public:
    const wxString& YearText() const { return m_yearText; }
    const wxString& CurrentExerciseText() const { return m_currentExerciseText; }
    const wxString& PreviousYearText() const { return m_previousYearText; }
    const CivilDate& Today() const { return m_today; }
    const CivilDate& ThirtyDaysBack() const { return m_thirtyDaysBack; }
    const ExerciseValues& Values() const { return m_values; }
    // The display's cut-off: not known before an exercise is shown.
    const DisplayCutoff& CutoffDate() const { return m_cutoff; }
    // Today's calendar year, from today itself.
    const wxString& CurrentYearText() const { return m_currentYear; }
    // The last day of the exercise displayed; nothing while it is not known.
    std::optional<CivilDate> DisplayedExerciseEnd() const;

    // Today, its year's text and its year, month and day, set together.
    void SetToday(const TodayDates& today);
    // The exercise that holds today becomes the one displayed.
    void SetExerciseOfToday(const ExerciseTexts& exercise);
    void ShowYear(const wxString& yearText) { m_yearText = yearText; }
    void SetCutoffDate(const DisplayCutoff& cutoff) { m_cutoff = cutoff; }

private:
    friend class Accounts;
    wxString m_yearText;
    wxString m_currentExerciseText;
    wxString m_previousYearText;
    CivilDate m_today;
    wxString m_currentYear;
    CivilDate m_thirtyDaysBack;
    ExerciseValues m_values;
    DisplayCutoff m_cutoff;
};

// The lists an entry dialog adds to or takes from as it saves, as its own copies.
struct EntryListCopies {
    wxArrayString thirdParties;
    wxArrayString categories;
    wxArrayString banks;
    wxArrayString mostUsedThirdParties;
    PrototypeLists prototypes;
};

// The names the open books offer for choice, the translated labels and the shares.
class BookLists {
public:
    const wxArrayString& Accounts() const { return m_accounts; }
    const wxArrayString& AccountTypes() const { return m_accountTypes; }
    const wxArrayString& StockAccounts() const { return m_stockAccounts; }
    const wxArrayString& CheckingAccounts() const { return m_checkingAccounts; }
    const wxArrayString& AccountGroups() const { return m_accountGroups; }
    const wxArrayString& ConsolidatedAccounts() const { return m_consolidatedAccounts; }
    const wxArrayString& Categories() const { return m_categories; }
    const wxArrayString& InvestmentCategories() const { return m_investmentCategories; }
    const wxArrayString& CategoryGroups() const { return m_categoryGroups; }
    const wxArrayString& ThirdParties() const { return m_thirdParties; }
    const wxArrayString& ThirdPartyGroups() const { return m_thirdPartyGroups; }
    const wxArrayString& Banks() const { return m_banks; }
    const wxArrayString& DbTermsEnglish() const { return m_dbTermsEnglish; }
    const wxArrayString& DbTermsLocal() const { return m_dbTermsLocal; }
    const wxArrayString& MostUsedThirdParties() const { return m_mostUsedThirdParties; }
    const wxArrayString& ThirdPartyCardNumbers() const { return m_thirdPartyCardNumbers; }
    const wxArrayString& InstrumentLabels() const { return m_instrumentLabels; }
    const wxArrayString& InstrumentNames() const { return m_instrumentNames; }
    const wxArrayString& InstrumentDirections() const { return m_instrumentDirections; }
    const wxArrayString& MonthNames() const { return m_monthNames; }
    const wxArrayString& GroupKindLabels() const { return m_groupKindLabels; }
    const wxArrayString& ColumnLabels() const { return m_columnLabels; }
    const wxArrayString& ColumnTitles() const { return m_columnTitles; }
    const wxArrayString& ColumnFields() const { return m_columnFields; }
    const PrototypeLists& Prototypes() const { return m_prototypes; }
    const SharesTable& AllShares() const { return m_allShares; }
    const SharesTable& HeldShares() const { return m_heldShares; }
    int AccountCount() const { return static_cast<int>(m_accounts.size()); }

    // The reference lists read again from the base; main categories missing from it are added.
    // Returns the text to show when they could not be, empty otherwise.
    wxString LoadFrom(wxSQLite3Database& base);
    // The shares held, read again from the general base; none when it cannot be read.
    void LoadHeldShares(wxSQLite3Database& generalBase);
    // Every share and the shares held, read again after their counts changed; the tables shown
    // so far stay when the base cannot be read.
    void LoadShares(wxSQLite3Database& generalBase);
    // Before a report that fetches quotes: the held shares read again, with no quote and no quote
    // time yet.
    void ReloadHeldSharesForQuotes(wxSQLite3Database& generalBase);
    // The prototypes, the banks and the stored terms with their display forms, read again.
    void LoadPrototypes(wxSQLite3Database& base);
    void LoadBanks(wxSQLite3Database& base);
    void LoadTerms(wxSQLite3Database& base);
    // The instruments offered for an account type, read again.
    void LoadInstruments(wxSQLite3Database& base, const wxString& accountType, const TermTranslator& translator = {});
    // The third parties as stored, with the card numbers an association's exercise gives them.
    void LoadThirdPartiesWithCards(wxSQLite3Database& base);
    // Copies for an entry dialog, the third parties sorted; what the dialog left in them is kept after.
    EntryListCopies CopyForEntry() const;
    void KeepFromEntry(const EntryListCopies& lists);
    void SetShares(const SharesTable& all, const SharesTable& held);
    // The quotes and their times a report fetched for the held shares, kept after it.
    void KeepQuotes(const SharesTable& fetched);
    void SetMostUsedThirdParties(const wxArrayString& names) { m_mostUsedThirdParties = names; }

private:
    friend class Accounts;
    wxArrayString m_accounts;
    wxArrayString m_accountTypes;
    wxArrayString m_stockAccounts;
    wxArrayString m_checkingAccounts;
    wxArrayString m_accountGroups;
    wxArrayString m_consolidatedAccounts;
    wxArrayString m_categories;
    wxArrayString m_investmentCategories;
    wxArrayString m_categoryGroups;
    wxArrayString m_thirdParties;
    wxArrayString m_thirdPartyGroups;
    wxArrayString m_banks;
    wxArrayString m_dbTermsEnglish;
    wxArrayString m_dbTermsLocal;
    wxArrayString m_mostUsedThirdParties;
    wxArrayString m_thirdPartyCardNumbers;
    wxArrayString m_instrumentLabels;
    wxArrayString m_instrumentNames;
    wxArrayString m_instrumentDirections;
    wxArrayString m_monthNames;
    wxArrayString m_groupKindLabels;
    wxArrayString m_columnLabels;
    wxArrayString m_columnTitles;
    wxArrayString m_columnFields;
    PrototypeLists m_prototypes;
    SharesTable m_allShares;
    SharesTable m_heldShares;
};

class Books {
public:
    Books();
    ~Books();
    Books(const Books&) = delete;
    Books& operator=(const Books&) = delete;

    const OpenBases& Bases() const { return m_bases; }
    OpenBases& Bases() { return m_bases; }
    const BookPreferences& Preferences() const { return m_preferences; }
    BookPreferences& Preferences() { return m_preferences; }
    const ExerciseState& Exercise() const { return m_exerciseState; }
    ExerciseState& Exercise() { return m_exerciseState; }
    const BookLists& Lists() const { return m_lists; }
    BookLists& Lists() { return m_lists; }

    // The shares held, read again from the general base.
    void LoadHeldShares() { m_lists.LoadHeldShares(*m_bases.GeneralBase()); }
    void LoadShares() { m_lists.LoadShares(*m_bases.GeneralBase()); }
    void ReloadHeldSharesForQuotes() { m_lists.ReloadHeldSharesForQuotes(*m_bases.GeneralBase()); }
    // The reference lists read again from the annual base; see BookLists::LoadFrom.
    wxString LoadReferenceLists(wxSQLite3Database& base) { return m_lists.LoadFrom(base); }

protected:
    OpenBases m_bases;
    BookPreferences m_preferences;
    ExerciseState m_exerciseState;
    BookLists m_lists;
};
