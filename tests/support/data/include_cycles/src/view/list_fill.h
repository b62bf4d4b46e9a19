#pragma once
#include "store/rows.h"
