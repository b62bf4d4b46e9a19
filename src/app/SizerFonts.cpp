// Font propagation through sizers.
#include "app/SizerFonts.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

// Walks a sizer tree depth first and sets the font on each window item; spacers are passed over
// and a null sizer ends the walk.
void SetSizerFontRecursively(wxSizer* sizer, const wxFont& font)
{
    if (!sizer)
        return;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow()) {
            item->GetWindow()->SetFont(font);
        } else if (item->IsSizer()) {
            // The static box belongs to the sizer but is not among its items, so the walk alone
            // would miss it.
            if (auto* boxSizer = dynamic_cast<wxStaticBoxSizer*>(item->GetSizer()))
                boxSizer->GetStaticBox()->SetFont(font);
            SetSizerFontRecursively(item->GetSizer(), font);
        }
    }
}
