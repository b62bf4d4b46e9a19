// The writes of the account editor and the accounts management.
#include "refdata/account_save.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>

#include <wx/wxsqlite3.h>

#include "refdata/account_form_rules.h"
#include "refdata/account_ranks.h"
#include "store/account_rename.h"
#include "store/account_rows.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/base_transaction.h"
#include "store/base_error.h"
#include "store/reference_lists.h"
#include "store/rename_propagation.h"

namespace {

// A statement with every value bound in order.
int Run(wxSQLite3Database& base, const wxString& sql, std::initializer_list<wxString> values)
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    // SQLite numbers its parameters from 1. The values are bound as text, the first one to the
    // first "?", so their order must be that of the marks in the SQL.
    int index = 1;
    for (const wxString& value : values)
        statement.Bind(index++, value);
    return statement.ExecuteUpdate();
}

// Tells whether the query finds at least one row once its single "?" holds the value. No column is
// read, which is why the callers select a bare 1.
bool HasRow(wxSQLite3Database& base, const wxString& sql, const wxString& value)
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    statement.Bind(1, value);
    wxSQLite3ResultSet rows = statement.ExecuteQuery();
    return rows.NextRow();
}

// A NULL column reads as an empty string. The change lists thus see no difference between NULL and
// an empty form field, and leave such a column alone.
wxString Column(wxSQLite3ResultSet& row, const char* name)
{
    const int index = row.FindColumnIndex(name);
    return index >= 0 ? row.GetAsString(index) : wxString();
}

// NULL and empty text mean "no amount", which is not the same as zero. CurrentAccountChanges
// relies on it: an optional without a value differs from every Money, so an amount of 0 is still
// written into a column that held none.
std::optional<Money> AmountColumn(wxSQLite3ResultSet& row, const char* name)
{
    const int index = row.FindColumnIndex(name);
    if (index < 0 || row.IsNull(index) || row.GetAsString(index).empty())
        return std::nullopt;
    return StoredMoney(row, index);
}

// One "Column=?" item of an UPDATE with its value: a text, or an amount bound as its cents.
struct Change {
    // Which constructor is used decides the binding: RunUpdate looks at amount first and takes
    // text only when amount has no value. An empty text is a real value here and empties the
    // column.
    Change(const wxString& column, const wxString& text) : column(column), text(text) {}
    Change(const wxString& column, Money amount) : column(column), amount(amount) {}

    // RunUpdate puts this into the SQL text as it is, so it must be a fixed column name and not
    // something the user typed.
    wxString column;
    wxString text;
    std::optional<Money> amount;
};

// Writes all the changes with one UPDATE. Changes to Currency and NumGL give "UPDATE
// ComptesCourants SET Currency=?, NumGL=? WHERE Compte=?", with the name as parameter 3. The list
// must hold at least one change, as an empty SET is a syntax error: the callers either return
// early on an empty list or put Compte in it.
void RunUpdate(wxSQLite3Database& base, const char* table, const std::vector<Change>& changes,
               const wxString& whereName)
{
    wxString sql = wxString("UPDATE ") + table + " SET ";
    for (size_t i = 0; i < changes.size(); ++i)
        sql += (i ? ", " : "") + changes[i].column + "=?";
    sql += " WHERE Compte=?";
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    int index = 1;
    for (const Change& change : changes) {
        if (change.amount)
            BindMoney(statement, index++, *change.amount);
        else
            statement.Bind(index++, change.text);
    }
    // After the loop index is one past the last change, which is the place of the "?" in WHERE.
    // The row is found by the name it has before the UPDATE, so a rename passes the old name here
    // while Compte is among the changes.
    statement.Bind(index, whereName);
    statement.ExecuteUpdate();
}

// A name is taken when the caller's list or any account table already holds it.
bool IsNameInUse(wxSQLite3Database& base, const AccountLists& lists, const wxString& name)
{
    // The list is searched with exact case, so "Livret" does not block "livret" here. Without a
    // list the tables alone decide.
    if (lists.accounts && lists.accounts->Index(name, true) != wxNOT_FOUND)
        return true;
    for (const char* sql : {"SELECT 1 FROM TousLesComptes WHERE Compte = ?", "SELECT 1 FROM ComptesCourants WHERE Compte = ?",
                            "SELECT 1 FROM ComptesTitres WHERE Compte = ?"})
        if (HasRow(base, sql, name))
            return true;
    return false;
}

