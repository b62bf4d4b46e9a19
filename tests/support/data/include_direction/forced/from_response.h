// Forced by a response file of the command into a file of the store.
#include "interchange/Import.h"
