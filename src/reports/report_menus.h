// Which report and budget menu items the content of an annual base allows.
#pragma once

#include <optional>

#include <wx/string.h>

class wxSQLite3Database;

// An item with no value keeps the state it has.
struct ReportMenuStates {
    // The exercise is not a calendar one, has no transaction, and the previous exercise's base is
    // missing: the menus stay as they are.
    bool incoherent = false;
    std::optional<bool> byCategory;         // 10039
    std::optional<bool> byThirdParty;       // 10040
    std::optional<bool> budgetReport;       // 10041
    std::optional<bool> global;             // 10045
    std::optional<bool> modifyBudget;       // 10028
    std::optional<bool> budgetFromLastYear; // 10030
};

// base is the displayed exercise's annual base; previousBaseFile the previous exercise's base
// (read only, never created); todayYear the calendar year of today.
ReportMenuStates ComputeReportMenus(wxSQLite3Database& base, int startMonth, int endMonth, int todayYear,
                                    const wxString& previousBaseFile);
