// The annual base upgrade. Every value is bound; each step tests the base before it changes it,
// so the same list of steps brings a base of any age forward and leaves a current one alone.
#include "store/annual_upgrade.h"

#include <exception>
#include <initializer_list>
#include <unordered_set>
#include <vector>

#include <wx/filename.h>
#include <wx/translation.h>

#include "store/account_types.h"
#include "store/annual_schema.h"
#include "store/base_file.h"
#include "store/instrument_names.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

namespace {

// The five instrument renames, old stored term first.
const char* const kInstrumentRenames[][2] = {
    {"Debit card", "Card debit"},
    {"Deposit check or cash", "Check or Card deposit"},
    {"Card refund", "Card credit"},
    {"Deposit check", "Check deposit"},
    {"Deposit cash", "Cash deposit"},
};

// The rebuilds name these columns both in the INSERT and in the SELECT, so values are matched by
// name whatever the column order of the old table, and a column that is not listed is left behind.
// Ordinal is copied too, which keeps the row numbers. Step 36 finds Tier in this text by its blank
// before and comma after.
const char* const kMovementColumns =
    "Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
    "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail";

// The movement layout that the rebuilds create.
const char* const kMovementDeclaration =
    "(Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), DateComptabilisation DATE, DateOperation DATE, "
    "Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, Rapprochement TEXT, "
    "Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)";

// The base's user_version once every fix of a movement's stored values has been made: the rows of
// such a base are not read again at each start. A base made before it reads 0.
constexpr int kMovementsFixedLevel = 1;

// Loan is not named, so the row gets NULL there if the column exists, and the insert also works on
// a base where it does not.
const char* const kInstrumentInsert =
    "INSERT INTO Instruments (Instrument, Sens, Display, Checking, 'Checking Pro', 'Life Insurance', "
    "Savings, Stocks) VALUES (?,?,?,?,?,?,?,?)";

// A note that is a base-10 integer: leading blanks and a sign allowed, nothing after the digits.
bool IsIntegerNote(const wxString& note)
{
    // The scan goes through blanks, sign and digits in that order. " -12" passes; "12.5" stops at
    // the point and "12 " at the last blank, so both fail.
    size_t i = 0;
    while (i < note.length() && (note[i] == ' ' || note[i] == '\t' || note[i] == '\n' || note[i] == '\r' ||
                                 note[i] == '\v' || note[i] == '\f'))
        ++i;
    if (i < note.length() && (note[i] == '+' || note[i] == '-'))
        ++i;
    // Marks where the digits begin, so that a lone "+" or an empty note, which have no digit, is
    // told apart from a number.
    const size_t digits = i;
    while (i < note.length() && note[i] >= '0' && note[i] <= '9')
        ++i;
    return i > digits && i == note.length();
}

// The whole-number part of an old securities amount: the text before its first ',', else before
// its first '.', "0" for an empty text.
wxString WholeAmountPart(const wxString& text)
{
    if (text.empty())
        return "0";
    // The part after the mark is cut, not rounded: "1234,56" gives "1234" and "0.99" gives "0". A
    // text with neither mark is returned unchanged.
    const int comma = text.Find(',');
    if (comma != wxNOT_FOUND)
        return text.Left(static_cast<size_t>(comma));
    const int point = text.Find('.');
    return point != wxNOT_FOUND ? text.Left(static_cast<size_t>(point)) : text;
}

// One upgrade run over an open base. The steps share the base, the probe results and the fixed
// flag, and they find out what is left to do by asking the base for its columns, tables and rows.
// The numbers are names of steps, not their order: Run holds the order, and several steps count on
// what an earlier one created or renamed.
class Upgrade {
public:
    Upgrade(wxSQLite3Database& base, const wxString& path, const AnnualUpgradeContext& context)
        : base_(base), path_(path), context_(context)
    {
    }

    // Runs the steps under one transaction, so a failure in a late step also undoes the early ones
    // and the base stays at its former state. Errors are not caught here but go up to the caller.
    void Run()
    {
        BaseTransaction transaction(base_);
        // Read before the first step, because step 1 already depends on it. When it is true, the
        // value fixes of Mouvements are skipped, so a new fix of that kind reaches bases marked
        // earlier only if kMovementsFixedLevel is raised: a base at 1 passes the test for 1 but
        // not for 2.
        movementsFixed_ = base_.ExecuteScalar("PRAGMA user_version") >= kMovementsFixedLevel;
        GroupedCategoryNames();       // 1
        CardTable();                  // 2
        RemoveReportDateOp();         // 3
        InstrumentColumns();          // 22 and 23, before any step names the columns
        BudgetPerAccount();           // 4
        InstrumentFixes();            // 5
        SecuritiesFixes();            // 6
        WithdrawMultiple();           // 7
        StatementDays();              // 8
        FrequencyAndLimit();          // 9
        LoanAccountType();            // 10
        // Has to stand before step 11, the first reader of the probes, and after step 1, whose
        // results it should see. Until this call the probes are all false.
        ProbeMovements();
        RenameInstruments();          // 11
        PendingDirections();          // 12
        GroupedCategoriesInEnglish(); // 14
        AccountCurrencies();          // 15
        YearEndValue();               // 16
        PendingPostingDates();        // 17
        LedgerAndDetailColumns();     // 18
        PendingCardNumber();          // 19
        ThirdPartyCardNumber();       // 20
        IsoPostingDates();            // 21
        // The other half of step 23: the column of that name went with InstrumentColumns, and here
        // the account type goes.
        Exec("DELETE FROM TypesDeCompte WHERE TypeDeCompte = 'Checking Pro Flex'"); // 23
        AccountFlags();               // 24
        DetailColumnDefaults();       // 25
        LeftoverTables();             // 26
        ExpenseReportTerms();         // 27
        ExerciseAndNature();          // 28
        EmptyTextsForNulls();         // 13, once every column it names exists
        DepositAndNoCostInstruments(); // 29
        NoCostOperations();           // 30
        DividendAmounts();            // 31
        IntegerSecuritiesAmounts();   // 32
        SecuritiesAccountsAndTitles(); // 33
        CategoryVatClass();           // 34
        DividendsInstrument();        // 35
        ThirdPartyColumnOfOldTables(); // 36
        PrototypesOfVanishedThirdParties(); // 37
        CreateAnnualIndexes(base_);   // after every rebuild of a movement table
        // SQLite keeps user_version in the database file and under the transaction, so the mark
        // and the fixes it vouches for are committed or rolled back together.
        if (!movementsFixed_)
            base_.ExecuteUpdate(wxString::Format("PRAGMA user_version = %d", kMovementsFixedLevel));
        transaction.Commit();         // 38
    }

private:
    // Gives the display wording of a term. It is stored in DBTerms.fr and is also used to find old
    // rows that hold the translated wording, so what those searches match depends on the
    // translator in force.
    wxString Tr(const wxString& english) const { return TranslateTerm(context_.translator, english); }

