// The windows of one feature that a window of another feature opens. The application implements
// them with the owning feature's code, so that no feature includes another's windows; commands
// hand this on to the dialogs they open.
#pragma once

class BooksHost;
class CategoriesDTX;
class CompositeAmountDTX;
struct CompositeEdited;
class CompositesDTX;
class DetailDesOperationsDTX;
class SharesInstantReportDTX;
struct SharesInstantResult;
class wxArrayString;
class wxString;
struct GroupsEdited;
struct ShareQuoteInputs;
class wxWindow;

class FeatureWindows {
public:
    // The list-of-transactions window over parent on the record and the books' annual base, modal.
    virtual void ShowTransactionList(wxWindow* parent, const DetailDesOperationsDTX& record, BooksHost& books) = 0;
    // The categories editor over parent on the books' annual base (renames reach the general base's
    // membership-fee preference); false when abandoned, else the record holds what it hands back.
    // Abandoned, the record holds only its lists as the changes written left them.
    virtual bool EditCategories(wxWindow* parent, BooksHost& books, CategoriesDTX& record) = 0;
    // The groups editor over parent under title: its lists as its changes left them, and whether
    // it was finished.
    virtual GroupsEdited EditGroups(wxWindow* parent, BooksHost& books, const wxString& title,
                                    const CompositesDTX& record) = 0;
    // The composite amount dialog over parent on the books' annual base, modal; the result says how
    // the dialog ended and holds the lines.
    virtual CompositeEdited EditCompositeAmount(wxWindow* parent, BooksHost& books, const CompositeAmountDTX& record) = 0;
    // The instant shares report over parent, modal; the quotes it read, for the caller to keep.
    virtual SharesInstantResult ShowSharesInstantReport(wxWindow* parent, const SharesInstantReportDTX& record) = 0;

    // The hidden windows that fetch the latest share quotes, or the exchange rates into principal,
    // for owner: owner gets EVT_SHARE_QUOTES_FETCHED or EVT_EXCHANGE_RATES_FETCHED once done, and
    // the window destroys itself. CancelFetch stops one for good before that.
    virtual wxWindow* FetchShareQuotes(wxWindow* owner, const ShareQuoteInputs& inputs) = 0;
    virtual wxWindow* FetchExchangeRates(wxWindow* owner, const wxArrayString& currencies,
                                         const wxString& principal) = 0;
    virtual void CancelFetch(wxWindow* fetch) = 0;

protected:
    ~FeatureWindows() = default;
};
