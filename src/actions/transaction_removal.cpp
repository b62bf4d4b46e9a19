// Removal, move, account-to-account, ungroup and Undo of list transactions, on whole stored rows.
#include "actions/transaction_removal.h"

#include <cstdlib>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "securities/average_price.h"
#include "store/amounts.h"
#include "store/base_error.h"
#include "store/base_transaction.h"
#include "store/general_join.h"
#include "store/instrument_names.h"
#include "store/money.h"
#include "store/money_rows.h"
#include "store/movement_rows.h"
#include "store/pending_posting.h"
#include "store/shares_table.h"
#include "store/text_dates.h"
#include "store/transfer_pair.h"
#include "store/validated_statement.h"
#include "store/card_usage.h"
#include "store/stocks_account.h"

namespace {

// The natures of a composite's rows, bound in this order where a condition lists them.
const char* const kCompositeNatures = "(?,?,?,?)";

// The cast makes the argument match %lld exactly, because int64_t is a plain long on some
// platforms and wxString::Format expects the type its format names.
wxString Number(int64_t number)
{
    return wxString::Format("%lld", static_cast<long long>(number));
}

// Only the two tables these commands touch are ever pasted into a statement.
const wxString& CheckedTable(const wxString& table)
{
    // A table name cannot be bound to a ? parameter, so it has to be pasted into the SQL text.
    // What gets pasted is one of these two constants, not the caller's string, and the comparison
    // is exact: another name, or the same name in another case, throws before a statement is
    // built.
    static const wxString movements = "Mouvements";
    static const wxString securities = "MouvementsTitres";
    if (table == movements)
        return movements;
    if (table == securities)
        return securities;
    throw std::invalid_argument("not a movement table");
}

// A value a condition is given: a text, or an amount, bound as its cents.
class Bound {
public:
    Bound(const wxString& text) : m_text(text) {}
    // Needed beside the wxString constructor: in a braced list the compiler applies one
    // user-defined conversion at most, so a const char* constant could not go through wxString to
    // become a Bound.
    Bound(const char* text) : m_text(text) {}
    Bound(Money amount) : m_amount(amount) {}

