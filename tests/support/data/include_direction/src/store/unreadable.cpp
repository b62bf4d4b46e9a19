// The preprocessor stops at the missing header, after opening one whose path holds "error".
#include <error.h>
#include "store/missing.h"
