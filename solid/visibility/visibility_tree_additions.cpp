// CWNGBinary: the faces of further bodies added to a built tree and removed
// again.  An added face walks down from the node it starts at: on or in
// front of a node's plane it goes on along the node's list, behind it into
// the node's rear branch, and across it it is divided and each piece walks
// on; it settles at the end of the first list or rear branch that ends.
// So everything after the first added node of a list belongs to added
// bodies, which is what the removal relies on.
#include <vector>

#include "solid/geometry/plane.h"
#include "solid/nodes/winged_edge.h"
#include "solid/nodes/wng_walk.h"
#include "solid/visibility/face_pieces.h"
#include "solid/visibility/visibility_tree.h"
#include "solid/visibility/visibility_tree_walk.h"

namespace {

bool HoldsFaceOf(const CWNGBinary* n, const CWNGBody* body) {
    return n && n->getFace() && n->getFace()->getPrntBody() == body;
}

}  // namespace

int CWNGBinary::makeAdditionalBrunch(CWNGBody* body) {
    if (!body) return 0;
    const std::vector<CWNGFace*> faces = wng_walk::Children<CWNGFace>(body);
    for (CWNGFace* f : faces) f->setFlag(0);
    int added = 0;
    for (CWNGFace* f : faces) added += makeAdditionalBrunch(f, kUnknown);
    return added;
}

int CWNGBinary::makeAdditionalBrunch(CWNGFace* f, int code) {
    if (!f) return 0;
    CWNGBinary* at = this;
    for (;;) {
        if (code == kUnknown) code = at->face ? at->face->CheckFace(f) : CPlane::kBehind;
        switch (code) {
        case CPlane::kOnPlane:
        case CPlane::kFront: {
            if (CWNGBinary* next = at->NextInList()) {
                at = next;
                code = kUnknown;
                continue;
            }
            CWNGBinary* made = new CWNGBinary(f);
            if (CTree* parent = at->getPrnt())
                parent->SetAsChild(made);
            else
                at->SetAsChild(made);
            return 1;
        }
        case CPlane::kBehind: {
            if (CWNGBinary* rear = at->getREAR()) {
                at = rear;
                code = kUnknown;
                continue;
            }
            at->SetAsChild(new CWNGBinary(f));
            return 1;
        }
        case CPlane::kBothSides: {
            int added = 0;
            for (const visibility_tree::Piece& piece : visibility_tree::DivideByPlaneOf(at->face, f))
                added += at->makeAdditionalBrunch(piece.face, piece.code);
            return added;
        }
        default: return 0;
        }
    }
}

void CWNGBinary::deleteAdditionalBrunch(const CWNGBody* body) {
    if (!body) return;
    std::vector<CWNGBinary*> stack{this};
    while (!stack.empty()) {
        CWNGBinary* n = stack.back();
        stack.pop_back();
        if (CWNGBinary* next = n->NextInList()) {
            if (HoldsFaceOf(next, body)) {
                std::vector<CWNGBinary*> rest;
                for (CWNGBinary* s = next; s; s = s->NextInList()) rest.push_back(s);
                for (CWNGBinary* s : rest) delete s;
            } else {
                stack.push_back(next);
            }
        }
        if (CWNGBinary* rear = n->getREAR()) {
            if (HoldsFaceOf(rear, body))
                n->DeleteChildren();
            else
                stack.push_back(rear);
        }
    }
}

int CWNGBinary::haveAdditionalBrunch(const CWNGBody* body) const {
    if (!body) return 0;
    int found = 0;
    visibility_tree::ForEachFromHere(this, [&](const CWNGBinary* n) {
        if (n != this && HoldsFaceOf(n, body)) found = 1;
    });
    return found;
}
