// The account view's controls of the main window filled from the headless balances and list code:
// the balance grid, the legend and the list, the stocks list and the view controls.
#pragma once

#include <array>
#include <optional>

#include <wx/wxsqlite3.h>

#include "view/TransactionListCtrl.h"
#include "store/balances.h"
#include "view/balance_display.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"

class wxButton;
class wxMenuBar;
class wxStaticText;
class wxStaticTextBase;
class wxWindow;

// texts holds the balance grid, 10068 to 10075 in identifier order.
void ShowBalanceLabels(const std::array<wxStaticTextBase*, 8>& texts, const BalanceLabels& labels);

// Writes the legend under the list and re-lays its window out; then runs the list query and fills
// the list. Returns empty, the list untouched, when the query found no row; otherwise the fill's
// result (the frame's last row), with the list scrolled to it.
std::optional<long> LoadTransactionList(TransactionListCtrl* list, wxStaticText* legendLabel,
                                        wxSQLite3Database& base, const ListLoadRequest& request,
                                        const FillTransactionListArgs& outputs,
                                        const TransactionListSettings& settings);

// The securities layout without the Account column, then the account's securities rows.
void FillStocksList(TransactionListCtrl* list, wxSQLite3Database& base, const wxString& account,
                    const wxString& orderBy, int dateOrder, bool comma);

// The controls that a display enables; a null pointer is passed over.
struct ViewControls {
    wxButton* query = nullptr;     // 10060
    wxButton* reorder = nullptr;   // 10061
    wxButton* account = nullptr;   // 10063
    wxButton* validate = nullptr;  // 10067
    wxWindow* search = nullptr;    // 10078
    wxMenuBar* menuBar = nullptr;  // positions 0 to 4
};
// Query and Reorder, the search field and the menus; Account when there is more than one
// account; Validate when some mark is pending (never disabled here).
void EnableViewControls(const ViewControls& controls, int accountCount, int pendingMarkCount);
