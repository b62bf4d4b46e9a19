/*
 * Asks GDK for the X11 screen's window manager, which it names "unknown" when none runs.
 */
#include "support/WindowManager.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

bool WindowManagerRuns()
{
    GdkScreen* screen = gdk_screen_get_default();
    return screen != nullptr && GDK_IS_X11_SCREEN(screen) &&
           g_strcmp0(gdk_x11_screen_get_window_manager_name(screen), "unknown") != 0;
}
