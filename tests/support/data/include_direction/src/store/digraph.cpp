%:include "app/Frame.h"
