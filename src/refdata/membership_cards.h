// Membership cards: the numbering of the exercise's members and the list of card holders.
#pragma once

#include <optional>
#include <vector>

#include <wx/string.h>

class wxSQLite3Database;

struct MemberCard {
    wxString name;
    wxString card; // as stored: the year, a dash and the number
};

// "2024" and 3 give "2024-003"; the number has at least three digits.
wxString MembershipCardNumber(const wxString& yearText, int number);

// What the grid shows of a card: the number without the year and the dash.
wxString ShownCardNumber(const wxString& card);

// The card stored for the third party (the year, a dash and the number; empty for none); none when
// the base has no such third party.
std::optional<wxString> StoredMemberCard(wxSQLite3Database& db, const wxString& tier);

// Gives the third party that stored card.
void StoreMemberCard(wxSQLite3Database& db, const wxString& tier, const wxString& card);

// Clears every card of the base, then numbers the third parties that paid a fee (a credit in the
// fee category) in ascending order of names, one number each. One transaction: on failure
// nothing is changed and the wxSQLite3Exception goes to the caller. An empty fee category makes
// no member.
std::vector<MemberCard> NumberMembershipCards(wxSQLite3Database& db, const wxString& yearText,
                                              const wxString& feeCategory);

// The third parties holding a card, by name (column 0) or by stored card text (column 1).
std::vector<MemberCard> ReadCardHolders(wxSQLite3Database& db, int column);
