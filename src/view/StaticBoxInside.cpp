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
        // The inner area lies under the caption as it was when the box was last placed: a caption
        // since drawn in another font is taller or shorter by the difference.
        GtkWidget* caption = GTK_IS_FRAME(frame) ? gtk_frame_get_label_widget(GTK_FRAME(frame)) : nullptr;
        if (caption != nullptr && gtk_widget_get_visible(caption)) {
            GtkAllocation placed{};
            gtk_widget_get_allocation(caption, &placed);
            int height = 0;
            gtk_widget_get_preferred_height_for_width(caption, std::max(placed.width, 1), &height, nullptr);
            if (placed.height > 1)
                *borderTop += height - placed.height;
        }
        *borderOther = std::max({*borderOther, left, right, bottom});
        return;
    }
    *borderTop += kFrameLine;
    *borderOther = std::max(*borderOther, kFrameLine);
}
