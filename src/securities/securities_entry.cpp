// A securities transaction: kinds, entry rules and the two save paths.
#include "securities/securities_entry.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "securities/average_price.h"
#include "store/amounts.h"
#include "store/base_transaction.h"
#include "store/general_join.h"
#include "store/instrument_names.h"
#include "store/movement_rows.h"
#include "store/base_error.h"
#include "store/civil_dates.h"
#include "store/shares_table.h"
#include "store/text_dates.h"
#include "store/validated_statement.h"

namespace {

// The cast matches the argument to %lld on platforms where int64_t is plain long. The text serves
// for ordinals, signed quantities and cash notes alike.
wxString IntegerText(int64_t number)
{
    return wxString::Format("%lld", static_cast<long long>(number));
}

wxString NotRecorded()
{
    return _("Transaction not recorded. No changes made.");
}

// Both save paths show this only once the annual base has committed, when just the general base's
// commit has failed.
wxString FiguresFailedMessage()
{
    return _("The transaction was recorded, but the share count and average price could not be updated.");
}

void InsertCashRow(wxSQLite3Database& annual, const wxString& ordinal, const SecuritiesTransaction& transaction,
                   const CashCounterpart& cash)
{
    // A Dividends cash row carries no mark. For a Buy or Sell the mark matters when a modification
    // inserts the row, since SaveNewSecurities clears it before calling.
    const wxString mark = transaction.Kind() == SecuritiesKind::Dividends ? wxString() : transaction.rapprochement;
    // The one day goes into both date columns of the cash row, as the cash update in
    // SaveModifiedSecurities also does.
    const wxString day = transaction.dateOperation.Stored();
    ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", ordinal, transaction.compteAssocie, day, day,
                                                       cash.instrument, transaction.compte, cash.direction,
                                                       cash.amount, cash.categorie, mark, cash.note, 0,
                                                       wxString(), wxString()));
}

// The Ordinal of one cash row written for the transaction as it was at opening, or empty.
wxString FindCashRow(wxSQLite3Database& annual, const SecuritiesTransaction& before, const CashCounterpart& cash)
{
    // No column links the two rows, so the cash row is recognized by the values it was written
    // with. If one of these was changed in the account since, nothing matches and the result is
    // empty. Of several identical rows only the first by Ordinal is taken.
    wxSQLite3Statement query = annual.PrepareStatement(
        "SELECT Ordinal FROM Mouvements WHERE Compte=? AND DateOperation=? AND Tier=? AND Montant=? AND Note=? "
        "ORDER BY Ordinal LIMIT 1");
    query.Bind(1, before.compteAssocie);
    query.Bind(2, before.dateOperation.Stored());
    query.Bind(3, before.compte);
    BindMoney(query, 4, cash.amount);
    query.Bind(5, cash.note);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    return row.NextRow() ? row.GetAsString(0) : wxString();
}

// The amount columns hold the cents, or the empty text where the kind has no such amount.
void BindAmountOrEmpty(wxSQLite3Statement& statement, int index, const std::optional<Money>& amount)
{
    if (amount)
        BindMoney(statement, index, *amount);
    else
        statement.Bind(index, wxString());
}

std::optional<Money> StoredAmountOrNone(wxSQLite3ResultSet& row, int column)
{
    // NULL and the empty text both mean that the kind has no such amount, and are sorted out
    // before the column is read as money.
    if (row.IsNull(column) || row.GetAsString(column).empty())
        return std::nullopt;
    return StoredMoney(row, column);
}

} // namespace

// The comparison is exact, on the stored term and not its translation. An empty or unknown term
// gives Other, which has no cash row and is neither a purchase nor a withdrawal.
SecuritiesKind KindOfOperation(const wxString& operation)
{
    if (operation == kBuy)
        return SecuritiesKind::Buy;
    if (operation == kSell)
        return SecuritiesKind::Sell;
    if (operation == kDividends)
        return SecuritiesKind::Dividends;
    if (operation == kNoCostSharesAddition)
        return SecuritiesKind::NoCostAddition;
    if (operation == kNoCostSharesWithdrawal)
        return SecuritiesKind::NoCostWithdrawal;
    return SecuritiesKind::Other;
}

// These kinds must stay the ones for which CashCounterpartOf returns a value, since the save paths
// decide by that function and not by this one.
bool HasCashRow(SecuritiesKind kind)
{
    return kind == SecuritiesKind::Buy || kind == SecuritiesKind::Sell || kind == SecuritiesKind::Dividends;
}

