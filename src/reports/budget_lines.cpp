// Reading an account's budget lines and applying the editor's changes, each in one transaction.
#include "reports/budget_lines.h"
#include "store/amounts.h"
#include "store/base_error.h"
#include "store/base_transaction.h"
#include "store/whole_units.h"

#include <cstdlib>

#include <wx/wxsqlite3.h>

namespace {

// The Bind calls depend on the placeholder order, which differs between statements: the account
// comes last in these four but first in kSubLines, which then takes the prefix twice. Change a
// statement and its Bind indexes together.
const char* const kLineTest = "SELECT Categorie, Montant, DebitCredit FROM Budget WHERE Categorie = ? AND Compte = ?";
const char* const kInsert = "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES (?, ?, ?, ?)";
const char* const kUpdate = "UPDATE Budget SET Montant = ?, DebitCredit = ? WHERE Categorie = ? AND Compte = ?";
const char* const kDelete = "DELETE FROM Budget WHERE Categorie = ? AND Compte = ?";
// Sub-category lines of a main category: compared by prefix, so that '%' or '_' in a name match nothing more.
const char* const kSubLines = "Compte = ? AND substr(Categorie, 1, length(?)) = ?";

// The column holds whole units: they are Money at the edge, and whole units again on the way back.
Money StoredUnits(wxSQLite3ResultSet& rows, int column)
{
    // A NULL amount reads as zero.
    return WholeUnits(rows.GetInt64(column, 0).GetValue()).ToMoney();
}

void BindUnits(wxSQLite3Statement& statement, int index, Money amount)
{
    // Any fraction is dropped here, so 12.75 is stored as 12.
    statement.Bind(index, wxLongLong(WholeUnits::Truncated(amount).Count()));
}

// Reads by position: every SELECT passed through here must list Categorie, Montant, DebitCredit in
// that order.
BudgetLine LineOf(wxSQLite3ResultSet& rows)
{
    BudgetLine line;
    line.category = rows.GetAsString(0);
    line.amount = StoredUnits(rows, 1);
    line.direction = rows.GetAsString(2);
    return line;
}

// Changes every row with this category and account; when there is none, it does nothing and raises
// no error.
void Update(wxSQLite3Database& base, const wxString& account, const wxString& category, Money amount,
            const wxString& direction)
{
    wxSQLite3Statement update = base.PrepareStatement(kUpdate);
    BindUnits(update, 1, amount);
    update.Bind(2, direction);
    update.Bind(3, category);
    update.Bind(4, account);
    update.ExecuteUpdate();
}

Money SignedFor(const wxString& direction, Money value)
{
    // A "D" amount may be stored with either sign, so 50 and -50 both give -50. With another
    // direction the value keeps its own sign.
    return direction == "D" ? -value.Magnitude() : value;
}

// Runs change in a transaction; any failure rolls it back.
template <typename Change>
BaseOutcome InTransaction(wxSQLite3Database& base, Change change)
{
    try {
        BaseTransaction transaction(base);
        // A plain return inside change still leads to Commit; only an exception skips it.
        change();
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    } catch (const MoneyOverflow& e) {
        return BaseOutcome::Failed(wxString::FromUTF8(e.what()));
    }
}

} // namespace

// Opens no transaction: GenerateBudgetFromLastYear and AddBudgetCategory call it inside theirs. It
// doesn't look for an existing line, so inserting a category twice asks for two rows.
void InsertBudgetLine(wxSQLite3Database& base, const wxString& account, const wxString& category, Money amount,
                      const wxString& direction)
{
    wxSQLite3Statement insert = base.PrepareStatement(kInsert);
    insert.Bind(1, category);
    BindUnits(insert, 2, amount);
    insert.Bind(3, direction);
    insert.Bind(4, account);
    insert.ExecuteUpdate();
}

bool IsSubCategoryName(const wxString& category)
{
    // A colon in any place counts, the first included, which is wider than the test used when
    // generating a budget.
    return category.Find(':') != wxNOT_FOUND;
}