// Counts from the caller's list when there is one, without a query. The "::" calls the
// one-argument function declared outside this namespace.
int AccountCount(wxSQLite3Database& base, const AccountLists& lists)
{
    if (lists.accounts)
        return static_cast<int>(lists.accounts->size());
    return ::AccountCount(base);
}

// The rank that puts an account after every other: the usual rank, or one past the highest
// stored rank when earlier saves left that one taken.
int RankAtTheEnd(wxSQLite3Database& base, int usualRank)
{
    // With a usual rank of 5 and a highest stored rank of 7 the result is 8; with a highest of 4
    // it is 5. When no account has a rank the usual one stands.
    const std::optional<int> highest = HighestAccountRank(base);
    return highest ? std::max(usualRank, *highest + 1) : usualRank;
}

// The text CardDebitDay stores for what the form holds. The month-end tick wins over a typed day.
// An empty day stays empty unless the cutoff day means an immediate debit. The insert and the
// comparison with the stored column both go through here, so that an untouched card does not look
// changed.
wxString CardDebitValue(const CardDayTexts& card)
{
    if (card.debitMonthEnd)
        return "99";
    // A card debited at once has no debit day: 0 says so.
    if (card.debitDay.empty() && IsImmediateCardDebit(card.cutoffDay))
        return "0";
    return card.debitDay;
}

// The month-end tick wins over a typed day here too. Clearing a stored day of 15 gives "0", which
// differs from "15" and so gets written.
wxString StatementValue(const StatementDayText& statement)
{
    if (statement.monthEnd)
        return "99";
    return statement.day.empty() ? wxString("0") : statement.day;
}

// The changed columns of a current account, in the order the rule lists them.
std::vector<Change> CurrentAccountChanges(const AccountSaveRequest& request, bool& currencyChanged)
{
    const AccountForm& f = request.form;
    const StoredAccount& s = request.stored;
    std::vector<Change> changes;
    // Texts are compared character by character: "5" against a stored "05" counts as a change.
    const auto add = [&changes](const char* column, const wxString& value, const wxString& stored) {
        if (value != stored)
            changes.emplace_back(column, value);
    };
    // An amount the column lacks is written, as a changed one is.
    const auto addAmount = [&changes](const char* column, Money value, const std::optional<Money>& stored) {
        if (value != stored)
            changes.emplace_back(column, value);
    };
    addAmount("SoldeInitial", f.amounts.initialBalance, s.soldeInitial);
    // Reported apart from the list because TousLesComptes has a Currency column as well, which the
    // callers must then update along with ComptesCourants.
    currencyChanged = f.identity.currency != s.currency;
    add("Currency", f.identity.currency, s.currency);
    addAmount("AuthorizedLimit", f.amounts.authorizedLimit, s.authorizedLimit);
    add("CardCutoffDay", f.card.cutoffDay, s.cardCutoffDay);
    add("CardDebitDay", CardDebitValue(f.card), s.cardDebitDay);
    add("JourReleve", StatementValue(f.statement), s.jourReleve);
    add("Etablissement", f.identity.bank, s.etablissement);
    add("RankInstrument", f.ranks.byInstrument, s.rankInstrument);
    add("RankDateOperation", f.ranks.byDate, s.rankDateOperation);
    add("RankMontant", f.ranks.byAmount, s.rankMontant);
    add("NumeroDeCompte", f.identity.number, s.numeroDeCompte);
    // Here the form's own changed flag decides, not a comparison with the stored value.
    if (f.ticks.activeChanged)
        changes.emplace_back("Modifiable", f.ticks.activeYes ? "Y" : "N");
    add("MonthStartOfExercise", f.months.start, s.monthStartOfExercise);
    add("MonthEndOfExercise", f.months.end, s.monthEndOfExercise);
    // A stored value that is neither "Y" nor "N", such as an empty one, differs from both and is
    // replaced at the next save, even if the user left the tick alone. The same holds for NumGL
    // below.
    add("NCarte", f.ticks.memberCards ? "Y" : "N", s.nCarte);
    add("NumGL", f.ticks.generalLedger ? "Y" : "N", s.numGL);
    return changes;
}

// Moves the share purchase and sale rows of one stocks account (its name is their third party)
// from the old associated current account to the new one.
void MoveShareRows(wxSQLite3Database& base, const AccountSaveRequest& request, const wxString& stocksName)
{
    // All four conditions must hold, so rows of the old associated account that name the stocks
    // account under another category stay where they are. The caller passes the name that Tier
    // holds at that moment.
    Run(base,
        "UPDATE Mouvements SET Compte = ? WHERE Compte = ? AND Tier = ? AND (Categorie = ? OR Categorie = ?)",
        {request.form.identity.associatedAccount, request.stored.compteAssocie, stocksName, request.sharesBought,
         request.sharesSold});
}

