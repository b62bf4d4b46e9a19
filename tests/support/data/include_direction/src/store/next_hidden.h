// store/next_hidden.h
#pragma once
/**/%: /**/ include_\
next <stddef.h>
