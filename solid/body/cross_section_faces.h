// Internal: the faces of a body with their boxes, so that the cross sections
// by many planes (a body boolean cuts the other body by the plane of every
// face near it) classify and walk only the faces a plane may meet.  A face
// whose vertex box lies wholly beyond the distance at which a point counts
// as lying in the plane makes no segment, has no edge in the plane and is
// read by nothing the section does but its own class, which the box tells;
// the section made through the table is the one made by walking every face.
#pragma once

#include <vector>

#include "solid/geometry/vector3.h"

class CPlane;
class CWNGBody;
class CWNGDrawing;
class CWNGFace;

namespace cross_section_faces {

class FaceTable {
public:
    // The faces of body in its order; the body must not change while the
    // table is used.
    explicit FaceTable(const CWNGBody* body);
    struct Entry {
        CWNGFace* face;
        CVector centre, half;  // the vertex box
    };
    const std::vector<Entry>& Entries() const { return entries_; }
    // The faces whose boxes the plane p may meet (within the distance at
    // which a point lies in it), in the body's order.
    void Meeting(const CPlane& p, std::vector<CWNGFace*>& out) const;

private:
    // A tree of boxes over the faces: each node's box holds those of the
    // faces below it (order_[first] .. order_[first + count]); a node with
    // no children is a leaf.
    struct Node {
        CVector centre, half;
        unsigned first, count;
        int left = -1, right = -1;
    };
    int Build(unsigned first, unsigned count);

    std::vector<Entry> entries_;
    std::vector<unsigned> order_;   // entries with a box, grouped by node
    std::vector<unsigned> always_;  // entries without a box: met by every plane
    std::vector<Node> nodes_;
};

// CWNGBody::MakeCrossSection of body by p, the faces taken from the table
// (null: every face walked).
CWNGDrawing* CrossSection(CWNGBody* body, const CPlane& p, int inclusion, const FaceTable* faces);

}  // namespace cross_section_faces
