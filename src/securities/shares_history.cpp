// The shares history's rows and running average, read base by base from the exercise bases.
#include "securities/shares_history.h"

#include <unordered_map>
#include <vector>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/account_types.h"
#include "store/amounts.h"
#include "store/data_folder.h"
#include "store/instrument_names.h"
#include "store/rename_propagation.h"
#include "store/text_dates.h"

namespace {

bool IsExerciseBase(const wxString& file, const wxString& baseWord)
{
    return !YearTextsOfBaseFiles(wxArrayString(1, &file), baseWord).empty();
}

// Opens without the create flag, so that a missing file is an error rather than a new base.
void OpenReadOnly(wxSQLite3Database& base, const wxString& file)
{
    if (!wxFileName::FileExists(file))
        throw wxSQLite3Exception(WXSQLITE_ERROR, "missing file");
    base.Open(file, wxString(), WXSQLITE_OPEN_READONLY);
}

wxString TranslatedTerm(const wxString& term)
{
    return term.empty() ? term : wxString(wxGetTranslation(term));
}

int ColumnOf(wxSQLite3ResultSet& result, const char* name)
{
    for (int column = 0; column < result.GetColumnCount(); ++column)
        if (result.GetColumnName(column) == name)
            return column;
    return -1;
}

wxString TextOf(wxSQLite3ResultSet& result, int column)
{
    return column < 0 || result.IsNull(column) ? wxString() : result.GetAsString(column);
}

// None for NULL and for the empty text that the securities entry stores for an amount left blank:
// both show blank, as a zero shows "0,00".
std::optional<Money> MoneyOf(wxSQLite3ResultSet& result, int column)
{
    if (column < 0 || result.IsNull(column))
        return std::nullopt;
    // Only a text can be empty: an integer is read as it is, with no text made of it.
    if (result.GetColumnType(column) == WXSQLITE_TEXT && result.GetAsString(column).empty())
        return std::nullopt;
    return StoredMoney(result, column);
}

// The column's amount as the running average takes it: zero for NULL, the empty text, or a column
// the base has not. Read on all 64 bits: a cost past 2^31 cents read as an int came back wrapped
// into a negative figure.
Money AmountOrZero(wxSQLite3ResultSet& result, int column)
{
    return column < 0 ? Money() : StoredMoney(result, column);
}

// An amount cell: blank for none, "0,00" for zero.
wxString MoneyCell(const std::optional<Money>& amount, bool comma)
{
    return amount ? MoneyText(*amount, comma) : wxString();
}

struct RunningEntry {
    double average = 0.0; // cents
    int32_t quantity = 0;
};

} // namespace

wxArrayString StockAccountChoices(const wxArrayString& files, const wxString& baseWord, const wxString& firstEntry,
                                  wxString& failedFile)
{
    wxArrayString choices(1, &firstEntry);
    failedFile.clear();
    for (const wxString& file : files) {
        if (!IsExerciseBase(file, baseWord))
            continue;
        try {
            wxSQLite3Database base;
            OpenReadOnly(base, file);
            wxSQLite3Statement query = base.PrepareStatement("SELECT Compte FROM TousLesComptes WHERE Type=?");
            query.Bind(1, wxString(kStocksType));
            wxSQLite3ResultSet rows = query.ExecuteQuery();
            while (rows.NextRow()) {
                const wxString account = rows.GetAsString(0);
                if (choices.Index(account, true) == wxNOT_FOUND)
                    choices.push_back(account);
            }
        } catch (const wxSQLite3Exception&) {
            failedFile = file;
            return wxArrayString(1, &firstEntry);
        }
    }
    return choices;
}

wxString AveragePriceText(double average, bool comma)
{
    return average > 0 ? DoubleToSixDecimals(average, comma) : wxString();
}

