// Text fit of a realised window: every shown text against its control's room.
#include "support/TextFit.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/window.h>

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

void CheckList(std::vector<wxString>& failures, wxListCtrl* list)
{
    if (!list->InReportView())
        return;
    const wxFont font = list->GetFont();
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
            if (!text.empty() && cell.x + kCellPadding > width)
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
    if (auto* box = dynamic_cast<wxStaticBox*>(window))
        CheckLabelled(failures, box, kButtonPadding);
    else if (auto* label = dynamic_cast<wxStaticText*>(window))
        CheckLabel(failures, label);
    else if (dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxRadioButton*>(window))
        CheckLabelled(failures, static_cast<wxControl*>(window), kToggleIndicator);
    else if (auto* button = dynamic_cast<wxButton*>(window))
        CheckLabelled(failures, button, kButtonPadding);
    else if (auto* list = dynamic_cast<wxListCtrl*>(window))
        CheckList(failures, list);
    else if (auto* grid = dynamic_cast<wxGrid*>(window))
        CheckGrid(failures, grid);
    else if (auto* tree = dynamic_cast<wxTreeCtrl*>(window))
        CheckTree(failures, tree);
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            Walk(failures, child);
}

} // namespace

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
