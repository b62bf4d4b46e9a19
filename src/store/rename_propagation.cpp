// A rename carried into every exercise base: check all, change all, commit all, or roll all back.
#include "store/rename_propagation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/account_rename.h"
#include "store/base_error.h"
#include "store/base_transaction.h"
#include "store/pending_record.h"
#include "store/base_file.h"

namespace {

const RenameTables CategoryTables{
    {"Categories", "Categorie"},
    {{"Mouvements", "Categorie"},
     {"MouvementsEnAttente", "Categorie"},
     {"MouvementsType", "Categorie"},
     {"MouvementsTitres", "Categorie"},
     {"Budget", "Categorie"}},
    {"CompositeCategories", "CompositeCategorie"}};

const RenameTables ThirdPartyTables{
    {"Tiers", "Tier"},
    {{"Mouvements", "Tier"},
     {"MouvementsEnAttente", "Tier"},
     {"MouvementsType", "Tier"},
     {"MostUsedTiers", "Tier", true}},
    {"CompositeTiers", "CompositeTier"}};

// The membership-fee category, kept in the general base.
const RenamedColumn MembershipCategory{"Preferences", "CategorieCotisation"};

wxString QuotedSchema(const wxString& schema)
{
    wxString quoted = schema;
    quoted.Replace("\"", "\"\"");
    return "\"" + quoted + "\"";
}

wxString Qualified(const wxString& schema, const char* table)
{
    return QuotedSchema(schema) + "." + table;
}

bool IsExerciseText(const wxString& text)
{
    auto digits = [&text](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (text[i] < '0' || text[i] > '9')
                return false;
        return true;
    };
    if (text.length() == 4)
        return digits(0, 4);
    return text.length() == 9 && digits(0, 4) && text[4] == '-' && digits(5, 4);
}

wxString NormalisedPath(const wxString& path)
{
    wxFileName name(path);
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return name.GetFullPath();
}

// The group member label of a name: a category keeps no ':', each becomes '.'.
wxString MemberLabel(RenameKind kind, const wxString& name)
{
    if (kind != RenameKind::Categories)
        return name;
    wxString label = name;
    label.Replace(":", ".");
    return label;
}

bool TableExists(wxSQLite3Database& base, const wxString& schema, const char* table)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM " + QuotedSchema(schema) +
                                                     ".sqlite_master WHERE type = 'table' AND name = ?");
    query.Bind(1, wxString(table));
    return query.ExecuteQuery().NextRow();
}

// Rows equal to old become new; with prefixes, rows beginning with oldPrefix keep their tail after newPrefix.
void RenameColumn(wxSQLite3Database& base, const wxString& schema, const RenamedColumn& target,
                  const wxString& oldValue, const wxString& newValue, const wxString& oldPrefix,
                  const wxString& newPrefix)
{
    if (target.mayBeMissing && !TableExists(base, schema, target.table))
        return;
    const wxString table = Qualified(schema, target.table);
    const wxString column = target.column;
    if (oldPrefix.empty()) {
        wxSQLite3Statement exact =
            base.PrepareStatement("UPDATE " + table + " SET " + column + " = ? WHERE " + column + " = ?");
        exact.Bind(1, newValue);
        exact.Bind(2, oldValue);
        exact.ExecuteUpdate();
        return;
    }
    // One pass over the table for the name and its sub-categories. substr compares exactly: the
    // prefix keeps its case, and '%' or '_' in a name mean themselves.
    wxSQLite3Statement both = base.PrepareStatement(
        "UPDATE " + table + " SET " + column + " = CASE WHEN " + column + " = ?1 THEN ?2 ELSE ?3 || substr(" + column +
        ", ?4) END WHERE " + column + " = ?1 OR substr(" + column + ", 1, ?5) = ?6");
    both.Bind(1, oldValue);
    both.Bind(2, newValue);
    both.Bind(3, newPrefix);
    both.Bind(4, static_cast<int>(oldPrefix.length()) + 1);
    both.Bind(5, static_cast<int>(oldPrefix.length()));
    both.Bind(6, oldPrefix);
    both.ExecuteUpdate();
}

