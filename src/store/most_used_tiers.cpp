// Ranking of the third parties by use, and the table and list that keep it.
#include "store/most_used_tiers.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/base_error.h"
#include "store/base_transaction.h"
#include "store/plain_text.h"

namespace {

wxString YearBefore(const wxString& year)
{
    long value = 0;
    year.ToLong(&value);
    return wxString::Format("%04ld", value - 1);
}

// Last year's base attached on the connection for one ranking, detached whatever happens.
class AttachedLastYear {
public:
    AttachedLastYear(wxSQLite3Database& base, const wxString& file) : base_(base)
    {
        wxSQLite3Statement attach = base.PrepareStatement("ATTACH DATABASE ? AS \"lastYear\"");
        attach.Bind(1, file);
        attach.ExecuteUpdate();
        attached_ = true;
    }
    ~AttachedLastYear()
    {
        if (!attached_)
            return;
        try {
            base_.ExecuteUpdate("DETACH DATABASE \"lastYear\"");
        } catch (const wxSQLite3Exception&) {
            // A destructor must not throw; the attachment goes with the connection.
        }
    }
    AttachedLastYear(const AttachedLastYear&) = delete;
    AttachedLastYear& operator=(const AttachedLastYear&) = delete;

private:
    wxSQLite3Database& base_;
    bool attached_ = false;
};

// The most of a base the ranking reads through a map of the file; more is read as usual.
constexpr long long kMappedBytes = 1LL << 30;

// A base read through a map of its file while the ranking lasts: its pass over the rows then takes
// the pages the opening's display has just brought into memory, where reading the base again would
// copy all of it a second time. The connection's own setting comes back after. schema comes from a
// fixed pair ("main", "lastYear").
class MappedWhileRanking {
public:
    MappedWhileRanking(wxSQLite3Database& base, const char* schema) : base_(base), schema_(schema)
    {
        before_ = base.ExecuteScalar(Pragma());
        base.ExecuteUpdate(Pragma() + wxString::Format(" = %lld", kMappedBytes));
    }
    ~MappedWhileRanking()
    {
        try {
            base_.ExecuteUpdate(Pragma() + wxString::Format(" = %d", before_));
        } catch (const wxSQLite3Exception&) {
            // A destructor must not throw; the map goes with the connection or the attachment.
        }
    }
    MappedWhileRanking(const MappedWhileRanking&) = delete;
    MappedWhileRanking& operator=(const MappedWhileRanking&) = delete;

private:
    wxString Pragma() const { return wxString("PRAGMA \"") + schema_ + "\".mmap_size"; }