    void BindTo(wxSQLite3Statement& statement, int index) const
    {
        // The amount decides the kind. An empty text is still bound as a text, and a zero amount
        // is still bound as money, since the optional is then set.
        if (m_amount)
            BindMoney(statement, index, *m_amount);
        else
            statement.Bind(index, m_text);
    }

private:
    wxString m_text;
    std::optional<Money> m_amount;
};

// Binds the values to the ? marks from 1 upward, so the list must follow the order of the marks in
// the SQL. It may stop short of the last mark: RemoveShareTransfer binds three values here and
// adds the remaining ones itself from index 4.
void BindAll(wxSQLite3Statement& statement, std::initializer_list<Bound> values)
{
    int i = 0;
    for (const Bound& value : values)
        value.BindTo(statement, ++i);
}

// The current row of a result set, every column with its stored type.
WholeRow RowFrom(wxSQLite3ResultSet& rows, const wxString& table)
{
    WholeRow row;
    row.table = table;
    for (int i = 0; i < rows.GetColumnCount(); ++i) {
        WholeRow::Value value;
        value.column = rows.GetColumnName(i);
        // The stored type is kept beside the text so that InsertWhole can put the row back with
        // the same types. A NULL keeps an empty text and differs from an empty string by its kind
        // alone.
        switch (rows.GetColumnType(i)) {
        case WXSQLITE_INTEGER:
            value.kind = WholeRow::Kind::Integer;
            value.text = Number(rows.GetInt64(i).GetValue());
            break;
        case WXSQLITE_FLOAT:
            value.kind = WholeRow::Kind::Real;
            // Written with 17 decimals and a point whatever the locale, which is the form
            // ToCDouble reads back. A stored real of 1250 becomes "1250.00000000000000000", which
            // is why WholeRow::GetInt has a second way of parsing.
            value.text = wxString::FromCDouble(rows.GetDouble(i), 17);
            break;
        case WXSQLITE_NULL:
            value.kind = WholeRow::Kind::Null;
            break;
        default:
            value.kind = WholeRow::Kind::Text;
            value.text = rows.GetString(i);
            break;
        }
        row.values.push_back(value);
    }
    return row;
}

// Rows of the table matching the condition, every column with its stored type.
std::vector<WholeRow> ReadWhole(wxSQLite3Database& base, const wxString& table, const wxString& condition,
                                std::initializer_list<Bound> values)
{
    // The condition is pasted after WHERE as it stands, so it may carry its own ORDER BY and
    // LIMIT. Values belong in the list and reach the statement through ? marks.
    wxSQLite3Statement query = base.PrepareStatement("SELECT * FROM " + CheckedTable(table) + " WHERE " + condition);
    BindAll(query, values);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    std::vector<WholeRow> result;
    while (rows.NextRow())
        result.push_back(RowFrom(rows, table));
    return result;
}

// Gives the first match, or nothing. Where several rows could match, the callers end the condition
// with ORDER BY Ordinal LIMIT 1, so the lowest ordinal wins and the choice is the same on each
// run.
std::optional<WholeRow> ReadOne(wxSQLite3Database& base, const wxString& table, const wxString& condition,
                                std::initializer_list<Bound> values)
{
    std::vector<WholeRow> rows = ReadWhole(base, table, condition, values);
    if (rows.empty())
        return std::nullopt;
    return rows.front();
}

// Column names come from the stored row itself, read by SELECT *; they are quoted all the same.
void InsertWhole(wxSQLite3Database& base, const WholeRow& row)
{
    wxString columns, marks;
    for (const WholeRow::Value& value : row.values) {
        wxString name = value.column;
        // Inside a quoted SQL identifier a double quote is written twice: a column named a"b
        // becomes "a""b".
        name.Replace("\"", "\"\"");
        columns += (columns.empty() ? "\"" : ",\"") + name + "\"";
        marks += marks.empty() ? "?" : ",?";
    }
    wxSQLite3Statement insert =
        base.PrepareStatement("INSERT INTO " + CheckedTable(row.table) + " (" + columns + ") VALUES (" + marks + ")");
    // The second pass over the values must run in the same order as the first, since the n-th mark
    // belongs to the n-th column name. Each value is bound by its kind and not as text, so a NULL
    // comes back as NULL and an integer as an integer.
    int i = 0;
    for (const WholeRow::Value& value : row.values) {
        ++i;
        switch (value.kind) {
        case WholeRow::Kind::Null:
            insert.BindNull(i);
            break;
        case WholeRow::Kind::Integer: {
            long long number = 0;
            value.text.ToLongLong(&number);
            insert.Bind(i, wxLongLong(number));
            break;
        }
        case WholeRow::Kind::Real: {
            double number = 0;
            value.text.ToCDouble(&number);
            insert.Bind(i, number);
            break;
        }
        case WholeRow::Kind::Text:
            insert.Bind(i, value.text);
            break;
        }
    }
    insert.ExecuteUpdate();
}

// Returns how many rows went. It looks at the ordinal alone, without the account, so callers first
// find the row with the conditions that matter and then pass its ordinal.
int DeleteByOrdinal(wxSQLite3Database& base, const wxString& table, const wxString& ordinal)
{
    wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM " + CheckedTable(table) + " WHERE Ordinal=?");
    remove.Bind(1, ordinal);
    return remove.ExecuteUpdate();
}

// What a statement shows of a whole stored row of Mouvements.
MarkedRow MarkedRowOf(const WholeRow& row)
{
    MarkedRow shown;
    shown.ordinal = row.Get("Ordinal");
    shown.compte = row.Get("Compte");
    shown.date = row.Get("DateOperation");
    shown.tier = row.Get("Tier");
    shown.direction = row.Get("DebitCredit");
    shown.amount = Money(row.GetInt("Montant"));
    shown.mark = row.Get("Rapprochement");
    return shown;
}

// The refusal of taking those rows of Mouvements away, none when they may go.
std::optional<StatementRefusal> RemovalRefusal(const std::vector<WholeRow>& rows)
{
    std::vector<PlannedRowChange> changes;
    // Rows of MouvementsTitres are skipped, because the check works on the columns of Mouvements.
    // The empty second half of a change means that nothing stands in the row's place afterwards;
    // UndoRemoval uses the reverse, an empty first half, for a row that arrives.
    for (const WholeRow& row : rows)
        if (row.table == "Mouvements")
            changes.push_back({MarkedRowOf(row), std::nullopt});
    return RefusalOf(changes);
}

// An empty text matches nothing, even if the list held an empty word, so a row without a category
// is not taken for a grouped, dividend or trade row. The comparison is case-sensitive.
bool OneOf(const wxArrayString& words, const wxString& text)
{
    return !text.empty() && words.Index(text) != wxNOT_FOUND;
}

// Gives the English word and, when it differs, its translation, so that rows are recognised
// whether they were written in English or in the current language. Without a translation
// wxGetTranslation returns the word itself and the list has one entry.
wxArrayString Both(const char* english)
{
    wxArrayString words;
    words.Add(english);
    const wxString translated = wxGetTranslation(english);
    if (translated != english)
        words.Add(translated);
    return words;
}

// Reduces a stored row to what the balance functions need. The amount is made positive because the
// direction column says which way it counts; a caller that wants the reverse effect changes the
// direction, as AccountToAccount does.
BalanceRow Counted(const WholeRow& row)
{
    BalanceRow counted;
    counted.amount = Money(row.GetInt("Montant")).Magnitude();
    counted.direction = row.Get("DebitCredit");
    counted.mark = row.Get("Rapprochement");
    counted.operationDateAsStored = row.Get("DateOperation");
    counted.nature = row.Get("Nature");
    return counted;
}

// The case of the letter matters: a lone "r" is a tick, while a mark that starts with "R" is a
// validated one. Any other mark, the empty one included, leaves both counts as they are.
void CountMarkLeaving(DisplayFigures& figures, const wxString& mark)
{
    if (mark == "r")
        --figures.tickedCount;
    else if (mark.StartsWith("R"))
        --figures.validatedCount;
}

// A card row of the last 30 days leaving the account moves the card-usage figure.
void CountCardLeaving(DisplayFigures& figures, const WholeRow& row, const ListContext& context)
{
    const wxString instrument = row.Get("Instrument");
    const wxString date = row.Get("DateOperation");
    // Compared as the base's queries compare the stored text.
    if ((instrument == kCardDebit || instrument == kCardCredit) && date >= StoredDate(context.thirtyDaysBack) &&
        date <= StoredDate(context.today))
        figures.cardUsage = AdjustCardUsage(figures.cardUsage, row.Get("DebitCredit"), Money(row.GetInt("Montant")));
}

// The count and the average price of a securities row taken out (sign -1) or put back (sign 1).
// Returns whether anything was written.
bool WriteShareFigures(wxSQLite3Database& general, const WholeRow& securities, int sign)
{
    const wxString operation = securities.Get("Operation");
    const wxString share = securities.Get("Titre");
    const int64_t quantity = securities.GetInt("Nombre");
    // Shares that arrive without cost count as a purchase for the quantity, but further down they
    // carry a zero cost and zero fees into the average price. Withdrawals and sales change the
    // count alone.
    const bool purchase = operation == kBuy || operation == kNoCostSharesAddition;
    const bool counted = purchase || operation == kSell || operation == kNoCostSharesWithdrawal;
    if (!counted || quantity == 0)
        return false;
    if (purchase) {
        const bool paid = operation == kBuy;
        // Quantity, cost and fees all take the sign, so putting a purchase back passes the exact
        // opposite of what its removal passed.
        WriteAveragePrice(general, share, sign * quantity,
                          paid ? Money(securities.GetInt("CoutTitres")).Times(sign) : Money(),
                          paid ? Money(securities.GetInt("Frais")).Times(sign) : Money());
    }
    // Sales are stored with a negative quantity, so one formula serves both directions. With 20
    // shares held, removing a purchase of 10 gives 20 - 10 = 10, and removing a sale stored as -5
    // gives 20 + 5 = 25. Undo passes sign 1 and returns to 20 in both cases.
    WriteShareCount(general, share, ShareCount(general, share) + sign * quantity);
    return true;
}

} // namespace

// Column names are compared without regard to case, as SQLite does. A missing column and a NULL
// both give an empty string, so a caller that must tell them apart has to look at the kind in
// values.
wxString WholeRow::Get(const wxString& column) const
{
    for (const Value& value : values)
        if (value.column.CmpNoCase(column) == 0)
            return value.text;
    return wxString();
}

// Tries a whole number first, then a real one cut toward zero: "1250" and "1250.00000000000000000"
// both give 1250, and "12.7" gives 12. Missing, NULL and non-numeric values give 0, which callers
// treat as no amount or no quantity.
int64_t WholeRow::GetInt(const wxString& column) const
{
    const wxString text = Get(column);
    long long number = 0;
    if (text.ToLongLong(&number))
        return number;
    double real = 0;
    return text.ToCDouble(&real) ? static_cast<int64_t>(real) : 0;
}

