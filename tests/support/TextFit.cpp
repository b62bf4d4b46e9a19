// Text fit of a realised window: every shown text and button picture against its control's room.
#include "support/TextFit.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include "view/PaintedTexts.h"

namespace {

// GTK's room around a button's label and beside a check box's or radio button's.
constexpr int kButtonPadding = 8;
constexpr int kToggleIndicator = 16;
// A list or grid cell's margins.
constexpr int kCellPadding = 6;

wxString Describe(wxWindow* control)
{
    const wxString name =
        control->GetClassInfo() ? wxString(control->GetClassInfo()->GetClassName()) : wxString("window");
    wxWindow* top = wxGetTopLevelParent(control);
    wxString title = top ? top->GetLabel() : wxString();
    return "'" + title + "' " + name;
}

wxSize Extent(wxWindow* control, const wxString& text, const wxFont& font)
{
    int width = 0, height = 0;
    control->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    return wxSize(width, height);
}

void Fail(std::vector<wxString>& failures, wxWindow* control, const wxString& text, const wxSize& needed,
          const wxSize& room)
{
    failures.push_back(wxString::Format("%s '%s': needs %dx%d, has %dx%d", Describe(control), text, needed.x,
                                        needed.y, room.x, room.y));
}

void CheckLabel(std::vector<wxString>& failures, wxStaticText* label)
{
    const wxString text = label->GetLabelText();
    if (text.empty())
        return;
    wxSize needed;
    for (const wxString& line : wxSplit(text, '\n', '\0')) {
        const wxSize extent = Extent(label, line.empty() ? wxString("M") : line, label->GetFont());
        needed.x = std::max(needed.x, extent.x);
        needed.y += extent.y;
    }
    const wxSize room = label->GetSize();
    if (needed.x > room.x || needed.y > room.y)
        Fail(failures, label, text, needed, room);
}

void CheckLabelled(std::vector<wxString>& failures, wxControl* control, int padding)
{
    const wxString text = control->GetLabelText();
    if (text.empty())
        return;
    const wxSize extent = Extent(control, text, control->GetFont());
    const wxSize needed(extent.x + padding, extent.y);
    const wxSize room = control->GetSize();
    if (needed.x > room.x || needed.y > room.y)
        Fail(failures, control, text, needed, room);
}

// A figure: digits with their signs and marks, which a list must always show whole.
bool IsFigure(const wxString& text)
{
    bool digit = false;
    for (const wxUniChar c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (wxString::FromUTF8(" .,-+()%/\u00a0\u202f").Find(c) == wxNOT_FOUND)
            return false;
    }
    return digit;
}

void CheckList(std::vector<wxString>& failures, wxListCtrl* list)
{
    if (!list->InReportView())
        return;
    const wxFont font = list->GetFont();
    // A long name may give way in a list (shown with an ellipsis), never a figure.
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        const int width = list->GetColumnWidth(column);
        if (width <= 0)
            continue;
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, heading);
        const wxSize extent = Extent(list, heading.GetText(), font);
        if (extent.x + kCellPadding > width)
            Fail(failures, list, "heading " + heading.GetText(), wxSize(extent.x + kCellPadding, extent.y),
                 wxSize(width, 0));
        const long first = std::max(0L, list->GetTopItem());
        const long last = std::min<long>(list->GetItemCount(), first + list->GetCountPerPage() + 1);
        for (long row = first; row < last; ++row) {
            const wxString text = list->GetItemText(row, column);
            const wxSize cell = Extent(list, text, font);
            if (!text.empty() && cell.x + kCellPadding > width && IsFigure(text))
                Fail(failures, list, text, wxSize(cell.x + kCellPadding, cell.y), wxSize(width, 0));
        }
    }
}

