// Takes the inline function's address, so that its body is kept in this library.
#include "shared_body.h"

int (*StoreBody())(int)
{
    return &SharedBody;
}
