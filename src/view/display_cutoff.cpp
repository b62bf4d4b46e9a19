// Display cut-off moves, the redisplay's preparation, and the main and stocks list queries.
#include "view/display_cutoff.h"
#include "store/money.h"

#include <stdexcept>

#include <wx/translation.h>

#include "store/account_types.h"
#include "store/amounts.h"
#include "store/quote_text.h"
#include "store/reference_lists.h"
#include "store/instrument_names.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "store/transfer_pair.h"
#include "store/money_rows.h"
#include "view/members_balances.h"

namespace {

// Settles up to which date an account is shown, moves rows between Mouvements and
// MouvementsEnAttente to match, and fills the transaction and stocks lists. The cut-off comes
// first, then the moves, and the balances and rows shown must reflect the tables as the moves
// leave them. LoadTransactionRows tries to get the balances, the rows past the cut-off and the
// list from one read, and falls back on separate steps when that read cannot serve. CutoffStepRest
// carries today and the opening balance into that step, and the balances and any moves out of it.
bool IsDigit(wxUniChar c)
{
    return c >= '0' && c <= '9';
}

// The account is bound first and the cut-off second, so a statement passed here needs its two
// placeholders in that order.
wxArrayString SelectOrdinals(wxSQLite3Database& base, const char* sql, const wxString& account,
                             const DisplayCutoff& cutoff)
{
    wxArrayString ordinals;
    wxSQLite3Statement query = base.PrepareStatement(sql);
    query.Bind(1, account);
    query.Bind(2, CutoffBound(cutoff));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        ordinals.push_back(rows.GetAsString(0));
    return ordinals;
}

wxString Translated(const wxString& text, const TermTranslator& translator)
{
    return text.empty() ? text : TranslateTerm(translator, text);
}

// Gives -1 when the result has no such column, so that a caller can cope with tables of different
// shapes. Names are compared with their case.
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
        // Quotes, parentheses, semicolons and operators are all refused: a tail can name columns
        // and directions but cannot hold a literal, a call or a second statement.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || IsDigit(c) || c == '_' ||
                             c == ' ' || c == ',';
        if (!allowed)
            throw std::invalid_argument("not an ORDER BY tail: " + orderBy.utf8_string());
    }
    // The argument itself is returned, so that the check can sit inside a concatenation; the
    // reference lives no longer than that argument.
    return orderBy;
}

DisplayCutoff ExerciseDisplayCutoff(const wxString& displayedExercise, const wxString& currentExercise,
                                    const CivilDate& today, int daysInAdvance,
                                    const std::optional<CivilDate>& exerciseEnd)
{
    // An exercise other than the current one is shown without a cut-off.
    if (displayedExercise != currentExercise)
        return DisplayCutoff::None();
    // If this gives 9 January and the exercise ends on 31 December, the result is 31 December.
    // Without a known end, this cut-off stands.
    const DisplayCutoff cutoff = CutoffFor(today, daysInAdvance);
    // A row dated after the exercise belongs to the next exercise's base: it waits where it is.
    const DisplayCutoff lastDay = DisplayCutoff::ThroughDayIfAny(exerciseEnd);
    return exerciseEnd && lastDay < cutoff ? lastDay : cutoff;
}

namespace {

// The moves of MoveRowsAcrossCutoff; laterRowsKnownNone skips looking for rows of Mouvements to
// send away when a pass over them has just counted none.
CutoffMoves MoveAcrossCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff,
                             bool laterRowsKnownNone)
{
    CutoffMoves moves;
    // Both lists and the failure text are then empty, which reads as nothing moved.
    if (!cutoff.MovesRows())
        return moves;
    // A transfer's other side, in another account, goes with it: no transfer is ever half posted.
    if (!laterRowsKnownNone)
        moves.toPending = WithTransferMirrors(
            base, "Mouvements",
            SelectOrdinals(base, "SELECT Ordinal FROM Mouvements WHERE Compte = ? AND DateOperation > ?", account,
                           cutoff));
    // The destination table comes before the source. A failure comes back as text, and the list is
    // then cleared so that it names only rows that did move.
    if (!moves.toPending.empty())
        moves.failure = MoveMouvements(base, moves.toPending, "MouvementsEnAttente", "Mouvements");
    if (!moves.failure.empty())
        moves.toPending.clear();
    // The two searches have complementary conditions: rows dated after the bound leave, rows dated
    // on it or before come back, so a row on the cut-off day itself belongs in Mouvements. This
    // search runs even when the first move failed.
    moves.toMouvements = WithTransferMirrors(
        base, "MouvementsEnAttente",
        SelectOrdinals(base, "SELECT Ordinal FROM MouvementsEnAttente WHERE Compte=? AND DateOperation <= ?", account,
                       cutoff));
    if (!moves.toMouvements.empty()) {
        const wxString failure = MoveMouvements(base, moves.toMouvements, "Mouvements", "MouvementsEnAttente");
        if (!failure.empty()) {
            moves.toMouvements.clear();
            // The first failure is the one reported. One here clears only its own list; toPending
            // still names what the first move did.
            if (moves.failure.empty())
                moves.failure = failure;
        }
    }
    return moves;
}

} // namespace

