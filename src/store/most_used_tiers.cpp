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

// After wxSQLite3's header: its enumerations reuse names that this header defines as macros.
#include <sqlite3.h>

#include "store/base_error.h"
#include "store/base_transaction.h"
#include "store/plain_text.h"
#include "store/text_dates.h"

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

} // namespace

// Named apart rather than unnamed: the tally's rows, a class of the header, hold them.
namespace most_used {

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

// A value's bytes as the base reads them as text or bytes, its kind read first (reading the bytes
// may change the kind SQLite reports).
struct Cell {
    int kind = SQLITE_NULL;
    std::string_view bytes;
};
inline Cell ReadCell(sqlite3_value* value)
{
    Cell cell;
    cell.kind = sqlite3_value_type(value);
    if (cell.kind == SQLITE_NULL)
        return cell;
    const void* bytes = sqlite3_value_blob(value);
    const int length = sqlite3_value_bytes(value);
    if (bytes != nullptr && length > 0)
        cell.bytes = std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(length));
    return cell;
}

// The ranking's window as the bytes a row's date is compared with.
struct WindowBytes {
    explicit WindowBytes(const MostUsedWindow& window) : start(window.start.utf8_string()), end(window.end.utf8_string())
    {
    }
    std::string start;
    std::string end;
};

} // namespace most_used

using most_used::Cell;
using most_used::ReadCell;
using most_used::Tally;
using most_used::TalliesByName;
using most_used::WindowBytes;

// Each third party's rows counted, in the order the base keeps them, and whether one of them is a
// debit in the window: grouped by the base, they would be sorted first, through a temporary file
// once past SQLite's cache. The comparisons are the base's own, made here on the values as read: a
// blank third party is NULL or the empty text; a debit is the text 'D'; a date in the window is a
// text between its ends in byte order (the ends are no numbers, so a date the column's numeric
// affinity stored as a number sorts before them). The direction and the date are looked at only
// until the third party is found a candidate.
class MovementsTally::Rows {
public:
    explicit Rows(const MostUsedWindow& window) : window_(window) {}

    void Add(sqlite3_value* tier, sqlite3_value* direction, sqlite3_value* date)
    {
        const Cell name = ReadCell(tier);
        if (name.kind == SQLITE_NULL || (name.kind == SQLITE_TEXT && name.bytes.empty()))
            return;
        auto found = byName_.find(name.bytes);
        if (found == byName_.end())
            found = byName_.emplace(name.bytes, Tally()).first;
        Tally& tally = found->second;
        ++tally.count;
        if (tally.candidate)
            return;
        const Cell debit = ReadCell(direction);
        if (debit.kind != SQLITE_TEXT || debit.bytes != "D")
            return;
        const Cell day = ReadCell(date);
        tally.candidate = day.kind == SQLITE_TEXT && day.bytes >= window_.start && day.bytes <= window_.end;
    }

    // Named as the base's text reads (up to a NUL, as a text value is read), so that values the
    // base keeps apart but reads alike (the number 42 and the text '42') count as one.
    void MergeInto(std::map<wxString, Tally>& tallies) const
    {
        for (const auto& [name, tally] : byName_) {
            Tally& merged = tallies[wxString::FromUTF8(name.c_str())];
            merged.count += tally.count;
            merged.candidate = merged.candidate || tally.candidate;
        }
    }

private:
    const WindowBytes window_;
    TalliesByName byName_;
};

namespace {

const char* const kTallyFunction = "ravelund_most_used_tally";

// The connection's own SQLite handle, which wxSQLite3 keeps to its derived classes: the ranking
// reads the values as the base holds them and gives the connection a function of its own.
struct HandleOfBase : wxSQLite3Database {
    static sqlite3* Of(wxSQLite3Database& base)
    {
        return static_cast<sqlite3*>((base.*&HandleOfBase::GetDatabaseHandle)());
    }
};

sqlite3* HandleOf(wxSQLite3Database& base)
{
    return HandleOfBase::Of(base);
}

std::string FileOf(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    return file ? file : "";
}

// One pass over a base's movements, read straight from SQLite: each value handed to the tally as
// the base holds it, with no copy. schema comes from a fixed pair ("main", "lastYear").
void TallyBase(wxSQLite3Database& base, const char* schema, MovementsTally::Rows& rows)
{
    sqlite3* db = HandleOf(base);
    const std::string sql = std::string("SELECT Tier, DebitCredit, DateOperation FROM \"") + schema + "\".Mouvements";
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            rows.Add(sqlite3_column_value(statement, 0), sqlite3_column_value(statement, 1),
                     sqlite3_column_value(statement, 2));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw wxSQLite3Exception(rc, wxString::FromUTF8(sqlite3_errmsg(db)));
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
            StoredDate(CivilDateOf(today))};
}

MovementsTally::MovementsTally(const MostUsedWindow& window) : window_(window) {}

MovementsTally::~MovementsTally() = default;

bool MovementsTally::WholeFor(wxSQLite3Database& base, const MostUsedWindow& window) const
{
    return whole_ && rows_ && window.start == window_.start && window.end == window_.end &&
           file_ == FileOf(HandleOf(base));
}

