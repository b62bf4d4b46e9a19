// Reading an edited row and writing reconciliation marks, each write in its own transaction.
#include "actions/list_actions.h"
#include "store/money_rows.h"
#include "store/base_transaction.h"

#include <wx/wxsqlite3.h>

// Reads one movement into typed fields, writes reconciliation marks to a row or to a composite's
// rows, and decides what a click in the list should do. The functions keep no state between calls
// and work on the base they are given. DecideListClick touches no base: it only returns an action
// and menu items, which the caller must carry out.
std::optional<StoredMovement> ReadStoredMovement(wxSQLite3Database& base, const wxString& ordinal)
{
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Ordinal, Compte, DateOperation, DateComptabilisation, Instrument, Tier, DebitCredit, Montant, "
        "Categorie, Rapprochement, Note, Nature, NumGrandLivre, NoteDetail FROM Mouvements WHERE Ordinal = ?");
    query.Bind(1, ordinal);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (!rows.NextRow())
        return std::nullopt;
    StoredMovement row;
    // Entries follow the SELECT's column order, so the two must change together. The null entries,
    // 2, 3 and 7, are the dates and the amount, which need conversion and are read after the loop.
    wxString* columns[] = {&row.ordinal,   &row.compte,   nullptr,            nullptr,
                           &row.instrument, &row.tier,    &row.debitCredit,   nullptr,
                           &row.categorie, &row.rapprochement, &row.note,     &row.nature,
                           &row.numGrandLivre, &row.noteDetail};
    for (int column = 0; column < 14; ++column)
        if (columns[column] != nullptr)
            *columns[column] = rows.GetAsString(column);
    row.dateOperation = RowDay::FromStored(rows.GetAsString(2));
    row.dateComptabilisation = RowDay::FromStored(rows.GetAsString(3));
    row.montant = StoredMoney(rows, 7);
    return row;
}

// Debits come out negative: a debit cell of 25.00 gives -25.00, and a credit cell of 25.00 with an
// empty debit gives 25.00. If both are filled, the debit wins.
Money SignedCellAmount(const wxString& debitCell, const wxString& creditCell)
{
    const bool debit = !debitCell.empty();
    const Money amount = ReadShownMoney(debit ? debitCell : creditCell);
    return debit ? -amount : amount;
}

// Any mark that is not empty is cleared, not just "r", so toggling twice does not bring back a
// different mark.
wxString ToggledMark(const wxString& mark)
{
    return mark.empty() ? wxString("r") : wxString();
}

int WriteRowMark(wxSQLite3Database& base, const wxString& ordinal, const wxString& mark, bool stocks)
{
    BaseTransaction transaction(base);
    wxSQLite3Statement update = base.PrepareStatement(
        stocks ? "UPDATE MouvementsTitres SET Rapprochement = ? WHERE Ordinal = ?"
               : "UPDATE Mouvements SET Rapprochement = ? WHERE Ordinal = ?");
    update.Bind(1, mark);
    update.Bind(2, ordinal);
    // Counts the rows matched, so 0 means that no row has this ordinal.
    const int changed = update.ExecuteUpdate();
    transaction.Commit();
    return changed;
}

int WriteCompositeMark(wxSQLite3Database& base, const wxString& compte, const wxString& reference,
                       const wxString& mark)
{
    BaseTransaction transaction(base);
    wxSQLite3Statement update = base.PrepareStatement(
        wxString("UPDATE Mouvements SET Rapprochement = ? WHERE Compte = ? AND Note = ? AND ") + kCompositeRows);
    update.Bind(1, mark);
    update.Bind(2, compte);
    update.Bind(3, reference);
    const int changed = update.ExecuteUpdate();
    transaction.Commit();
    return changed;
}

// Tests run from the most specific to the least, and each branch returns, so their order sets the
// priority. A click that matches nothing useful returns the default decision.
ListClickDecision DecideListClick(const ListClick& click)
{
    ListClickDecision decision;
    // Both edges are excluded: with edges 300 and 330, x = 301 is inside and x = 300 is not. A
    // missing edge means no mark column.
    const bool inMarkColumn =
        click.markLeft && click.markRight && click.x > *click.markLeft && click.x < *click.markRight;
    // Tested first, so a click in this area never toggles a mark or opens a menu, even on an
    // ungrouped row.
    if (click.compositeFrom && click.x > *click.compositeFrom) {
        if (click.grouped && click.transactionRow && !click.totalsToDateRow)
            decision.action = ListClickAction::ShowComposite;
        return decision;
    }
    // A single row toggles at once; with several rows selected, a click in this column falls
    // through to the menu below.
    if (inMarkColumn && click.selectedCount == 1) {
        if (click.transactionRow && !click.totalsToDateRow)
            decision.action = click.modifiable ? ListClickAction::ToggleInPlace : ListClickAction::NotModifiable;
        return decision;
    }
    // Must come before the transactionRow test, which would otherwise turn away a totals row that
    // is not a transaction.
    if (click.totalsToDateRow) {
        if (click.selectedCount == 1) {
            decision.action = ListClickAction::Menu;
            decision.items = {{10092, "Delete"}};
        }
        return decision;
    }
    if (!click.transactionRow)
        return decision;
    if (click.selectedCount == 1) {
        decision.action = ListClickAction::Menu;
        // The entry window works in one account, as a new transaction is entered in a member.
        const bool editable = !click.consolidated;
        if (click.grouped)
            decision.items = {{10091, "Modify", editable}, {10093, "Delete/Ungroup"}};
        else
            decision.items = {{10091, "Modify/Repeat", editable}, {10092, "Move/Delete"}, {10097, "Account to account"}};
        return decision;
    }
    if (click.selectedCount >= 2) {
        decision.action = ListClickAction::Menu;
        if (click.statementView)
            decision.items.push_back({10096, "Place 'r'"});
        decision.items.push_back({10095, "Totalize"});
        return decision;
    }
    // Reached only on a transaction row with nothing selected, as one row and two or more have
    // returned above.
    if (!click.modifiable)
        decision.action = ListClickAction::NotModifiable;
    else if (inMarkColumn)
        decision.action = ListClickAction::ToggleMark;
    else
        decision.action = ListClickAction::CashSideCheck;
    return decision;
}

// Tells whether ComptesTitres holds a row with this exact name; the result's first row is enough,
// so its content is not read.
bool IsStocksAccount(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM ComptesTitres WHERE Compte = ?");
    query.Bind(1, name);
    return query.ExecuteQuery().NextRow();
}
