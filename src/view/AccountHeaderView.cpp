// The account header's texts and the card-usage figure put into their controls.
#include "view/AccountHeaderView.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "view/LabelSizing.h"
#include "store/card_usage.h"
#include "view/shown_card_usage.h"
#include "store/money.h"

namespace {

// Compares before writing, so a label that already holds the text is neither rewritten nor
// measured again. A null label is passed over.
void SetText(wxStaticTextBase* label, const wxString& text)
{
    if (label != nullptr && label->GetLabel() != text) {
        label->SetLabel(text);
        // Its room was measured for the former text.
        FitLabelToText(label);
    }
}

// An unset optional leaves the label as it is, while one holding an empty string still blanks it,
// through the overload above.
void SetText(wxStaticTextBase* label, const std::optional<wxString>& text)
{
    if (text)
        SetText(label, *text);
}

} // namespace

void ApplyAccountHeader(const AccountHeaderControls& controls, const AccountHeaderTexts& texts)
{
    SetText(controls.todayLabel, texts.todayLabel);
    // Sized even when the text did not change, since SetText skips its own fitting in that case.
    if (controls.todayLabel != nullptr)
        controls.todayLabel->SetSize(controls.todayLabel->GetBestSize());
    SetText(controls.yearLabel, texts.yearLabel);
    SetText(controls.accountLabel, texts.accountLabel);
    SetText(controls.linkedAccountLabel, texts.linkedAccountLabel);
    SetText(controls.firstBalanceCaption, texts.firstBalanceCaption);
    SetText(controls.reconciledLabel, texts.reconciledLabel);
    SetText(controls.searchHint, texts.searchHint);
    // wxStaticBox is not a wxStaticTextBase, so SetText cannot take it and the same
    // compare-then-write is spelled out here.
    if (controls.balancesBox != nullptr && texts.balancesBoxTitle &&
        controls.balancesBox->GetLabel() != *texts.balancesBoxTitle) {
        controls.balancesBox->SetLabel(*texts.balancesBoxTitle);
        controls.balancesBox->InvalidateBestSize();
    }

    // Showing the button also enables it; hiding it leaves its enabled state alone.
    if (controls.statementRadio != nullptr) {
        controls.statementRadio->Show(texts.statementRadioShown);
        if (texts.statementRadioShown)
            controls.statementRadio->Enable();
    }
    // Going through the parent sizer hides the box together with everything laid out in it, and
    // the last argument makes the search go down into nested sizers. Without both sizers, the
    // box's own window is shown or hidden by itself.
    if (controls.balancesBoxParent != nullptr && controls.balancesBoxSizer != nullptr)
        controls.balancesBoxParent->Show(controls.balancesBoxSizer, texts.balancesBoxShown, true);
    else if (controls.balancesBox != nullptr)
        controls.balancesBox->Show(texts.balancesBoxShown);
    // Comes last because showing or hiding sizer items does not move their neighbours: one layout
    // then places every new text and size. The window is reached through the today label, so
    // without that label no layout is run.
    if (controls.todayLabel != nullptr)
        if (wxWindow* top = wxGetTopLevelParent(controls.todayLabel))
            top->Layout();
}

void ShowCardUsage(wxButton* button, Money usage)
{
    if (button == nullptr)
        return;
    const wxString label = CardUsageButtonLabel(usage);
    if (button->GetLabel() == label)
        return;
    button->SetLabel(label);
    button->InvalidateBestSize();
    // Never narrower than built, never narrower than its figure.
    const wxSize best = button->GetBestSize();
    // The minimum width can grow but not shrink: with a minimum of 80, a best width of 95 raises
    // it to 95, and a later best width of 70 leaves it at 95. The minimum height is carried over
    // unchanged.
    if (best.x > button->GetMinSize().x)
        button->SetMinSize(wxSize(best.x, button->GetMinSize().y));
    if (wxWindow* top = wxGetTopLevelParent(button))
        top->Layout();
}
