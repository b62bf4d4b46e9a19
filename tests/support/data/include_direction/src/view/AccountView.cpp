// Up a folder to the frame, and an include hidden in a macro.
#include "../app/Frame.h"
#define FRAME_HEADER "app/Frame.h"
#include FRAME_HEADER
