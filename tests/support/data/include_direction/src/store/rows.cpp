// Built with a flag of its own: the check must preprocess it with its own command.
#ifdef ROWS_OWN_COMMAND
#include "store/rows.h"
#else
#include "app/Frame.h"
#endif