// Member rows "group:old" (and "group:old.sub" with subs) become "group:new" ("group:new.sub").
void RenameGroupMembers(wxSQLite3Database& base, const wxString& schema, const RenamedColumn& target,
                        const wxString& oldLabel, const wxString& newLabel, bool withSubs)
{
    const wxString table = Qualified(schema, target.table);
    const wxString column = target.column;
    struct Change {
        wxLongLong rowid;
        wxString value;
    };
    std::vector<Change> changes;
    wxSQLite3Statement read = base.PrepareStatement("SELECT rowid, " + column + " FROM " + table + " WHERE instr(" +
                                                    column + ", ':') > 0");
    wxSQLite3ResultSet rows = read.ExecuteQuery();
    while (rows.NextRow()) {
        const wxString row = rows.GetAsString(1);
        const size_t colon = row.find(':');
        const wxString group = row.Left(colon + 1);
        const wxString member = row.Mid(colon + 1);
        if (member == oldLabel)
            changes.push_back({rows.GetInt64(0), group + newLabel});
        else if (withSubs && member.StartsWith(oldLabel + "."))
            changes.push_back({rows.GetInt64(0), group + newLabel + member.Mid(oldLabel.length())});
    }
    rows.Finalize();
    wxSQLite3Statement write =
        base.PrepareStatement("UPDATE " + table + " SET " + column + " = ? WHERE rowid = ?");
    for (const Change& change : changes) {
        write.Reset();
        write.Bind(1, change.value);
        write.Bind(2, change.rowid);
        write.ExecuteUpdate();
    }
}

bool NameExists(wxSQLite3Database& base, const RenamedColumn& reference, const wxString& name)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM \"main\"." + wxString(reference.table) +
                                                     " WHERE " + reference.column + " = ? LIMIT 1");
    query.Bind(1, name);
    return query.ExecuteQuery().NextRow();
}

// True when a main category's renamed sub-categories would meet a name the base already holds.
bool SubCategoryClash(wxSQLite3Database& base, const wxString& oldPrefix, const wxString& newPrefix)
{
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT 1 FROM Categories AS sub JOIN Categories AS other ON other.Categorie = ? || substr(sub.Categorie, ?) "
        "WHERE substr(sub.Categorie, 1, ?) = ? LIMIT 1");
    query.Bind(1, newPrefix);
    query.Bind(2, static_cast<int>(oldPrefix.length()) + 1);
    query.Bind(3, static_cast<int>(oldPrefix.length()));
    query.Bind(4, oldPrefix);
    return query.ExecuteQuery().NextRow();
}

RenameResult Failure(RenameOutcome outcome, const wxString& cause = wxString())
{
    wxString text;
    if (outcome == RenameOutcome::Blank)
        text = wxGetTranslation("A name cannot be blank");
    else if (outcome == RenameOutcome::AlreadyExists)
        text = wxGetTranslation("Value already exists. Modification not possible");
    else
        text = wxGetTranslation("Operation failed. Nothing was changed");
    return {outcome, BaseFailureText(text, cause)};
}

// One exercise base during a rename: its connection (owned, or the caller's) with a transaction open.
struct OpenExercise {
    std::unique_ptr<wxSQLite3Database> owned;
    wxSQLite3Database* base = nullptr;
    bool inTransaction = false;
};

void RollBackAll(std::vector<OpenExercise>& exercises)
{
    for (OpenExercise& exercise : exercises) {
        if (!exercise.inTransaction)
            continue;
        try {
            exercise.base->Rollback();
        } catch (const wxSQLite3Exception&) {
            // Cleanup after a failure: the first failure is the one reported.
        }
        exercise.inTransaction = false;
    }
}

const char* const kRenameRecord = ".rename.pending";

