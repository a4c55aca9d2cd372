// The size a node is given as a first writer (GetDataSize of a node): the
// number of its descendants, less one for every descendant node that
// writes no head of its own: a face of one loop (it writes the loop), a
// polygon with holes of one child (it writes the child).
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solidlink/to_records/tov_record_area.h"

namespace {

// Nodes of the kind with exactly one child in the subtree below node.
long SingleChildNodes(const CTree* node, unsigned short kind) {
    long n = 0;
    std::vector<const CTree*> stack;
    wng_walk::ForEachChild<const CTree>(node, [&](const CTree* c) { stack.push_back(c); });
    while (!stack.empty()) {
        const CTree* t = stack.back();
        stack.pop_back();
        const auto* f = dynamic_cast<const CWNGFoundation*>(t);
        if (f && f->getFoundation() == kind && t->CountChildren(nullptr) == 1) ++n;
        wng_walk::ForEachChild<const CTree>(t, [&](const CTree* c) { stack.push_back(c); });
    }
    return n;
}

}  // namespace

long GetDataSize(const CWNGFoundation* node) {
    if (!node) return 0;
    const long descendants = node->CountTree();
    switch (node->getFoundation()) {
    case WNGKind::kFace:
    case WNGKind::kAnnulus:
        return node->CountChildren(nullptr) == 1 ? descendants - 1 : descendants;
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas:
        return descendants - SingleChildNodes(node, WNGKind::kAnnulus);
    case WNGKind::kBody:
    case WNGKind::kShiki:
        return descendants - SingleChildNodes(node, WNGKind::kFace);
    default:
        return descendants;
    }
}