bool TakesQuantity(SecuritiesKind kind)
{
    return kind != SecuritiesKind::Dividends;
}

bool IsWithdrawal(SecuritiesKind kind)
{
    return kind == SecuritiesKind::Sell || kind == SecuritiesKind::NoCostWithdrawal;
}

// This decides whether the save paths call WriteAveragePrice. A Sell or a no-cost withdrawal
// changes the share count but leaves the average price alone.
bool IsPurchase(SecuritiesKind kind)
{
    return kind == SecuritiesKind::Buy || kind == SecuritiesKind::NoCostAddition;
}

wxString SharePrice(Money cost, int64_t quantity)
{
    if (quantity == 0)
        return "0.0000";
    // The cost is in cents, hence the factor 100: 1,234.56 for 100 shares gives 123456 / (100 x
    // 100) = 12.3456. The product is computed in double, so a large quantity can't overflow an
    // integer. FromCDouble writes a '.' whatever the locale.
    return wxString::FromCDouble(std::fabs(CentsFigure(cost) / (static_cast<double>(quantity) * 100.0)), 4);
}

bool IsWholeNumberText(const wxString& text)
{
    size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        start = 1;
    // A sign is accepted in first place only: "-12" passes, "1-2" doesn't. Since partial input
    // passes too, saving relies on the stricter PositiveQuantity.
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return true;
}

std::optional<int64_t> PositiveQuantity(const wxString& text)
{
    const wxString digits = !text.empty() && text[0] == '+' ? text.Mid(1) : text;
    // At most nine digits, leading zeros included, so the largest quantity is 999999999 and the
    // conversion below can't overflow. A lone "+" leaves no digits and is refused here.
    if (digits.empty() || digits.size() > 9)
        return std::nullopt;
    // Checked by hand because ToLongLong would also take a second sign or leading blanks. A "-"
    // fails here too, as only a "+" was stripped above.
    for (const wxUniChar c : digits)
        if (c < '0' || c > '9')
            return std::nullopt;
    long long quantity = 0;
    digits.ToLongLong(&quantity, 10);
    if (quantity <= 0)
        return std::nullopt;
    return quantity;
}

// The quantity field must be filled for each kind, Dividends included, where it holds the amount.
// Whether it is a positive whole number is checked just for Buy, Sell and the two no-cost kinds;
// cost and fees are required for Buy and Sell alone.
bool SecuritiesOkAllowed(const SecuritiesOkFields& fields)
{
    if (!fields.date || !fields.share || !fields.operationField || !fields.category || fields.quantity.empty())
        return false;
    const SecuritiesKind kind = KindOfOperation(fields.operation);
    if (!fields.operation.empty() && kind != SecuritiesKind::Dividends && kind != SecuritiesKind::Other &&
        !PositiveQuantity(fields.quantity))
        return false;
    if (kind == SecuritiesKind::Buy || kind == SecuritiesKind::Sell)
        return fields.cost && fields.fees;
    return true;
}

// Clamps today to the exercise, both ends included. For an exercise from April 2023 to March 2024,
// 10 May 2024 gives 31 March 2024 and 2 January 2023 gives 1 April 2023.
CivilDate SecuritiesCalendarDay(const std::optional<CivilDate>& today, int startYear, int startMonth, int endYear,
                                int endMonth)
{
    const CivilDate first{startYear, startMonth, 1};
    const CivilDate last{endYear, endMonth, DaysInMonth(endYear, endMonth)};
    if (!today || *today < first)
        return first;
    if (*today > last)
        return last;
    return *today;
}

int PlacedDialogTop(int dialogHeight, int rowY, int rowHeight, int workAreaHeight)
{
    // The dialog goes three and a half row heights under rowY. With rowY 600, rows of 20 and a
    // work area of 800, below is 670 and a dialog fits only if its height is under 800 - 60 - 10 -
    // 600 = 130.
    const int below = rowY + 3 * rowHeight + rowHeight / 2;
    if (dialogHeight < workAreaHeight - 3 * rowHeight - rowHeight / 2 - rowY)
        return below;
    // Here the dialog's bottom edge lands two row heights under rowY. In the same example a height
    // of 300 gives a top of 640 - 300 = 340; a height of 700 would give -60, so the top becomes 0.
    const int above = rowY + 2 * rowHeight - dialogHeight;
    return above < 0 ? 0 : above;
}