// The record of a rename whose bases are being committed one after the other.
struct RenameRecord {
    RenameKind kind = RenameKind::Categories;
    wxString oldValue;
    wxString newValue;
    bool withSubCategories = false;
    wxArrayString files;
    // An account's rename: the first file is the displayed exercise's base, which commits first
    // and so tells whether the rename happened.
    bool account = false;
};

wxArrayString RecordLines(const RenameRecord& record)
{
    wxArrayString lines;
    lines.push_back("rename");
    lines.push_back(record.account ? "Accounts" : record.kind == RenameKind::Categories ? "Categories" : "ThirdParties");
    lines.push_back(record.oldValue);
    lines.push_back(record.newValue);
    lines.push_back(record.withSubCategories ? "1" : "0");
    for (const wxString& file : record.files)
        lines.push_back(file);
    return lines;
}

bool ParseRecord(const wxArrayString& lines, RenameRecord& record)
{
    if (lines.size() < 5 || lines[0] != "rename" ||
        (lines[1] != "Categories" && lines[1] != "ThirdParties" && lines[1] != "Accounts") || lines[2].empty() ||
        lines[3].empty())
        return false;
    record.account = lines[1] == "Accounts";
    record.kind = lines[1] == "Categories" ? RenameKind::Categories : RenameKind::ThirdParties;
    record.oldValue = lines[2];
    record.newValue = lines[3];
    record.withSubCategories = lines[4] == "1";
    for (size_t i = 5; i < lines.size(); ++i) {
        if (!IsBaseFileName(lines[i]))
            return false;
        record.files.push_back(lines[i]);
    }
    return true;
}

// The rename in one base, in a transaction of its own. Run again on a base it already reached, it
// changes nothing: no row bears the old name there any more.
void RenameWholeBase(wxSQLite3Database& base, const RenameRecord& record)
{
    if (record.account) {
        BaseTransaction transaction(base, WXSQLITE_TRANSACTION_EXCLUSIVE);
        RenameAccountInBase(base, record.oldValue, record.newValue);
        transaction.Commit();
        return;
    }
    const RenameTables& tables = RenameTablesOf(record.kind);
    const bool subs = record.withSubCategories && record.kind == RenameKind::Categories;
    const wxString oldPrefix = subs ? record.oldValue + ":" : wxString();
    const wxString newPrefix = subs ? record.newValue + ":" : wxString();
    // The general base holds no list of names: it takes part through the membership-fee preference.
    const bool general = !TableExists(base, "main", tables.reference.table);
    base.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
    try {
        if (general) {
            if (record.kind == RenameKind::Categories)
                RenameColumn(base, "main", MembershipCategory, record.oldValue, record.newValue, oldPrefix, newPrefix);
        } else {
            RenameColumn(base, "main", tables.reference, record.oldValue, record.newValue, oldPrefix, newPrefix);
            if (!RenameInAnnualBase(base, "main", record.kind, record.oldValue, record.newValue, subs).empty())
                throw wxSQLite3Exception(WXSQLITE_ERROR, "rename");
        }
        base.Commit();
    } catch (const wxSQLite3Exception&) {
        try {
            base.Rollback();
        } catch (const wxSQLite3Exception&) {
            // The failure being thrown on is the one reported.
        }
        throw;
    }
}

enum class Completion { NoRecord, Completed, Failed };

