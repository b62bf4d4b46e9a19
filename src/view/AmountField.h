// The filter of a typed amount field, shared by the dialogs that take an amount.
#pragma once

class wxTextCtrl;
class wxWindow;

// Cleans the field after a keystroke or a paste: a refused character goes, a '.' typed in comma
// mode becomes the decimal ','. markAt carries, between keystrokes, where such a ',' stands (start
// with -1). An amount too large loses the digit just typed, with a message. Returns 0 or more
// while the field is empty or holds an amount, negative otherwise.
int FilterAmountField(wxTextCtrl* field, bool comma, int& markAt, wxWindow* messageParent);
