// The query's statements and their run over the exercise bases.
#include "queries/query_statements.h"
#include "store/base_error.h"
#include "store/base_file.h"
#include "store/exercise_choice.h"
#include "store/money.h"
#include "store/text_dates.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>

#include <wx/filename.h>
#include <wx/tokenzr.h>

namespace {

void AppendCondition(QueryStatement& statement, const wxString& condition)
{
    statement.conditions += statement.conditions.empty() ? " WHERE " : " AND ";
    statement.conditions += condition;
}

// "(Column = ? OR Column = ?)" with the values appended; no parentheses for one value unless asked.
void AppendAlternatives(QueryStatement& statement, const wxString& column, const wxArrayString& values,
                        bool alwaysEnclose)
{
    wxString condition;
    for (const wxString& value : values) {
        if (!condition.empty())
            condition += " OR ";
        condition += column + " = ?";
        statement.values.push_back(value);
    }
    if (alwaysEnclose || values.size() > 1)
        condition = "(" + condition + ")";
    AppendCondition(statement, condition);
}

// The first year of an exercise's name ("2025" or "2025-2026"), 0 when it is no exercise's name.
long YearOf(const wxString& yearText)
{
    int first = 0, last = 0;
    return ParseExerciseText(yearText, first, last) ? first : 0;
}

wxString ExerciseOf(long startYear, bool fiscal)
{
    return fiscal ? wxString::Format("%ld-%ld", startYear, startYear + 1) : wxString::Format("%ld", startYear);
}

// The last year of an exercise's name: its second year for a two-year one, 0 for no exercise's name.
long EndYearOf(const wxString& exercise)
{
    int first = 0, last = 0;
    return ParseExerciseText(exercise, first, last) ? last : 0;
}

// The most of an attached base read through a map; more is read as usual.
constexpr long long kMappedBytes = 1LL << 30;

wxString UriOf(const wxString& path)
{
    wxString uri;
    for (const wxUniChar c : wxFileName(path).GetFullPath()) {
        if (c == '%' || c == '?' || c == '#')
            uri += wxString::Format("%%%02X", static_cast<unsigned>(c.GetValue()));
        else
            uri += c;
    }
    return "file:" + uri + "?mode=ro";
}

// One term of a sort: the column's place among kFillColumns and its direction.
struct SortTerm {
    int column = 0;
    bool descending = false;
};

// The terms of an ORDER BY tail (" Montant DESC, Tier ASC, DateOperation"), nothing when a term is
// other than a column of kFillColumns with an optional direction.
std::optional<std::vector<SortTerm>> SortTerms(const wxString& tail)
{
    const wxArrayString columns = wxSplit(wxString(kFillColumns), ',');
    std::vector<SortTerm> terms;
    for (const wxString& text : wxSplit(tail, ',')) {
        const wxArrayString words = wxStringTokenize(text, " \t");
        if (words.empty() || words.size() > 2)
            return std::nullopt;
        SortTerm term;
        term.column = -1;
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].Strip(wxString::both) == words[0])
                term.column = static_cast<int>(i);
        if (term.column < 0)
            return std::nullopt;
        if (words.size() == 2) {
            const wxString direction = words[1].Upper();
            if (direction != "ASC" && direction != "DESC")
                return std::nullopt;
            term.descending = direction == "DESC";
        }
        terms.push_back(term);
    }
    return terms;
}

// A value as SQLite sorts it: NULL, then numbers, then texts (byte by byte), then blobs.
struct SortValue {
    int rank = 0;
    bool real = false;
    int64_t integer = 0;
    double number = 0;
    std::string bytes;

    void Read(wxSQLite3ResultSet& rows, int column)
    {
        const int type = rows.GetColumnType(column);
        rank = type == WXSQLITE_NULL ? 0 : type == WXSQLITE_INTEGER || type == WXSQLITE_FLOAT ? 1
                                       : type == WXSQLITE_TEXT                                  ? 2
                                                                                                : 3;
        real = type == WXSQLITE_FLOAT;
        if (type == WXSQLITE_INTEGER) {
            integer = rows.GetInt64(column).GetValue();
        } else if (real) {
            number = rows.GetDouble(column);
        } else if (rank >= 2) {
            int length = 0;
            const unsigned char* data = rows.GetBlob(column, length);
            bytes.assign(reinterpret_cast<const char*>(data), data ? static_cast<size_t>(length) : 0);
        }
    }

