// Forced through -Wp,-include into a file of the store.
#include "app/Frame.h"
