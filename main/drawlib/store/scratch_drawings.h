// Scratch drawings for readers that build a result apart from the drawing
// they were given and hand it over only when the read succeeds.  Opening a
// drawing allocates and clears its slot arrays and hundreds of layer-name
// strings, which costs more than reading a small file; a scratch drawing
// given back is instead kept (a few per thread) and put back into the state
// of a newly opened one when it is taken again.
#pragma once

#include "main/drawlib/store/drawing_store.h"

// A drawing in the state ymor_open leaves (null when memory ran out), and
// giving one back when done with it; a drawing given back may be handed out
// again, so nothing may hold on to it.
ZumenHandle scratch_drawing_take();
void scratch_drawing_give(ZumenHandle h);

// A drawing in the state ymor_open leaves, locked for the lifetime of the
// scope; null record when memory ran out.
class ScratchDrawingLease {
public:
    ScratchDrawingLease();
    ~ScratchDrawingLease();
    ScratchDrawingLease(const ScratchDrawingLease&) = delete;
    ScratchDrawingLease& operator=(const ScratchDrawingLease&) = delete;

    ZumenRecord* get() const { return record_; }

private:
    ZumenHandle handle_;
    ZumenRecord* record_;
};
