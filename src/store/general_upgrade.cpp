// The upgrade of every base of a data folder after a new version was installed.
#include "store/general_upgrade.h"

#include <exception>
#include <vector>

#include <wx/convauto.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/wxsqlite3.h>

#include "store/holdings.h"
#include "store/regular_file.h"
#include "store/shares_table.h"
#include "store/base_file.h"
#include "store/movement_rows.h"
#include "store/rename_propagation.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

namespace {

// The tables that carry transaction numbers, in the order of their renumbering; the first three may
// be missing from an old base, Mouvements never is.
struct NumberedTable {
    // The name is spliced into the SQL text, since SQLite binds values and not table names, so it
    // must remain a plain constant of the program.
    const char* name;
    bool optional;
    bool highestFirst; // renumbered from the highest old number down
};
// One counter runs through the tables in this order, so within a base the rows of
// MouvementsMensualises take the lowest new numbers and those of MouvementsTitres the highest.
const NumberedTable kNumberedTables[] = {
    {"MouvementsMensualises", true, false},
    {"MouvementsEnAttente", true, true},
    {"Mouvements", false, true},
    {"MouvementsTitres", true, false},
};

// Titres as a new general base makes it; a rebuilt old table gets the same columns.
struct ShareColumn {
    const char* name;
    const char* declaration;
};
// RebuildOldShareTable walks this list for both the new table's columns and the ones it copies: an
// old column not named here is lost in a rebuild.
const ShareColumn kShareColumns[] = {
    {"Nom", "CHAR(32) UNIQUE NOT NULL"}, {"CodeISIN", "CHAR(16)"}, {"CodeExch", "TEXT DEFAULT ''"},
    {"Nombre", "INT"},                   {"NombrePamp", "INT"},    {"PAMP", "DOUBLE"},
    {"Devise", "TEXT DEFAULT ''"},       {"Bourse", "TEXT DEFAULT ''"},
};

// The comparison with sqlite_master is case-sensitive, although SQLite's own table names are not,
// so the name must be spelt as in the CREATE TABLE statement.
bool HasTable(wxSQLite3Database& base, const wxString& table)
{
    wxSQLite3Statement query =
        base.PrepareStatement("SELECT name FROM sqlite_master WHERE type='table' AND name=?");
    query.Bind(1, table);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

bool HasRows(wxSQLite3Database& base, const char* sql, const wxString& value)
{
    wxSQLite3Statement query = base.PrepareStatement(sql);
    query.Bind(1, value);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

// Binds each value as text, in placeholder order, and leaves it to the column's affinity to turn
// it into a number: "12" lands in an INT column as 12. Returns the number of rows changed, which
// WriteVersion uses to see that there was no row to update.
int Exec(wxSQLite3Database& base, const char* sql, std::initializer_list<wxString> values = {})
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    int index = 1;
    for (const wxString& value : values)
        statement.Bind(index++, value);
    return statement.ExecuteUpdate();
}

// The alter statement must add the very column that is tested: that is what makes a second run
// pass over the step.
void AddColumnWhenMissing(wxSQLite3Database& base, const char* table, const char* column, const char* alter)
{
    if (!ColumnExists(base, table, column))
        base.ExecuteUpdate(alter);
}

void OpenExisting(wxSQLite3Database& base, const wxString& path)
{
    // Without the create flag a missing file is an error here, instead of turning into a new empty
    // base.
    base.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    base.SetBusyTimeout(kBaseBusyTimeoutMs);
}

// The cast compares numbers as numbers even where they were stored as text, in which "9" would
// rank above "10". MAX over an empty table still gives one row, holding null, hence the null test.
// A base with no numbered rows gives 0.
int64_t HighestNumberInUse(wxSQLite3Database& base)
{
    int64_t highest = 0;
    for (const NumberedTable& table : kNumberedTables) {
        if (table.optional && !HasTable(base, table.name))
            continue;
        wxSQLite3ResultSet rows = base.ExecuteQuery(
            wxString::Format("SELECT MAX(CAST(Ordinal AS INTEGER)) FROM %s", table.name));
        if (rows.NextRow() && !rows.IsNull(0))
            highest = std::max<int64_t>(highest, rows.GetInt64(0).GetValue());
    }
    return highest;
}

// Every row gets exactly one new number, whatever its old one (rows are found by rowid, so two rows
// that shared an old number still get one each).
void RenumberBase(wxSQLite3Database& base, int64_t& counter)
{
    // Each exercise base commits by itself, apart from the general base's transaction. An
    // exception before the commit leaves this base's old numbers in place.
    BaseTransaction transaction(base);
    for (const NumberedTable& table : kNumberedTables) {
        if (table.optional && !HasTable(base, table.name))
            continue;
        // The rowids are collected first and the result set closed with its block, so no query is
        // still walking the table while its rows are updated.
        std::vector<int64_t> rowids;
        {
            // New numbers always rise, so taking the highest first reverses the order: with the
            // counter at 50, old numbers 12, 30 and 20 become 52, 50 and 51. The rowid settles the
            // order of rows sharing an old number.
            wxSQLite3ResultSet rows = base.ExecuteQuery(wxString::Format(
                table.highestFirst ? "SELECT rowid FROM %s ORDER BY CAST(Ordinal AS INTEGER) DESC, rowid"
                                   : "SELECT rowid FROM %s ORDER BY rowid",
                table.name));
            while (rows.NextRow())
                rowids.push_back(rows.GetInt64(0).GetValue());
        }
        wxSQLite3Statement update =
            base.PrepareStatement(wxString::Format("UPDATE %s SET Ordinal=? WHERE rowid=?", table.name));
        for (const int64_t rowid : rowids) {
            // The counter belongs to the caller and is left one past the last number given, so the
            // next table and the next base carry on without a repeat.
            update.Bind(1, static_cast<wxLongLong>(counter++));
            update.Bind(2, static_cast<wxLongLong>(rowid));
            update.ExecuteUpdate();
            update.Reset();
        }
    }
    transaction.Commit();
}

// Works in two passes, because the highest number of all the bases must be known before the first
// row is renumbered. The Ordinals table is also the mark that this was done: it is created inside
// the general base's transaction, so a failure takes it away and the next run renumbers again.
void IntroduceOrdinalCounter(wxSQLite3Database& general, const wxArrayString& exerciseFiles)
{
    general.ExecuteUpdate("CREATE TABLE Ordinals\t(Ordinal INTEGER)");
    int64_t counter = 0;
    for (const wxString& path : exerciseFiles) {
        wxSQLite3Database base;
        OpenExisting(base, path);
        counter = std::max(counter, HighestNumberInUse(base));
        base.Close();
    }
    // Starting above every old number means that no row is given a number which a row still
    // waiting its turn holds. With 120 as the highest, numbering starts at 130; three rows in the
    // first base take 130 to 132, and the second base starts at 133.
    counter += 10;
    for (const wxString& path : exerciseFiles) {
        wxSQLite3Database base;
        OpenExisting(base, path);
        RenumberBase(base, counter);
        base.Close();
    }
    // What is stored is the next unused number, not the last one given: after five rows numbered
    // from 130 it is 135.
    Exec(general, "INSERT INTO Ordinals (Ordinal) VALUES (?)", {wxString::Format("%lld", static_cast<long long>(counter))});
}

// The old table keeps the values of every column a new table has; NombrePamp is left for the
// average-price step when the old table lacked it, so that step still runs.
void RebuildOldShareTable(wxSQLite3Database& general)
{
    // Asked before the rename, while the old table still bears the name Titres.
    const bool hadPampCount = ColumnExists(general, "Titres", "NombrePamp");
    general.ExecuteUpdate("ALTER TABLE Titres RENAME TO TitresOld");
    wxString declarations, copied;
    for (const ShareColumn& column : kShareColumns) {
        if (!hadPampCount && wxString(column.name) == "NombrePamp")
            continue;
        if (!declarations.empty())
            declarations += ", ";
        declarations += wxString(column.name) + " " + column.declaration;
        // Only columns present in both layouts are copied. CodeExch, Devise and Bourse are among
        // them, since RunGeneralSteps adds them before it comes here.
        if (ColumnExists(general, "TitresOld", column.name)) {
            if (!copied.empty())
                copied += ",";
            copied += column.name;
        }
    }
    general.ExecuteUpdate("CREATE TABLE Titres (" + declarations + ")");
    // The same column list stands on both sides, so values are matched by name whatever the column
    // order of the old table. A null or repeated Nom is refused by the new table's constraints,
    // and the exception undoes the whole general upgrade.
    general.ExecuteUpdate("INSERT INTO Titres (" + copied + ") SELECT " + copied + " FROM TitresOld");
    general.ExecuteUpdate("DROP TABLE TitresOld");
}

void FillAveragePrices(wxSQLite3Database& general, const wxArrayString& exerciseFiles, SharesTable& shares)
{
    general.ExecuteUpdate("ALTER TABLE Titres ADD NombrePamp INT DEFAULT 0");
    shares.Counts.clear();
    shares.PampCounts.clear();
    shares.Costs.clear();
    // Names go in as loaded, because movements are matched on exact spelling and this run has
    // raised only the general base's names. Pamps is not cleared: a share with no buy or free
    // addition keeps the price it came with. For the others the first purchase replaces it, as the
    // counted quantity starts at 0 and gives the old price no weight.
    ComputeHoldingsAllYears(exerciseFiles, shares.Names, shares.Counts, shares.PampCounts, shares.Costs, shares.Pamps);
    wxSQLite3Statement update =
        general.PrepareStatement("UPDATE Titres SET Nombre=?, NombrePamp=?, PAMP=? WHERE Nom=?");
    for (size_t j = 0; j < shares.Names.size(); ++j) {
        update.Bind(1, wxString::Format("%d", shares.Counts[j]));
        update.Bind(2, wxString::Format("%d", shares.PampCounts[j]));
        update.Bind(3, shares.Pamps[j]);
        // The names were raised to capitals earlier in the same run.
        update.Bind(4, shares.Names[j].Upper());
        update.ExecuteUpdate();
        update.Reset();
    }
}

struct PreferenceColumn {
    const char* name;
    const char* alter;
    const char* fill; // with one value bound, or nullptr
};

void AddPreferenceColumns(wxSQLite3Database& general, int applicationFontSize)
{
    // Each entry is paired by position with the one in values below, so the two lists must be kept
    // in the same order and of the same length.
    const PreferenceColumn columns[] = {
        {"PrintFontSize", "ALTER TABLE Preferences ADD PrintFontSize INT DEFAULT '8'", nullptr},
        {"ListControlFontSize", "ALTER TABLE Preferences ADD ListControlFontSize INT",
         "UPDATE Preferences SET ListControlFontSize =?"},
        {"ApplicationFontSize", "ALTER TABLE Preferences ADD ApplicationFontSize INT",
         "UPDATE Preferences SET ApplicationFontSize =?"},
        {"MaxApplicationFontSize", "ALTER TABLE Preferences ADD MaxApplicationFontSize INT",
         "UPDATE Preferences SET MaxApplicationFontSize =?"},
        {"DisplayFutureTransactionWarning", "ALTER TABLE Preferences ADD DisplayFutureTransactionWarning CHAR(1)",
         "UPDATE Preferences SET DisplayFutureTransactionWarning =?"},
    };
    // The first value is never bound: PrintFontSize has no fill statement and takes its figure
    // from the column's DEFAULT.
    const wxString values[] = {"", "11", wxString::Format("%d", applicationFontSize), "0", "Y"};
    for (size_t i = 0; i < WXSIZEOF(columns); ++i) {
        // A column already there is skipped along with its fill, so a preference the user has set
        // is not overwritten.
        if (ColumnExists(general, "Preferences", columns[i].name))
            continue;
        general.ExecuteUpdate(columns[i].alter);
        if (columns[i].fill)
            Exec(general, columns[i].fill, {values[i]});
    }
    AddColumnWhenMissing(general, "Preferences", "DisplayPageSetupDialog",
                         "ALTER TABLE Preferences ADD DisplayPageSetupDialog TEXT DEFAULT 'Y'");
}

void LoadCurrencyList(wxSQLite3Database& general, const wxString& currencyFile)
{
    // The presence of AED is the sign that the list was already loaded. A currency file without
    // that code would be loaded afresh at every run.
    if (HasRows(general, "SELECT * FROM Currencies WHERE Currency=?", "AED"))
        return;
    // Read before anything is deleted: a missing or empty list leaves the table as it was.
    wxArrayString codes;
    if (!ReadCurrencyList(currencyFile, codes) || codes.empty())
        return;
    general.ExecuteUpdate("DELETE FROM Currencies");
    wxSQLite3Statement insert = general.PrepareStatement("INSERT INTO Currencies (Currency) VALUES (?)");
    for (const wxString& code : codes) {
        insert.Bind(1, code);
        insert.ExecuteUpdate();
        insert.Reset();
    }
}

void CapitaliseShareNames(wxSQLite3Database& general)
{
    // The names are read in full before the first update, since the updates change the very column
    // the query is ordered by.
    wxArrayString names;
    {
        wxSQLite3ResultSet rows = general.ExecuteQuery("SELECT Nom FROM Titres ORDER BY Nom");
        while (rows.NextRow())
            names.Add(rows.GetAsString(0));
    }
    wxSQLite3Statement update = general.PrepareStatement("UPDATE Titres SET Nom=? WHERE Nom=?");
    for (const wxString& name : names) {
        // Raised here and not in SQL, because SQLite's built-in upper() changes ASCII letters
        // only.
        update.Bind(1, name.Upper());
        update.Bind(2, name);
        update.ExecuteUpdate();
        update.Reset();
    }
}

// Runs inside the transaction of UpgradeGeneralBase. Steps test the base itself and not a version
// number, so a base of any age gets just what it lacks. The order matters: several steps rely on a
// table, a column or a spelling left by an earlier one.
void RunGeneralSteps(wxSQLite3Database& general, GeneralUpgradeContext& context, const wxArrayString& exercises)
{
    // Must come before CapitaliseShareNames: counts are gathered by exact name, and a share
    // renamed from "abc" to "ABC" would no longer match movements still written "abc", leaving its
    // count at 0.
    RecomputeShareCounts(general, exercises);
    AddColumnWhenMissing(general, "Preferences", "CategorieCotisation",
                         "ALTER TABLE Preferences ADD COLUMN CategorieCotisation TEXT DEFAULT ''");
    AddColumnWhenMissing(general, "Preferences", "CardPaymentSystem",
                         "ALTER TABLE Preferences ADD COLUMN CardPaymentSystem TEXT DEFAULT ''");
    AddColumnWhenMissing(general, "Versions", "LastShortlistUpdateMonth",
                         "ALTER TABLE Versions ADD COLUMN LastShortlistUpdateMonth INT DEFAULT 0");
    // One table answers for all three: where CompositeAccounts exists the other two must exist as
    // well, or their DROP throws.
    if (HasTable(general, "CompositeAccounts")) {
        general.ExecuteUpdate("DROP TABLE CompositeAccounts");
        general.ExecuteUpdate("DROP TABLE CompositeCategories");
        general.ExecuteUpdate("DROP TABLE CompositeTiers");
    }
    AddColumnWhenMissing(general, "Preferences", "PrincipalCurrency",
                         "ALTER TABLE Preferences ADD COLUMN PrincipalCurrency TEXT DEFAULT ''");
    AddColumnWhenMissing(general, "Titres", "CodeExch", "ALTER TABLE Titres ADD COLUMN CodeExch TEXT DEFAULT ''");
    if (!HasTable(general, "ExerciseDates")) {
        general.ExecuteUpdate("CREATE TABLE ExerciseDates (MonthStartOfExercise INT, MonthEndOfExercise INT)");
        Exec(general, "INSERT INTO ExerciseDates (MonthStartOfExercise, MonthEndOfExercise) VALUES (?,?)", {"1", "12"});
    }
    // LoadCurrencyList queries this table at once, so it has to exist by then, even empty.
    if (!HasTable(general, "Currencies"))
        general.ExecuteUpdate("CREATE TABLE Currencies (Currency TEXT)");
    LoadCurrencyList(general, context.currencyFile);
    if (!HasTable(general, "Exchanges")) {
        general.ExecuteUpdate("CREATE TABLE Exchanges (ShortName TEXT, LongName TEXt, TimeZone INT)");
        const char* const exchanges[][2] = {{"NYSE", "new-york-stock-exchange-inc"},
                                            {"Euronext", "euronext-paris"},
                                            {"TSE", "tokyo-stock-exchange"},
                                            {"LSE", "london-stock-exchange"}};
        for (const auto& exchange : exchanges)
            Exec(general, "INSERT INTO Exchanges (ShortName,LongName,TimeZone) VALUES (?,?,?)",
                 {exchange[0], exchange[1], "0"});
    }
    AddColumnWhenMissing(general, "Titres", "Devise", "ALTER TABLE Titres ADD COLUMN Devise TEXT DEFAULT ''");
    AddColumnWhenMissing(general, "Titres", "Bourse", "ALTER TABLE Titres ADD COLUMN Bourse TEXT DEFAULT ''");
    CapitaliseShareNames(general);
    if (!HasTable(general, "Ordinals"))
        IntroduceOrdinalCounter(general, exercises);
    AddColumnWhenMissing(general, "Preferences", "DisplayTotalsToDate",
                         "ALTER TABLE Preferences ADD COLUMN DisplayTotalsToDate CHAR(1) DEFAULT 'N'");
    // The DerniereCotation column marks the old layout; the rebuilt table has no such column, so
    // the rebuild happens once.
    if (ColumnExists(general, "Titres", "DerniereCotation"))
        RebuildOldShareTable(general);
    if (!HasTable(general, "StatBourse"))
        general.ExecuteUpdate("CREATE TABLE StatBourse (DateValeur CHAR(10), HeureValeur CHAR(5), Valeur INT)");
    if (!HasTable(general, "ClassesTVA")) {
        general.ExecuteUpdate("CREATE TABLE ClassesTVA (Classe INT DEFAULT '0',Taux DOUBLE)");
        const char* const classes[][2] = {{"0", "20.0"}, {"1", "10.0"}, {"2", "5.5"}, {"3", "2.1"}, {"4", "0.0"}};
        for (const auto& vat : classes)
            Exec(general, "INSERT INTO ClassesTVA (Classe,Taux) VALUES (?,?)", {vat[0], vat[1]});
    }
    // Placed after the rebuild, which leaves NombrePamp out when the old table lacked it, and
    // after the capitals, since the prices are written to rows found by their capitalised name.
    if (!ColumnExists(general, "Titres", "NombrePamp")) {
        SharesTable none;
        FillAveragePrices(general, exercises, context.allShares ? *context.allShares : none);
    }
    AddPreferenceColumns(general, context.applicationFontSize);
}

void WriteVersion(wxSQLite3Database& general, const wxString& version)
{
    BaseTransaction transaction(general);
    // A general base made by the program holds no row: without one the version would never be kept.
    if (Exec(general, "UPDATE Versions SET Version=?", {version}) == 0)
        Exec(general, "INSERT INTO Versions (Version) VALUES (?)", {version});
    transaction.Commit();
}

} // namespace

wxString CurrencyListFile(const wxString& programPath)
{
    // The volume is kept in the folder path, so on Windows a program on another drive finds the
    // list on that drive.
    return wxFileName(wxFileName(programPath).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR), "currencies.h")
        .GetFullPath();
}