    int Compare(const SortValue& other) const
    {
        if (rank != other.rank)
            return rank < other.rank ? -1 : 1;
        if (rank == 1) {
            // Long double holds every 64-bit integer exactly.
            const long double mine = real ? number : static_cast<long double>(integer);
            const long double theirs = other.real ? other.number : static_cast<long double>(other.integer);
            return mine < theirs ? -1 : mine > theirs ? 1 : 0;
        }
        const int order = bytes.compare(other.bytes);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
};

// Each base's rows sorted on the base, merged here: a row comes before those it ties with in a
// later exercise, as "ORDER BY <terms>, QueryBase, Ordinal" over all of them would put it.
class SortedMerge {
public:
    SortedMerge(std::vector<wxSQLite3ResultSet> sources, std::vector<SortTerm> terms)
        : sources_(std::move(sources)), terms_(std::move(terms)), heads_(sources_.size())
    {
        for (size_t i = 0; i < sources_.size(); ++i)
            Step(i);
    }

    // The set whose row comes next, the one returned before having moved on; nullptr at the end.
    wxSQLite3ResultSet* Next()
    {
        if (last_ < sources_.size())
            Step(last_);
        last_ = sources_.size();
        for (size_t i = 0; i < sources_.size(); ++i)
            if (heads_[i].live && (last_ == sources_.size() || Before(i, last_)))
                last_ = i;
        return last_ < sources_.size() ? &sources_[last_] : nullptr;
    }

private:
    struct Head {
        bool live = false;
        std::vector<SortValue> keys;
    };

    void Step(size_t i)
    {
        Head& head = heads_[i];
        head.live = sources_[i].NextRow();
        if (!head.live)
            return;
        head.keys.resize(terms_.size());
        for (size_t k = 0; k < terms_.size(); ++k)
            head.keys[k].Read(sources_[i], terms_[k].column);
    }

    // Strictly before: a tie keeps the earlier exercise first.
    bool Before(size_t a, size_t b) const
    {
        for (size_t k = 0; k < terms_.size(); ++k) {
            const int order = heads_[a].keys[k].Compare(heads_[b].keys[k]);
            if (order != 0)
                return terms_[k].descending ? order > 0 : order < 0;
        }
        return false;
    }

    std::vector<wxSQLite3ResultSet> sources_;
    std::vector<SortTerm> terms_;
    std::vector<Head> heads_;
    size_t last_ = std::numeric_limits<size_t>::max();
};

} // namespace

wxString QueryStatement::Text(const wxString& table) const
{
    return "SELECT * FROM " + table + conditions + " ORDER BY DateOperation";
}

wxString NoteLikePattern(const wxString& note)
{
    wxString text = note;
    const bool wildcard = text.Contains("*");
    if (!wildcard)
        text.Replace("%", "");
    wxString pattern;
    for (const wxUniChar c : text) {
        if (c == '\\' || c == '_' || c == '%')
            pattern += '\\';
        pattern += c == '*' ? wxUniChar('%') : c;
    }
    return wildcard ? pattern : "%" + pattern + "%";
}

