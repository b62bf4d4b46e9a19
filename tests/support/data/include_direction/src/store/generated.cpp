#include "other_generated.h"