// The field quantity holds no sign, so the kind alone decides it. The result is what Nombre stores
// and what the share count moves by, so a Sell of 30 gives -30 in both.
int64_t SecuritiesTransaction::SignedQuantity() const
{
    const SecuritiesKind kind = Kind();
    if (kind == SecuritiesKind::Dividends)
        return 0;
    return IsWithdrawal(kind) ? -quantity : quantity;
}

// Fields left unset here are saved as empty texts: a Dividends row has only its amount, and other
// kinds have no Dividends value. The default branch takes Buy, Sell and also Other, whose quantity
// stays positive.
SecuritiesRowValues RowValues(const SecuritiesTransaction& transaction, bool modification)
{
    SecuritiesRowValues values;
    switch (transaction.Kind()) {
    case SecuritiesKind::Dividends:
        values.Dividends = transaction.dividends;
        break;
    case SecuritiesKind::NoCostAddition:
    case SecuritiesKind::NoCostWithdrawal:
        values.Nombre = IntegerText(transaction.SignedQuantity());
        // For a modification, the three columns stay at their empty defaults.
        if (!modification) {
            values.CoutTitres = values.Frais = Money();
            values.Cours = "0";
        }
        break;
    default:
        values.Nombre = IntegerText(transaction.SignedQuantity());
        values.CoutTitres = transaction.cost;
        values.Frais = transaction.fees;
        values.Cours = SharePrice(transaction.cost, transaction.quantity);
        break;
    }
    return values;
}

wxString DividendsCategory()
{
    return wxGetTranslation("Revenues") + ":" + wxGetTranslation("Dividends");
}

// The amount is what moves in the current account: a Buy of 1,000.00 with 5.00 fees debits
// 1,005.00, and a Sell with the same figures credits 995.00. FindCashRow searches by this amount
// and note, so changing how either is built would keep rows already stored from being found.
std::optional<CashCounterpart> CashCounterpartOf(const SecuritiesTransaction& transaction)
{
    CashCounterpart cash;
    const wxString shareNote = IntegerText(std::llabs(transaction.quantity)) + " " + transaction.titre;
    switch (transaction.Kind()) {
    case SecuritiesKind::Buy:
        cash.instrument = kTransferSent;
        cash.direction = "D";
        cash.categorie = wxGetTranslation("Shares bought");
        cash.note = shareNote;
        cash.amount = transaction.cost + transaction.fees;
        return cash;
    case SecuritiesKind::Sell:
        cash.instrument = kTransferReceived;
        cash.direction = "C";
        cash.categorie = wxGetTranslation("Shares sold");
        cash.note = shareNote;
        cash.amount = transaction.cost - transaction.fees;
        return cash;
    case SecuritiesKind::Dividends:
        cash.instrument = kTransferReceived;
        cash.direction = "C";
        cash.categorie = DividendsCategory();
        cash.note = transaction.titre;
        cash.amount = transaction.dividends;
        return cash;
    default:
        return std::nullopt;
    }
}