// Runs the displayed exercise's writes of a rename and carries the new name into the other
// exercises of the folder, all or nothing. False, with the outcome in result, when it did not happen.
bool RenameInEveryExercise(wxSQLite3Database& base, const AccountSaveRequest& request, const wxString& oldName,
                           AccountSaveResult& result, const std::function<void()>& displayedWrite)
{
    // No transaction is opened here, nor in the callers' displayedWrite: the writes run under the
    // control of RenameAccountInExercises. A request without baseFiles passes an empty list of
    // files.
    const AccountRenameResult renamed =
        RenameAccountInExercises(base, request.baseFiles ? *request.baseFiles : wxArrayString(), oldName,
                                 request.form.identity.name, displayedWrite, request.baseWord);
    if (renamed.outcome == AccountRenameOutcome::Done)
        return true;
    // A taken name is kept apart so that it can be told from a failure. Every other outcome except
    // Done counts as Failed.
    result.outcome = renamed.outcome == AccountRenameOutcome::NameTaken ? SaveOutcome::NameTaken : SaveOutcome::Failed;
    result.failure = renamed.failure;
    return false;
}

// Overwrites the entry in place. The position matters for accounts, whose entries match those of
// accountTypes index by index. An absent list or an unknown name changes nothing.
void ReplaceName(std::optional<wxArrayString>& list, const wxString& oldName, const wxString& newName)
{
    if (!list)
        return;
    const int index = list->Index(oldName, true);
    if (index != wxNOT_FOUND)
        (*list)[index] = newName;
}

// For the lists that have no companion list. A name in accounts goes through RemoveAccount
// instead, which keeps accountTypes in step.
void RemoveName(std::optional<wxArrayString>& list, const wxString& name)
{
    if (!list)
        return;
    const int index = list->Index(name, true);
    if (index != wxNOT_FOUND)
        list->RemoveAt(index);
}

// Removes an account from accounts and its type at the same place from accountTypes.
void RemoveAccount(AccountLists& lists, const wxString& name)
{
    if (!lists.accounts)
        return;
    const int index = lists.accounts->Index(name, true);
    if (index == wxNOT_FOUND)
        return;
    // The index was found before the removal, so it still points at the matching type: removing
    // the second of three accounts removes the second of three types. The size test covers a type
    // list shorter than the accounts.
    lists.accounts->RemoveAt(index);
    if (lists.accountTypes && static_cast<size_t>(index) < lists.accountTypes->size())
        lists.accountTypes->RemoveAt(index);
}

// Adds to both lists, so that the name and its type share the last index. The last place also
// agrees with the rank RankAtTheEnd gives a new account.
void AppendAccount(AccountLists& lists, const wxString& name, const wxString& type)
{
    if (lists.accounts)
        lists.accounts->push_back(name);
    if (lists.accountTypes)
        lists.accountTypes->push_back(type);
}

// Adds the account to ComptesTitres and to the list of all accounts in one transaction. The
// caller's lists are copied and extended only after the commit, so the result shows the new
// account only once it is stored.
AccountSaveResult SaveNewStocks(wxSQLite3Database& base, const AccountSaveRequest& request, const AccountLists& lists)
{
    AccountSaveResult result;
    const AccountForm& f = request.form;
    if (IsNameInUse(base, lists, f.identity.name)) {
        result.outcome = SaveOutcome::NameTaken;
        return result;
    }
    // The value only has to lie above all the others, since the renumbering brings it down to the
    // next free place. With three accounts ranked 0 to 2 it is 4 here and 3 after
    // RenumberAccountRanks.
    const int rank = RankAtTheEnd(base, AccountCount(base, lists) + 1);
    BaseTransaction transaction(base);
    // A new stocks account starts modifiable, unmatched and without a valuation, whatever the
    // form's ticks say.
    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO ComptesTitres (Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank, CompteAssocie, "
        "DerniereEvaluation, DateDerniereEvaluationJJMMAAAA) VALUES (?, ?, ?, 'N', ?, 'Y', ?, ?, '', '')");
    insert.Bind(1, f.identity.name);
    insert.Bind(2, f.identity.bank);
    insert.Bind(3, f.identity.number);
    insert.Bind(4, request.accountType);
    insert.Bind(5, rank);
    insert.Bind(6, f.identity.associatedAccount);
    insert.ExecuteUpdate();
    ListAccount(base, f.identity.name, request.accountType, rank);
    // The renumbering takes its accounts from TousLesComptes alone, so the new one must be listed
    // first. It must also precede the commit, so that no gap in the ranks gets stored.
    RenumberAccountRanks(base);
    transaction.Commit();

    result.lists = lists;
    if (result.lists.stockAccounts)
        result.lists.stockAccounts->push_back(f.identity.name);
    AppendAccount(result.lists, f.identity.name, request.accountType);
    result.outcome = SaveOutcome::Saved;
    result.accountName = f.identity.name;
    result.newStocksName = f.identity.name;
    result.newStocksTypeText = f.identity.typeText;
    return result;
}