bool ReadCurrencyList(const wxString& path, wxArrayString& codes)
{
    codes.clear();
    // A list of codes: a FIFO or a folder at the name is not waited on, nor anything huge read.
    std::string bytes;
    // The limit is 1 << 20, or 1,048,576 bytes. Any result other than a full read leaves codes
    // empty.
    if (ReadRegularFile(path, bytes, size_t(1) << 20) != RegularFileRead::Read)
        return false;
    const wxString text(bytes.data(), wxConvAuto(wxFONTENCODING_CP1252), bytes.size());
    // Carriage return and line feed are separate delimiters, and this mode merges neighbouring
    // ones, so files with either line ending read alike. A line of blanks still comes through as a
    // token and is dropped once stripped.
    wxStringTokenizer lines(text, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString code = lines.GetNextToken().Strip(wxString::both);
        if (!code.empty())
            codes.Add(code);
    }
    // A file with no codes in it also gives true, so a caller that is about to replace something
    // must test for an empty list too.
    return true;
}

bool UpgradeGeneralBase(wxSQLite3Database& generalBase, GeneralUpgradeContext& context, wxString& error)
{
    const wxArrayString exercises = ExerciseBaseFiles(context.baseFiles, context.baseWord);
    try {
        // Declared inside the try block, so that on an exception it is destroyed, and the work
        // rolled back, before a handler fills in the error.
        BaseTransaction transaction(generalBase);
        RunGeneralSteps(generalBase, context, exercises);
        transaction.Commit();
        return true;
    } catch (const wxSQLite3Exception& e) {
        error = DescribeBaseError(e);
    } catch (const std::exception& e) {
        error = wxString::FromUTF8(e.what());
    }
    // Callers can rely on a failure having a non-empty text. On success the error is not touched.
    if (error.empty())
        error = "?";
    return false;
}

