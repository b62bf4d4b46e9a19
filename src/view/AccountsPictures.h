// The pictures of the main window and its icon, as XPM data compiled into the program.
#pragma once

// The XPM data of "AddDoc48.xpm", "printer_new.xpm", "xls.xpm", "minus.xpm", "plus.xpm" or
// "ecb32.xpm" (exact, case-sensitive name); nullptr for any other name.
const char* const* FindAccountsPicture(const char* name);
