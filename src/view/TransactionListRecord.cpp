// The record of the list-of-transactions window.
#include "view/TransactionListRecord.h"

wxIMPLEMENT_DYNAMIC_CLASS(DetailDesOperationsDTX, wxObject);

DetailDesOperationsDTX& DetailDesOperationsDTX::operator=(const DetailDesOperationsDTX& other)
{
    if (this == &other)
        return *this;
    m_accountName = other.m_accountName;
    m_groupKind = other.m_groupKind;
    m_reportText = other.m_reportText;
    m_sharePrices = other.m_sharePrices;
    m_futureRowColour = other.m_futureRowColour;
    m_oddRowColour = other.m_oddRowColour;
    m_dateOrder = other.m_dateOrder;
    m_endDate = other.m_endDate;
    m_startDate = other.m_startDate;
    m_termsEnglish = other.m_termsEnglish;
    m_font = other.m_font;
    m_instrumentNames = other.m_instrumentNames;
    m_instrumentLabels = other.m_instrumentLabels;
    m_accounts = other.m_accounts;
    m_headerTemplate = other.m_headerTemplate;
    m_cardBases = other.m_cardBases;
    m_futureAltRowColour = other.m_futureAltRowColour;
    m_evenRowColour = other.m_evenRowColour;
    m_categories = other.m_categories;
    m_instrumentDirections = other.m_instrumentDirections;
    m_thirdParties = other.m_thirdParties;
    m_categoryLabel = other.m_categoryLabel;
    m_db = other.m_db;
    m_baseFiles = other.m_baseFiles;
    m_baseWord = other.m_baseWord;
    m_query = other.m_query;
    m_listMode = other.m_listMode;
    m_year = other.m_year;
    m_shareDetail = other.m_shareDetail;
    m_periodLabel = other.m_periodLabel;
    m_commaSeparator = other.m_commaSeparator;
    m_share = other.m_share;
    m_openingBalance = other.m_openingBalance;
    m_categoryClause = other.m_categoryClause;
    m_table = other.m_table;
    m_thirdParty = other.m_thirdParty;
    m_title = other.m_title;
    m_shareNames = other.m_shareNames;
    m_termsDisplay = other.m_termsDisplay;
    m_statementMark = other.m_statementMark;
    m_debitCreditClause = other.m_debitCreditClause;
    m_timeClause = other.m_timeClause;
    m_queryTemplate = other.m_queryTemplate;
    m_windows = other.m_windows;
    return *this;
}
