// The dialog pattern: creation sequence, shared handlers and font propagation.
#include "view/DialogPattern.h"

#include "view/ComboTabs.h"
#include "view/CurrentFonts.h"
#include "view/KeyboardChoices.h"
#include "view/LabelSizing.h"
#include "view/OwnerTakesKeys.h"
#include "view/ScreenMetrics.h"
#include "view/WorkAreaFit.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

void SetFontRecursively(wxWindow* window, const wxFont& font)
{
    if (!window)
        return;
    if (window->GetFont() != font)
        window->SetFont(font);
    for (wxWindow* child : window->GetChildren())
        SetFontRecursively(child, font);
    // GTK would keep measuring the labels with the font they were created with.
    FitLabelsToFont(window);
    // A window whose contents are still to come has nothing to fit to: sized to nothing, GTK
    // refuses the empty size.
    wxSizer* sizer = window->GetSizer();
    if (!sizer || (sizer->GetMinSize().x > 0 && sizer->GetMinSize().y > 0))
        window->Fit();
    window->Layout();
    window->Refresh(true, nullptr);
}

namespace {

// Return accepts from the dialog itself and from the controls that make no use of the key: a
// choice, a check box, a radio button, a spin field, a one-line text or combo field that did not
// ask for Enter. Buttons (GTK presses the focused one), lists, trees, grids and calendars keep it.
bool ReturnAccepts(const wxWindow* focus, const wxWindow* dialog)
{
    if (!focus || focus == dialog)
        return true;
    if (const auto* text = dynamic_cast<const wxTextCtrl*>(focus))
        return !text->IsMultiLine() && !text->HasFlag(wxTE_PROCESS_ENTER);
    if (const auto* combo = dynamic_cast<const wxComboBox*>(focus))
        return !combo->HasFlag(wxTE_PROCESS_ENTER);
    return dynamic_cast<const wxChoice*>(focus) || dynamic_cast<const wxCheckBox*>(focus) ||
           dynamic_cast<const wxRadioButton*>(focus) || dynamic_cast<const wxSpinCtrl*>(focus);
}

// A field that shows a value and takes none: a dialog never opens on it while it has an input.
bool ShowsOnly(const wxWindow* window)
{
    const auto* text = dynamic_cast<const wxTextCtrl*>(window);
    return text && !text->IsEditable();
}

// The windows that take the keyboard, in the Tab order: each window's children in their order.
void CollectTabOrder(wxWindow* parent, std::vector<wxWindow*>& order)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        order.push_back(child);
        CollectTabOrder(child, order);
    }
}

bool TakesKeys(const wxWindow* window)
{
    return window->IsShownOnScreen() && window->IsEnabled() && window->AcceptsFocusFromKeyboard();
}

} // namespace

void FocusWhereReturnAccepts(wxDialog* dialog, wxWindow* opener)
{
    if (!dialog || dialog->IsBeingDeleted() || !dialog->IsShown())
        return;
    if (opener && !dialog->IsDescendant(opener))
        opener = nullptr;
    if (opener && TakesKeys(opener) && ReturnAccepts(opener, dialog)) {
        opener->SetFocus();
        return;
    }
    auto* affirmative = dynamic_cast<wxButton*>(dialog->FindWindow(dialog->GetAffirmativeId()));
    if (affirmative && TakesKeys(affirmative)) {
        affirmative->SetFocus();
        return;
    }
    std::vector<wxWindow*> order;
    CollectTabOrder(dialog, order);
    const auto at = std::find(order.begin(), order.end(), opener);
    const size_t start = at == order.end() ? 0 : static_cast<size_t>(at - order.begin()) + 1;
    for (size_t i = 0; i < order.size(); ++i) {
        wxWindow* candidate = order[(start + i) % order.size()];
        if (candidate != opener && TakesKeys(candidate) && ReturnAccepts(candidate, dialog) && !ShowsOnly(candidate)) {
            candidate->SetFocus();
            return;
        }
    }
}