// Builds the word lists that decide what kind of row a removal faces. They depend on the language
// in force when this runs, so they have to be built again after a change of language.
RemovalWords RemovalWords::Translated()
{
    RemovalWords words;
    words.groupedCategories = Both("Grouped debits");
    for (const wxString& word : Both("Grouped credits"))
        words.groupedCategories.Add(word);
    words.dividendsCategories.Add("Revenues:Dividends");
    // The category is a main and a sub category joined by a colon, each translated separately, so
    // Both cannot build it from a single word.
    const wxString dividends = wxGetTranslation("Revenues") + ":" + wxGetTranslation("Dividends");
    if (dividends != "Revenues:Dividends")
        words.dividendsCategories.Add(dividends);
    words.sharesBought = Both("Shares bought");
    words.sharesSold = Both("Shares sold");
    words.shareTransfer = Both("Account to account transfer");
    words.transferFeesNote = Both("Shares transfer");
    return words;
}

namespace {

// Inside the removal's transaction: the row itself, or a composite's summary and lines.
void RemoveOwnRows(wxSQLite3Database& annualBase, const wxString& ordinal, const ListContext& context,
                   const WholeRow& row, RemovalResult& result)
{
    if (result.composite) {
        // Its own rows only: the same reference in another account is another transaction.
        const wxString condition = wxString("Ordinal=? OR (Compte=? AND Note=? AND Nature IN ") +
                                   kCompositeNatures + ") ORDER BY Ordinal<>?, Ordinal";
        result.removed =
            ReadWhole(annualBase, "Mouvements", condition,
                      {ordinal, context.account, row.Get("Note"), kNatureGlobal, kNatureDetail, kNatureMulti,
                       kNatureSplit, ordinal});
        wxSQLite3Statement remove = annualBase.PrepareStatement(
            wxString("DELETE FROM Mouvements WHERE Ordinal=? OR (Compte=? AND Note=? AND Nature IN ") +
            kCompositeNatures + ")");
        BindAll(remove, {ordinal, context.account, row.Get("Note"), kNatureGlobal, kNatureDetail, kNatureMulti,
                         kNatureSplit});
        remove.ExecuteUpdate();
    } else {
        result.removed.push_back(row);
        DeleteByOrdinal(annualBase, "Mouvements", ordinal);
    }
}

// Inside the removal's transaction: what a plain row carries with it — a dividend's or a
// trade's securities row, or a transfer's other side.
void RemoveLinkedRows(wxSQLite3Database& annualBase, const wxString& mirrorOrdinal, const RemovalWords& words,
                      const WholeRow& row, RemovalResult& result)
{
    const wxString category = row.Get("Categorie");
    const wxString tier = row.Get("Tier");
    const wxString date = row.Get("DateOperation");
    const wxString montant = row.Get("Montant");
    // The cases exclude one another and the category is tested first, so a dividend or trade row
    // takes its securities row and does not reach the transfer case. When no counterpart is found
    // nothing more is deleted and linkedAccount stays unset; the chosen row still goes.
    if (!result.composite && OneOf(words.dividendsCategories, category)) {
        if (auto securities = ReadOne(annualBase, "MouvementsTitres",
                                      "Operation='Dividends' AND Compte=? AND DateOperation=? AND Dividends=? "
                                      "AND Titre=? ORDER BY Ordinal LIMIT 1",
                                      {tier, date, montant, row.Get("Note")})) {
            DeleteByOrdinal(annualBase, "MouvementsTitres", securities->Get("Ordinal"));
            result.securities.push_back(*securities);
            result.linkedAccount = tier;
        }
    } else if (!result.composite &&
               (OneOf(words.sharesBought, category) || OneOf(words.sharesSold, category))) {
        // The cash row's note is the quantity, a blank and the share.
        const wxString note = row.Get("Note");
        const wxString quantity = note.BeforeFirst(' ');
        const wxString share = note.AfterFirst(' ');
        // Seen from the cash side, money sent pays for shares bought. The note "10 ACME" gives
        // quantity "10" and share "ACME"; a purchase looks for 10 in the securities table and a
        // sale for "-10", because sales are stored negative.
        const bool bought = row.Get("Instrument") == kTransferSent;
        const wxString stored = bought ? quantity : "-" + quantity;
        if (auto securities = ReadOne(annualBase, "MouvementsTitres",
                                      "Compte=? AND DateOperation=? AND Operation=? AND Nombre=? AND Titre=? "
                                      "ORDER BY Ordinal LIMIT 1",
                                      {tier, date, bought ? kBuy : kSell, stored, share})) {
            DeleteByOrdinal(annualBase, "MouvementsTitres", securities->Get("Ordinal"));
            result.securities.push_back(*securities);
            result.linkedAccount = tier;
        }
    } else if (!result.composite && !mirrorOrdinal.empty()) {
        // The mirror is also appended to result.removed, so the statement check covers it and Undo
        // puts it back along with the row.
        if (auto mirror = ReadOne(annualBase, "Mouvements", "Ordinal=?", {mirrorOrdinal})) {
            DeleteByOrdinal(annualBase, "Mouvements", mirrorOrdinal);
            result.mirror = *mirror;
            result.removed.push_back(*mirror);
            result.linkedAccount = tier;
        }
    }
}

} // namespace