Completion CompleteRecordedRename(const wxString& dataFolder, RenameRecord& record)
{
    const wxString path = PendingRecordPath(dataFolder, kRenameRecord);
    wxArrayString lines;
    if (!wxFileName::FileExists(path))
        return Completion::NoRecord;
    if (!ReadPendingRecord(path, lines) || !ParseRecord(lines, record)) {
        // Not one this program wrote whole: it cannot be acted on, and is said once, not forever.
        RemovePendingRecord(path);
        return Completion::Failed;
    }
    try {
        for (size_t i = 0; i < record.files.size(); ++i) {
            const wxString file = PendingRecordPath(dataFolder, record.files[i]);
            // A base removed since has nothing left to rename.
            if (!wxFileName::FileExists(file))
                continue;
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            base.SetBusyTimeout(2000);
            if (record.account && i == 0) {
                // The displayed exercise's base commits before the others, with the rest of the
                // account's changes: while it still holds the old account and not the new one, the
                // rename never happened and the record goes unfollowed.
                if (HoldsAccount(base, record.oldValue) && !HoldsAccount(base, record.newValue))
                    break;
                continue;
            }
            RenameWholeBase(base, record);
        }
    } catch (const wxSQLite3Exception&) {
        return Completion::Failed;
    }
    return RemovePendingRecord(path) ? Completion::Completed : Completion::Failed;
}

} // namespace

const RenameTables& RenameTablesOf(RenameKind kind)
{
    return kind == RenameKind::Categories ? CategoryTables : ThirdPartyTables;
}

