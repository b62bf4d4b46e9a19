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

// How the report draws: the dialogs' font, the preferences' colours, and the sizes the last report
// left.
struct ReportLook {
    wxFont font;
    wxColour colour1;
    wxColour colour2;
    wxColour colour3; // the bands
    wxColour colour4; // the totals
    int rowHeight = 0;
    int rowLabelWidth = 0;
    int columnWidth = 0;
    wxString indent;
};

// The exercise the report covers, and its base.
struct ReportExercise {
    int startYear = 0;
    int startMonth = 0;
    int endYear = 0;
    int endMonth = 0;
    wxString yearText;
    wxString baseFile;
};

// What the report window is opened on, filled by a report command; the window only reads it. The
// base it reads is the books' annual base, given beside the record.
class ReportDTX : public wxObject {
public:
    ReportDTX() = default;

    ReportChoice choice; // the accounts, third parties and categories chosen
    bool byCategory = false;
    bool byThirdParty = false;
    bool budgetMode = false;
    wxString accountType;
    wxString accountsTitle;
    Money openingBalance;
    ReportExercise exercise;
    ReportLook look;
    bool commaSeparator = false;
    int dateOrder = 0;

    const wxArrayString* checkingAccounts = nullptr; // borrowed
    const wxArrayString* dbTermsEnglish = nullptr;   // borrowed
    const wxArrayString* dbTermsLocal = nullptr;     // borrowed
    FeatureWindows* windows = nullptr; // opens the list of the transactions behind an amount

private:
    wxDECLARE_DYNAMIC_CLASS(ReportDTX);
};
