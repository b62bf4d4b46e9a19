// Forced glued to its option (-include<path>) into a file of the view.
#include "app/Frame.h"
