// Ranking of the third parties by use, and the table and list that keep it.
#include "store/most_used_tiers.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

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

    // direction(), then date(), are asked for only while the third party is not yet a candidate:
    // a read of the base then leaves those columns of most rows unread.
    template <class Direction, class Date>
    void Add(sqlite3_value* tier, const Direction& direction, const Date& date)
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
        const Cell debit = ReadCell(direction());
        if (debit.kind != SQLITE_TEXT || debit.bytes != "D")
            return;
        const Cell day = ReadCell(date());
        tally.candidate = day.kind == SQLITE_TEXT && day.bytes >= window_.start && day.bytes <= window_.end;
    }
    void Add(sqlite3_value* tier, sqlite3_value* direction, sqlite3_value* date)
    {
        Add(tier, [direction] { return direction; }, [date] { return date; });
    }

    const TalliesByName& ByName() const { return byName_; }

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
            rows.Add(
                sqlite3_column_value(statement, 0), [statement] { return sqlite3_column_value(statement, 1); },
                [statement] { return sqlite3_column_value(statement, 2); });
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw wxSQLite3Exception(rc, wxString::FromUTF8(sqlite3_errmsg(db)));
}

wxString RegenerationFailure(const wxString& cause)
{
    return BaseFailureText(wxGetTranslation("The list of most used third parties could not be regenerated"), cause);
}

// A ranked third party: its name as read, the bytes of a name of the bases that reads as it (up
// to a NUL, as a text value is read), and its tally over both bases.
struct Ranked {
    wxString name;
    std::string bytes;
    Tally tally;
};

// The tallies of this base and of last year's, merged by name as the base's text reads, so that
// values the base keeps apart but reads alike (the number 42 and the text '42') count as one; the
// candidates best first, equal counts by name. Each distinct value is read as text once.
std::vector<Ranked> RankedOf(const TalliesByName& thisYear, const TalliesByName* lastYear)
{
    std::vector<Ranked> named;
    named.reserve(thisYear.size() + (lastYear ? lastYear->size() : 0));
    const auto add = [&named](const std::string& bytes, const Tally& tally) {
        const char* text = bytes.c_str();
        named.push_back({wxString::FromUTF8(text), std::string(text), tally});
    };
    for (const auto& [bytes, tally] : thisYear) {
        Tally both = tally;
        if (lastYear) {
            const auto other = lastYear->find(bytes);
            if (other != lastYear->end()) {
                both.count += other->second.count;
                both.candidate = both.candidate || other->second.candidate;
            }
        }
        add(bytes, both);
    }
    if (lastYear)
        for (const auto& [bytes, tally] : *lastYear)
            if (!thisYear.contains(bytes))
                add(bytes, tally);
    std::sort(named.begin(), named.end(), [](const Ranked& a, const Ranked& b) { return a.name < b.name; });
    std::vector<Ranked> ranking;
    for (Ranked& entry : named) {
        if (!ranking.empty() && ranking.back().name == entry.name) {
            ranking.back().tally.count += entry.tally.count;
            ranking.back().tally.candidate = ranking.back().tally.candidate || entry.tally.candidate;
        } else {
            ranking.push_back(std::move(entry));
        }
    }
    std::erase_if(ranking, [](const Ranked& entry) { return !entry.tally.candidate; });
    // Sorted by name already: a stable sort keeps them so among equal counts.
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](const Ranked& a, const Ranked& b) { return a.tally.count > b.tally.count; });
    return ranking;
}

std::vector<Ranked> Rank(wxSQLite3Database& base, const wxString& lastYearFile, const MostUsedWindow& window,
                         const MovementsTally* tally)
{
    const MovementsTally::Rows* tallied = tally ? tally->WholeRowsFor(base, window) : nullptr;
    MovementsTally::Rows thisYear(window);
    if (!tallied) {
        TallyBase(base, "main", thisYear);
        tallied = &thisYear;
    }
    if (lastYearFile.empty() || !wxFileName::FileExists(lastYearFile))
        return RankedOf(tallied->ByName(), nullptr);
    AttachedLastYear attached(base, lastYearFile);
    MovementsTally::Rows lastYear(window);
    TallyBase(base, "lastYear", lastYear);
    return RankedOf(tallied->ByName(), &lastYear.ByName());
}