BasesUpgradeOutcome UpgradeBasesAfterUpdate(wxSQLite3Database& generalBase, GeneralUpgradeContext& general,
                                            AnnualUpgradeContext& annual, wxSQLite3Database& annualConnection)
{
    BasesUpgradeOutcome outcome;
    // A failure here is recorded and the run goes on to the annual bases. As the general steps do
    // not look at the version, a later run can still take them up.
    outcome.generalUpgraded = UpgradeGeneralBase(generalBase, general, outcome.generalError);

    // Stays true when the versions are equal or there is no exercise base: nothing to do counts as
    // done.
    outcome.annualUpgraded = true;
    if (annual.programVersion != annual.baseVersion) {
        for (const wxString& path : ExerciseBaseFiles(general.baseFiles, general.baseWord)) {
            const BaseOutcome upgraded = InitDB(annual, path, annualConnection);
            if (!upgraded) {
                outcome.annualUpgraded = false;
                outcome.failedAnnualBase = path;
                outcome.annualError = upgraded.Failure();
                // Returning here skips WriteVersion, so the general base keeps the version it
                // held. Exercise bases earlier in the list are not taken back.
                return outcome;
            }
        }
    }
    try {
        // Comes last so that the new version is recorded only after every exercise base has
        // passed. It has its own transaction, so a failure here leaves the upgrades already
        // committed in place.
        WriteVersion(generalBase, annual.programVersion);
        outcome.versionWritten = true;
    } catch (const wxSQLite3Exception& e) {
        outcome.versionError = DescribeBaseError(e);
    }
    return outcome;
}
