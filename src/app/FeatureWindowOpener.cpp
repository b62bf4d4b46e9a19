// The windows features open in one another, each made by the feature that owns it.
#include "app/FeatureWindowOpener.h"

#include <wx/intl.h>

#include "actions/DetailDesOperations.h"
#include "entry/CompositeAmount.h"
#include "refdata/Categories.h"
#include "refdata/Composites.h"
#include "securities/GetExchangeRate.h"
#include "securities/GetShareQuote.h"
#include "securities/SharesInstantReport.h"

// Forwards each request for a window to the function or class that builds it, so the calling
// feature depends only on the interface. Editors and reports hand their result straight back to
// the caller. The two fetches instead create a window, start it and return it as a plain wxWindow,
// which CancelFetch later takes back.
void FeatureWindowOpener::ShowTransactionList(wxWindow* parent, const DetailDesOperationsDTX& record,
                                              BooksHost& books)
{
    // The list opens the composite dialog through the same opener, whoever filled the record.
    ListOnBase host(books, this);
    // host is a local object, so it serves the list only while this call runs.
    ShowTransactionListWindow(parent, record, host);
}

// The bool is the editor's own answer; edits travel back through record, which is passed on by
// reference.
bool FeatureWindowOpener::EditCategories(wxWindow* parent, BooksHost& books, CategoriesDTX& record)
{
    return RunCategoriesEditor(parent, books, record);
}

GroupsEdited FeatureWindowOpener::EditGroups(wxWindow* parent, BooksHost& books, const wxString& title,
                                             const CompositesDTX& record)
{
    return RunGroupsEditor(parent, books, title, record);
}

CompositeEdited FeatureWindowOpener::EditCompositeAmount(wxWindow* parent, BooksHost& books,
                                                         const CompositeAmountDTX& record)
{
    return RunCompositeAmount(parent, books, record);
}

SharesInstantResult FeatureWindowOpener::ShowSharesInstantReport(wxWindow* parent,
                                                                 const SharesInstantReportDTX& record)
{
    return ShowSharesInstantReportWindow(parent, record);
}

wxWindow* FeatureWindowOpener::FetchShareQuotes(wxWindow* owner, const ShareQuoteInputs& inputs)
{
    // Created with owner as its first argument and not deleted here; the pointer is returned so
    // that the caller can cancel the fetch.
    auto* fetch = new GetShareQuote(owner, _("Share quotes"), wxSize(400, 300));
    fetch->Start(inputs, false);
    return fetch;
}

wxWindow* FeatureWindowOpener::FetchExchangeRates(wxWindow* owner, const wxArrayString& currencies,
                                                  const wxString& principal)
{
    auto* fetch = new GetExchangeRate(owner, _("Exchange rates"), wxSize(400, 300));
    // Start comes before the return, so the caller receives a fetch that has already been started.
    fetch->Start(currencies, principal);
    return fetch;
}

void FeatureWindowOpener::CancelFetch(wxWindow* fetch)
{
    // The cast finds the common fetch frame behind either kind of window. A null pointer or a
    // window of another class does nothing, but a non-null pointer must still refer to a living
    // window.
    if (auto* frame = dynamic_cast<PageFetchFrame*>(fetch))
        frame->Cancel();
}