// Removes one row of the displayed account with whatever belongs to it, and returns the whole
// stored rows that UndoRemoval needs. Composite lines, the securities row or the transfer's other
// side go first, then the statement check runs on everything taken, then the share figures are
// corrected, and the commit comes last. The display figures are adjusted in memory after that, so
// a refusal or a failure leaves them equal to context.figures. A row that is not in the displayed
// account returns early, with result.row unset.
RemovalResult RemoveTransaction(wxSQLite3Database& annualBase, wxSQLite3Database* generalBase,
                                const wxString& ordinal, const ListContext& context, const RemovalWords& words,
                                bool cardStep)
{
    RemovalResult result;
    result.figures = context.figures;
    const std::optional<WholeRow> located =
        ReadOne(annualBase, "Mouvements", "Ordinal=? AND Compte=?", {ordinal, context.account});
    if (!located)
        return result;
    result.row = *located;
    const WholeRow& row = result.row;
    // A summary is recognised by its nature or by its category, so a grouped row without that
    // nature is still treated as a composite. Composites skip the transfer, dividend and trade
    // handling.
    result.composite = row.Get("Nature") == kNatureGlobal || OneOf(words.groupedCategories, row.Get("Categorie"));

    // The rows and the share figures commit together.
    std::optional<GeneralBaseJoin> general;
    if (generalBase)
        general.emplace(annualBase, *generalBase);
    bool generalOpen = false;
    try {
        BaseTransaction write(annualBase);
        // A transfer's other side is told while both sides are there.
        wxString mirrorOrdinal;
        if (!result.composite) {
            const std::optional<TransferRow> transfer = ReadTransferRow(annualBase, "main", "Mouvements", ordinal);
            if (transfer && IsTransferRow(annualBase, "main", *transfer)) {
                mirrorOrdinal = FindTransferMirror(annualBase, "main", "Mouvements", *transfer);
                // A transfer whose other side cannot be found is still removed; the other
                // account's name is reported so that the caller can tell the user.
                if (mirrorOrdinal.empty())
                    result.unmatchedTransfer = transfer->tier;
            }
        }
        RemoveOwnRows(annualBase, ordinal, context, row, result);
        RemoveLinkedRows(annualBase, mirrorOrdinal, words, row, result);
        // Rolled back, with nothing said to have gone, when a row was on a validated statement.
        if (const std::optional<StatementRefusal> refusal = RemovalRefusal(result.removed)) {
            RemovalResult refused;
            refused.outcome = ListCommandOutcome::Refused;
            refused.row = result.row;
            refused.figures = context.figures;
            refused.message = StatementRefusalMessage(*refusal);
            return refused;
        }

        // A general base is touched only when a securities row went with the cash row. When the
        // join could put both bases in one transaction, write.Commit() covers the figures too;
        // otherwise they stay open on their own connection and generalOpen asks for a second
        // commit below.
        if (general && !result.securities.empty()) {
            general->Start();
            generalOpen = !general->Joined();
            for (const WholeRow& securities : result.securities)
                WriteShareFigures(general->Writer(), securities, -1);
        }
        write.Commit();
    } catch (const wxSQLite3Exception& e) {
        if (general)
            general->Rollback();
        // The transaction object went out of scope before this handler ran, so the rows are back
        // in the base. The lists are emptied to match: an Undo fed from them would otherwise
        // insert rows that still exist.
        result.outcome = ListCommandOutcome::Failed;
        result.failure = DescribeBaseError(e);
        result.removed.clear();
        result.securities.clear();
        result.mirror.reset();
        result.unmatchedTransfer.clear();
        return result;
    }
    result.outcome = ListCommandOutcome::Done;
    // Reached with the rows already gone for good. If this second commit fails the removal stands
    // and only the count and the average price are stale, which is why the outcome is
    // FiguresFailed and the removed rows stay in the result.
    if (generalOpen) {
        try {
            general->Commit();
        } catch (const wxSQLite3Exception& e) {
            general->Rollback();
            result.outcome = ListCommandOutcome::FiguresFailed;
            result.failure = DescribeBaseError(e);
        }
    }

    // The balances shown belong to the displayed account, so a transfer's other side, which lies
    // in another account, must not be counted.
    for (const WholeRow& removed : result.removed)
        if (removed.Get("Compte") == context.account)
            BalancesAfterRemoval(result.figures.balances, Counted(removed), context.today);
    CountMarkLeaving(result.figures, row.Get("Rapprochement"));
    if (cardStep && !result.composite)
        CountCardLeaving(result.figures, row, context);
    result.redisplay = row.Get("Instrument") == kUpdateValue;
    return result;
}

// Reinserts the rows of an earlier removal under their original ordinals and reverses the share
// figures with sign 1. The statement check comes before the transaction, since the rows to come
// are known in advance. The general base is joined only when there are securities rows, so undoing
// a plain cash removal does not write to it. No display figures are returned.
UndoResult UndoRemoval(wxSQLite3Database& annualBase, wxSQLite3Database* generalBase,
                       const std::vector<WholeRow>& removed, const std::vector<WholeRow>& securities)
{
    std::optional<GeneralBaseJoin> general;
    if (generalBase && !securities.empty())
        general.emplace(annualBase, *generalBase);
    bool generalOpen = false;
    // A row put back on a statement validated since would change that statement.
    std::vector<PlannedRowChange> arrivals;
    for (const WholeRow& row : removed)
        if (row.table == "Mouvements")
            arrivals.push_back({std::nullopt, MarkedRowOf(row)});
    if (const std::optional<StatementRefusal> refusal = RefusalOf(arrivals))
        return {ListCommandOutcome::Refused, StatementRefusalMessage(*refusal)};
    try {
        BaseTransaction write(annualBase);
        for (const WholeRow& row : removed)
            InsertWhole(annualBase, row);
        for (const WholeRow& row : securities)
            InsertWhole(annualBase, row);
        if (general) {
            general->Start();
            generalOpen = !general->Joined();
            for (const WholeRow& row : securities)
                WriteShareFigures(general->Writer(), row, 1);
        }
        write.Commit();
    } catch (const wxSQLite3Exception& e) {
        if (general)
            general->Rollback();
        return {ListCommandOutcome::Failed, DescribeBaseError(e)};
    } catch (const std::exception&) {
        if (general)
            general->Rollback();
        return {ListCommandOutcome::Failed, wxString()};
    }
    // As in RemoveTransaction, separate bases commit one after the other, rows first. A failure
    // here leaves the rows restored and the figures as they were before the undo.
    if (generalOpen) {
        try {
            general->Commit();
        } catch (const wxSQLite3Exception& e) {
            general->Rollback();
            return {ListCommandOutcome::FiguresFailed, DescribeBaseError(e)};
        }
    }
    return {ListCommandOutcome::Done, wxString()};
}

namespace {

// The row of the displayed account that a move or an account-to-account may take, or why not.
std::optional<WholeRow> MovableRow(wxSQLite3Database& annualBase, const wxString& ordinal,
                                   const wxString& chosenAccount, const ListContext& context, MoveResult& result)
{
    const std::optional<WholeRow> row =
        ReadOne(annualBase, "Mouvements", "Ordinal=? AND Compte=?", {ordinal, context.account});
    if (!row)
        return std::nullopt;
    // Set before the refusals, so that a refused result still carries the row. A row that is not
    // found leaves result.row and the outcome untouched, which is how the callers' early return
    // tells the two cases apart.
    result.row = *row;
    if (chosenAccount.empty() || chosenAccount == context.account) {
        result.outcome = ListCommandOutcome::Refused;
        result.message = _("Choose an account other than the displayed one.");
        return std::nullopt;
    }
    const wxString nature = row->Get("Nature");
    // The parts of a composite are tied by account and note, so moving one alone would cut it off
    // from the others.
    if (nature == kNatureGlobal || nature == kNatureDetail || nature == kNatureMulti || nature == kNatureSplit) {
        result.outcome = ListCommandOutcome::Refused;
        result.message = _("A composite amount cannot be moved.");
        return std::nullopt;
    }
    return row;
}

} // namespace

