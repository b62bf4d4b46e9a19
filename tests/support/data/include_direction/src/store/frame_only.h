// store/frame_only.h
// Reaches the frame; only the frame uses it, so no file of the store opens it.
#pragma once
#include "app/Frame.h"
