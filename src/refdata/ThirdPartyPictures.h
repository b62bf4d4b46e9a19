// The letter button of the third-parties editor, as XPM data compiled into the program.
#pragma once

// The XPM data of "A.xpm" (exact name); nullptr for any other name.
const char* const* FindThirdPartyPicture(const char* name);
