// Sizing of labels after a change of font or of text.
#include "view/LabelSizing.h"

#include <algorithm>

#include <wx/arrstr.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

namespace {

// A choice (not a combo box, whose field scrolls) shows its widest item whole in its present font:
// sized when created, it kept the width of the font it was created with. A width the program set
// wider stays.
void FitChoiceToItems(wxChoice* choice)
{
    int widest = 0;
    for (unsigned k = 0; k < choice->GetCount(); ++k)
        widest = std::max(widest, choice->GetTextExtent(choice->GetString(k)).x);
    if (widest == 0)
        return;
    const wxSize needed = choice->GetSizeFromTextSize(widest);
    const wxSize least = choice->GetMinSize();
    choice->InvalidateBestSize();
    choice->SetMinSize(wxSize(std::max(least.x, needed.x), std::max(least.y, needed.y)));
}

} // namespace

void FitLabelToText(wxWindow* child)
{
    if (child == nullptr)
        return;
    if (auto* choice = dynamic_cast<wxChoice*>(child); choice && !dynamic_cast<wxComboBox*>(child)) {
        FitChoiceToItems(choice);
        return;
    }
    wxSize needed;
    if (auto* text = dynamic_cast<wxStaticTextBase*>(child)) {
        // GTK measures a label with its former font until it is drawn: measure the lines here.
        const wxArrayString lines = wxSplit(text->GetLabel(), '\n', '\0');
        int height = 0;
        for (const wxString& line : lines) {
            const wxSize extent = text->GetTextExtent(line.empty() ? wxString("M") : line);
            needed.x = std::max(needed.x, extent.x);
            height += extent.y;
        }
        needed.y = height;
    } else if (dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child)) {
        const wxSize extent = child->GetTextExtent(child->GetLabel());
        needed = wxSize(extent.x + 2 * extent.y + 8, extent.y + 6);
    } else {
        return;
    }
    child->InvalidateBestSize();
    child->SetMinSize(wxDefaultSize);
    const wxSize best = child->GetBestSize();
    child->SetMinSize(wxSize(std::max(best.x, needed.x), std::max(best.y, needed.y)));
}

void FitLabelsToFont(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren())
        FitLabelToText(child);
}

void SetLabelFitted(wxWindow* label, const wxString& text)
{
    if (label == nullptr)
        return;
    label->SetLabel(text);
    FitLabelToText(label);
}
