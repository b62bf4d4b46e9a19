// The query's statements (one per exercise base of the period, values bound) and their run into
// one merged, sortable set of rows.
#pragma once

#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "queries/query_rules.h"
#include "store/date_period.h"
#include "store/base_file.h"
#include "view/transaction_list_fill.h"

// The period as the dialog holds it.
struct QueryPeriod {
    int mode = 0;            // 0 current exercise, 1 one chosen exercise, 2 every exercise
    std::optional<CivilDate> from; // both set: a range of dates, whatever the mode
    std::optional<CivilDate> to;
    int monthIndex = 0;      // mode 0: 0 or -1 the whole exercise, 1 to 12 one month
    wxString currentExercise;// mode 0: the displayed exercise text
    wxString chosenExercise; // mode 1: empty when no year is chosen
    wxArrayString exercises; // mode 2: every exercise text, ascending
    bool fiscalYear = false; // exercises named by two years
    int startMonth = 1;
    int endMonth = 12;
};

// One base's statement: its exercise, the WHERE part with '?' and the values in order.
struct QueryStatement {
    wxString exercise;
    wxString conditions;     // " WHERE ..." or empty
    wxArrayString values;
    // "SELECT * FROM <table><conditions> ORDER BY DateOperation".
    wxString Text(const wxString& table = "Mouvements") const;
};

// The LIKE pattern (with ESCAPE '\') of a typed note: '*' is the only wildcard; without one the
// text is sought anywhere, its '%' dropped.
wxString NoteLikePattern(const wxString& note);

// The exercises a period touches and the days searched in them (open when the whole base is).
struct QueryPeriodBases {
    wxArrayString exercises;
    DatePeriod days;
};
QueryPeriodBases PeriodBases(const QueryPeriod& period);

// One statement per exercise of the period, in ascending order; none when mode 1 has no year.
std::vector<QueryStatement> BuildQueryStatements(const QueryCriteria& criteria, const QueryPeriod& period);

// The rows of a query, read where they lie: the bases stay attached read-only for the run's life
// and each read runs over all of them at once. More bases than can be attached at once are
// merged in a scratch base of their own.
class QueryRun {
public:
    enum class Outcome { Rows, NoRows, Failed };

    // Reads every statement's base (basePrefix + exercise + ".db"), read-only, one at a time; a
    // missing base or an SQL error ends the run as Failed with failedBase and failure set; no file
    // is created.
    Outcome Run(const std::vector<QueryStatement>& statements, const wxString& basePrefix);
    const wxString& FailedBase() const { return m_failedBase; }
    // What went wrong, for the user.
    const wxString& Failure() const { return m_failure; }

    // The merged rows in the order of tail (" Montant ASC, ..."; empty: by DateOperation).
    wxSQLite3ResultSet Rows(const wxString& tail = wxString());
    int RowCount();
    // The rows in the order of tail filled into the list; returns the fill's result.
    long FillRows(TransactionRows& list, const wxString& tail, const FillTransactionListArgs& args,
                  const TransactionListSettings& settings);

private:
    static void Bind(wxSQLite3Statement& query, const QueryStatement& statement);

    // The merged rows' columns ("*" or a list) in the order of tail.
    wxSQLite3ResultSet Sorted(const wxString& columns, const wxString& tail);
    // Every base's statement over its attached name, joined: what Rows() and RowCount() read.
    wxString DirectRows() const;
    void BindAll(wxSQLite3Statement& query) const;

    // Whether the bases of statements are those attached now, each file still the one attached.
    bool AttachedAre(const std::vector<QueryStatement>& statements, const wxString& basePrefix) const;
    void CloseScratch();

    wxSQLite3Database m_scratch;
    struct AttachedBase {
        wxString path;
        FileIdentity identity;
    };
    // What a direct run attached, in order: a run over the same files reads them again on the
    // pages the connection holds.
    std::vector<AttachedBase> m_attached;
    // The bases attached for the run's life (as "base0", "base1", ...) and read at each Rows(),
    // with their statements, in the exercises' order.
    bool m_direct = false;
    std::vector<QueryStatement> m_sources;
    wxString m_failedBase;
    wxString m_failure;
    bool m_hasRows = false;
};
