// CWNGBody: a body of faces (kind 0x1000).
//
// A body owns its faces (tree children) and its vertex tree (pVertex, never
// null while the body lives; its `body` link names this body).  Condition
// word: bit 0 evaluated, bit 1 closed, bit 2 not convex (1 open, 3 closed
// and convex, 7 closed and not convex; 0 not evaluated).
#pragma once

#include "solid/geometry/coordinate_frame.h"
#include "solid/base/solid_export.h"
#include "solid/geometry/volume_box.h"
#include "solid/nodes/wng_foundation.h"

class CPlane;
class CSpherical;
class CWNGDrawing;
class CWNGFace;
class CWNGShiki;
class CWNGVertex;

class SOLIDCORE_API CWNGBody : public CWNGFoundation {
public:
    // Condition bits.
    static constexpr unsigned short kEvaluated = 0x1;
    static constexpr unsigned short kClosed = 0x2;
    static constexpr unsigned short kNotConvex = 0x4;

    static unsigned short GetIdentifyCode();

    CWNGBody();  // world frame
    explicit CWNGBody(const CCoodinate& frame);
    // Copies frame, box, condition, type, group and flag; the faces, loops
    // and edges come with the tree part.  mode >= 0 rebuilds the vertex tree
    // and the edge links (shared vertices and partners as in other); mode > 0
    // also copies every face's canvas; a negative mode leaves the edges
    // without vertices.
    CWNGBody(const CWNGBody& other, int mode = 1);
    // Deletes the vertex tree first.
    ~CWNGBody() override;
    CWNGBody* copy() const override;  // DupObject(1)
    void GetMinMaxBoxOf(const CCoodinate& frame, CVector* min, CVector* max) const override;
    // Boolean dispatch: this body as the first operand hands over to
    // other's BooleanReverse; as the second operand it runs the boolean of
    // first with this body (a group first operand gets a copy of this body
    // wrapped in a temporary group).
    CWNGFoundation* BooleanOperation(Boolean kind, CWNGFoundation* other, int option) override;
    CWNGFoundation* BooleanReverse(Boolean kind, CWNGShiki* first, int option) override;
    CWNGFoundation* BooleanReverse(Boolean kind, CWNGBody* first, int option) override;

    // Factory slots.
    virtual CWNGBody* NewObject(const CCoodinate& frame) const;
    virtual CWNGBody* NewObject() const;
    virtual CWNGBody* DupObject(int mode = 1) const;
    virtual CWNGShiki* MakeShiki(const CCoodinate& frame) const;
    virtual CWNGShiki* MakeShiki() const;
    // A new empty face appended as the last face of this body.
    virtual CWNGFace* AddObject(const CCoodinate& frame);
    virtual CWNGFace* AddObject();
    virtual CWNGDrawing* MakeDrawing(unsigned short kind) const;

    // Navigation.
    CWNGFace* getChldFace() const;
    CWNGShiki* getPrntShiki() const;
    CWNGBody* getForeBody() const;
    CWNGBody* getBackBody() const;
    CWNGBody* getEldrBody() const;

    unsigned short GetCondition() const { return condition; }
    void SetCondition(unsigned short c) { condition = c; }
    void ResetCondition() { condition = 0; }
    // Evaluates and stores the condition word (1, 3 or 7) and returns it.
    unsigned short SetCondition();
    short GetType() const { return type; }
    void SetType(short t) { type = t; }
    void ResetType() { type = 0; }
    int GetGroup() const { return group; }
    void SetGroup(int g) { group = g; }

    CWNGVertex* getpVertex() const { return pVertex; }
    // Installs root as the vertex root (a new empty one when root is null)
    // and returns the previous root, which the caller then owns.
    CWNGVertex* setpVertex(CWNGVertex* root);
    void translateVertexIntoWorld();
    void translateVertexIntoThis();
    const CVector& GetOrigin() const { return frame.GetOrigin(); }
    void SetOrigin(const CVector& o) { frame.setOrigin(o); }
    const CCoodinate& GetDirection() const { return frame; }
    void SetDirection(const CCoodinate& f) { frame = f; }
    const CVolume& GetVolume() const { return volume; }
    void SetVolume(const CVolume& v) { volume = v; }
    void UnionVolume(const CVolume& v) { volume.Union(v); }

    // Measurements.
    void SetMinMaxBox(int deep);
    // The volume; the stored box must be current.
    double GetCapacity() const;

    // Regularisation.
    int RegularizeBody();
    int RegularizeVertex();
    int RegularizeEdge();
    int RegularizeLoop();
    int RegularizeFace();

    // Condensing: merges vertices closer than 0.001 on every axis, drops
    // degenerate edges, loops and faces, pairs edges (dividing a longer edge
    // where a shorter opposite one ends inside it) and re-evaluates the
    // condition word.  Nothing happens to a body without faces.
    void Condense();
    void CondenseEdge();  // DeleteEdge, DeleteLoop, DeleteFace
    void DeleteVertex();  // vertices no edge starts or ends at
    int DeleteEdge();     // zero-length edges (start vertex = successor's)
    int DeleteLoop();     // loops of two edges or fewer
    int DeleteFace();     // faces without loops
    // A new body (not linked) with the faces not connected to the first
    // face, which this body gives up; null when all are connected.
    CWNGBody* SeparateUnconnectedFace();
    // Regroups the faces by the mirrored information records of their
    // canvases: this body keeps the group of its first face, each further
    // group goes to a new body placed before it in its parent's ring.  A
    // body without a parent is left as it is.
    void Restruct();
    // Deletes edges without partner or whose vector rounds to zero, then
    // empty loops and faces.
    void DeleteZeroEdge(double tolerance);
    // Makes the edges around each vertex (partner by partner) share it.
    void Cohesion();
    // Fuses neighbouring coplanar faces into one face.
    void FusionSameCoodinateFace();
    // Joins runs of collinear edges; deletes faces left without loops.
    void FusionSameVectorEdge();

