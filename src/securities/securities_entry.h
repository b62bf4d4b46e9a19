// A securities transaction of a stocks account: its kinds, the entry rules, and the two save paths
// (the row of MouvementsTitres, its cash row in the associated current account, the share's count
// and average price).
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "store/row_day.h"
#include "store/money.h"

class wxSQLite3Database;

// The operation kinds as stored (English terms).
enum class SecuritiesKind { Buy, Sell, Dividends, NoCostAddition, NoCostWithdrawal, Other };

SecuritiesKind KindOfOperation(const wxString& operation);
// Buy, Sell and Dividends have a cash row in the associated current account.
bool HasCashRow(SecuritiesKind kind);
// The quantity of these kinds is a positive whole number; the kind gives the sign.
bool TakesQuantity(SecuritiesKind kind);
// Sell and No-cost shares withdrawal take shares out.
bool IsWithdrawal(SecuritiesKind kind);
// Buy and No-cost shares addition go into the average purchase price.
bool IsPurchase(SecuritiesKind kind);

// The price of one share: "%.4f" of |cost / (quantity x 100)|, C locale; "0.0000" for no quantity.
wxString SharePrice(Money cost, int64_t quantity);

// A quantity text of the entry dialog: an optional sign followed by digits; the empty text and a
// lone sign pass (the field is being typed).
bool IsWholeNumberText(const wxString& text);
// The quantity a Buy, Sell or no-cost kind can be saved with: digits only (a "+" allowed), above 0.
std::optional<int64_t> PositiveQuantity(const wxString& text);

// The fields the OK rule looks at, as the dialog shows them.
struct SecuritiesOkFields {
    wxString operation; // stored term, empty while no kind is chosen
    bool date = false;
    bool share = false;
    bool operationField = false;
    bool category = false;
    wxString quantity; // the quantity field (the amount for Dividends)
    bool cost = false;
    bool fees = false;
};
bool SecuritiesOkAllowed(const SecuritiesOkFields& fields);

// The day a new transaction's calendar opens on: today, or the exercise's first or last day when
// today lies before or after the exercise (its months from startYear/startMonth to endYear/endMonth),
// where the calendar can reach no other day. No today opens on the exercise's first day.
CivilDate SecuritiesCalendarDay(const std::optional<CivilDate>& today, int startYear, int startMonth, int endYear,
                                int endMonth);

// The dialog's top after it is placed under the selected row of the main list (halves rounded
// down): below the row when it fits above the work area's bottom, else above it, at least 0.
int PlacedDialogTop(int dialogHeight, int rowY, int rowHeight, int workAreaHeight);

// One securities transaction as entered. Amounts in cents; quantity without sign (0 for Dividends).
struct SecuritiesTransaction {
    wxString compte;        // the stocks account
    wxString compteAssocie; // its associated current account
    RowDay dateOperation;
    wxString operation;     // stored term
    wxString titre;
    wxString categorie;
    wxString note;
    wxString rapprochement; // the row's mark; given to the cash row of a Buy or Sell
    int64_t quantity = 0;
    Money cost;
    Money fees;
    Money dividends;
    bool shownComma = true; // the decimal mark of the amount the saved message names

    SecuritiesKind Kind() const { return KindOfOperation(operation); }
    // Negative for Sell and No-cost shares withdrawal, 0 for Dividends.
    int64_t SignedQuantity() const;
};

// A row of MouvementsTitres as stored: the day as a date, the amounts as Money, none where the
// column is empty (the kind has no such amount); every other column as its text.
struct StoredSecuritiesRow {
    RowDay DateOperation;
    wxString Operation;
    wxString Titre;
    wxString Nombre;
    std::optional<Money> CoutTitres;
    std::optional<Money> Frais;
    wxString Cours;
    wxString Categorie;
    wxString Rapprochement;
    wxString Note;
    std::optional<Money> Dividends;
};

// The row with that Ordinal; nullopt when there is none. Throws wxSQLite3Exception when the query fails.
std::optional<StoredSecuritiesRow> ReadSecuritiesRow(wxSQLite3Database& annualBase, const wxString& ordinal);

// The securities row's figures as saved: Nombre signed, Cours as its text; empty texts and no
// amounts where the kind has none.
struct SecuritiesRowValues {
    wxString Nombre;
    std::optional<Money> CoutTitres;
    std::optional<Money> Frais;
    wxString Cours;
    std::optional<Money> Dividends;
};
// A modification leaves CoutTitres, Frais and Cours of the no-cost kinds empty, as a new one sets 0.
SecuritiesRowValues RowValues(const SecuritiesTransaction& transaction, bool modification);

// The cash counterpart of a Buy, Sell or Dividends, in the associated current account.
struct CashCounterpart {
    wxString instrument;
    wxString direction;
    wxString categorie;
    wxString note;
    Money amount;
};
std::optional<CashCounterpart> CashCounterpartOf(const SecuritiesTransaction& transaction);

// The category of a Dividends row: the translated "Revenues", ":", the translated "Dividends".
wxString DividendsCategory();

// True when the account already has a row identical in every saved column (the mark aside).
bool IsDuplicateSecurities(wxSQLite3Database& annualBase, const SecuritiesTransaction& transaction);

// The sum of the account's quantities of the share in this annual base.
int64_t AccountShareCount(wxSQLite3Database& annualBase, const wxString& account, const wxString& share);

enum class SecuritiesSaveOutcome {
    Saved,
    NotSaved,           // nothing written in either base
    ShareFiguresFailed, // the rows are saved; the general base's commit failed afterwards
};

struct SecuritiesSaveResult {
    SecuritiesSaveOutcome outcome = SecuritiesSaveOutcome::NotSaved;
    wxString ordinal;    // the securities row's Ordinal (new save)
    SecuritiesRowValues values;
    bool cashWritten = false;  // a cash row was inserted, updated or removed
    wxString message;    // what to show the user, empty for none
};

// A new transaction: both rows, the count and the average price in one transaction over the annual
// base with the general base attached, so a crash keeps all or none. Transaction numbers are taken
// first; when they cannot be, nothing is written.
SecuritiesSaveResult SaveNewSecurities(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                       const SecuritiesTransaction& transaction);

// A modification of the row ordinal, from the values it had at opening to the new ones (same share
// and account). The opening values leave the average price before the new ones go in; the cash row
// found from the opening values (one row only) follows the new kind, and is removed or inserted when
// only one of the two kinds has one.
SecuritiesSaveResult SaveModifiedSecurities(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                            const wxString& ordinal, const SecuritiesTransaction& before,
                                            const SecuritiesTransaction& after);
