// Pruning of operands before a boolean: CheckData for solids, CheckDrawData
// for planar figures.
#include <vector>

#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solidlink/boolean/tov_boolean.h"

namespace {

// Nulling the caller's pointer along with the delete is how both checks report that nothing usable
// was left.
void Drop(CWNGFoundation** node) {
    delete *node;
    *node = nullptr;
}

// The topmost descendants of node (node itself not included) that pass
// the test; nothing below a match is looked at.
template <class Test>
std::vector<CWNGFoundation*> Topmost(CWNGFoundation* node, Test test) {
    std::vector<CWNGFoundation*> found;
    std::vector<CWNGFoundation*> stack;
    wng_walk::ForEachChild<CWNGFoundation>(node, [&](CWNGFoundation* c) { stack.push_back(c); });
    while (!stack.empty()) {
        CWNGFoundation* n = stack.back();
        stack.pop_back();
        if (test(n)) {
            found.push_back(n);
            continue;
        }
        wng_walk::ForEachChild<CWNGFoundation>(n, [&](CWNGFoundation* c) { stack.push_back(c); });
    }
    return found;
}

// All matches are collected before the first delete, so the walk never steps on a freed node.
// Topmost lists no node below another match, so a subtree that goes with its root is not deleted a
// second time.
template <class Test>
void DeleteBelow(CWNGFoundation* node, Test test) {
    for (CWNGFoundation* n : Topmost(node, test)) delete n;
}

bool IsKind(const CWNGFoundation* n, unsigned short kind) { return n->getFoundation() == kind; }

}  // namespace

// Lenient mode drops just a childless node. Strict mode also asks for closed bodies and drops a
// node that is neither a body nor a group.
void CheckData(CWNGFoundation** node, int strict) {
    if (!node || !*node) return;
    CWNGFoundation* n = *node;
    if (!n->getChld()) return Drop(node);
    if (!strict) return;
    switch (n->getFoundation()) {
    case WNGKind::kBody: {
        const auto* body = dynamic_cast<const CWNGBody*>(n);
        if (!body || !(body->GetCondition() & CWNGBody::kClosed)) Drop(node);
        return;
    }
    case WNGKind::kShiki: {
        // The bodies are listed up front, because deleting them changes the child links of the
        // group.
        const CWNGArray<CWNGBody> bodies(n, WNGKind::kBody);
        for (int i = 0; i < bodies.count; ++i) {
            CWNGBody* body = bodies.items[i];
            if (body && !(body->GetCondition() & CWNGBody::kClosed)) delete body;
        }
        if (!n->getChld()) Drop(node);
        return;
    }
    default:
        Drop(node);
        return;
    }
}

void CheckDrawData(CWNGFoundation** node, int strict) {
    if (!node || !*node) return;
    CWNGFoundation* n = *node;
    if (!n->getChld()) return Drop(node);
    if (!strict) return;
    // The mask leaves out the low four bits, so a whole family of sixteen kind values passes.
    if ((n->getFoundation() & 0xFFF0) != WNGKind::kDrawingFamily) return Drop(node);
    DeleteBelow(n, [](CWNGFoundation* c) { return IsKind(c, WNGKind::kPointFigure); });
    DeleteBelow(n, [](CWNGFoundation* c) { return IsKind(c, WNGKind::kPolyline); });
    // Empty polygons have to go before the annuli: an annulus that held nothing else becomes
    // childless by this step and is caught by the next one.
    DeleteBelow(n, [](CWNGFoundation* c) { return IsKind(c, WNGKind::kPolygon) && !c->getChld(); });
    DeleteBelow(n, [](CWNGFoundation* c) { return IsKind(c, WNGKind::kAnnulus) && !c->getChld(); });
    if (n->countPosterity(WNGKind::kPolygon) == 0) Drop(node);
}