    wxSQLite3Database& base_;
    const char* schema_;
    int before_ = 0;
};

struct Tally {
    long long count = 0;
    bool candidate = false;
};

// The third parties' names as the base holds them (UTF-8), looked up without a copy of the row's.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using TalliesByName = std::unordered_map<std::string, Tally, NameHash, std::equal_to<>>;

// A column's value as the bytes the base holds, with its kind read first (reading it as bytes may
// change the kind SQLite reports).
struct Cell {
    int kind = WXSQLITE_NULL;
    std::string_view bytes;
};
Cell ReadCell(wxSQLite3ResultSet& rows, int column)
{
    Cell cell;
    cell.kind = rows.GetColumnType(column);
    int length = 0;
    const unsigned char* bytes = rows.GetBlob(column, length);
    if (bytes != nullptr && length > 0)
        cell.bytes = std::string_view(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
    return cell;
}

// One pass over a base's movements in the order the base keeps them, each third party's rows
// counted here, and whether one of them is a debit in the window: grouped by the base, they would
// be sorted first, through a temporary file once past SQLite's cache. The comparisons are the
// base's own, made here on the columns as read, which costs the base less than evaluating them: a
// blank third party is NULL or the empty text; a debit is the text 'D'; a date in the window is a
// text between its ends in byte order (the ends are no numbers, so a date the column's numeric
// affinity stored as a number sorts before them). schema comes from a fixed pair ("main",
// "lastYear").
void TallyBase(wxSQLite3Database& base, const char* schema, const MostUsedWindow& window,
               std::map<wxString, Tally>& tallies)
{
    const std::string start = window.start.utf8_string();
    const std::string end = window.end.utf8_string();
    wxSQLite3ResultSet rows = base.ExecuteQuery(wxString("SELECT Tier, DebitCredit, DateOperation FROM \"") +
                                                schema + "\".Mouvements");
    TalliesByName byName;
    while (rows.NextRow()) {
        const Cell name = ReadCell(rows, 0);
        if (name.kind == WXSQLITE_NULL || (name.kind == WXSQLITE_TEXT && name.bytes.empty()))
            continue;
        auto found = byName.find(name.bytes);
        if (found == byName.end())
            found = byName.emplace(name.bytes, Tally()).first;
        Tally& tally = found->second;
        ++tally.count;
        if (tally.candidate)
            continue;
        const Cell direction = ReadCell(rows, 1);
        if (direction.kind != WXSQLITE_TEXT || direction.bytes != "D")
            continue;
        const Cell date = ReadCell(rows, 2);
        tally.candidate = date.kind == WXSQLITE_TEXT && date.bytes >= start && date.bytes <= end;
    }
    // Named as the base's text reads (up to a NUL, as a text value is read), so that values the
    // base keeps apart but reads alike (the number 42 and the text '42') count as one.
    for (const auto& [name, tally] : byName) {
        Tally& merged = tallies[wxString::FromUTF8(name.c_str())];
        merged.count += tally.count;
        merged.candidate = merged.candidate || tally.candidate;
    }
}

wxString RegenerationFailure(const wxString& cause)
{
    return BaseFailureText(wxGetTranslation("The list of most used third parties could not be regenerated"), cause);
}

void FillList(wxArrayString& mostUsed, const std::vector<ThirdPartyUse>& ranking)
{
    mostUsed.clear();
    for (const ThirdPartyUse& use : ranking)
        if (use.count >= MostUsedListMinimum)
            mostUsed.push_back(use.name);
}

// True when the table already holds the ranking's rows of the table, in order: no write is needed.
bool TableHolds(wxSQLite3Database& base, const std::vector<ThirdPartyUse>& ranking)
{
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Tier, Count FROM MostUsedTiers");
    size_t i = 0;
    for (; rows.NextRow(); ++i) {
        if (i >= ranking.size() || ranking[i].count < MostUsedTableMinimum || rows.IsNull(1) ||
            rows.GetAsString(0) != ranking[i].name || rows.GetInt64(1).GetValue() != ranking[i].count)
            return false;
    }
    return i == ranking.size() || ranking[i].count < MostUsedTableMinimum;
}

} // namespace

wxString LastYearBaseFile(const wxString& baseFile)
{
    wxFileName file(baseFile);
    const wxString name = file.GetName();
    wxString last;
    if (name.length() >= 9 && name[name.length() - 5] == '-' && AllDigits(name.Right(4)) &&
        AllDigits(name.Mid(name.length() - 9, 4)))
        last = name.Left(name.length() - 9) + YearBefore(name.Mid(name.length() - 9, 4)) + "-" +
               YearBefore(name.Right(4));
    else if (name.length() >= 4 && AllDigits(name.Right(4)))
        last = name.Left(name.length() - 4) + YearBefore(name.Right(4));
    else
        return wxString();
    file.SetName(last);
    return file.GetFullPath();
}

MostUsedWindow MostUsedWindowOf(int month, int year, const wxDateTime& today)
{
    return {wxString::Format("%ld-%02ld-00", static_cast<long>(year - 1), static_cast<long>(month)),
            today.Format("%Y-%m-%d")};
}

std::vector<ThirdPartyUse> RankThirdParties(wxSQLite3Database& base, const wxString& lastYearFile,
                                            const MostUsedWindow& window)
{
    std::map<wxString, Tally> tallies;
    {
        MappedWhileRanking mapped(base, "main");
        TallyBase(base, "main", window, tallies);
    }
    if (!lastYearFile.empty() && wxFileName::FileExists(lastYearFile)) {
        AttachedLastYear attached(base, lastYearFile);
        MappedWhileRanking mapped(base, "lastYear");
        TallyBase(base, "lastYear", window, tallies);
    }
    std::vector<ThirdPartyUse> ranking;
    for (const auto& [name, tally] : tallies)
        if (tally.candidate)
            ranking.push_back({name, tally.count});
    // The map gives ascending names; a stable sort keeps them so among equal counts.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const ThirdPartyUse& a, const ThirdPartyUse& b) { return a.count > b.count; });
    return ranking;
}

BaseOutcome RegenerateMostUsedTiers(wxSQLite3Database* base, const wxString& baseFile, wxArrayString* mostUsed,
                                    int month, int year, const wxDateTime& today)
{
    if (!base || !mostUsed || !base->IsOpen())
        return BaseOutcome::Failed(RegenerationFailure(wxString()));
    std::vector<ThirdPartyUse> ranking;
    try {
        ranking = RankThirdParties(*base, LastYearBaseFile(baseFile), MostUsedWindowOf(month, year, today));
        if (ranking.empty()) {
            mostUsed->clear();
            return BaseOutcome();
        }
        if (TableHolds(*base, ranking)) {
            FillList(*mostUsed, ranking);
            return BaseOutcome();
        }
        BaseTransaction transaction(*base);
        base->ExecuteUpdate("DELETE FROM MostUsedTiers");
        wxSQLite3Statement insert = base->PrepareStatement("INSERT INTO MostUsedTiers (Tier, Count) VALUES (?, ?)");
        for (const ThirdPartyUse& use : ranking) {
            if (use.count < MostUsedTableMinimum)
                break;
            insert.Reset();
            insert.Bind(1, use.name);
            insert.Bind(2, wxLongLong(use.count));
            insert.ExecuteUpdate();
        }
        transaction.Commit();
    } catch (const wxSQLite3Exception& error) {
        return BaseOutcome::Failed(RegenerationFailure(DescribeBaseError(error)));
    }
    FillList(*mostUsed, ranking);
    return BaseOutcome();
}

wxArrayString ReadMostUsedTiers(wxSQLite3Database& base)
{
    wxArrayString names;
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT Tier FROM MostUsedTiers");
    while (rows.NextRow())
        names.push_back(rows.GetAsString(0));
    return names;
}

wxString DeleteMostUsedTier(wxSQLite3Database& base, const wxString& name)
{
    try {
        BaseTransaction transaction(base);
        wxSQLite3Statement remove = base.PrepareStatement("DELETE FROM MostUsedTiers WHERE Tier=?");
        remove.Bind(1, name);
        remove.ExecuteUpdate();
        transaction.Commit();
    } catch (const wxSQLite3Exception& error) {
        return DescribeBaseError(error);
    }
    return wxString();
}

MostUsedRefresh RefreshMostUsedTiers(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                     const wxString& exerciseFile, size_t thirdPartyCount, wxArrayString& mostUsed,
                                     wxString& failure, int month, int year, const wxDateTime& today)
{
    failure.clear();
    try {
        int lastMonth = 0;
        {
            wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT LastShortlistUpdateMonth FROM Preferences");
            if (rows.NextRow() && !rows.IsNull(0))
                lastMonth = rows.GetInt(0);
        }
        const wxArrayString stored = ReadMostUsedTiers(annualBase);
        // The list an opening would load is the table's: that is what is compared with the third parties.
        const bool empty = stored.empty();
        if (!empty && (lastMonth == month || stored.size() >= thirdPartyCount)) {
            mostUsed = stored;
            return MostUsedRefresh::Loaded;
        }
        const BaseOutcome regenerated = RegenerateMostUsedTiers(&annualBase, exerciseFile, &mostUsed, month, year, today);
        if (!regenerated) {
            mostUsed = stored;
            failure = regenerated.Failure();
            return MostUsedRefresh::Failed;
        }
        wxSQLite3Statement update = generalBase.PrepareStatement("UPDATE Preferences SET LastShortlistUpdateMonth = ?");
        update.Bind(1, month);
        update.ExecuteUpdate();
        return empty ? MostUsedRefresh::Regenerated : MostUsedRefresh::RegeneratedToSay;
    } catch (const wxSQLite3Exception& error) {
        failure = RegenerationFailure(DescribeBaseError(error));
        return MostUsedRefresh::Failed;
    }
}
