#include/**/"app/Frame.h"
