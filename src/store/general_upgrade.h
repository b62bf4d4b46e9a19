// The upgrade of every base of a data folder after a new version was installed: the general base
// in one transaction, then the annual upgrade of each exercise base, then the version record.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/annual_upgrade.h"

class wxSQLite3Database;
struct SharesTable;

struct GeneralUpgradeContext {
    wxString baseWord;            // product word: the general base's name, and the exercise bases' prefix
    wxArrayString baseFiles;      // every *.db file of the data folder; only the exercise bases are used
    int applicationFontSize = 11; // written into an ApplicationFontSize column the upgrade adds
    wxString currencyFile;        // the currency list shipped beside the program
    SharesTable* allShares = nullptr; // the shares as loaded: names and average prices are read,
                                      // counts, counted quantities, costs and prices refilled
};

// The currency list file beside the program whose executable is at programPath.
wxString CurrencyListFile(const wxString& programPath);

// The codes of the currency list file, one a line, in file order, blank lines skipped. The encoding
// is detected (a byte-order mark, else UTF-8, else Windows-1252). False when the file cannot be read.
bool ReadCurrencyList(const wxString& path, wxArrayString& codes);

// The general base's part: every step guarded by a test of the base, all in one transaction.
// False, with the database's words in error, when a step failed: the general base is then as it
// was (exercise bases already renumbered stay renumbered, each having committed on its own).
bool UpgradeGeneralBase(wxSQLite3Database& generalBase, GeneralUpgradeContext& context, wxString& error);

struct BasesUpgradeOutcome {
    bool generalUpgraded = false;
    wxString generalError;     // the database's words when the general part failed
    bool annualUpgraded = false;
    wxString failedAnnualBase; // the exercise base whose upgrade stopped the run
    wxString annualError;      // InitDB's text for it, with the cause
    bool versionWritten = false;
    wxString versionError;     // the database's words when the version could not be written
};

// The whole run: the general part, then (when the versions differ) InitDB on every exercise base in
// order on annualConnection, the first failure ending the run, then the running version written
// into Versions (a row is added where there was none). Every failure is left to the caller to
// report, from the outcome.
BasesUpgradeOutcome UpgradeBasesAfterUpdate(wxSQLite3Database& generalBase, GeneralUpgradeContext& general,
                                            AnnualUpgradeContext& annual, wxSQLite3Database& annualConnection);
