// Closing the books: open card rows of the previous exercise carried into the displayed one.
#include "store/closing_books.h"

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/base_error.h"
#include "store/next_year_base.h"
#include "store/base_transaction.h"

// Moves rows from the previous exercise's file into the displayed base by attaching that file to
// the displayed connection. Open card rows first take the new date, and that date then selects
// what is copied and deleted, so the three statements depend on their order. They share one
// transaction, and the file is detached once it has ended, whether it was committed or rolled
// back.
BooksClosing CloseBooks(wxSQLite3Database& displayed, const wxString& previousFile, const wxString& firstDay,
                        const wxString& accountingDate)
{
    BooksClosing result;
    // Attaching a missing file would create it.
    if (!wxFileName::FileExists(previousFile)) {
        result.outcome = BooksClosing::Outcome::NoPreviousBase;
        return result;
    }
    bool attached = false;
    try {
        // SQLite refuses ATTACH inside a transaction: attach first.
        wxSQLite3Statement attach = displayed.PrepareStatement("ATTACH DATABASE ? AS LastYearBase");
        attach.Bind(1, previousFile);
        attach.ExecuteUpdate();
        // Set only once ATTACH has succeeded, so a failed attach is not followed by a DETACH.
        attached = true;

        // IMMEDIATE takes the write lock at BEGIN, so a base held by another writer fails here,
        // before any row has changed.
        BaseTransaction transaction(displayed, WXSQLITE_TRANSACTION_IMMEDIATE);
        wxSQLite3Statement redate = displayed.PrepareStatement(
            "UPDATE LastYearBase.Mouvements SET DateOperation=?, DateComptabilisation=? "
            "WHERE (Instrument = 'Card debit' OR Instrument = 'Card credit') "
            "AND (Rapprochement = '' OR Rapprochement IS NULL)");
        redate.Bind(1, firstDay);
        redate.Bind(2, accountingDate);
        redate.ExecuteUpdate();

        // One list serves both the INSERT and the SELECT, so values land by column name even if
        // the two tables order their columns differently.
        const wxString columns = QuotedColumnList(CommonColumns(displayed, "Mouvements", "LastYearBase", "main"));
        wxSQLite3Statement copy = displayed.PrepareStatement("INSERT INTO main.Mouvements (" + columns + ") SELECT " +
                                                             columns + " FROM LastYearBase.Mouvements WHERE DateOperation = ?");
        copy.Bind(1, firstDay);
        result.carried = copy.ExecuteUpdate();
        wxSQLite3Statement remove = displayed.PrepareStatement("DELETE FROM LastYearBase.Mouvements WHERE DateOperation = ?");
        remove.Bind(1, firstDay);
        // Both statements select by the date alone: 3 re-dated card rows and 1 other row already
        // on that day make 4 copied and 4 deleted. A different count throws, and unwinding rolls
        // back the re-dating and the copy too.
        if (remove.ExecuteUpdate() != result.carried)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "rows changed during the move");
        transaction.Commit();
        result.outcome = BooksClosing::Outcome::Carried;
    } catch (const wxSQLite3Exception& e) {
        // Clears a carried count set before a later step failed; a fresh result already has the
        // outcome Failed.
        result = BooksClosing();
        result.failure = DescribeBaseError(e);
    }
    // SQLite refuses DETACH inside a transaction, so this waits until the block above has
    // destroyed the transaction and its statements.
    if (attached) {
        try {
            displayed.ExecuteUpdate("DETACH DATABASE LastYearBase");
        } catch (const wxSQLite3Exception&) {
            // Cleanup: the outcome is already known; the attachment goes with the connection.
        }
    }
    return result;
}
