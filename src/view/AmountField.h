// The one amount field of the program: a text control whose text is never rewritten, shown refused
// while it holds no amount.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>
#include "store/money.h"

class wxTextCtrl;

// Shows the field refused (red, the reason in its tooltip) for a reason, accepted for none.
void ShowFieldRefusal(wxTextCtrl* field, const wxString& reason);

// Reads the field's whole text as ReadMoney does under the preference's decimal mark and shows it
// refused while it is no amount. The text and the caret stay as typed: no digit or mark a person
// typed is taken away, and no message box takes the keys. None while refused; zero for an empty field.
// "1,250.00", "1 250,00" and "1.250,00" read 1 250.00 under either mark. One mark before three
// digits is read by the preference: under the comma "12,345" is refused as a third decimal (a
// person who meant twelve thousand sees it at once), under the point it reads 12 345.00.
std::optional<Money> CheckAmountField(wxTextCtrl* field, bool comma);