// Searches in both directions, for a caller that has not counted the later rows beforehand.
CutoffMoves MoveRowsAcrossCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff)
{
    return MoveAcrossCutoff(base, account, cutoff, false);
}

// Gives std::nullopt when the account has no row in ComptesCourants. The two flags are true unless
// the stored text is exactly 'N', so an empty value counts as yes.
std::optional<AccountSettings> ReadAccountSettings(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT * FROM ComptesCourants WHERE Compte = ?");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (!rows.NextRow())
        return std::nullopt;
    AccountSettings settings;
    settings.realBalances = rows.GetAsString("SoldeReel") != "N";
    settings.modifiable = rows.GetAsString("Modifiable") != "N";
    settings.openingBalance = StoredMoney(rows, wxString("SoldeInitial"));
    settings.cardCutoffDay = rows.GetAsString("CardCutoffDay");
    settings.cardDebitDay = rows.GetAsString("CardDebitDay");
    long day = 0;
    // A text that is not a whole number gives 0, the value that stands for no statement day: '15'
    // gives 15, an empty text gives 0.
    settings.statementDay = rows.GetAsString("JourReleve").ToLong(&day) ? static_cast<int>(day) : 0;
    settings.bank = rows.GetAsString("Etablissement");
    return settings;
}

namespace {

// The moves of the cut-off step, then the balances after them.
void MoveAndSum(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff, CutoffStepRest& rest)
{
    // One pass over the account's rows gives the balances and whether any row is to go past the
    // cut-off: most displays move nothing, and their rows are then read once here, not twice.
    int64_t laterRows = 0;
    const MembersBalances sums =
        ComputeMembersBalances(base, {account}, rest.openingBalance, rest.today, cutoff, laterRows);
    // laterRows was filled by the sums above, so they have to come first. A count of 0 skips only
    // the search for rows to send away; pending rows that are now due are still looked for.
    rest.moves = MoveAcrossCutoff(base, account, cutoff, laterRows == 0);
    // A move changes which rows Mouvements holds, so the sums made before it are out of date and
    // are made again. Failed moves have cleared their lists, so when nothing was moved the first
    // sums are kept.
    if (!rest.moves.toPending.empty() || !rest.moves.toMouvements.empty()) {
        rest.balances = ComputeBalances(base, account, rest.today, rest.openingBalance);
    } else {
        rest.balances.openToDate = sums.openToDate;
        rest.balances.openFuture = sums.openFuture;
        rest.balances.projected = sums.projected;
        rest.balances.reconciled = sums.reconciled;
    }
}

} // namespace

DisplayCutoffResult ApplyDisplayCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff,
                                       const CivilDate& today, Money previousOpeningBalance)
{
    DisplayCutoffResult result;
    // The settings are read first: the moves touch no ComptesCourants row.
    result.settings = ReadAccountSettings(base, account);
    // An account without settings keeps the previous opening balance as the start of its sums. The
    // two empty fields are the moves and the balances, which MoveAndSum fills.
    CutoffStepRest rest{today, result.settings ? result.settings->openingBalance : previousOpeningBalance, {}, {}};
    MoveAndSum(base, account, cutoff, rest);
    result.moves = rest.moves;
    result.balances = rest.balances;
    return result;
}

