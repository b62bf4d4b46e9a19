// The steps of the search in a transaction list; the display does the showing and the asking.
#include "view/transaction_search.h"

#include <algorithm>

#include <wx/translation.h>

#include "store/money.h"
#include "view/transaction_list_fill.h"

wxString SearchButtonLabel()
{
    return _("Search");
}

wxString NextButtonLabel()
{
    return _("Next");
}

wxString SearchFieldPrompt()
{
    return _("Search...");
}

std::vector<int> SearchedColumns(bool stocksView)
{
    // Securities layout without Account: 2 Share name, 6 Shares cost, 7 Fees.
    if (stocksView)
        return {2, 6, 7};
    return {kThirdPartyColumn, kDebitColumn, kCreditColumn, kNoteColumn};
}

wxString SearchedAmountText(const wxString& text, bool comma)
{
    // Read as every amount field reads it; the list shows amounts without their sign.
    const std::optional<Money> amount = ReadMoney(text, comma);
    if (!amount || amount->IsZero())
        return wxString();
    return MoneyText(amount->Magnitude(), comma);
}

long SearchNext(SearchDisplay& display, const wxString& text, bool stocksView, bool comma, long rowCount,
                wxString& searchText, int& searchPosition, int& firstHitRow)
{
    searchText = text.Lower();
    // An amount typed in either form ("1,120.50", "1120,50") also finds it as the list shows it.
    const wxString amountText = SearchedAmountText(text, comma);
    if (display.GetButtonLabel() == SearchButtonLabel())
        searchPosition = 0;

    const std::vector<int> columns = SearchedColumns(stocksView);
    // Rows removed since the display are not there to select.
    const long limit = std::min(rowCount, display.GetItemCount());
    long hitRow = -1;
    bool hit = false;
    while (!hit && searchPosition < limit) {
        if (searchPosition > 0 && display.IsSelected(searchPosition - 1))
            display.Select(searchPosition - 1, false);
        for (int column : columns) {
            const wxString cell = display.GetItemText(searchPosition, column).Lower();
            if (cell.Contains(searchText) || (!amountText.empty() && cell.Contains(amountText))) {
                hit = true;
                break;
            }
        }
        if (hit) {
            if (firstHitRow == -1) {
                display.ScrollToTop();
                firstHitRow = searchPosition;
                display.SetButtonLabel(NextButtonLabel());
            }
            hitRow = searchPosition;
            display.Select(hitRow, true);
            display.ShowRow(hitRow);
        }
        ++searchPosition;
        if (searchPosition < limit)
            continue;

        // End of the list.
        if (firstHitRow == -1) {
            wxString message = _("'V*alue' not found");
            message.Replace("V*alue", text);
            display.ShowMessage(message);
            // A text typed after an earlier hit still reads "Next": the next press must start over.
            display.SetButtonLabel(SearchButtonLabel());
            break;
        }
        if (display.AskYesNo(_("Reached the end of the list.\n\nReturn to first occurrence?"))) {
            // Forget the hit, its selection with it, and go on from the top.
            if (hitRow != -1)
                display.Select(hitRow, false);
            hit = false;
            hitRow = -1;
            firstHitRow = -1;
            searchPosition = 0;
            continue;
        }
        display.SetButtonLabel(SearchButtonLabel());
        display.SetFieldText(SearchFieldPrompt());
        break;
    }
    return hitRow;
}

bool SearchButtonEnabled(const wxString& fieldText, size_t historyCount)
{
    if (fieldText == SearchFieldPrompt())
        return false;
    return !(fieldText.empty() && historyCount == 0);
}

bool SearchHistoryHolds(const wxArrayString& history, const wxString& text)
{
    for (const wxString& entry : history)
        if (entry.IsSameAs(text, false))
            return true;
    return false;
}