    // Prepares, binds and runs one statement, and returns the number of changed rows. Values go to
    // the placeholders in list order as text; SQLite's column affinity turns "12" into 12 for an
    // INT or INTEGER column, which is why a row number read as text still finds its row.
    int Exec(const wxString& sql, std::initializer_list<wxString> values = {})
    {
        wxSQLite3Statement statement = base_.PrepareStatement(sql);
        int index = 1;
        for (const wxString& value : values)
            statement.Bind(index++, value);
        return statement.ExecuteUpdate();
    }

    // Reads at most one row. The statement and its cursor end with the method, so no open read
    // stands in the way when the caller goes on to drop or alter the table.
    bool HasRows(const wxString& sql, std::initializer_list<wxString> values = {})
    {
        wxSQLite3Statement statement = base_.PrepareStatement(sql);
        int index = 1;
        for (const wxString& value : values)
            statement.Bind(index++, value);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        return rows.NextRow();
    }

    // Rows of a query as texts, NULL as the empty text; read whole before any update.
    std::vector<std::vector<wxString>> Rows(const wxString& sql, std::initializer_list<wxString> values = {})
    {
        // The whole result is copied out and the cursor closed on return. Callers can then update
        // the very table they have listed without changing what the loop still has to visit.
        wxSQLite3Statement statement = base_.PrepareStatement(sql);
        int index = 1;
        for (const wxString& value : values)
            statement.Bind(index++, value);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        std::vector<std::vector<wxString>> result;
        const int columns = rows.GetColumnCount();
        while (rows.NextRow()) {
            std::vector<wxString> row;
            for (int i = 0; i < columns; ++i)
                row.push_back(rows.IsNull(i) ? wxString() : rows.GetAsString(i));
            result.push_back(std::move(row));
        }
        return result;
    }

    bool Missing(const wxString& table, const wxString& column) { return !ColumnExists(base_, table, column); }
    bool TableMissing(const wxString& table) { return !base_.TableExists(table); }

    void InsertTerm(const wxString& english)
    {
        // DBTerms.en is UNIQUE in a created base, so inserting a term that is already there fails
        // and stops the whole upgrade.
        Exec("INSERT INTO DBTerms (en,fr) VALUES (?,?)", {english, Tr(english)});
    }

    // Sets a display term without touching a row that already holds it.
    void SetTerm(const wxString& english)
    {
        // IS NOT counts NULL as different from a text, so a missing display term is filled in too;
        // with <> such a row would be passed over. A term without a row is not added.
        Exec("UPDATE DBTerms SET fr = ? WHERE en = ? AND fr IS NOT ?", {Tr(english), english, Tr(english)});
    }

    // 1. French grouped-category names of old bases.
    void GroupedCategoryNames()
    {
        if (movementsFixed_)
            return;
        // The source is UTF-8; a plain literal would go through the current locale.
        Exec(wxString::FromUTF8("UPDATE Mouvements SET Categorie='Groupement crédits' WHERE Categorie='Credits groupés'"));
        Exec(wxString::FromUTF8("UPDATE Mouvements SET Categorie='Groupement débits' WHERE Categorie='Débits groupés'"));
    }

    // 2.
    void CardTable()
    {
        // A base that lacks the table gets it empty, with the two columns that a newly created
        // base has.
        if (TableMissing("CartesDeCredit"))
            Exec("CREATE TABLE CartesDeCredit (Carte  TEXT  UNIQUE NOT NULL, Compte TEXT)");
    }

    // 3.
    void RemoveReportDateOp()
    {
        // The presence of the column is the sign that the rebuild is still due. After it the
        // column is gone, and the next run returns here.
        if (Missing("Mouvements", "ReportDateOp"))
            return;
        // Rename, create, copy, drop: the old rows stay under the other name until they are
        // copied. The drop also frees the name MouvementsOld, which step 36 uses for its own
        // rename.
        Exec("ALTER TABLE Mouvements RENAME TO MouvementsOld");
        Exec(wxString("CREATE TABLE Mouvements ") + kMovementDeclaration);
        Exec(wxString("INSERT INTO Mouvements (") + kMovementColumns + ") SELECT " + kMovementColumns +
             " FROM MouvementsOld");
        Exec("DROP TABLE MouvementsOld");
    }

    // 22 and 23. Columns named with blanks, and no "Checking Pro Flex". Done before step 5 and
    // the instrument inserts name 'Life Insurance' and 'Checking Pro'; Loan is carried over.
    void InstrumentColumns()
    {
        // The first call reads the old names without blanks. The second must pass names in double
        // quotes, because SQLite would read 'Checking Pro' in a SELECT as a text and write that
        // text into each row. Neither copy takes "Checking Pro Flex" along, so the second test
        // finds nothing after a first rebuild.
        if (Missing("Instruments", "Checking Pro"))
            RebuildInstruments("CheckingPro", "LifeInsurance");
        if (!Missing("Instruments", "Checking Pro Flex"))
            RebuildInstruments("\"Checking Pro\"", "\"Life Insurance\"");
    }

    // The two arguments are pasted into the SELECT as SQL, not bound, so they must be column names
    // already quoted as SQL needs them.
    void RebuildInstruments(const wxString& checkingPro, const wxString& lifeInsurance)
    {
        // Bases from before step 10 have no Loan column. Naming it for them would fail, and
        // leaving it out for the others would lose their flags, so the three statement parts
        // follow this one test.
        const bool loan = !Missing("Instruments", "Loan");
        Exec(wxString("CREATE TABLE InstrumentsNew (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, "
                      "Checking TEXT, 'Checking Pro' TEXT, 'Life Insurance' TEXT, Savings TEXT, Stocks TEXT") +
             (loan ? ", Loan TEXT)" : ")"));
        Exec(wxString("INSERT INTO InstrumentsNew (Instrument, Sens, Display, Checking, 'Checking Pro', "
                      "'Life Insurance', Savings, Stocks") +
             (loan ? ", Loan" : "") + ") SELECT Instrument, Sens, Display, Checking, " + checkingPro + ", " +
             lifeInsurance + ", Savings, Stocks" + (loan ? ", Loan" : "") + " FROM Instruments");
        Exec("DROP TABLE Instruments");
        Exec("ALTER TABLE InstrumentsNew RENAME TO Instruments");
    }

    // 4.
    void BudgetPerAccount()
    {
        // Existing budget rows read as the empty account name through the default.
        if (Missing("Budget", "Compte"))
            Exec("ALTER TABLE Budget ADD COLUMN 'Compte' TEXT DEFAULT ''");
    }

