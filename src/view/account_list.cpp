// The main and stocks list queries and fills, and the list's legend.
#include "view/account_list.h"

#include <stdexcept>

#include <wx/translation.h>

#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/money_rows.h"
#include "store/quote_text.h"
#include "store/text_dates.h"
#include "store/row_day.h"

namespace {

// Builds and fills the transaction list and the stocks list, with their legends. For the
// transaction list, LoadTransactionRows first tries one read of the account that fills the list,
// sums the balances and counts the rows past the cut-off. If that read cannot serve, the cut-off
// step runs by itself, and the rows are queried again and ordered either here or by the base. The
// stocks list has its own query and is written cell by cell. In both, the sort order is checked
// before it joins the SQL text, while account names and dates are bound as parameters.
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

wxString Translated(const wxString& text, const TermTranslator& translator)
{
    return text.empty() ? text : TranslateTerm(translator, text);
}

// The name must match in case too. A missing column gives -1, which lets the caller test for an
// optional column before reading it.
int ColumnIndex(wxSQLite3ResultSet& rows, const wxString& name)
{
    for (int i = 0; i < rows.GetColumnCount(); ++i)
        if (rows.GetColumnName(i) == name)
            return i;
    return -1;
}

} // namespace

// An ORDER BY tail is pasted: only names, blanks and commas may reach the SQL text.
const wxString& CheckedOrderBy(const wxString& orderBy)
{
    for (wxUniChar c : orderBy) {
        // Quotes, brackets, semicolons and operators are all refused, so the tail can only name
        // columns and directions. An empty tail passes.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_' ||
                             c == ' ' || c == ',';
        if (!allowed)
            throw std::invalid_argument("not an ORDER BY tail: " + orderBy.utf8_string());
    }
    return orderBy;
}

// The parameters are the account names in order, then the date bound. Two accounts give "Compte=?
// OR Compte=?", with the date as the third. The brackets around the accounts are needed because
// AND binds tighter than OR.
wxString ListQueryText(size_t accountCount, const wxString& orderBy)
{
    wxString accounts;
    for (size_t i = 0; i < accountCount; ++i)
        accounts += i == 0 ? "Compte=?" : " OR Compte=?";
    // With no account the condition becomes "(0)", which is valid SQL and selects no row.
    if (accountCount == 0)
        accounts = "0";
    const wxString rows = wxString("SELECT ") + kFillColumns + " FROM Mouvements WHERE (" + accounts +
                          ") AND                   (" + kAccountMoneyRows + ") AND DateOperation <= ?";
    return orderBy.empty() ? rows : rows + "   ORDER BY " + CheckedOrderBy(orderBy);
}

wxSQLite3ResultSet QueryTransactionList(wxSQLite3Database& base, const DisplayedAccounts& accounts,
                                        const DisplayCutoff& cutoff, const wxString& orderBy)
{
    wxSQLite3Statement query = base.PrepareStatement(ListQueryText(accounts.names.size(), orderBy));
    int parameter = 1;
    for (const wxString& account : accounts.names)
        query.Bind(parameter++, account);
    // After the loop, parameter is one past the last account, which is the place of the date in
    // ListQueryText.
    query.Bind(parameter, CutoffBound(cutoff));
    return query.ExecuteQuery();
}

wxString SortColumnOf(const wxString& orderBy)
{
    // The first character is dropped whatever it is, so the order is expected to start with a
    // blank: " DateOperation DESC" gives "DateOperation". The name ends at the next blank, so a
    // comma right after it would stay attached.
    const wxString tail = orderBy.Mid(1);
    const int blank = tail.Find(' ');
    return blank == wxNOT_FOUND ? tail : tail.Left(blank);
}

ListLegend StocksListLegend()
{
    ListLegend legend;
    legend.listHelp = _("Right click:\nSingle row: Reconcile/unreconcile (in 'Rec' col), Modify, Delete/Move\n"
                        "Multiple selected rows: Calculate total");
    return legend;
}

ListLegend ListLegendFor(Money openingBalance, bool comma)
{
    ListLegend legend = StocksListLegend();
    legend.balanceLegend = wxString(_("(*) Debits - Credits not yet reconciled, up to today (year start balance: %)")) + "\n";
    // The amount goes in after translation, and every "%" is replaced, so a translation must keep
    // that sign for the balance alone.
    legend.balanceLegend.Replace("%", MoneyText(Money(openingBalance), comma));
    return legend;
}

// The arguments come by value: the caller's output pointers are carried through, while the fields
// set here replace whatever the caller had put in them.
FillTransactionListArgs MainListFillArgs(const ListLoadRequest& request, FillTransactionListArgs outputs)
{
    outputs.callerTag = "accounts";
    outputs.openingBalance = request.openingBalance;
    outputs.sortColumn = SortColumnOf(request.orderBy);
    outputs.showTotalsToDate = request.showTotalsToDate;
    outputs.queryMode = false;
    outputs.fullDisplay = true;
    if (outputs.groupedRowsShown != nullptr)
        *outputs.groupedRowsShown = false;
    return outputs;
}

