// The boolean entry point of every node: the first operand's
// BooleanOperation hands over to the second operand's BooleanReverse, so
// that the pair of node classes picks the operation.
#include <memory>

#include "solid/nodes/winged_edge.h"
#include "solid/planar/planar_figure_internal.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_shiki.h"

// Bodies.

CWNGFoundation* CWNGBody::BooleanOperation(Boolean kind, CWNGFoundation* other, int option) {
    return other ? other->BooleanReverse(kind, this, option) : nullptr;
}

CWNGFoundation* CWNGBody::BooleanReverse(Boolean kind, CWNGBody* first, int option) {
    return first ? first->MakeBoolean(kind, this, option) : nullptr;
}

CWNGFoundation* CWNGBody::BooleanReverse(Boolean kind, CWNGShiki* first, int option) {
    if (!first) return nullptr;
    // This body, copied into a group of the first operand's family.
    const std::unique_ptr<CWNGShiki> wrap(first->NewObject());
    wrap->SetAsChild(DupObject(1));
    return first->MakeBoolean(kind, wrap.get(), option);
}

// Groups of bodies.

CWNGFoundation* CWNGShiki::BooleanOperation(Boolean kind, CWNGFoundation* other, int option) {
    return other ? other->BooleanReverse(kind, this, option) : nullptr;
}

CWNGFoundation* CWNGShiki::BooleanReverse(Boolean kind, CWNGShiki* first, int option) {
    return first ? first->MakeBoolean(kind, this, option) : nullptr;
}

CWNGFoundation* CWNGShiki::BooleanReverse(Boolean kind, CWNGBody* first, int option) {
    if (!first) return nullptr;
    // The first operand, copied into a group of this group's family.
    const std::unique_ptr<CWNGShiki> wrap(NewObject());
    wrap->SetAsChild(first->DupObject(1));
    return wrap->MakeBoolean(kind, this, option);
}

// Planar figures.

CWNGFoundation* CWNGDrawing::BooleanOperation(Boolean kind, CWNGFoundation* other, int) {
    CWNGDrawing* figure = dynamic_cast<CWNGDrawing*>(other);
    if (!figure || (figure->getFoundation() & 0xfff0) != WNGKind::kDrawingFamily) return nullptr;
    return MakeBoolean(kind, figure, 1, 1, nullptr);
}
