// The list-of-transactions window that many commands open. In the pending mode a
// right click acts on pending transactions, their series and composite groups.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/timer.h>

#include "actions/pending_series.h"
#include "actions/transaction_list_modes.h"
#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "view/TransactionListRecord.h"

class CompositeAmountDTX;
enum class CompositeMode;
class FeatureWindows;
class TransactionListCtrl;
class wxListEvent;
class wxSQLite3Database;
class wxStaticText;

class DetailDesOperations : public PatternDialog {
public:
    enum {
        ID_DETAIL_DES_OPERATIONS = 10233,
        ID_HEADER = 10234,
        ID_LIST = 10235,
        ID_FILL_TIMER = 10237,
    };

    DetailDesOperations() = default;
    DetailDesOperations(wxWindow* parent, const wxString& title);
    ~DetailDesOperations() override;
    bool Create(wxWindow* parent, const wxString& title);

    // The window lists what the record says, asking host while it is open; host outlives it.
    void SetRecord(const DetailDesOperationsDTX& record, TransactionListHost& host)
    {
        m_record = record;
        m_host = &host;
    }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void CreateHeaderControls();
    void OnTimer(wxTimerEvent& event);
    void OnColumnClick(wxListEvent& event);
    void OnListRightClick(wxListEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // The fill of the record's mode, as the timer runs it.
    void FillList();
    // The pending or template list; ends the window when nothing is listed.
    void FillFromQuery();
    // A right click on a row of the pending list, at x in the list.
    void ActOnPendingRow(long row, int x);
    // A composite's lines shown read-only; changed through the composite dialog (true when written).
    void ShowGroupLines();
    bool ChangeGroupLines();
    TransactionListRequest Request() const;
    // The composite dialog's record for the clicked group.
    CompositeAmountDTX GroupRecord(CompositeMode mode) const;
    TransactionListSettings Settings() const;
    // Runs a fill or a sort; a database error empties the list and is reported, the window stays.
    bool RunListStatement(const BoundQuery& query);
    void FillSecurities();
    void FillStatement();
    void FillAccountDetails();
    void RefillPending();

    DetailDesOperationsDTX m_record;
    TransactionListHost* m_host = nullptr;
    wxStaticText* m_header = nullptr;
    TransactionListCtrl* m_list = nullptr;
    wxTimer m_timer;

    wxSQLite3Database* m_db = nullptr;
    ListFillMode m_mode = ListFillMode::Nothing;
    long m_row = 0;
    // A report's detail: its query picks the rows its figure adds up, a composite's lines among them.
    bool m_compositeLines = false;
    BoundQuery m_currentQuery;
    ListSortState m_sort;
    int m_clickedColumn = 0;
    // The pending row of the last right click.
    PendingRow m_pendingRow;

    wxDECLARE_DYNAMIC_CLASS(DetailDesOperations);
    wxDECLARE_EVENT_TABLE();
};

// The host of a window opened on the books' annual base, whose composite dialog the program's
// feature windows make (none when windows is null); books outlives it.
class ListOnBase final : public TransactionListHost {
public:
    ListOnBase(BooksHost& books, FeatureWindows* windows) : m_books(books), m_windows(windows) {}
    wxSQLite3Database* Base() const override { return m_books.AnnualBase(); }
    CompositeEdited EditCompositeAmount(wxWindow* parent, const CompositeAmountDTX& record) override;

private:
    BooksHost& m_books;
    FeatureWindows* m_windows;
};

// The window over parent on the record, modal, as the windows of other features open it.
void ShowTransactionListWindow(wxWindow* parent, const DetailDesOperationsDTX& record, TransactionListHost& host);