wxIMPLEMENT_DYNAMIC_CLASS(PatternDialog, wxDialog);

wxBEGIN_EVENT_TABLE(PatternDialog, wxDialog)
    EVT_CHAR_HOOK(PatternDialog::OnDialogKey)
    EVT_INIT_DIALOG(PatternDialog::OnInitDialogFocus)
    EVT_ACTIVATE(PatternDialog::OnActivateGiveKeptKeys)
wxEND_EVENT_TABLE()

PatternDialog::~PatternDialog()
{
    DropKeptKeys(this);
}

void PatternDialog::OnActivateGiveKeptKeys(wxActivateEvent& event)
{
    event.Skip();
    // Given after this event: GTK passes the focus on to the control once the window has it.
    if (event.GetActive() && HoldsKeptKeys(this))
        CallAfter([this] { GiveKeptKeys(this); });
}

bool PatternDialog::TransferDataFromWindow()
{
    // Results travel through the records, not through validators.
    return wxDialog::TransferDataFromWindow();
}

bool PatternDialog::Layout()
{
    wxSizer* sizer = GetSizer();
    if (sizer == nullptr)
        return wxDialog::Layout();
    // A control measured larger once drawn than before the dialog was mapped (GTK works an entry's
    // height out anew with its drawn style) grows the dialog: squeezed, the last control would get
    // no height at all.
    if (IsShown())
        GrowToHold(sizer->GetMinSize());
    const wxSize area = GetVirtualSize();
    // The least the dialog declared (a window manager holds it to that), not the sizer's own: a
    // window sized to the screen's work area still squeezes its contents into it.
    const wxSize least = GetMinClientSize();
    sizer->SetDimension(wxPoint(0, 0), wxSize(std::max(area.x, least.x), std::max(area.y, least.y)));
    return true;
}

bool PatternDialog::CreatePatternDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                        const wxPoint& position, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // wxGTK only records a position given at creation; a move afterwards is what places the window.
    if (!wxDialog::Create(parent, id, title, wxDefaultPosition, size, style, "dialog"))
        return false;
    // As for the main frame: under a window manager wx would hold the first show back and lay the
    // dialog out meanwhile in a 2x1 placeholder, where GTK gives its controls less than nothing.
    m_deferShow = false;
    if (position != wxDefaultPosition)
        Move(position);
    return true;
}

void PatternDialog::FinishCreation(bool centre)
{
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    if (auto* affirmative = dynamic_cast<wxButton*>(FindWindow(GetAffirmativeId())))
        affirmative->SetDefault();
    if (centre)
        Centre(wxBOTH);
}

bool PatternDialog::Show(bool show)
{
    wxWindow* keyboard = nullptr;
    if (show && !IsShown()) {
        InitDialog();
        m_initialisedBeforeShow = true;
        FitToDrawnStyles();
        wxWindow* given = FindFocus();
        if (given != nullptr && given != this && IsDescendant(given))
            keyboard = given;
    }
    // GTK keeps a focus given to a window not yet mapped and shows the window with it. Left to
    // itself, it would map the dialog on its first control (a field that only shows, say), and
    // the keys typed before the move to the opening control, at the first idle, went there.
    // Not a panel of the program's own drawing with nothing inside (the letters' board): given the
    // focus before the map, it leaves Escape with no one to read it. A grid, drawn by the program
    // too, takes it (on its cells' window) as a toolkit control does.
    if (show && !IsShown())
        if (wxWindow* opening = OpeningControl(); opening != nullptr && dynamic_cast<wxPanel*>(opening) == nullptr)
            opening->SetFocus();
    const bool changed = wxDialog::Show(show);
    m_initialisedBeforeShow = false;
    // The control the record gave the keyboard to keeps it once mapped, as it did when the record
    // came after the mapping: GTK would otherwise give it to its first control.
    if (keyboard != nullptr && IsDescendant(keyboard))
        keyboard->SetFocus();
    return changed;
}

