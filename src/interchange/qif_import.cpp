// The QIF import run and the correction of the earlier years.
#include "interchange/qif_import.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>

#include "store/account_rows.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/import_made_base.h"
#include "store/movement_rows.h"
#include "store/opening_balances.h"
#include "store/pending_record.h"
#include "store/base_file.h"
#include "store/base_transaction.h"
#include "store/base_error.h"
#include "store/civil_dates.h"
#include "store/data_folder.h"
#include "store/exercise_choice.h"
#include "store/plain_text.h"
#include "store/text_dates.h"
#include "store/money.h"

namespace {

wxArrayString OneColumn(wxSQLite3Database& base, const char* sql)
{
    wxArrayString list;
    wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
    while (rows.NextRow())
        list.push_back(rows.IsNull(0) ? wxString() : rows.GetAsString(0));
    return list;
}

bool HasColumn(wxSQLite3Database& base, const char* table, const char* column)
{
    wxSQLite3ResultSet rows = base.ExecuteQuery(wxString("PRAGMA table_info(") + table + ")");
    while (rows.NextRow())
        if (rows.GetAsString(1) == column)
            return true;
    return false;
}

// Makes a missing annual base and brings it to what the program reads, as the opening does.
BaseOutcome CreateImportBase(const wxString& path, const AnnualUpgradeContext& context)
{
    // Marked from the start: a stop before the import commits leaves a base the next start removes.
    BaseOutcome created = CreateAnnualBase(path, context.translator, MarkBaseMadeForImport);
    if (!created)
        return created;
    wxSQLite3Database base;
    wxString cause;
    try {
        base.Open(path, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        UpgradeAnnualBase(base, path, context);
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        cause = DescribeBaseError(e);
    } catch (const std::exception& e) {
        cause = wxString::FromUTF8(e.what());
    }
    if (base.IsOpen())
        base.Close();
    wxRemoveFile(path);
    return BaseOutcome::Failed(BaseFailureText(wxGetTranslation("Creation of annual database failed") + "\n\n" + path,
                                               cause));
}

void StoreCodePairs(wxSQLite3Database& reference, const QifReader& reader)
{
    if (reader.NewQuickenCodes().empty())
        return;
    BaseTransaction transaction(reference);
    wxSQLite3Statement insert =
        reference.PrepareStatement("INSERT OR IGNORE INTO QuickenTransactionCodes (CodeQuicken, CodeRV) VALUES (?, ?)");
    for (size_t k = 0; k < reader.NewQuickenCodes().size(); ++k) {
        insert.Bind(1, reader.NewQuickenCodes()[k]);
        insert.Bind(2, reader.NewProgramCodes()[k]);
        insert.ExecuteUpdate();
        insert.Reset();
    }
    transaction.Commit();
}

void InsertNames(wxSQLite3Database& base, const char* sql, wxArrayString names)
{
    names.Sort();
    wxSQLite3Statement insert = base.PrepareStatement(sql);
    for (const wxString& name : names) {
        insert.Bind(1, name);
        insert.ExecuteUpdate();
        insert.Reset();
    }
}

// Binds a text given as a view, through a buffer kept from row to row (the views are not
// NUL-terminated). A text equal to the one bound before stays bound (a reset keeps the bindings).
class ViewBinder {
public:
    explicit ViewBinder(wxSQLite3Statement& statement) : m_statement(statement) {}

    void Bind(int index, std::string_view text)
    {
        Slot& slot = m_slots[index];
        if (slot.bound && slot.buffer == text)
            return;
        slot.bound = true;
        slot.buffer.assign(text);
        m_statement.Bind(index, slot.buffer.c_str());
    }

private:
    struct Slot {
        bool bound = false;
        std::string buffer; // what is bound
    };
    wxSQLite3Statement& m_statement;
    Slot m_slots[16];
};

// The number the next reserved block would start at, without reserving it.
long long PeekNextOrdinal(wxSQLite3Database& general)
{
    wxSQLite3ResultSet rows = general.ExecuteQuery("SELECT Ordinal FROM Ordinals");
    const long long last = rows.NextRow() && !rows.IsNull(0) ? rows.GetInt64(0).GetValue() : 0;
    return last + 1;
}

// The chosen exercise's days, the net of the records dated before it, and how far a new
// account's import lowers the openings of the years before (see NewAccountOpening).
struct ExerciseSpan {
    QifExercisePeriod days;
    Money netBefore;
    Money earlierLowering;
    Money laterRaising; // how far the years after move to meet the file's closing
    std::vector<QifOpeningNote> notes;
};

// The records' rows, numbered from firstOrdinal. False, with the outcome's status set, on a
// refused code, an invalid record or a stop from the progress.
bool WriteRecords(wxSQLite3Database& target, const QifImportRequest& request, QifReader& reader,
                  long long firstOrdinal, ExerciseSpan& span, QifImportOutcome& outcome)
{
    const wxString unspecified = wxGetTranslation("Unspecified");
    const std::string unspecifiedText(unspecified.utf8_str());
    // The account view lists only rows whose Nature is '' or 'Global': a NULL would hide them.
    wxSQLite3Statement insert = target.PrepareStatement(
        "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, "
        "DebitCredit, Montant, Categorie, Rapprochement, Note, Nature) VALUES (?1, ?2, ?3, ?3, ?5, ?6, ?7, ?8, ?9, "
        "?10, ?11, '')");
    ViewBinder bind(insert);
    const std::string accountText(request.account.utf8_str());
    long long ordinal = firstOrdinal;
    Money gross; // credits and debits added without their sign
    QifRecord record;
    bool more = true;
    while (more) {
        // Each record is checked, and its code asked, before its row is written.
        const QifReadStatus status = reader.Next(record, more, outcome.message);
        if (status != QifReadStatus::Read) {
            outcome.status =
                status == QifReadStatus::Refused ? QifImportOutcome::Status::Refused : QifImportOutcome::Status::Invalid;
            return false;
        }
        if (record.opening)
            continue;
        // Every sum of the account's rows must stay inside 64 bits, the credits and the debits alone too.
        try {
            gross += record.amount.Magnitude();
        } catch (const MoneyOverflow&) {
            outcome.message = wxString::Format(
                wxGetTranslation("Line %d: the amounts of the file add up to more than can be stored."), record.line);
            outcome.status = QifImportOutcome::Status::Invalid;
            return false;
        }
        const QifRow& row = record.row;
        // A row belongs to the base of its own exercise: the others are left, the earlier ones
        // carried into a new account's opening balance.
        if (record.outside) {
            if (row.DateOperation < span.days.first)
                span.netBefore += record.amount;
            ++outcome.outsideExercise;
            continue;
        }
        insert.Bind(1, wxLongLong(ordinal++));
        bind.Bind(2, accountText);
        // Both dates are the same: one value bound for the two columns.
        char date[10];
        WriteStoredDate(row.DateOperation, date);
        bind.Bind(3, std::string_view(date, sizeof date));
        // The instrument's stored form is not translated.
        bind.Bind(5, row.Instrument.empty() ? std::string_view("Unspecified") : row.Instrument);
        bind.Bind(6, row.Tier.empty() ? std::string_view(unspecifiedText) : row.Tier);
        bind.Bind(7, row.DebitCredit);
        BindMoney(insert, 8, row.Montant);
        bind.Bind(9, row.Categorie.empty() ? std::string_view(unspecifiedText) : row.Categorie);
        bind.Bind(10, row.Rapprochement);
        bind.Bind(11, row.Note);
        insert.ExecuteUpdate(); // resets the statement, keeping its bindings
        outcome.netTotal += record.amount;
        ++outcome.inserted;
        if (request.progress && outcome.inserted % 100 == 0 && !request.progress(outcome.inserted)) {
            outcome.status = QifImportOutcome::Status::Stopped;
            return false;
        }
    }
    return true;
}

// A new account for the import, in its table and in the list of all accounts, its opening balance
// the file's carried to the exercise's start.
void CreateImportedAccount(wxSQLite3Database& target, const QifImportRequest& request, Money opening)
{
    const wxString unspecified = wxGetTranslation("Unspecified");
    const ImportAccountInfo& info = request.accountInfo;
    const bool currency = HasColumn(target, "ComptesCourants", "Currency");
    wxSQLite3Statement create = target.PrepareStatement(
        wxString("INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Rank, Type, "
                 "Etablissement, NumeroDeCompte, SoldeReel, Modifiable") +
        (currency ? ", Currency) VALUES (?, ?, '0', '0', ?, ?, ?, '', 'Y', 'N', ?)"
                  : ") VALUES (?, ?, '0', '0', ?, ?, ?, '', 'Y', 'N')"));
    create.Bind(1, request.account);
    BindMoney(create, 2, opening);
    create.Bind(3, info.rank);
    create.Bind(4, info.type);
    create.Bind(5, unspecified);
    if (currency)
        create.Bind(6, info.currency);
    create.ExecuteUpdate();
    // Without its row in the list of all accounts, the new account could not be shown.
    const bool listCurrency = HasColumn(target, "TousLesComptes", "Currency");
    ListAccount(target, request.account, info.type, info.rank,
                listCurrency ? std::optional<wxString>(info.currency) : std::nullopt);
}

// An annual base of the folder and the exercise it holds.
struct YearBase {
    int year = 0;
    wxString file;
    wxString yearText;
};

// The folder's annual bases by year, the target aside.
std::vector<YearBase> OtherYearBases(const wxString& dataFolder, const wxString& baseWord, const wxString& targetFile)
{
    std::vector<YearBase> bases;
    const wxString target = wxFileName(targetFile).GetFullName();
    for (const wxString& file : ListBaseFiles(dataFolder)) {
        const wxString name = wxFileName(file).GetName();
        if (wxFileName(file).GetFullName() == target || !name.StartsWith(baseWord) ||
            !IsExerciseText(name.Mid(baseWord.size())))
            continue;
        bases.push_back({ExerciseYearOf(name.Mid(baseWord.size())), file, name.Mid(baseWord.size())});
    }
    std::stable_sort(bases.begin(), bases.end(), [](const YearBase& a, const YearBase& b) { return a.year < b.year; });
    return bases;
}

// Where the account stands in the bases next to the target's, before and after it, when they hold
// it: its balance at the end of the year just before (as the opening-balance generation computes
// it, up to the target's first day), and its opening balance in the year just after; a later base
// beyond years without one is read apart, since no chain crosses them. A base between them that
// lacks the account breaks the chain there.
struct AccountNeighbours {
    std::optional<Money> previousClosing;
    wxString previousYear;
    std::optional<Money> nextOpening; // the year just after
    std::optional<Money> laterOpening; // the nearest later base, beyond a gap
    wxString nextYear;                 // of either
};

AccountNeighbours ReadAccountNeighbours(const QifImportRequest& request, const wxString& targetFile,
                                        const ExerciseSpan& span)
{
    AccountNeighbours neighbours;
    const int year = ExerciseYearOf(request.yearText);
    const std::vector<YearBase> bases = OtherYearBases(request.dataFolder, request.baseWord, targetFile);
    // Opened for writing, as the corrections are: a journal a stop left is rolled back first.
    auto opening = [&](const wxString& file, wxSQLite3Database& base) {
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.SetBusyTimeout(2000);
        return StoredOpeningBalance(base, request.account);
    };
    const auto after = std::find_if(bases.begin(), bases.end(), [&](const YearBase& base) { return base.year > year; });
    const auto before = std::find_if(bases.rbegin(), bases.rend(), [&](const YearBase& base) { return base.year < year; });
    if (before != bases.rend() && before->year == year - 1) {
        wxSQLite3Database previous;
        if (const std::optional<Money> start = opening(before->file, previous)) {
            neighbours.previousClosing =
                ClosingBalance(previous, request.account, *start, StoredDate(span.days.first));
            neighbours.previousYear = before->yearText;
        }
    }
    if (after != bases.end()) {
        wxSQLite3Database next;
        (after->year == year + 1 ? neighbours.nextOpening : neighbours.laterOpening) = opening(after->file, next);
        neighbours.nextYear = after->yearText;
    }
    return neighbours;
}

// The opening balance of an account the import makes in its target base. The file's own, carried
// over its rows before the exercise, when it states one: the year after moves to meet its closing,
// and a figure of a neighbour that differs is noted. Else the years keep the chain they have: the
// year after holds it: the target closes at its opening, and when the year before chained into
// it, that year and those before it open lower by the rows now put between them. Else the year
// before holds it: the target opens at its closing. Else the file's rows before the exercise.
Money NewAccountOpening(wxSQLite3Database& target, const QifImportRequest& request, const wxString& targetFile,
                        QifReader& reader, ExerciseSpan& span)
{
    const AccountNeighbours neighbours = ReadAccountNeighbours(request, targetFile, span);
    const Money rows = ClosingBalance(target, request.account, Money());
    using Kind = QifOpeningNote::Kind;
    if (reader.StatesOpeningBalance()) {
        const Money opening = reader.OpeningBalance() + span.netBefore;
        const Money closing = opening + rows;
        if (neighbours.previousClosing && *neighbours.previousClosing != opening)
            span.notes.push_back(
                {Kind::EarlierDisagrees, neighbours.previousYear, request.yearText, opening, *neighbours.previousClosing});
        if (neighbours.nextOpening && *neighbours.nextOpening != closing) {
            span.laterRaising = closing - *neighbours.nextOpening;
            span.notes.push_back({Kind::Moved, neighbours.nextYear, request.yearText, closing, *neighbours.nextOpening});
        } else if (neighbours.laterOpening && *neighbours.laterOpening != closing) {
            span.notes.push_back(
                {Kind::LaterLeftAsIs, neighbours.nextYear, request.yearText, closing, *neighbours.laterOpening});
        }
        return opening;
    }
    if (neighbours.nextOpening && (!neighbours.previousClosing || *neighbours.previousClosing == *neighbours.nextOpening)) {
        if (neighbours.previousClosing)
            span.earlierLowering = rows;
        return *neighbours.nextOpening - rows;
    }
    if (neighbours.previousClosing)
        return *neighbours.previousClosing;
    return reader.OpeningBalance() + span.netBefore;
}

int RowCount(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT COUNT(*) FROM Mouvements WHERE Compte = ?");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow() ? rows.GetInt(0) : 0;
}

// An existing account's opening balance lowered by the import, so that its balance after its
// transactions stays what it was; a new account created. False when the balance would overflow.
bool SettleImportedAccount(wxSQLite3Database& target, const QifImportRequest& request, const wxString& targetFile,
                           QifReader& reader, ExerciseSpan& span, QifImportOutcome& outcome)
{
    try {
        const std::optional<Money> opening = StoredOpeningBalance(target, request.account);
        if (opening && reader.StatesOpeningBalance() && RowCount(target, request.account) == outcome.inserted) {
            // An account that held no row yet opens where the file says, as a new one does.
            const Money stated = NewAccountOpening(target, request, targetFile, reader, span);
            StoreOpeningBalance(target, request.account, stated);
            if (stated != *opening)
                span.notes.push_back({QifOpeningNote::Kind::Changed, request.yearText, request.yearText, stated, *opening});
        } else if (opening) {
            // The balance after the account's transactions stays what it was before the import.
            const Money lowered = *opening - outcome.netTotal;
            StoreOpeningBalance(target, request.account, lowered);
            outcome.accountExisted = true;
            if (lowered != *opening)
                span.notes.push_back({QifOpeningNote::Kind::Changed, request.yearText, request.yearText, lowered, *opening});
        } else {
            CreateImportedAccount(target, request, NewAccountOpening(target, request, targetFile, reader, span));
        }
    } catch (const MoneyOverflow&) {
        outcome.message =
            wxGetTranslation("The account's opening balance would go beyond what can be stored: nothing was imported.");
        outcome.status = QifImportOutcome::Status::Invalid;
        return false;
    }
    return true;
}

// Reads the records and writes them, the account and the new names on a base with its
// transaction open. A refused code, an invalid record or a stop from the progress stops it
// (false, with the outcome's status set): the caller rolls back. The rows are numbered from
// `firstOrdinal`, whose block the caller reserves once the count is known.
bool WriteImport(wxSQLite3Database& target, const QifImportRequest& request, const wxString& targetFile,
                 QifReader& reader, long long firstOrdinal, ExerciseSpan& span, QifImportOutcome& outcome)
{
    if (!WriteRecords(target, request, reader, firstOrdinal, span, outcome) ||
        !SettleImportedAccount(target, request, targetFile, reader, span, outcome))
        return false;
    InsertNames(target, "INSERT OR IGNORE INTO Categories (Categorie) VALUES (?)", reader.NewCategories());
    InsertNames(target, "INSERT OR IGNORE INTO Tiers (Tier) VALUES (?)", reader.NewThirdParties());
    if (request.progress && !request.progress(outcome.inserted)) {
        outcome.status = QifImportOutcome::Status::Stopped;
        return false;
    }
    return true;
}

const char* const kCorrectionRecord = ".qif-correction.pending";

// The opening balances an import into an existing account changes: its target base's, as it is
// once the import is written, and each earlier year's, before and after.
struct CorrectionPlan {
    wxString account;
    wxString targetFile;
    Money targetAfter;
    struct Earlier {
        wxString file;
        Money before;
        Money after;
    };
    std::vector<Earlier> earlier;
};

bool ReadOpening(wxSQLite3Database& base, const wxString& account, Money& opening)
{
    const std::optional<Money> stored = StoredOpeningBalance(base, account);
    if (!stored)
        return false;
    opening = *stored;
    return true;
}

// The record's amounts: the integer of cents, as the base's columns hold them.
wxString CentsLine(Money amount)
{
    return StoredMoneyText(amount);
}

bool ReadCentsLine(const wxString& line, Money& amount)
{
    const std::optional<Money> read = ReadStoredMoneyText(line);
    if (!read)
        return false;
    amount = *read;
    return true;
}

wxArrayString PlanLines(const CorrectionPlan& plan)
{
    wxArrayString lines;
    lines.push_back("qif-correction");
    lines.push_back(plan.account);
    lines.push_back(wxFileName(plan.targetFile).GetFullName());
    lines.push_back(CentsLine(plan.targetAfter));
    for (const CorrectionPlan::Earlier& earlier : plan.earlier) {
        lines.push_back(wxFileName(earlier.file).GetFullName());
        lines.push_back(CentsLine(earlier.before));
        lines.push_back(CentsLine(earlier.after));
    }
    return lines;
}

bool ParsePlan(const wxArrayString& lines, const wxString& dataFolder, CorrectionPlan& plan)
{
    if (lines.size() < 4 || (lines.size() - 4) % 3 != 0 || lines[0] != "qif-correction" ||
        !ReadCentsLine(lines[3], plan.targetAfter))
        return false;
    if (!IsBaseFileName(lines[2]))
        return false;
    plan.account = lines[1];
    plan.targetFile = PendingRecordPath(dataFolder, lines[2]);
    for (size_t i = 4; i < lines.size(); i += 3) {
        CorrectionPlan::Earlier earlier;
        earlier.file = PendingRecordPath(dataFolder, lines[i]);
        if (!IsBaseFileName(lines[i]) || !ReadCentsLine(lines[i + 1], earlier.before) ||
            !ReadCentsLine(lines[i + 2], earlier.after))
            return false;
        plan.earlier.push_back(earlier);
    }
    return true;
}

// Sets each earlier balance still as it was before, when the import landed in its target base;
// each base in a transaction of its own, so it can run again after a stop.
void ApplyPlan(const CorrectionPlan& plan)
{
    // A base the import made and the start removed: the import never committed.
    if (!wxFileName::FileExists(plan.targetFile))
        return;
    {
        // Opened for writing: a journal the stop left is rolled back before the balance is read.
        wxSQLite3Database target;
        target.Open(plan.targetFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        target.SetBusyTimeout(2000);
        Money opening;
        if (!ReadOpening(target, plan.account, opening) || opening != plan.targetAfter)
            return; // the import itself never committed
    }
    for (const CorrectionPlan::Earlier& earlier : plan.earlier) {
        if (!wxFileName::FileExists(earlier.file))
            continue;
        wxSQLite3Database base;
        base.Open(earlier.file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.SetBusyTimeout(2000);
        wxSQLite3Statement update = base.PrepareStatement(
            "UPDATE ComptesCourants SET SoldeInitial = ? WHERE Compte = ? AND IFNULL(SoldeInitial, 0) = ?");
        BindMoney(update, 1, earlier.after);
        update.Bind(2, plan.account);
        BindMoney(update, 3, earlier.before);
        update.ExecuteUpdate();
    }
}

} // namespace

bool IsExerciseText(const wxString& yearText)
{
    int startYear = 0, endYear = 0;
    return ParseExerciseText(yearText, startYear, endYear);
}

int ExerciseYearOf(const wxString& yearText)
{
    int startYear = 0, endYear = 0;
    return ParseExerciseText(yearText, startYear, endYear) ? startYear : 0;
}

std::optional<QifExercisePeriod> QifExerciseDays(const wxString& yearText, int startMonth, int endMonth)
{
    int startYear = 0;
    int endYear = 0;
    if (!IsExerciseText(yearText) || !ParseExerciseText(yearText, startYear, endYear))
        return std::nullopt;
    // Four digits name a calendar year, whatever the folder's months.
    if (startYear == endYear) {
        startMonth = 1;
        endMonth = 12;
    }
    if (startMonth < 1 || startMonth > 12 || endMonth < 1 || endMonth > 12)
        return std::nullopt;
    return QifExercisePeriod{CivilDate{startYear, startMonth, 1},
                             CivilDate{endYear, endMonth, DaysInMonth(endYear, endMonth)}};
}

QifExerciseFit FitQifRecords(const QifImportRequest& request, const QifLines& lines, int firstLineNumber)
{
    QifExerciseFit fit;
    const std::optional<QifExercisePeriod> days =
        QifExerciseDays(request.yearText, request.exerciseStartMonth, request.exerciseEndMonth);
    if (!days)
        return fit;
    // Every code taken as it stands: no question before the person has chosen to import.
    QifReader reader(lines, firstLineNumber, request.currentYear, {},
                     [](const wxString& code, const wxArrayString&, wxString& chosen) {
                         chosen = code;
                         return true;
                     },
                     request.dateOrder, request.decimalMark);
    reader.KeepExerciseDays(*days);
    QifRecord record;
    bool more = true;
    wxString error;
    while (more) {
        if (reader.Next(record, more, error) != QifReadStatus::Read) {
            fit.refusal = error;
            break;
        }
        if (record.opening)
            continue;
        if (!record.outside) {
            ++fit.inside;
            continue;
        }
        if (!fit.outside++) {
            fit.firstOutsideLine = record.line;
            fit.firstOutsideDate = record.row.DateOperation;
        }
    }
    return fit;
}

std::vector<wxString> QifRecordExercises(const QifImportRequest& request, const QifLines& lines, int firstLineNumber)
{
    QifReader reader(lines, firstLineNumber, request.currentYear, {},
                     [](const wxString& code, const wxArrayString&, wxString& chosen) {
                         chosen = code;
                         return true;
                     },
                     request.dateOrder, request.decimalMark);
    std::vector<std::pair<int, wxString>> found; // (first calendar year, exercise text)
    QifRecord record;
    bool more = true;
    wxString error;
    while (more) {
        if (reader.Next(record, more, error) != QifReadStatus::Read)
            break;
        if (record.opening)
            continue;
        const ExerciseTexts exercise =
            ComputeExercise(record.row.DateOperation.year, record.row.DateOperation.month,
                            request.exerciseStartMonth, request.exerciseEndMonth, wxEmptyString);
        const std::pair<int, wxString> key{exercise.startYear, exercise.yearText};
        if (std::find(found.begin(), found.end(), key) == found.end())
            found.push_back(key);
    }
    std::sort(found.begin(), found.end());
    std::vector<wxString> years;
    for (const auto& [start, text] : found)
        years.push_back(text);
    return years;
}

wxString QifOpeningNoteText(const QifOpeningNote& note, bool comma)
{
    const wxString file = MoneyText(note.fileFigure, comma);
    const wxString base = MoneyText(note.baseFigure, comma);
    switch (note.kind) {
    case QifOpeningNote::Kind::Changed:
        return wxString::Format(wxGetTranslation("The opening balance of %s went from %s to %s."), note.year, base,
                                file);
    case QifOpeningNote::Kind::Moved:
        return wxString::Format(wxGetTranslation("The file closes %s at %s, where %s opened at %s: %s now opens at %s."),
                                note.importedYear, file, note.year, base, note.year, file);
    case QifOpeningNote::Kind::LaterLeftAsIs:
        return wxString::Format(wxGetTranslation("The file closes %s at %s, and %s opens at %s: it is left as it is, "
                                                 "as years without a base lie between."),
                                note.importedYear, file, note.year, base);
    case QifOpeningNote::Kind::EarlierDisagrees:
        return wxString::Format(wxGetTranslation("%s closes at %s, and the file opens %s at %s: the file's opening "
                                                 "balance is kept."),
                                note.year, base, note.importedYear, file);
    }
    return wxString();
}

wxString AnnualBaseFileOf(const wxString& dataFolder, const wxString& baseWord, const wxString& yearText)
{
    wxString folder = dataFolder;
    if (!folder.empty() && !wxFileName::IsPathSeparator(folder.Last()))
        folder += wxFileName::GetPathSeparator();
    return folder + baseWord + yearText + ".db";
}

QifBases ChooseQifBases(const wxString& dataFolder, const wxString& baseWord, const wxString& yearText,
                        const wxString& exerciseYear, const wxString& referenceYear)
{
    QifBases bases;
    const int chosen = ExerciseYearOf(yearText);
    const int displayed = ExerciseYearOf(exerciseYear);
    const int reference = ExerciseYearOf(referenceYear);
    const wxString file = AnnualBaseFileOf(dataFolder, baseWord, yearText);
    bases.targetIsDisplayed = chosen == displayed && (chosen == reference || wxFileName::FileExists(file));
    if (!bases.targetIsDisplayed)
        bases.targetFile = file;
    bases.referenceIsDisplayed = referenceYear.empty() || displayed == reference;
    if (!bases.referenceIsDisplayed)
        bases.referenceFile = AnnualBaseFileOf(dataFolder, baseWord, referenceYear);
    return bases;
}

wxArrayString ListImportAccounts(wxSQLite3Database& base)
{
    return OneColumn(base, "SELECT Compte FROM ComptesCourants ORDER BY Rank ASC");
}

ImportAccountInfo ReadImportAccountInfo(wxSQLite3Database& base, const wxString& account)
{
    ImportAccountInfo info;
    const bool currency = HasColumn(base, "ComptesCourants", "Currency");
    wxSQLite3Statement query = base.PrepareStatement(
        currency ? "SELECT Type, RANK, Currency FROM ComptesCourants WHERE Compte = ?"
                 : "SELECT Type, RANK FROM ComptesCourants WHERE Compte = ?");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (rows.NextRow()) {
        info.type = rows.IsNull(0) ? wxString() : rows.GetAsString(0);
        info.rank = rows.IsNull(1) ? 0 : rows.GetInt(1);
        if (currency && !rows.IsNull(2))
            info.currency = rows.GetAsString(2);
    }
    return info;
}

bool AccountHasTransactions(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement query = base.PrepareStatement("SELECT 1 FROM Mouvements WHERE Compte = ? LIMIT 1");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow();
}

namespace {

// The reference base's code pairs and instruments, for the reader.
QifReaderLists ReferenceCodesAndInstruments(wxSQLite3Database& reference)
{
    QifReaderLists lists;
    {
        wxSQLite3ResultSet codes = reference.ExecuteQuery("SELECT CodeQuicken, CodeRV FROM QuickenTransactionCodes");
        while (codes.NextRow()) {
            lists.quickenCodes.push_back(codes.IsNull(0) ? wxString() : codes.GetAsString(0));
            lists.programCodes.push_back(codes.IsNull(1) ? wxString() : codes.GetAsString(1));
        }
    }
    lists.instruments = OneColumn(reference, "SELECT Instrument FROM Instruments ORDER BY Instrument ASC");
    return lists;
}

// The third parties and categories the target base holds, for the reader.
void AddTargetNames(wxSQLite3Database& target, QifReaderLists& lists)
{
    lists.thirdParties = OneColumn(target, "SELECT Tier FROM Tiers");
    lists.thirdParties.Sort();
    lists.categories = OneColumn(target, "SELECT Categorie FROM Categories");
}

// The run of bases next to the imported year, going by `step` (-1 earlier, +1 later), each of the
// year next to the last and holding the account: its opening as it is and as it becomes once moved
// by `by`. The run ends at a year without a base, or a base without the account.
void PlanRun(const QifImportRequest& request, const std::vector<YearBase>& bases, int step, Money by,
             CorrectionPlan& plan, std::vector<QifOpeningNote>& notes, bool noteFirst)
{
    for (int year = ExerciseYearOf(request.yearText) + step;; year += step) {
        const auto base =
            std::find_if(bases.begin(), bases.end(), [year](const YearBase& other) { return other.year == year; });
        if (base == bases.end())
            return;
        wxSQLite3Database other;
        other.Open(base->file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        CorrectionPlan::Earlier move{base->file, Money(), Money()};
        if (!ReadOpening(other, request.account, move.before))
            return;
        move.after = move.before + by;
        plan.earlier.push_back(move);
        if (noteFirst || year != ExerciseYearOf(request.yearText) + step)
            notes.push_back({QifOpeningNote::Kind::Changed, base->yearText, request.yearText, move.after, move.before});
    }
}

// When the imported account was there and its balance moved, the opening balance of each earlier
// year that holds it without a gap, as it is and as it must become; when the file's closing moved
// the year after, that year's and those after it without a gap.
CorrectionPlan PlanEarlierCorrections(const QifImportRequest& request, const wxString& targetFile,
                                      wxSQLite3Database& target, const QifImportOutcome& outcome,
                                      ExerciseSpan& span)
{
    CorrectionPlan plan;
    const Money lowering = outcome.accountExisted ? outcome.netTotal : span.earlierLowering;
    if (lowering.IsZero() && span.laterRaising.IsZero())
        return plan;
    plan.account = request.account;
    plan.targetFile = targetFile;
    ReadOpening(target, request.account, plan.targetAfter);
    const std::vector<YearBase> bases = OtherYearBases(request.dataFolder, request.baseWord, targetFile);
    if (!lowering.IsZero())
        PlanRun(request, bases, -1, Money() - lowering, plan, span.notes, true);
    // The year just after is said by the note of the file's closing.
    if (!span.laterRaising.IsZero())
        PlanRun(request, bases, +1, span.laterRaising, plan, span.notes, false);
    return plan;
}

// One pass: each record is checked as it is written, and a bad one rolls everything back, so
// nothing is written unless every record is good. The numbers are reserved as one block at the end,
// once the count is known, so a stopped run takes none.
void WriteAndCommit(const QifImportRequest& request, const QifBases& bases, wxSQLite3Database& target,
                    QifReader& reader, ExerciseSpan& span, QifImportOutcome& outcome)
{
    const long long firstOrdinal = PeekNextOrdinal(*request.generalBase);
    const wxString targetFile = bases.targetIsDisplayed ? MainFileOf(target) : bases.targetFile;
    BaseTransaction transaction(target);
    const bool complete = WriteImport(target, request, targetFile, reader, firstOrdinal, span, outcome);
    if (complete && outcome.inserted > 0) {
        // Another block taken meanwhile would leave these numbers to someone else.
        long long reserved = 0;
        const wxString block = NextOrdinals(*request.generalBase, outcome.inserted);
        if (block == "-1" || !block.ToLongLong(&reserved) || reserved != firstOrdinal)
            throw wxSQLite3Exception(WXSQLITE_ERROR, wxGetTranslation("No transaction numbers could be had."));
    }
    outcome.splitRecords = reader.SplitRecords();
    if (complete) {
        const CorrectionPlan plan = PlanEarlierCorrections(request, targetFile, target, outcome, span);
        // The record is in place before the import commits, so a stop after the commit
        // leaves the earlier years to the next start.
        const wxString record = PendingRecordPath(request.dataFolder, kCorrectionRecord);
        if (!plan.earlier.empty() && !WritePendingRecord(record, PlanLines(plan)))
            throw wxSQLite3Exception(WXSQLITE_ERROR,
                                     wxGetTranslation("The earlier years' correction could not be recorded."));
        // A base made for this import is the books' from this commit on.
        UnmarkBaseMadeForImport(target);
        transaction.Commit();
        outcome.status = QifImportOutcome::Status::Imported;
        outcome.openingNotes = span.notes;
        if (!plan.earlier.empty())
            outcome.correctionsPending = !CompleteQifCorrections(request.dataFolder);
    } else {
        transaction.Rollback();
    }
}

} // namespace

QifImportOutcome RunQifImport(const QifImportRequest& request, const QifLines& lines, int firstLineNumber)
{
    QifImportOutcome outcome;
    const QifBases bases = ChooseQifBases(request.dataFolder, request.baseWord, request.yearText,
                                          request.exerciseYear, request.referenceYear);
    wxSQLite3Database ownReference;
    wxSQLite3Database ownTarget;
    bool madeBase = false;
    ExerciseSpan span;
    const std::optional<QifExercisePeriod> days =
        QifExerciseDays(request.yearText, request.exerciseStartMonth, request.exerciseEndMonth);
    if (!days) {
        outcome.status = QifImportOutcome::Status::Invalid;
        outcome.message = wxString::Format(wxGetTranslation("%s is no exercise: nothing was imported."), request.yearText);
        return outcome;
    }
    span.days = *days;
    try {
        // Two corrections of one account must not meet: an earlier one left unfinished goes first.
        if (!CompleteQifCorrections(request.dataFolder)) {
            outcome.message = wxGetTranslation("The opening balances of the earlier years could not be corrected.");
            return outcome;
        }
        if (bases.targetIsDisplayed && !request.displayedBase->GetAutoCommit()) {
            outcome.message = wxGetTranslation("Another write is under way on this exercise: nothing was imported.");
            return outcome;
        }
        wxSQLite3Database* reference = request.displayedBase;
        if (!bases.referenceIsDisplayed) {
            ownReference.Open(bases.referenceFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            reference = &ownReference;
        }
        QifReaderLists lists = ReferenceCodesAndInstruments(*reference);
        wxSQLite3Database* target = request.displayedBase;
        const bool targetExists = bases.targetIsDisplayed || wxFileName::FileExists(bases.targetFile);
        if (!bases.targetIsDisplayed && targetExists) {
            ownTarget.Open(bases.targetFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            target = &ownTarget;
        }
        if (targetExists)
            AddTargetNames(*target, lists);

        QifReader reader(lines, firstLineNumber, request.currentYear, std::move(lists), request.askCode,
                         request.dateOrder, request.decimalMark);
        reader.KeepExerciseDays(span.days);
        if (!targetExists) {
            const BaseOutcome created = CreateImportBase(bases.targetFile, request.upgrade);
            if (!created) {
                outcome.message = created.Failure();
                return outcome;
            }
            madeBase = true;
            ownTarget.Open(bases.targetFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            target = &ownTarget;
        }

        WriteAndCommit(request, bases, *target, reader, span, outcome);
        StoreCodePairs(*reference, reader);
    } catch (const wxSQLite3Exception& e) {
        outcome.status = QifImportOutcome::Status::Failed;
        outcome.message = BaseFailureText(wxGetTranslation("The import failed; nothing was written."), e);
    } catch (const std::exception& e) {
        outcome.status = QifImportOutcome::Status::Failed;
        outcome.message = wxGetTranslation("The import failed; nothing was written.");
    }
    if (outcome.status != QifImportOutcome::Status::Imported) {
        outcome.inserted = 0;
        outcome.netTotal = Money();
        outcome.accountExisted = false;
        outcome.splitRecords = 0;
        outcome.openingNotes.clear();
    }
    if (ownTarget.IsOpen())
        ownTarget.Close();
    if (ownReference.IsOpen())
        ownReference.Close();
    if (madeBase && outcome.status != QifImportOutcome::Status::Imported)
        wxRemoveFile(bases.targetFile);
    outcome.createdBase = madeBase && outcome.status == QifImportOutcome::Status::Imported;
    return outcome;
}

bool CompleteQifCorrections(const wxString& dataFolder)
{
    const wxString path = PendingRecordPath(dataFolder, kCorrectionRecord);
    if (!wxFileName::FileExists(path))
        return true;
    wxArrayString lines;
    CorrectionPlan plan;
    if (!ReadPendingRecord(path, lines) || !ParsePlan(lines, dataFolder, plan)) {
        // Not one this program wrote whole: it cannot be acted on, and is said once, not forever.
        RemovePendingRecord(path);
        return false;
    }
    try {
        ApplyPlan(plan);
    } catch (const wxSQLite3Exception&) {
        return false;
    }
    return RemovePendingRecord(path);
}
