// The windows features open in one another, each made by the feature that owns it.
#pragma once

#include "view/FeatureWindows.h"

// Implements the window-opening interface without any state of its own, so one instance can serve
// several features. Callers work through FeatureWindows and need not include the dialogs' headers.
class FeatureWindowOpener final : public FeatureWindows {
public:
    void ShowTransactionList(wxWindow* parent, const DetailDesOperationsDTX& record, BooksHost& books) override;
    // The record is not const here, unlike in the other calls: the editor can write to it.
    bool EditCategories(wxWindow* parent, BooksHost& books, CategoriesDTX& record) override;
    GroupsEdited EditGroups(wxWindow* parent, BooksHost& books, const wxString& title,
                            const CompositesDTX& record) override;
    CompositeEdited EditCompositeAmount(wxWindow* parent, BooksHost& books, const CompositeAmountDTX& record) override;
    SharesInstantResult ShowSharesInstantReport(wxWindow* parent, const SharesInstantReportDTX& record) override;
    wxWindow* FetchShareQuotes(wxWindow* owner, const ShareQuoteInputs& inputs) override;
    wxWindow* FetchExchangeRates(wxWindow* owner, const wxArrayString& currencies, const wxString& principal) override;
    // Meant for a window returned by one of the two fetch calls above.
    void CancelFetch(wxWindow* fetch) override;
};
