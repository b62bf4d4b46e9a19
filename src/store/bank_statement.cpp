// Bank statements: end dates, former statements' rows, validation marks and the queries on marks.
#include "store/bank_statement.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/closing.h"
#include "store/date_period.h"
#include "store/next_year_base.h"
#include "store/text_dates.h"
#include "store/base_transaction.h"

namespace {

// An issue day of 99 is read two ways: ComputeStatementEnd turns it into the real length of the
// month, while StatementStartDates turns it into the 1st, because a statement that ends on a
// month's last day is followed by one that starts on the 1st.
constexpr int kLastDayOfMonth = 99;

// Marks beginning with "R" are validated; substr keeps the test case-sensitive ("r" is a tick).
const char* const kValidatedCondition = "substr(COALESCE(Rapprochement, ''), 1, 1) = 'R'";

// Numbers months in one unbroken sequence so that they compare across years: December 2025 gives
// 2025 * 12 + 11 = 24311 and January 2026 gives 24312.
int MonthIndex(const StatementMonth& month)
{
    return month.year * 12 + month.month - 1;
}

StatementMonth PreviousMonth(StatementMonth month)
{
    if (month.month <= 1) {
        month.month = 12;
        --month.year;
    } else {
        --month.month;
    }
    return month;
}

// Detaches the other base whatever the query did.
class AttachedBase {
public:
    // The file name is bound as a parameter, so a quote in the path needs no escaping. If the
    // ATTACH throws, the object was never constructed and its destructor does not run, so no
    // DETACH is tried for a base that was not attached.
    AttachedBase(wxSQLite3Database& base, const wxString& file) : m_base(base)
    {
        wxSQLite3Statement attach = m_base.PrepareStatement("ATTACH DATABASE ? AS \"AliasBase\"");
        attach.Bind(1, file);
        attach.ExecuteUpdate();
    }
    ~AttachedBase()
    {
        try {
            m_base.ExecuteUpdate("DETACH DATABASE \"AliasBase\"");
        } catch (const wxSQLite3Exception&) {
            // A destructor must not throw; the attachment goes with the connection.
        }
    }
    // A copy would detach the same alias a second time. The alias is fixed, so one connection can
    // hold only one AttachedBase at a time.
    AttachedBase(const AttachedBase&) = delete;
    AttachedBase& operator=(const AttachedBase&) = delete;

private:
    wxSQLite3Database& m_base;
};

} // namespace

StatementMonth MonthBefore(const CivilDate& date)
{
    return PreviousMonth(StatementMonth{date.year, date.month});
}

StatementEnd ComputeStatementEnd(int issueDay, bool modifiable, const CivilDate& today, const wxString& labelTemplate,
                                 int dateOrder)
{
    StatementEnd end;
    end.label = labelTemplate;
    // Returning here leaves endDate and month empty, so a caller must test endDate before it
    // bounds a query with it. On an account that is not modifiable, a day of 0 goes on through the
    // ordinary path.
    if (issueDay == 0 && modifiable) {
        end.issueDayMissing = true;
        end.label.Replace("*", "?");
        return end;
    }
    const StatementMonth month = MonthBefore(today);
    // With today 2026-03-10, an issue day of 99 gives 28. An issue day of 31 stays 31, so endDate
    // is 2026-02-31 while the label shows the 28th.
    const int day = issueDay == kLastDayOfMonth ? DaysInMonth(month.year, month.month) : issueDay;
    // The bound keeps the day as given, even past the month's end (it only compares); the label
    // shows a day the month has.
    end.endDate = CivilDate{month.year, month.month, day};
    end.month = wxString::Format("%02d", month.month);
    end.label.Replace("*", ShownDate(CivilDate{month.year, month.month,
                                               std::min(day, DaysInMonth(month.year, month.month))},
                                     dateOrder));
    return end;
}

bool MonthBeforeExercise(const StatementMonth& month, int exerciseStartYear, int exerciseStartMonth)
{
    return MonthIndex(month) < MonthIndex(StatementMonth{exerciseStartYear, exerciseStartMonth});
}

