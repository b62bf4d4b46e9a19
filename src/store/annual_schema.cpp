// The annual base as created: tables in creation order, then the default rows.
#include "store/annual_schema.h"

#include <exception>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/account_types.h"
#include "store/base_file.h"
#include "store/base_transaction.h"

namespace {

// Builds a new annual base in one go: the tables of this list come first, then the indexes, the
// default rows and whatever the caller adds, all in one transaction inside the builder handed to
// CreateBaseFile. The order matters because the indexes and the prepared inserts name tables that
// must already exist. Account types and instruments each get a row in their own table and a pair
// in DBTerms, whose display half comes from the translator. CreateAnnualIndexes also serves bases
// that are being upgraded, so its statements accept a base that already has the indexes.
const char* const kAnnualTables[] = {
    "CREATE TABLE Banks (Name TEXT UNIQUE NOT NULL)",
    "CREATE TABLE Budget (Categorie TEXT, Montant INT, DebitCredit TEXT)",
    "CREATE TABLE Categories (Categorie TEXT UNIQUE NOT NULL)",
    "CREATE TABLE CompositeAccounts (CompositeAccount TEXT UNIQUE NOT NULL)",
    "CREATE TABLE CompositeCategories (CompositeCategorie TEXT UNIQUE NOT NULL)",
    "CREATE TABLE CompositeTiers (CompositeTier TEXT UNIQUE NOT NULL)",
    "CREATE TABLE ComptesCourants (Compte TEXT UNIQUE NOT NULL, SoldeInitial INT, CardCutoffDay TEXT, "
    "CardDebitDay TEXT, RANK INT, Type TEXT, Etablissement TEXT, NumeroDeCompte TEXT, SoldeReel TEXT, "
    "Modifiable TEXT, Matched TEXT, JourReleve TEXT, RankInstrument INT DEFAULT '1', "
    "RankDateOperation INT DEFAULT '2', RankMontant INT DEFAULT '3', MajLifeInsurance TEXT, "
    "RankDateComptabilisation INT DEFAULT '0', MonthStartOfExercise INT DEFAULT '1', "
    "MonthEndOfExercise INT DEFAULT '12', NCarte TEXT DEFAULT 'N', NumGL TEXT DEFAULT 'N', "
    "AuthorizedLimit INT DEFAULT '0')",
    "CREATE TABLE ComptesTitres (Compte TEXT UNIQUE NOT NULL, Etablissement TEXT, NumeroDeCompte TEXT, "
    "Matched TEXT, Type TEXT, Modifiable TEXT, Rank INT, CompteAssocie TEXT, DerniereEvaluation INT, "
    "DateDerniereEvaluationJJMMAAAA TEXT)",
    "CREATE TABLE ComptesConsolides (CompteConsolide TEXT UNIQUE NOT NULL, RankDateOperation INT DEFAULT '0', "
    "RankDateComptabilisation INT DEFAULT '1', RankInstrument INT DEFAULT '2', RankMontant INT DEFAULT '3')",
    "CREATE TABLE DBTerms (en TEXT UNIQUE NOT NULL, fr TEXT)",
    "CREATE TABLE Instruments (Instrument TEXT UNIQUE NOT NULL, Sens TEXT, Display TEXT, Checking TEXT, "
    "'Checking Pro' TEXT, 'Life Insurance' TEXT, Savings TEXT, Stocks TEXT, Loan TEXT)",
    "CREATE TABLE MostUsedTiers (Tier TEXT, Count INT)",
    "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, "
    "DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, "
    "Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT, ReportDateOp TEXT DEFAULT '')",
    "CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, "
    "DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, "
    "Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)",
    "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateOperation DATE, Operation TEXT, "
    "Titre TEXT, Nombre INT, CoutTitres INT, Frais INT, Cours DOUBLE, Categorie TEXT, Rapprochement TEXT, "
    "Note TEXT)",
    "CREATE TABLE MouvementsType (Tier TEXT, Instrument TEXT, Categorie TEXT, Banque TEXT)",
    "CREATE TABLE PresentationReleve (Compte TEXT, Instrument TEXT, Rank INT)",
    "CREATE TABLE QuickenTransactionCodes (CodeQuicken TEXT UNIQUE NOT NULL, CodeRV TEXT)",
    "CREATE TABLE Tiers (Tier TEXT UNIQUE NOT NULL, InfoDivers TEXT, NCarte INT DEFAULT '')",
    "CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT)",
    "CREATE TABLE TypesDeCompte (TypeDeCompte TEXT UNIQUE NOT NULL)",
    "CREATE TABLE CartesDeCredit (Carte TEXT UNIQUE NOT NULL, Compte TEXT)",
};

// Each of these names also becomes an English key in DBTerms, as do the instrument names below.
// DBTerms.en is UNIQUE, so a name that stood in both lists would make the second insert fail and
// with it the whole creation.
const char* const kAccountTypes[] = {kLoanType, kCheckingType, kCheckingProType, kSavingsType, kLifeInsuranceType, kStocksType};

// Instrument, Sens, Display, then the flags for Checking, Checking Pro, Life Insurance, Savings,
// Stocks and Loan. "Year-end value" precedes "Withdrawal" on purpose.
const char* const kInstruments[][9] = {
    {"Advance", "D", "Y", "N", "N", "Y", "N", "N", "N"},
    {"Buy", "C", "Y", "N", "N", "N", "N", "Y", "N"},
    {"Buy up", "D", "Y", "N", "N", "Y", "N", "N", "N"},
    {"Card refund", "C", "Y", "Y", "Y", "N", "N", "N", "N"},
    {"Check", "D", "Y", "Y", "Y", "N", "N", "N", "N"},
    {"Client card", "C", "Y", "N", "Y", "N", "N", "N", "N"},
    {"Client check", "C", "Y", "N", "Y", "N", "N", "N", "N"},
    {"Debit card", "D", "Y", "Y", "Y", "N", "N", "N", "N"},
    {"Deposit Check or Cash", "C", "Y", "Y", "N", "N", "Y", "N", "N"},
    {"Deposit cash", "C", "Y", "N", "Y", "N", "Y", "N", "N"},
    {"Deposit check", "C", "Y", "N", "Y", "N", "Y", "N", "N"},
    {"Direct debit", "D", "Y", "Y", "Y", "N", "N", "N", "Y"},
    {"Dividends", "C", "Y", "N", "N", "N", "N", "Y", "N"},
    {"New funds deposited", "C", "N", "N", "N", "N", "Y", "N", "N"},
    {"No-cost shares addition", "C", "Y", "N", "N", "N", "N", "Y", "N"},
    {"No-cost shares withdrawal", "D", "Y", "N", "N", "N", "N", "Y", "N"},
    {"Reimbursement of advance", "D", "N", "N", "N", "N", "Y", "N", "N"},
    {"Sell", "D", "Y", "N", "N", "N", "N", "Y", "N"},
    {"Transfer received", "C", "Y", "Y", "Y", "Y", "Y", "N", "Y"},
    {"Transfer sent", "D", "Y", "Y", "Y", "Y", "Y", "N", "Y"},
    {"Update value", "C", "Y", "N", "N", "Y", "N", "N", "N"},
    {"Year-end value", "C", "Y", "N", "N", "Y", "N", "N", "N"},
    {"Withdrawal", "D", "Y", "Y", "Y", "N", "Y", "N", "N"},
};

// Fills three tables with three statements that are prepared once and reused for each row. The
// tables must exist before the call, since SQLite resolves their names when a statement is
// prepared.
void InsertDefaultRows(wxSQLite3Database& base, const TermTranslator& translator)
{
    wxSQLite3Statement type = base.PrepareStatement("INSERT INTO TypesDeCompte (TypeDeCompte) VALUES (?)");
    wxSQLite3Statement term = base.PrepareStatement("INSERT INTO DBTerms (en,fr) VALUES (?,?)");
    // The flag columns whose names hold a blank are quoted. The nine placeholders follow the
    // column order of kInstruments, so a new column has to be added to the table, to this list and
    // to every row together.
    wxSQLite3Statement instrument = base.PrepareStatement(
        "INSERT INTO Instruments (Instrument, Sens, Display, Checking, 'Checking Pro', 'Life Insurance', "
        "Savings, Stocks, Loan) VALUES (?,?,?,?,?,?,?,?,?)");
    // Stores the English word as the key and its translation as the display term. SQLite accepts
    // new values only on a statement that has been reset, hence the reset after the insert.
    auto insertTerm = [&](const wxString& english) {
        term.Bind(1, english);
        term.Bind(2, TranslateTerm(translator, english));
        term.ExecuteUpdate();
        term.Reset();
    };
    for (const char* accountType : kAccountTypes) {
        type.Bind(1, wxString(accountType));
        type.ExecuteUpdate();
        type.Reset();
        insertTerm(accountType);
    }
    for (const auto& row : kInstruments) {
        // Placeholders count from 1 and array columns from 0. For "Direct debit" the last flag,
        // Loan, is column 8 with the value "Y" and goes to placeholder 9.
        for (int column = 0; column < 9; ++column)
            instrument.Bind(column + 1, wxString(row[column]));
        instrument.ExecuteUpdate();
        instrument.Reset();
        // Column 0 is the instrument's name, the one text of the row that is shown translated; the
        // direction and the flags are stored as they are.
        insertTerm(row[0]);
    }
}

} // namespace

