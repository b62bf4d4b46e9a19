// What a fetch of web pages hands its owner when it ends.
#include "view/WebFetchEvent.h"

wxDEFINE_EVENT(EVT_SHARE_QUOTES_FETCHED, WebFetchEvent);
wxDEFINE_EVENT(EVT_EXCHANGE_RATES_FETCHED, WebFetchEvent);
