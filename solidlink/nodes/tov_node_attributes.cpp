// Attribute access of the interface's node classes: SetAttr on one node,
// SetAttrAll down the parts of a group, body, face, loop or figure.
#include "solid/nodes/wng_walk.h"
#include "solidlink/nodes/tov_nodes.h"

namespace {

// A carrier on the defaults, for the argument-less forms.
const CTovAttribute& Shared() {
    // Built on the first call and kept for the whole run, so the reference returned stays valid
    // for callers.
    static const CTovAttribute shared;
    return shared;
}

}  // namespace

void CWNGShikiTov::SetAttr(const CTovAttribute& a) { attribute = a; }
void CWNGShikiTov::SetAttr() { attribute.SetData(nullptr); }
void CWNGShikiTov::SetAttrAll() { SetAttrAll(Shared()); }
// Sets this group first, then goes down by node kind. A member whose kind fits but whose class is
// not one of the interface's fails the cast and is left unchanged, together with everything below
// it.
void CWNGShikiTov::SetAttrAll(const CTovAttribute& a) {
    SetAttr(a);
    wng_walk::ForEachChild<CWNGFoundation>(this, [&](CWNGFoundation* c) {
        if (c->getFoundation() == WNGKind::kBody) {
            if (auto* body = dynamic_cast<CWNGBodyTov*>(c)) body->SetAttrAll(a);
        } else if (c->getFoundation() == WNGKind::kShiki) {
            if (auto* group = dynamic_cast<CWNGShikiTov*>(c)) group->SetAttrAll(a);
        }
    });
}

void CWNGBodyTov::SetAttr(const CTovAttribute& a) { attribute = a; }
void CWNGBodyTov::SetAttr() { attribute.SetData(nullptr); }
void CWNGBodyTov::SetAttrAll() { SetAttrAll(Shared()); }
void CWNGBodyTov::SetAttrAll(const CTovAttribute& a) {
    SetAttr(a);
    // The faces pass the attribute on to their loops, and the loops to their edges.
    wng_walk::ForEachChild<CWNGFaceTov>(this, [&](CWNGFaceTov* f) { f->SetAttrAll(a); });
}

void CWNGFaceTov::SetAttr(const CTovAttribute& a) { attribute = a; }
void CWNGFaceTov::SetAttr() { attribute.SetData(nullptr); }
void CWNGFaceTov::SetAttrAll() { SetAttrAll(Shared()); }
void CWNGFaceTov::SetAttrAll(const CTovAttribute& a) {
    SetAttr(a);
    wng_walk::ForEachChild<CWNGLoopTov>(this, [&](CWNGLoopTov* l) { l->SetAttrAll(a); });
}

void CWNGLoopTov::SetAttr(const CTovAttribute& a) { attribute = a; }
void CWNGLoopTov::SetAttr() { attribute.SetData(nullptr); }
void CWNGLoopTov::SetAttrAll() { SetAttrAll(Shared()); }
void CWNGLoopTov::SetAttrAll(const CTovAttribute& a) {
    SetAttr(a);
    // Edges are the last level, so SetAttr ends the descent here.
    wng_walk::ForEachChild<CWNGEdgeTov>(this, [&](CWNGEdgeTov* e) { e->SetAttr(a); });
}

void CWNGEdgeTov::SetAttr(const CTovAttribute& a) { attribute = a; }
void CWNGEdgeTov::SetAttr() { attribute.SetData(nullptr); }

void CWNGDrawingTov::SetAttr(const CTovAttribute& a) { attribute = a; }
void CWNGDrawingTov::SetAttr() { attribute.SetData(nullptr); }
void CWNGDrawingTov::SetAttrAll() { SetAttrAll(Shared()); }
void CWNGDrawingTov::SetAttrAll(const CTovAttribute& a) {
    SetAttr(a);
    // Child figures are of the same class, so the call repeats itself until a figure has no
    // children.
    wng_walk::ForEachChild<CWNGDrawingTov>(this, [&](CWNGDrawingTov* d) { d->SetAttrAll(a); });
}

// The kind selects which class to try, and the cast confirms it, because a plain engine node can
// have the same kind without a carrier. The pointer returned points into the node and is valid no
// longer than the node itself.
const CTovAttribute* GetTovAttribute(const CWNGFoundation* node) {
    if (!node) return nullptr;
    const unsigned short kind = node->getFoundation();
    switch (kind) {
    case WNGKind::kShiki:
        if (auto* n = dynamic_cast<const CWNGShikiTov*>(node)) return &n->GetAttr();
        return nullptr;
    case WNGKind::kBody:
        if (auto* n = dynamic_cast<const CWNGBodyTov*>(node)) return &n->GetAttr();
        return nullptr;
    case WNGKind::kFace:
        if (auto* n = dynamic_cast<const CWNGFaceTov*>(node)) return &n->GetAttr();
        return nullptr;
    case WNGKind::kLoop:
        if (auto* n = dynamic_cast<const CWNGLoopTov*>(node)) return &n->GetAttr();
        return nullptr;
    case WNGKind::kEdge:
        if (auto* n = dynamic_cast<const CWNGEdgeTov*>(node)) return &n->GetAttr();
        return nullptr;
    default:
        break;
    }
    // Figures have several kinds that differ in the low four bits, so these are masked off: 0x883
    // and 0x886 both become 0x880.
    if ((kind & 0xFFF0) == WNGKind::kDrawingFamily) {
        if (auto* n = dynamic_cast<const CWNGDrawingTov*>(node)) return &n->GetAttr();
    }
    return nullptr;
}