void CheckGrid(std::vector<wxString>& failures, wxGrid* grid)
{
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        for (int column = 0; column < grid->GetNumberCols(); ++column) {
            if (!grid->IsVisible(row, column, false) || grid->GetColSize(column) <= 0)
                continue;
            const wxString text = grid->GetCellValue(row, column);
            if (text.empty())
                continue;
            const wxSize extent = Extent(grid->GetGridWindow(), text, grid->GetCellFont(row, column));
            const wxSize room(grid->GetColSize(column), grid->GetRowSize(row));
            if (extent.x + kCellPadding > room.x || extent.y > room.y)
                Fail(failures, grid, text, wxSize(extent.x + kCellPadding, extent.y), room);
        }
}

// The entry GTK shows a one-line field's text in: the field itself, or a combo box's own entry.
GtkEntry* EntryOf(wxWindow* field)
{
    auto* widget = static_cast<GtkWidget*>(field->GetHandle());
    if (widget != nullptr && GTK_IS_COMBO_BOX(widget) && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget)))
        widget = gtk_bin_get_child(GTK_BIN(widget));
    return widget != nullptr && GTK_IS_ENTRY(widget) ? GTK_ENTRY(widget) : nullptr;
}

// What the program put in a one-line field (nothing is typed during the walk), or the hint an
// empty one shows, against the room GTK leaves for text: the entry's text area, inside its frame
// and padding and beside its icons. A longer text scrolls within the field, its ends out of sight.
void CheckField(std::vector<wxString>& failures, wxWindow* field, const wxString& value, const wxString& hint)
{
    GtkEntry* entry = EntryOf(field);
    if (entry == nullptr || !gtk_widget_get_realized(GTK_WIDGET(entry)) || !gtk_entry_get_visibility(entry))
        return;
    const wxString text = value.empty() ? hint : value;
    if (text.empty())
        return;
    GdkRectangle area{};
    gtk_entry_get_text_area(entry, &area);
    // What the frame, padding, icons and a combo box's button take, from GTK's allocation, off the
    // field's width: GTK may allocate a field its new width a moment after wx sized it.
    const int outside = gtk_widget_get_allocated_width(static_cast<GtkWidget*>(field->GetHandle())) - area.width;
    const wxSize room(field->GetSize().x - outside, area.height);
    const wxSize needed = Extent(field, text, field->GetFont());
    if (needed.x > room.x || needed.y > room.y)
        Fail(failures, field, text, needed, room);
}

// A choice shows its item in GTK's cell view, beside its arrow: every item, as a person may pick
// it, must fit the room GTK gave that view, or it shows cut short ("Décem...").
void CheckChoice(std::vector<wxString>& failures, wxChoice* choice)
{
    auto* widget = static_cast<GtkWidget*>(choice->GetHandle());
    if (widget == nullptr || !GTK_IS_COMBO_BOX(widget) || gtk_combo_box_get_has_entry(GTK_COMBO_BOX(widget)))
        return;
    GtkWidget* view = gtk_bin_get_child(GTK_BIN(widget));
    if (view == nullptr || !gtk_widget_get_realized(view))
        return;
    const wxSize room(gtk_widget_get_allocated_width(view), gtk_widget_get_allocated_height(view));
    for (unsigned k = 0; k < choice->GetCount(); ++k) {
        const wxString text = choice->GetString(k);
        // The cell's own padding, two pixels a side.
        const wxSize extent = Extent(choice, text, choice->GetFont());
        const wxSize needed(extent.x + 4, extent.y);
        if (needed.x > room.x)
            Fail(failures, choice, text, needed, room);
    }
}

