/*
 * Carries out the changes to a session's open files, preferences, exercise and reference lists.
 * Most list loaders hand BookLists members, or copies of them, to the store's free functions,
 * which do the reading; the leading :: picks the store's function where a member has the same
 * name. What a failed read leaves behind differs from one loader to the next: held shares are
 * emptied, the pair of share tables is kept, and the reference lists report a text. Entry dialogs
 * work on copies that come back through KeepFromEntry.
 */
#include "view/books.h"

#include "store/civil_dates.h"
#include "store/date_period.h"

#include <wx/filename.h>

#include "store/text_dates.h"
#include "store/displayed_account.h"
#include "store/instrument_lists.h"

Books::Books() = default;

Books::~Books() = default;

void OpenBases::SetBaseFiles(const wxArrayString& files)
{
    m_annualBaseFiles = files;
    // Reads m_baseWord, which must be set before the files are. The years are then sorted on their
    // own, so an index into them need not fit the file list.
    m_yearTexts = YearTextsOfBaseFiles(m_annualBaseFiles, m_baseWord);
    m_yearTexts.Sort();
}

void OpenBases::AddBaseFile(const wxString& file)
{
    // The comparison is exact, case included; a file already listed changes nothing.
    if (m_annualBaseFiles.Index(file) != wxNOT_FOUND)
        return;
    wxArrayString files = m_annualBaseFiles;
    files.push_back(file);
    files.Sort();
    // Goes through SetBaseFiles so that the year texts are worked out again with the new file.
    SetBaseFiles(files);
}

wxString OpenBases::ExportFolder() const
{
    // No separator is put before "ExcelDir", so m_dataFolder must already end with one.
    return m_dataFolder + "ExcelDir" + wxFileName::GetPathSeparator();
}

void OpenBases::NoteFolderMoved(const wxString& oldDataFolder)
{
    m_oldDataFolder = oldDataFolder;
    m_normalStart = false;
}

int BookPreferences::DaysInAdvance() const
{
    long days = 0;
    // The whole text must be a number: "5" gives 5 and "-1" gives -1, while "-2", "5 days" and an
    // empty text give 0.
    if (!m_chosen.daysInAdvanceText.ToLong(&days) || days < -1)
        return 0;
    return static_cast<int>(days);
}

void BookPreferences::Load(const PreferenceValues& values)
{
    // Replaces the chosen values as a whole; the language, locale name and catalogue flag are not
    // touched.
    m_chosen = values.chosen;
    m_baseFontSize = values.fonts.base;
    m_listFontSize = values.fonts.list;
    m_applicationFontSize = values.fonts.application;
    m_currencies = values.currencies;
    m_exchanges = values.exchanges;
}

void ExerciseState::SetToday(const TodayDates& today)
{
    m_today = today.today;
    m_currentYear = today.currentYear;
    m_thirtyDaysBack = today.thirtyDaysBack;
    m_values.todayYear = m_today.year;
    m_values.todayMonth = m_today.month;
    m_values.todayDay = m_today.day;
}

std::optional<CivilDate> ExerciseState::DisplayedExerciseEnd() const
{
    // "2026" or "2025-2026": the exercise ends in the year its text ends with.
    long endYear = 0;
    const int endMonth = m_values.monthEndOfExercise;
    // With an end month of 6, "2025-2026" gives 30 June 2026. A month outside 1 to 12 is refused
    // before it reaches LastDayOfMonth.
    if (m_yearText.length() < 4 || !m_yearText.Right(4).ToLong(&endYear) || endYear <= 0 || endMonth < 1 ||
        endMonth > 12)
        return std::nullopt;
    return LastDayOfMonth(static_cast<int>(endYear), endMonth);
}

void ExerciseState::SetExerciseOfToday(const ExerciseTexts& exercise)
{
    m_values.startYear = exercise.startYear;
    m_values.endYear = exercise.endYear;
    m_yearText = exercise.yearText;
    m_previousYearText = exercise.previousYearText;
    // Kept apart from m_yearText, since ShowYear later changes only that one and this must still
    // name the exercise holding today.
    m_currentExerciseText = exercise.yearText;
}