QueryPeriodBases PeriodBases(const QueryPeriod& period)
{
    QueryPeriodBases bases;
    const bool fiscal = period.fiscalYear;
    if (period.from && period.to) {
        const long firstYear = period.from->year - (period.from->month < period.startMonth ? 1 : 0);
        long lastYear = period.to->year;
        if (fiscal && period.to->month <= period.endMonth)
            --lastYear;
        for (long year = firstYear; year <= lastYear; ++year)
            bases.exercises.push_back(ExerciseOf(year, fiscal));
        bases.days = DatePeriod{period.from, period.to};
        return bases;
    }
    switch (period.mode) {
    case 0: {
        const wxString& exercise = period.currentExercise;
        bases.exercises.push_back(exercise);
        const int index = period.monthIndex;
        if (!fiscal) {
            if (index >= 1)
                bases.days = DatePeriod::Month(YearOf(exercise), index);
        } else if (index < 1) {
            bases.days = DatePeriod::Months(YearOf(exercise), period.startMonth, EndYearOf(exercise), period.endMonth);
        } else {
            bases.days = DatePeriod::Month(index < period.startMonth ? EndYearOf(exercise) : YearOf(exercise), index);
        }
        break;
    }
    case 1:
        if (!period.chosenExercise.empty())
            bases.exercises.push_back(period.chosenExercise);
        break;
    default:
        if (!period.exercises.empty()) {
            bases.exercises = period.exercises;
            bases.days = DatePeriod::Months(YearOf(period.exercises.front()), period.startMonth,
                                            EndYearOf(period.exercises.back()), period.endMonth);
        }
        break;
    }
    return bases;
}

std::vector<QueryStatement> BuildQueryStatements(const QueryCriteria& criteria, const QueryPeriod& period)
{
    QueryStatement shape;
    if (!criteria.accounts.empty())
        AppendAlternatives(shape, "Compte", criteria.accounts, false);
    if (!criteria.thirdParties.empty())
        AppendAlternatives(shape, "Tier", criteria.thirdParties, true);
    if (!criteria.instrument.empty()) {
        AppendCondition(shape, "Instrument = ?");
        shape.values.push_back(criteria.instrument);
    }
    if (!criteria.categories.empty())
        AppendAlternatives(shape, "Categorie", criteria.categories, true);
    if (criteria.amount) {
        // The sign is pasted, so it comes from the three the dialog offers.
        const wxString sign = criteria.amountSign == ">" || criteria.amountSign == "<" ? criteria.amountSign : "=";
        AppendCondition(shape, "Montant " + sign + " ?");
        // The values are bound as texts: the base's column reads the cents' digits as its integer.
        shape.values.push_back(StoredMoneyText(*criteria.amount));
    }
    if (criteria.reconciliation == 0)
        AppendCondition(shape, "Rapprochement != ''");
    else if (criteria.reconciliation == 1)
        AppendCondition(shape, "Rapprochement = ''");
    if (!criteria.note.empty()) {
        AppendCondition(shape, "Note LIKE ? ESCAPE '\\'");
        shape.values.push_back(NoteLikePattern(criteria.note));
    }
    const QueryPeriodBases bases = PeriodBases(period);
    const PeriodCondition days = BindPeriod(bases.days, "DateOperation");
    if (!days.sql.empty()) {
        AppendCondition(shape, days.sql);
        for (const wxString& day : days.values)
            shape.values.push_back(day);
    }
    std::vector<QueryStatement> statements;
    for (const wxString& exercise : bases.exercises) {
        statements.push_back(shape);
        statements.back().exercise = exercise;
    }
    return statements;
}

bool QueryRun::AttachedAre(const std::vector<QueryStatement>& statements, const wxString& basePrefix) const
{
    if (!m_scratch.IsOpen() || !m_direct || m_attached.size() != statements.size())
        return false;
    for (size_t i = 0; i < statements.size(); ++i) {
        const wxString path = basePrefix + statements[i].exercise + ".db";
        if (m_attached[i].path != path || !m_attached[i].identity.SameAs(IdentityOf(path)))
            return false;
    }
    return true;
}

void QueryRun::CloseScratch()
{
    m_attached.clear();
    if (m_scratch.IsOpen())
        m_scratch.Close();
}

