// The general base of a data folder: base-file listing, creation with default rows, opening.
#include "store/general_base.h"
#include "store/base_file.h"
#include "store/movement_rows.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include <exception>

namespace {

// The twelve tables in their order of creation; table and column names are part of the file format.
const char* const kStatBourse =
    "CREATE TABLE StatBourse (DateValeur CHAR(10), HeureValeur CHAR(5), Valeur INT)";
const char* const kClassesTva = "CREATE TABLE ClassesTVA (Classe INT DEFAULT '0', Taux DOUBLE)";
// Created without a row: CreateGeneralBaseTables inserts nothing into it.
const char* const kVersions = "CREATE TABLE Versions (Version CHAR(6) UNIQUE NOT NULL)";
const char* const kCompositeCategories =
    "CREATE TABLE CompositeCategories (CompositeCategorie CHAR(64) UNIQUE NOT NULL)";
const char* const kCompositeTiers = "CREATE TABLE CompositeTiers (CompositeTier CHAR(64) UNIQUE NOT NULL)";
const char* const kCompositeAccounts =
    "CREATE TABLE CompositeAccounts (CompositeAccount CHAR(64) UNIQUE NOT NULL)";
// Holds one row at creation. LastShortlistUpdateMonth is also added by OpenOrCreateGeneralBase to
// an existing base that lacks it; another column added here would need a similar step there,
// because this statement runs only for a new base.
const char* const kPreferences =
    "CREATE TABLE Preferences (SeparatorComma CHAR(1), DateYYYYMMDD INT, DaysInAdvance INT, "
    "DisplayAntiVirusMessage CHAR(1) DEFAULT 'N', BaseFontSize INT, "
    "DisplayPageSetupDialog CHAR(1) DEFAULT 'N', ListControlFontSize INT, "
    "PrintFontSize INT DEFAULT '8', ApplicationFontSize INT DEFAULT '11', MaxApplicationFontSize INT, "
    "DisplayFutureTransactionWarning CHAR(1), DisplayTotalsToDate CHAR(1) DEFAULT 'N', "
    "PrincipalCurrency TEXT DEFAULT '', CardPaymentSystem TEXT DEFAULT '', "
    "CategorieCotisation TEXT DEFAULT '', LastShortlistUpdateMonth INT)";
const char* const kOrdinals = "CREATE TABLE Ordinals (Ordinal INTEGER)";
const char* const kTitres =
    "CREATE TABLE Titres (Nom CHAR(32) UNIQUE NOT NULL, CodeISIN CHAR(16), CodeExch TEXT DEFAULT '', "
    "Nombre INT, NombrePamp INT, PAMP DOUBLE, Devise TEXT DEFAULT '', Bourse TEXT DEFAULT '')";
const char* const kExerciseDates = "CREATE TABLE ExerciseDates (MonthStartOfExercise INT, MonthEndOfExercise INT)";
const char* const kCurrencies = "CREATE TABLE Currencies (Currency TEXT)";
const char* const kExchanges = "CREATE TABLE Exchanges (ShortName TEXT, LongName TEXT, TimeZone INT)";

// Both members are texts, so InsertTexts can bind them as they stand.
struct VatClass {
    const char* classNumber;
    const char* rate;
};
// Written as texts, as every value of these rows; the column affinity stores numbers.
const VatClass kVatClasses[] = {{"0", "20.0"}, {"1", "10.0"}, {"2", "5.5"}, {"3", "2.1"}, {"4", "0.0"}};

const char* const kCurrencyCodes[] = {"EUR", "GBP", "JPY", "USD"};

struct Exchange {
    const char* shortName;
    const char* longName;
};
// Covers two of the three columns of Exchanges; the insertion supplies the TimeZone value itself.
const Exchange kExchangeRows[] = {
    {"NYSE", "new-york-stock-exchange-inc"},
    {"Euronext", "euronext-paris"},
    {"TSE", "tokyo-stock-exchange"},
    {"LSE", "london-stock-exchange"},
};

// Values are bound by position, so their order must follow the column list in sql and their number
// must match the question marks: a mark left unbound would store NULL. Binding also means that
// quotes in a value need no escaping.
void InsertTexts(wxSQLite3Database& base, const char* sql, std::initializer_list<wxString> values)
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    int index = 1;
    for (const wxString& value : values)
        statement.Bind(index++, value);
    statement.ExecuteUpdate();
}

