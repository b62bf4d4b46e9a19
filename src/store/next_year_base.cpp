// The base of a new exercise, copied from the previous one and renamed into place when complete.
#include "store/next_year_base.h"

#include <map>
#include <stdexcept>

#include <sys/stat.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

namespace {

void Check(const StepCheck& check, const char* step)
{
    if (check)
        check(step);
}

// A name beside the final one, so that the rename stays inside one file system.
wxString TempPathBeside(const wxString& file)
{
    wxFileName name(file);
    wxString temp = wxFileName::CreateTempFileName(name.GetPathWithSep() + "." + name.GetName() + "-");
    if (temp.empty())
        throw std::runtime_error("no temporary file");
    return temp;
}

// Copies the source beside the target under a temporary name, lets prepare work on the copy and,
// once beforeRename agreed, renames the copy into place. On any failure no file is left.
void CopyBaseIntoPlace(const wxString& source, const wxString& target, const StepCheck& check,
                       const std::function<void(const wxString& copy)>& prepare,
                       const std::function<void()>& beforeRename)
{
    const wxString temp = TempPathBeside(target);
    try {
        Check(check, "copy");
        if (!wxCopyFile(source, temp, true))
            throw std::runtime_error("copy failed");
        chmod(temp.fn_str(), 0600);
        prepare(temp);
        beforeRename();
        Check(check, "rename");
        if (wxFileName::FileExists(target) || !wxRenameFile(temp, target, false))
            throw std::runtime_error("rename failed");
    } catch (...) {
        if (wxFileName::FileExists(temp))
            wxRemoveFile(temp);
        throw;
    }
}

wxString TextOrEmpty(wxSQLite3ResultSet& rows, int column)
{
    return rows.IsNull(column) ? wxString() : rows.GetAsString(column);
}

// Third parties named by a movement, a pending row or a prototype; those the source's Tiers held
// keep their additional information.
void RebuildThirdParties(wxSQLite3Database& copy)
{
    std::map<wxString, wxString> information;
    {
        wxSQLite3ResultSet rows = copy.ExecuteQuery("SELECT Tier, InfoDivers FROM Tiers");
        while (rows.NextRow())
            information[TextOrEmpty(rows, 0)] = TextOrEmpty(rows, 1);
    }
    std::map<wxString, wxString> kept;
    {
        wxSQLite3ResultSet rows = copy.ExecuteQuery(
            "SELECT Tier FROM Mouvements UNION SELECT Tier FROM MouvementsEnAttente UNION SELECT Tier FROM MouvementsType");
        while (rows.NextRow()) {
            const wxString name = TextOrEmpty(rows, 0);
            const auto found = information.find(name);
            kept[name] = found == information.end() ? wxString() : found->second;
        }
    }
    copy.ExecuteUpdate("DELETE FROM Tiers");
    wxSQLite3Statement insert = copy.PrepareStatement("INSERT INTO Tiers (Tier,NCarte,InfoDivers) Values (?,'',?)");
    for (const auto& [name, info] : kept) {
        insert.Bind(1, name);
        insert.Bind(2, info);
        insert.ExecuteUpdate();
        insert.Reset();
    }
}

void PrepareCopy(const wxString& file, const StepCheck& check)
{
    wxSQLite3Database copy;
    copy.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    wxSQLite3Transaction transaction(&copy);
    Check(check, "third parties");
    RebuildThirdParties(copy);
    Check(check, "movements");
    copy.ExecuteUpdate("DELETE FROM Mouvements");
    copy.ExecuteUpdate("DELETE FROM MouvementsTitres");
    Check(check, "opening balances");
    copy.ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial='0',SoldeReel='N' WHERE Compte IN "
                       "(SELECT Compte FROM TousLesComptes WHERE Type='Checking' OR Type='Checking Pro')");
    Check(check, "commit copy");
    transaction.Commit();
    copy.Close();
}

} // namespace