    // 5.
    void InstrumentFixes()
    {
        // This runs before the probes are taken, so it depends directly on the flag.
        if (!movementsFixed_)
            Exec("UPDATE Mouvements SET Instrument = 'Card debit' WHERE Instrument = 'Paypal'");
        // The two kinds of quotes matter: single quotes pass as a column name after SET, but in
        // the condition they would make a text that differs from 'Y' on every row. Double quotes
        // name the column there.
        Exec("UPDATE Instruments SET 'Life Insurance' = 'Y' WHERE Instrument = 'Direct debit' "
             "AND \"Life Insurance\" IS NOT 'Y'");
    }

    // 6.
    void SecuritiesFixes()
    {
        if (HasRows("SELECT * FROM MouvementsTitres WHERE Operation='No-cost reduction'"))
            Exec("UPDATE MouvementsTitres SET Operation ='No-cost shares withdrawal' WHERE Operation='No-cost reduction'");
        // The movements move to the name 'PEA Titres', and the old account is deleted from both
        // account lists. An account 'Titres PEA' without movements does not come through here;
        // step 33 renames it instead.
        if (HasRows("SELECT * FROM MouvementsTitres WHERE Compte='Titres PEA'")) {
            Exec("UPDATE MouvementsTitres SET Compte ='PEA Titres' WHERE Compte='Titres PEA'");
            Exec("DELETE FROM ComptesTitres WHERE Compte='Titres PEA'");
            Exec("DELETE FROM TousLesComptes WHERE Compte='Titres PEA'");
        }
    }

    // 7.
    void WithdrawMultiple()
    {
        if (HasRows("SELECT * FROM Instruments WHERE Instrument='Multiple'")) {
            Exec("DELETE FROM Instruments WHERE Instrument='Multiple'");
            Exec("DELETE FROM DBTerms WHERE en='Multiple'");
        }
    }

    // 8. Statement days from the old single day.
    void StatementDays()
    {
        // The new column marks the step as done. Without this test, days changed since the first
        // run would be computed again from JourReleve at each upgrade.
        if (!Missing("ComptesCourants", "PremierJourReleve"))
            return;
        Exec("ALTER TABLE ComptesCourants ADD COLUMN PremierJourReleve TEXT DEFAULT '01'");
        Exec("ALTER TABLE ComptesCourants ADD COLUMN DernierJourReleve TEXT DEFAULT '99'");
        for (const auto& row : Rows("SELECT Compte, JourReleve FROM ComptesCourants")) {
            const wxString& day = row[1];
            // Three cases: an empty day gives 09 to 09, "99" gives 01 to 99, and another day such
            // as "15" gives 15 to 99.
            const wxString first = day.empty() ? "09" : day == "99" ? "01" : day;
            const wxString last = day.empty() ? "09" : "99";
            Exec("UPDATE ComptesCourants SET PremierJourReleve=? WHERE Compte=?", {first, row[0]});
            Exec("UPDATE ComptesCourants SET DernierJourReleve=? WHERE Compte=?", {last, row[0]});
        }
    }

    // 9.
    void FrequencyAndLimit()
    {
        if (!TableMissing("Frequency"))
            Exec("DROP TABLE Frequency");
        if (TableMissing("MostUsedTiers"))
            Exec("CREATE TABLE MostUsedTiers (Tier TEXT, Count INT)");
        if (Missing("ComptesCourants", "AuthorizedLimit"))
            Exec("ALTER TABLE ComptesCourants ADD COLUMN AuthorizedLimit INT DEFAULT '0'");
    }

    // 10.
    void LoanAccountType()
    {
        // The account type's row tells whether the step has run. It is inserted just below, so a
        // second run ends here.
        if (HasRows("SELECT * FROM TypesDeCompte WHERE TypeDeCompte=?", {kLoanType}))
            return;
        Exec("INSERT INTO TypesDeCompte (TypeDeCompte) VALUES (?)", {kLoanType});
        Exec("Update DBTerms Set fr = ? WHERE en = ?", {Tr("Loan"), kLoanType});
        // A base may have the Loan column without the account type; its flags are then kept as
        // they are.
        if (!Missing("Instruments", "Loan"))
            return;
        Exec("ALTER TABLE Instruments ADD COLUMN Loan TEXT");
        for (const auto& row : Rows("SELECT Instrument FROM Instruments")) {
            const wxString& instrument = row[0];
            // The same three instruments carry Loan "Y" in a newly created base. The rest get "N"
            // rather than the NULL that the added column starts with.
            const bool loan = instrument == kDirectDebit || instrument == kTransferSent ||
                              instrument == kTransferReceived;
            Exec("UPDATE Instruments SET Loan=? WHERE Instrument=?", {loan ? "Y" : "N", instrument});
        }
    }

    // One pass over Mouvements tells which of the unconditional movement updates have rows to
    // change, so a current base is read once instead of once per statement. No step between
    // here and its use writes a value that a probed condition matches (step 1 ran before;
    // steps 27's own results are handled where they are written). A column still missing
    // counts as a hit: its statement runs once the column exists. A base whose rows were fixed
    // before is not read: nothing is left to change.
    enum Probe {
        kPaypal,
        kRenameFirst,
        // Keeps five places, 1 to 5, for the entries of kInstrumentRenames in their order, so that
        // kGroupedDebits becomes 6. A sixth rename needs + 5 here and a new bound in the two loops
        // that count to 5.
        kRenameLast = kRenameFirst + 4,
        kGroupedDebits,
        kGroupedCredits,
        kYearEndUpdate,
        kDayFirstPosting,
        kLedgerZero,
        kCarte,
        kExpenseReport,
        kOpComp,
        kOldDeposit,
        kNatureNull,
        kLedgerNull,
        kDetailNull,
        // Stays last: it is the size of probes_ and of the list of conditions, so a probe added
        // before it enlarges both.
        kProbeCount
    };

