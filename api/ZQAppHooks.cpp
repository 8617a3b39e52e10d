/*
 * Hands out the one hooks object, built on first call and shared after.
 */
#include "api/ZQAppHooks.h"

ZQAppHooks& ZQAppHooks::current()
{
    static ZQAppHooks hooks;
    return hooks;
}
