// The pictures of the query dialog's buttons, as XPM data compiled into the program.
#pragma once

// The XPM data of "ShowDate.xpm", "ShowDateDisabled.xpm", "Del.xpm" or "A.xpm" (exact name);
// nullptr for any other name.
const char* const* FindInterroPicture(const char* name);
