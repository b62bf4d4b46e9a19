// The toolkit's settings the program starts with, the same for the program and its window tests.
#include "app/toolkit_environment.h"

#include <cstdlib>

void PrepareToolkitEnvironment()
{
    // The program draws nothing with OpenGL. Allowed it, GDK gives the windows a GL-capable visual
    // that differs from the screen's default one, which the root and the window manager's frames use;
    // a tool that reads a window's own picture across two visuals (xwd, a screen reader's capture)
    // then reads a dialog standing over another window black.
    setenv("GDK_GL", "disable", 0);
}
