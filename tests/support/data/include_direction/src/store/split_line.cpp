#inc\
lude "app/Frame.h"
