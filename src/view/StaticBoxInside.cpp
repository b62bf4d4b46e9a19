#include "view/StaticBoxInside.h"

#include <algorithm>

#include <wx/statbox.h>

#include <gtk/gtk.h>

void StaticBoxBordersForSizer(const wxStaticBox* box, int* borderTop, int* borderOther)
{
    // The frame line's width when the box has not been placed yet.
    constexpr int kFrameLine = 1;
    GtkWidget* frame = box->GetHandle();
    GtkWidget* inside = GTK_IS_BIN(frame) ? gtk_bin_get_child(GTK_BIN(frame)) : nullptr;
    GtkAllocation outer{};
    GtkAllocation inner{};
    if (inside != nullptr) {
        gtk_widget_get_allocation(frame, &outer);
        gtk_widget_get_allocation(inside, &inner);
    }
    if (inside != nullptr && inner.width > 1 && inner.height > 1) {
        const int left = inner.x - outer.x;
        const int right = outer.x + outer.width - (inner.x + inner.width);
        const int bottom = outer.y + outer.height - (inner.y + inner.height);
        *borderTop = inner.y - outer.y;
        *borderOther = std::max({*borderOther, left, right, bottom});
        return;
    }
    *borderTop += kFrameLine;
    *borderOther = std::max(*borderOther, kFrameLine);
}