// Hands a row to another account by changing its account column; the ordinal stays. For a transfer
// the other side must change too: if A's row names B and is moved to C, B's row has to name C. All
// checks come before the first update, so the returns inside the transaction leave nothing to
// restore. Afterwards the row counts as gone from the displayed account's figures.
MoveResult MoveTransaction(wxSQLite3Database& annualBase, const wxString& ordinal, const wxString& chosenAccount,
                           const ListContext& context)
{
    MoveResult result;
    result.figures = context.figures;
    const std::optional<WholeRow> row = MovableRow(annualBase, ordinal, chosenAccount, context, result);
    if (!row)
        return result;
    try {
        BaseTransaction write(annualBase);
        // A transfer moves as a pair: its other side names the new account.
        wxString mirror;
        const std::optional<TransferRow> transfer = ReadTransferRow(annualBase, "main", "Mouvements", ordinal);
        if (transfer && IsTransferRow(annualBase, "main", *transfer)) {
            // Moving A's side of a transfer with B into B would leave both sides in one account,
            // each naming that account as its counterpart.
            if (chosenAccount == transfer->tier) {
                result.outcome = ListCommandOutcome::Refused;
                result.message = _("A transfer cannot be moved into the account it is made with, '*'.");
                result.message.Replace("*", chosenAccount);
                return result;
            }
            mirror = FindTransferMirror(annualBase, "main", "Mouvements", *transfer);
            if (mirror.empty())
                result.unmatchedTransfer = transfer->tier;
        }
        // Neither the row nor its other side may leave or change a validated statement.
        std::vector<PlannedRowChange> changes;
        // Each change is given as the row before and the row after. Here only the account differs,
        // and for the other side below only the tier does.
        MarkedRow moved = MarkedRowOf(*row);
        moved.compte = chosenAccount;
        changes.push_back({MarkedRowOf(*row), moved});
        if (!mirror.empty())
            if (const std::optional<MarkedRow> side = ReadMarkedRow(annualBase, mirror)) {
                MarkedRow renamed = *side;
                renamed.tier = chosenAccount;
                changes.push_back({side, renamed});
            }
        if (const std::optional<StatementRefusal> refusal = RefusalOf(changes)) {
            result.outcome = ListCommandOutcome::Refused;
            result.message = StatementRefusalMessage(*refusal);
            result.unmatchedTransfer.clear();
            return result;
        }
        // The row leaves its tick behind: the chosen account's statement never had it.
        wxSQLite3Statement move =
            annualBase.PrepareStatement("UPDATE Mouvements SET Compte=?, Rapprochement='' WHERE Ordinal=?");
        BindAll(move, {chosenAccount, ordinal});
        move.ExecuteUpdate();
        if (!mirror.empty()) {
            wxSQLite3Statement rename = annualBase.PrepareStatement("UPDATE Mouvements SET Tier=? WHERE Ordinal=?");
            BindAll(rename, {chosenAccount, mirror});
            rename.ExecuteUpdate();
            // Set only when the other side was really updated, so the caller knows which other
            // account has changed.
            result.mirrorAccount = transfer->tier;
        }
        write.Commit();
    } catch (const wxSQLite3Exception& e) {
        result.outcome = ListCommandOutcome::Failed;
        result.failure = DescribeBaseError(e);
        result.unmatchedTransfer.clear();
        result.mirrorAccount.clear();
        return result;
    }
    result.outcome = ListCommandOutcome::Done;
    // These work on the copy read before the update, which still has the old account and the old
    // mark; reading the row again would show the tick already cleared.
    BalancesAfterRemoval(result.figures.balances, Counted(*row), context.today);
    CountMarkLeaving(result.figures, row->Get("Rapprochement"));
    CountCardLeaving(result.figures, *row, context);
    return result;
}

// Appends the word after a blank, or uses it alone when the note is empty, so that the result
// never starts with a blank.
wxString AccountToAccountNote(const wxString& note, const wxString& word)
{
    return note.empty() ? word : note + " " + word;
}

// Leaves the original row in place, cancels it with an opposite row in the same account and writes
// a copy in the chosen one. A debit of 50.00 in A gets a credit of 50.00 in A, so A nets to zero,
// and a debit of 50.00 appears in B. All three rows share the extended note, which makes them
// recognisable as one operation.
MoveResult AccountToAccount(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase, const wxString& ordinal,
                            const wxString& chosenAccount, const ListContext& context,
                            const wxString& accountToAccountWord)
{
    MoveResult result;
    result.figures = context.figures;
    const std::optional<WholeRow> row = MovableRow(annualBase, ordinal, chosenAccount, context, result);
    if (!row)
        return result;
    // The copy and the compensation would each be one side of a transfer with no other side.
    const std::optional<TransferRow> transfer = ReadTransferRow(annualBase, "main", "Mouvements", ordinal);
    if (transfer && IsTransferRow(annualBase, "main", *transfer)) {
        result.outcome = ListCommandOutcome::Refused;
        result.message = _("A transfer between two accounts is handed to another account with Move/Delete.");
        return result;
    }
    // Two numbers are asked for at once because the second is simply the first plus one: 100 gives
    // rows 100 and 101. "-1" or a text that is not a number ends the command before the annual
    // base is touched, with no failure text.
    const wxString first = NextOrdinals(generalBase, 2);
    long long firstNumber = 0;
    if (first == "-1" || !first.ToLongLong(&firstNumber)) {
        result.outcome = ListCommandOutcome::Failed;
        return result;
    }
    const wxString note = AccountToAccountNote(row->Get("Note"), accountToAccountWord);
    const wxString direction = row->Get("DebitCredit");
    // Anything other than "D" is treated as a credit and gets a debit as its opposite.
    const wxString opposite = direction == "D" ? "C" : "D";
    try {
        BaseTransaction write(annualBase);
        wxSQLite3Statement update = annualBase.PrepareStatement("UPDATE Mouvements SET Note=? WHERE Ordinal=?");
        BindAll(update, {note, ordinal});
        update.ExecuteUpdate();
        const auto insert = [&](const wxString& number, const wxString& account, const wxString& sense,
                                const wxString& mark) {
            ExecuteMovementInsert(annualBase,
                                  BuildMouvementInsert("Mouvements", number, account, row->Get("DateComptabilisation"),
                                                       row->Get("DateOperation"), row->Get("Instrument"),
                                                       row->Get("Tier"), sense, Money(row->GetInt("Montant")),
                                                       row->Get("Categorie"), mark, note, 0, wxString(), wxString()));
        };
        // A validated statement takes no new row, and the chosen account's statement never had this one:
        // the compensation keeps a tick only, the copy arrives unmarked.
        const wxString mark = row->Get("Rapprochement");
        insert(first, context.account, opposite, IsValidatedMark(mark) ? wxString() : mark);
        insert(Number(firstNumber + 1), chosenAccount, direction, wxString());
        write.Commit();
    } catch (const wxSQLite3Exception& e) {
        result.outcome = ListCommandOutcome::Failed;
        result.failure = DescribeBaseError(e);
        return result;
    }
    result.outcome = ListCommandOutcome::Done;
    // Only the compensation moves the displayed balances: the original keeps its amount and
    // direction, and the copy belongs to another account. The counted row must mirror what was
    // inserted, hence the opposite direction, no nature and no validated mark.
    BalanceRow compensation = Counted(*row);
    compensation.direction = opposite;
    compensation.nature.clear();
    if (IsValidatedMark(compensation.mark))
        compensation.mark.clear();
    BalancesAfterInsert(result.figures.balances, compensation, context.today, DisplayCutoff::None());
    return result;
}

