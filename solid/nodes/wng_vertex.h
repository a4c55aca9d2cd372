// CWNGVertex: a point of a body (kind 0x100).
//
// The vertices of a body do not hang in the face tree: each body owns a
// separate vertex tree under a vertex root (a CWNGVertex whose `body` link
// names the body).  Leaves are the vertices edges start at; a vertex with
// children is a container (the root, or a group of vertices).  The `body`
// and `edge` links are never owned.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/geometry/vector3.h"
#include "solid/nodes/wng_foundation.h"

class CCoodinate;
class CLine;
class CPlane;
class CWNGBody;
class CWNGEdge;

class SOLIDCORE_API CWNGVertex : public CWNGFoundation {
public:
    static unsigned short GetIdentifyCode();

    CWNGVertex();  // at the origin
    // Both of these round every coordinate to the vector tolerance.
    explicit CWNGVertex(const CVector& p);
    CWNGVertex(double x, double y, double z);
    // A vertex root for body (position zero).
    explicit CWNGVertex(CWNGBody& owner);
    // Copies the position as it is; body and edge null, flag 0x100; the
    // children (all vertices below a root) are copied as well.
    CWNGVertex(const CWNGVertex& other);
    ~CWNGVertex() override;
    CWNGVertex* copy() const override;

    // Navigation.
    CWNGVertex* getForeVertex() const;
    CWNGVertex* getBackVertex() const;
    CWNGVertex* getChldVertex() const;
    CWNGVertex* getPrntVertex() const;
    // The parent's first child, or this node when it has no parent.
    CWNGVertex* getEldrVertex() const;

    const CVector& GetPosition() const { return position; }
    void SetPosition(const CVector& p) { position = p; }  // not rounded
    // Adds d to every leaf below (this node when it is a leaf).
    void moveVertex(const CVector& d);
    // Every leaf from frame into world coordinates (dir 1) or back (else).
    void translateVertex(const CCoodinate& frame, int dir);
    // A leaf: the plane position code of its point (1 on, 2 in front,
    // 4 behind), also stored in its flag.  A container: 1 when all leaves
    // are on the plane, 6 when both sides occur, else the side that occurs.
    int checkVrtx(const CPlane& plane);
    CWNGEdge* getEdge() const { return edge; }
    void setEdge(CWNGEdge* e) { edge = e; }
    CWNGBody* getBody() const { return body; }
    void setBody(CWNGBody* b) { body = b; }

    // Over the leaves below this node (this node when it is a leaf).
    using CWNGFoundation::InitializeFlag;
    using CWNGFoundation::InitializeFlagNumbering;
    using CWNGFoundation::MakeListOfPosterity;
    void InitializeFlag(int value);
    int InitializeFlagNumbering(int first);
    using CWNGFoundation::countPosterity;
    int countPosterity() const;  // number of leaves (1 for a leaf)
    CWNGFoundation** MakeListOfPosterity(CWNGFoundation** out = nullptr);
    const CWNGFoundation** MakeListOfPosterity(const CWNGFoundation** out = nullptr) const;

    // A leaf vertex of this one's class at p (a copy made through the copy
    // slot when this vertex is a leaf, else a plain vertex); not linked.
    CWNGVertex* MakeSimilarVertex(const CVector& p) const;

    // On the group vertex of a cutting-point list: moves point here, sorted
    // by its parameter along line (held meanwhile in a child vertex
    // (0, 0, t)); the first point becomes line's origin.
    void ArrangeCuttingPointArrey(CLine& line, CWNGVertex* point);

protected:
    CVector position;
    CWNGBody* body;
    CWNGEdge* edge;
};