namespace {

// SQLite orders numbers before any text and blobs after it, so comparing strings here agrees with
// the base only for text. Null is let through because the caller handles it apart.
bool TextOrNull(int kind)
{
    return kind == WXSQLITE_TEXT || kind == WXSQLITE_NULL;
}

// The balances' pass and the count of rows past the cut-off, made on each row of the account as the
// list reads it, with the same sums as ComputeMembersBalances; it lists what the list's query
// selects (the money rows dated up to the cut-off) and refuses what it could not sum or compare
// as the base does.
class CutoffCount {
public:
    // Compared with the stored dates as the list's query compares them.
    CutoffCount(const DisplayCutoff& cutoff, const CivilDate& today)
        : cutoff_(CutoffBound(cutoff).utf8_string()), today_(StoredDate(today).utf8_string())
    {
    }

    // The order of the tests matters: a row past the cut-off is counted whatever its nature, then
    // rows of another nature drop out, then amounts are summed, and only then does the date decide
    // whether the row is listed. A row dated after the cut-off therefore still enters the
    // balances.
    RowUse Use(const FillRow& row)
    {
        if (!TextOrNull(row.kind[kOperationDateField]) || !TextOrNull(row.kind[kDebitCreditField]) ||
            !TextOrNull(row.kind[kMarkField]) || !TextOrNull(row.kind[kNatureField]))
            return RowUse::Refused;
        const bool dated = row.kind[kOperationDateField] == WXSQLITE_TEXT;
        const std::string_view date = row.text[kOperationDateField];
        if (dated && date > cutoff_)
            ++laterRows_;
        const std::string_view nature = row.text[kNatureField];
        if (!nature.empty() && nature != kNatureGlobal)
            return RowUse::Passed;
        const std::string_view direction = row.text[kDebitCreditField];
        if (direction == "C" || direction == "D") {
            // The amount's kind matters only for rows marked "C" or "D", since no other row is
            // summed.
            const int amountKind = row.kind[kAmountField];
            if (amountKind != WXSQLITE_INTEGER && amountKind != WXSQLITE_NULL)
                return RowUse::Refused;
            const Money change = direction == "C" ? row.amount : -row.amount;
            // A null mark enters no sum, just as in SQL null is neither equal to nor different
            // from an empty text. A marked row counts whatever its date, but an unmarked one needs
            // a date to be placed before or after today.
            if (row.kind[kMarkField] == WXSQLITE_TEXT) {
                if (!row.text[kMarkField].empty())
                    marked_ += change;
                else if (dated)
                    (date <= today_ ? openToDate_ : openFuture_) += change;
            }
        }
        if (!dated || date > cutoff_)
            return RowUse::Passed;
        ++listed_;
        return RowUse::Listed;
    }

    int64_t LaterRows() const { return laterRows_; }
    long Listed() const { return listed_; }
    Balances BalancesFrom(Money openingBalance) const
    {
        Balances balances;
        // The sums hold credits less debits, and the two open ones change sign to be shown as
        // debits less credits. Opening at 1000, with 200 of marked credits, an open debit of 50 to
        // date and one of 30 later, gives 1200 reconciled, 50, 30 and 1120 projected.
        balances.reconciled = openingBalance + marked_;
        balances.openToDate = -openToDate_;
        balances.openFuture = -openFuture_;
        balances.projected = balances.reconciled - balances.openToDate - balances.openFuture;
        return balances;
    }

private:
    const std::string cutoff_;
    const std::string today_;
    int64_t laterRows_ = 0;
    long listed_ = 0;
    Money marked_;
    Money openToDate_;
    Money openFuture_;
};

// The list and the rest of the cut-off step from one read of the account's rows. False, the list
// emptied and nothing moved, when that read cannot do it alone: a row of a kind only the base
// orders or sums, or rows to send past the cut-off first.
bool LoadInOneRead(TransactionRows& list, wxSQLite3Database& base, const ListLoadRequest& request,
                   const DateRowOrder& order, const FillTransactionListArgs& args,
                   const TransactionListSettings& settings, std::optional<long>& lastRow)
{
    // The read passes every row of the table: a ranking of the third parties due counts them here.
    const MovementsTally::Read tallied(request.tally, base, "Compte = ?");
    // No date limit, money condition or order is given: the count must see the later rows too, Use
    // does the selecting, and the fill makes the order.
    wxSQLite3Statement query =
        base.PrepareStatement(wxString("SELECT ") + kFillColumns + " FROM Mouvements WHERE " + tallied.Condition());
    query.Bind(1, request.accounts.names.front());
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    CutoffCount count(request.cutoff, request.cutoffStep->today);
    const std::optional<long> filled = FillTransactionListInDateOrder(
        list, rows, order, args, settings, [&count](const FillRow& row) { return count.Use(row); });
    if (!filled)
        return false;
    // Said only once the fill has succeeded, so a read given up on a refused row is not reported
    // as finished.
    tallied.ReachedTheEnd();
    // The later rows must be moved before the list is right, so this fill is dropped and the
    // caller starts again through MoveAndSum.
    if (count.LaterRows() > 0 && request.cutoff.MovesRows()) {
        list.DeleteAllItems();
        return false;
    }
    request.cutoffStep->balances = count.BalancesFrom(request.cutoffStep->openingBalance);
    // An empty list is still a success: the function returns true, and the missing last row tells
    // the caller that nothing was listed.
    lastRow = count.Listed() > 0 ? filled : std::nullopt;
    return true;
}

} // namespace

