#include "store/next.h"