void PatternDialog::FitToDrawnStyles()
{
    TakeCurrentFontsKeepingRoom(this);
    if (wxSizer* sizer = GetSizer()) {
        const wxSize needed = sizer->GetMinSize();
        const wxSize has = GetClientSize();
        if (needed.x > has.x || needed.y > has.y) {
            const wxSize least = GetMinClientSize();
            SetMinClientSize(wxSize(std::max(needed.x, least.x), std::max(needed.y, least.y)));
            SetClientSize(wxSize(std::max(needed.x, has.x), std::max(needed.y, has.y)));
            KeepWithinWorkArea(this);
        }
    }
    Layout();
}

void PatternDialog::GrowToHold(const wxSize& wanted)
{
    // Never beyond the work area: a dialog larger than the screen stays squeezed within it.
    const wxRect area = ScreenMetrics::WorkArea();
    const wxSize frame = GetSize() - GetClientSize();
    const wxSize needed(std::min(wanted.x, area.width - frame.x), std::min(wanted.y, area.height - frame.y));
    const wxSize least = GetMinClientSize();
    // The least is raised once for each need: the size events that follow find nothing more to grow,
    // and a dialog kept smaller than its contents within the work area stays so.
    if (needed.x <= least.x && needed.y <= least.y)
        return;
    const wxSize has = GetClientSize();
    SetMinClientSize(wxSize(std::max(needed.x, least.x), std::max(needed.y, least.y)));
    if (needed.x > has.x || needed.y > has.y) {
        SetClientSize(wxSize(std::max(needed.x, has.x), std::max(needed.y, has.y)));
        KeepWithinWorkArea(this);
    }
}

void PatternDialog::InitDialog()
{
    if (m_initialisedBeforeShow) {
        m_initialisedBeforeShow = false;
        return;
    }
    wxDialog::InitDialog();
}

int PatternDialog::ShowModal()
{
    // The control of the window below that opened this one: the keyboard comes back to it.
    wxWeakRef<wxWindow> opener(FindFocus());
    const int code = wxDialog::ShowModal();
    wxWeakRef<wxDialog> below(dynamic_cast<wxDialog*>(wxGetTopLevelParent(GetParent())));
    if (below && Answered(code))
        // After the caller has taken the answer (which may enable the default button).
        below->CallAfter([below, opener] {
            if (!below)
                return;
            // A keyboard the caller placed itself, elsewhere, stays where it put it.
            wxWindow* holder = KeyboardHolderOf(below.get());
            if (holder != nullptr && holder != opener.get() && !(opener && opener->IsDescendant(holder)))
                return;
            FocusWhereReturnAccepts(below.get(), opener.get());
        });
    return code;
}

void PatternDialog::OnOkEnd(wxCommandEvent&)
{
    // A list's activated row may have ended the dialog on the same Return.
    if (IsModal())
        EndModal(wxID_OK);
}

void PatternDialog::OnCancelEnd(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void PatternDialog::OnSkipEvent(wxEvent& event)
{
    event.Skip();
}

void PatternDialog::OnDialogKey(wxKeyEvent& event)
{
    if (KeepKeyUntilActive(this))
        return;
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
        ReturnAccepts(FindFocus(), this)) {
        if (EmulateButtonClickIfPresent(GetAffirmativeId()))
            return;
        // With the default button off, GTK would tick the box or choose the radio button: Space
        // does that, Return never.
        if (dynamic_cast<wxCheckBox*>(FindFocus()) || dynamic_cast<wxRadioButton*>(FindFocus()))
            return;
    }
    if (key == WXK_ESCAPE && !event.HasAnyModifiers()) {
        // The button the dialog named for Escape, else Cancel; a dialog without either still ends
        // as cancelled, never through its affirmative button (where wxDialog would send Escape).
        const int escapeId = GetEscapeId();
        if (escapeId != wxID_ANY && escapeId != wxID_NONE && EmulateButtonClickIfPresent(escapeId))
            return;
        if (EmulateButtonClickIfPresent(wxID_CANCEL))
            return;
        if (IsModal()) {
            EndModal(wxID_CANCEL);
            return;
        }
    }
    event.Skip();
}

