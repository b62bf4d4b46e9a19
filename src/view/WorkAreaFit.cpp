// Keeping a window on the screen's work area.
#include "view/WorkAreaFit.h"

#include <algorithm>
#include <climits>
#include <vector>

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include "view/ScreenMetrics.h"

namespace {

// Before a window manager frames it, GTK counts no frame: leave room for a usual one.
constexpr int kUnframed = 10;

int FrameWidth(const wxWindow* window)
{
    const int frame = window->GetSize().x - window->GetClientSize().x;
    return frame > 0 ? frame : kUnframed;
}

int FrameHeight(const wxWindow* window)
{
    const int frame = window->GetSize().y - window->GetClientSize().y;
    return frame > 0 ? frame : kUnframed;
}

void FitAgainOnceFramed(wxSizeEvent& event);

// A window manager's frame is known only once the window is shown, and wx then grows the window by it
// (or by a frame that changed): a window grown past the work area is fitted to it again.
void FitAgainWhenFramed(wxWindow* window)
{
    window->Unbind(wxEVT_SIZE, &FitAgainOnceFramed);
    window->Bind(wxEVT_SIZE, &FitAgainOnceFramed);
}

} // namespace

void GrowToFit(wxWindow* window)
{
    wxSizer* sizer = window->GetSizer();
    if (sizer == nullptr)
        return;
    const wxSize needed = window->ClientToWindowSize(sizer->GetMinSize());
    window->SetMinSize(needed);
    const wxSize kept = window->GetSize();
    if (needed.x > kept.x || needed.y > kept.y)
        window->SetSize(wxSize(std::max(needed.x, kept.x), std::max(needed.y, kept.y)));
}

void KeepWithinWorkArea(wxWindow* window)
{
    const wxRect area = ScreenMetrics::WorkArea();
    const wxSize frame = window->GetSize() - window->GetClientSize();
    const int border = frame.x > 0 ? 0 : kUnframed;
    wxRect rect = window->GetScreenRect();
    const wxSize size(std::min(rect.width, area.width - border), std::min(rect.height, area.height - border));
    if (size != rect.GetSize())
        window->SetSize(size);
    rect = window->GetScreenRect();
    const int x = std::max(area.x, std::min(rect.x, area.GetRight() - rect.width + 1));
    const int y = std::max(area.y, std::min(rect.y, area.GetBottom() - rect.height + 1));
    if (x != rect.x || y != rect.y)
        window->Move(x, y);
    FitAgainWhenFramed(window);
}

void CoverWorkArea(wxWindow* window)
{
    const wxRect area = ScreenMetrics::WorkArea();
    window->SetSize(area.GetSize());
    window->Move(area.GetPosition());
    FitAgainWhenFramed(window);
}

namespace {

// After the size event, once wx has counted the frame in the window's size.
void FitAgainOnceFramed(wxSizeEvent& event)
{
    event.Skip();
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (window == nullptr)
        return;
    window->CallAfter([window] {
        if (window->IsShown() && !ScreenMetrics::WorkArea().Contains(window->GetScreenRect()))
            KeepWithinWorkArea(window);
    });
}

} // namespace

bool FitsWithinWorkArea(wxWindow* top)
{
    const wxSize least = top->GetSizer() != nullptr ? top->GetSizer()->GetMinSize() : top->GetBestSize();
    const wxRect area = ScreenMetrics::WorkArea();
    return least.x + FrameWidth(top) <= area.width && least.y + FrameHeight(top) <= area.height;
}

int WidestWithinWorkArea(wxWindow* control)
{
    wxWindow* top = wxGetTopLevelParent(control);
    if (top == nullptr || top == control)
        return ScreenMetrics::WorkArea().width;
    const int own = control->GetMinSize().x > 0 ? control->GetMinSize().x : control->GetSize().x;
    const int all = top->GetSizer() != nullptr ? top->GetSizer()->GetMinSize().x : top->GetBestSize().x;
    return RoomWithinWorkArea(top, all - own);
}

int RoomWithinWorkArea(wxWindow* top, int besides)
{
    return std::max(0, ScreenMetrics::WorkArea().width - FrameWidth(top) - std::max(0, besides));
}

void FitWithinWorkArea(wxWindow* control, const std::function<bool(int widest)>& fit,
                       const std::function<void()>& makeRoom)
{
    if (!fit(INT_MAX) || control->GetMinSize().x > WidestWithinWorkArea(control))
        makeRoom();
    fit(WidestWithinWorkArea(control));
}

bool ShiftGridColumns(wxGridBagSizer* grid, int first, int by)
{
    std::vector<wxGBSizerItem*> moving;
    for (wxSizerItem* item : grid->GetChildren()) {
        auto* placed = static_cast<wxGBSizerItem*>(item);
        if (placed->GetPos().GetCol() >= first)
            moving.push_back(placed);
    }
    // The column nearest the way they go moves first, into cells already free.
    std::sort(moving.begin(), moving.end(), [by](const wxGBSizerItem* a, const wxGBSizerItem* b) {
        return by > 0 ? a->GetPos().GetCol() > b->GetPos().GetCol() : a->GetPos().GetCol() < b->GetPos().GetCol();
    });
    bool moved = true;
    for (wxGBSizerItem* item : moving)
        moved = item->SetPos(wxGBPosition(item->GetPos().GetRow(), item->GetPos().GetCol() + by)) && moved;
    return moved;
}
