// The arrow of the groups editor, as XPM data compiled into the program.
#pragma once

// The XPM data of "right.xpm" or "rightUnselected.xpm" (exact name); nullptr for any other name.
const char* const* FindCompositesPicture(const char* name);
