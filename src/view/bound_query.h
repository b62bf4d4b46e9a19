// A statement with its values, handed from the window that asks for a list to the code that runs it.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// A statement and the values bound to its '?' in order.
struct BoundQuery {
    wxString sql;
    wxArrayString values;

    bool IsEmpty() const { return sql.empty(); }
};
