// The list-of-transactions window: header, fill of the record's mode, column sort, and the pending
// mode's right-click actions. The statements and the writes are in the headless files beside it.
#include "actions/DetailDesOperations.h"

#include <algorithm>
#include <utility>

#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "actions/ModifyAmount.h"
#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "entry/composite_amount.h"
#include "view/CompositeAmountRecord.h"
#include "view/FeatureWindows.h"
#include "view/AccountsPictures.h"
#include "view/MessageBoxes.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "view/AccountViewControls.h"
#include "view/ListColumnFit.h"
#include "view/TransactionListCtrl.h"
#include "view/WorkAreaFit.h"

// Shows a virtual list of transactions or shares for one record, whose values choose the mode.
// TransferDataToWindow takes the base from the host, sizes the header and starts a one-shot timer;
// the timer's FillList picks the mode, sets the columns and runs the query. RunListStatement is
// shared by the transaction fills and the column sorts, and leaves the row count in m_row. The
// query kept in m_currentQuery is the starting point of a sort. In the pending list a right click
// reads the row again from the base, changes or deletes it, and refills the list.
wxIMPLEMENT_DYNAMIC_CLASS(DetailDesOperations, PatternDialog);

wxBEGIN_EVENT_TABLE(DetailDesOperations, PatternDialog)
    EVT_CLOSE(DetailDesOperations::OnCloseWindow)
    EVT_TIMER(DetailDesOperations::ID_FILL_TIMER, DetailDesOperations::OnTimer)
    EVT_LIST_COL_CLICK(DetailDesOperations::ID_LIST, DetailDesOperations::OnColumnClick)
    EVT_LIST_ITEM_RIGHT_CLICK(DetailDesOperations::ID_LIST, DetailDesOperations::OnListRightClick)
wxEND_EVENT_TABLE()

namespace {

// A colour left unset in the record is not Ok; the fallback, the default the caller already holds,
// then stays in force.
RowColour RowColourOr(const wxColour& colour, RowColour fallback)
{
    return colour.IsOk() ? ToRowColour(colour) : fallback;
}

} // namespace

