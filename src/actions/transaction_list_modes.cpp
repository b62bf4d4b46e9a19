// The list-of-transactions window's modes, header, statements, sort and fills, with no window.
#include "actions/transaction_list_modes.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/tokenzr.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "actions/list_actions.h"
#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/rename_propagation.h"
#include "store/text_dates.h"
#include "store/card_usage.h"
#include "store/money_rows.h"
#include "store/row_day.h"

namespace {

// Both functions that use it look only at the first entry of an account list. Placed further down,
// ShareRowsQuery would bind it as an ordinary account name.
const wxString kAllAccounts = "__AllAccounts__";

} // namespace

wxSQLite3Statement PrepareBound(wxSQLite3Database& base, const BoundQuery& query)
{
    wxSQLite3Statement statement = base.PrepareStatement(query.sql);
    // SQLite numbers parameters from 1, so values[0] goes to parameter 1. The values must
    // therefore stand in the order of the statement's placeholders.
    for (size_t i = 0; i < query.values.size(); ++i)
        statement.Bind(static_cast<int>(i) + 1, query.values[i]);
    return statement;
}

wxSQLite3ResultSet QueryBound(wxSQLite3Database& base, const BoundQuery& query)
{
    wxSQLite3Statement statement = PrepareBound(base, query);
    return statement.ExecuteQuery();
}

// The order of the tests settles records that fill several fields: one with both a share and a
// statement mark lists securities, and the account query counts only when nothing before it
// matched. A start date alone is enough for TransactionList.
ListFillMode ChooseListFillMode(const TransactionListRequest& request)
{
    if (!request.share.empty())
        return ListFillMode::Securities;
    if (!request.statementMark.empty())
        return ListFillMode::Statement;
    if (!request.categoryClause.empty() || !request.thirdParty.empty() || !request.listMode.empty() ||
        request.startDate)
        return ListFillMode::TransactionList;
    if (!request.query.IsEmpty())
        return ListFillMode::AccountDetails;
    return ListFillMode::Nothing;
}

TransactionListKind ChooseTransactionListKind(const TransactionListRequest& request)
{
    // The title is compared in its translated form, so it must have been set through the same
    // translation. Any other title, an empty one included, falls to Template.
    if (request.title == _("Card limit check"))
        return TransactionListKind::CardCheck;
    if (request.title == _("Pending transactions"))
        return TransactionListKind::Pending;
    return TransactionListKind::Template;
}

ListHeader ExpandListHeader(const TransactionListRequest& request)
{
    ListHeader header;
    // This copy serves only the card check branch. A date that is not set leaves nothing in place
    // of its word.
    wxString dated = request.headerTemplate;
    dated.Replace("Start", request.startDate ? StoredDate(*request.startDate) : wxString());
    dated.Replace("End", request.endDate ? StoredDate(*request.endDate) : wxString());

    // Tested first, so that the pending list keeps its template as written even if the record also
    // holds a third party or a category clause.
    if (request.title == _("Pending transactions")) {
        header.text = request.headerTemplate;
    } else if (!request.thirdParty.empty() || !request.categoryClause.empty()) {
        wxString text = request.headerTemplate;
        if (!request.thirdParty.empty()) {
            text.Replace("*", request.thirdParty);
            // The quotes are part of the search, so a D or C elsewhere in the clause does not
            // count. With neither literal present, "CD" stays in the text.
            if (request.debitCreditClause.Contains("'D'"))
                text.Replace("CD", _("Debit"));
            else if (request.debitCreditClause.Contains("'C'"))
                text.Replace("CD", _("Credit"));
        } else {
            text.Replace("*", request.categoryLabel);
        }
        if (!request.periodLabel.empty())
            text.Replace("$", request.periodLabel);
        if (!request.accounts.empty() && request.accounts[0] == kAllAccounts) {
            text.Replace("?", _("for all accounts"));
        } else {
            // This text brings a "*" of its own for the account name, so the template's "*" has to
            // be filled earlier. For example "* ?" with third party Shop and account Main becomes
            // "Shop for account '*'", then "Shop for account 'Main'".
            text.Replace("?", _("for account '*'"));
            text.Replace("*", request.accountName);
        }
        header.text = text;
    } else if (!request.shareDetail.empty()) {
        // The header stops before "(CD)", whatever follows it being dropped: "Rows of * (CD) $"
        // gives "Rows of " and the share. A template without "(CD)" is used whole.
        const int cut = request.headerTemplate.Find("(CD)");
        wxString text = cut == wxNOT_FOUND ? request.headerTemplate : request.headerTemplate.Left(cut);
        text.Replace("*", request.share);
        header.text = text;
    } else if (request.title == _("Card limit check")) {
        header.text = dated;
        header.cardCheckTitle = true;
    } else if (!request.query.IsEmpty() && !request.headerTemplate.empty()) {
        // The account details name their account as they stand.
        header.text = request.headerTemplate;
    }
    return header;
}

