// Third parties added, changed and deleted in the annual base, one transaction per write.
#include "refdata/third_party_edit.h"

#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/base_transaction.h"
#include "store/rename_propagation.h"
#include "store/base_error.h"

std::vector<ThirdPartyRow> ReadThirdParties(wxSQLite3Database& base)
{
    std::vector<ThirdPartyRow> rows;
    wxSQLite3ResultSet result = base.ExecuteQuery("SELECT Tier, InfoDivers FROM Tiers ORDER BY Tier ASC");
    while (result.NextRow())
        rows.push_back({result.GetAsString(0), result.GetAsString(1)});
    return rows;
}

std::map<wxString, wxString> ReadThirdPartyInfos(wxSQLite3Database& base)
{
    // The names are the keys, and emplace keeps the first entry: if two rows bore the same name,
    // the later one's information would be dropped.
    std::map<wxString, wxString> infos;
    wxSQLite3ResultSet result = base.ExecuteQuery("SELECT Tier, InfoDivers FROM Tiers");
    while (result.NextRow())
        infos.emplace(result.GetAsString(0), result.GetAsString(1));
    return infos;
}

wxString InfoOnOneLine(const wxString& info)
{
    wxString line = info;
    // The pair must be replaced before the single "\n". In the other order "a\r\nb" would become
    // "a\r b", keeping a stray carriage return; this way it becomes "a b".
    line.Replace("\r\n", " ");
    line.Replace("\n", " ");
    return line;
}

ThirdPartyResult AddThirdParty(wxSQLite3Database& base, wxArrayString& thirdParties, const wxString& name,
                               const wxString& info)
{
    // Stripping serves the test alone. The name goes to the base and the list as typed, so "
    // Martin" keeps its leading blank.
    if (wxString(name).Strip(wxString::both).empty())
        return {ThirdPartyEdit::Blank, wxString()};
    // Duplicates are looked for in the caller's list, not in the base, so the list must be up to
    // date. The comparison is exact: "martin" passes when "Martin" is listed.
    if (thirdParties.Index(name, true) != wxNOT_FOUND)
        return {ThirdPartyEdit::Exists, wxString()};
    try {
        BaseTransaction transaction(base);
        wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO Tiers (Tier,InfoDivers) VALUES (?,?)");
        insert.Bind(1, name);
        insert.Bind(2, info);
        insert.ExecuteUpdate();
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return {ThirdPartyEdit::Failed, DescribeBaseError(e)};
    }
    // Reached only after the commit, since a failure has already returned. Sorting moves entries,
    // so a position the caller held in the list may no longer point to the same name.
    thirdParties.push_back(name);
    thirdParties.Sort();
    return {ThirdPartyEdit::Done, wxString()};
}

bool ThirdPartyExists(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM Tiers WHERE Tier = ?");
    query.Bind(1, name);
    return query.ExecuteQuery().NextRow();
}

// Opens no transaction and catches nothing: both belong to the caller, whose other writes then
// stand or fall with this one. InfoDivers is not named, so it takes the column's default.
void InsertThirdPartyWithCard(wxSQLite3Database& base, const wxString& name, const wxString& card)
{
    wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO Tiers (Tier, NCarte) VALUES (?, ?)");
    insert.Bind(1, name);
    insert.Bind(2, card);
    insert.ExecuteUpdate();
}

bool ThirdPartyInUse(wxSQLite3Database& base, const wxString& name)
{
    // One matching movement is enough to answer, so LIMIT 1 stops the search there.
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM Mouvements WHERE Tier=? LIMIT 1");
    query.Bind(1, name);
    return query.ExecuteQuery().NextRow();
}

ThirdPartyResult DeleteThirdParty(wxSQLite3Database& base, wxArrayString& thirdParties, const wxString& name)
{
    try {
        // The test sits inside the try, so a failure to read the movements also comes back as
        // Failed and the deletion is not attempted.
        if (ThirdPartyInUse(base, name))
            return {ThirdPartyEdit::InUse, wxString()};
        BaseTransaction transaction(base);
        wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM Tiers WHERE Tier = ?");
        remove.Bind(1, name);
        remove.ExecuteUpdate();
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return {ThirdPartyEdit::Failed, DescribeBaseError(e)};
    }
    // The list is searched only once the base has let the name go. A name missing from the list is
    // no error: RemoveAt needs a valid position, so it is skipped and the outcome is still Done.
    const int index = thirdParties.Index(name, true);
    if (index != wxNOT_FOUND)
        thirdParties.RemoveAt(index);
    return {ThirdPartyEdit::Done, wxString()};
}