    // Builds one SELECT with a column per condition and stores the answers in probes_ under the
    // same numbers. A true probe means that the update has rows to change or that its column does
    // not exist yet.
    void ProbeMovements()
    {
        std::vector<std::pair<wxString, std::vector<wxString>>> conditions(kProbeCount);
        conditions[kPaypal] = {"Instrument = ?", {"Paypal"}};
        for (int i = 0; i < 5; ++i)
            conditions[kRenameFirst + i] = {"Instrument = ?", {kInstrumentRenames[i][0]}};
        conditions[kGroupedDebits] = {"Categorie = ?", {Tr("Grouped debits")}};
        conditions[kGroupedCredits] = {"Categorie = ?", {Tr("Grouped credits")}};
        // substr counts from 1, so "2023-12-31" from position 6 gives "12-31".
        conditions[kYearEndUpdate] = {"Instrument = 'Update value' AND substr(DateOperation, 6) = '12-31'", {}};
        conditions[kDayFirstPosting] = {"substr(DateComptabilisation, 3, 1) = '-'", {}};
        // NumGrandLivre is an INT column, so SQLite compares '0' as a number and a stored 0 is
        // matched as well.
        conditions[kLedgerZero] = {"NumGrandLivre = '0'", {}};
        conditions[kCarte] = {"Instrument = 'Carte'", {}};
        conditions[kExpenseReport] = {"Categorie = 'Note de frais'", {}};
        conditions[kOpComp] = {"Categorie = ?", {Tr("OpComp")}};
        conditions[kOldDeposit] = {"Instrument = 'Deposit (Check, cash)'", {}};
        conditions[kNatureNull] = {"Nature IS NULL", {}};
        conditions[kLedgerNull] = {"NumGrandLivre IS NULL", {}};
        conditions[kDetailNull] = {"NoteDetail IS NULL", {}};
        // Looked up before the query is built, because naming a column that does not exist would
        // make the whole SELECT fail, not just its own condition.
        const bool hasLedger = !Missing("Mouvements", "NumGrandLivre");
        const bool hasNature = !Missing("Mouvements", "Nature");
        const bool hasDetail = !Missing("Mouvements", "NoteDetail");

        wxString select = "SELECT ";
        std::vector<wxString> values;
        // Conditions that are left out shift the result columns, so this list remembers which
        // probe each column answers.
        std::vector<int> asked;
        for (int i = 0; i < kProbeCount; ++i) {
            const bool columnMissing = ((i == kLedgerZero || i == kLedgerNull) && !hasLedger) ||
                                       (i == kNatureNull && !hasNature) || (i == kDetailNull && !hasDetail);
            // Set before the fixed flag is looked at: a missing column counts as a hit even in a
            // base marked as fixed, since a column added later starts with NULL and needs its
            // update.
            probes_[i] = columnMissing;
            if (columnMissing || movementsFixed_)
                continue;
            // A comparison gives 1, 0 or NULL, and MAX skips NULL, so one matching row is enough
            // for 1. MAX over no rows is NULL, which COALESCE turns into 0: an empty Mouvements
            // gives no hit.
            select += (asked.empty() ? "" : ", ") + wxString("COALESCE(MAX(") + conditions[i].first + "), 0)";
            // Bound values are added in the order in which their placeholders enter the text;
            // conditions without a placeholder add none.
            values.insert(values.end(), conditions[i].second.begin(), conditions[i].second.end());
            asked.push_back(i);
        }
        // Reached with nothing to ask when the base is marked as fixed. The statement would
        // otherwise be a SELECT without columns.
        if (asked.empty())
            return;
        wxSQLite3Statement statement = base_.PrepareStatement(select + " FROM Mouvements");
        for (size_t i = 0; i < values.size(); ++i)
            statement.Bind(static_cast<int>(i + 1), values[i]);
        wxSQLite3ResultSet rows = statement.ExecuteQuery();
        // An aggregate query without GROUP BY gives exactly one row, even for an empty table, so
        // the result needs no test.
        rows.NextRow();
        for (size_t i = 0; i < asked.size(); ++i)
            probes_[asked[i]] = rows.GetInt(static_cast<int>(i)) != 0;
    }

    // 11. Each rename in every table, one table after the other, then the display terms.
    void RenameInstruments()
    {
        // The four tables must change together, because a movement, a pending row and a prototype
        // all refer to an instrument by its name. No new name is also an old one, so no row is
        // renamed twice here.
        static const char* const kTables[] = {"Instruments", "Mouvements", "MouvementsEnAttente", "MouvementsType"};
        for (const char* table : kTables) {
            for (int i = 0; i < 5; ++i) {
                // The probes speak for Mouvements alone. The other three tables are updated
                // without a test; an update that matches nothing changes nothing.
                if (wxString(table) == "Mouvements" && !probes_[kRenameFirst + i])
                    continue;
                Exec(wxString("Update ") + table + " Set Instrument = ? WHERE Instrument = ?",
                     {kInstrumentRenames[i][1], kInstrumentRenames[i][0]});
            }
        }
        // The keys are renamed before the display terms are set, because SetTerm looks for a row
        // under the new name and would find none for "Card debit" while it is still "Debit card".
        for (const auto& rename : kInstrumentRenames)
            Exec("Update DBTerms Set en = ? WHERE en = ?", {rename[1], rename[0]});
        for (const char* term :
             {"Card debit", "Check or Card deposit", "Card credit", "Check deposit", "Cash deposit", "Renewal",
              "Reimbursement"})
            SetTerm(term);
    }

    // 12.
    void PendingDirections()
    {
        // A pending row without a direction takes that of its instrument, looked up in this same
        // base. Step 11 has just renamed both tables, so the names agree.
        for (const auto& row :
             Rows("SELECT Ordinal,Instrument FROM MouvementsEnAttente WHERE DebitCredit='' OR DebitCredit IS NULL"))
            Exec("UPDATE MouvementsEnAttente SET DebitCredit=? WHERE Ordinal=?",
                 {GetInstrumentSens(base_, row[1]), row[0]});
        // A repeated transfer's copies were once written without a direction; those already posted
        // are the sending side of a transfer, a debit.
        if (!movementsFixed_)
            Exec("UPDATE Mouvements SET DebitCredit='D' WHERE (DebitCredit='' OR DebitCredit IS NULL) AND Instrument=?",
             {kTransferSent});
    }

    // 14.
    void GroupedCategoriesInEnglish()
    {
        // The rows are changed first and the terms added afterwards if missing. The presence of
        // 'Grouped credits' stands for both terms, which are inserted as a pair.
        StoreGroupedCategoriesInEnglish();
        if (!HasRows("SELECT * FROM DBTerms WHERE en='Grouped credits'")) {
            InsertTerm("Grouped credits");
            InsertTerm("Grouped debits");
        }
    }

    // Turns the translated wording stored in movements into the fixed English term. Step 14 uses
    // it for the rows the probes found, and step 27 calls it again for rows it has just written.
    void StoreGroupedCategoriesInEnglish()
    {
        if (probes_[kGroupedDebits])
            Exec("UPDATE Mouvements SET Categorie=? WHERE Categorie=?", {"Grouped debits", Tr("Grouped debits")});
        if (probes_[kGroupedCredits])
            Exec("UPDATE Mouvements SET Categorie=? WHERE Categorie=?", {"Grouped credits", Tr("Grouped credits")});
    }