// Dissolves a composite: its summary goes and its lines become ordinary rows, each taking its own
// detail note, or an empty one when it has none. Returns the number of lines freed, 0 when the
// ordinal is not a summary of that account. There is no catch here, so a database error reaches
// the caller, with the transaction uncommitted.
int UngroupComposite(wxSQLite3Database& annualBase, const wxString& ordinal, const wxString& account)
{
    const std::optional<WholeRow> head =
        ReadOne(annualBase, "Mouvements", "Ordinal=? AND Compte=? AND Nature=?", {ordinal, account, kNatureGlobal});
    if (!head)
        return 0;
    BaseTransaction write(annualBase);
    DeleteByOrdinal(annualBase, "Mouvements", ordinal);
    wxSQLite3Statement free = annualBase.PrepareStatement(
        "UPDATE Mouvements SET Nature='', Note=COALESCE(NoteDetail,'') WHERE Compte=? AND Note=? AND "
        "Nature IN (?,?,?)");
    // The shared note is what ties the lines to the summary. It comes from the copy read at the
    // start, as the summary itself is already deleted, and the account keeps the same reference in
    // another account out of it.
    BindAll(free, {account, head->Get("Note"), kNatureDetail, kNatureMulti, kNatureSplit});
    const int freed = free.ExecuteUpdate();
    write.Commit();
    return freed;
}

namespace {

// The columns of a securities row that find the rows it carries with it.
struct Trade {
    wxString operation;
    wxString date;
    wxString share;
    int64_t quantity;
    Money cost;
    Money fees;
};

// The order must match the fields of Trade, because both this return and the structured bindings
// in the callers go by position.
Trade TradeOf(const WholeRow& row)
{
    return {row.Get("Operation"), row.Get("DateOperation"), row.Get("Titre"), row.GetInt("Nombre"),
            Money(row.GetInt("CoutTitres")), Money(row.GetInt("Frais"))};
}

// Inside the removal's transaction: a share transfer's other side and the fees row of whichever
// side paid them. Returns the lines saying what else went.
wxString RemoveShareTransfer(wxSQLite3Database& annualBase, const SecuritiesContext& context,
                             const RemovalWords& words, const WholeRow& row, SecuritiesRemovalResult& result)
{
    const auto [operation, date, share, quantity, cost, fees] = TradeOf(row);
    wxString message;
    const wxString other = row.Get("Note");
    // The operation may be stored in English or translated, so both are tested here and both are
    // offered in the search for the other side.
    const bool sent = operation == kTransferSent || operation == wxGetTranslation("Transfer sent");
    const char* mirrorOperation = sent ? kTransferReceived : kTransferSent;
    // The two sides carry opposite quantities and the same cost: a row of -10 shares looks for one
    // of 10 in the account its note names. A missing other side is not an error; the removal goes
    // on without a message about it.
    if (auto mirror = ReadOne(annualBase, "MouvementsTitres",
                              "Compte=? AND DateOperation=? AND Titre=? AND Nombre=? AND Operation IN (?,?) "
                              "AND CoutTitres=? ORDER BY Ordinal LIMIT 1",
                              {other, date, share, Number(-quantity), mirrorOperation,
                               wxGetTranslation(mirrorOperation), cost})) {
        DeleteByOrdinal(annualBase, "MouvementsTitres", mirror->Get("Ordinal"));
        result.mirror = *mirror;
        message = _("The corresponding transaction in account '*' was also deleted.");
        message.Replace("*", other);
    }

    // The fees row stands in the cash account of whichever side paid them.
    wxString feesAccount = context.cashAccount;
    Money feesPaid = fees;
    // When this side has no fees, the other side may have paid them, and that amount is known only
    // from the mirror just read. Without a mirror the amount is zero and no fees row is looked
    // for.
    if (!fees.IsPositive()) {
        feesAccount = AssociatedCashAccount(annualBase, other);
        feesPaid = result.mirror ? Money(result.mirror->GetInt("Frais")) : Money();
    }
    if (feesPaid.IsPositive() && !feesAccount.empty()) {
        wxString feesCondition = "Compte=? AND DateOperation=? AND Montant=? AND Instrument='Direct debit' "
                                 "AND Note IN (";
        for (size_t i = 0; i < words.transferFeesNote.size(); ++i)
            feesCondition += i ? ",?" : "?";
        feesCondition += ") ORDER BY Ordinal LIMIT 1";
        wxSQLite3Statement query = annualBase.PrepareStatement("SELECT Ordinal FROM Mouvements WHERE " +
                                                               feesCondition);
        BindAll(query, {feesAccount, date, feesPaid});
        // Account, date and amount took marks 1 to 3, so the words start at 4: with two words the
        // list is (?,?) and they go to 4 and 5.
        for (size_t i = 0; i < words.transferFeesNote.size(); ++i)
            query.Bind(4 + int(i), words.transferFeesNote[i]);
        wxSQLite3ResultSet found = query.ExecuteQuery();
        if (found.NextRow()) {
            const wxString feesOrdinal = found.GetAsString(0);
            if (auto feesRow = ReadOne(annualBase, "Mouvements", "Ordinal=?", {feesOrdinal})) {
                // The share rows are already deleted at this point, inside the open transaction.
                // The caller tests the outcome and returns without committing, which brings them
                // back.
                if (const std::optional<StatementRefusal> refusal = RemovalRefusal({*feesRow})) {
                    result.outcome = ListCommandOutcome::Refused;
                    result.message = StatementRefusalMessage(*refusal);
                    return wxString();
                }
                DeleteByOrdinal(annualBase, "Mouvements", feesOrdinal);
                result.removedCash.push_back(*feesRow);
                wxString line = _("The corresponding transaction in account '*' was also deleted.");
                line.Replace("*", feesAccount);
                message += (message.empty() ? "" : "\n") + line;
            }
        }
    }
    return message;
}

// The cash row a buy, a sale or a dividend wrote in the cash account: none for other operations
// (wanted false) or when not found as written (wanted true).
std::optional<WholeRow> FindCashRow(wxSQLite3Database& annualBase, const wxString& cashAccount, const WholeRow& row,
                                    bool& wanted)
{
    const auto [operation, date, share, quantity, cost, fees] = TradeOf(row);
    std::optional<Money> cashAmount;
    wxString cashNote;
    // Rebuilds the amount and note of the cash row. Buying 10 ACME for 1000.00 with 5.00 of fees
    // gives 1005.00 and "10 ACME"; selling them on the same terms gives 995.00 with the same note.
    // The quantity is made positive because a sale is stored as -10. A dividend has its own amount
    // column and the share alone as note.
    if (operation == kBuy) {
        cashAmount = cost + fees;
        cashNote = Number(std::llabs(quantity)) + " " + share;
    } else if (operation == kSell) {
        cashAmount = cost - fees;
        cashNote = Number(std::llabs(quantity)) + " " + share;
    } else if (operation == kDividends) {
        cashAmount = Money(row.GetInt("Dividends"));
        cashNote = share;
    }
    wanted = cashAmount.has_value();
    if (!wanted)
        return std::nullopt;
    return ReadOne(annualBase, "Mouvements",
                   "Compte=? AND DateOperation=? AND Montant=? AND Note=? ORDER BY Ordinal LIMIT 1",
                   {cashAccount, date, *cashAmount, cashNote});
}

// Inside the removal's transaction: the cash row of a buy, a sale or a dividend. False, with the
// result refused, when that row cannot be found or lies on a validated statement.
bool RemoveCashRow(wxSQLite3Database& annualBase, const SecuritiesContext& context, const WholeRow& row,
                   SecuritiesRemovalResult& result, wxString& message)
{
    bool wanted = false;
    const std::optional<WholeRow> cash = FindCashRow(annualBase, context.cashAccount, row, wanted);
    if (!wanted)
        return true;
    // The search is exact on account, date, amount and note, so a cash row edited since it was
    // written is not found. The delete is then refused as a whole and does not leave the cash
    // account out of step with the shares.
    if (!cash) {
        result.outcome = ListCommandOutcome::Refused;
        result.message = _("Delete of corresponding cash transaction failed.\n\nNothing was deleted.");
        return false;
    }
    if (const std::optional<StatementRefusal> refusal = RemovalRefusal({*cash})) {
        result.outcome = ListCommandOutcome::Refused;
        result.message = StatementRefusalMessage(*refusal);
        return false;
    }
    DeleteByOrdinal(annualBase, "Mouvements", cash->Get("Ordinal"));
    result.removedCash.push_back(*cash);
    message = _("The corresponding transaction in account '*' was also deleted.");
    message.Replace("*", context.cashAccount);
    return true;
}

} // namespace