// Does the part of the cut-off step that must precede the list: the settings, and the pending rows
// that are now due. The balances are not computed here; LoadTransactionRows supplies them when its
// request carries a CutoffStepRest.
DisplayCutoffResult PrepareDisplayCutoff(wxSQLite3Database& base, const wxString& account, const DisplayCutoff& cutoff)
{
    DisplayCutoffResult result;
    result.settings = ReadAccountSettings(base, account);
    // The rows to send past the cut-off are found by the list's read.
    result.moves = MoveAcrossCutoff(base, account, cutoff, true);
    return result;
}

// A consolidated display gets its type without reading the base. Otherwise the first name decides
// for all of them, and no name gives an empty type.
wxString RedisplayAccountType(wxSQLite3Database& base, const DisplayedAccounts& accounts)
{
    if (accounts.consolidated)
        return kConsolidationType;
    if (accounts.names.empty())
        return wxString();
    return AccountTypeOf(base, accounts.names.front());
}

// Only the three types tested here can have a cut-off; the others get none, whatever was passed.
// With a statement selected, the given cut-off wins if known and the frame's replaces it if not.
// Without one, both are ignored and the exercise's applies.
DisplayCutoff RedisplayCutoff(const wxString& accountType, bool statementSelected, const DisplayCutoff& givenCutoff,
                              const DisplayCutoff& frameCutoff, const DisplayCutoff& exerciseCutoff)
{
    if (accountType != kCheckingType && accountType != kCheckingProType && accountType != kConsolidationType)
        return DisplayCutoff::None();
    if (statementSelected)
        return givenCutoff.IsKnown() ? givenCutoff : frameCutoff;
    return exerciseCutoff;
}

wxArrayString MoveNewRowsAfterCutoff(wxSQLite3Database& base, const wxArrayString& newOrdinals,
                                     const DisplayCutoff& cutoff, wxString& failure)
{
    failure.clear();
    wxArrayString later;
    if (newOrdinals.empty() || !cutoff.IsKnown())
        return later;
    // The bound is a text, compared with the stored date as text and strictly: a new row dated on
    // the bound stays in Mouvements.
    const wxString bound = CutoffBound(cutoff);
    wxSQLite3Statement query = base.PrepareStatement("SELECT DateOperation FROM Mouvements WHERE Ordinal=?");
    for (const wxString& ordinal : newOrdinals) {
        // One statement serves all the ordinals, and SQLite takes no new binding on a statement
        // that has been stepped until it is reset.
        query.Reset();
        query.Bind(1, ordinal);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        // An ordinal no longer found in Mouvements is passed over.
        if (rows.NextRow() && rows.GetAsString(0) > bound)
            later.push_back(ordinal);
    }
    if (!later.empty()) {
        // The other sides of transfers are added, so the result can hold ordinals that were not
        // among newOrdinals.
        later = WithTransferMirrors(base, "Mouvements", later);
        failure = MoveMouvements(base, later, "MouvementsEnAttente", "Mouvements");
    }
    // The caller gets either the rows moved or a failure text, not a list of rows that stayed
    // where they were.
    if (!failure.empty())
        later.clear();
    return later;
}

// Each step feeds the next: the type decides the cut-off, and the cut-off decides which new rows
// leave. newOrdinals is emptied even when the move fails, so the same rows are not examined again
// at the next redisplay; the failure is kept in the plan.
RedisplayPlan PrepareRedisplay(wxSQLite3Database& base, const DisplayedAccounts& accounts,
                               const DisplayCutoff& givenCutoff, const DisplayCutoff& frameCutoff,
                               bool statementSelected, const DisplayCutoff& exerciseCutoff,
                               wxArrayString& newOrdinals)
{
    RedisplayPlan plan;
    plan.accountType = RedisplayAccountType(base, accounts);
    plan.cutoff = RedisplayCutoff(plan.accountType, statementSelected, givenCutoff, frameCutoff, exerciseCutoff);
    plan.moved = MoveNewRowsAfterCutoff(base, newOrdinals, plan.cutoff, plan.failure);
    newOrdinals.clear();
    return plan;
}

