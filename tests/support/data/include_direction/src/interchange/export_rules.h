// interchange/export_rules.h
// A headless header that reaches its feature's window in a branch the flags leave out.
#pragma once
#ifdef EXPORT_PREVIEW
#include "interchange/Import.h"
#endif