bool RenameKindOf(const wxString& table, const wxString& column, RenameKind& kind)
{
    for (RenameKind candidate : {RenameKind::Categories, RenameKind::ThirdParties}) {
        const RenamedColumn& reference = RenameTablesOf(candidate).reference;
        if (table == reference.table && column == reference.column) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

wxArrayString ExerciseBaseFiles(const wxArrayString& files, const wxString& baseWord)
{
    wxArrayString exercises;
    for (const wxString& file : files) {
        const wxFileName name(file);
        if (name.GetExt() != "db" || !name.GetName().StartsWith(baseWord))
            continue;
        if (IsExerciseText(name.GetName().Mid(baseWord.length())))
            exercises.push_back(file);
    }
    exercises.Sort();
    return exercises;
}

wxString RenameInAnnualBase(wxSQLite3Database& base, const wxString& schema, RenameKind kind,
                            const wxString& oldValue, const wxString& newValue, bool withSubCategories,
                            const wxString& baseFile)
{
    const RenameTables& tables = RenameTablesOf(kind);
    const bool subs = withSubCategories && kind == RenameKind::Categories;
    const wxString oldPrefix = subs ? oldValue + ":" : wxString();
    const wxString newPrefix = subs ? newValue + ":" : wxString();
    try {
        for (const RenamedColumn& use : tables.uses)
            RenameColumn(base, schema, use, oldValue, newValue, oldPrefix, newPrefix);
        // A group bearing the name itself, then the members that name it.
        RenameColumn(base, schema, tables.groups, oldValue, newValue, wxString(), wxString());
        RenameGroupMembers(base, schema, tables.groups, MemberLabel(kind, oldValue), MemberLabel(kind, newValue),
                           subs);
    } catch (const wxSQLite3Exception& error) {
        return DescribeBaseError(error, baseFile);
    }
    return wxString();
}

namespace {

// Every base opened, in an exclusive transaction, and checked before any is changed.
// AlreadyExists when one of them holds the new name; throws wxSQLite3Exception.
RenameOutcome OpenAndCheckExercises(wxSQLite3Database* base, const wxArrayString& exerciseFiles,
                                    const wxString& displayedFile, RenameKind kind, const RenameTables& tables,
                                    const wxString& oldValue, const wxString& newValue, bool mainCategory,
                                    const wxString& oldPrefix, const wxString& newPrefix,
                                    std::vector<OpenExercise>& exercises, wxString& accountName,
                                    wxString& workedFile)
{
    RenameOutcome outcome = RenameOutcome::Done;
    for (const wxString& file : exerciseFiles) {
        workedFile = file;
        OpenExercise exercise;
        if (NormalisedPath(file) == displayedFile) {
            exercise.base = base;
        } else {
            exercise.owned = std::make_unique<wxSQLite3Database>();
            exercise.owned->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            exercise.owned->SetBusyTimeout(2000);
            exercise.base = exercise.owned.get();
        }
        exercises.push_back(std::move(exercise));
        OpenExercise& opened = exercises.back();
        // Exclusive from the start: no reader can then make a later commit wait or fail while
        // earlier bases are already committed.
        opened.base->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
        opened.inTransaction = true;
        if (kind == RenameKind::Categories &&
            (NameExists(*opened.base, tables.reference, newValue) ||
             (mainCategory && SubCategoryClash(*opened.base, oldPrefix, newPrefix))))
            outcome = RenameOutcome::AlreadyExists;
        if (kind == RenameKind::ThirdParties) {
            for (const wxString& name : {oldValue, newValue})
                // A transfer names the other account as its third party, so an account's name is
                // no third party's to rename, nor to take.
                if (outcome == RenameOutcome::Done && HoldsAccount(*opened.base, name)) {
                    outcome = RenameOutcome::AccountName;
                    accountName = name;
                }
        }
        if (outcome != RenameOutcome::Done)
            break;
    }
    return outcome;
}

// The bases commit one after the other: until the last has, a record names the rename, so that a
// stop between two commits is finished by the next run or start. Throws wxSQLite3Exception.
void CommitRecorded(std::vector<OpenExercise>& exercises, const wxString& dataFolder, RenameKind kind,
                    const wxString& oldValue, const wxString& newValue, bool mainCategory, bool& committedAny,
                    wxString& workedFile)
{
    RenameRecord record{kind, oldValue, newValue, mainCategory, {}};
    // Named within the folder, which may be moved or copied before the next start.
    for (const OpenExercise& exercise : exercises)
        record.files.push_back(wxFileName(MainFileOf(*exercise.base)).GetFullName());
    const wxString recordPath = PendingRecordPath(dataFolder, kRenameRecord);
    const bool recorded = exercises.size() > 1;
    if (recorded && !WritePendingRecord(recordPath, RecordLines(record)))
        throw wxSQLite3Exception(WXSQLITE_ERROR, "the rename could not be recorded");
    for (OpenExercise& exercise : exercises) {
        workedFile = MainFileOf(*exercise.base);
        exercise.base->Commit();
        exercise.inTransaction = false;
        committedAny = true;
    }
    if (recorded)
        RemovePendingRecord(recordPath);
}

} // namespace

RenameResult PropagateRename(wxSQLite3Database* base, const wxArrayString* files, const wxString& table,
                             const wxString& column, const wxString& oldValue, const wxString& newValue,
                             const wxString& mode, const wxString& baseWord, wxSQLite3Database* generalBase)
{
    RenameKind kind;
    if (!base || !files || !base->IsOpen() || !RenameKindOf(table, column, kind))
        return Failure(RenameOutcome::Failed);
    if (newValue.Strip(wxString::both).empty() || oldValue.empty())
        return Failure(RenameOutcome::Blank);
    wxArrayString sortedFiles = *files;
    sortedFiles.Sort();
    const wxString word = baseWord.empty() ? wxGetTranslation("Ravelund") : baseWord;
    wxArrayString exerciseFiles = ExerciseBaseFiles(sortedFiles, word);
    const RenameTables& tables = RenameTablesOf(kind);
    const bool mainCategory = kind == RenameKind::Categories && mode != "Move" && !oldValue.Contains(":");
    const wxString oldPrefix = mainCategory ? oldValue + ":" : wxString();
    const wxString newPrefix = mainCategory ? newValue + ":" : wxString();

    std::vector<OpenExercise> exercises;
    RenameOutcome outcome = RenameOutcome::Done;
    wxString cause; // the database's words when a step failed
    wxString accountName; // AccountName: the name that is an account's
    wxString dataFolder;
    wxString workedFile; // the base a failure came from, named in the message
    bool committedAny = false;
    try {
        if (!base->GetAutoCommit())
            throw wxSQLite3Exception(WXSQLITE_ERROR, "a transaction is already open");
        const wxString displayedFile = NormalisedPath(MainFileOf(*base));
        dataFolder = wxFileName(displayedFile).GetPath();
        // A rename that stopped between the commits of its bases is finished first; when it is this
        // same rename, finishing it is the whole of this run.
        RenameRecord earlier;
        const Completion completion = CompleteRecordedRename(dataFolder, earlier);
        if (completion == Completion::Failed)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "an earlier rename could not be finished");
        if (completion == Completion::Completed && !earlier.account && earlier.kind == kind && earlier.oldValue == oldValue &&
            earlier.newValue == newValue)
            return {RenameOutcome::Done, wxString()};
        // The displayed base is renamed even when the folder's list does not name it (yet): a
        // rename that changed nothing must not count as done.
        bool listed = false;
        for (const wxString& file : exerciseFiles)
            listed = listed || NormalisedPath(file) == displayedFile;
        if (!listed)
            exerciseFiles.push_back(MainFileOf(*base));
        outcome = OpenAndCheckExercises(base, exerciseFiles, displayedFile, kind, tables, oldValue, newValue,
                                        mainCategory, oldPrefix, newPrefix, exercises, accountName, workedFile);
        for (OpenExercise& exercise : exercises) {
            if (outcome != RenameOutcome::Done)
                break;
            workedFile = MainFileOf(*exercise.base);
            RenameColumn(*exercise.base, "main", tables.reference, oldValue, newValue, oldPrefix, newPrefix);
            cause = RenameInAnnualBase(*exercise.base, "main", kind, oldValue, newValue, mainCategory, workedFile);
            if (!cause.empty())
                outcome = RenameOutcome::Failed;
        }
        // The membership-fee preference names a category: it follows, or Members would find nobody.
        // Its base joins the others' commit, last.
        if (outcome == RenameOutcome::Done && generalBase != nullptr && kind == RenameKind::Categories) {
            OpenExercise general;
            general.base = generalBase;
            exercises.push_back(std::move(general));
            OpenExercise& opened = exercises.back();
            workedFile = MainFileOf(*generalBase);
            if (!generalBase->GetAutoCommit())
                throw wxSQLite3Exception(WXSQLITE_ERROR, "a transaction is already open");
            opened.base->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
            opened.inTransaction = true;
            RenameColumn(*opened.base, "main", MembershipCategory, oldValue, newValue, oldPrefix, newPrefix);
        }
        if (outcome == RenameOutcome::Done)
            CommitRecorded(exercises, dataFolder, kind, oldValue, newValue, mainCategory, committedAny, workedFile);
    } catch (const wxSQLite3Exception& error) {
        outcome = RenameOutcome::Failed;
        cause = DescribeBaseError(error, workedFile);
    }
    RollBackAll(exercises);
    if (outcome == RenameOutcome::Failed && committedAny) {
        // Some bases already hold the new name: the others are brought to it now, or at the next start.
        RenameRecord record;
        if (CompleteRecordedRename(dataFolder, record) == Completion::Completed)
            outcome = RenameOutcome::Done;
    }
    if (outcome == RenameOutcome::Done)
        return {outcome, wxString()};
    if (outcome == RenameOutcome::AccountName) {
        wxString text = wxGetTranslation("'*' is the name of an account: an account is renamed in its own settings "
                                         "(entry 'Accounts' of the 'Management' menu), and no third party takes "
                                         "its name.");
        text.Replace("*", accountName);
        return {outcome, text};
    }
    return Failure(outcome, cause);
}

bool CompleteInterruptedRename(const wxString& dataFolder)
{
    // A record whose writing was killed leaves only its temporary file: never read, it goes.
    RemovePendingRecordTemporaries(PendingRecordPath(dataFolder, kRenameRecord));
    RenameRecord record;
    return CompleteRecordedRename(dataFolder, record) != Completion::Failed;
}

AccountRenameResult RenameAccountInExercises(wxSQLite3Database& displayed, const wxArrayString& files,
                                             const wxString& oldName, const wxString& newName,
                                             const std::function<void()>& displayedWrite, const wxString& baseWord)
{
    AccountRenameResult result;
    std::vector<OpenExercise> exercises;
    wxString dataFolder;
    wxString recordPath;
    wxString workedFile; // the base a failure came from, named in the message
    bool displayedCommitted = false;
    try {
        if (!displayed.IsOpen() || !displayed.GetAutoCommit())
            throw wxSQLite3Exception(WXSQLITE_ERROR, "a transaction is already open");
        const wxString displayedFile = NormalisedPath(MainFileOf(displayed));
        dataFolder = wxFileName(displayedFile).GetPath();
        RenameRecord earlier;
        if (CompleteRecordedRename(dataFolder, earlier) == Completion::Failed)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "an earlier rename could not be finished");

        // The displayed base first: it commits first, and its commit decides the rename.
        OpenExercise shown;
        shown.base = &displayed;
        exercises.push_back(std::move(shown));
        workedFile = MainFileOf(displayed);
        displayed.Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
        exercises.back().inTransaction = true;
        wxArrayString sortedFiles = files;
        sortedFiles.Sort();
        const wxString word = baseWord.empty() ? wxGetTranslation("Ravelund") : baseWord;
        for (const wxString& file : ExerciseBaseFiles(sortedFiles, word)) {
            if (NormalisedPath(file) == displayedFile)
                continue;
            workedFile = file;
            OpenExercise exercise;
            exercise.owned = std::make_unique<wxSQLite3Database>();
            exercise.owned->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            exercise.owned->SetBusyTimeout(2000);
            exercise.base = exercise.owned.get();
            exercises.push_back(std::move(exercise));
            // Exclusive from the start, as for the other renames: no reader can make a later
            // commit wait or fail once the displayed base has committed.
            exercises.back().base->Begin(WXSQLITE_TRANSACTION_EXCLUSIVE);
            exercises.back().inTransaction = true;
            // Two accounts of one name in an exercise would be one: the name is taken.
            if (HoldsAccount(*exercises.back().base, newName)) {
                RollBackAll(exercises);
                result.outcome = AccountRenameOutcome::NameTaken;
                return result;
            }
        }

        workedFile = MainFileOf(displayed);
        displayedWrite();
        for (size_t i = 1; i < exercises.size(); ++i) {
            workedFile = MainFileOf(*exercises[i].base);
            RenameAccountInBase(*exercises[i].base, oldName, newName);
        }

        if (exercises.size() > 1) {
            RenameRecord record;
            record.account = true;
            record.oldValue = oldName;
            record.newValue = newName;
            // Named within the folder, which may be moved or copied before the next start.
            for (const OpenExercise& exercise : exercises)
                record.files.push_back(wxFileName(MainFileOf(*exercise.base)).GetFullName());
            recordPath = PendingRecordPath(dataFolder, kRenameRecord);
            if (!WritePendingRecord(recordPath, RecordLines(record))) {
                recordPath.clear();
                throw wxSQLite3Exception(WXSQLITE_ERROR, "the rename could not be recorded");
            }
        }
        for (OpenExercise& exercise : exercises) {
            workedFile = MainFileOf(*exercise.base);
            exercise.base->Commit();
            exercise.inTransaction = false;
            displayedCommitted = true;
        }
        if (!recordPath.empty())
            RemovePendingRecord(recordPath);
        result.outcome = AccountRenameOutcome::Done;
        return result;
    } catch (const wxSQLite3Exception& error) {
        result.failure = DescribeBaseError(error, workedFile);
    }
    RollBackAll(exercises);
    if (displayedCommitted) {
        // The account bears its new name in the displayed exercise: the others take it now, or
        // from the record at the next start.
        RenameRecord record;
        CompleteRecordedRename(dataFolder, record);
        result.outcome = AccountRenameOutcome::Done;
        result.failure.clear();
        return result;
    }
    // Nothing committed: the record, if written, names a rename that never happened.
    if (!recordPath.empty())
        RemovePendingRecord(recordPath);
    result.outcome = AccountRenameOutcome::Failed;
    return result;
}