wxString ListQueryText(size_t accountCount, const wxString& orderBy)
{
    wxString accounts;
    for (size_t i = 0; i < accountCount; ++i)
        accounts += i == 0 ? "Compte=?" : " OR Compte=?";
    // Empty parentheses would be a syntax error. The constant 0 matches no row and takes no
    // parameter, so the date is still the one after the accounts.
    if (accountCount == 0)
        accounts = "0";
    // The parentheses around the accounts are needed because AND binds tighter than OR: without
    // them, with two accounts, the other conditions would apply to the second one only.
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
    // parameter is now one more than the number of accounts: 3 for two accounts, 1 for none.
    query.Bind(parameter, CutoffBound(cutoff));
    return query.ExecuteQuery();
}

// The tail must begin with a blank, which Mid(1) drops: ' DateOperation DESC, Ordinal' gives
// 'DateOperation'. A tail of a single word gives that word.
wxString SortColumnOf(const wxString& orderBy)
{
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
    // The amount goes in after translation, so each language can put the % where its sentence
    // needs it.
    legend.balanceLegend.Replace("%", MoneyText(Money(openingBalance), comma));
    return legend;
}

// outputs is taken by value: the fields describing the load are overwritten in the copy, while its
// pointers still lead to the caller's variables.
FillTransactionListArgs MainListFillArgs(const ListLoadRequest& request, FillTransactionListArgs outputs)
{
    outputs.callerTag = "accounts";
    outputs.openingBalance = request.openingBalance;
    outputs.sortColumn = SortColumnOf(request.orderBy);
    outputs.showTotalsToDate = request.showTotalsToDate;
    outputs.queryMode = false;
    outputs.fullDisplay = true;
    // Cleared before any row is read, so that a true left by an earlier load does not survive into
    // this one.
    if (outputs.groupedRowsShown != nullptr)
        *outputs.groupedRowsShown = false;
    return outputs;
}

namespace {

// SQLite orders numbers before texts, whatever their digits, so a text comparison made here would
// disagree with the base on a numeric value.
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

    // Answers for one row whether it is listed, only counted, or beyond what can be done here. The
    // balances are updated before the date decides on listing, because a row past the cut-off
    // still belongs in them.
    RowUse Use(const FillRow& row)
    {
        if (!TextOrNull(row.kind[kOperationDateField]) || !TextOrNull(row.kind[kDebitCreditField]) ||
            !TextOrNull(row.kind[kMarkField]) || !TextOrNull(row.kind[kNatureField]))
            return RowUse::Refused;
        const bool dated = row.kind[kOperationDateField] == WXSQLITE_TEXT;
        const std::string_view date = row.text[kOperationDateField];
        // Counted before the nature is looked at: MoveAcrossCutoff selects the rows to send away
        // by account and date alone, so this count must include every nature.
        if (dated && date > cutoff_)
            ++laterRows_;
        const std::string_view nature = row.text[kNatureField];
        if (!nature.empty() && nature != kNatureGlobal)
            return RowUse::Passed;
        const std::string_view direction = row.text[kDebitCreditField];
        if (direction == "C" || direction == "D") {
            // An amount stored as a text or a real number refuses the row, which leaves the
            // summing to the base.
            const int amountKind = row.kind[kAmountField];
            if (amountKind != WXSQLITE_INTEGER && amountKind != WXSQLITE_NULL)
                return RowUse::Refused;
            const Money change = direction == "C" ? row.amount : -row.amount;
            // A null mark enters no sum, as a comparison with null is not true in SQL. A marked
            // row counts whatever its date, even without one; an unmarked row needs a date to fall
            // on one side of today or the other.
            if (row.kind[kMarkField] == WXSQLITE_TEXT) {
                if (!row.text[kMarkField].empty())
                    marked_ += change;
                else if (dated)
                    (date <= today_ ? openToDate_ : openFuture_) += change;
            }
        }
        // A null date does not satisfy the list query's DateOperation <= ?, so such a row is not
        // listed even if it has just been added to a sum.
        if (!dated || date > cutoff_)
            return RowUse::Passed;
        ++listed_;
        return RowUse::Listed;
    }

