// A currency code typed whole into a combo box that lists the currencies.
#pragma once

class wxComboBox;

// When the box's text is a code its list holds (compared ignoring case), that entry is chosen, as a
// pick from the list would choose it, without a message: a person typing a known code means it.
// Returns the entry's index, or -1 (wxNOT_FOUND) when the text is no listed code.
int ChooseTypedCurrency(wxComboBox* combo);