    // 15.
    void AccountCurrencies()
    {
        // Adding the column with a default makes existing accounts read 'EUR'. The loop below
        // therefore changes only accounts whose currency is stored as an empty text.
        if (Missing("ComptesCourants", "Currency"))
            Exec("ALTER TABLE ComptesCourants ADD COLUMN Currency TEXT DEFAULT 'EUR'");
        if (Missing("TousLesComptes", "Currency"))
            Exec("ALTER TABLE TousLesComptes ADD COLUMN Currency TEXT DEFAULT 'EUR'");
        for (const auto& row : Rows("SELECT Compte from ComptesCourants WHERE Type != ? AND Currency=''", {kStocksType})) {
            Exec("UPDATE TousLesComptes SET Currency=? WHERE Compte=?", {context_.principalCurrency, row[0]});
            // The principal currency is written to both lists, so that an account shows the same
            // currency in TousLesComptes and in ComptesCourants.
            Exec("UPDATE ComptesCourants SET Currency=? WHERE Compte=?", {context_.principalCurrency, row[0]});
        }
    }

    // 16. The term and instrument are added when missing and the old ones removed in the same
    // run, so a second run finds nothing left to do. The direction is the one a new base has.
    void YearEndValue()
    {
        if (!HasRows("SELECT * FROM DBTerms WHERE en='Year-end value'"))
            InsertTerm("Year-end value");
        Exec("DELETE FROM DBTerms WHERE en='Liquidation'");
        // The eight values end with the flags for Checking, Checking Pro, Life Insurance, Savings
        // and Stocks, so only Life Insurance is "Y", as in a new base.
        if (!HasRows("SELECT * FROM Instruments WHERE Instrument = 'Year-end value'"))
            Exec(kInstrumentInsert, {"Year-end value", "C", "Y", "N", "N", "Y", "N", "N"});
        Exec("DELETE FROM Instruments WHERE Instrument='Liquidation value'");
        if (!probes_[kYearEndUpdate])
            return;
        // Changes the instrument and the category together. Afterwards the row no longer has
        // 'Update value' and cannot match again.
        Exec("UPDATE Mouvements SET Instrument='Year-end value',Categorie=? "
             "WHERE Instrument = 'Update value' AND substr(DateOperation, 6) = '12-31'",
             {Tr("Year-end value")});
    }

    // 17.
    void PendingPostingDates()
    {
        for (const auto& row : Rows("SELECT Ordinal, DateComptabilisation, DateOperation FROM MouvementsEnAttente")) {
            // A date counts as ISO when its fifth character is '-'. "2024-01-15" stays;
            // "15-01-2024" has '1' there and is replaced by the operation date, as is an empty
            // text. The length test comes first so that a short text is not read past its end.
            if (row[1].length() < 5 || row[1][4] != '-')
                Exec("UPDATE MouvementsEnAttente SET DateComptabilisation=? WHERE Ordinal=?", {row[2], row[0]});
        }
    }

    // 18. Each column only where it is missing: a Mouvements already rebuilt by step 3 has them.
    void LedgerAndDetailColumns()
    {
        // One column of the pending table decides for the whole step. A base that has it but lacks
        // others is completed by steps 20 and 25.
        if (!Missing("MouvementsEnAttente", "NumGrandLivre"))
            return;
        Exec("ALTER TABLE MouvementsEnAttente ADD COLUMN NumGrandLivre INT");
        if (Missing("MouvementsEnAttente", "NoteDetail"))
            Exec("ALTER TABLE MouvementsEnAttente ADD COLUMN NoteDetail TEXT");
        if (Missing("Mouvements", "NumGrandLivre"))
            Exec("ALTER TABLE Mouvements ADD COLUMN NumGrandLivre INT");
        if (Missing("Mouvements", "NoteDetail"))
            Exec("ALTER TABLE Mouvements ADD COLUMN NoteDetail TEXT");
        // When this adds the column, step 20 finds it and does not rebuild Mouvements.
        if (Missing("Tiers", "NCarte"))
            Exec("ALTER TABLE Tiers ADD COLUMN NCarte INT");
    }

    // 19.
    void PendingCardNumber()
    {
        // The rebuild is how the column leaves the table: kMovementColumns does not name NCarte,
        // so the copy goes without it, and the next run ends here.
        if (Missing("MouvementsEnAttente", "NCarte"))
            return;
        Exec("CREATE TABLE MouvementsEnAttenteNew (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
             "DateComptabilisation DATE, DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, "
             "Montant INT, Categorie TEXT, Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, "
             "NoteDetail TEXT)");
        Exec(wxString("INSERT INTO MouvementsEnAttenteNew (") + kMovementColumns + ") SELECT " + kMovementColumns +
             " FROM MouvementsEnAttente");
        Exec("DROP TABLE MouvementsEnAttente");
        Exec("ALTER TABLE MouvementsEnAttenteNew RENAME TO MouvementsEnAttente");
    }

    // 20. The rebuild copies the 14 movement columns: step 3 has removed ReportDateOp.
    void ThirdPartyCardNumber()
    {
        // Still true only when step 18 returned early because the pending table already had its
        // ledger column.
        if (!Missing("Tiers", "NCarte"))
            return;
        Exec("ALTER TABLE Tiers ADD COLUMN NCarte INT");
        Exec("CREATE TABLE MouvementsNew (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, "
             "DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, "
             "Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)");
        Exec(wxString("INSERT INTO MouvementsNew (") + kMovementColumns + ") SELECT " + kMovementColumns +
             " FROM Mouvements");
        // The old table must be gone before the rename, because two tables cannot share a name.
        Exec("DROP TABLE Mouvements");
        Exec("ALTER TABLE MouvementsNew RENAME TO Mouvements");
    }

    // 21.
    void IsoPostingDates()
    {
        if (!probes_[kDayFirstPosting])
            return;
        // Rows are chosen by a '-' in third place: "15-01-2024" is converted, while "2024-01-15"
        // has '2' there and is left alone. The converted date no longer matches, so a second run
        // does not touch it.
        for (const auto& row : Rows("SELECT Ordinal, DateComptabilisation FROM Mouvements "
                                    "WHERE substr(DateComptabilisation, 3, 1) = '-'"))
            Exec("UPDATE Mouvements SET DateComptabilisation=? WHERE Ordinal=?", {DisplayToIsoDate(row[1], 1), row[0]});
    }

    // 24.
    void AccountFlags()
    {
        // Accounts that exist already read 'N' from the default, as accounts of a new base do.
        if (Missing("ComptesCourants", "NCarte"))
            Exec("ALTER TABLE ComptesCourants ADD COLUMN NCarte TEXT DEFAULT 'N'");
        if (Missing("ComptesCourants", "NumGL"))
            Exec("ALTER TABLE ComptesCourants ADD COLUMN NumGL TEXT DEFAULT 'N'");
    }

