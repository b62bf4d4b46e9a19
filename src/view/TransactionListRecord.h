// The record of the list-of-transactions window: what its callers in every feature hand it, and
// what it asks of the program while it is open.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>

#include "view/bound_query.h"
#include "store/civil_dates.h"
#include "store/later_bases.h"
#include "store/money.h"

class CompositeAmountDTX;
struct CompositeEdited;
class wxSQLite3Database;
class wxWindow;

// The words of the window's title and header.
struct TransactionListHeading {
    wxString title;                    // "Pending transactions", "Card limit check" select those modes
    wxString headerTemplate;
    wxString shareDetail;              // "TRUE": the header is the template up to "(CD)"
    wxString categoryLabel;
    wxString thirdParty;
    wxString debitCreditClause;        // decides "Debit" or "Credit" in the header
    wxString periodLabel;
    wxString accountName;              // the header's "for account '*'"; the card check's account
};

// Which rows the window lists, in which mode, and from which bases.
struct TransactionListRows {
    wxString listMode;                 // "Yes" selects the transaction-list mode
    wxString statementMark;            // selects the statement mode
    wxString share;                    // selects the securities mode
    wxString categoryClause;           // selects the transaction-list mode (report detail)
    wxString groupKind;                // "Grouped debits"/"Grouped credits": the rows are a composite's lines
    std::optional<CivilDate> startDate; // "Start" of the card-check header; selects the transaction-list mode
    std::optional<CivilDate> endDate;   // "End" of the card-check header, last day of its window
    wxString table;                    // "MouvementsEnAttente" or "Mouvements"
    BoundQuery query;                  // the account-details mode's statement
    BoundQuery queryTemplate;          // the template mode's statement (report detail)
    Money openingBalance;              // account-details mode
    wxArrayString cardBases;           // the card check's bases, the shown one first, when its days reach others
    wxString baseWord;                 // names the exercise bases; empty: the product word
    std::vector<ExerciseBase> laterBases; // the pending list: later exercises' bases that exist
};

// How the window shows the rows.
struct TransactionListLook {
    wxFont font;
    wxColour futureRowColour;          // first background of rows dated after today
    wxColour futureAltRowColour;       // second background of rows dated after today
    wxColour evenRowColour;
    wxColour oddRowColour;
    int dateOrder = 0;
    bool commaSeparator = false;
};

// The caller's lists, borrowed: read while the window is open, never changed or freed here.
struct TransactionListLists {
    const wxArrayString* accounts = nullptr; // a first entry "__AllAccounts__" means every account
    const wxArrayString* baseFiles = nullptr; // the base files read by the securities mode
    // The terms and lists the pending mode's dialogs offer.
    const wxArrayString* termsEnglish = nullptr;
    const wxArrayString* termsDisplay = nullptr;
    const wxArrayString* instrumentNames = nullptr;
    const wxArrayString* instrumentLabels = nullptr; // the names as shown, in the interface's language
    const wxArrayString* instrumentDirections = nullptr;
    const wxArrayString* categories = nullptr;
    const wxArrayString* thirdParties = nullptr;
};

// What the window is opened on, filled by its callers; the window only reads it. It hands nothing
// back: what it changes, it changes in the base, in the pending mode only, through its host.
class DetailDesOperationsDTX : public wxObject {
public:
    DetailDesOperationsDTX() = default;

    TransactionListHeading heading;
    TransactionListRows rows;
    TransactionListLook look;
    TransactionListLists lists;

private:
    wxDECLARE_DYNAMIC_CLASS(DetailDesOperationsDTX);
};

// What the window asks while it is open.
class TransactionListHost {
public:
    // The annual base the lists read and the pending mode writes; null when none is open.
    virtual wxSQLite3Database* Base() const = 0;
    // The composite dialog over parent on a pending group's lines; ended as cancelled when the
    // program offers none.
    virtual CompositeEdited EditCompositeAmount(wxWindow* parent, const CompositeAmountDTX& record) = 0;

protected:
    ~TransactionListHost() = default;
};
