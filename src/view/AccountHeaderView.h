// Writes the account header's texts and the card-usage figure into the main window's controls.
#pragma once

#include <cstdint>

#include "view/account_header.h"
#include "view/shown_format.h"
#include "store/money.h"

class wxButton;
class wxRadioButton;
class wxSizer;
class wxStaticBox;
class wxStaticText;
class wxStaticTextBase;

// The controls the header writes; a null pointer is skipped.
struct AccountHeaderControls {
    wxStaticText* yearLabel = nullptr;           // 10052
    wxStaticText* accountLabel = nullptr;        // 10054
    wxStaticText* linkedAccountLabel = nullptr;  // 10056
    wxStaticText* todayLabel = nullptr;          // 10057
    wxRadioButton* statementRadio = nullptr;     // 10065
    wxStaticTextBase* firstBalanceCaption = nullptr; // 10068, a control that takes clicks
    wxStaticTextBase* reconciledLabel = nullptr; // 10075
    wxStaticBox* balancesBox = nullptr;
    wxSizer* balancesBoxParent = nullptr;        // the sizer holding the balance box's sizer
    wxSizer* balancesBoxSizer = nullptr;
    wxStaticText* searchHint = nullptr;
};

// Writes the texts, today in the shown format's date order; fields left unset in texts leave their
// control as it is.
void ApplyAccountHeader(const AccountHeaderControls& controls, const AccountHeaderTexts& texts, ShownFormat shown);

// The card-usage button shows the whole units of the figure.
void ShowCardUsage(wxButton* button, Money usage);
