#include "./app/Frame.h"