// Deletes a securities row together with its cash side. A share transfer takes its other side and
// its fees row with it; any other operation takes its cash row, if it has one, and corrects the
// share count and average price. The securities row is deleted first, so each refusal depends on
// leaving without a commit to bring it back.
SecuritiesRemovalResult DeleteSecuritiesMovement(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                                 const wxString& ordinal, const SecuritiesContext& context,
                                                 const RemovalWords& words)
{
    SecuritiesRemovalResult result;
    const std::optional<WholeRow> located =
        ReadOne(annualBase, "MouvementsTitres", "Ordinal=? AND Compte=?", {ordinal, context.account});
    if (!located)
        return result;
    result.row = *located;
    const WholeRow& row = result.row;
    const bool transfer = OneOf(words.shareTransfer, row.Get("Categorie"));

    GeneralBaseJoin general(annualBase, generalBase);
    bool generalOpen = false;
    wxString message;
    try {
        BaseTransaction write(annualBase);
        DeleteByOrdinal(annualBase, "MouvementsTitres", ordinal);
        // A transfer only shifts shares between two accounts, so the share figures, which are kept
        // per share and not per account, are not touched in this branch.
        if (transfer) {
            message = RemoveShareTransfer(annualBase, context, words, row, result);
            if (result.outcome == ListCommandOutcome::Refused) {
                // Rows noted as removed before the refusal are forgotten again, because the
                // rollback keeps them in the base.
                result.removedCash.clear();
                result.mirror.reset();
                return result;
            }
        } else {
            if (!RemoveCashRow(annualBase, context, row, result, message))
                return result;
            general.Start();
            generalOpen = !general.Joined();
            WriteShareFigures(general.Writer(), row, -1);
        }
        write.Commit();
    } catch (const wxSQLite3Exception& e) {
        general.Rollback();
        result.outcome = ListCommandOutcome::Failed;
        result.failure = DescribeBaseError(e);
        result.removedCash.clear();
        result.mirror.reset();
        return result;
    }
    result.outcome = ListCommandOutcome::Done;
    // The text is handed over only after the commit, since it says that other rows were deleted.
    result.message = message;
    if (generalOpen) {
        try {
            general.Commit();
        } catch (const wxSQLite3Exception& e) {
            general.Rollback();
            result.outcome = ListCommandOutcome::FiguresFailed;
            result.failure = DescribeBaseError(e);
        }
    }
    return result;
}

// Moves a securities row by deleting it and inserting a copy with a new ordinal and the chosen
// account. The share count and average price stay as they are, because the shares are the same. On
// success result.row holds the row as it was and result.mirror the row as it now stands.
SecuritiesRemovalResult MoveSecuritiesMovement(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                               const wxString& ordinal, const wxString& chosenAccount,
                                               const SecuritiesContext& context)
{
    SecuritiesRemovalResult result;
    const std::optional<WholeRow> located =
        ReadOne(annualBase, "MouvementsTitres", "Ordinal=? AND Compte=?", {ordinal, context.account});
    if (!located)
        return result;
    result.row = *located;
    if (chosenAccount.empty() || chosenAccount == context.account) {
        result.outcome = ListCommandOutcome::Refused;
        result.message = _("Choose an account other than the displayed one.");
        return result;
    }
    const wxString number = NextOrdinal(generalBase);
    long long checked = 0;
    // Taken before the transaction opens; "-1", a text that is not a number and anything below 1
    // end the command with no change to the annual base.
    if (number == "-1" || !number.ToLongLong(&checked) || checked < 1) {
        result.outcome = ListCommandOutcome::Failed;
        return result;
    }
    WholeRow moved = *located;
    // The kinds are set together with the texts because InsertWhole binds by kind: had the account
    // been stored as NULL, a new text alone would be ignored.
    for (WholeRow::Value& value : moved.values) {
        if (value.column.CmpNoCase("Ordinal") == 0) {
            value.kind = WholeRow::Kind::Integer;
            value.text = number;
        } else if (value.column.CmpNoCase("Compte") == 0) {
            value.kind = WholeRow::Kind::Text;
            value.text = chosenAccount;
        }
    }
    try {
        BaseTransaction write(annualBase);
        // A trade's cash row follows it into the chosen account's cash account, where a later Delete
        // finds it; it may not leave a validated statement.
        bool wanted = false;
        const std::optional<WholeRow> cash = FindCashRow(annualBase, context.cashAccount, *located, wanted);
        const wxString chosenCash = AssociatedCashAccount(annualBase, chosenAccount);
        // The move does not depend on the cash row. If none is found, or the chosen account has no
        // cash account, the securities row moves alone and the cash side stays as it is, unlike
        // the delete, which refuses.
        if (cash && !chosenCash.empty()) {
            // The cash row names its stocks account; its tick stays with the cash account it leaves.
            MarkedRow followed = MarkedRowOf(*cash);
            if (followed.tier == context.account)
                followed.tier = chosenAccount;
            // When both securities accounts share one cash account the row stays where it is and
            // keeps its tick; only its tier changes.
            if (followed.compte != chosenCash)
                followed.mark.clear();
            followed.compte = chosenCash;
            if (const std::optional<StatementRefusal> refusal = RefusalOf(MarkedRowOf(*cash), followed)) {
                result.outcome = ListCommandOutcome::Refused;
                result.message = StatementRefusalMessage(*refusal);
                return result;
            }
            wxSQLite3Statement follow =
                annualBase.PrepareStatement("UPDATE Mouvements SET Compte=?, Tier=?, Rapprochement=? WHERE Ordinal=?");
            BindAll(follow, {followed.compte, followed.tier, followed.mark, cash->Get("Ordinal")});
            follow.ExecuteUpdate();
        }
        DeleteByOrdinal(annualBase, "MouvementsTitres", ordinal);
        InsertWhole(annualBase, moved);
        write.Commit();
    } catch (const wxSQLite3Exception& e) {
        result.outcome = ListCommandOutcome::Failed;
        result.failure = DescribeBaseError(e);
        return result;
    }
    result.outcome = ListCommandOutcome::Done;
    result.mirror = moved;
    result.message = _("Transaction transferred to account '*'");
    result.message.Replace("*", chosenAccount);
    return result;
}

