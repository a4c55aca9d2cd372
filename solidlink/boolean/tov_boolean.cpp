// The boolean entry points; see tov_boolean.h.
#include "solidlink/boolean/tov_boolean.h"

#include "solid/base/integer_helpers.h"
#include "solid/nodes/winged_edge.h"
#include "solidlink/from_records/tov_records_to_nodes.h"
#include "solidlink/to_records/tov_record_area.h"
#include "solidlink/to_records/tov_translate.h"

Cgyz* MakeBoolean(const Cgyz* first, int kind, const Cgyz* second) {
    // The holders free both trees after the result is written, and also when the second conversion
    // or the boolean throws.
    const TovNodePtr<> a(MakeWingedEdge(first));
    const TovNodePtr<> b(MakeWingedEdge(second));
    return MakeBoolean2(a.get(), kind, b.get());
}

Cgyz* MakeBoolean2(CWNGFoundation* first, int kind, CWNGFoundation* second) {
    if (!first) return nullptr;
    CWNGFoundation* result = first->BooleanOperation(IntToBoolean(kind), second, 1);
    if (!result) return nullptr;
    // Must run before held takes the result: it may delete the node that result points to and put
    // a child in its place, which would leave an earlier holder with a deleted node.
    DeleteMonoArrayData(&result);
    const TovNodePtr<> held(result);
    return TranslateIntoTov(held.get());
}

Cgyz* MakeBoolean3(CWNGFoundation* node) {
    if (!node) return nullptr;
    switch (node->getFoundation()) {
    case WNGKind::kFigureGroup:
    case WNGKind::kCanvas:
        if (auto* figure = dynamic_cast<CWNGDrawing*>(node)) figure->MakeUnionTotal();
        break;
    case WNGKind::kShiki:
        if (auto* group = dynamic_cast<CWNGShiki*>(node)) group->MakeUnionTotal(1);
        break;
    // Other kinds have nothing to unite and are written as they stand.
    default:
        break;
    }
    return TranslateIntoTov(node);
}

void DeleteMonoArrayData(CWNGFoundation** node) {
    if (!node) return;
    // Goes down one level per turn. A group holding one group that holds one body ends as the body
    // after two turns; a group of two bodies stays.
    while (CWNGFoundation* n = *node) {
        const unsigned short kind = n->getFoundation();
        const bool collapsible = kind == WNGKind::kShiki || kind == WNGKind::kCanvas ||
                                 kind == WNGKind::kFigureGroup || kind == WNGKind::kAnnulus;
        if (!collapsible || n->CountChildren(nullptr) != 1) return;
        auto* child = dynamic_cast<CWNGFoundation*>(n->getChld());
        if (!child) return;
        // The child outlives n as the new *node, so it is reset while n still exists.
        child->Reset();
        delete n;
        *node = child;
    }
}
