// The books a session works on, apart from any window: the open bases and their files, the
// displayed exercise, the language, the preferences, the reference lists and the shares.
#pragma once

#include <memory>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/string.h>
#include <wx/textfile.h>
#include <wx/wxsqlite3.h>

#include "store/base_file.h"
#include "store/reference_lists.h"
#include "store/shares_table.h"
#include "view/frame_tables.h"

class Books {
public:
    Books();
    ~Books();
    Books(const Books&) = delete;
    Books& operator=(const Books&) = delete;

    // The shares held, read again from the general base; none when it cannot be read.
    void LoadHeldShares();

    // --- Bases, files and paths
    std::unique_ptr<wxSQLite3Database> m_annualBase;
    std::unique_ptr<wxSQLite3Database> m_generalBase;
    wxString m_dataFolder;
    wxString m_baseWord;
    int m_baseWordLength = 0;
    wxString m_basePrefix;
    wxString m_annualBaseFile;
    wxString m_yearText;
    wxString m_currentExerciseText;
    wxArrayString m_annualBaseFiles;
    wxArrayString m_yearTexts;
    wxString m_dataRoot;
    wxString m_settingsFile;
    wxString m_oldDataFolder;
    bool m_normalStart = true;
    wxString m_folderPrompt;
    wxString m_programVersion;
    wxString m_versionDate;
    wxString m_baseVersion;
    int m_expectedCatalogueSize = 0;
    wxString m_productWord;
    wxString m_generalBaseFile;
    int m_baseFileCount = 0;
    int m_annualBaseCount = 0;
    int m_displayedFileIndex = -1;
    wxString m_exerciseFile;
    wxString m_previousExerciseFile;
    wxString m_previousYearText;
    wxString m_nextYearBaseFile;
    wxString m_exportFolder;

    // --- Locale and language
    wxString m_language;
    wxString m_localeName;
    bool m_catalogueLoaded = true;
    wxArrayString m_monthNames;
    wxArrayString m_groupKindLabels;

    // --- Dates and the exercise
    wxString m_today;
    wxString m_thirtyDaysBack;
    wxString m_currentYearText;
    ExerciseValues m_exercise;
    wxString m_cutoffDate;

    // --- Preferences
    bool m_commaSeparator = false;
    int m_dateOrder = 0;
    int m_daysInAdvance = 0;
    wxString m_daysInAdvanceText;
    bool m_displayAntiVirusMessage = false;
    bool m_displayPageSetupDialog = false;
    bool m_displayTotalsToDate = false;
    int m_baseFontSize = 0;
    int m_listFontSize = 0;
    int m_applicationFontSize = 0;
    wxString m_principalCurrency;
    wxString m_cardPaymentSystem;
    wxString m_membershipCategory;
    wxArrayString m_currencies;
    wxArrayString m_exchanges;
    SharesTable AllShares;
    SharesTable HeldShares;

    // --- Reference lists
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
    PrototypeLists m_prototypes;
    wxArrayString m_dbTermsEnglish;
    wxArrayString m_dbTermsLocal;
    wxArrayString m_mostUsedThirdParties;
    wxArrayString m_thirdPartyCardNumbers;
    wxArrayString m_instrumentLabels;
    wxArrayString m_instrumentNames;
    wxArrayString m_instrumentDirections;

    // --- refdata
    // The reference lists read again from the base; main categories missing from it are added.
    // Returns the text to show when they could not be, empty otherwise.
    wxString LoadReferenceLists(wxSQLite3Database& base);
    int m_accountCount = 0;
    // --- end of refdata

    // --- queries
    // The transaction list's columns: labels, titles and the fields they sort on, in one order.
    wxArrayString m_columnLabels;
    wxArrayString m_columnTitles;
    wxArrayString m_columnFields;

    // --- Reports and securities
    // Before a report that fetches quotes: the held shares read again, with no quote and no quote
    // time yet.
    void ReloadHeldSharesForQuotes();
    // The previous exercise's base file, for a budget from last year and the report menus.
    wxString m_previousYearBaseFile;

protected:
    // --- Used by the frame alone: the start-up's paths, the folder lock, the locale, the years it
    // builds and the preferences it caps
    wxArrayString m_displayedYearList;
    wxTextFile m_settingsText;
    // Held while a data folder is open: a second copy of the program on that folder stops.
    std::unique_ptr<FolderLock> m_folderLock;
    // Why the general base could not be opened or made, naming the file; empty when it was.
    wxString m_openingFailure;
    wxString m_exeFolder;
    wxString m_catalogueFolder;
    wxString m_nextYearText;
    wxString m_createdYearText;
    int m_previousStartYear = 0;
    std::unique_ptr<wxLocale> m_locale;
    wxDateTime m_todayDate;
    int m_maxApplicationFontSize = 0;
};
