// A branch never taken, its header named through a macro of the file.
#define FRAME_FOR_TRACES <app/Frame.h>
#if 0
#include FRAME_FOR_TRACES
#endif
