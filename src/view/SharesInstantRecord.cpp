// The record of the instant shares report.
#include "view/SharesInstantRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(SharesInstantReportDTX, wxObject);

SharesInstantReportDTX& SharesInstantReportDTX::operator=(const SharesInstantReportDTX& other)
{
    if (this == &other)
        return *this;
    m_rateCurrencies = other.m_rateCurrencies;
    m_rates = other.m_rates;
    m_font = other.m_font;
    m_oddRowColour = other.m_oddRowColour;
    m_principalCurrency = other.m_principalCurrency;
    m_commaSeparator = other.m_commaSeparator;
    m_currencies = other.m_currencies;
    m_exchanges = other.m_exchanges;
    m_names = other.m_names;
    m_quantities = other.m_quantities;
    m_quoteTimes = other.m_quoteTimes;
    m_quotes = other.m_quotes;
    return *this;
}