// Only the columns that differ from the stored account are listed. An empty result tells
// SaveStocksSameName that there is nothing to write.
std::vector<Change> StocksChanges(const AccountSaveRequest& request)
{
    const AccountForm& f = request.form;
    const StoredAccount& s = request.stored;
    std::vector<Change> changes;
    if (f.identity.bank != s.etablissement)
        changes.emplace_back("Etablissement", f.identity.bank);
    if (f.identity.number != s.numeroDeCompte)
        changes.emplace_back("NumeroDeCompte", f.identity.number);
    if (f.identity.associatedAccount != s.compteAssocie)
        changes.emplace_back("CompteAssocie", f.identity.associatedAccount);
    // Counts as a change only against a stored "Y" or "N"; any other stored value is left out of
    // the comparison.
    if ((f.ticks.activeYes && s.modifiable == "N") || (!f.ticks.activeYes && s.modifiable == "Y"))
        changes.emplace_back("Modifiable", f.ticks.activeYes ? "Y" : "N");
    return changes;
}

// Updates the row in place. The name and the order stay, so it needs neither a name check nor a
// renumbering, and it returns no lists, which TakeAccountLists understands as "keep yours".
AccountSaveResult SaveStocksSameName(wxSQLite3Database& base, const AccountSaveRequest& request)
{
    AccountSaveResult result;
    const std::vector<Change> changes = StocksChanges(request);
    // This return also guards RunUpdate, which cannot build a statement from an empty list.
    if (changes.empty()) {
        result.outcome = SaveOutcome::Unchanged;
        result.accountName = request.form.identity.name;
        return result;
    }
    BaseTransaction transaction(base);
    RunUpdate(base, "ComptesTitres", changes, request.stored.compte);
    // The purchase and sale rows belong to the associated current account, so they must follow in
    // the same transaction when another one is chosen.
    if (request.form.identity.associatedAccount != request.stored.compteAssocie)
        MoveShareRows(base, request, request.stored.compte);
    // An existing stocks account stays modifiable.
    Run(base, "UPDATE ComptesTitres SET Modifiable='Y' WHERE Compte=?", {request.stored.compte});
    transaction.Commit();
    result.outcome = SaveOutcome::Saved;
    result.accountName = request.form.identity.name;
    return result;
}

// Writes every editable column instead of only the changed ones, and carries the new name along.
// The ranks need no renumbering, since no account is added, removed or moved.
AccountSaveResult SaveStocksRenamed(wxSQLite3Database& base, const AccountSaveRequest& request, const AccountLists& lists)
{
    AccountSaveResult result;
    const AccountForm& f = request.form;
    const wxString oldName = request.stored.compte;
    // This covers the displayed base and the caller's list only. RenameInEveryExercise can still
    // report the name as taken.
    if (IsNameInUse(base, lists, f.identity.name)) {
        result.outcome = SaveOutcome::NameTaken;
        return result;
    }
    // The row keeps its rank, its last valuation and its other columns.
    std::vector<Change> changes = {{"Compte", f.identity.name},
                                   {"Etablissement", f.identity.bank},
                                   {"NumeroDeCompte", f.identity.number},
                                   {"Modifiable", f.ticks.activeYes ? "Y" : "N"},
                                   {"CompteAssocie", f.identity.associatedAccount}};
    if (!RenameInEveryExercise(base, request, oldName, result, [&] {
            RunUpdate(base, "ComptesTitres", changes, oldName);
            Run(base, "UPDATE TousLesComptes SET Compte = ? WHERE Compte = ?", {f.identity.name, oldName});
            // The share rows are looked up by Tier under the old name, so this has to come before
            // RenameAccountReferences.
            if (f.identity.associatedAccount != request.stored.compteAssocie)
                MoveShareRows(base, request, oldName);
            RenameAccountReferences(base, oldName, f.identity.name);
        }))
        return result;

    result.lists = lists;
    ReplaceName(result.lists.stockAccounts, oldName, f.identity.name);
    ReplaceName(result.lists.accounts, oldName, f.identity.name); // same rank, same place
    result.outcome = SaveOutcome::Saved;
    result.accountName = f.identity.name;
    return result;
}

