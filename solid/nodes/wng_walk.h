// Internal walking helpers of the node classes: children of a node in ring
// order, as a snapshot (safe while nodes are deleted) or visited in place.
#pragma once

#include <vector>

#include "solid/nodes/tree_node.h"
#include "solid/nodes/wng_edge.h"
#include "solid/nodes/wng_loop.h"

namespace wng_walk {

// The children of t in ring order, as a list taken now.
template <class T = CTree>
std::vector<T*> Children(const CTree* t) {
    std::vector<T*> out;
    if (!t) return out;
    CTree* first = t->getChld();
    if (!first) return out;
    CTree* c = first;
    do {
        if (T* typed = WNGCast<T>(c)) out.push_back(typed);
        c = c->getNext(CTree::kForward);
    } while (c != first);
    return out;
}

// Calls f on every child of t in ring order; f must not unlink children.
template <class T, class F>
void ForEachChild(const CTree* t, F&& f) {
    if (!t) return;
    CTree* first = t->getChld();
    if (!first) return;
    CTree* c = first;
    do {
        CTree* next = c->getNext(CTree::kForward);
        if (T* typed = WNGCast<T>(c)) f(typed);
        c = next;
    } while (c != first);
}

// Number of children of t.
inline int ChildCount(const CTree* t) { return t ? t->CountChildren(nullptr) : 0; }

// The face whose loop holds the edge e, null when e or its loop is loose.
inline CWNGFace* FaceOf(const CWNGEdge* e) {
    const CWNGLoop* l = e ? e->getPrntLoop() : nullptr;
    return l ? l->getPrntFace() : nullptr;
}

}  // namespace wng_walk
