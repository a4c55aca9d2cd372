// Calling a function of the drawing library on the drawing behind a handle:
// lock, call, unlock.  Every ymor_ handle form is written with it.
#pragma once

#include "main/drawlib/store/drawing_store.h"

// The call's result, or the failure value when the handle cannot be locked.
template <class R, class Call>
R ymor_locked(ZumenHandle h, R failure, Call call)
{
    ZumenRecord* z = ymor_lock(h);
    if (z == nullptr) return failure;
    const R result = call(z);
    ymor_unlock(h);
    return result;
}
