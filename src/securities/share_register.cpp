// The share register's reading and writing, every value bound, each write one transaction.
#include "securities/share_register.h"

#include <memory>

#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "store/base_file.h"
#include "store/base_transaction.h"
#include "store/base_error.h"
#include "store/preferences.h"

namespace {

// Reads and edits the Titres, Exchanges and currency tables of the general base, and carries a
// share's new name into MouvementsTitres of the exercise bases. The functions that write turn a
// database exception into a Failed result with its text, while the plain readers of the general
// base let it reach the caller. ModifyShare takes the rowid as ShareRowid returns it and holds its
// transactions open together until the commits. DeleteShare does not look for movements itself, so
// a caller that cares must ask FindShareUse first.
wxArrayString FirstColumn(wxSQLite3Database& base, const char* sql)
{
    wxArrayString values;
    wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
    while (rows.NextRow())
        values.Add(rows.GetAsString(0));
    return values;
}

// Gives different spellings of one file the same text, so that ModifyShare can compare paths:
// "/a/x/../b" becomes "/a/b", and a relative path is completed from the current directory.
wxString NormalisedPath(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

bool NameTakenByOther(wxSQLite3Database& generalBase, const wxString& name, const wxString& rowid)
{
    // Leaving out the share's own row lets an edit keep its name; otherwise changing only the
    // currency would report the name as taken.
    wxSQLite3Statement query = generalBase.PrepareStatement("SELECT 1 FROM Titres WHERE Nom = ? AND rowid <> ?");
    query.Bind(1, name);
    query.Bind(2, rowid);
    return query.ExecuteQuery().NextRow();
}

// base is the connection to use in either case; owned is set only when ModifyShare opened it, so
// destroying the entry leaves the caller's connection open. Moving an entry keeps base valid,
// because the database object itself does not move.
struct OpenExercise {
    std::unique_ptr<wxSQLite3Database> owned;
    wxSQLite3Database* base = nullptr;
    bool inTransaction = false;
};

// Called from ModifyShare's handler for every base; the flag makes it skip those that never began
// or have already committed.
void RollBack(wxSQLite3Database& base, bool& inTransaction)
{
    if (!inTransaction)
        return;
    try {
        base.Rollback();
    } catch (const wxSQLite3Exception&) {
        // Cleanup after a failure: the first failure is the one reported.
    }
    inTransaction = false;
}

} // namespace

std::vector<ShareRow> ReadShareRows(wxSQLite3Database& generalBase)
{
    std::vector<ShareRow> shares;
    // The columns come in the order of ShareRow's fields, which the braces below fill by position;
    // the two orders must change together.
    wxSQLite3ResultSet rows =
        generalBase.ExecuteQuery("SELECT Nom, Bourse, CodeISIN, CodeExch, Devise FROM Titres ORDER BY Nom");
    while (rows.NextRow())
        shares.push_back({rows.GetAsString(0), rows.GetAsString(1), rows.GetAsString(2), rows.GetAsString(3),
                          rows.GetAsString(4)});
    return shares;
}

wxArrayString ReadExchangeNames(wxSQLite3Database& generalBase)
{
    return FirstColumn(generalBase, "SELECT ShortName FROM Exchanges ORDER BY ShortName");
}

bool ShareEntryComplete(const ShareEntry& entry)
{
    if (entry.name.empty() || entry.currency.empty())
        return false;
    // The ISIN code counts only while its field is shown: a code left in a hidden field leaves the
    // entry incomplete.
    if (entry.exchange == "Euronext")
        return entry.isinShown && !entry.isinCode.empty();
    return entry.exchangeShown && !entry.exchange.empty();
}

bool ShareNameListed(const wxArrayString& listedNames, const wxString& typedName)
{
    // Only the typed side is raised: "abc" matches a listed "ABC" but not a listed "Abc".
    const wxString upper = typedName.Upper();
    for (const wxString& name : listedNames)
        if (name == upper)
            return true;
    return false;
}

ShareResult InsertShare(wxSQLite3Database& generalBase, const ShareRow& row)
{
    try {
        wxSQLite3Statement taken = generalBase.PrepareStatement("SELECT 1 FROM Titres WHERE Nom = ?");
        taken.Bind(1, row.name);
        if (taken.ExecuteQuery().NextRow())
            return {ShareWrite::NameTaken, wxString()};
        BaseTransaction transaction(generalBase);
        wxSQLite3Statement insert = generalBase.PrepareStatement(
            "INSERT INTO Titres (Nom, CodeISIN, CodeExch, Devise, Bourse) VALUES (?, ?, ?, ?, ?)");
        // Positions follow the statement's column list, not ShareRow's field order: Bourse comes
        // last, so the exchange is bound fifth.
        insert.Bind(1, row.name);
        insert.Bind(2, row.isinCode);
        insert.Bind(3, row.exchangeCode);
        insert.Bind(4, row.currency);
        insert.Bind(5, row.exchange);
        insert.ExecuteUpdate();
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return {ShareWrite::Failed, DescribeBaseError(e)};
    }
    return {ShareWrite::Done, wxString()};
}

wxString ShareRowid(wxSQLite3Database& generalBase, const wxString& name)
{
    wxSQLite3Statement query = generalBase.PrepareStatement("SELECT rowid FROM Titres WHERE Nom = ?");
    query.Bind(1, name);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow() ? rows.GetAsString(0) : wxString();
}

ShareResult ModifyShare(wxSQLite3Database& generalBase, wxSQLite3Database* annualBase,
                        const wxArrayString& exerciseFiles, const wxString& rowid, const wxString& oldName,
                        const ShareRow& row)
{
    // An empty rowid is what ShareRowid gives for an unknown name. The failure text stays empty,
    // as no database error lies behind the refusal.
    if (rowid.empty() || row.name.empty())
        return {ShareWrite::Failed, wxString()};
    // Declared outside the try so that the handler can still reach each connection and its flag.
    std::vector<OpenExercise> exercises;
    bool generalOpen = false;
    try {
        if (NameTakenByOther(generalBase, row.name, rowid))
            return {ShareWrite::NameTaken, wxString()};
        // Autocommit off means a transaction is already open on this connection. SQLite does not
        // nest BEGIN, and ending that transaction here would settle the caller's pending work.
        if (!generalBase.GetAutoCommit())
            return {ShareWrite::Failed, wxString()};
        // Immediate takes the write lock now, so a competing writer stops the change before any
        // exercise base is touched.
        generalBase.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
        generalOpen = true;
        wxSQLite3Statement update = generalBase.PrepareStatement(
            "UPDATE Titres SET Nom = ?, CodeISIN = ?, CodeExch = ?, Devise = ?, Bourse = ? WHERE rowid = ?");
        update.Bind(1, row.name);
        update.Bind(2, row.isinCode);
        update.Bind(3, row.exchangeCode);
        update.Bind(4, row.currency);
        update.Bind(5, row.exchange);
        update.Bind(6, rowid);
        // An UPDATE that matches no row is no error to SQLite, so a rowid deleted meanwhile shows
        // only as a count of 0; the throw sends it through the common rollback.
        if (update.ExecuteUpdate() != 1)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "no such share");

        // The comparison respects case, so "Abc" to "ABC" is a rename too. With the name
        // unchanged, no exercise base is opened.
        if (row.name != oldName) {
            const wxString annualFile =
                annualBase && annualBase->IsOpen() ? NormalisedPath(MainFileOf(*annualBase)) : wxString();
            for (const wxString& file : exerciseFiles) {
                OpenExercise exercise;
                // The frame's own connection is reused for its file, since a second connection
                // could be blocked by locks the first one holds.
                if (!annualFile.empty() && NormalisedPath(file) == annualFile) {
                    exercise.base = annualBase;
                } else {
                    exercise.owned = std::make_unique<wxSQLite3Database>();
                    // Without the create flag a missing file throws here instead of becoming a new
                    // empty base.
                    exercise.owned->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
                    exercise.owned->SetBusyTimeout(kBaseBusyTimeoutMs);
                    exercise.base = exercise.owned.get();
                }
                // Tested before the entry joins exercises, so the handler does not roll back a
                // transaction that this function did not begin.
                if (!exercise.base->GetAutoCommit())
                    throw wxSQLite3Exception(WXSQLITE_ERROR, "a transaction is already open");
                // Stored before Begin so that the handler knows the base once its transaction is
                // open. The reference taken next lasts only until the following push_back, which
                // may move the entries.
                exercises.push_back(std::move(exercise));
                OpenExercise& opened = exercises.back();
                // Exclusive from the start: no reader can make a later commit fail once others are done.
                opened.base->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
                opened.inTransaction = true;
                // The row count is not checked: a base without movements of this share changes 0
                // rows, which is a normal result.
                wxSQLite3Statement rename =
                    opened.base->PrepareStatement("UPDATE MouvementsTitres SET Titre = ? WHERE Titre = ?");
                rename.Bind(1, row.name);
                rename.Bind(2, oldName);
                rename.ExecuteUpdate();
            }
        }
        // Commits start only after every update has succeeded. Each flag is cleared right after
        // its commit, so a later failure does not try to roll back a finished transaction.
        for (OpenExercise& exercise : exercises) {
            exercise.base->Commit();
            exercise.inTransaction = false;
        }
        // Coming last, Titres can still be rolled back to the old name when an exercise commit
        // fails.
        generalBase.Commit();
        generalOpen = false;
    } catch (const wxSQLite3Exception& e) {
        for (OpenExercise& exercise : exercises)
            RollBack(*exercise.base, exercise.inTransaction);
        RollBack(generalBase, generalOpen);
        return {ShareWrite::Failed, DescribeBaseError(e)};
    }
    return {ShareWrite::Done, wxString()};
}

