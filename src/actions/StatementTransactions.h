// The rows of one validated statement in a modal list, and the seam through which the frame opens
// it (the list-of-transactions window takes the seam over).
#pragma once

#include <functional>

#include "app/DialogPattern.h"
#include "view/transaction_list_fill.h"

class Accounts;
class TransactionListCtrl;
class wxSQLite3Database;

// Opens the list of the rows bearing the mark, for the frame's displayed account.
using StatementListOpener = std::function<void(Accounts& frame, const wxString& mark)>;
// Replaces the opener and returns the previous one; an empty one restores the modal list below.
StatementListOpener SetStatementListOpener(StatementListOpener opener);
void OpenStatementList(Accounts& frame, const wxString& mark);

class StatementTransactions : public PatternDialog {
public:
    StatementTransactions(wxWindow* parent, const wxString& title);

    // Fills the list with the account's rows bearing the mark; a database error propagates.
    void Fill(wxSQLite3Database& base, const wxString& account, const wxString& mark, int64_t openingBalance,
              const TransactionListSettings& settings);

    TransactionListCtrl* m_list = nullptr;
};
