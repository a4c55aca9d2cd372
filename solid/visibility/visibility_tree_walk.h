// Internal helper of the visibility tree: visits a node, the rest of its
// list and everything below them, with an explicit stack (a tree of many
// thousand faces can be far deeper than the call stack allows).
#pragma once

#include <vector>

#include "solid/visibility/visibility_tree.h"

namespace visibility_tree {

// Calls f on start, its following sisters and all their descendants; f may
// change the node it is given but not its links.
template <class Node, class F>
void ForEachFromHere(Node* start, F&& f) {
    std::vector<Node*> stack{start};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        f(n);
        if (Node* next = n->getFRNT(); next && n->getPrnt() && next != n->getPrnt()->getChld()) stack.push_back(next);
        if (Node* rear = n->getREAR()) stack.push_back(rear);
    }
}

}  // namespace visibility_tree