NextYearBaseOutcome CreateNextYearBaseFile(const wxString& newFile, const wxString& sourceFile, const StepCheck& check)
{
    if (wxFileName::FileExists(newFile))
        return NextYearBaseOutcome::AlreadyThere;
    if (!wxFileName::FileExists(sourceFile))
        return NextYearBaseOutcome::SourceMissing;
    wxSQLite3Database source;
    try {
        source.Open(sourceFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        CopyBaseIntoPlace(
            sourceFile, newFile, check, [&](const wxString& copy) { PrepareCopy(copy, check); },
            [&] {
                // The source's pending rows go in a transaction left open over the rename, so that a
                // refused removal leaves no new base and a refused rename leaves the rows in place.
                source.Begin(WXSQLITE_TRANSACTION_IMMEDIATE);
                Check(check, "source pending rows");
                source.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
            });
        try {
            Check(check, "commit source");
            source.Commit();
        } catch (...) {
            wxRemoveFile(newFile);
            throw;
        }
        source.Close();
        return NextYearBaseOutcome::Created;
    } catch (...) {
        // A database or file error: everything below undoes the source's part.
    }
    try {
        if (source.IsOpen()) {
            if (!source.GetAutoCommit())
                source.Rollback();
            source.Close();
        }
    } catch (...) {
    }
    return NextYearBaseOutcome::Failed;
}

wxString NextYearBaseReport(const wxString& newText, const wxString& sourceText)
{
    wxString report = wxGetTranslation("A new base - Ravelund*.db - was created\n");
    report += wxGetTranslation(
        "with the same accounts, third parties, payment instruments and categories used in %.\n\nPending "
        "transactions (generated through the 'Repeat' mechanism) $$ ported to the new base.\n\nThe initial balances "
        "of accounts in * were set to 0.\n\nMenu entry 'Generation of initial balances' will set the initial "
        "balances of * to the closing balances of % when all the transactions of % are reconciled.");
    report.Replace("*", newText);
    report.Replace("%", sourceText);
    report.Replace("$$", wxGetTranslation("were"));
    return report;
}

wxArrayString CommonColumns(wxSQLite3Database& base, const wxString& table, const wxString& sourceSchema,
                            const wxString& targetSchema)
{
    const auto columns = [&](const wxString& schema) {
        wxSQLite3Statement query = base.PrepareStatement("SELECT name FROM pragma_table_info(?, ?)");
        query.Bind(1, table);
        query.Bind(2, schema);
        wxArrayString names;
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow())
            names.push_back(rows.GetAsString(0));
        return names;
    };
    const wxArrayString source = columns(sourceSchema);
    wxArrayString common;
    for (const wxString& name : columns(targetSchema)) {
        if (source.Index(name) != wxNOT_FOUND)
            common.push_back(name);
    }
    if (common.empty())
        throw std::runtime_error("table without columns");
    return common;
}

wxString QuotedColumnList(const wxArrayString& columns, const wxString& prefix)
{
    wxString list;
    for (const wxString& name : columns) {
        if (!list.empty())
            list += ", ";
        wxString quoted = name;
        quoted.Replace("\"", "\"\"");
        list += prefix + "\"" + quoted + "\"";
    }
    return list;
}

wxString ShiftedExerciseText(const wxString& yearText, int years)
{
    long first = 0, second = 0;
    if (yearText.length() == 4 && yearText.ToLong(&first))
        return wxString::Format("%ld", first + years);
    if (yearText.length() == 9 && yearText[4] == '-' && yearText.Left(4).ToLong(&first) &&
        yearText.Mid(5).ToLong(&second))
        return wxString::Format("%ld-%ld", first + years, second + years);
    return wxString();
}

wxString ExerciseFirstDay(const wxString& yearText, int startMonth)
{
    return wxString::Format("%s-%02d-01", yearText.Left(4), startMonth);
}
