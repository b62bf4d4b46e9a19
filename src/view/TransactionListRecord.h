// The record of the list-of-transactions window: what its callers in every feature fill in.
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

class FeatureWindows;
class wxSQLite3Database;

// The record of the window, filled by its callers; input only. Pointers are borrowed lists of the
// caller, never freed here.
class DetailDesOperationsDTX : public wxObject {
public:
    DetailDesOperationsDTX() = default;

    wxString m_accountName;          // the header's "for account '*'"; the card check's account
    wxString m_groupKind;            // "Grouped debits"/"Grouped credits": the rows are a composite's lines
    wxString m_reportText;           // not read
    wxColour m_futureRowColour;      // first background of rows dated after today
    wxColour m_oddRowColour;
    int m_dateOrder = 0;
    std::optional<CivilDate> m_endDate;   // "End" of the card-check header, last day of its window
    std::optional<CivilDate> m_startDate; // "Start" of the card-check header; selects the transaction-list mode
    const wxArrayString* m_termsEnglish = nullptr;
    wxFont m_font;
    const wxArrayString* m_instrumentNames = nullptr;
    const wxArrayString* m_instrumentLabels = nullptr; // the names as shown, in the interface's language
    const wxArrayString* m_accounts = nullptr; // a first entry "__AllAccounts__" means every account
    wxString m_headerTemplate;
    std::vector<ExerciseBase> m_laterBases; // the pending list: later exercises' bases that exist
    wxArrayString m_cardBases;       // the card check's bases, the shown one first, when its days reach others
    wxColour m_futureAltRowColour;   // second background of rows dated after today
    wxColour m_evenRowColour;
    const wxArrayString* m_categories = nullptr;
    const wxArrayString* m_instrumentDirections = nullptr;
    const wxArrayString* m_thirdParties = nullptr;
    wxString m_categoryLabel;
    wxSQLite3Database* m_db = nullptr;       // the annual base read and, in the pending mode, written
    const wxArrayString* m_baseFiles = nullptr;    // the base files read by the securities mode
    wxString m_baseWord;                     // names the exercise bases; empty: the product word
    BoundQuery m_query;                      // the account-details mode's statement
    wxString m_listMode;                     // "Yes" selects the transaction-list mode
    wxString m_year;                         // not read
    wxString m_shareDetail;                  // "TRUE": the header is the template up to "(CD)"
    wxString m_periodLabel;
    bool m_commaSeparator = false;
    wxString m_share;                        // selects the securities mode
    Money m_openingBalance;            // cents, account-details mode
    wxString m_categoryClause;               // selects the transaction-list mode (report detail)
    wxString m_table;                        // "MouvementsEnAttente" or "Mouvements"
    wxString m_thirdParty;
    wxString m_title;                        // "Pending transactions", "Card limit check" select those modes
    const wxArrayString* m_shareNames = nullptr;   // not read
    const wxArrayString* m_termsDisplay = nullptr;
    wxString m_statementMark;                // selects the statement mode
    wxString m_debitCreditClause;            // decides "Debit" or "Credit" in the header
    wxString m_timeClause;                   // not read
    BoundQuery m_queryTemplate;              // the template mode's statement (report detail)
    FeatureWindows* m_windows = nullptr;     // opens the composite dialog of the pending mode

private:
    wxDECLARE_DYNAMIC_CLASS(DetailDesOperationsDTX);
};