    // Booleans.  The result is a new group (MakeShiki) owned by the caller,
    // or null when the operands are not accepted: other must be closed, and
    // for a union this body too (stored condition words and boxes are read).
    // A non-zero condense option condenses the result.
    CWNGShiki* MakeBoolean(Boolean kind, CWNGBody* other, int condense);
    // The result for bodies that do not interact: a union holds copies of
    // both, a difference a copy of this body, an intersection nothing.
    CWNGShiki* SetBooleanNoEffect(Boolean kind, CWNGBody* other);
    // The part of face inside (kind 1) or outside (kind 2) this body, as a
    // figure in the face's plane frame; null when nothing remains.  mode 1
    // counts this body's faces lying in the plane with the face's
    // orientation as part of the body, mode 0 none.
    CWNGDrawing* GetSectionWithBoolean(Boolean kind, CWNGFace* face, int mode, unsigned short* status);
    // Every polygon and annulus of figure (in plane's frame) as a new face
    // of this body; the first face made, or null.
    CWNGFace* TranslateIntoFace(CWNGDrawing* figure, const CPlane& plane);
    // Merges coplanar faces of the body into single faces.
    void UnitedFace();
    // Turns every face over.
    void ReverseBody();
    // The body with figure, seen in frame, imprinted on its faces.
    CWNGShiki* GetBooleanWithProjection(Boolean kind, const CCoodinate& frame, CWNGDrawing* figure);

    // Scaling: p -> (p - centre) / scale for the vertices and face origins
    // (Restorize: the inverse); nothing when |scale| is below 5 figure
    // units.  Boxes are not updated.
    void Normalize(double scale, const CVector& centre);
    void Restorize(double scale, const CVector& centre);

    // Position of the body against a plane: the combined code of its
    // vertices (1 on, 2 in front, 4 behind, 6 both sides; 1 without
    // vertices), also written into the vertex flags.
    int CheckVrtxInBody(const CPlane& plane);
    // Reserved: does nothing and returns null.
    CWNGBody* divideBody(const CCoodinate& frame);

    // Sections.  Inclusion bits: 1 faces lying in the plane and facing
    // along its normal count as section, 2 those facing against it.
    // The figure where plane cuts the body, in plane's frame; null when the
    // body has no faces or nothing lies in the plane.
    CWNGDrawing* MakeCrossSection(const CPlane& plane, int inclusion, int unused);
    CWNGDrawing* MakeInclusionList(const CPlane& plane, int inclusion);
    CWNGDrawing* MakeIntersectionList(const CPlane& plane);
    // A new body (in plane's frame, named like this one) holding the
    // section as faces.
    CWNGBody* MakeCrossSectionFace(const CPlane& plane, int inclusion);

    // Silhouettes seen along frame's z axis.
    CWNGDrawing* MakeSilhouette(const CCoodinate& frame, int near_cut);
    CWNGBody* MakeSilhouetteFace(const CCoodinate& frame, int near_cut);
    // The part of the body facing frame's z axis, extruded down to frame's
    // x-y plane, as a group of bodies.
    CWNGShiki* MakeSilhouetteTube(const CCoodinate& frame);
    // The body seen from the origin of frame, projected onto the unit
    // sphere about it in frame's axes (solid/sphere/): a new null-terminated
    // list (release with operator delete) of outlines (each released with
    // delete[]), each an array of great arcs closed by an empty figure.  A
    // convex body gives its silhouette, another closed body one outline per
    // loop of every face turned towards the origin; an open body none.
    // Sets the face flags (1 facing, -1 turned away, 0 edge-on) and, for a
    // convex body, the edge flags.
    CSpherical** ProjectOnSpherical(const CCoodinate& frame);
    int ProjectConvexOnSpherical(const CCoodinate& frame, CSpherical** list);
    int ProjectConcaveOnSpherical(const CCoodinate& frame, CSpherical** list);
    // A new face closing the open boundary of the body (one loop per hole);
    // null when there is none.
    CWNGFace* CoverTornBody();
    // A group holding one body per face; null for at most one face.
    CWNGShiki* DeconstructBody();

protected:
    int CondenseVertex();
    void CondenseLoop();

    CCoodinate frame;
    CVolume volume;
    unsigned short condition;
    short type;
    int group;
    CWNGVertex* pVertex;

private:
    void ConstructVertex(const CWNGBody& source);
    void CopyDrawing(const CWNGBody& source);
    // One round of Restruct: splits off the group of faces connected to the
    // first face by mirrored canvas records; the rest goes to a new body
    // before this one, which is returned (null when nothing is left).
    CWNGBody* RestructRound();
};
