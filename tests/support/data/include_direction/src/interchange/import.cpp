#include "interchange/import.h"
