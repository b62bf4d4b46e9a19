// A category or third-party rename carried into every exercise base of the data folder, all or nothing.
#pragma once

#include <functional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

// What a rename touches: the reference table and its column, the columns of the rows that use the
// name, and the group table whose member rows ("group:member") name it. Only these fixed pairs are
// ever pasted into SQL.
enum class RenameKind { Categories, ThirdParties };

struct RenamedColumn {
    const char* table;
    const char* column;
    bool mayBeMissing = false; // a table older bases may lack: skipped where absent
};

struct RenameTables {
    RenamedColumn reference;                  // Categories.Categorie, Tiers.Tier
    std::vector<RenamedColumn> uses;          // rows booked on the name
    RenamedColumn groups;                     // CompositeCategories, CompositeTiers
};

const RenameTables& RenameTablesOf(RenameKind kind);

// The kind named by a reference table and its column ("Categories"/"Categorie", "Tiers"/"Tier");
// false for any other pair.
bool RenameKindOf(const wxString& table, const wxString& column, RenameKind& kind);

// AccountName: a third party's old or new name is an account's in one of the bases.
enum class RenameOutcome { Done, Blank, AlreadyExists, AccountName, Failed };

// What a rename gave, and when it was not Done the text to show, with its cause.
struct RenameResult {
    RenameOutcome outcome = RenameOutcome::Failed;
    wxString failure;

    bool operator==(RenameOutcome other) const { return outcome == other; }
};

// The exercise bases among files: base word + "YYYY" or "YYYY-YYYY" + ".db", sorted ascending.
// The general base and any other file are left out.
wxArrayString ExerciseBaseFiles(const wxArrayString& files, const wxString& baseWord);

// Renames oldValue to newValue in every exercise base of files. base is the open base of the
// displayed exercise: its file is changed on that connection, the others each on a connection of
// their own (no attachment, so any number of exercises). Every base is first checked (a category's
// new name, or a main category's renamed sub-categories, already in Categories gives
// AlreadyExists), then changed in its own open transaction; the transactions are committed only
// when every base succeeded, otherwise all are rolled back. mode "Move" renames one sub-category
// exactly; any other mode renames a main category with its sub-categories ("Old:x" becomes
// "New:x" in every table), or a sub-category or third party alone. files is left as it is.
// With generalBase, a category rename also reaches the membership-fee preference
// (Preferences.CategorieCotisation), in a transaction of that base committed with the others.
// The result carries "A name cannot be blank", "Value already exists. Modification not possible" or
// "Operation failed. Nothing was changed" with the cause. An empty baseWord means the translated
// product word.
RenameResult PropagateRename(wxSQLite3Database* base, const wxArrayString* files, const wxString& table,
                             const wxString& column, const wxString& oldValue, const wxString& newValue,
                             const wxString& mode, const wxString& baseWord = wxString(),
                             wxSQLite3Database* generalBase = nullptr);

// A rename stopped between the commits of its bases (the program killed, a commit refused) leaves a
// record in the data folder: the next run, or the start through CompleteInterruptedRename, brings
// every base it names to the new name.

// Finishes the rename recorded in the data folder, if any. False when one is left unfinished.
bool CompleteInterruptedRename(const wxString& dataFolder);

// One base's share, inside the transaction its caller holds: the rows that use the name and the
// group member rows ("group:old" becomes "group:new", a category member with '.' for ':'). With
// withSubCategories the rows of "old:..." follow too. schema names the base on the connection
// ("main", or an attachment alias), quoted when pasted. Returns the failure's description when a
// statement failed (the caller then rolls back), naming baseFile when given, empty otherwise.
wxString RenameInAnnualBase(wxSQLite3Database& base, const wxString& schema, RenameKind kind,
                            const wxString& oldValue, const wxString& newValue, bool withSubCategories,
                            const wxString& baseFile = wxString());

enum class AccountRenameOutcome { Done, NameTaken, Failed };

struct AccountRenameResult {
    AccountRenameOutcome outcome = AccountRenameOutcome::Failed;
    wxString failure; // Failed: the database's words
};

// An account renamed in the displayed exercise, carried into every other exercise base of files
// (base word + year, as ExerciseBaseFiles; an empty baseWord means the translated product word).
// displayed is opened in an exclusive transaction in which displayedWrite makes the displayed
// exercise's changes (it throws wxSQLite3Exception to give up); each other exercise gets the
// rename alone (RenameAccountInBase) in a transaction of its own. NameTaken, with nothing written,
// when another exercise already holds an account of the new name. The displayed base commits
// first, then the others, a record in the data folder naming the rename until the last has: a stop
// in between is finished by the next start (CompleteInterruptedRename) or the next rename, and a
// stop before the displayed commit leaves nothing of the rename anywhere.
AccountRenameResult RenameAccountInExercises(wxSQLite3Database& displayed, const wxArrayString& files,
                                             const wxString& oldName, const wxString& newName,
                                             const std::function<void()>& displayedWrite,
                                             const wxString& baseWord = wxString());
