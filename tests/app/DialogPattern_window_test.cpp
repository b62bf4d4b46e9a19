// Font propagation through a window tree, as every dialog does before it is shown.
#include <gtest/gtest.h>

#include <wx/dialog.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "app/DialogPattern.h"
#include "support/WindowShot.h"

namespace {

// Counts how often a font is given to it.
class CountingPanel : public wxPanel {
public:
    explicit CountingPanel(wxWindow* parent) : wxPanel(parent) {}
    bool SetFont(const wxFont& font) override
    {
        ++fontsSet;
        return wxPanel::SetFont(font);
    }
    int fontsSet = 0;
};

TEST(SetFontRecursively, EveryWindowOfTheTreeGetsTheFontAndIsFitted)
{
    wxDialog dialog(nullptr, wxID_ANY, "fonts");
    auto* panel = new CountingPanel(&dialog);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(panelSizer);
    auto* label = new wxStaticText(panel, wxID_ANY, "Caisse d'Epargne");
    panelSizer->Add(label);
    auto* dialogSizer = new wxBoxSizer(wxVERTICAL);
    dialogSizer->Add(panel);
    dialog.SetSizer(dialogSizer);

    const wxFont large(wxFontInfo(20).Family(wxFONTFAMILY_SWISS));
    SetFontRecursively(&dialog, large);
    EXPECT_EQ(dialog.GetFont(), large);
    EXPECT_EQ(panel->GetFont(), large);
    EXPECT_EQ(label->GetFont(), large);
    EXPECT_EQ(panel->fontsSet, 1);
    // Children fitted first, so the label's larger text fits in the panel and the panel in the dialog.
    EXPECT_GE(panel->GetSize().x, label->GetBestSize().x);
    EXPECT_GE(dialog.GetClientSize().x, panel->GetSize().x);

    // The same font again is not set again, but the tree is still fitted.
    label->SetSize(10, 10);
    SetFontRecursively(&dialog, large);
    EXPECT_EQ(panel->fontsSet, 1);
    EXPECT_EQ(label->GetSize(), label->GetBestSize());

    const wxFont small(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    SetFontRecursively(&dialog, small);
    EXPECT_EQ(panel->fontsSet, 2);
    EXPECT_EQ(label->GetFont(), small);
}

} // namespace