// Works as SaveNewStocks does, for ComptesCourants and with the amounts bound as Money. The result
// also hands back the bank, number, card days and initial balance of the new account.
AccountSaveResult SaveNewCurrent(wxSQLite3Database& base, const AccountSaveRequest& request, const AccountLists& lists)
{
    AccountSaveResult result;
    const AccountForm& f = request.form;
    if (IsNameInUse(base, lists, f.identity.name)) {
        result.outcome = SaveOutcome::NameTaken;
        return result;
    }
    // Ranks start at 0, so the count itself is the next free one: four accounts hold 0 to 3 and
    // the new one gets 4, or more if a higher rank is stored.
    const int rank = RankAtTheEnd(base, AccountCount(base, lists));
    BaseTransaction transaction(base);
    // SoldeReel, Modifiable and Matched are fixed to 'Y' in the middle of the values, so the bound
    // parameters and the columns do not run in parallel: JourReleve is the twelfth column but
    // parameter 9.
    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Rank, Type, Etablissement, "
        "NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, RankDateOperation, RankMontant, "
        "MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, Currency, AuthorizedLimit) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Y', 'Y', 'Y', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // The binds below follow the order of the "?" marks. A new column needs its name, its mark and
    // its bind at the same relative place, or the later values land in the wrong columns.
    int i = 1;
    insert.Bind(i++, f.identity.name);
    BindMoney(insert, i++, f.amounts.initialBalance);
    insert.Bind(i++, f.card.cutoffDay);
    insert.Bind(i++, CardDebitValue(f.card));
    insert.Bind(i++, rank);
    insert.Bind(i++, request.accountType);
    insert.Bind(i++, f.identity.bank);
    insert.Bind(i++, f.identity.number);
    insert.Bind(i++, f.statement.monthEnd ? wxString("99") : f.statement.day);
    insert.Bind(i++, f.ranks.byInstrument);
    insert.Bind(i++, f.ranks.byDate);
    insert.Bind(i++, f.ranks.byAmount);
    insert.Bind(i++, f.months.start);
    insert.Bind(i++, f.months.end);
    insert.Bind(i++, f.ticks.memberCards ? "Y" : "N");
    insert.Bind(i++, f.ticks.generalLedger ? "Y" : "N");
    insert.Bind(i++, f.identity.currency);
    BindMoney(insert, i++, f.amounts.authorizedLimit);
    insert.ExecuteUpdate();
    ListAccount(base, f.identity.name, request.accountType, rank, f.identity.currency);
    RenumberAccountRanks(base);
    transaction.Commit();

    result.lists = lists;
    if (result.lists.checkingAccounts)
        result.lists.checkingAccounts->push_back(f.identity.name);
    AppendAccount(result.lists, f.identity.name, request.accountType);
    result.outcome = SaveOutcome::Saved;
    result.accountName = f.identity.name;
    result.bank = f.identity.bank;
    result.accountNumber = f.identity.number;
    // This is the day as the form holds it, not the "99" or "0" that CardDebitValue may have
    // stored.
    result.cardDebitDay = f.card.debitDay;
    result.cardCutoffDay = f.card.cutoffDay;
    result.initialBalanceCents = f.amounts.initialBalance;
    return result;
}