SharesHistory LoadSharesHistory(const wxArrayString& files, const wxString& baseWord, const wxString& account,
                                bool allAccounts, const wxArrayString& shareNames)
{
    SharesHistory history;
    std::unordered_map<std::wstring, size_t> shareIndex;
    for (size_t i = 0; i < shareNames.size(); ++i)
        shareIndex.emplace(shareNames[i].ToStdWstring(), i);
    std::vector<RunningEntry> running(shareNames.size());

    const wxString sql = allAccounts ? wxString("SELECT * FROM MouvementsTitres")
                                     : wxString("SELECT * FROM MouvementsTitres WHERE Compte=?");
    for (const wxString& file : ExerciseBaseFiles(files, baseWord)) {
        try {
            wxSQLite3Database base;
            OpenReadOnly(base, file);
            wxSQLite3Statement statement = base.PrepareStatement(sql);
            if (!allAccounts)
                statement.Bind(1, account);
            wxSQLite3ResultSet result = statement.ExecuteQuery();
            const int date = ColumnOf(result, "DateOperation"), share = ColumnOf(result, "Titre"),
                      quantity = ColumnOf(result, "Nombre"), quote = ColumnOf(result, "Cours"),
                      operation = ColumnOf(result, "Operation"), cost = ColumnOf(result, "CoutTitres"),
                      fees = ColumnOf(result, "Frais"), category = ColumnOf(result, "Categorie"),
                      mark = ColumnOf(result, "Rapprochement"), note = ColumnOf(result, "Note"),
                      dividends = ColumnOf(result, "Dividends"); // older bases have none
            while (result.NextRow()) {
                SharesHistoryRow row;
                row.date = RowDay::FromStored(TextOf(result, date));
                row.share = TextOf(result, share);
                row.quantity = TextOf(result, quantity);
                row.quote = TextOf(result, quote);
                row.operation = TextOf(result, operation);
                row.cost = MoneyOf(result, cost);
                row.fees = MoneyOf(result, fees);
                row.category = TextOf(result, category);
                row.mark = TextOf(result, mark);
                row.dividends = MoneyOf(result, dividends);
                row.note = TextOf(result, note);
                if (row.operation == kBuy || row.operation == kNoCostSharesAddition) {
                    const auto found = shareIndex.find(row.share.ToStdWstring());
                    if (found != shareIndex.end()) {
                        RunningEntry& entry = running[found->second];
                        const int32_t added = quantity < 0 ? 0 : result.GetInt(quantity, 0);
                        const int64_t held = static_cast<int64_t>(entry.quantity) + added;
                        // A zero divisor would give no price: the row shows none and counts for nothing.
                        if (held != 0) {
                            const double average =
                                (static_cast<double>(entry.quantity) * entry.average +
                                 CentsFigure(AmountOrZero(result, cost)) + CentsFigure(AmountOrZero(result, fees))) /
                                static_cast<double>(held);
                            entry.average = average;
                            entry.quantity = static_cast<int32_t>(held);
                            row.averagePrice = average / 100.0;
                        }
                    }
                }
                history.rows.push_back(std::move(row));
            }
        } catch (const wxSQLite3Exception&) {
            history.rows.clear();
            history.failedFile = file;
            return history;
        }
    }
    return history;
}

wxString SharesHistory::CellText(size_t index, int column) const
{
    const SharesHistoryRow& row = rows[index];
    switch (column) {
    case kHistoryDateColumn: return row.date.Shown(dateOrder);
    case kHistoryShareColumn: return row.share;
    case kHistoryQuantityColumn: return row.quantity;
    // Stored as SQLite writes a real ("12.5"): shown with the preferred decimal mark, as the average.
    case kHistoryQuoteColumn: {
        wxString quote = row.quote;
        if (commaSeparator)
            quote.Replace(".", ",");
        return quote;
    }
    case kHistoryOperationColumn: return TranslatedTerm(row.operation);
    case kHistoryCostColumn: return MoneyCell(row.cost, commaSeparator);
    case kHistoryFeesColumn: return MoneyCell(row.fees, commaSeparator);
    case kHistoryCategoryColumn: return TranslatedTerm(row.category);
    case kHistoryMarkColumn: return row.mark;
    case kHistoryDividendsColumn: return MoneyCell(row.dividends, commaSeparator);
    case kHistoryNoteColumn: return row.note;
    case kHistoryAverageColumn: return AveragePriceText(row.averagePrice, commaSeparator);
    default: return wxString();
    }
}