void FillList(wxArrayString& mostUsed, std::vector<Ranked>& ranking)
{
    mostUsed.clear();
    for (Ranked& entry : ranking)
        if (entry.tally.count >= MostUsedListMinimum)
            mostUsed.push_back(std::move(entry.name));
}

// True when the table already holds the ranking's rows of the table, in order: no write is needed.
// A stored name with the very bytes of the ranked one reads as it; any other is read to compare.
bool TableHolds(wxSQLite3Database& base, const std::vector<Ranked>& ranking)
{
    sqlite3* db = HandleOf(base);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT Tier, Count FROM MostUsedTiers", -1, &statement, nullptr);
    size_t i = 0;
    bool holds = true;
    while (rc == SQLITE_OK && holds && (rc = sqlite3_step(statement)) == SQLITE_ROW) {
        if (i >= ranking.size() || ranking[i].tally.count < MostUsedTableMinimum ||
            sqlite3_column_type(statement, 1) == SQLITE_NULL ||
            sqlite3_column_int64(statement, 1) != ranking[i].tally.count) {
            holds = false;
        } else {
            const char* stored = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            holds = stored ? ranking[i].bytes == stored || wxString::FromUTF8(stored) == ranking[i].name
                           : ranking[i].name.empty();
        }
        ++i;
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        if (statement)
            rc = sqlite3_finalize(statement);
        throw wxSQLite3Exception(rc, wxString::FromUTF8(sqlite3_errmsg(db)));
    }
    sqlite3_finalize(statement);
    return holds && (i == ranking.size() || ranking[i].tally.count < MostUsedTableMinimum);
}

// The ranking's rows of the table written through the connection's own handle, each name bound
// as the UTF-8 it reads as, the failure thrown as the connection reports it.
void WriteTableRows(wxSQLite3Database& base, const std::vector<Ranked>& ranking)
{
    sqlite3* db = HandleOf(base);
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "INSERT INTO MostUsedTiers (Tier, Count) VALUES (?, ?)", -1, &statement, nullptr);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> insert(statement, sqlite3_finalize);
    for (size_t i = 0; rc == SQLITE_OK && i < ranking.size() && ranking[i].tally.count >= MostUsedTableMinimum; ++i) {
        const auto name = ranking[i].name.utf8_str();
        sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.length()), SQLITE_STATIC);
        sqlite3_bind_int64(statement, 2, ranking[i].tally.count);
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        rc = sqlite3_reset(statement);
        if (!done && rc == SQLITE_OK)
            rc = SQLITE_ERROR;
    }
    if (rc != SQLITE_OK)
        throw wxSQLite3Exception(rc, wxString::FromUTF8(sqlite3_errmsg(db)));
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

const MovementsTally::Rows* MovementsTally::WholeRowsFor(wxSQLite3Database& base, const MostUsedWindow& window) const
{
    return WholeFor(base, window) ? rows_.get() : nullptr;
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
    std::vector<ThirdPartyUse> ranking;
    for (Ranked& entry : Rank(base, lastYearFile, window, tally))
        ranking.push_back({std::move(entry.name), entry.tally.count});
    return ranking;
}

BaseOutcome RegenerateMostUsedTiers(wxSQLite3Database* base, const wxString& baseFile, wxArrayString* mostUsed,
                                    int month, int year, const wxDateTime& today, const MovementsTally* tally)
{
    if (!base || !mostUsed || !base->IsOpen())
        return BaseOutcome::Failed(RegenerationFailure(wxString()));
    std::vector<Ranked> ranking;
    try {
        ranking = Rank(*base, LastYearBaseFile(baseFile), MostUsedWindowOf(month, year, today), tally);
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
        WriteTableRows(*base, ranking);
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
