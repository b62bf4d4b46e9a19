// What a fetch of web pages (share quotes, exchange rates) hands its owner when it ends.
#pragma once

#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/event.h>

#include "store/quote_time.h"

// What a fetch hands its owner when it ends: the results of every item.
class WebFetchEvent : public wxEvent {
public:
    WebFetchEvent(wxEventType type = wxEVT_NULL, int id = 0) : wxEvent(id, type) {}
    wxEvent* Clone() const override { return new WebFetchEvent(*this); }

    wxArrayString quotes;
    std::vector<QuoteTime> quoteTimes;
    bool found = false; // validation mode: the share's page showed its site's marker
    std::vector<std::optional<double>> rates;
    wxString message;   // why some item could not be fetched; empty when nothing to say
};

wxDECLARE_EVENT(EVT_SHARE_QUOTES_FETCHED, WebFetchEvent);
wxDECLARE_EVENT(EVT_EXCHANGE_RATES_FETCHED, WebFetchEvent);
