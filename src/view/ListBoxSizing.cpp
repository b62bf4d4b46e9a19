// Sizing of list boxes to the items they show.
#include "view/ListBoxSizing.h"

#include <algorithm>

#include <wx/listbox.h>

void FitListBoxToItems(wxListBox* list, int widest)
{
    // A vertical scroll bar and GTK's row margins.
    constexpr int kBesideText = 40;
    const wxSize made = list->GetMinSize();
    int width = made.x > 0 ? made.x : list->GetSize().x;
    for (const wxString& item : list->GetStrings())
        width = std::max(width, std::min(list->GetTextExtent(item).x + kBesideText, widest));
    if (width != made.x)
        list->SetMinSize(wxSize(width, made.y > 0 ? made.y : list->GetSize().y));
}
