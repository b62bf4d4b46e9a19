// Its include of the frame is a known one.
#include "app/Frame.h"