std::optional<long> LoadTransactionRows(TransactionRows& list, wxSQLite3Database& base,
                                        const ListLoadRequest& request, const FillTransactionListArgs& outputs,
                                        const TransactionListSettings& settings)
{
    const FillTransactionListArgs args = MainListFillArgs(request, outputs);
    const std::optional<DateRowOrder> order = DateRowOrderOf(request.orderBy);
    // Balances are worked out only for a single account with a cut-off step; LoadInOneRead relies
    // on both, as it uses the step and the first name unchecked.
    if (request.cutoffStep != nullptr && request.accounts.names.size() == 1) {
        std::optional<long> lastRow;
        if (order && LoadInOneRead(list, base, request, *order, args, settings, lastRow))
            return lastRow;
        // This comes before the queries below, so that they read the rows as the cut-off step
        // leaves them.
        MoveAndSum(base, request.accounts.names.front(), request.cutoff, *request.cutoffStep);
    }
    // A date order is made here from the rows as the base keeps them; the base sorts the rest,
    // and the rows it could not be made for.
    if (order) {
        wxSQLite3ResultSet rows = QueryTransactionList(base, request.accounts, request.cutoff, wxString());
        if (rows.Eof())
            return std::nullopt;
        // No value here means the order could not be made, not that the list is empty, since Eof
        // was tested above. The rows are then queried afresh, this time sorted by the base.
        if (const std::optional<long> lastRow = FillTransactionListInDateOrder(list, rows, *order, args, settings))
            return lastRow;
    }
    wxSQLite3ResultSet rows = QueryTransactionList(base, request.accounts, request.cutoff, request.orderBy);
    if (rows.Eof())
        return std::nullopt;
    const long lastRow = FillTransactionList(list, rows, args, settings);
    rows.Finalize();
    return lastRow;
}

void FillStocksRows(TransactionRows& list, wxSQLite3Database& base, const wxString& account,
                    const wxString& orderBy, int dateOrder, bool comma, const TermTranslator& translator,
                    bool unsignedQuantity)
{
    list.DeleteAllItems();
    wxSQLite3Statement query =
        base.PrepareStatement("SELECT * FROM MouvementsTitres WHERE Compte=? ORDER BY " + CheckedOrderBy(orderBy));
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    // Bases made before dividends were recorded apart have no Dividends column.
    const int dividends = ColumnIndex(rows, "Dividends");
    long i = 0;
    while (rows.NextRow()) {
        const long row = list.InsertItem(i, rows.GetAsString("Ordinal"));
        const wxString operation = rows.GetAsString("Operation");
        list.SetItem(row, 1, RowDay::FromStored(rows.GetAsString("DateOperation")).Shown(dateOrder));
        list.SetItem(row, 2, rows.GetAsString("Titre"));
        // The operation is compared as stored, before translation. A dividend shows no quantity,
        // and with unsignedQuantity a stored "-5" is shown as "5".
        wxString quantity = operation == kDividends ? wxString() : rows.GetAsString("Nombre");
        if (unsignedQuantity && quantity.StartsWith("-"))
            quantity.Remove(0, 1);
        list.SetItem(row, 3, quantity);
        list.SetItem(row, 4, FormatQuote(rows.GetAsString("Cours"), comma));
        list.SetItem(row, 5, Translated(operation, translator));
        list.SetItem(row, 6, MoneyTextOrBlank(StoredMoney(rows, wxString("CoutTitres")), comma));
        list.SetItem(row, 7, MoneyTextOrBlank(StoredMoney(rows, wxString("Frais")), comma));
        list.SetItem(row, 8, Translated(rows.GetAsString("Categorie"), translator));
        list.SetItem(row, 9, rows.GetAsString("Rapprochement"));
        list.SetItem(row, 10, dividends < 0 ? wxString() : InsertDecimalSeparator(rows.GetAsString(dividends), comma));
        list.SetItem(row, 11, rows.GetAsString("Note"));
        list.SetItemBackgroundColour(row, i % 2 == 0 ? kStocksEvenColour : kStocksOddColour);
        ++i;
    }
}

// The marks are counted from the filled list, so column 9 here must remain the one where
// FillStocksRows writes Rapprochement. Only an exact "r" counts.
int FillStocksAccountRows(TransactionRows& list, wxSQLite3Database& annualBase, const wxString& account,
                          int dateOrder, bool comma)
{
    FillStocksRows(list, annualBase, account, "Titre,DateOperation", dateOrder, comma, {}, true);
    int marked = 0;
    for (long i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 9) == "r")
            ++marked;
    return marked;
}