ShareUse FindShareUse(const wxArrayString& exerciseFiles, const wxString& name)
{
    // With no files the share is reported unused. Otherwise the first file that has a movement or
    // fails to read ends the search, so the list order decides which one is named.
    ShareUse use;
    for (const wxString& file : exerciseFiles) {
        try {
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            base.SetBusyTimeout(kBaseBusyTimeoutMs);
            wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM MouvementsTitres WHERE Titre = ? LIMIT 1");
            query.Bind(1, name);
            const bool found = query.ExecuteQuery().NextRow();
            // Finalized before Close, because SQLite does not fully close a connection that still
            // has live statements.
            query.Finalize();
            base.Close();
            if (found) {
                use.used = true;
                use.file = file;
                return use;
            }
        } catch (const wxSQLite3Exception&) {
            // A base that cannot be read cannot prove the share unused.
            use.used = true;
            use.failed = true;
            use.file = file;
            return use;
        }
    }
    return use;
}

ShareResult DeleteShare(wxSQLite3Database& generalBase, const wxString& name)
{
    try {
        BaseTransaction transaction(generalBase);
        wxSQLite3Statement remove = generalBase.PrepareStatement("DELETE FROM Titres WHERE Nom = ?");
        remove.Bind(1, name);
        // The row count is not read, so a name without a row also ends as Done.
        remove.ExecuteUpdate();
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return {ShareWrite::Failed, DescribeBaseError(e)};
    }
    return {ShareWrite::Done, wxString()};
}