// Every item a person can see, its branch open and its row within the tree's height, must end
// within the tree's inside, after its indent and image. Sideways scrolling does not excuse it:
// GTK shows that scroll bar only under the pointer, so nothing tells that a name goes on.
void CheckTree(std::vector<wxString>& failures, wxTreeCtrl* tree)
{
    const wxTreeItemId root = tree->GetRootItem();
    if (!root.IsOk())
        return;
    std::vector<wxTreeItemId> shown;
    if (!tree->HasFlag(wxTR_HIDE_ROOT))
        shown.push_back(root);
    std::vector<wxTreeItemId> open;
    if (tree->HasFlag(wxTR_HIDE_ROOT) || tree->IsExpanded(root))
        open.push_back(root);
    while (!open.empty()) {
        const wxTreeItemId parent = open.back();
        open.pop_back();
        wxTreeItemIdValue cookie;
        for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
             child = tree->GetNextChild(parent, cookie)) {
            shown.push_back(child);
            if (tree->IsExpanded(child))
                open.push_back(child);
        }
    }
    const wxSize client = tree->GetClientSize();
    for (const wxTreeItemId& item : shown) {
        const wxString text = tree->GetItemText(item);
        wxRect rect;
        // The toolkit's place for the item's text (after its indent, button and image), in the
        // tree's inside as scrolled; the text's width is measured here.
        if (text.empty() || !tree->GetBoundingRect(item, rect, true) || rect.GetBottom() < 0 || rect.y >= client.y)
            continue;
        wxFont font = tree->GetItemFont(item);
        if (!font.IsOk())
            font = tree->GetFont();
        if (tree->IsBold(item))
            font.MakeBold();
        const wxSize extent = Extent(tree, text, font);
        const int end = rect.x + extent.x + kCellPadding;
        // Scrolled sideways past its start, the name is cut on the left.
        if (rect.x < 0 || end > client.x)
            Fail(failures, tree, text, wxSize(end, extent.y), wxSize(client.x, 0));
    }
}

// What a window paints by hand, as its last paint noted it: each text within its room (the whole
// scrolled area, or the part that stays in place), and no two texts over each other, as two
// figures of neighbour columns would run together.
void CheckPainted(std::vector<wxString>& failures, wxWindow* window, const PaintedTexts& painted)
{
    // A paint still pending is done first, so that the note matches what shows.
    window->Update();
    const std::vector<PaintedText>& texts = painted.Painted();
    for (size_t i = 0; i < texts.size(); ++i) {
        const PaintedText& text = texts[i];
        if (!text.room.Contains(text.rect))
            failures.push_back(wxString::Format("%s '%s': drawn at %d,%d size %dx%d, past its room %d,%d %dx%d",
                                                Describe(window), text.text, text.rect.x, text.rect.y,
                                                text.rect.width, text.rect.height, text.room.x, text.room.y,
                                                text.room.width, text.room.height));
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (!text.text.empty() && !texts[j].text.empty() && text.rect.Intersects(texts[j].rect))
                failures.push_back(wxString::Format("%s '%s' and '%s': drawn over each other at %d,%d and %d,%d",
                                                    Describe(window), text.text, texts[j].text, text.rect.x,
                                                    text.rect.y, texts[j].rect.x, texts[j].rect.y));
    }
}

// A button's picture is drawn inside its border and padding, as GTK's theme sets them; GTK draws
// nothing of a picture larger than what is left there (an empty button shows).
void CheckPicture(std::vector<wxString>& failures, wxButton* button)
{
    const wxBitmap picture = button->GetBitmap();
    auto* widget = static_cast<GtkWidget*>(button->GetHandle());
    if (!picture.IsOk() || widget == nullptr)
        return;
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    const GtkStateFlags state = gtk_style_context_get_state(style);
    GtkBorder margin{}, border{}, padding{};
    gtk_style_context_get_margin(style, state, &margin);
    gtk_style_context_get_border(style, state, &border);
    gtk_style_context_get_padding(style, state, &padding);
    const wxSize size = button->GetSize();
    const wxSize inside(size.x - margin.left - margin.right - border.left - border.right - padding.left -
                            padding.right,
                        size.y - margin.top - margin.bottom - border.top - border.bottom - padding.top -
                            padding.bottom);
    const wxSize needed = picture.GetSize();
    if (needed.x > inside.x || needed.y > inside.y)
        Fail(failures, button, wxString::Format("picture %dx%d", needed.x, needed.y), needed, inside);
}

