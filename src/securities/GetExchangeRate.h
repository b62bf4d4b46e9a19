// The hidden window that reads exchange rates into the principal currency from the general quote site.
#pragma once

#include <optional>

#include "securities/PageFetchFrame.h"

// Created on the heap with its owner as parent; the owner gets EVT_EXCHANGE_RATES_FETCHED with one
// rate (or none) per currency, and calls Cancel when it closes before that.
class GetExchangeRate : public PageFetchFrame {
public:
    enum { ID_GET_EXCHANGE_RATE = 10284 };

    GetExchangeRate(wxWindow* parent, const wxString& title, const wxSize& size);

    // Copies the inputs.
    void Start(const wxArrayString& currencies, const wxString& principal);

protected:
    wxString CurrentUrl() const override;
    PageStep TextRead(const wxString& text) override;
    PageStep GiveUpItem() override;
    PageStep ItemNotLoaded() override;
    PageStep SkipWithoutPage() override;
    bool ItemHasLimit() const override { return true; }
    void FillResults(WebFetchEvent& event) const override;
    wxEventType ResultType() const override { return EVT_EXCHANGE_RATES_FETCHED; }

private:
    std::optional<ExchangeRateSequence> sequence_;
};