ReferenceResult AddCurrency(wxSQLite3Database& generalBase, const wxString& code, const wxArrayString& listed)
{
    const wxString upper = code.Upper();
    // "eur" is Known when "Eur" is listed, and the database is not asked; a new code is stored in
    // upper case.
    for (const wxString& known : listed)
        if (known.IsSameAs(upper, false))
            return {ReferenceAdd::Known, wxString()};
    try {
        // The list shown may lag behind the table: a code the table has is not added twice.
        if (CurrencyStored(generalBase, upper))
            return {ReferenceAdd::Known, wxString()};
        BaseTransaction transaction(generalBase);
        InsertCurrency(generalBase, upper);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return {ReferenceAdd::Failed, DescribeBaseError(e)};
    }
    return {ReferenceAdd::Added, wxString()};
}

ReferenceResult AddExchange(wxSQLite3Database& generalBase, const wxString& shortName, const wxArrayString& listed)
{
    // Case matters here, and only the caller's list is searched, not the table: "euronext" is
    // added beside a listed "Euronext".
    for (const wxString& known : listed)
        if (known == shortName)
            return {ReferenceAdd::Known, wxString()};
    try {
        BaseTransaction transaction(generalBase);
        wxSQLite3Statement insert = generalBase.PrepareStatement("INSERT INTO Exchanges (ShortName) VALUES (?)");
        insert.Bind(1, shortName);
        insert.ExecuteUpdate();
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return {ReferenceAdd::Failed, DescribeBaseError(e)};
    }
    return {ReferenceAdd::Added, wxString()};
}

wxString IncompleteSharesMessage()
{
    // Each half is a separate translation key, so rewording one loses its translation until the
    // catalogue follows.
    return wxString(_("Before using this function, please update the shares to include the currency, the exchange,")) +
           "\n" +
           _("the ISIN code of the shares traded on Euronext, and the code on the general quote site of the other "
             "shares.");
}

bool HasShareWithoutCurrency(wxSQLite3Database& generalBase)
{
    // One such share settles the answer, so the query stops at the first.
    wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT 1 FROM Titres WHERE Devise = '' LIMIT 1");
    return rows.NextRow();
}