wxString BookLists::LoadFrom(wxSQLite3Database& base)
{
    // The loader works on copies of the present lists, so one it does not touch comes back as it
    // was.
    ReferenceLists lists;
    lists.accounts = m_accounts;
    lists.accountTypes = m_accountTypes;
    lists.checkingAccounts = m_checkingAccounts;
    lists.stockAccounts = m_stockAccounts;
    lists.categories = m_categories;
    lists.investmentCategories = m_investmentCategories;
    lists.thirdParties = m_thirdParties;
    lists.accountGroups = m_accountGroups;
    lists.categoryGroups = m_categoryGroups;
    lists.thirdPartyGroups = m_thirdPartyGroups;
    lists.consolidatedAccounts = m_consolidatedAccounts;
    const ReferenceListsLoad load = ::LoadReferenceLists(base, wxGetTranslation("Investment"),
                                                         wxGetTranslation("Revenues"), wxGetTranslation("Dividends"), lists);
    // Copied back without looking at load.failure, so the members take whatever the loader left
    // even when a text is returned.
    m_accounts = lists.accounts;
    m_accountTypes = lists.accountTypes;
    m_checkingAccounts = lists.checkingAccounts;
    m_stockAccounts = lists.stockAccounts;
    m_categories = lists.categories;
    m_investmentCategories = lists.investmentCategories;
    m_thirdParties = lists.thirdParties;
    m_accountGroups = lists.accountGroups;
    m_categoryGroups = lists.categoryGroups;
    m_thirdPartyGroups = lists.thirdPartyGroups;
    m_consolidatedAccounts = lists.consolidatedAccounts;
    return load.failure;
}

void BookLists::LoadHeldShares(wxSQLite3Database& generalBase)
{
    try {
        ::LoadHeldShares(generalBase, m_heldShares);
    } catch (const wxSQLite3Exception&) {
        // A read that breaks off may have filled part of the table, so nothing of it is kept.
        m_heldShares.Clear();
    }
}

void BookLists::LoadShares(wxSQLite3Database& generalBase)
{
    // Both tables are read into locals first, so a failure in the second read cannot leave new
    // shares beside old held ones.
    SharesTable all;
    SharesTable held;
    try {
        LoadAllShares(generalBase, all);
        ::LoadHeldShares(generalBase, held);
    } catch (const wxSQLite3Exception&) {
        return;
    }
    SetShares(all, held);
}

void BookLists::ReloadHeldSharesForQuotes(wxSQLite3Database& generalBase)
{
    LoadHeldShares(generalBase);
    const size_t count = m_heldShares.Names.size();
    // One blank entry per name keeps the quotes and times in step with the names by index.
    m_heldShares.Quotes.assign(count, wxString());
    m_heldShares.QuoteTimes.assign(count, QuoteTime());
}

void BookLists::LoadInstruments(wxSQLite3Database& base, const wxString& accountType, const TermTranslator& translator)
{
    LoadInstrumentLists(base, accountType, m_instrumentLabels, m_instrumentNames, m_instrumentDirections, translator);
}

void BookLists::LoadThirdPartiesWithCards(wxSQLite3Database& base)
{
    // Replaces the third parties along with their card numbers; LoadFrom and KeepFromEntry later
    // change the names alone.
    ReadThirdPartiesWithCards(base, m_thirdParties, m_thirdPartyCardNumbers);
}

void BookLists::LoadPrototypes(wxSQLite3Database& base)
{
    ::LoadPrototypes(base, m_prototypes);
}

void BookLists::LoadBanks(wxSQLite3Database& base)
{
    m_banks = ::LoadBanks(base);
}

void BookLists::LoadTerms(wxSQLite3Database& base)
{
    LoadTermLists(base, m_dbTermsEnglish, m_dbTermsLocal);
}

EntryListCopies BookLists::CopyForEntry() const
{
    EntryListCopies lists;
    lists.thirdParties = m_thirdParties;
    // Only the copy is sorted here; the member takes that order once KeepFromEntry brings the copy
    // back.
    lists.thirdParties.Sort();
    lists.categories = m_categories;
    lists.banks = m_banks;
    lists.mostUsedThirdParties = m_mostUsedThirdParties;
    lists.prototypes = m_prototypes;
    return lists;
}

void BookLists::KeepFromEntry(const EntryListCopies& lists)
{
    // All five lists are overwritten, so pass back a set that came from CopyForEntry: a list left
    // empty in it empties the member.
    m_thirdParties = lists.thirdParties;
    m_categories = lists.categories;
    m_banks = lists.banks;
    m_mostUsedThirdParties = lists.mostUsedThirdParties;
    m_prototypes = lists.prototypes;
}

void BookLists::SetShares(const SharesTable& all, const SharesTable& held)
{
    m_allShares = all;
    m_heldShares = held;
}

void BookLists::KeepQuotes(const SharesTable& fetched)
{
    // Names are not compared, so fetched must hold the same shares in the same order as
    // m_heldShares, with no reload of them in between.
    m_heldShares.Quotes = fetched.Quotes;
    m_heldShares.QuoteTimes = fetched.QuoteTimes;
}
