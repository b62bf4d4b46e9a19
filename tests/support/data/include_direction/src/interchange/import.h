// interchange/import.h
// A window of interchange reached through its headless header.
#pragma once
#include "interchange/Import.h"