// The list is made by replacing pieces of kCardUsageQuery's text, so each searched piece must
// match that constant exactly. A change to its wording there has to be carried over here, or the
// replacement does nothing and the values no longer fit the placeholders.
BoundQuery CardCheckQuery(const wxString& account, const std::optional<CivilDate>& startDate,
                          const std::optional<CivilDate>& endDate, size_t bases)
{
    const auto stored = [](const std::optional<CivilDate>& date) { return date ? StoredDate(*date) : wxString(); };
    // The main window's own query, so that the list shows the rows behind its figure.
    wxString sql = kCardUsageQuery;
    // One placeholder becomes two, so that credits and debits are both listed. Each SELECT then
    // takes five values: the two instruments, the account and the two dates.
    sql.Replace("Instrument = ?", "(Instrument = ? OR Instrument = ?)");
    BoundQuery query{wxString(), {}};
    // The columns the list reads, so that bases of older layouts line up.
    sql.Replace("CAST(SUM(Montant) AS INT) AS Total", kFillColumns);
    // Zero counts as one base, here and in the loop that binds the values. The table then keeps
    // its plain name, without a bN prefix.
    if (bases <= 1) {
        query.sql = sql;
    } else {
        // Two bases give "... FROM b0.Mouvements ... UNION ALL ... FROM b1.Mouvements ...". UNION
        // ALL keeps identical operations, which a plain UNION would merge into one row.
        for (size_t base = 0; base < bases; ++base) {
            wxString one = sql;
            one.Replace("FROM Mouvements", wxString::Format("FROM b%zu.Mouvements", base));
            query.sql += (base == 0 ? "" : " UNION ALL ") + one;
        }
    }
    // Added after the last SELECT, the clause orders the whole union and not just its last part.
    query.sql += " ORDER BY DateOperation ASC";
    // Every SELECT has placeholders of its own, so the same five values are repeated for each
    // base: two bases bind ten. Their order must remain that of the placeholders.
    for (size_t base = 0; base < std::max<size_t>(bases, 1); ++base)
        for (const wxString& value : {wxString(kCardCredit), wxString(kCardDebit), account, stored(startDate), stored(endDate)})
            query.values.push_back(value);
    return query;
}

BoundQuery PendingListQuery(int clickedColumn)
{
    const wxString rows = wxString("SELECT ") + kFillColumns + " FROM MouvementsEnAttente WHERE " + kAccountMoneyRows;
    if (clickedColumn == 3)
        return {rows + " ORDER BY Tier, DateOperation ASC ", {}};
    return {rows + " ORDER BY DateOperation, Tier ASC ", {}};
}

BoundQuery StatementQuery(const wxString& mark)
{
    BoundQuery query{wxString("SELECT ") + kFillColumns +
                         " FROM Mouvements WHERE Rapprochement = ? ORDER BY Instrument, DateOperation, Montant",
                     {}};
    query.values.push_back(mark);
    return query;
}

wxString StatementTitle(const wxString& mark)
{
    wxString title = _("Bank Statement for *");
    // A mark of two characters or fewer leaves nothing after the label.
    title.Replace("*", mark.Mid(2));
    return title;
}