// Writes the changed columns together with the new name, then carries the name into the references
// and the other exercises. A failed rename returns before result.lists is filled, so the caller's
// lists stay as they were.
AccountSaveResult SaveCurrentRenamed(wxSQLite3Database& base, const AccountSaveRequest& request,
                                     const AccountLists& lists)
{
    AccountSaveResult result;
    const AccountForm& f = request.form;
    // The old name comes from accountName, the same field ChooseSavePath compared with the form to
    // choose this path.
    const wxString oldName = request.accountName;
    if (IsNameInUse(base, lists, f.identity.name)) {
        result.outcome = SaveOutcome::NameTaken;
        return result;
    }
    bool currencyChanged = false;
    // The list may be empty at this point, when only the name changed. The Compte entry added
    // below makes sure RunUpdate has something to set.
    std::vector<Change> changes =
        CurrentAccountChanges(request, currencyChanged);
    // The renamed account keeps its rank, its place among the accounts; its other columns stay as
    // they are.
    changes.insert(changes.begin(), {"Compte", f.identity.name});

    // TousLesComptes takes only the name and, when it changed, the currency; the other changes
    // concern ComptesCourants alone.
    std::vector<Change> all = {{"Compte", f.identity.name}};
    if (currencyChanged)
        all.emplace_back("Currency", f.identity.currency);
    if (!RenameInEveryExercise(base, request, oldName, result, [&] {
            RunUpdate(base, "ComptesCourants", changes, oldName);
            RunUpdate(base, "TousLesComptes", all, oldName);
            RenameAccountReferences(base, oldName, f.identity.name);
        }))
        return result;

    AccountLists& changed = result.lists = lists;
    ReplaceName(changed.checkingAccounts, oldName, f.identity.name);
    ReplaceName(changed.accounts, oldName, f.identity.name); // same rank, same place
    if (changed.accounts && changed.accountTypes) {
        // The lookup uses the new name because ReplaceName has just put it in the list. Its index
        // gives the place of the type to refresh.
        const int index = changed.accounts->Index(f.identity.name, true);
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < changed.accountTypes->size())
            (*changed.accountTypes)[index] = request.accountType;
    }
    result.outcome = SaveOutcome::Saved;
    result.accountName = f.identity.name;
    result.initialBalanceCents = f.amounts.initialBalance;
    result.authorizedLimitCents = f.amounts.authorizedLimit;
    return result;
}

// Updates only the columns that changed, under the unchanged name. Ranks and lists are not
// touched.
AccountSaveResult SaveCurrentSameName(wxSQLite3Database& base, const AccountSaveRequest& request)
{
    AccountSaveResult result;
    const AccountForm& f = request.form;
    // Filled before the test for changes, so that the caller gets the name and both amounts with
    // an Unchanged outcome too.
    result.initialBalanceCents = f.amounts.initialBalance;
    result.authorizedLimitCents = f.amounts.authorizedLimit;
    result.accountName = f.identity.name;
    bool currencyChanged = false;
    const std::vector<Change> changes =
        CurrentAccountChanges(request, currencyChanged);
    if (changes.empty()) {
        result.outcome = SaveOutcome::Unchanged;
        return result;
    }
    BaseTransaction transaction(base);
    RunUpdate(base, "ComptesCourants", changes, request.stored.compte);
    if (currencyChanged)
        Run(base, "UPDATE TousLesComptes SET Currency=? WHERE Compte=?", {f.identity.currency, f.identity.name});
    transaction.Commit();
    result.outcome = SaveOutcome::Saved;
    return result;
}

} // namespace

// Loads the values that the change lists later compare with the form. When no row bears the name,
// the result comes back with found not set and nothing else filled in.
StoredAccount ReadStoredAccount(wxSQLite3Database& base, const wxString& name, bool stocks)
{
    StoredAccount stored;
    wxSQLite3Statement select = base.PrepareStatement(stocks ? "SELECT * FROM ComptesTitres WHERE Compte=?"
                                                             : "SELECT * FROM ComptesCourants WHERE Compte=?");
    select.Bind(1, name);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    if (!row.NextRow())
        return stored;
    stored.found = true;
    stored.compte = Column(row, "Compte");
    stored.type = Column(row, "Type");
    stored.etablissement = Column(row, "Etablissement");
    stored.numeroDeCompte = Column(row, "NumeroDeCompte");
    stored.modifiable = Column(row, "Modifiable");
    // The columns after this point belong to ComptesCourants, so a stocks account has to leave
    // here.
    if (stocks) {
        stored.compteAssocie = Column(row, "CompteAssocie");
        return stored;
    }
    stored.soldeInitial = AmountColumn(row, "SoldeInitial");
    stored.cardCutoffDay = Column(row, "CardCutoffDay");
    stored.cardDebitDay = Column(row, "CardDebitDay");
    stored.jourReleve = Column(row, "JourReleve");
    stored.rankInstrument = Column(row, "RankInstrument");
    stored.rankDateOperation = Column(row, "RankDateOperation");
    stored.rankMontant = Column(row, "RankMontant");
    stored.monthStartOfExercise = Column(row, "MonthStartOfExercise");
    stored.monthEndOfExercise = Column(row, "MonthEndOfExercise");
    stored.numGL = Column(row, "NumGL");
    stored.nCarte = Column(row, "NCarte");
    stored.currency = Column(row, "Currency");
    stored.authorizedLimit = AmountColumn(row, "AuthorizedLimit");
    return stored;
}

// The query sets no order, so callers should not take the sequence of names for the accounts'
// order.
wxArrayString ReadCurrentAccountNames(wxSQLite3Database& base)
{
    wxArrayString names;
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Compte FROM ComptesCourants");
    while (rows.NextRow())
        names.push_back(rows.GetAsString(0));
    return names;
}

