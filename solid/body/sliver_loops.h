// Internal helper for removing a sliver loop of two edges: the faces on
// either side of it meet directly afterwards.
#pragma once

#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_loop.h"

// Unpairs the two edges of loop and makes their former partners partners
// of each other.  A missing partner on one side leaves the other side's
// edge open.  The loop itself is left for the caller to delete.
inline void RejoinAroundTwoEdgeLoop(CWNGLoop* loop) {
    CWNGEdge* e1 = loop->getChldEdge();
    CWNGEdge* e2 = e1->getForeEdge();
    CWNGEdge* p1 = e1->SetHalf(nullptr);
    CWNGEdge* p2 = e2->SetHalf(nullptr);
    if (p1 && p1 != e2) p1->SetHalf(nullptr);
    if (p2 && p2 != e1) p2->SetHalf(nullptr);
    if (p1 && p2 && p1 != e2 && p2 != e1) p1->SetHalf(p2);
}
