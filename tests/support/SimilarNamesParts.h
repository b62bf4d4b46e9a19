// The similar-names dialog read as a person reads it: its boxes, one a name from the top, found by
// their identifiers, and the names they show.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/checkbox.h>

#include "queries/SimilarThirdParties.h"
#include "support/WindowParts.h"
#include "support/values.h"

inline std::vector<wxCheckBox*> SimilarNameBoxes(const SimilarThirdParties& similar)
{
    std::vector<wxCheckBox*> boxes;
    for (int id = SimilarThirdParties::ID_FIRST_CHECK; auto* box = PartOf<wxCheckBox>(&similar, id); ++id)
        boxes.push_back(box);
    return boxes;
}

// The box that shows that name.
inline wxCheckBox* SimilarName(const SimilarThirdParties& similar, const wxString& name)
{
    for (wxCheckBox* box : SimilarNameBoxes(similar))
        if (box->GetLabelText() == name)
            return box;
    ADD_FAILURE() << "no box shows " << name;
    return nullptr;
}

// The names offered, in the order shown, joined by '|'.
inline std::string SimilarNamesOffered(const SimilarThirdParties& similar)
{
    wxArrayString names;
    for (const wxCheckBox* box : SimilarNameBoxes(similar))
        names.push_back(box->GetLabelText());
    return Joined(names);
}