wxArrayString ReadAccountTypes(wxSQLite3Database& base, bool withStocks)
{
    // The first parameter switches the filter off: bound to 1, the condition holds for every row;
    // bound to 0, only the types other than kStocksType pass.
    wxSQLite3Statement select =
        base.PrepareStatement("SELECT TypeDeCompte FROM TypesDeCompte WHERE ? OR TypeDeCompte != ?");
    select.Bind(1, withStocks ? 1 : 0);
    select.Bind(2, wxString(kStocksType));
    wxArrayString types;
    wxSQLite3ResultSet rows = select.ExecuteQuery();
    while (rows.NextRow())
        types.push_back(rows.GetAsString(0));
    return types;
}

// The type in the request comes first, then whether an account is being modified, then the name.
// The names are compared exactly, so a change from "livret" to "Livret" is a rename. Stocks
// accounts compare with the stored name, current accounts with accountName.
SavePath ChooseSavePath(const AccountSaveRequest& request)
{
    if (request.accountType == kStocksType) {
        if (!request.modify)
            return SavePath::NewStocks;
        return request.form.identity.name == request.stored.compte ? SavePath::StocksSameName : SavePath::StocksRenamed;
    }
    if (!request.modify)
        return SavePath::NewCurrent;
    return request.form.identity.name != request.accountName ? SavePath::CurrentRenamed : SavePath::CurrentSameName;
}

// Runs the one save that fits the request and turns a database exception into a Failed outcome
// with its description. Other kinds of exception pass through to the caller.
AccountSaveResult SaveAccount(wxSQLite3Database& base, const AccountSaveRequest& request, const AccountLists& lists)
{
    const SavePath path = ChooseSavePath(request);
    AccountSaveResult result;
    try {
        switch (path) {
        case SavePath::NewStocks: result = SaveNewStocks(base, request, lists); break;
        case SavePath::StocksSameName: result = SaveStocksSameName(base, request); break;
        case SavePath::StocksRenamed: result = SaveStocksRenamed(base, request, lists); break;
        case SavePath::NewCurrent: result = SaveNewCurrent(base, request, lists); break;
        case SavePath::CurrentRenamed: result = SaveCurrentRenamed(base, request, lists); break;
        case SavePath::CurrentSameName: result = SaveCurrentSameName(base, request); break;
        }
    } catch (const wxSQLite3Exception& e) {
        result = AccountSaveResult();
        result.outcome = SaveOutcome::Failed;
        result.failure = DescribeBaseError(e);
    }
    // Set after the try block, so that a failed save also tells which path it took.
    result.path = path;
    return result;
}

// Deletes an account according to its type and returns the lists without it. A consolidated
// account goes at once with its rows; the others are refused while transactions refer to them.
// Only a successful deletion returns lists, so the other outcomes leave the caller's as they are.
AccountDeletion DeleteAccount(wxSQLite3Database& base, const wxString& name, const AccountLists& lists)
{
    try {
        const wxString type = AccountTypeOf(base, name);
        if (type == kConsolidationType) {
            BaseTransaction transaction(base);
            // For "Foyer" this removes "Foyer" and "Foyer:Livret" but not "Foyer2", whose first
            // six characters are not "Foyer:". Comparing with substr instead of LIKE keeps a "%"
            // or "_" in a name from matching other accounts. ConsolidatedAccountRows selects by
            // the same rule.
            Run(base, "DELETE FROM ComptesConsolides WHERE CompteConsolide = ? OR substr(CompteConsolide, 1, length(?) + 1) = ? || ':'",
                {name, name, name});
            UnlistAccount(base, name);
            // Closes the gap the account leaves: deleting rank 1 of 0, 1, 2 leaves 0 and 2, which
            // become 0 and 1. It has to follow UnlistAccount, or the deleted account would still
            // count.
            RenumberAccountRanks(base);
            transaction.Commit();
            AccountDeletion deleted{DeleteOutcome::DeletedConsolidated, wxString(), lists};
            RemoveAccount(deleted.lists, name);
            return deleted;
        }
        // One row in one of these tables is enough to refuse. The test comes before the
        // transaction, so a refusal has written nothing.
        for (const char* sql : {"SELECT 1 FROM Mouvements WHERE Compte = ?", "SELECT 1 FROM MouvementsEnAttente WHERE Compte = ?",
                                "SELECT 1 FROM MouvementsTitres WHERE Compte = ?"})
            if (HasRow(base, sql, name))
                return {DeleteOutcome::HasTransactions, wxString(), AccountLists()};
        // Any type other than stocks is handled as a current account from here on; the
        // consolidated one has already returned.
        const bool stocks = type == kStocksType;
        BaseTransaction transaction(base);
        Run(base, stocks ? "DELETE FROM ComptesTitres WHERE Compte = ?" : "DELETE FROM ComptesCourants WHERE Compte = ?",
            {name});
        UnlistAccount(base, name);
        RenumberAccountRanks(base);
        transaction.Commit();
        AccountDeletion deleted{DeleteOutcome::Deleted, wxString(), lists};
        RemoveName(stocks ? deleted.lists.stockAccounts : deleted.lists.checkingAccounts, name);
        RemoveAccount(deleted.lists, name);
        return deleted;
    } catch (const wxSQLite3Exception& e) {
        return {DeleteOutcome::Failed, DescribeBaseError(e), AccountLists()};
    }
}