DetailDesOperations::DetailDesOperations(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

CompositeEdited ListOnBase::EditCompositeAmount(wxWindow* parent, const CompositeAmountDTX& record)
{
    // With no feature windows nothing can open the composite dialog. The answer is the same as a
    // cancel, so ChangeGroupLines writes nothing.
    if (m_windows == nullptr) {
        CompositeEdited none;
        none.end = wxID_CANCEL;
        return none;
    }
    return m_windows->EditCompositeAmount(parent, m_books, record);
}

void ShowTransactionListWindow(wxWindow* parent, const DetailDesOperationsDTX& record, TransactionListHost& host)
{
    DetailDesOperations list(parent, _("List of transactions"));
    // ShowModal transfers the data to the window, which reads the record and the host, so both are
    // set first. The record is copied, but the host is used by address until the call returns.
    list.SetRecord(record, host);
    list.ShowModal();
}

DetailDesOperations::~DetailDesOperations()
{
    // The timer sends its event to this window: a fill still waiting must not reach it while it is
    // being destroyed.
    m_timer.Stop();
}

bool DetailDesOperations::Create(wxWindow* parent, const wxString& title)
{
    // The owner and the id are what bring the timer's event to OnTimer through the event table, so
    // they are set before TransferDataToWindow can start it.
    m_timer.SetOwner(this, ID_FILL_TIMER);
    if (!CreatePatternDialog(parent, ID_DETAIL_DES_OPERATIONS, title, wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX | wxMAXIMIZE_BOX))
        return false;
    CreateControls();
    return true;
}

void DetailDesOperations::CreateControls()
{
    // This call also installs the sizer that the list is added to at the end, so it runs first.
    // CoverWorkArea comes before the client size is read, since the list's first size is taken
    // from it: a client area of 1000 by 700 gives a list of 980 by 620.
    CreateHeaderControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    Centre();
    CoverWorkArea(this);
    const wxSize client = GetClientSize();
    // With wxLC_VIRTUAL the control asks for the texts as it draws and holds no rows itself, hence
    // the RowsChanged calls where this code writes to Rows() directly.
    m_list = new TransactionListCtrl(this, ID_LIST, wxDefaultPosition,
                                     wxSize(client.GetWidth() - 20, client.GetHeight() - 80),
                                     wxLC_REPORT | wxLC_VIRTUAL | wxLC_VRULES);
    GetSizer()->Add(m_list, 1, wxEXPAND | wxALL, 5);
}

void DetailDesOperations::CreateHeaderControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_header = new wxStaticText(this, ID_HEADER, wxEmptyString);
    column->Add(m_header, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

TransactionListRequest DetailDesOperations::Request() const
{
    // The request is built anew from the record at each call, so the header, the fill mode and the
    // list kind are decided from the same values. The account list is copied; a null pointer
    // leaves the request's own list as it starts.
    const DetailDesOperationsDTX& r = m_record;
    TransactionListRequest request;
    request.title = r.heading.title;
    request.headerTemplate = r.heading.headerTemplate;
    request.startDate = r.rows.startDate;
    request.endDate = r.rows.endDate;
    request.accountName = r.heading.accountName;
    request.thirdParty = r.heading.thirdParty;
    request.categoryClause = r.rows.categoryClause;
    request.categoryLabel = r.heading.categoryLabel;
    request.debitCreditClause = r.heading.debitCreditClause;
    request.periodLabel = r.heading.periodLabel;
    request.shareDetail = r.heading.shareDetail;
    request.share = r.rows.share;
    request.statementMark = r.rows.statementMark;
    request.listMode = r.rows.listMode;
    request.groupKind = r.rows.groupKind;
    if (r.lists.accounts != nullptr)
        request.accounts = *r.lists.accounts;
    request.query = r.rows.query;
    request.queryTemplate = r.rows.queryTemplate;
    return request;
}

TransactionListSettings DetailDesOperations::Settings() const
{
    TransactionListSettings settings;
    settings.dateOrder = m_record.look.dateOrder;
    settings.commaSeparator = m_record.look.commaSeparator;
    // Each default is passed as its own fallback, so a colour absent from the record leaves the
    // setting unchanged. The alternate future colour goes to B and the plain one to A.
    settings.futureColourB = RowColourOr(m_record.look.futureAltRowColour, settings.futureColourB);
    settings.futureColourA = RowColourOr(m_record.look.futureRowColour, settings.futureColourA);
    settings.evenColour = RowColourOr(m_record.look.evenRowColour, settings.evenColour);
    settings.oddColour = RowColourOr(m_record.look.oddRowColour, settings.oddColour);
    return settings;
}

bool DetailDesOperations::TransferDataToWindow()
{
    if (m_record.look.font.IsOk()) {
        SetFontRecursively(this, m_record.look.font);
        // The font's fitting shrinks the window: it covers the work area again.
        CoverWorkArea(this);
    }
    // The base is asked of the host once per transfer and kept for later fills, sorts and changes.
    // Without a host it is null, which RunListStatement reports as a failure unless the fill reads
    // the card bases.
    m_db = m_host != nullptr ? m_host->Base() : nullptr;
    m_clickedColumn = 0;
    const ListHeader header = ExpandListHeader(Request());
    if (header.text) {
        m_header->SetLabel(*header.text);
        // The label was empty when the sizer first measured it, and GTK may still measure it with
        // the font it was created with: the text's own extent in the record's font decides.
        const int room = GetClientSize().GetWidth() - 20;
        wxSize size = m_header->GetBestSize();
        const wxSize text = m_header->GetTextExtent(*header.text);
        // For a client width of 1000, room is 980. A text 1200 wide is wrapped and given the full
        // 980; one 300 wide whose best size says 250 gets 304. The minimum size set below makes
        // the sizer respect the result at Layout.
        if (text.GetWidth() > room) {
            m_header->Wrap(room);
            size = m_header->GetBestSize();
            size.x = room;
        } else {
            size.x = std::max(size.x, text.GetWidth() + 4);
        }
        size.y = std::max(size.y, text.GetHeight());
        m_header->SetMinSize(size);
        Layout();
    }
    if (header.cardCheckTitle)
        SetTitle(m_record.heading.title);
    // The fill comes from the event loop, once the dialog is running: by then IsModal is true, and
    // a fill that finds nothing can end the window.
    m_timer.StartOnce(200);
    return wxDialog::TransferDataToWindow();
}

void DetailDesOperations::OnCloseWindow(wxCloseEvent&)
{
    // EndModal is valid only while the dialog is modal. Shown otherwise, the window is hidden and
    // not destroyed, so deleting it remains its owner's task.
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

void DetailDesOperations::OnTimer(wxTimerEvent&)
{
    FillList();
}

bool DetailDesOperations::RunListStatement(const BoundQuery& query)
{
    try {
        // The card check whose days reach other exercises reads their bases as its figure does.
        const bool severalBases = m_mode == ListFillMode::TransactionList && !m_record.rows.cardBases.empty() &&
                                  ChooseTransactionListKind(Request()) == TransactionListKind::CardCheck;
        // A missing base is thrown as a database error to share the handler below. A card check
        // over several bases does not use m_db, so a null one is accepted there.
        if (m_db == nullptr && !severalBases)
            throw wxSQLite3Exception(WXSQLITE_ERROR, "no base");
        m_list->DeleteAllItems();
        m_row = FillListRows(m_list, [&](TransactionRows& rows) {
            if (severalBases)
                return FillListFromBases(m_record.rows.cardBases, query, rows, Settings());
            return FillListFromQuery(*m_db, query, rows, Settings(), m_compositeLines);
        });
        return true;
    } catch (const wxSQLite3Exception& baseError) {
        // Rows read before the failure are dropped, so that a half-filled list is not taken for a
        // full one. The false result makes callers skip their empty-list message and balance row.
        m_list->DeleteAllItems();
        m_list->RowsChanged();
        m_row = 0;
        ShowBaseFailure(_("Database error: the list could not be read"), baseError, this);
        return false;
    }
}

void DetailDesOperations::FillList()
{
    // The mode and the composite flag are set before any query runs because RunListStatement reads
    // both; later sorts rely on the same values.
    m_mode = ChooseListFillMode(Request());
    m_compositeLines = m_mode == ListFillMode::TransactionList &&
                       ChooseTransactionListKind(Request()) == TransactionListKind::Template;
    switch (m_mode) {
    case ListFillMode::Securities: FillSecurities(); break;
    case ListFillMode::Statement: FillStatement(); break;
    case ListFillMode::TransactionList:
        SetTransactionListColumns(m_list, true, false, false);
        FillFromQuery();
        break;
    case ListFillMode::AccountDetails: FillAccountDetails(); break;
    case ListFillMode::Nothing: break;
    }
}

void DetailDesOperations::FillFromQuery()
{
    const TransactionListKind kind = ChooseTransactionListKind(Request());
    if (kind == TransactionListKind::CardCheck) {
        // The query is given the number of card bases along with the account and the dates. This
        // branch returns before the empty-list test, so a card check with no rows keeps its window
        // open.
        m_currentQuery = CardCheckQuery(m_record.heading.accountName, m_record.rows.startDate, m_record.rows.endDate,
                                        m_record.rows.cardBases.size());
        RunListStatement(m_currentQuery);
        return;
    }
    if (kind == TransactionListKind::Pending) {
        // The last clicked column goes into the query, so a refill after a change is built for the
        // column the user last chose. The sort state is set to match: column 3 is remembered as 3,
        // while column 5, say, becomes 0.
        m_currentQuery = PendingListQuery(m_clickedColumn);
        m_sort.lastColumn = m_clickedColumn == 3 ? 3 : 0;
    } else {
        m_currentQuery = m_record.rows.queryTemplate;
    }
    if (!RunListStatement(m_currentQuery))
        return;
    // A failed query has already returned above, so zero rows here means that the query itself
    // found nothing. A refill after the last pending row was deleted comes through here too.
    if (m_list->GetItemCount() == 0) {
        ShowMessage(_("No data for this query"), this);
        if (IsModal())
            EndModal(wxID_CANCEL);
        return;
    }
    if (kind == TransactionListKind::Pending)
        m_list->EnsureVisible(0);
    Layout();
}

void DetailDesOperations::FillStatement()
{
    SetTransactionListColumns(m_list, false, false, false);
    m_currentQuery = StatementQuery(m_record.rows.statementMark);
    SetTitle(StatementTitle(m_record.rows.statementMark));
    // The result is not examined, so a statement with no rows keeps its window, unlike the lists
    // of FillFromQuery.
    RunListStatement(m_currentQuery);
}

void DetailDesOperations::FillSecurities()
{
    SetSharesListColumns(m_list, true);
    ShareRowsRequest request;
    request.share = m_record.rows.share;
    if (m_record.lists.accounts != nullptr)
        request.accounts = *m_record.lists.accounts;
    if (m_record.lists.baseFiles != nullptr)
        request.baseFiles = *m_record.lists.baseFiles;
    request.baseWord = m_record.rows.baseWord;
    request.dateOrder = m_record.look.dateOrder;
    request.comma = m_record.look.commaSeparator;
    request.evenRowColour = RowColourOr(m_record.look.evenRowColour, request.evenRowColour);
    request.oddRowColour = RowColourOr(m_record.look.oddRowColour, request.oddRowColour);
    m_currentQuery = ShareRowsQuery(request.share, request.accounts);
    try {
        wxBusyCursor busy;
        // This fill takes its base files from the request and not from m_db, so it can run when
        // the window has no base.
        m_row = FillShareRows(m_list->Rows(), request);
    } catch (const wxSQLite3Exception& baseError) {
        m_list->Rows().DeleteAllItems();
        m_row = 0;
        ShowBaseFailure(_("Database error: the list could not be read"), baseError, this);
    }
    // Rows() was changed directly on success and on failure alike, so the control is told in both
    // cases.
    m_list->RowsChanged();
}

void DetailDesOperations::FillAccountDetails()
{
    SetTransactionListColumns(m_list, false, false, false);
    m_currentQuery = m_record.rows.query;
    if (!RunListStatement(m_currentQuery))
        return;
    // m_row holds the rows of the query alone, before the balance is added, so zero means an empty
    // period.
    if (m_row == 0) {
        ShowMessage(_("No transactions recorded for the period\n\n "), this);
        if (IsModal())
            EndModal(wxID_OK);
        return;
    }
    // The balance row is not part of the query. It is added after the fill from the record's
    // opening balance, and OnColumnClick has to add it again after a sort.
    AddAccountDetailsBalance(m_list->Rows(), m_row, m_record.rows.openingBalance, m_record.look.commaSeparator);
    m_list->RowsChanged();
    FitColumnsToTexts(m_list);
    Refresh();
}

void DetailDesOperations::OnColumnClick(wxListEvent& event)
{
    // The securities rows come from other bases than the window's: they are not sorted here.
    if (m_list->GetItemCount() < 2 || m_mode == ListFillMode::Securities || m_mode == ListFillMode::Nothing)
        return;
    const int column = event.GetColumn();
    // wxWidgets gives -1 for a click on the header outside the columns.
    if (column < 0)
        return;
    m_clickedColumn = column;
    const wxString groupKind = m_record.rows.groupKind;
    // groupKind is compared with translated labels, so the record must carry the text in the
    // current language.
    const bool groupRows =
        !groupKind.empty() && (groupKind == _("Grouped debits") || groupKind == _("Grouped credits"));
    // The sort starts from m_currentQuery, the query of the last fill; this method runs the sorted
    // query without storing it there. m_sort is handed in at each click and carries the sort state
    // from one to the next. No result means no sort, and the list stays as it is.
    const std::optional<BoundQuery> sorted = SortListQuery(m_sort, column, groupRows, m_currentQuery);
    if (!sorted)
        return;
    if (!RunListStatement(*sorted))
        return;
    // The sort's refill emptied the list, balance row included, so that row is put back below the
    // sorted ones.
    if (m_mode == ListFillMode::AccountDetails && m_row > 0) {
        AddAccountDetailsBalance(m_list->Rows(), m_row, m_record.rows.openingBalance, m_record.look.commaSeparator);
        m_list->RowsChanged();
        FitColumnsToTexts(m_list);
    }
    if (m_list->GetItemCount() > 0)
        m_list->EnsureVisible(0);
}

void DetailDesOperations::OnListRightClick(wxListEvent& event)
{
    // The dialogs it opens run after the click's handler has returned, so that the list has ended
    // its handling of the click (the row lit, the mouse let go) before a modal loop starts.
    const long row = event.GetIndex();
    const int x = event.GetPoint().x;
    // The row and x are captured by value, since the event is gone when the call runs. The list
    // may have changed by then too, which is why ActOnPendingRow checks the row against the
    // current count.
    CallAfter([this, row, x] { ActOnPendingRow(row, x); });
}

void DetailDesOperations::RefillPending()
{
    FillFromQuery();
}

void DetailDesOperations::ActOnPendingRow(long row, int x)
{
    // The heading's title decides whether a right click does anything: it must equal the
    // translated text, so a caller that words it otherwise gets a list that cannot be acted on.
    if (m_record.heading.title != _("Pending transactions") || m_db == nullptr)
        return;
    if (row < 0 || row >= m_list->GetItemCount() || m_list->Rows().GetItemKind(row) != RowKind::Transaction)
        return;
    wxString message;
    try {
        // The row is read again from the base by its ordinal, so the change works on stored values
        // and not on shown texts. The instrument label is the exception, taken as displayed. If
        // nothing is found the action ends silently.
        const std::optional<PendingRow> read = ReadPendingRow(*m_db, m_list->GetItemText(row, kOrdinalColumn));
        if (!read)
            return;
        m_pendingRow = *read;
        m_pendingRow.instrumentLabel = m_list->GetItemText(row, kOperationColumn);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Database error: the list could not be read"), baseError, this);
        return;
    }
    const bool grouped = IsGroupedRow(m_pendingRow);
    // Right of the category as the list shows it now: its columns widen to their texts at each fill.
    const std::optional<int> compositeFrom = m_list->ClickZones().compositeFrom;
    // On a grouped row the part from compositeFrom rightwards only shows the group's lines. With
    // compositeFrom at 620, a click at x 700 opens the read-only view, and one at 300 goes on to
    // the choice below.
    if (grouped && compositeFrom && x >= *compositeFrom) {
        ShowGroupLines();
        return;
    }

    ModifyOrDeleteFutureTransactionsDTX choice;
    choice.m_font = m_record.look.font;
    choice.m_instrument = m_pendingRow.instrumentLabel;
    choice.m_amount = m_pendingRow.amount;
    choice.m_commaSeparator = m_record.look.commaSeparator;
    choice.m_thirdParty = m_pendingRow.thirdParty;
    int result = wxID_CANCEL;
    {
        // The inner block destroys this dialog before another one opens. Its record is copied out
        // first because m_thisOnly is needed afterwards.
        ModifyOrDeleteFutureTransactions dialog(this, _("Modify or Delete"));
        dialog.SetRecord(choice);
        result = dialog.ShowModal();
        choice = dialog.Record();
    }
    if (result != wxID_DELETE && result != wxID_OK)
        return;

    // Four paths follow, by the answer and the row: delete a single transaction, with m_thisOnly
    // setting the reach; delete a group; change a group's lines; change an amount. Those that
    // return early leave the list as it was, the others go on to the refill.
    if (result == wxID_DELETE && !grouped) {
        PendingDeletion deletion;
        try {
            deletion = DeletePendingRows(*m_db, m_pendingRow, choice.m_thisOnly);
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(_("Delete failed"), baseError, this);
            return;
        }
        if (deletion.deleted < 1) {
            ShowMessage(_("Technical problem. Abandon"), this);
            return;
        }
        message = PendingDeletionMessage(deletion, m_pendingRow.thirdParty);
    } else if (result == wxID_DELETE) {
        // The note is the key by which the group's rows are found; with an empty one there is
        // nothing to tell the group by.
        if (m_pendingRow.note.empty()) {
            ShowMessage(_("This group has no reference: it cannot be deleted"), this);
            return;
        }
        wxString refusal;
        try {
            DeletePendingGroup(*m_db, m_record.rows.table, m_pendingRow.note, refusal);
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(_("Delete failed"), baseError, this);
            return;
        }
        // A refusal comes back as text, while a database error is thrown, so both have to be
        // handled before success is announced.
        if (!refusal.empty()) {
            ShowMessage(refusal, this);
            return;
        }
        message = _("Group '*' was deleted");
        // With the note A12 the message reads: Group 'A12' was deleted.
        message.Replace("*", m_pendingRow.note);
    } else if (grouped) {
        if (!ChangeGroupLines())
            return;
    } else {
        ModifyAmountDTX amount;
        amount.m_current = m_pendingRow.amount;
        amount.m_commaSeparator = m_record.look.commaSeparator;
        amount.m_font = m_record.look.font;
        ModifyAmount dialog(this, _("Modify Amount"));
        dialog.SetRecord(amount);
        if (dialog.ShowModal() != wxID_OK)
            return;
        const std::optional<Money> cents = dialog.Record().m_newAmount;
        if (!cents)
            return;
        try {
            message = PendingModifiedMessage(ChangePendingAmount(*m_db, m_pendingRow, choice.m_thisOnly, *cents));
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(_("Update failed"), baseError, this);
            return;
        }
    }
    RefillPending();
    // The row acted on, or the one now at its place after a delete, is where the keys go on.
    const long acted = RowOfOrdinal(m_list, m_pendingRow.ordinal);
    // After a change the row is found by its ordinal wherever it now stands. After a delete the
    // ordinal is gone and the old position is used: if row 4 was deleted, row 4 is now the one
    // that followed it.
    ChooseListRow(m_list, acted >= 0 ? acted : row);
    m_list->SetFocus();
    if (!message.empty())
        ShowMessage(message, this);
}

CompositeAmountDTX DetailDesOperations::GroupRecord(CompositeMode mode) const
{
    CompositeAmountDTX composite;
    composite.font = m_record.look.font;
    composite.lists.termsEnglish = m_record.lists.termsEnglish;
    composite.lists.termsDisplay = m_record.lists.termsDisplay;
    // The line dialog offers the shown labels and finds their stored terms through the term pairs.
    composite.lists.instruments =
        m_record.lists.instrumentLabels != nullptr ? m_record.lists.instrumentLabels : m_record.lists.instrumentNames;
    composite.mode = mode;
    composite.total = m_pendingRow.amount;
    composite.reference = m_pendingRow.note;
    composite.category = m_pendingRow.category;
    composite.debitCredit = m_pendingRow.direction;
    composite.commaSeparator = m_record.look.commaSeparator;
    // An empty table name in the record stands for the pending table.
    composite.table = m_record.rows.table.empty() ? wxString("MouvementsEnAttente") : m_record.rows.table;
    return composite;
}

void DetailDesOperations::ShowGroupLines()
{
    const CompositeAmountDTX composite = GroupRecord(CompositeMode::DisplayOnly);
    // What the dialog returns is ignored, so nothing is written from here.
    if (m_host != nullptr)
        m_host->EditCompositeAmount(this, composite);
}

// True asks the caller for a refill, and is returned after a cancel, a refusal or a failed update
// as well. False is returned only when the lines could not be read.
bool DetailDesOperations::ChangeGroupLines()
{
    CompositeLines lines;
    try {
        lines = LoadCompositeLines(*m_db, "MouvementsEnAttente", m_pendingRow.note, m_record.lists.termsDisplay,
                                   m_record.lists.termsEnglish);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Database error: the list could not be read"), baseError, this);
        return false;
    }
    CompositeAmountDTX composite = GroupRecord(CompositeMode::Modify);
    composite.table = "MouvementsEnAttente";
    // The dialog's record only points to the lines. They are a local that outlives the modal call,
    // and the edited set replaces them after OK.
    composite.lines = &lines;
    composite.lists.categories = m_record.lists.categories;
    composite.lists.thirdParties = m_record.lists.thirdParties;
    if (m_host == nullptr)
        return true;
    CompositeEdited edited = m_host->EditCompositeAmount(this, composite);
    if (edited.end != wxID_OK)
        return true;
    lines = std::move(edited.lines);
    // The pending group keeps its lines: only what they say may change here.
    if (!lines.Added().empty() || !lines.DeletedOrdinals().empty()) {
        ShowMessage(_("The lines of a pending group can be changed, not added or removed. Nothing was recorded."),
                    this);
        return true;
    }
    const std::vector<CompositeItem> modified = lines.Modified();
    if (modified.empty())
        return true;
    std::vector<GroupLine> changed;
    std::vector<int> rows;
    for (const CompositeItem& item : modified) {
        GroupLine line;
        // Date and amount are written in fixed forms, the date in kLineDateOrder and the amount
        // with a comma, whatever the display preferences say.
        line[kLineDate] = item.day.Shown(kLineDateOrder);
        line[kLineThirdParty] = item.tier;
        line[kLineInstrument] = item.instrument;
        line[kLineCategory] = item.categorie;
        line[kLineAmount] = MoneyText(item.amount, true);
        line[kLineNote] = item.note;
        line[kLineCard] = item.cardNumber;
        line[kLineLedger] = item.ledgerNumber;
        line[kLineOrdinal] = item.ordinal;
        line[kLineNature] = item.nature;
        // The index is taken before the line is appended, so it is that line's own place in
        // changed: two modified lines give rows 0 and 1.
        rows.push_back(static_cast<int>(changed.size()));
        changed.push_back(line);
    }
    const TransactionListLists& lists = m_record.lists;
    const InstrumentTerms terms{lists.termsEnglish, lists.termsDisplay, lists.instrumentNames, lists.instrumentDirections};
    try {
        // lines already holds the edited set, so Total() is the group's total after the edit. The
        // changed lines go in one call together with the later bases.
        const wxString refusal = ApplyPendingGroupChange(*m_db, m_pendingRow.note, lines.Total(), changed, rows, terms,
                                                         m_record.rows.laterBases);
        if (!refusal.empty())
            ShowMessage(refusal, this);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Update failed"), baseError, this);
    }
    return true;
}
