// Card rows. The cells are bound as values, so a quote in a cell is stored as typed.
#include "refdata/credit_card_rows.h"
#include "store/base_transaction.h"
#include "store/base_error.h"

#include <wx/wxsqlite3.h>

namespace {

// Looks at the card alone, whatever its account, because a card may be entered only once.
bool CardExists(wxSQLite3Database& base, const wxString& card)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM CartesDeCredit WHERE Carte = ?");
    query.Bind(1, card);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

} // namespace

// Each row keeps two copies of its values: shown, which the grid may change, and storedValues,
// which stays as read. Comparing them later reveals an edit, and the stored copy finds the row
// again in the table.
std::vector<CardGridRow> ReadCardRows(wxSQLite3Database& base)
{
    std::vector<CardGridRow> rows;
    wxSQLite3ResultSet result = base.ExecuteQuery("SELECT * FROM CartesDeCredit");
    while (result.NextRow()) {
        CardGridRow row;
        // Columns are fetched by name, so the result does not depend on their order in the table.
        row.shown = {result.GetAsString("Carte"), result.GetAsString("Compte")};
        row.stored = true;
        row.storedValues = row.shown;
        rows.push_back(row);
    }
    return rows;
}

// The placeholder is the text an account cell shows before a choice is made, so it counts as no
// account.
bool IsCompleteCardRow(const CardRow& row, const wxString& placeholder)
{
    return !row.card.empty() && !row.account.empty() && row.account != placeholder;
}

// Sorts the rows into three cases: stored and unedited ones are passed over, incomplete ones only
// clear plan.complete, and the others become changes. The loop goes on after an incomplete row, so
// the plan still holds every complete change, and the caller must look at the flag before
// recording them.
CardPlan PlanCardChanges(const std::vector<CardGridRow>& rows, const wxString& placeholder)
{
    CardPlan plan;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CardGridRow& row = rows[i];
        if (row.stored && row.shown == row.storedValues)
            continue;
        if (!IsCompleteCardRow(row.shown, placeholder)) {
            plan.complete = false;
            continue;
        }
        // The row's index goes along so that a change can be traced back to its place in rows. A
        // row not yet stored becomes an insert.
        plan.changes.push_back({static_cast<int>(i), !row.stored, row.storedValues, row.shown});
    }
    return plan;
}

CardResult RecordCardChanges(wxSQLite3Database& base, const std::vector<CardChange>& changes)
{
    CardResult result;
    try {
        BaseTransaction transaction(base);
        for (const CardChange& change : changes) {
            // Checked inside the transaction, so that two new rows with one card are caught too.
            const bool newCard = change.insert || change.after.card != change.before.card;
            if (newCard && CardExists(base, change.after.card)) {
                result.outcome = CardWrite::CardTaken;
                result.card = change.after.card;
                return result; // the guard rolls back
            }
            wxSQLite3Statement statement = base.PrepareStatement(
                change.insert ? "INSERT INTO CartesDeCredit (Carte,Compte) VALUES (?,?)"
                              : "UPDATE CartesDeCredit SET Carte = ?, Compte = ? WHERE Carte = ? AND Compte = ?");
            statement.Bind(1, change.after.card);
            statement.Bind(2, change.after.account);
            // Only the UPDATE has placeholders 3 and 4. They take the values from before the edit,
            // since the table still holds those.
            if (!change.insert) {
                statement.Bind(3, change.before.card);
                statement.Bind(4, change.before.account);
            }
            statement.ExecuteUpdate();
        }
        transaction.Commit();
        // Set only after the commit, so Done means that all the changes were written together.
        result.outcome = CardWrite::Done;
    } catch (const wxSQLite3Exception& e) {
        result.outcome = CardWrite::Failed;
        result.failure = DescribeBaseError(e);
    }
    return result;
}

// The row is found by card and account together, so the values passed must be the stored ones, not
// unsaved edits from the grid. Done tells that the delete was committed, not that a row matched.
CardResult DeleteCardRow(wxSQLite3Database& base, const CardRow& row)
{
    CardResult result;
    try {
        BaseTransaction transaction(base);
        wxSQLite3Statement statement =
            base.PrepareStatement("DELETE FROM CartesDeCredit WHERE Carte = ? AND Compte = ?");
        statement.Bind(1, row.card);
        statement.Bind(2, row.account);
        statement.ExecuteUpdate();
        transaction.Commit();
        result.outcome = CardWrite::Done;
    } catch (const wxSQLite3Exception& e) {
        result.outcome = CardWrite::Failed;
        result.failure = DescribeBaseError(e);
    }
    return result;
}