    // 25.
    void DetailColumnDefaults()
    {
        // Completes bases where step 18 returned early. The defaults give existing pending rows an
        // empty text instead of NULL, which matters because step 13 cleans up Mouvements alone.
        if (Missing("MouvementsEnAttente", "NoteDetail"))
            Exec("ALTER TABLE MouvementsEnAttente ADD COLUMN NoteDetail TEXT DEFAULT ''");
        if (Missing("MouvementsEnAttente", "NumGrandLivre"))
            Exec("ALTER TABLE MouvementsEnAttente ADD COLUMN NumGrandLivre INT DEFAULT ''");
        if (Missing("Mouvements", "NoteDetail"))
            Exec("ALTER TABLE Mouvements ADD COLUMN NoteDetail TEXT DEFAULT ''");
        if (Missing("Mouvements", "NumGrandLivre"))
            Exec("ALTER TABLE Mouvements ADD COLUMN NumGrandLivre INT");
        // An INT column still stores '' as a text, because SQLite cannot turn it into a number. A
        // zero and a missing ledger number thus end up the same, step 13 giving '' to the NULLs.
        if (probes_[kLedgerZero])
            Exec("UPDATE Mouvements SET NumGrandLivre='' WHERE NumGrandLivre='0'");
    }

    // 26.
    void LeftoverTables()
    {
        static const char* const kLeftovers[] = {"DetailOperationComposite", "MouvementsOld", "InstrumentsOld",
                                                 "DetailNoteDeFrais"};
        for (const char* table : kLeftovers) {
            // SQLite refuses to drop a table that does not exist, so each name is looked up first.
            if (!TableMissing(table))
                Exec(wxString("DROP TABLE ") + table);
        }
    }

    // 27. What this step writes is carried through the renames of steps 11 and 14 at once, so
    // that a second run has nothing left to rename.
    void ExpenseReportTerms()
    {
        // Two updates in a row take 'Carte' to 'Debit card' and on to 'Card debit'. Step 11 has
        // already passed in this run and would not pick up the middle name.
        if (probes_[kCarte]) {
            Exec("UPDATE Mouvements SET Instrument='Debit card' WHERE Instrument='Carte'");
            Exec("Update Mouvements Set Instrument = 'Card debit' WHERE Instrument = 'Debit card'");
        }
        // Writes the translated wording first, which the helper call below turns into 'Grouped
        // debits' at once.
        if (probes_[kExpenseReport])
            Exec("UPDATE Mouvements SET Categorie = ? Where Categorie = ?", {Tr("Grouped debits"), "Note de frais"});
        if (probes_[kOpComp])
            Exec("UPDATE Mouvements SET Categorie = ? Where Categorie = ?", {Tr("Grouped credits"), Tr("OpComp")});
        if (probes_[kExpenseReport] || probes_[kOpComp]) {
            // The probes were taken before these rows were written and may say that there is
            // nothing to rename. Setting both makes the helper run its two updates whatever they
            // found earlier.
            probes_[kGroupedDebits] = probes_[kGroupedCredits] = true;
            StoreGroupedCategoriesInEnglish();
        }
        Exec("UPDATE DBTerms SET fr=? WHERE en='Deposit Check or Cash' AND fr IS NOT ?",
             {Tr("Deposit Check or Cash"), Tr("Deposit Check or Cash")});
        Exec("UPDATE MouvementsType SET Instrument='Deposit Check or Cash' WHERE Instrument='Deposit (Check, cash)'");
    }

    // 28.
    void ExerciseAndNature()
    {
        // The defaults make the exercise run from month 1 to month 12 for accounts that have no
        // months of their own yet.
        if (Missing("ComptesCourants", "MonthEndOfExercise"))
            Exec("ALTER TABLE ComptesCourants ADD MonthEndOfExercise INT DEFAULT 12");
        if (Missing("ComptesCourants", "MonthStartOfExercise"))
            Exec("ALTER TABLE ComptesCourants ADD MonthStartOfExercise INT DEFAULT 1");
        // Columns added here are also those that step 13 names next; it runs right after this step
        // for that reason.
        if (Missing("Mouvements", "Nature"))
            Exec("ALTER TABLE Mouvements ADD Nature CHAR(6) DEFAULT ''");
        if (Missing("MouvementsEnAttente", "Nature"))
            Exec("ALTER TABLE MouvementsEnAttente ADD Nature CHAR(6) DEFAULT ''");
    }

    // 13. Runs after steps 18, 25 and 28, which add the columns it names to old bases.
    void EmptyTextsForNulls()
    {
        // Each test is true when the column was missing at probe time, since steps 18, 25 or 28
        // may have added it with NULL in its rows. If it came with a default of '', the update
        // simply finds no row.
        if (probes_[kNatureNull])
            Exec("UPDATE Mouvements SET Nature = '' WHERE Nature IS NULL");
        if (probes_[kLedgerNull])
            Exec("UPDATE Mouvements SET NumGrandLivre = '' WHERE NumGrandLivre IS NULL");
        if (probes_[kDetailNull])
            Exec("UPDATE Mouvements SET NoteDetail = '' WHERE NoteDetail IS NULL");
    }

    // 29. The inserted row has the direction a new base gives the instrument.
    void DepositAndNoCostInstruments()
    {
        // The instrument and the movements that use it are renamed together, inside this one test:
        // a base without the old instrument keeps its movements as they are.
        if (HasRows("SELECT * FROM Instruments WHERE Instrument = 'Deposit (Check, cash)'")) {
            Exec("UPDATE Instruments SET Instrument = 'Deposit Check or Cash' WHERE Instrument = 'Deposit (Check, cash)'");
            if (probes_[kOldDeposit])
                Exec("UPDATE Mouvements SET Instrument = 'Deposit Check or Cash' WHERE Instrument = 'Deposit (Check, cash)'");
        }
        if (HasRows("SELECT * FROM Instruments WHERE Instrument = 'No-cost withdrawal'"))
            Exec("DELETE FROM Instruments WHERE Instrument = 'No-cost withdrawal'");
        // The last value is the Stocks flag, the one flag of this instrument that is "Y". The test
        // keeps a second row out, as Instrument is UNIQUE.
        if (!HasRows("SELECT * FROM Instruments WHERE Instrument = 'No-cost shares withdrawal'"))
            Exec(kInstrumentInsert, {"No-cost shares withdrawal", "D", "Y", "N", "N", "N", "N", "Y"});
    }