wxString TotalizeMessage(const wxString& format, const SelectionSums& sums, const ShownFormat& shown)
{
    const Money total = sums.credits - sums.debits;
    // The format's three "%ld,%02ld": the total, the debits, the credits, each written whole with the
    // mark the list shows.
    const wxString filled[] = {shown.Amount(total), shown.Amount(sums.debits.Magnitude()),
                               shown.Amount(sums.credits.Magnitude())};
    const wxString placeholder = "%ld,%02ld";
    wxString text;
    wxString rest = format;
    for (const wxString& value : filled) {
        // The search goes on in the remainder after each placeholder, so an inserted value is not
        // searched again. A translated format with fewer placeholders drops the last values, and
        // the text after the last one used is kept as it is.
        const int at = rest.Find(placeholder);
        if (at == wxNOT_FOUND)
            break;
        text += rest.Left(at) + value;
        rest = rest.Mid(at + placeholder.length());
    }
    return text + rest;
}

// Ticks the selected rows and returns one flag per ordinal, in the order given, telling whether
// that row was changed. The old values of all the rows are read first, because the figures need
// the old marks. There is no catch: a database error leaves through the uncommitted transaction
// and reaches the caller.
PlaceRResult PlaceR(wxSQLite3Database& base, const wxArrayString& ordinals, const ListContext& context)
{
    // What the figures need of each row, read in blocks before the marks change.
    struct Marked {
        wxString compte, date, direction, mark, nature;
        Money amount;
        bool written = false; // a row selected twice is counted once
    };
    std::map<wxString, Marked> before;
    PlaceRResult result;
    result.figures = context.figures;
    {
        BaseTransaction write(base);
        // SQLite limits the number of ? marks in one statement, so a long selection is read in
        // parts: 1000 ordinals take three reads of 400, 400 and 200. They share one transaction,
        // so the update works on what was read.
        constexpr size_t kBlock = 400;
        for (size_t first = 0; first < ordinals.size(); first += kBlock) {
            const size_t count = std::min(kBlock, ordinals.size() - first);
            wxString marks;
            for (size_t i = 0; i < count; ++i)
                marks += i ? ",?" : "?";
            wxSQLite3Statement read = base.PrepareStatement(
                "SELECT Ordinal, Compte, DateOperation, DebitCredit, Montant, Rapprochement, Nature FROM Mouvements "
                "WHERE Ordinal IN (" + marks + ")");
            for (size_t i = 0; i < count; ++i)
                read.Bind(int(i) + 1, ordinals[first + i]);
            wxSQLite3ResultSet rows = read.ExecuteQuery();
            while (rows.NextRow()) {
                Marked row;
                row.compte = rows.GetAsString(1);
                row.date = rows.GetAsString(2);
                row.direction = rows.GetAsString(3);
                row.amount = rows.IsNull(4) ? Money() : StoredMoney(rows, 4);
                row.mark = rows.GetAsString(5);
                row.nature = rows.GetAsString(6);
                before[rows.GetAsString(0)] = row;
            }
        }
        wxSQLite3Statement mark = base.PrepareStatement("UPDATE Mouvements SET Rapprochement='r' WHERE Ordinal=?");
        for (const wxString& ordinal : ordinals) {
            const auto found = before.find(ordinal);
            bool changed = false;
            // Unknown ordinals and rows already marked "r" are reported as unchanged. For a row
            // selected twice the first pass sets written, so the flags come out as true, then
            // false.
            if (found != before.end() && found->second.mark != "r" && !found->second.written) {
                mark.Bind(1, ordinal);
                changed = mark.ExecuteUpdate() == 1;
                // The statement is prepared once for the whole selection, and SQLite needs it
                // reset before another ordinal can be bound.
                mark.Reset();
                found->second.written = changed;
            }
            result.changed.push_back(changed);
        }
        write.Commit();
    }
    // Runs after the commit, so the figures move only for marks that are stored.
    for (size_t i = 0; i < ordinals.size(); ++i) {
        if (!result.changed[i])
            continue;
        const Marked& row = before[ordinals[i]];
        const wxString& old = row.mark;
        // A changed row gains a tick whatever it had before. If the old mark started with "R" it
        // also leaves the validated count: 5 ticked and 3 validated become 6 and 2.
        ++result.figures.tickedCount;
        if (old.StartsWith("R"))
            --result.figures.validatedCount;
        // The two counts above take in rows of any account, but the balances are those of the
        // displayed account alone.
        if (row.compte != context.account)
            continue;
        BalanceRow counted;
        counted.amount = row.amount.Magnitude();
        counted.direction = row.direction;
        counted.mark = old;
        counted.operationDateAsStored = row.date;
        counted.nature = row.nature;
        // The balances receive the row before and after, which differ only in the mark, so any
        // change in them comes from the mark alone.
        BalanceRow now = counted;
        now.mark = "r";
        BalancesAfterModification(result.figures.balances, counted, now, context.today);
    }
    return result;
}