void MovementsTally::Count(sqlite3_context* context, int, sqlite3_value** values)
{
    static_cast<MovementsTally::Rows*>(sqlite3_user_data(context))->Add(values[0], values[1], values[2]);
    sqlite3_result_value(context, values[3]);
}

MovementsTally::Read::Read(MovementsTally* tally, wxSQLite3Database& base, const wxString& condition)
    : condition_(condition)
{
    // A tally is taken once: a read after the first goes as it is.
    if (!tally || tally->rows_ || !base.IsOpen())
        return;
    sqlite3* db = HandleOf(base);
    tally->rows_ = std::make_unique<Rows>(tally->window_);
    if (sqlite3_create_function_v2(db, kTallyFunction, 4, SQLITE_UTF8 | SQLITE_DIRECTONLY, tally->rows_.get(),
                                   &MovementsTally::Count, nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    tally_ = tally;
    db_ = db;
    tally->file_ = FileOf(db);
    condition_ = wxString(kTallyFunction) + "(Tier, DebitCredit, DateOperation, " + condition + ")";
}

MovementsTally::Read::~Read()
{
    if (db_)
        sqlite3_create_function_v2(db_, kTallyFunction, 4, SQLITE_UTF8, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void MovementsTally::Read::ReachedTheEnd() const
{
    if (tally_)
        tally_->whole_ = true;
}

std::vector<ThirdPartyUse> RankThirdParties(wxSQLite3Database& base, const wxString& lastYearFile,
                                            const MostUsedWindow& window, const MovementsTally* tally)
{
    std::map<wxString, Tally> tallies;
    if (tally && tally->WholeFor(base, window)) {
        tally->rows_->MergeInto(tallies);
    } else {
        MovementsTally::Rows rows(window);
        TallyBase(base, "main", rows);
        rows.MergeInto(tallies);
    }
    if (!lastYearFile.empty() && wxFileName::FileExists(lastYearFile)) {
        AttachedLastYear attached(base, lastYearFile);
        MovementsTally::Rows rows(window);
        TallyBase(base, "lastYear", rows);
        rows.MergeInto(tallies);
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
                                    int month, int year, const wxDateTime& today, const MovementsTally* tally)
{
    if (!base || !mostUsed || !base->IsOpen())
        return BaseOutcome::Failed(RegenerationFailure(wxString()));
    std::vector<ThirdPartyUse> ranking;
    try {
        ranking = RankThirdParties(*base, LastYearBaseFile(baseFile), MostUsedWindowOf(month, year, today), tally);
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

namespace {

// The opening's rule, read from the bases: what the opening does, and the table as stored.
MostUsedRefresh Due(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase, size_t thirdPartyCount, int month,
                    wxArrayString& stored)
{
    int lastMonth = 0;
    {
        wxSQLite3ResultSet rows = generalBase.ExecuteQuery("SELECT LastShortlistUpdateMonth FROM Preferences");
        if (rows.NextRow() && !rows.IsNull(0))
            lastMonth = rows.GetInt(0);
    }
    stored = ReadMostUsedTiers(annualBase);
    // The list an opening would load is the table's: that is what is compared with the third parties.
    if (stored.empty())
        return MostUsedRefresh::Regenerated;
    if (lastMonth == month || stored.size() >= thirdPartyCount)
        return MostUsedRefresh::Loaded;
    return MostUsedRefresh::RegeneratedToSay;
}

} // namespace

bool MostUsedRegenerationDue(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase, int month)
{
    try {
        // The third parties as the opening loads them, before it has.
        const size_t thirdPartyCount = static_cast<size_t>(annualBase.ExecuteScalar("SELECT COUNT(*) FROM Tiers"));
        wxArrayString stored;
        return Due(annualBase, generalBase, thirdPartyCount, month, stored) != MostUsedRefresh::Loaded;
    } catch (const wxSQLite3Exception&) {
        // The refresh reads them again and says why.
        return false;
    }
}

MostUsedRefresh RefreshMostUsedTiers(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                     const wxString& exerciseFile, size_t thirdPartyCount, wxArrayString& mostUsed,
                                     wxString& failure, int month, int year, const wxDateTime& today,
                                     const MovementsTally* tally)
{
    failure.clear();
    try {
        wxArrayString stored;
        const MostUsedRefresh due = Due(annualBase, generalBase, thirdPartyCount, month, stored);
        if (due == MostUsedRefresh::Loaded) {
            mostUsed = stored;
            return MostUsedRefresh::Loaded;
        }
        const BaseOutcome regenerated =
            RegenerateMostUsedTiers(&annualBase, exerciseFile, &mostUsed, month, year, today, tally);
        if (!regenerated) {
            mostUsed = stored;
            failure = regenerated.Failure();
            return MostUsedRefresh::Failed;
        }
        wxSQLite3Statement update = generalBase.PrepareStatement("UPDATE Preferences SET LastShortlistUpdateMonth = ?");
        update.Bind(1, month);
        update.ExecuteUpdate();
        return due;
    } catch (const wxSQLite3Exception& error) {
        failure = RegenerationFailure(DescribeBaseError(error));
        return MostUsedRefresh::Failed;
    }
}
