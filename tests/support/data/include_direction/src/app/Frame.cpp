// The frame may include every layer.
#include "app/Frame.h"
#include "entry/Entry.h"
#include "refdata/Editor.h"
#include "store/rows.h"
#include "view/list_fill.h"
// Opened here after the frame, so this trace cannot show that it includes the frame.
#include "store/frame_only.h"
