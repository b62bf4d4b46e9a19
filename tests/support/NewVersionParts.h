// The new-version offer's controls found as a person finds them: its buttons by their identifiers,
// the what's-new text by its name.
#pragma once

#include <wx/button.h>
#include <wx/textctrl.h>

#include "settings/NewVersionQuestion.h"
#include "support/WindowParts.h"

inline wxButton* DownloadButton(const NewVersionQuestion& offer)
{
    return PartOf<wxButton>(&offer, wxID_YES);
}

inline wxButton* NotNowButton(const NewVersionQuestion& offer)
{
    return PartOf<wxButton>(&offer, wxID_NO);
}

inline wxTextCtrl* WhatIsNewText(const NewVersionQuestion& offer)
{
    return PartNamed<wxTextCtrl>(&offer, "whatIsNew");
}