std::unique_ptr<wxSQLite3Database> OpenExistingBase(const wxString& file)
{
    if (file.empty() || !wxFileName::FileExists(file))
        return nullptr;
    auto base = std::make_unique<wxSQLite3Database>();
    try {
        // Without the create flag SQLite refuses a missing file, even one that vanished after the
        // test above, so no empty base is left behind.
        base->Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    } catch (const wxSQLite3Exception&) {
        return nullptr;
    }
    return base;
}

StatementSource LocateBankStatement(wxSQLite3Database& displayed, const wxString& previousBaseFile,
                                    const CivilDate& today, int exerciseStartYear, int exerciseStartMonth)
{
    StatementSource source;
    source.month = MonthBefore(today);
    source.lastDay = LastDayOfMonth(source.month.year, source.month.month);
    // For an exercise starting in January 2026 and today 2026-01-15, the month is December 2025,
    // index 24311 against 24312, so the rows are sought in the previous base.
    if (!MonthBeforeExercise(source.month, exerciseStartYear, exerciseStartMonth)) {
        source.base = &displayed;
        return source;
    }
    source.other = OpenExistingBase(previousBaseFile);
    // base only borrows: it points either at the caller's displayed base or at the one owned by
    // other. The caller must therefore keep the StatementSource alive while it uses base, and test
    // it for null first.
    source.base = source.other.get();
    return source;
}

bool HasUnreconciledUpTo(wxSQLite3Database& base, const wxString& account, const CivilDate& lastDay)
{
    // The COALESCE inside the condition matters under NOT: with a bare NULL mark the test would
    // yield NULL and the row would be dropped, whereas here it counts as unreconciled. LIMIT 1
    // stops at the first match, since only existence is asked.
    wxSQLite3Statement query = base.PrepareStatement(wxString("SELECT 1 FROM Mouvements WHERE Compte = ? AND NOT ") +
                                                     kValidatedCondition + " AND DateOperation <= ? LIMIT 1");
    query.Bind(1, account);
    query.Bind(2, StoredDate(lastDay));
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    const bool found = rows.NextRow();
    rows.Finalize();
    return found;
}

wxString StatementDateText(int day, const wxString& monthName)
{
    return wxString::Format("%02d-%s", day, monthName.Left(4));
}

wxString ValidationMark(const wxString& statementDate)
{
    return "R-" + statementDate;
}

bool ClearTicks(wxSQLite3Database& base, const wxString& account)
{
    // An empty replacement mark is what turns the shared replacement of open marks into a
    // clearing.
    return ReplaceOpenMarks(base, account, wxString());
}

wxString MiddleClickMark(const wxString& statementEndDate)
{
    // The end is a stored date whose day may pass the month's end, or empty while none is known.
    int year = 0, month = 0, day = 0;
    // The month range alone decides the mark: month 2 gives "R 02", and a month outside 1 to 12
    // leaves the bare "R ". Both begin with a capital R, so the queries here treat the row as
    // validated.
    ParseIsoDate(statementEndDate, year, month, day);
    return month >= 1 && month <= 12 ? wxString::Format("R %02d", month) : wxString("R ");
}

wxArrayString StatementMarks(wxSQLite3Database& base, const wxString& account)
{
    // A NULL mark is left out too, because comparing NULL with '' is not true in SQL. There is no
    // ORDER BY, so callers cannot count on an order.
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT DISTINCT Rapprochement FROM Mouvements WHERE Compte = ? AND Rapprochement != '' AND "
        "Rapprochement != 'r'");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    wxArrayString marks;
    while (rows.NextRow())
        marks.push_back(rows.GetAsString(0));
    return marks;
}