bool IsDuplicateSecurities(wxSQLite3Database& annualBase, const SecuritiesTransaction& transaction)
{
    // The figures are those a new save would write, so the comparison is made on the stored form:
    // signed quantity, computed price, and zeros for the no-cost kinds.
    const SecuritiesRowValues values = RowValues(transaction, false);
    wxSQLite3Statement query = annualBase.PrepareStatement(
        "SELECT Ordinal FROM MouvementsTitres WHERE Compte=? AND DateOperation=? AND Operation=? AND Titre=? AND "
        "Nombre=? AND CoutTitres=? AND Frais=? AND Cours=? AND Categorie=? AND Note=? AND Dividends=?");
    // SQLite numbers its parameters from 1, hence the increment before each use. The values must
    // be bound in the order of the question marks.
    int i = 0;
    for (const wxString& value :
         {transaction.compte, transaction.dateOperation.Stored(), transaction.operation, transaction.titre,
          values.Nombre})
        query.Bind(++i, value);
    // A missing amount is compared as the empty text, which is what the insert stores. Binding
    // NULL instead would match no row, since "=" is not true for NULL in SQL.
    BindAmountOrEmpty(query, ++i, values.CoutTitres);
    BindAmountOrEmpty(query, ++i, values.Frais);
    for (const wxString& value : {values.Cours, transaction.categorie, transaction.note})
        query.Bind(++i, value);
    BindAmountOrEmpty(query, ++i, values.Dividends);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

int64_t AccountShareCount(wxSQLite3Database& annualBase, const wxString& account, const wxString& share)
{
    wxSQLite3Statement query = annualBase.PrepareStatement(
        "SELECT SUM(CAST(Nombre AS INTEGER)) FROM MouvementsTitres WHERE Compte=? AND Titre=?");
    query.Bind(1, account);
    query.Bind(2, share);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    // SUM over no rows yields one row holding NULL, which counts as 0. Dividends rows don't
    // disturb the sum, as their empty Nombre casts to 0.
    return row.NextRow() && !row.IsNull(0) ? row.GetInt64(0).GetValue() : 0;
}

SecuritiesSaveResult SaveNewSecurities(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                       const SecuritiesTransaction& transaction)
{
    SecuritiesSaveResult result;
    result.values = RowValues(transaction, false);
    const std::optional<CashCounterpart> cash = CashCounterpartOf(transaction);
    // With a cash row, two consecutive numbers are taken: the first for the securities row, the
    // next for the cash row.
    const wxString first = NextOrdinals(generalBase, cash ? 2 : 1);
    long long firstNumber = 0;
    // The result still has its default outcome, NotSaved, so the early return needs only the
    // message.
    if (first == "-1" || !first.ToLongLong(&firstNumber)) {
        result.message = NotRecorded();
        return result;
    }
    // The rows and the share's figures commit together.
    GeneralBaseJoin general(annualBase, generalBase);
    try {
        BaseTransaction write(annualBase);
        wxSQLite3Statement insert = annualBase.PrepareStatement(
            "INSERT INTO MouvementsTitres (Ordinal,Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,Frais,"
            "Cours,Categorie,Rapprochement,Note,Dividends) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        int i = 0;
        for (const wxString& value : {first, transaction.compte, transaction.dateOperation.Stored(),
                                      transaction.operation, transaction.titre, result.values.Nombre})
            insert.Bind(++i, value);
        BindAmountOrEmpty(insert, ++i, result.values.CoutTitres);
        BindAmountOrEmpty(insert, ++i, result.values.Frais);
        for (const wxString& value : {result.values.Cours, transaction.categorie, wxString(), transaction.note})
            insert.Bind(++i, value);
        BindAmountOrEmpty(insert, ++i, result.values.Dividends);
        insert.ExecuteUpdate();
        if (cash) {
            // A new transaction starts unmarked in both tables: the securities row gets an empty
            // Rapprochement above, and this copy keeps the caller's mark out of the cash row.
            SecuritiesTransaction unmarked = transaction;
            unmarked.rapprochement.clear();
            InsertCashRow(annualBase, IntegerText(firstNumber + 1), unmarked, *cash);
        }
        general.Start();
        wxSQLite3Database& figures = general.Writer();
        // The average must be written before the count, because it is weighed against the holding
        // as it stood before this transaction. A no-cost addition brings in its shares with zero
        // cost and fees.
        if (IsPurchase(transaction.Kind()))
            WriteAveragePrice(figures, transaction.titre, transaction.SignedQuantity(),
                              transaction.Kind() == SecuritiesKind::Buy ? transaction.cost : Money(),
                              transaction.Kind() == SecuritiesKind::Buy ? transaction.fees : Money());
        // Dividends move no shares, so the count is left unwritten for them.
        if (transaction.SignedQuantity() != 0)
            WriteShareCount(figures, transaction.titre,
                            ShareCount(figures, transaction.titre) + transaction.SignedQuantity());
        // The rows and figures have been written without an exception by now. A failure up to and
        // including this commit leads to NotSaved.
        write.Commit();
    } catch (const wxSQLite3Exception& e) {
        // Unwinding has already destroyed the uncommitted write, so what remains is to roll back
        // the general side and report.
        general.Rollback();
        result.message = BaseFailureText(NotRecorded(), e);
        return result;
    }
    // The rows are now in the annual base, so the outcome is Saved before the general commit is
    // tried. A failure there may only lower it to ShareFiguresFailed, never to NotSaved.
    result.outcome = SecuritiesSaveOutcome::Saved;
    result.ordinal = first;
    try {
        general.Commit();
    } catch (const wxSQLite3Exception& e) {
        general.Rollback();
        result.outcome = SecuritiesSaveOutcome::ShareFiguresFailed;
        result.message = BaseFailureText(FiguresFailedMessage(), e);
    }
    if (cash) {
        result.cashWritten = true;
        // After a failed general commit the message already holds that failure and must not be
        // replaced.
        if (result.outcome == SecuritiesSaveOutcome::Saved) {
            // The starred words are placeholders filled in below, so a translation has to keep
            // them exactly as written.
            wxString text = _("A cash transaction with amount of A*mount and note 'N*ote' was recorded in account "
                              "'A*ccount'");
            text.Replace("A*mount", MoneyText(cash->amount, transaction.shownComma));
            text.Replace("N*ote", cash->note);
            text.Replace("A*ccount", transaction.compteAssocie);
            result.message = text;
        }
    }
    return result;
}

SecuritiesSaveResult SaveModifiedSecurities(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                            const wxString& ordinal, const SecuritiesTransaction& before,
                                            const SecuritiesTransaction& after)
{
    SecuritiesSaveResult result;
    result.ordinal = ordinal;
    result.values = RowValues(after, true);
    const std::optional<CashCounterpart> oldCash = CashCounterpartOf(before);
    const std::optional<CashCounterpart> newCash = CashCounterpartOf(after);
    wxString newCashOrdinal;
    // A number is needed only when the change brings in a cash row, such as a no-cost addition
    // turned into a Buy. It is taken before the transaction starts, so failing here leaves both
    // rows untouched.
    if (newCash && !oldCash) {
        newCashOrdinal = NextOrdinal(generalBase);
        if (newCashOrdinal == "-1") {
            result.message = _("Update of shares and cash transactions failed.\nNothing was changed");
            return result;
        }
    }
    GeneralBaseJoin general(annualBase, generalBase);
    try {
        BaseTransaction write(annualBase);
        // Empty when the opening kind had no cash row or when none matches any longer. In the
        // second case the securities row is still updated, but no cash row is changed or created.
        const wxString cashOrdinal = oldCash ? FindCashRow(annualBase, before, *oldCash) : wxString();
        // The cash row may not leave or change a validated statement of its account.
        if (const std::optional<MarkedRow> cash =
                cashOrdinal.empty() ? std::nullopt : ReadMarkedRow(annualBase, cashOrdinal)) {
            // Stays empty when the new kind has no cash row, which tells RefusalOf that the row is
            // to be removed and not altered.
            std::optional<MarkedRow> changed;
            if (newCash) {
                changed = *cash;
                changed->date = after.dateOperation.Stored();
                changed->direction = newCash->direction;
                changed->amount = newCash->amount;
            }
            if (const std::optional<StatementRefusal> refusal = RefusalOf(cash, changed)) {
                result.message = StatementRefusalMessage(*refusal);
                // Leaving here destroys write before its commit and before any row was updated,
                // and the outcome is still NotSaved.
                return result;
            }
        }
        // Rapprochement is not in the list, so the securities row keeps its mark.
        wxSQLite3Statement update = annualBase.PrepareStatement(
            "UPDATE MouvementsTitres SET Compte=?,DateOperation=?,Operation=?,Titre=?,Nombre=?,CoutTitres=?,Frais=?,"
            "Cours=?,Categorie=?,Dividends=?,Note=? WHERE Ordinal=?");
        int i = 0;
        for (const wxString& value :
             {after.compte, after.dateOperation.Stored(), after.operation, after.titre, result.values.Nombre})
            update.Bind(++i, value);
        BindAmountOrEmpty(update, ++i, result.values.CoutTitres);
        BindAmountOrEmpty(update, ++i, result.values.Frais);
        for (const wxString& value : {result.values.Cours, after.categorie})
            update.Bind(++i, value);
        BindAmountOrEmpty(update, ++i, result.values.Dividends);
        for (const wxString& value : {after.note, ordinal})
            update.Bind(++i, value);
        update.ExecuteUpdate();

        // Four cases: both kinds have a cash row and it is updated; only the old one has and it is
        // deleted; only the new one has and it is inserted; neither has and nothing happens.
        if (oldCash) {
            if (!cashOrdinal.empty() && newCash) {
                // Compte, Tier and the mark are left as they are, since a modification keeps the
                // same account.
                wxSQLite3Statement cashUpdate = annualBase.PrepareStatement(
                    "UPDATE Mouvements SET DateOperation=?,DateComptabilisation=?,Instrument=?,DebitCredit=?,"
                    "Montant=?,Categorie=?,Note=? WHERE Ordinal=?");
                int j = 0;
                const wxString day = after.dateOperation.Stored();
                for (const wxString& value : {day, day, newCash->instrument, newCash->direction})
                    cashUpdate.Bind(++j, value);
                BindMoney(cashUpdate, ++j, newCash->amount);
                for (const wxString& value : {newCash->categorie, newCash->note, cashOrdinal})
                    cashUpdate.Bind(++j, value);
                cashUpdate.ExecuteUpdate();
                result.cashWritten = true;
            } else if (!cashOrdinal.empty()) {
                DeleteMovementRow(annualBase, "Mouvements", cashOrdinal);
                result.cashWritten = true;
            }
        } else if (newCash) {
            // Passing after with its mark gives a Buy or Sell cash row the same mark as its
            // securities row.
            InsertCashRow(annualBase, newCashOrdinal, after, *newCash);
            result.cashWritten = true;
        }

        // The figures come after the row changes but before the annual commit, so an exception
        // while writing them undoes the rows too.
        general.Start();
        wxSQLite3Database& figures = general.Writer();
        // The opening values leave the average before the new ones go in, both against the holding
        // as it stood before this change.
        if (IsPurchase(before.Kind()))
            WriteAveragePrice(figures, before.titre, -before.SignedQuantity(),
                              before.Kind() == SecuritiesKind::Buy ? -before.cost : Money(),
                              before.Kind() == SecuritiesKind::Buy ? -before.fees : Money());
        if (IsPurchase(after.Kind()))
            WriteAveragePrice(figures, after.titre, after.SignedQuantity(),
                              after.Kind() == SecuritiesKind::Buy ? after.cost : Money(),
                              after.Kind() == SecuritiesKind::Buy ? after.fees : Money());
        // Only the difference is applied: a Buy of 10 changed to a Sell of 4 gives -4 - 10 = -14.
        // Using after.titre for both sides relies on the share being the same before and after.
        const int64_t change = after.SignedQuantity() - before.SignedQuantity();
        if (change != 0)
            WriteShareCount(figures, after.titre, ShareCount(figures, after.titre) + change);
        write.Commit();
    } catch (const wxSQLite3Exception& e) {
        general.Rollback();
        // The flag may have been set before the failure, but the cash change was not committed.
        result.cashWritten = false;
        result.message = BaseFailureText(_("Update of shares and cash transactions failed.\nNothing was changed"), e);
        return result;
    }
    result.outcome = SecuritiesSaveOutcome::Saved;
    try {
        general.Commit();
    } catch (const wxSQLite3Exception& e) {
        general.Rollback();
        result.outcome = SecuritiesSaveOutcome::ShareFiguresFailed;
        result.message = BaseFailureText(FiguresFailedMessage(), e);
        // Returning here keeps the failure message; cashWritten stays as set, since the annual
        // base has committed.
        return result;
    }
    if (result.cashWritten)
        result.message = _("The cash transaction was also modified");
    return result;
}

// The column numbers below follow the order of the SELECT list, so a column added or moved there
// must be matched here. Nombre comes back as stored, with its sign.
std::optional<StoredSecuritiesRow> ReadSecuritiesRow(wxSQLite3Database& annualBase, const wxString& ordinal)
{
    wxSQLite3Statement select = annualBase.PrepareStatement(
        "SELECT DateOperation,Operation,Titre,Nombre,CoutTitres,Frais,Cours,Categorie,Rapprochement,Note,"
        "Dividends FROM MouvementsTitres WHERE Ordinal=?");
    select.Bind(1, ordinal);
    wxSQLite3ResultSet stored = select.ExecuteQuery();
    if (!stored.NextRow())
        return std::nullopt;
    StoredSecuritiesRow row;
    row.DateOperation = RowDay::FromStored(stored.GetAsString(0));
    row.Operation = stored.GetAsString(1);
    row.Titre = stored.GetAsString(2);
    row.Nombre = stored.GetAsString(3);
    row.CoutTitres = StoredAmountOrNone(stored, 4);
    row.Frais = StoredAmountOrNone(stored, 5);
    row.Cours = stored.GetAsString(6);
    row.Categorie = stored.GetAsString(7);
    row.Rapprochement = stored.GetAsString(8);
    row.Note = stored.GetAsString(9);
    row.Dividends = StoredAmountOrNone(stored, 10);
    return row;
}