BoundQuery ShareRowsQuery(const wxString& share, const wxArrayString& accounts)
{
    BoundQuery query{"SELECT * FROM MouvementsTitres WHERE Titre = ?", {}};
    query.values.push_back(share);
    // An empty account list sets no limit either, just like the all-accounts entry.
    if (accounts.empty() || accounts[0] == kAllAccounts)
        return query;
    // AND binds tighter than OR in SQL: without the parentheses, the second account would bring in
    // rows of other shares. Two accounts give "Titre = ? AND (Compte = ? OR Compte = ?)" and three
    // values, the share first.
    query.sql += " AND (";
    for (size_t i = 0; i < accounts.size(); ++i) {
        query.sql += i == 0 ? "Compte = ?" : " OR Compte = ?";
        query.values.push_back(accounts[i]);
    }
    query.sql += ")";
    return query;
}

wxString ListSortClause(int column, bool groupRows)
{
    // The date as second key keeps rows with equal first keys in date order. Columns 6 and 7 both
    // sort on Montant. For an unlisted column, such as 2 or 8, the empty result tells
    // SortListQuery to keep the clause in force.
    switch (column) {
    case 1: return "DateOperation ASC ";
    case 3: return "Compte ASC, DateOperation ASC ";
    case 4: return "Instrument ASC, DateOperation ASC ";
    case 5: return "Tier ASC, DateOperation ASC ";
    case 6:
    case 7: return "Montant ASC, DateOperation ASC ";
    case 9: return "Rapprochement ASC, DateOperation ASC ";
    case 10: return "Categorie ASC, DateOperation ASC ";
    case 11: return groupRows ? "NCarte ASC, DateOperation ASC " : "Note ASC, DateOperation ASC";
    default: return wxString();
    }
}

wxString ReversedSortClause(const wxString& clause)
{
    wxString reversed;
    // The clause is split at every comma, so a term must not contain one, as a function call with
    // two arguments would.
    wxStringTokenizer terms(clause, ",");
    while (terms.HasMoreTokens()) {
        wxString term = terms.GetNextToken().Trim(true).Trim(false);
        if (term.empty())
            continue;
        // The suffixes are tested with their leading blank, so a column name that merely ends in
        // those letters is not cut; the lengths 5 and 4 include that blank. A term without a
        // direction is ascending in SQL, hence its reverse is DESC.
        const wxString upper = term.Upper();
        if (upper.EndsWith(" DESC"))
            term = term.Left(term.length() - 5) + " ASC";
        else if (upper.EndsWith(" ASC"))
            term = term.Left(term.length() - 4) + " DESC";
        else
            term += " DESC";
        if (!reversed.empty())
            reversed += ", ";
        reversed += term;
    }
    return reversed + " ";
}

wxString WithoutOrderBy(const wxString& sql)
{
    // The search runs on an upper-case copy so that any letter case matches; the position found is
    // then used on the original text.
    const int at = sql.Upper().Find("ORDER BY");
    return at == wxNOT_FOUND ? sql : sql.Left(at);
}

// A first click on column 5 gives "Tier ASC, DateOperation ASC ", a second "Tier DESC,
// DateOperation DESC ", a third the first order again, since the state stores each clause
// produced. The caller has to pass the same state from click to click.
std::optional<BoundQuery> SortListQuery(ListSortState& state, int column, bool groupRows, const BoundQuery& current)
{
    if (current.IsEmpty())
        return std::nullopt;
    wxString clause;
    if (column == state.lastColumn) {
        clause = state.clause;
        if (clause.empty()) {
            // Never sorted here: the query's own order is the one reversed.
            const int at = current.sql.Upper().Find("ORDER BY");
            if (at != wxNOT_FOUND)
                clause = current.sql.Mid(at + 8);
        }
        // Trim changes clause itself, so the reversal gets the trimmed text. A query without an
        // order has nothing to reverse.
        if (clause.Trim(true).Trim(false).empty())
            return std::nullopt;
        clause = ReversedSortClause(clause);
    } else {
        // Recorded even when the click ends up changing nothing. A first click on column 8
        // therefore returns none, and a second one counts as the same column and reverses the
        // query's own order.
        state.lastColumn = column;
        clause = ListSortClause(column, groupRows);
        if (clause.empty())
            clause = state.clause; // a column without a clause keeps the one in force
        if (clause.empty())
            return std::nullopt;
    }
    state.clause = clause;
    // Only the ordering is replaced and the values are passed on unchanged, so the part cut off
    // must hold no placeholder.
    wxString base = WithoutOrderBy(current.sql);
    if (!base.EndsWith(" "))
        base += " ";
    return BoundQuery{base + "ORDER BY " + clause, current.values};
}

