// The hidden window that reads the latest quote of shares from their quote pages.
#pragma once

#include <optional>

#include "securities/PageFetchFrame.h"

// Created on the heap with its owner as parent; the owner gets EVT_SHARE_QUOTES_FETCHED once every
// share is done, and calls Cancel when it closes before that. The window destroys itself.
class GetShareQuote : public PageFetchFrame {
public:
    enum { ID_GET_SHARE_QUOTE = 10285 };

    GetShareQuote(wxWindow* parent, const wxString& title, const wxSize& size);

    // Copies the inputs. Validation mode proves the first share's page only, for as long as the
    // owner waits; normal mode gives each share up after the item limit and goes on.
    void Start(const ShareQuoteInputs& inputs, bool validation);

    // The quote page of a share on the configured sites; empty when its site is not set.
    static wxString BuildQuoteUrl(const wxString& name, const wxString& exchange, const wxString& isinCode,
                                  const wxString& exchangeCode);

protected:
    wxString CurrentUrl() const override;
    PageStep TextRead(const wxString& text) override;
    PageStep GiveUpItem() override;
    PageStep ItemNotLoaded() override;
    PageStep SkipWithoutPage() override;
    bool ItemHasLimit() const override;
    PageStep ItemNotOnPage() override;
    void FillResults(WebFetchEvent& event) const override;
    wxEventType ResultType() const override { return EVT_SHARE_QUOTES_FETCHED; }

private:
    std::optional<ShareQuoteSequence> sequence_;
};