// A control reaching past its window's inside is cut by the window's edge, whatever its own size.
void CheckInside(std::vector<wxString>& failures, wxWindow* control)
{
    wxWindow* top = wxGetTopLevelParent(control);
    if (top == nullptr || top == control)
        return;
    const wxRect inside(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
    const wxRect rect = control->GetScreenRect();
    if (!inside.Contains(rect))
        failures.push_back(wxString::Format("%s '%s': at %d,%d size %dx%d, past its window's edge %dx%d",
                                            Describe(control), control->GetLabel(), rect.x - inside.x,
                                            rect.y - inside.y, rect.width, rect.height, inside.width,
                                            inside.height));
}

void Walk(std::vector<wxString>& failures, wxWindow* window)
{
    if (!window->IsShownOnScreen())
        return;
    if (!window->IsTopLevel())
        CheckInside(failures, window);
    if (auto* painted = dynamic_cast<const PaintedTexts*>(window))
        CheckPainted(failures, window, *painted);
    if (auto* box = dynamic_cast<wxStaticBox*>(window))
        CheckLabelled(failures, box, kButtonPadding);
    else if (auto* label = dynamic_cast<wxStaticText*>(window))
        CheckLabel(failures, label);
    else if (dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxRadioButton*>(window))
        CheckLabelled(failures, static_cast<wxControl*>(window), kToggleIndicator);
    else if (auto* button = dynamic_cast<wxButton*>(window)) {
        CheckLabelled(failures, button, kButtonPadding);
        CheckPicture(failures, button);
    }
    else if (auto* list = dynamic_cast<wxListCtrl*>(window))
        CheckList(failures, list);
    else if (auto* grid = dynamic_cast<wxGrid*>(window))
        CheckGrid(failures, grid);
    else if (auto* tree = dynamic_cast<wxTreeCtrl*>(window))
        CheckTree(failures, tree);
    else if (auto* text = dynamic_cast<wxTextCtrl*>(window); text && !text->IsMultiLine())
        CheckField(failures, text, text->GetValue(), text->GetHint());
    else if (auto* combo = dynamic_cast<wxComboBox*>(window))
        CheckField(failures, combo, combo->GetValue(), combo->GetHint());
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            Walk(failures, child);
}

} // namespace

std::vector<wxString> ChoicesCut(wxWindow* window)
{
    std::vector<wxString> failures;
    std::vector<wxWindow*> open{window};
    while (!open.empty()) {
        wxWindow* at = open.back();
        open.pop_back();
        if (auto* choice = dynamic_cast<wxChoice*>(at); choice && !dynamic_cast<wxComboBox*>(at))
            CheckChoice(failures, choice);
        for (wxWindow* child : at->GetChildren())
            if (!child->IsTopLevel())
                open.push_back(child);
    }
    return failures;
}

std::vector<wxString> TextsCut(wxWindow* window)
{
    std::vector<wxString> failures;
    Walk(failures, window);
    return failures;
}

wxString OffScreen(wxWindow* window)
{
    const int index = wxDisplay::GetFromWindow(window);
    const wxRect screen = wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetGeometry();
    const wxRect rect = window->GetScreenRect();
    if (screen.Contains(rect))
        return wxString();
    return wxString::Format("'%s' at %d,%d size %dx%d, screen %dx%d", window->GetLabel(), rect.x, rect.y,
                            rect.width, rect.height, screen.width, screen.height);
}

wxString FitReport(wxWindow* window, const wxString& name)
{
    wxString report;
    const wxString off = OffScreen(window);
    if (!off.empty())
        report += "\n  off screen: " + off;
    for (const wxString& failure : TextsCut(window))
        report += "\n  cut: " + failure;
    return report.empty() ? report : name + ":" + report;
}