QueryRun::Outcome QueryRun::Run(const std::vector<QueryStatement>& statements, const wxString& basePrefix)
{
    m_failedBase.clear();
    m_failure.clear();
    m_hasRows = false;
    m_sources.clear();
    wxString current;
    try {
        // The same files as the last run stay attached: SQLite sees any change made to them in
        // place, and a file put in a base's place is attached anew.
        const bool attached = AttachedAre(statements, basePrefix);
        if (!attached) {
            CloseScratch();
            m_scratch.Open(":memory:", wxEmptyString,
                           WXSQLITE_OPEN_READWRITE | WXSQLITE_OPEN_CREATE | WXSQLITE_OPEN_URI);
            m_scratch.ExecuteUpdate("PRAGMA journal_mode = OFF");
            // Bases that can all be attached at once are read where they lie, as often as the rows
            // are sorted: a copy would cost more than the reading itself.
            m_direct = !statements.empty() &&
                       statements.size() <= static_cast<size_t>(m_scratch.GetLimit(WXSQLITE_LIMIT_ATTACHED));
        }
        bool tableMade = false;
        for (size_t i = 0; i < statements.size(); ++i) {
            const QueryStatement& statement = statements[i];
            current = basePrefix + statement.exercise + ".db";
            // Never create a base: it must exist, and it is attached read-only.
            if (!wxFileName::FileExists(current)) {
                m_failedBase = current;
                m_failure = BaseProblemMessage(current, BaseProblem::Missing);
                m_sources.clear();
                CloseScratch();
                return Outcome::Failed;
            }
            // The name is made here, never taken from outside.
            const wxString name = m_direct ? wxString::Format("base%zu", i) : wxString("base");
            if (!attached) {
                // Known before the file is opened: a file replaced in between is then attached anew.
                const FileIdentity identity = IdentityOf(current);
                wxSQLite3Statement attach = m_scratch.PrepareStatement("ATTACH DATABASE ? AS \"" + name + "\"");
                attach.Bind(1, UriOf(current));
                attach.ExecuteUpdate();
                if (m_direct)
                    m_attached.push_back({current, identity});
                // Read through a map of the file: its pages are neither copied nor held twice. The
                // map is read-only, and SQLite maps again whenever another connection resizes it.
                m_scratch.ExecuteUpdate("PRAGMA \"" + name + "\".mmap_size = " + wxString::Format("%lld", kMappedBytes));
            }
            if (m_direct) {
                // Each base read once here, so that a damaged one fails the run, not a later sort.
                wxSQLite3Statement first = m_scratch.PrepareStatement(
                    "SELECT 1 FROM \"" + name + "\".Mouvements" + statement.conditions + " LIMIT 1");
                Bind(first, statement);
                if (first.ExecuteQuery().NextRow())
                    m_hasRows = true;
                m_sources.push_back(statement);
                continue;
            }
            if (!tableMade) {
                m_scratch.ExecuteUpdate("CREATE TABLE QueryRows AS SELECT * FROM \"base\".Mouvements WHERE 0");
                tableMade = true;
            }
            // The copy needs no order: the merged rows are ordered when read.
            wxSQLite3Statement copy = m_scratch.PrepareStatement(
                "INSERT INTO QueryRows SELECT * FROM \"base\".Mouvements" + statement.conditions);
            Bind(copy, statement);
            copy.ExecuteUpdate();
            m_scratch.ExecuteUpdate("DETACH DATABASE \"base\"");
        }
        if (!m_direct)
            m_hasRows = RowCount() > 0;
    } catch (const wxSQLite3Exception& e) {
        m_failedBase = current;
        m_failure = DescribeBaseError(e);
        m_hasRows = false;
        m_direct = false;
        m_sources.clear();
        CloseScratch();
        return Outcome::Failed;
    }
    return m_hasRows ? Outcome::Rows : Outcome::NoRows;
}

void QueryRun::Bind(wxSQLite3Statement& query, const QueryStatement& statement)
{
    for (size_t i = 0; i < statement.values.size(); ++i)
        query.Bind(static_cast<int>(i + 1), statement.values[i]);
}

wxString QueryRun::DirectRows() const
{
    // QueryBase keeps the exercises' order among rows that tie, as the copy's rowid did.
    wxString rows;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        if (i > 0)
            rows += " UNION ALL ";
        rows += wxString::Format("SELECT *, %zu AS QueryBase FROM \"base%zu\".Mouvements", i, i) +
                m_sources[i].conditions;
    }
    return rows;
}

