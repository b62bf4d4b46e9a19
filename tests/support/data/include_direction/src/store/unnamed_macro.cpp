// A header named by a macro that neither the file nor the flags define.
#ifdef EXTRA_HEADER
#include EXTRA_HEADER
#endif
