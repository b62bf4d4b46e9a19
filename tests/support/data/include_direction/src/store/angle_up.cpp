#include <view/list_fill.h>