FillTransactionListArgs ListWindowFillArgs()
{
    FillTransactionListArgs args;
    args.callerTag = "detaildesoperations";
    // The fill starts from zero; for account details, AddAccountDetailsBalance brings in the real
    // opening balance afterwards.
    args.openingBalance = Money();
    args.sortColumn = "DateOperation";
    args.showTotalsToDate = false;
    args.queryMode = false;
    args.fullDisplay = true;
    return args;
}

long FillListFromQuery(wxSQLite3Database& base, const BoundQuery& query, TransactionRows& rows,
                       const TransactionListSettings& settings, bool compositeLines)
{
    rows.DeleteAllItems();
    FillTransactionListArgs args = ListWindowFillArgs();
    args.compositeLines = compositeLines;
    // A list in date order, the rows of a day by Ordinal: read by Ordinal, the dates put in order by
    // the fill, without a sort of the base's. A compound statement is left to the base.
    const wxString dateOrder = " ORDER BY DateOperation, Ordinal";
    // The ending must match exactly, letter case included. Any other order, such as one made by
    // SortListQuery, takes the ordinary route below.
    if (query.sql.EndsWith(dateOrder) && !query.sql.Upper().Contains(" UNION ")) {
        BoundQuery byOrdinal = query;
        byOrdinal.sql = query.sql.Left(query.sql.length() - dateOrder.length()) + " ORDER BY Ordinal";
        std::vector<wxSQLite3ResultSet> sources;
        sources.push_back(QueryBound(base, byOrdinal));
        // When this fill returns no value, the original query is run below with the base doing the
        // sort.
        if (const std::optional<long> filled =
                FillTransactionListInDateOrder(rows, sources, DateRowOrder{false, false, false}, args, settings))
            return *filled;
    }
    wxSQLite3ResultSet result = QueryBound(base, query);
    const long index = FillTransactionList(rows, result, args, settings);
    result.Finalize();
    return index;
}

long FillListFromBases(const wxArrayString& baseFiles, const BoundQuery& query, TransactionRows& rows,
                       const TransactionListSettings& settings, bool compositeLines)
{
    // Opened read-only, the connection attaches its bases read-only too, and creates none.
    wxSQLite3Database reader;
    // The main database is an empty one in memory, so every exercise file is an attachment and
    // they are all named alike.
    reader.Open(":memory:", wxString(), WXSQLITE_OPEN_READONLY);
    for (size_t base = 0; base < baseFiles.size(); ++base) {
        // The names must agree with those CardCheckQuery writes, so its count of bases has to
        // equal the number of files here. The path is bound as a value, so a quote in it needs no
        // escaping.
        wxSQLite3Statement attach = reader.PrepareStatement(wxString::Format("ATTACH DATABASE ? AS b%zu", base));
        attach.Bind(1, baseFiles[base]);
        attach.ExecuteUpdate();
    }
    const long index = FillListFromQuery(reader, query, rows, settings, compositeLines);
    reader.Close();
    return index;
}

void AddAccountDetailsBalance(TransactionRows& rows, long fillResult, Money openingBalance, bool comma)
{
    Money movement;
    // The movement is read back from the cells, so the rows must already be filled. Only
    // transaction rows count; adding the totals rows would count amounts twice. An opening balance
    // of 100 with debits of 30 and credits of 50 ends at 120.
    for (long row = 0; row < rows.GetItemCount(); ++row)
        if (rows.GetItemKind(row) == RowKind::Transaction)
            movement += SignedCellAmount(rows.GetItemText(row, kDebitColumn), rows.GetItemText(row, kCreditColumn));

    // Each label and its figure share the wide cell the totals rows leave empty, as the account's
    // own "Balance" row does: the narrow note column would cut the figure.
    rows.SetItem(fillResult, kCategoryColumn, _("Start of year:") + " " + MoneyTextOrBlank(openingBalance, comma));
    const long line = rows.InsertItem(fillResult + 1, wxString());
    rows.SetItem(line, kCategoryColumn, _("Balance: ") + MoneyTextOrBlank(openingBalance + movement, comma));
    rows.SetItemTextColour(line, kListTotalsTextColour);
}

