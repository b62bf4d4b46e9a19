// The one amount field of the program: a text control whose text is never rewritten, shown refused
// while it holds no amount.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

class wxTextCtrl;

// Shows the field refused (red, the reason in its tooltip) for a reason, accepted for none.
void ShowFieldRefusal(wxTextCtrl* field, const wxString& reason);

// Reads the field's whole text as ReadAmount does under the preference's decimal mark and shows it
// refused while it is no amount. The text and the caret stay as typed: no digit or mark a person
// typed is taken away, and no message box takes the keys. None while refused; 0 for an empty field.
std::optional<int64_t> CheckAmountField(wxTextCtrl* field, bool comma);