wxString ChangeThirdPartyInfo(wxSQLite3Database& base, const wxString& name, const wxString& info)
{
    try {
        BaseTransaction transaction(base);
        wxSQLite3Statement update = base.PrepareStatement("UPDATE Tiers SET InfoDivers=? WHERE Tier=?");
        update.Bind(1, info);
        update.Bind(2, name);
        const int changed = update.ExecuteUpdate();
        // Exactly one row must change. 0 means the name is not in Tiers, 2 or more that several
        // rows share it; both return before Commit, so nothing is kept. The text must not be
        // empty, as an empty one means success to the caller.
        if (changed != 1)
            return wxString::Format("%d rows for one third party", changed);
        transaction.Commit();
    } catch (const wxSQLite3Exception& e) {
        return DescribeBaseError(e);
    }
    return wxString();
}

// Works in two separate writes: PropagateRename carries the new name, then ChangeThirdPartyInfo
// writes the information in its own transaction. The second can fail after the first has
// succeeded, so the result tells renamed, done and failure apart.
ThirdPartyChange ModifyThirdParty(wxSQLite3Database& base, const wxArrayString* files, wxArrayString& thirdParties,
                                  const wxString& storedName, const wxString& typedName, const wxString& info,
                                  bool infoChanged)
{
    ThirdPartyChange change;
    // A name left as it was is not recased: it may be an account's, which keeps its owner's form.
    const wxString newName = typedName == storedName ? storedName : CapitalizeName(typedName);
    // Set before the first return, so that the result names the third party as the base still
    // holds it when the rename fails.
    change.name = storedName;
    // The comparison uses the capitalised form: when CapitalizeName turns the typed text back into
    // the stored name, no rename is run.
    if (newName != storedName) {
        const RenameResult renamed = PropagateRename(&base, files, "Tiers", "Tier", storedName, newName, wxString());
        if (renamed != RenameOutcome::Done) {
            change.failure = renamed.failure;
            return change;
        }
        change.renamed = true;
        // The information is written under this name next. After the rename no row should bear the
        // old one, and an update by storedName would match 0 rows and be reported as a failure.
        change.name = newName;
    }
    // A new name and a new information typed together: both are kept.
    const wxString infoFailure = infoChanged ? ChangeThirdPartyInfo(base, change.name, info) : wxString();
    if (!infoFailure.empty()) {
        if (!change.renamed) {
            change.failure =
                BaseFailureText(wxGetTranslation("Operation failed. Nothing was changed"), infoFailure);
            return change;
        }
        // There is no return here: the rename is already committed, so the list must still be read
        // again and done set, with the failure text kept beside them.
        change.failure = BaseFailureText(
            wxGetTranslation("The third party was renamed, but its additional information could not be saved"),
            infoFailure);
    }
    try {
        // The names are gathered aside and assigned at the end, so a read that fails halfway
        // leaves the caller's list whole instead of cut short.
        wxArrayString names;
        for (const ThirdPartyRow& row : ReadThirdParties(base))
            names.push_back(row.name);
        thirdParties = names;
    } catch (const wxSQLite3Exception&) {
        // The change is committed: the window reads the list again and says so if it cannot.
    }
    // True also when the rename went through but the information did not. Callers must look at
    // failure as well as done.
    change.done = true;
    return change;
}

ThirdPartyButtons ThirdPartyButtonStates(ThirdPartyButtons current, bool rowChosen, const wxString& name,
                                         bool nameChanged, bool infoChanged)
{
    // Starting from the current states means that a button no branch sets stays as it is. Modify,
    // for instance, is not touched while no row is chosen.
    ThirdPartyButtons states = current;
    if (!rowChosen) {
        if (name.empty()) {
            states.add = false;
            states.remove = false;
        } else {
            // A name of blanks only is not empty, so it lands here: "  " turns Add off but leaves
            // Delete as it was.
            states.add = !wxString(name).Strip(wxString::both).empty();
        }
        return states;
    }
    // With a row chosen, changing the name turns Modify on and Delete off; changing only the
    // information turns Modify on and leaves Delete on if the name is not empty.
    states.modify = nameChanged || infoChanged;
    states.remove = !nameChanged && !name.empty();
    return states;
}

// Only the name's side is upper-cased, so letter must be passed in upper case: 'M' finds "martin",
// while 'm' finds nothing. Empty names are skipped because they have no first character to read.
int FirstRowStartingWith(const wxArrayString& names, wxUniChar letter)
{
    for (size_t i = 0; i < names.size(); ++i)
        if (!names[i].empty() && wxString(names[i][0]).Upper() == wxString(letter))
            return static_cast<int>(i);
    return -1;
}