void QueryRun::BindAll(wxSQLite3Statement& query) const
{
    int parameter = 1;
    for (const QueryStatement& source : m_sources)
        for (const wxString& value : source.values)
            query.Bind(parameter++, value);
}

int QueryRun::RowCount()
{
    if (!m_scratch.IsOpen())
        return 0;
    if (m_direct) {
        wxSQLite3Statement count = m_scratch.PrepareStatement("SELECT COUNT(*) FROM (" + DirectRows() + ")");
        BindAll(count);
        wxSQLite3ResultSet rows = count.ExecuteQuery();
        return rows.NextRow() ? rows.GetInt(0) : 0;
    }
    if (!m_scratch.TableExists("QueryRows"))
        return 0;
    return m_scratch.ExecuteScalar("SELECT COUNT(*) FROM QueryRows");
}

wxSQLite3ResultSet QueryRun::Rows(const wxString& tail)
{
    return Sorted("*", tail);
}

wxSQLite3ResultSet QueryRun::Sorted(const wxString& columns, const wxString& tail)
{
    const wxString order = " ORDER BY" + (tail.empty() ? wxString(" DateOperation") : tail);
    if (m_direct) {
        // Rows that tie stay in the exercises' order, then in the order each base holds them.
        wxSQLite3Statement query = m_scratch.PrepareStatement("SELECT " + columns + " FROM (" + DirectRows() + ")" +
                                                              order + ", QueryBase, Ordinal");
        BindAll(query);
        return query.ExecuteQuery();
    }
    // rowid keeps the bases' order among rows of one date.
    return m_scratch.ExecuteQuery("SELECT " + columns + " FROM QueryRows" + order + ", rowid");
}

long QueryRun::FillRows(TransactionRows& list, const wxString& tail, const FillTransactionListArgs& args,
                        const TransactionListSettings& settings)
{
    const wxString order = tail.empty() ? wxString(" DateOperation") : tail;
    if (m_direct && m_scratch.IsOpen() && (order == " DateOperation" || order == " DateOperation ASC")) {
        // Each base read in the order of its Ordinals, the exercises one after the other, and the
        // dates put in order here: rows of one date then stand as "ORDER BY DateOperation,
        // QueryBase, Ordinal" puts them, without a sort of the base's.
        std::vector<wxSQLite3ResultSet> sources;
        for (size_t i = 0; i < m_sources.size(); ++i) {
            wxSQLite3Statement query = m_scratch.PrepareStatement(
                wxString("SELECT ") + kFillColumns + wxString::Format(" FROM \"base%zu\".Mouvements", i) +
                m_sources[i].conditions + " ORDER BY Ordinal");
            Bind(query, m_sources[i]);
            sources.push_back(query.ExecuteQuery());
        }
        if (const std::optional<long> filled =
                FillTransactionListInDateOrder(list, sources, DateRowOrder{false, false, false}, args, settings))
            return *filled;
    }
    std::optional<std::vector<SortTerm>> terms = SortTerms(order);
    if (m_direct && m_scratch.IsOpen() && terms) {
        // Each base sorts its own rows and they are merged as they are written: cheaper than
        // sorting all of them together, and only the columns the fill reads are sorted.
        std::vector<wxSQLite3ResultSet> sources;
        for (size_t i = 0; i < m_sources.size(); ++i) {
            wxSQLite3Statement query = m_scratch.PrepareStatement(
                wxString("SELECT ") + kFillColumns + wxString::Format(" FROM \"base%zu\".Mouvements", i) +
                m_sources[i].conditions + " ORDER BY" + order + ", Ordinal");
            Bind(query, m_sources[i]);
            sources.push_back(query.ExecuteQuery());
        }
        SortedMerge merge(std::move(sources), std::move(*terms));
        return FillTransactionList(
            list, [&merge]() { return merge.Next(); }, args, settings);
    }
    // Only the columns the fill reads are sorted.
    wxSQLite3ResultSet rows = Sorted(kFillColumns, tail);
    const long result = FillTransactionList(list, rows, args, settings);
    rows.Finalize();
    return result;
}
