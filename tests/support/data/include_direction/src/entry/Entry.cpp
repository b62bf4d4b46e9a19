#include "entry/Entry.h"
#include "refdata/Editor.h"
