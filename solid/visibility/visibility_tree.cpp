// CWNGBinary: nodes, navigation, visibility from an eye and use marks.
#include "solid/visibility/visibility_tree.h"

#include <vector>

#include "solid/base/tolerance.h"
#include "solid/nodes/winged_edge.h"
#include "solid/view/view_eye.h"
#include "solid/visibility/visibility_tree_walk.h"

// Gives a tree node its typed links, its visibility from an eye and its use mark. Sisters form a
// ring, so getFRNT wraps from the last to the first, while NextInList stops at the end.
// InitializeForVisualize prepares a drawing by setting visibility and clearing use, after which
// haveFRNT and haveREAR report only branches whose first node is not yet used.
CWNGBinary::CWNGBinary(CWNGFace* f) : CTree(), face(f), visibility(kUndetermined), use(0) {}

CWNGBinary::CWNGBinary(const CWNGBinary& other)
    : CTree(other), face(other.face), visibility(other.visibility), use(other.use) {}

CWNGBinary::~CWNGBinary() = default;

CWNGBinary* CWNGBinary::GetVFore(int n) const { return dynamic_cast<CWNGBinary*>(CTree::GetVFore(n)); }
CWNGBinary* CWNGBinary::GetVBack(int n) const { return dynamic_cast<CWNGBinary*>(CTree::GetVBack(n)); }
CWNGBinary* CWNGBinary::GetVChld() const { return dynamic_cast<CWNGBinary*>(CTree::GetVChld()); }
CWNGBinary* CWNGBinary::GetVPrnt() const { return dynamic_cast<CWNGBinary*>(CTree::GetVPrnt()); }
CWNGBinary* CWNGBinary::GetVEldr() const { return dynamic_cast<CWNGBinary*>(CTree::GetVEldr()); }
void CWNGBinary::Reverse() { CTree::Reverse(); }
CWNGBinary* CWNGBinary::copy() const { return new CWNGBinary(*this); }

CWNGBinary* CWNGBinary::getREAR() const { return dynamic_cast<CWNGBinary*>(getChld()); }

CWNGBinary* CWNGBinary::getROOT() const { return dynamic_cast<CWNGBinary*>(getEldr()); }

CWNGBinary* CWNGBinary::getRVRS() const {
    // The back link of a list's head is its last sister, so the parent has to be tested first.
    if (getPrnt() && IsElder()) return dynamic_cast<CWNGBinary*>(getPrnt());
    return dynamic_cast<CWNGBinary*>(getBackLink());
}

CWNGBinary* CWNGBinary::getFRNT() const { return dynamic_cast<CWNGBinary*>(getForeLink()); }

CWNGBinary* CWNGBinary::getBACK() const { return dynamic_cast<CWNGBinary*>(getBackLink()); }

CWNGBinary* CWNGBinary::NextInList() const {
    const CTree* parent = getPrnt();
    if (!parent) return nullptr;
    CTree* next = getForeLink();
    // In a list A, B, C the fore link of C is A, the parent's first child; a lone node links to
    // itself.
    if (next == parent->getChld()) return nullptr;
    return dynamic_cast<CWNGBinary*>(next);
}

int CWNGBinary::haveFRNT() const {
    const CWNGBinary* next = NextInList();
    return next && !next->use ? 1 : 0;
}

int CWNGBinary::haveREAR() const {
    const CWNGBinary* rear = getREAR();
    return rear && !rear->use ? 1 : 0;
}

int CWNGBinary::setVisibility(const CEye* eye) {
    visibility = kUndetermined;
    if (!face || !eye) return visibility;
    const CVector& normal = face->GetPlane().GetNormal();
    switch (eye->getProjectionType()) {
    case CEye::kAxonometric:
    case CEye::kOrthometric:
    case CEye::kIsometric:
    case CEye::kOblique:
        // A parallel view has one direction for all faces. An edge-on face gives 0 and counts as
        // kBack.
        visibility = eye->GetZ_Axis().GetInnerProduct(normal) > 1e-6 ? kFront : kBack;
        break;
    case CEye::kPerspective:
    case CEye::kSphere: {
        // With the plane's origin at (0,0,0) and normal (0,0,1), an eye at (0,0,10) gives 1,
        // kFront; one at (5,0,0) gives 0, kBack.
        const CVector d = eye->GetOrigin() - face->GetPlane().GetOrigin();
        // An eye at the plane's origin leaves no direction to normalise, so the node stays
        // kUndetermined.
        if (d.GetAbsolute() > CVector::Tolerance.Get(2))
            visibility = d.GetUnit().GetInnerProduct(normal) > 1e-6 ? kFront : kBack;
        break;
    }
    default: break;
    }
    return visibility;
}

void CWNGBinary::InitializeForVisualize(const CEye* eye) {
    visibility_tree::ForEachFromHere(this, [&](CWNGBinary* n) {
        n->setVisibility(eye);
        n->setNoUse();
    });
}

void CWNGBinary::InitializeUseStatus(int use_value) {
    if (use_value != 0 && use_value != 1) return;
    visibility_tree::ForEachFromHere(this, [&](CWNGBinary* n) { n->use = use_value; });
}

void CWNGBinary::SetUseStatusByName(int use_value, const CString& name) {
    if (use_value != 0 && use_value != 1) return;
    visibility_tree::ForEachFromHere(this, [&](CWNGBinary* n) {
        const CWNGBody* body = n->face ? n->face->getPrntBody() : nullptr;
        // Find returns a position, so a match at 0 counts too: "arm" selects "arm" and "forearm".
        // Other nodes keep their use.
        if (body && body->GetName().Find(name.GetString()) >= 0) n->use = use_value;
    });
}
