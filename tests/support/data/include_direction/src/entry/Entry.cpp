#include "entry/Entry.h"
#include "refdata/Editor.h"
#include "app/Frame.h"