wxArrayString StatementStartDates(const wxString& referenceDate, int issueDay)
{
    // The day comes from the reference date; issueDay matters only when it is 99. A reference of
    // 2026-03-15 gives 2026-02-15 back to 2025-03-15, and 2026-03-01 gives 2026-03-01 back to
    // 2025-04-01.
    int year = 0, month = 0, day = 0;
    ParseIsoDate(referenceDate, year, month, day);
    if (issueDay == kLastDayOfMonth)
        day = 1;
    // A statement that starts on the 1st starts in the reference month itself.
    StatementMonth current{year, month};
    if (day != 1)
        current = PreviousMonth(current);
    wxArrayString dates;
    for (int i = 0; i < 12; ++i) {
        // The issue day is kept even where the month is shorter: the start only compares.
        dates.push_back(StoredDate(CivilDate{current.year, current.month, day}));
        current = PreviousMonth(current);
    }
    return dates;
}

// A start of 2026-02-01 ends on 2026-02-28, 2025-12-15 ends on 2026-01-15, and 2026-01-31 ends on
// 2026-02-31, which still works as a text bound.
CivilDate FormerStatementEnd(const CivilDate& start)
{
    if (start.day == 1)
        return LastDayOfMonth(start.year, start.month);
    CivilDate end = start;
    if (++end.month > 12) {
        end.month = 1;
        ++end.year;
    }
    return end;
}

wxString ShiftedExerciseBaseFile(const wxString& annualBaseFile, const wxString& exerciseText, int shift)
{
    const wxString shifted = ShiftedExerciseText(exerciseText, shift);
    if (shifted.empty())
        return wxString();
    wxFileName file(annualBaseFile);
    wxString name = file.GetName();
    // The search runs from the end, so when the exercise text occurs twice in the name only the
    // last occurrence is replaced. GetName leaves out folder and extension, so a year in a
    // folder's name is not touched.
    const size_t at = name.rfind(exerciseText);
    if (at == wxString::npos)
        return wxString();
    name = name.Left(at) + shifted + name.Mid(at + exerciseText.length());
    file.SetName(name);
    return file.GetFullPath();
}

bool ReadFormerStatement(wxSQLite3Database& base, const FormerStatementRequest& request,
                         const std::function<void(wxSQLite3ResultSet&)>& consume)
{
    // The same text serves both halves of the UNION, each with its own three placeholders.
    const wxString condition = wxString("Compte = ? AND ") + kValidatedCondition + " AND DateOperation BETWEEN ? AND ?";
    wxString sql = "SELECT * FROM Mouvements WHERE " + condition;

    // At most one other base is read, and the start is tested first: a period beginning before the
    // exercise gets the earlier base, whatever its end.
    int shift = 0;
    if (MonthIndex(StatementMonth{request.start.year, request.start.month}) < MonthIndex(request.exerciseFirst))
        shift = -1;
    else if (MonthIndex(StatementMonth{request.end.year, request.end.month}) > MonthIndex(request.exerciseLast))
        shift = +1;
    const wxString otherFile =
        shift == 0 ? wxString() : ShiftedExerciseBaseFile(request.annualBaseFile, request.exerciseText, shift);
    // Declared outside the block below so that it outlives the query. SQLite refuses to detach a
    // base that a statement is still reading, so query and rows must be gone before this
    // destructor runs, also when consume throws.
    std::unique_ptr<AttachedBase> attached;
    if (!otherFile.empty() && wxFileName::FileExists(otherFile)) {
        attached = std::make_unique<AttachedBase>(base, otherFile);
        // UNION needs the same number of columns in both tables, and it merges rows that are equal
        // in every column.
        sql += " UNION SELECT * FROM \"AliasBase\".Mouvements WHERE " + condition;
    }
    sql += " ORDER BY DateOperation ASC";

    {
        wxSQLite3Statement query = base.PrepareStatement(sql);
        const int parts = attached ? 2 : 1;
        for (int part = 0; part < parts; ++part) {
            // The first half takes parameters 1 to 3 and the second 4 to 6, in the order account,
            // start, end.
            query.Bind(part * 3 + 1, request.account);
            query.Bind(part * 3 + 2, StoredDate(request.start));
            query.Bind(part * 3 + 3, StoredDate(request.end));
        }
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        // The rows can be read only during this call, since they are finalized right after it;
        // consume must copy out what it wants to keep.
        consume(rows);
        rows.Finalize();
        query.Finalize();
    }
    return attached != nullptr;
}
