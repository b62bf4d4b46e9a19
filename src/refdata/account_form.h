// What the account editor holds: its fields in parts named for what they hold.
#pragma once

#include "store/money.h"

#include <wx/string.h>

// The texts that say which account it is and where it belongs, as typed or chosen.
struct AccountIdentityTexts {
    wxString name;
    wxString bank;
    wxString number;
    wxString currency;
    wxString associatedAccount; // text of the associated-account choice
    wxString typeText;          // text of the type choice
};

// The two amounts as read (ReadInitialBalance, ReadAuthorizedLimit); a stocks account has none.
struct AccountAmounts {
    Money initialBalance;
    Money authorizedLimit; // zero: no limit
};

// The card's days as typed: the days are stored as typed, so they stay texts.
struct CardDayTexts {
    wxString cutoffDay;
    wxString debitDay;
    bool debitMonthEnd = false;
};

// The statement day as typed, and its "Month end" box.
struct StatementDayText {
    wxString day;
    bool monthEnd = false;
};

// The ranks of the instrument, the date and the amount in the account's sort order, as typed.
struct SortRankTexts {
    wxString byInstrument;
    wxString byDate;
    wxString byAmount;
};

// The first and last months of the account's exercise, as typed.
struct MonthSpanTexts {
    wxString start;
    wxString end;
};

// The account editor's ticks and its Active choice.
struct AccountTicks {
    bool memberCards = false;   // "Member cards" ticked
    bool generalLedger = false; // "General ledger" ticked
    bool activeYes = true;      // "Yes" of Active selected
    bool activeChanged = false; // the Active choice differs from the stored Modifiable
};

// What the account editor holds when OK is pressed.
struct AccountForm {
    AccountIdentityTexts identity;
    AccountAmounts amounts;
    CardDayTexts card;
    StatementDayText statement;
    SortRankTexts ranks{"1", "2", "3"};
    MonthSpanTexts months{"1", "12"};
    AccountTicks ticks;
};
