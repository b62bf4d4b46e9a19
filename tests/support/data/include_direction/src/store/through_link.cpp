// store/frame_link.h is a symbolic link to app/Frame.h, made by the test.
#include "store/frame_link.h"