// Stores each name's place in order as its rank, in TousLesComptes and in the account's own table,
// and returns the lists rearranged to match. A database error gives no lists, and the caller's
// order then still stands.
std::optional<AccountLists> ApplyAccountOrder(wxSQLite3Database& base, const wxArrayString& order,
                                              const AccountLists& lists)
{
    try {
        BaseTransaction transaction(base);
        for (size_t rank = 0; rank < order.size(); ++rank) {
            const wxString& name = order[rank];
            const char* table = AccountTypeOf(base, name) == kStocksType ? "UPDATE ComptesTitres SET Rank = ? WHERE Compte = ?"
                                                                         : "UPDATE ComptesCourants SET Rank = ? WHERE Compte = ?";
            for (const char* sql : {table, "UPDATE TousLesComptes SET Rank = ? WHERE Compte = ?"}) {
                wxSQLite3Statement update = base.PrepareStatement(sql);
                update.Bind(1, static_cast<int>(rank));
                update.Bind(2, name);
                update.ExecuteUpdate();
            }
        }
        // Accounts absent from order keep their old rank and may tie with a new one. With order C,
        // A and an omitted B still at 1, C gets 0, and A and B share 1 until the renumbering
        // separates them by rowid.
        RenumberAccountRanks(base);
        transaction.Commit();
    } catch (const wxSQLite3Exception&) {
        return std::nullopt;
    }
    AccountLists ordered = lists;
    if (lists.accounts) {
        if (lists.accountTypes) {
            wxArrayString types;
            for (const wxString& name : order) {
                // The types are found through the old lists, where names and types still match by
                // index. Accounts A, B with types x, y and the order B, A give y, x. A name
                // without a known type gets an empty one, so that both lists keep the same length.
                const int index = lists.accounts->Index(name, true);
                types.push_back(index != wxNOT_FOUND && static_cast<size_t>(index) < lists.accountTypes->size()
                                    ? (*lists.accountTypes)[index]
                                    : wxString());
            }
            ordered.accountTypes = types;
        }
        ordered.accounts = order;
    }
    return ordered;
}

// Copies only the lists that are present. An absent list means "not changed" and leaves the kept
// one, whereas a present but empty list empties it.
void TakeAccountLists(AccountNameLists& kept, const AccountLists& given)
{
    const auto take = [](wxArrayString& copy, const std::optional<wxArrayString>& list) {
        if (list)
            copy = *list;
    };
    take(kept.accounts, given.accounts);
    take(kept.accountTypes, given.accountTypes);
    take(kept.checkingAccounts, given.checkingAccounts);
    take(kept.stockAccounts, given.stockAccounts);
}

wxArrayString ConsolidatedAccountRows(wxSQLite3Database& base, const wxString& name)
{
    wxArrayString rows;
    wxSQLite3ResultSet all = base.ExecuteQuery("SELECT CompteConsolide FROM ComptesConsolides");
    while (all.NextRow()) {
        const wxString row = all.GetAsString(0);
        // The colon is part of the prefix, so that "Foyer2" is not taken for a row of "Foyer".
        if (row == name || row.StartsWith(name + ":"))
            rows.push_back(row);
    }
    return rows;
}

// Keeps the displayed account if it still exists under exactly that name. After a deletion or a
// rename it falls back to the first account, or to an empty name when none is left.
wxString AccountToShowAfterManagement(const wxArrayString& accounts, const wxString& displayed)
{
    if (!displayed.empty() && accounts.Index(displayed, true) != wxNOT_FOUND)
        return displayed;
    return accounts.empty() ? wxString() : accounts[0];
}
