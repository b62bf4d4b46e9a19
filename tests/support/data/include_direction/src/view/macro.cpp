// Reaches the frame's header through a macro the preprocessor expands first.
#define FRAME_HEADER "app/Frame.h"
#include FRAME_HEADER