// Used on failure paths, where a second error must not hide the first.
void CloseQuietly(wxSQLite3Database& base)
{
    // Only wxSQLite3Exception is swallowed. A base that is not open is left alone, so the call may
    // be repeated.
    try {
        if (base.IsOpen())
            base.Close();
    } catch (const wxSQLite3Exception&) {
        // A second error must not hide the first.
    }
}

} // namespace

// wxFileName puts in the separator: "/data" and "Base" give "/data/Base.db".
wxString GeneralBaseFile(const wxString& dataFolder, const wxString& baseWord)
{
    return wxFileName(dataFolder, baseWord + ".db").GetFullPath();
}

// An empty or missing folder gives an empty list. Without wxDIR_DIRS the search stays out of
// sub-folders, so every entry lies directly in dataFolder.
wxArrayString ListBaseFiles(const wxString& dataFolder)
{
    wxArrayString files;
    if (!dataFolder.empty() && wxDirExists(dataFolder))
        wxDir::GetAllFiles(dataFolder, &files, "*.db", wxDIR_FILES);
    // The entries are full paths, but they share the same folder, so the order is decided by the
    // file names.
    files.Sort(); // plain code-unit order: "Ravelund.db" before "Ravelund2026.db"
    return files;
}

// Expects a base without these tables: CREATE TABLE has no IF NOT EXISTS, so an existing one makes
// the call throw. Tables and default rows share one transaction and are committed together.
void CreateGeneralBaseTables(wxSQLite3Database& base)
{
    // Fills four columns of the Preferences row: BaseFontSize, ListControlFontSize,
    // ApplicationFontSize and MaxApplicationFontSize. It therefore takes the place of the '11'
    // default of ApplicationFontSize.
    const wxString fontSize = wxString::Format("%d", kCreatedBaseFontSize);

    BaseTransaction transaction(base);
    base.ExecuteUpdate(kStatBourse);
    base.ExecuteUpdate(kClassesTva);
    base.ExecuteUpdate(kVersions);
    base.ExecuteUpdate(kCompositeCategories);
    base.ExecuteUpdate(kCompositeTiers);
    base.ExecuteUpdate(kCompositeAccounts);
    base.ExecuteUpdate(kPreferences);
    base.ExecuteUpdate(kOrdinals);
    base.ExecuteUpdate(kTitres);
    base.ExecuteUpdate(kExerciseDates);

    // The table starts with a single row holding 0; the INTEGER affinity turns the bound text into
    // a number.
    InsertTexts(base, "INSERT INTO Ordinals (Ordinal) VALUES (?)", {"0"});
    for (const VatClass& vat : kVatClasses)
        InsertTexts(base, "INSERT INTO ClassesTVA (Classe, Taux) VALUES (?, ?)", {vat.classNumber, vat.rate});

    base.ExecuteUpdate(kCurrencies);
    for (const char* code : kCurrencyCodes)
        InsertTexts(base, "INSERT INTO Currencies (Currency) VALUES (?)", {code});

    base.ExecuteUpdate(kExchanges);
    // TimeZone receives an empty text. It cannot be converted to a number, so the column keeps it
    // as text: a reader finds neither NULL nor a stored 0.
    for (const Exchange& exchange : kExchangeRows)
        InsertTexts(base, "INSERT INTO Exchanges (ShortName, LongName, TimeZone) VALUES (?, ?, ?)",
                    {exchange.shortName, exchange.longName, ""});

    // PrintFontSize takes its column default; DisplayPageSetupDialog is 'Y', not its default.
    InsertTexts(base,
                "INSERT INTO Preferences (SeparatorComma, DateYYYYMMDD, DaysInAdvance, "
                "DisplayAntiVirusMessage, BaseFontSize, DisplayPageSetupDialog, ListControlFontSize, "
                "ApplicationFontSize, MaxApplicationFontSize, DisplayFutureTransactionWarning, "
                "DisplayTotalsToDate, PrincipalCurrency, CardPaymentSystem, CategorieCotisation) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {"Y", "1", "15", "N", fontSize, "Y", fontSize, fontSize, fontSize, "Y", "N", "EUR", "", ""});
    // The Preferences row above names 14 of the table's 16 columns. PrintFontSize becomes 8 by
    // default, and LastShortlistUpdateMonth, which has no default, is NULL.
    transaction.Commit();
}

// Takes one of two paths: an existing file is checked, opened and given a missing column, while an
// absent one is created and then opened. When ok is set, base is open for reading and writing;
// when a step fails, the result carries the kind of failure and its texts.
GeneralBaseOpening OpenOrCreateGeneralBase(wxSQLite3Database& base, const wxString& dataFolder,
                                           const wxString& baseWord)
{
    GeneralBaseOpening result;
    result.file = GeneralBaseFile(dataFolder, baseWord);
    // Listed before any creation, so a general base made further down does not appear in
    // baseFiles.
    result.baseFiles = ListBaseFiles(dataFolder);
    // The caller's object may still hold another base. It is closed first, so the early returns
    // below leave it closed, not attached to the former file.
    CloseQuietly(base);

    if (BaseFileExists(result.file)) {
        // Runs before the file is opened on the caller's object, so a base that does not pass
        // returns with nothing to close.
        const BaseCheck check = CheckBaseFile(result.file, "Preferences");
        if (check.problem != BaseProblem::None) {
            result.failure = GeneralBaseFailure::Opening;
            result.error = check.message;
            result.message = check.message;
            return result;
        }
        try {
            // Opening an existing base never creates one.
            base.Open(result.file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            // Set before the column is added, since that needs the write lock: if another
            // connection holds it, SQLite waits up to this delay instead of failing at once.
            base.SetBusyTimeout(kBaseBusyTimeoutMs);
            // The test makes reopening harmless, because adding a column that already exists is an
            // error in SQLite. Rows already present get NULL in the new column.
            if (!ColumnExists(base, "Preferences", "LastShortlistUpdateMonth")) {
                BaseTransaction transaction(base);
                base.ExecuteUpdate("ALTER TABLE Preferences ADD COLUMN LastShortlistUpdateMonth INT");
                transaction.Commit();
            }
            // Set last, so an exception from the opening, the timeout or the column change leaves
            // it unset and leads to the cleanup below.
            result.ok = true;
        } catch (const wxSQLite3Exception& e) {
            result.error = DescribeBaseError(e);
            result.message = BaseProblemMessage(result.file, e);
        } catch (const std::exception& e) {
            // Reached for exceptions other than wxSQLite3Exception, which the handler above takes
            // first.
            result.error = wxString::FromUTF8(e.what());
            result.message = BaseProblemMessage(result.file, BaseProblem::Other, result.error);
        }
        // Shared end of both handlers: a base that opened but could not be given its column is
        // closed as well, so the caller never receives it half prepared.
        if (!result.ok) {
            result.failure = GeneralBaseFailure::Opening;
            CloseQuietly(base);
        }
        return result;
    }

    // Made aside and renamed into place: a crash leaves no half-made base (an empty file left by
    // an earlier crash is replaced).
    if (!CreateBaseFile(result.file, [](wxSQLite3Database& made) { CreateGeneralBaseTables(made); }, result.error)) {
        // CreateBaseFile has put its reason in result.error, which the message repeats under its
        // own sentence. The caller's object is still closed here, so no cleanup is needed.
        result.failure = GeneralBaseFailure::Creation;
        result.message = wxString::Format(_("The base %s cannot be created."), result.file) + "\n\n" + result.error;
        return result;
    }
    // The tables were made through the separate object passed to the callback, so the finished
    // file is opened here on the caller's. No column check is needed, since kPreferences already
    // includes LastShortlistUpdateMonth.
    try {
        base.Open(result.file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.SetBusyTimeout(kBaseBusyTimeoutMs);
        result.ok = true;
        // Set only once the new file is open. If that opening fails, the failure is reported as
        // Opening, not Creation, because the file has already been made.
        result.created = true;
    } catch (const wxSQLite3Exception& e) {
        result.error = DescribeBaseError(e);
        result.failure = GeneralBaseFailure::Opening;
        result.message = BaseProblemMessage(result.file, e);
        CloseQuietly(base);
    }
    return result;
}