long FillShareRows(TransactionRows& rows, const ShareRowsRequest& request)
{
    rows.DeleteAllItems();
    const BoundQuery query = ShareRowsQuery(request.share, request.accounts);
    const wxString baseWord = request.baseWord.empty() ? _("Ravelund") : request.baseWord;
    int64_t quantity = 0;
    // Sums over every exercise's rows: one past the books' range is refused with MoneyOverflow.
    Money cost, fees, dividends;
    // The index runs on from one file to the next, which keeps the rows in list order and the
    // colours alternating across files.
    long row = 0;
    for (const wxString& file : ExerciseBaseFiles(request.baseFiles, baseWord)) {
        if (!wxFileName::FileExists(file))
            continue;
        wxSQLite3Database base;
        base.Open(file, wxString(), WXSQLITE_OPEN_READONLY);
        {
            // The statement and its result live in this inner block so that they are released
            // before the base is closed.
            wxSQLite3Statement statement = PrepareBound(base, query);
            wxSQLite3ResultSet result = statement.ExecuteQuery();
            int dividendColumn = -1; // older bases have no Dividends column
            for (int column = 0; column < result.GetColumnCount(); ++column)
                if (result.GetColumnName(column) == "Dividends")
                    dividendColumn = column;
            while (result.NextRow()) {
                // The amounts are read and summed before the row is inserted, so an error or
                // overflow there leaves no half-filled row.
                const Money rowCost = StoredMoney(result, "CoutTitres");
                const Money rowFees = StoredMoney(result, "Frais");
                const Money rowDividends = dividendColumn >= 0 ? StoredMoney(result, dividendColumn) : Money();
                quantity += result.GetInt64("Nombre", 0).GetValue();
                cost += rowCost;
                fees += rowFees;
                dividends += rowDividends;

                const long line = rows.InsertItem(row, wxString());
                rows.SetItem(line, kShareDateColumn,
                             RowDay::FromStored(result.GetAsString("DateOperation")).Shown(request.dateOrder));
                rows.SetItem(line, kShareAccountColumn, result.GetAsString("Compte"));
                rows.SetItem(line, kShareNameColumn, request.share.Upper());
                rows.SetItem(line, kShareQuantityColumn, result.GetAsString("Nombre"));
                rows.SetItem(line, kShareQuoteColumn, result.GetAsString("Cours"));
                const wxString operation = result.GetAsString("Operation");
                // An empty operation is not looked up, because in a gettext catalogue the empty
                // key holds the header entry.
                rows.SetItem(line, kShareOperationColumn, operation.empty() ? operation : wxGetTranslation(operation));
                rows.SetItem(line, kShareCostColumn, MoneyTextOrBlank(rowCost, request.comma));
                rows.SetItem(line, kShareFeesColumn, MoneyTextOrBlank(rowFees, request.comma));
                rows.SetItem(line, kShareDividendsColumn, MoneyTextOrBlank(rowDividends, request.comma));
                rows.SetItem(line, kShareCategoryColumn, result.GetAsString("Categorie"));
                rows.SetItem(line, kShareMarkColumn, result.GetAsString("Rapprochement"));
                rows.SetItem(line, kShareNoteColumn, result.GetAsString("Note"));
                rows.SetItemBackgroundColour(line, row % 2 == 0 ? request.oddRowColour : request.evenRowColour);
                ++row;
            }
        }
        base.Close();
    }
    // By now row equals the number of rows listed, so the totals go last. With no file or no
    // matching row they stand alone at index 0.
    const long totals = rows.InsertItem(row, wxString());
    rows.SetItemKind(totals, RowKind::Totals);
    rows.SetItem(totals, kShareDateColumn, _("Totals"));
    // The cast makes the argument fit %lld on platforms where int64_t is a plain long.
    rows.SetItem(totals, kShareQuantityColumn, wxString::Format("%lld", static_cast<long long>(quantity)));
    rows.SetItem(totals, kShareCostColumn, MoneyTextOrBlank(cost, request.comma));
    rows.SetItem(totals, kShareFeesColumn, MoneyTextOrBlank(fees, request.comma));
    rows.SetItem(totals, kShareDividendsColumn, MoneyTextOrBlank(dividends, request.comma));
    rows.SetItemTextColour(totals, kListTotalsTextColour);
    return totals;
}
