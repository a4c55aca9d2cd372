// Keeping a body as it was when a maker gives up or fails.
#include "solid/construction/construction_guard.h"

#include <vector>

#include "solid/nodes/tree_node.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_vertex.h"

namespace construction {

namespace {

CTree* LastChild(const CTree* t) {
    const CTree* first = t ? t->getChld() : nullptr;
    return first ? first->getBackLink() : nullptr;
}

// Deletes the children of parent that follow `last` (all of them when last
// is null).
void DeleteAfter(CTree* parent, CTree* last) {
    CTree* first = parent->getChld();
    if (!first) return;
    CTree* c = last ? last->getForeLink() : first;
    if (last && c == first) return;  // nothing follows last
    std::vector<CTree*> added;
    do {
        added.push_back(c);
        c = c->getForeLink();
    } while (c != first);
    for (auto it = added.rbegin(); it != added.rend(); ++it) delete *it;
}

}  // namespace

BodyAdditionGuard::BodyAdditionGuard(CWNGBody* body)
    : body_(body),
      last_face_(LastChild(body)),
      last_vertex_(LastChild(body ? body->getpVertex() : nullptr)),
      armed_(body != nullptr) {}

BodyAdditionGuard::~BodyAdditionGuard() {
    if (armed_) Rollback();
}

void BodyAdditionGuard::Rollback() {
    if (!armed_ || !body_) return;
    armed_ = false;
    // The faces first: their edges point at the vertices.
    DeleteAfter(body_, last_face_);
    if (CWNGVertex* root = body_->getpVertex()) DeleteAfter(root, last_vertex_);
}

}  // namespace construction
