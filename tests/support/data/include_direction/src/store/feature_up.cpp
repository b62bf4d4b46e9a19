#include "refdata/ranks.h"
