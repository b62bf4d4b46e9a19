// The report's parameters, as a report command fills them.
#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

#include "reports/report_choice.h"
#include "store/money.h"

class FeatureWindows;
class wxSQLite3Database;

class ReportDTX : public wxObject {
public:
    ReportDTX() = default;

    wxString accountType;
    const wxArrayString* checkingAccounts = nullptr; // borrowed
    bool budgetMode = false;
    bool byCategory = false;
    wxColour colour3;
    bool byThirdParty = false;
    int rowHeight = 0;
    int rowLabelWidth = 0;
    ReportChoice choice; // the accounts, third parties and categories chosen
    int startMonth = 0;
    wxString baseFile;
    bool commaSeparator = false;
    wxString accountsTitle;
    wxSQLite3Database* database = nullptr; // borrowed
    wxString indent;
    const wxArrayString* dbTermsEnglish = nullptr; // borrowed
    int endYear = 0;
    int startYear = 0;
    Money openingBalance;
    int columnWidth = 0;
    const wxArrayString* dbTermsLocal = nullptr; // borrowed
    wxColour colour2;
    wxColour colour4;
    int dateOrder = 0;
    wxFont font;
    wxColour colour1;
    int relayValue = 0;
    wxString yearText;
    int endMonth = 0;
    FeatureWindows* windows = nullptr; // opens the list of the transactions behind an amount

private:
    wxDECLARE_DYNAMIC_CLASS(ReportDTX);
};