void PatternDialog::OnInitDialogFocus(wxInitDialogEvent& event)
{
    event.Skip();
    KeepComboArrowsOutOfTabs(this);
    // GTK gives the focus when the window is mapped, after this event: the move comes after it.
    CallAfter(&PatternDialog::FocusFirstInput);
}

void PatternDialog::FocusFirstInput()
{
    // Set again once mapped even where GTK already holds it there: two window tests (the pattern
    // dialog's Tab order, the shown fields) lose their Tab order when this call is skipped; why is not known.
    if (wxWindow* target = OpeningControl())
        target->SetFocus();
}

bool PatternDialog::ShownWithin(const wxWindow* control) const
{
    // Not IsShownOnScreen: the dialog itself is not yet shown when its opening control is chosen.
    for (const wxWindow* window = control; window != nullptr && window != this; window = window->GetParent())
        if (!window->IsShown())
            return false;
    return control != nullptr && control != this && IsDescendant(const_cast<wxWindow*>(control));
}

wxWindow* PatternDialog::OpeningControl() const
{
    if (m_openingFocus != nullptr && ShownWithin(m_openingFocus) && m_openingFocus->IsEnabled())
        return m_openingFocus;
    wxWindow* focus = FindFocus();
    // GTK puts the focus on the first control that takes it when it maps the window: where nothing
    // in the dialog holds it yet, the dialog opens where GTK would put it.
    if (!ShownWithin(focus)) {
        std::function<wxWindow*(wxWindow*)> firstTaking = [&](wxWindow* parent) -> wxWindow* {
            for (wxWindow* child : parent->GetChildren()) {
                if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
                    continue;
                // Within a box or a panel, the control inside it: a box whose fields only show
                // would take the keys itself, and GTK pass them on to those fields.
                if (!child->GetChildren().empty()) {
                    if (wxWindow* inner = firstTaking(child))
                        return inner;
                    continue;
                }
                if (child->AcceptsFocusFromKeyboard())
                    return child;
            }
            return nullptr;
        };
        focus = firstTaking(const_cast<PatternDialog*>(this));
    }
    // A focus on anything but a button or a field that takes no input stays (GTK itself puts it on
    // the first control that takes it, a read-only field too). A control hidden since it took the
    // focus holds it out of sight, where no key reaches the dialog.
    if (ShownWithin(focus) && !dynamic_cast<const wxButton*>(focus) && !ShowsOnly(focus))
        return focus;
    std::function<wxWindow*(wxWindow*)> firstInput = [&](wxWindow* parent) -> wxWindow* {
        for (wxWindow* child : parent->GetChildren()) {
            if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
                continue;
            // Only a field where Return still accepts: GTK selects the first row of a list or tree
            // that takes the focus, which would make a choice the user never made.
            if (child->AcceptsFocusFromKeyboard() && ReturnAccepts(child, this) && !ShowsOnly(child))
                return child;
            if (wxWindow* inner = firstInput(child))
                return inner;
        }
        return nullptr;
    };
    if (wxWindow* input = firstInput(const_cast<PatternDialog*>(this)))
        return input;
    // Else the button Return presses, or the one Escape presses while nothing can be accepted yet.
    for (const int id : {GetAffirmativeId(), GetEscapeId(), int(wxID_CANCEL)}) {
        auto* button = id == wxID_ANY || id == wxID_NONE ? nullptr : dynamic_cast<wxButton*>(FindWindow(id));
        if (button && ShownWithin(button) && button->IsEnabled())
            return button;
    }
    return nullptr;
}