wxString MainCategoryOf(const wxString& category)
{
    // Cuts at the first colon: "Food:Bread:Rye" gives "Food". A name without a colon comes back
    // whole.
    return category.BeforeFirst(':');
}

std::vector<BudgetLine> ReadBudgetLines(wxSQLite3Database& base, const wxString& account)
{
    std::vector<BudgetLine> lines;
    // In SQLite's default byte order a main line comes before its sub lines, but not always right
    // before them: "Food court" sorts between "Food" and "Food:Bread".
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Categorie, Montant, DebitCredit FROM Budget WHERE Compte = ? ORDER BY Categorie");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    while (rows.NextRow())
        lines.push_back(LineOf(rows));
    return lines;
}

std::optional<BudgetLine> FindBudgetLine(wxSQLite3Database& base, const wxString& account, const wxString& category)
{
    wxSQLite3Statement query = base.PrepareStatement(kLineTest);
    query.Bind(1, category);
    query.Bind(2, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (!rows.NextRow())
        return std::nullopt;
    return LineOf(rows);
}

namespace {

// A group line is its own amount plus its sub-lines, signed: a sub-line's change moves it by the
// same signed amount, and its direction follows the sign (a zero keeps the one it had).
void ShiftMainLine(wxSQLite3Database& base, const wxString& account, const wxString& main, Money change)
{
    // Without a main line there is nothing to shift, and none is created.
    const std::optional<BudgetLine> mainLine = FindBudgetLine(base, account, main);
    if (!mainLine)
        return;
    // A "D" line of 50 moved by +80 gives -50 + 80 = 30 and turns to "C"; moved by -25 it gives
    // -75 and stays "D".
    const Money total = SignedFor(mainLine->direction, mainLine->amount) + change;
    const wxString direction =
        total.IsNegative() ? wxString("D") : total.IsPositive() ? wxString("C") : mainLine->direction;
    Update(base, account, main, total, direction);
}

} // namespace

bool HasBudgets(wxSQLite3Database& base)
{
    // Counts the lines of all accounts together. The Budget table must exist, or the query throws.
    return base.ExecuteScalar("SELECT COUNT(*) FROM Budget") > 0;
}

bool BudgetHasSubLines(wxSQLite3Database& base, const wxString& account, const wxString& main)
{
    wxSQLite3Statement query =
        base.PrepareStatement(wxString("SELECT 1 FROM Budget WHERE ") + kSubLines + " LIMIT 1");
    query.Bind(1, account);
    // The colon belongs to the prefix: without it "Food" would also match "Foodstuff". It is bound
    // twice, once for the length and once for the comparison.
    query.Bind(2, main + ":");
    query.Bind(3, main + ":");
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

BudgetTotals TotalsOf(const std::vector<BudgetLine>& lines)
{
    BudgetTotals totals;
    for (const BudgetLine& line : lines) {
        // Main lines already include their sub lines, so adding both would count an amount twice:
        // "Food" at 65 with "Food:Bread" at 25 adds 65. The direction picks the side and Magnitude
        // drops the stored sign.
        if (IsSubCategoryName(line.category))
            continue;
        (line.direction == "D" ? totals.expenditure : totals.receipt) += line.amount.Magnitude();
    }
    return totals;
}

std::optional<Money> ParseBudgetAmount(const wxString& text, bool comma, wxString* refusal)
{
    const auto refuse = [refusal](const wxString& why) -> std::optional<Money> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    // A blank field means zero, not a refusal.
    if (text.Strip(wxString::both).empty())
        return Money();
    AmountRefusal why = AmountRefusal::NotAnAmount;
    const std::optional<Money> amount = ReadMoney(text, comma, &why);
    if (!amount)
        return refuse(AmountRefusalMessage(why));
    const WholeUnits units = WholeUnits::Truncated(*amount);
    // 12.50 truncates to 12, which differs, and is refused, while 12.00 passes. The search for '-'
    // also catches a text such as "-0", whose value is not negative.
    if (amount->IsNegative() || units.ToMoney() != *amount || text.Find('-') != wxNOT_FOUND)
        return refuse(wxGetTranslation("Amount is positive with no decimals"));
    // The limit is the largest signed 32-bit integer, and that value itself is still accepted.
    if (units.Count() > 2147483647)
        return refuse(wxGetTranslation("The amount is too large: at most 2 147 483 647"));
    return amount;
}

BaseOutcome AddBudgetCategory(wxSQLite3Database& base, const wxString& account, const wxString& category, Money amount,
                       const wxString& direction)
{
    return InTransaction(base, [&] {
        if (!IsSubCategoryName(category)) {
            InsertBudgetLine(base, account, category, amount, direction);
            return;
        }
        const wxString main = MainCategoryOf(category);
        // This must be tested before any insert: a main line created here starts with the full
        // amount and must not be shifted by it again.
        if (!FindBudgetLine(base, account, main)) {
            // The new main line carries the group's only amount.
            InsertBudgetLine(base, account, main, amount, direction);
            InsertBudgetLine(base, account, category, amount, direction);
            return;
        }
        InsertBudgetLine(base, account, category, amount, direction);
        // Adding 20 as "D" to a group standing at -65 moves its main line to -85.
        ShiftMainLine(base, account, main, SignedFor(direction, amount));
    });
}

BaseOutcome ModifyBudgetLine(wxSQLite3Database& base, const wxString& account, const wxString& category, Money amount,
                      const wxString& direction)
{
    return InTransaction(base, [&] {
        // The old amount has to be read before Update overwrites it, since the group moves by the
        // difference: going from "D" 20 to "D" 35 shifts it by -35 + 20 = -15. Changing a main
        // line leaves its sub lines as they are.
        const std::optional<BudgetLine> before = FindBudgetLine(base, account, category);
        const Money old = before ? SignedFor(before->direction, before->amount) : Money();
        Update(base, account, category, amount, direction);
        if (!IsSubCategoryName(category))
            return;
        ShiftMainLine(base, account, MainCategoryOf(category), SignedFor(direction, amount) - old);
    });
}

BaseOutcome DeleteBudgetGroup(wxSQLite3Database& base, const wxString& account, const wxString& main)
{
    return InTransaction(base, [&] {
        // The main line is matched by its exact name and the sub lines by prefix, so the account
        // is bound twice, once for each half of the OR.
        wxSQLite3Statement erase =
            base.PrepareStatement(wxString("DELETE FROM Budget WHERE (Categorie = ? AND Compte = ?) OR (") +
                                  kSubLines + ")");
        erase.Bind(1, main);
        erase.Bind(2, account);
        erase.Bind(3, account);
        erase.Bind(4, main + ":");
        erase.Bind(5, main + ":");
        erase.ExecuteUpdate();
    });
}

BaseOutcome DeleteBudgetSubLine(wxSQLite3Database& base, const wxString& account, const wxString& category)
{
    return InTransaction(base, [&] {
        // The line is read while it still exists, because the group gives back its signed amount:
        // removing "D" 20 moves the main line by +20. The main line stays, even after its last sub
        // line is gone.
        const std::optional<BudgetLine> line = FindBudgetLine(base, account, category);
        if (line)
            ShiftMainLine(base, account, MainCategoryOf(category), -SignedFor(line->direction, line->amount));
        wxSQLite3Statement erase = base.PrepareStatement(kDelete);
        erase.Bind(1, category);
        erase.Bind(2, account);
        erase.ExecuteUpdate();
    });
}

wxString WholeUnitsText(Money amount)
{
    // Plain digits without separators: 12.75 gives "12".
    return wxString::Format("%lld", static_cast<long long>(WholeUnits::Truncated(amount).Count()));
}

wxArrayString BudgetAccountNames(wxSQLite3Database& base)
{
    wxArrayString accounts;
    // A base without a Budget table gives an empty list instead of an exception.
    if (!base.TableExists("Budget"))
        return accounts;
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT DISTINCT Compte FROM Budget");
    while (rows.NextRow())
        accounts.push_back(rows.GetAsString(0));
    return accounts;
}