    // 30.
    void NoCostOperations()
    {
        // The order is a chain: 'No-cost deposit' becomes 'No-cost addition' here and 'No-cost
        // shares addition' two statements below. With the two swapped, such a row would stop at
        // the middle name until the next run.
        Exec("UPDATE MouvementsTitres SET Operation='No-cost addition' WHERE Operation = 'No-cost deposit'");
        Exec("UPDATE MouvementsTitres SET Categorie='No-cost addition' WHERE Categorie = 'No-cost deposit'");
        Exec("UPDATE MouvementsTitres SET Operation='No-cost shares addition' WHERE Operation = 'No-cost addition'");
        Exec("UPDATE MouvementsTitres SET Categorie='No-cost shares addition' WHERE Categorie = 'No-cost addition'");
        Exec("UPDATE MouvementsTitres SET Operation='No-cost shares withdrawal' WHERE Operation = 'No-cost withdrawal'");
        Exec("UPDATE MouvementsTitres SET Categorie='No-cost shares withdrawal' WHERE Categorie = 'No-cost withdrawal'");
        Exec("UPDATE Instruments SET Instrument='No-cost shares addition' WHERE Instrument = 'No-cost addition'");
        // Categories may also hold a translated wording, so the old and new texts are both taken
        // from the translator rather than written here.
        Exec("UPDATE MouvementsTitres SET Categorie=? WHERE Categorie = ?",
             {Tr("Apport titres sans cout"), Tr("Apport sans cout")});
        Exec("UPDATE MouvementsTitres SET Categorie=? WHERE Categorie = ?",
             {Tr("Retrait titres sans cout"), Tr("Retrait sans cout")});
        Exec("UPDATE DBTerms SET en='No-cost shares addition', fr=? WHERE en = 'No-cost addition'",
             {Tr("Apport titres sans cout")});
        Exec("UPDATE DBTerms SET en='No-cost shares withdrawal', fr=? WHERE en = 'No-cost withdrawal'",
             {Tr("Retrait titres sans cout")});
        Exec("DELETE FROM DBTerms WHERE en='No-cost deposit'");
        // IS NOT also catches NULL, and a row that already holds 'N' is not written again. The
        // column has double quotes in the condition, where single quotes would make it a text.
        Exec("UPDATE Instruments SET 'Checking Pro' = 'N' WHERE Instrument = 'No-cost shares withdrawal' "
             "AND \"Checking Pro\" IS NOT 'N'");
    }

    // 31. Each dividend row found is updated by its own Ordinal.
    void DividendAmounts()
    {
        // The column's presence marks the step as done. Without the test, a later run would again
        // move every note that happens to be a number into Dividends.
        if (!Missing("MouvementsTitres", "Dividends"))
            return;
        Exec("ALTER TABLE MouvementsTitres ADD Dividends INT");
        for (const auto& row : Rows("SELECT Ordinal, Note FROM MouvementsTitres WHERE Operation = 'Dividends'")) {
            // A note such as "1250" moves to Dividends and is emptied. A note with other text, or
            // with a decimal mark, stays where it is and Dividends remains NULL.
            if (IsIntegerNote(row[1]))
                Exec("UPDATE MouvementsTitres SET Dividends = ?,Note = '' WHERE Ordinal=?", {row[1], row[0]});
        }
    }

