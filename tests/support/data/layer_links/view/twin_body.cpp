// Takes the inline function's address, so that its other body is kept in this library.
#include "shared_body.h"

int (*ViewBody())(int)
{
    return &SharedBody;
}
