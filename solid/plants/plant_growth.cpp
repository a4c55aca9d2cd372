// Growing a plant solid: segment nodes (CWNGShiki) turned by the pieces of
// their parent's segment, each holding its pieces as bodies laid along a
// frame that bends under gravity and towards light.
//
// A node's box holds its extent: x its width, y its length, z the length of
// one of its pieces (the root's, from Make) or its whole length (a grown
// node, whose pieces then take z / frequency each).  Its work flag holds its
// segment code.
#include <cmath>
#include <vector>

#include "solid/geometry/volume_box.h"
#include "solid/nodes/node_array.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_kinds.h"
#include "solid/nodes/wng_shiki.h"
#include "solid/nodes/wng_vertex.h"
#include "solid/nodes/wng_walk.h"
#include "solid/plants/plant.h"
#include "solid/plants/plant_segment.h"
#include "solid/plants/segment_shape.h"

namespace {

// A node is a segment end when no segment node grows from it (its pieces,
// the bodies, do not count).
bool HasSegmentChild(const CWNGShiki& node) {
    for (const CWNGFoundation* c : wng_walk::Children<CWNGFoundation>(&node))
        if (c->getFoundation() == WNGKind::kShiki) return true;
    return false;
}

// The generation of a node: 1 for the plant's root, one more per level
// below it (a node outside the plant counts from the root of its tree).
int Generation(const CWNGShiki& node, const CPlant* plant) {
    const CWNGShiki* root = plant ? plant->GetRoot() : nullptr;
    int depth = 1;
    for (const CTree* t = &node; t; t = t->getPrnt()) {
        if (t == root) return depth;
        if (t->getPrnt()) ++depth;
    }
    return depth;
}

// The code of the segments a segment gives off: the trunk gives branches,
// branches give branches, leaves leaves.
int ChildCode(int code) { return code == CPlantSegment::kTrunk ? CPlantSegment::kBranch : code; }

CVolume BoxTo(const CVector& max) {
    CVolume box;
    box.ResetF();
    box.SelectMax(max);
    return box;
}

// `count` pieces of extent p under node along k: each a body in the frame,
// after which the frame bends and moves on by the piece length.
void GrowPieces(const CPlantSegment& segment, CWNGShiki& node, CCoodinate k, const CVector& p, int code, int count) {
    const CVolume box = BoxTo(p);
    for (int n = 0; n < count; ++n) {
        CWNGBody* body = node.AddObject(k);
        body->SetVolume(box);
        body->setFlag(code);
        segment.CheckGravity(k);
        segment.CheckHeliotropism(k, segment.GetPlant());
        k.setOrigin(k.GetOrigin() + k.GetZ_Axis() * p.z);
    }
}

// The last body among node's children: the piece its segment ends with.
const CWNGBody* LastBody(const CWNGShiki& node) {
    const CWNGBody* last = nullptr;
    for (const CWNGFoundation* c : wng_walk::Children<CWNGFoundation>(&node))
        if (c->getFoundation() == WNGKind::kBody) last = static_cast<const CWNGBody*>(c);
    return last;
}

}  // namespace

CWNGShiki* CSegmentShape::MakeFrame(CWNGShiki& parent, CCoodinate frame, int code) const {
    const CVector m = parent.GetVolume().GetMax();
    const double length = m.y * lengthMagnify;
    // The child keeps its length in y as the root does, so that its own
    // children are measured from it.
    const CVector extent(m.x * widthMagnify, length, length);
    frame.Rotate(4, std::cos(radianAzimuth), std::sin(radianAzimuth));
    frame.Rotate(1, std::cos(radianIncline), std::sin(radianIncline));
    CWNGShiki* child = parent.NewObject(frame);
    child->SetVolume(BoxTo(extent));
    child->setFlag(code);
    parent.SetAsChild(child);
    return child;
}

void CPlantSegment::MakeFrame(CWNGShiki& s) const {
    if (!s.getChldBody()) return;
    const int g = Generation(s, plant);
    if (g < distributionStart || g > distributionFinish) return;
    const int child_code = ChildCode(code);
    for (int i = 0; i < part.GetSize(); ++i) {
        const CWNGBody* last = LastBody(s);
        if (!last) return;
        CWNGShiki* c = part[i].MakeFrame(s, last->GetDirection(), child_code);
        const CVector e = c->GetVolume().GetMax();
        GrowPieces(*this, *c, c->GetDirection(), CVector(e.x, 0.0, e.z / frequency), child_code, frequency);
    }
}

void CPlant::Make(CWNGShiki& r, double a, double b) {
    root = &r;
    const CPlantSegment& trunk = GetTrunk();
    r.SetVolume(BoxTo(CVector(b, a, a / trunk.GetFrequency())));
    r.setFlag(CPlantSegment::kTrunk);
    // A bare root gets the trunk's own pieces first: the branches grow from
    // the last of them.
    if (!r.getChldBody())
        GrowPieces(trunk, r, r.GetDirection(), CVector(b, 0.0, a / trunk.GetFrequency()), CPlantSegment::kTrunk,
                   trunk.GetFrequency());
    MakeFrame(r);
}

void CPlant::MakeFrame(CWNGShiki& node) {
    if (Generation(node, this) > frequency) return;
    part[GetIndexOf(node.getFlag())].MakeFrame(node);
    // The segment ends below this node (taken before any of them grows).
    const CWNGArray<CWNGShiki> below(&node, WNGKind::kShiki);
    std::vector<CWNGShiki*> ends;
    for (int i = 0; i < below.count; ++i) {
        CWNGShiki* c = below.items[i];
        if (c && c != &node && !HasSegmentChild(*c)) ends.push_back(c);
    }
    for (CWNGShiki* c : ends) MakeFrame(*c);
}