    // 32.
    void IntegerSecuritiesAmounts()
    {
        // The declared type of CoutTitres tells an old table from a new one. The rebuild declares
        // it INT, so the next run returns before the rename and does not meet the old table's
        // name.
        bool costIsDouble = false;
        for (const auto& row : Rows("SELECT name, type FROM pragma_table_info('MouvementsTitres')")) {
            if (row[0] == "CoutTitres") {
                costIsDouble = row[1] == "DOUBLE";
                break;
            }
        }
        if (!costIsDouble)
            return;
        Exec("ALTER TABLE MouvementsTitres RENAME TO MouvementsTitresOld");
        Exec("CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte CHAR(32), DateOperation DATE, "
             "Operation CHAR(16), Titre CHAR(32), Nombre INT, CoutTitres INT, Frais INT, Cours DOUBLE, "
             "Categorie CHAR(32), Rapprochement CHAR(1), Note CHAR(32), Dividends INT)");
        wxSQLite3Statement insert = base_.PrepareStatement(
            "INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
            "Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        // Names Dividends, which step 31 adds when it is missing, so this step has to come after
        // it.
        for (const auto& row : Rows("SELECT Ordinal, Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
                                    "Frais, Cours, Categorie, Rapprochement, Note, Dividends FROM MouvementsTitresOld")) {
            // Columns 6 and 7 are CoutTitres and Frais, counted from 0. They lose their decimals,
            // "1250.0" becoming "1250"; Cours, column 8, keeps them. All go in as text and the
            // column types turn numbers back into numbers; a NULL comes back as an empty text.
            for (int i = 0; i < 13; ++i)
                insert.Bind(i + 1, i == 6 || i == 7 ? WholeAmountPart(row[i]) : row[i]);
            insert.ExecuteUpdate();
            insert.Reset();
        }
    }

    // 33. Titles in upper case: only the rows whose title changes are written, by Ordinal.
    void SecuritiesAccountsAndTitles()
    {
        Exec("UPDATE ComptesTitres SET Compte='PEA Titres' WHERE Compte='Compte Titres'");
        for (const auto& row : Rows("SELECT Ordinal, Titre FROM MouvementsTitres ORDER BY Titre")) {
            // The comparison is made here rather than in SQL, where upper() changes ASCII letters
            // alone unless SQLite is built with more.
            const wxString upper = row[1].Upper();
            if (upper != row[1])
                Exec("UPDATE MouvementsTitres SET Titre=? WHERE Ordinal=?", {upper, row[0]});
        }
        // Compte is UNIQUE in ComptesTitres, so 'Titres PEA' takes the name only if no account has
        // it. The update just above may have given it to 'Compte Titres'.
        if (!HasRows("SELECT * FROM ComptesTitres WHERE Compte='PEA Titres'")) {
            Exec("UPDATE ComptesTitres SET Compte='PEA Titres',Type=? WHERE Compte='Titres PEA'", {kStocksType});
            Exec("UPDATE TousLesComptes SET Compte='PEA Titres',Type=? WHERE Compte='Titres PEA'", {kStocksType});
        }
    }

    // 34.
    void CategoryVatClass()
    {
        if (Missing("Categories", "ClasseTVA"))
            Exec("ALTER TABLE Categories ADD ClasseTVA INT DEFAULT '0'");
    }

    // 35.
    void DividendsInstrument()
    {
        // The instrument stands for the whole step: its row, its term and its category are added
        // in the same run, so finding it means that the rest was done.
        if (HasRows("SELECT * FROM Instruments WHERE Instrument='Dividends'"))
            return;
        Exec(kInstrumentInsert, {"Dividends", "C", "Y", "N", "N", "N", "N", "Y"});
        InsertTerm("Dividends");
        // The category is a main and a sub name joined by a colon, "Revenues:Dividends" where the
        // translator leaves the words unchanged. It may exist already, and Categorie is UNIQUE,
        // hence the test.
        const wxString category = Tr("Revenues") + ":" + Tr("Dividends");
        if (!HasRows("SELECT * FROM Categories WHERE Categorie=?", {category}))
            Exec("INSERT INTO Categories (Categorie, 'ClasseTVA') VALUES (?,'0')", {category});
    }

    // 36. Old movement tables with a column Tiers: rebuilt with Tier and the 14 movement columns.
    // The old Mouvements is dropped at once (step 26 would drop it at the next run); the other
    // two old tables are kept.
    void ThirdPartyColumnOfOldTables()
    {
        // The tables rebuilt here have Tier instead of Tiers, so a base goes through this once.
        if (Missing("Mouvements", "Tiers"))
            return;
        // Makes the column list of the SELECT. The blank and the comma in the pattern pin it to
        // the whole name, and because the list keeps its order, the old Tiers lands in Tier of the
        // INSERT.
        wxString readingTiers = kMovementColumns;
        readingTiers.Replace(" Tier,", " Tiers,");
        const wxString create = wxString(" ") + kMovementDeclaration;
        Exec("ALTER TABLE Mouvements RENAME TO MouvementsOld");
        Exec("CREATE TABLE Mouvements" + create);
        Exec(wxString("INSERT INTO Mouvements (") + kMovementColumns + ") SELECT " + readingTiers +
             " FROM MouvementsOld");
        Exec("DROP TABLE MouvementsOld");

        // The pending table may already have Tier although Mouvements does not. The list to read
        // is therefore chosen for each table, while the rebuild itself is done in both cases.
        const bool pendingHasTiers = !Missing("MouvementsEnAttente", "Tiers");
        Exec("ALTER TABLE MouvementsEnAttente RENAME TO MouvementsEnAttenteOld");
        Exec("CREATE TABLE MouvementsEnAttente" + create);
        Exec(wxString("INSERT INTO MouvementsEnAttente (") + kMovementColumns + ") SELECT " +
             (pendingHasTiers ? readingTiers : wxString(kMovementColumns)) + " FROM MouvementsEnAttenteOld");

        // The prototypes are rebuilt with four named columns, which drops any others the old table
        // had.
        Exec("ALTER TABLE MouvementsType RENAME TO MouvementsTypeOld");
        Exec("CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT)");
        Exec("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) "
             "SELECT Tier, Instrument, Categorie, Banque FROM MouvementsTypeOld");
    }

    // 37. Only the base that sorts last among several drops the prototypes whose third party is
    // gone.
    void PrototypesOfVanishedThirdParties()
    {
        // The size is tested first, because Last() must not be called on an empty list. The path
        // is compared as text, so it must be written the way the list writes it. With a single
        // base the prototypes are kept.
        const wxArrayString& files = context_.annualBaseFiles;
        if (files.size() < 2 || path_ != files.Last())
            return;
        // A set makes one lookup per prototype enough. Names are compared exactly, so another case
        // or accent counts as another third party.
        std::unordered_set<std::wstring> known;
        for (const auto& row : Rows("SELECT Tier FROM Tiers"))
            known.insert(row[0].ToStdWstring());
        for (const auto& row : Rows("SELECT Tier FROM MouvementsType")) {
            // Deletes by name, so the first hit removes all prototypes of that third party, and
            // repeated names in the list then delete nothing.
            if (!known.count(row[0].ToStdWstring()))
                Exec("DELETE FROM MouvementsType WHERE Tier=?", {row[0]});
        }
    }

    wxSQLite3Database& base_;
    const wxString path_;
    // Held by reference, as is the base, so both must outlive the object. That holds in
    // UpgradeAnnualBase, where the object lasts for one statement.
    const AnnualUpgradeContext& context_;
    // Indexed by Probe. ProbeMovements fills it once, and step 27 later sets two entries itself.
    bool probes_[kProbeCount] = {};
    bool movementsFixed_ = false;
};

} // namespace

// Expects a base that is open for writing. It reports failure by letting the exception through
// after the transaction has been undone; InitDB is where it becomes an outcome with a message.
void UpgradeAnnualBase(wxSQLite3Database& base, const wxString& path, const AnnualUpgradeContext& context)
{
    Upgrade(base, path, context).Run();
}

// Makes sure the base at path exists and is current, leaving connection open on it after a
// creation or an upgrade. The two early returns leave connection as it was. context is not const,
// because a creation records the program's version in it.
BaseOutcome InitDB(AnnualUpgradeContext& context, const wxString& path, wxSQLite3Database& connection)
{
    const bool missing = !BaseFileExists(path); // an empty file left by a crash is no base
    // With equal versions no step could have anything new to do, so the file is not opened. A
    // missing file goes on whatever the versions say.
    if (!missing && context.baseVersion == context.programVersion)
        return BaseOutcome();
    // A file whose name without extension is exactly the base word is left out of the upgrade.
    if (!missing && wxFileName(path).GetName() == context.baseWord)
        return BaseOutcome();
    wxString cause; // the database's own words, shown after the fixed text
    try {
        if (missing) {
            if (!BaseFileExists(context.generalBaseFile) && context.openOrCreateGeneralBase)
                context.openOrCreateGeneralBase();
            // The connection may still be open on another base, and it has to be closed before it
            // can be opened on this one.
            if (connection.IsOpen())
                connection.Close();
            // A failed creation carries its own text.
            BaseOutcome created = CreateAnnualBase(path, context.translator);
            // Returns before the version is recorded, so the next call sees an old version and a
            // missing file and tries the creation again.
            if (!created)
                return created;
            context.baseVersion = context.programVersion;
            connection.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            return BaseOutcome();
        }
        if (connection.IsOpen())
            connection.Close();
        // Opened without the create flag: this path never makes a base.
        connection.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // Lets a statement wait for another connection's lock for a while instead of failing at
        // once, which would undo the whole upgrade.
        connection.SetBusyTimeout(kBaseBusyTimeoutMs);
        UpgradeAnnualBase(connection, path, context);
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        cause = DescribeBaseError(e);
    } catch (const std::exception& e) {
        cause = wxString::FromUTF8(e.what());
    }
    // The transaction guard has rolled back by now.
    if (connection.IsOpen())
        connection.Close();
    // The cause follows after a blank line, and an empty one adds nothing, so the message does not
    // end in blank lines.
    return BaseOutcome::Failed(InitDBFailureText(path) + (cause.empty() ? wxString() : "\n\n" + cause));
}

wxString InitDBFailureText(const wxString& path)
{
    // The star marks the place of the path, so a translation can put it wherever its sentence
    // needs it.
    wxString text = wxGetTranslation("InitDB *");
    // Once: a path may hold a star of its own.
    text.Replace("*", path, false);
    return text;
}
