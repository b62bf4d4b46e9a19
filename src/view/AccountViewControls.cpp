// Writes balances, legend and lists into the main window's controls.
#include "view/AccountViewControls.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include "view/LabelSizing.h"
#include "view/ListColumnFit.h"

namespace {

// An unset amount leaves both text and colour as they were.
void ShowAmount(wxStaticTextBase* label, const std::optional<AmountLabel>& amount)
{
    if (label == nullptr || !amount)
        return;
    if (label->GetLabel() != amount->text) {
        label->SetLabel(amount->text);
        FitLabelToText(label);
    }
    // Set outside the text comparison, because an amount can keep its text and still change
    // colour; Refresh then repaints it.
    label->SetForegroundColour(ToColour(amount->colour));
    label->Refresh();
}

} // namespace

// The index is the identifier less 10068, so texts[4] is control 10072. Entries 0 and 3 are not
// written here. Each pointer is checked before use, so the array may have gaps.
void ShowBalanceLabels(const std::array<wxStaticTextBase*, 8>& texts, const BalanceLabels& labels)
{
    ShowAmount(texts[4], labels.openToDate);
    ShowAmount(texts[5], labels.openFuture);
    ShowAmount(texts[6], labels.projected);
    // This label gets a text but no colour, which is why it does not go through ShowAmount.
    if (labels.reconciled && texts[7] != nullptr && texts[7]->GetLabel() != *labels.reconciled) {
        texts[7]->SetLabel(*labels.reconciled);
        FitLabelToText(texts[7]);
    }
    for (wxStaticTextBase* caption : {texts[1], texts[2]}) {
        if (caption == nullptr)
            continue;
        // A value other than these two leaves the captions untouched. Enabling writes no text, so
        // a caption emptied by an earlier call stays blank until something sets its label again.
        if (labels.captions == BalanceLabels::Captions::Enabled) {
            caption->Enable();
        } else if (labels.captions == BalanceLabels::Captions::EmptiedAndDisabled) {
            caption->SetLabel(wxString());
            FitLabelToText(caption);
            caption->Disable();
        }
    }
    // Done after all the labels are written, so a single layout serves them all. The window is
    // found through texts[4]; if that is null, the new texts stay without a layout.
    if (texts[4] != nullptr)
        if (wxWindow* top = wxGetTopLevelParent(texts[4])) {
            top->Layout();
            top->Refresh();
        }
}

std::optional<long> LoadTransactionList(TransactionListCtrl* list, wxStaticText* legendLabel,
                                        wxSQLite3Database& base, const ListLoadRequest& request,
                                        const FillTransactionListArgs& outputs,
                                        const TransactionListSettings& settings)
{
    // The legend is written before the query runs, so it shows the requested opening balance even
    // when no row is found.
    if (legendLabel != nullptr) {
        legendLabel->SetLabel(ListLegendFor(request.openingBalance, settings.commaSeparator).Label());
        legendLabel->InvalidateBestSize();
        legendLabel->SetSize(legendLabel->GetBestSize());
        if (wxWindow* top = wxGetTopLevelParent(legendLabel)) {
            top->Layout();
            top->Refresh();
        }
    }
    std::optional<long> lastRow;
    // The lambda keeps the loader's result in lastRow, which the function returns, and hands
    // FillListRows a plain row number. The old items are dropped after the query has succeeded,
    // through the base control's own DeleteAllItems, not one that TransactionListCtrl may declare.
    FillListRows(list, [&](TransactionRows& rows) {
        lastRow = LoadTransactionRows(rows, base, request, outputs, settings);
        // The control's own state (selection, current row) goes with the old rows; a query with
        // no row leaves the list as it was.
        if (lastRow)
            list->wxListCtrl::DeleteAllItems();
        // With no row found, the count of the rows already held stands in for the missing last
        // row.
        return lastRow.value_or(rows.GetItemCount());
    });
    return lastRow;
}

// The order matters: the columns must exist before the rows are filled, and the control must learn
// of the new rows before the columns are fitted to their texts.
void FillStocksList(TransactionListCtrl* list, wxSQLite3Database& base, const wxString& account,
                    const wxString& orderBy, int dateOrder, bool comma)
{
    SetSharesListColumns(list, false);
    FillStocksRows(list->Rows(), base, account, orderBy, dateOrder, comma);
    list->RowsChanged();
    // Large quotes and costs, long share names: the columns widen to them as the other lists' do.
    FitColumnsToTexts(list);
}

// Nothing is disabled here: with one account, or with no pending mark, the Account and Validate
// buttons keep the state they had.
void EnableViewControls(const ViewControls& controls, int accountCount, int pendingMarkCount)
{
    if (controls.query != nullptr)
        controls.query->Enable();
    if (controls.account != nullptr && accountCount > 1)
        controls.account->Enable();
    if (controls.search != nullptr)
        controls.search->Enable();
    if (controls.reorder != nullptr)
        controls.reorder->Enable();
    // Bounded by the real menu count as well, since EnableTop needs a valid position: a bar of 3
    // menus has 0 to 2 enabled, and a bar of 7 keeps 5 and 6 as they were.
    if (controls.menuBar != nullptr)
        for (size_t position = 0; position < 5 && position < controls.menuBar->GetMenuCount(); ++position)
            controls.menuBar->EnableTop(position, true);
    if (controls.validate != nullptr && pendingMarkCount > 0)
        controls.validate->Enable();
}