    int64_t LaterRows() const { return laterRows_; }
    long Listed() const { return listed_; }
    Balances BalancesFrom(Money openingBalance) const
    {
        // The sums hold credits minus debits, and the two open ones are turned round here. From an
        // opening 1000, marked rows of -200 and open debits of 50 to date and 30 later give
        // reconciled 800, openToDate 50, openFuture 30 and projected 720.
        Balances balances;
        balances.reconciled = openingBalance + marked_;
        balances.openToDate = -openToDate_;
        balances.openFuture = -openFuture_;
        balances.projected = balances.reconciled - balances.openToDate - balances.openFuture;
        return balances;
    }

private:
    // Both bounds are owned UTF-8 copies, since the texts they are made from end with the
    // constructor. Dates compare with them byte by byte, as in SQLite's default collation.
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
    // Neither a date limit nor a money-row condition is written here, because the count needs rows
    // the list will not show. The tally's condition takes the account as its one parameter.
    wxSQLite3Statement query =
        base.PrepareStatement(wxString("SELECT ") + kFillColumns + " FROM Mouvements WHERE " + tallied.Condition());
    query.Bind(1, request.accounts.names.front());
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    CutoffCount count(request.cutoff, request.cutoffStep->today);
    // count is filled by the lambda while the list is being filled, so its totals are complete
    // only after this call has returned a value.
    const std::optional<long> filled = FillTransactionListInDateOrder(
        list, rows, order, args, settings, [&count](const FillRow& row) { return count.Use(row); });
    if (!filled)
        return false;
    // Reached only when the fill was not given up, and before the test on later rows: the tally
    // holds even if the list is then thrown away.
    tallied.ReachedTheEnd();
    // These rows and their transfers' other sides have to be moved before the list is right, so it
    // is emptied and the caller takes the separate steps. With a cut-off that moves nothing they
    // stay where they are, and the list stands.
    if (count.LaterRows() > 0 && request.cutoff.MovesRows()) {
        list.DeleteAllItems();
        return false;
    }
    request.cutoffStep->balances = count.BalancesFrom(request.cutoffStep->openingBalance);
    // A read that listed no row reports std::nullopt, like the Eof tests in LoadTransactionRows.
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
    // The single read serves one account whose cut-off step is still to be finished; several
    // accounts, or no step, go straight to the queries below.
    if (request.cutoffStep != nullptr && request.accounts.names.size() == 1) {
        std::optional<long> lastRow;
        if (order && LoadInOneRead(list, base, request, *order, args, settings, lastRow))
            return lastRow;
        // Must be complete before the queries below, since it can change which rows Mouvements
        // holds. It also supplies the balances that the single read did not.
        MoveAndSum(base, request.accounts.names.front(), request.cutoff, *request.cutoffStep);
    }
    // A date order is made here from the rows as the base keeps them; the base sorts the rest,
    // and the rows it could not be made for.
    if (order) {
        // The empty tail makes ListQueryText leave out ORDER BY, so the base does no sorting that
        // would be repeated here.
        wxSQLite3ResultSet rows = QueryTransactionList(base, request.accounts, request.cutoff, wxString());
        if (rows.Eof())
            return std::nullopt;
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
    // orderBy must name at least one column: unlike ListQueryText, this statement has ORDER BY in
    // it even when the tail is empty.
    wxSQLite3Statement query =
        base.PrepareStatement("SELECT * FROM MouvementsTitres WHERE Compte=? ORDER BY " + CheckedOrderBy(orderBy));
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    // Bases made before dividends were recorded apart have no Dividends column.
    const int dividends = ColumnIndex(rows, "Dividends");
    long i = 0;
    while (rows.NextRow()) {
        // The first column holds the ordinal, which ties a line of the list to its row in
        // MouvementsTitres.
        const long row = list.InsertItem(i, rows.GetAsString("Ordinal"));
        const wxString operation = rows.GetAsString("Operation");
        const wxString date = rows.GetAsString("DateOperation");
        list.SetItem(row, 1, dateOrder == 0 ? date : IsoToDisplayDate(date, dateOrder));
        list.SetItem(row, 2, rows.GetAsString("Titre"));
        // A dividend shows no quantity. Elsewhere, with unsignedQuantity, only the shown text
        // loses its sign: '-12' appears as '12'.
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
        // An index of -1 means the column does not exist in this base, and the cell stays blank.
        list.SetItem(row, 10, dividends < 0 ? wxString() : InsertDecimalSeparator(rows.GetAsString(dividends), comma));
        list.SetItem(row, 11, rows.GetAsString("Note"));
        list.SetItemBackgroundColour(row, i % 2 == 0 ? kStocksEvenColour : kStocksOddColour);
        ++i;
    }
}
