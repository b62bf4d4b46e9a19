#include "interchange/export_rules.h"