// IF NOT EXISTS lets the same call serve a new base and repeated upgrades. SQLite drops a table's
// indexes along with the table, so an upgrade that rebuilds a movement table has to call this
// after the rebuild.
void CreateAnnualIndexes(wxSQLite3Database& base)
{
    // Compte comes first because SQLite can then go straight to one account and walk its rows by
    // date; with the date first, a search for one account would pass through the others' rows.
    base.ExecuteUpdate("CREATE INDEX IF NOT EXISTS PendingByAccountAndDate ON MouvementsEnAttente (Compte, DateOperation)");
    // Card rows alone: only a query naming both card instruments can use it, so no other reader
    // of Mouvements changes its plan or the order of its rows.
    base.ExecuteUpdate("CREATE INDEX IF NOT EXISTS CardRowsByAccountAndDate ON Mouvements (Compte, DateOperation) "
                       "WHERE Instrument IN ('Card debit', 'Card credit')");
}

BaseOutcome CreateAnnualBase(const wxString& path, const TermTranslator& translator,
                             const std::function<void(wxSQLite3Database&)>& alsoInside)
{
    // Made aside and renamed into place: a crash leaves no half-made base, and an empty file left
    // by an earlier crash is replaced. A failure leaves path as it was.
    wxString error;
    const bool created = CreateBaseFile(
        path,
        [&translator, &alsoInside](wxSQLite3Database& base) {
            // An exception from a statement below or from alsoInside leaves this scope before
            // Commit, so a base with part of its tables is not committed.
            BaseTransaction transaction(base);
            for (const char* table : kAnnualTables)
                base.ExecuteUpdate(table);
            CreateAnnualIndexes(base);
            InsertDefaultRows(base, translator);
            // Calling an empty std::function throws, and empty is the default of the parameter.
            // The caller's rows go in before the commit, when the tables and default rows can
            // already be read.
            if (alsoInside)
                alsoInside(base);
            transaction.Commit();
        },
        error);
    // The message has three parts: the translated sentence, the path after a blank line, and the
    // cause that CreateBaseFile put in error.
    if (!created)
        return BaseOutcome::Failed(CatalogueTranslation("Creation of annual database failed") + "\n\n" + path + "\n" +
                                   error);
    return BaseOutcome();
}
