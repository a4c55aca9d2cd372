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

class CEye;
class CPlane;
class CSpherical;
class CWNGDrawing;
class CWNGFace;
class CWNGShiki;
class CWNGVertex;
struct XY;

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
    // CoverTornBody, then every cover loop not parallel to the first goes to
    // a face of its own, and the largest parallel loop becomes the outer one.
    CWNGFace* CoverTornBody2();

    // Makers (construction/).  Every node is grown through the factory
    // slots; a maker that refuses or throws leaves the body as it was
    // (allocation failures throw SolidText::kNoMemory as a CString).
    // A face over existing vertices (repeats of the last or the first vertex
    // are dropped).
    CWNGFace* makePolygon(int count, CWNGVertex* const* vertices);
    // A face over new vertices at the points; null when they span no area.
    CWNGFace* makePolygon(int count, const CVector* points);
    // An arc (or a sector with mode 18) of steps + 1 points on a circle of
    // frame; null when it would reach round the full turn.
    CWNGFace* makeRegularPolygonByA(const CCoodinate& frame, double radius, double step, int steps, unsigned char mode);
    // A regular polygon of `divisions` corners (mode 16), or |steps| + 1
    // points of it turning by the sign of steps (mode 18: a sector).
    CWNGFace* makeRegularPolygonByF(const CCoodinate& frame, double radius, int divisions, int steps, unsigned char mode);
    // A stadium outline: half circles of radius about both centres joined
    // by straight edges, in the plane of normal; quarters points per quarter.
    CWNGFace* makeOval(const CVector& normal, const CVector& first, const CVector& second, double radius, int quarters);
    // The face through four points: one face, two triangles of a bow-tie,
    // a triangle, or four triangles round the centroid when the points are
    // not coplanar.  The first face made, or null.
    CWNGFace* makeTwistedFace(CVector points[4]);
    // Side triangles from the first face's outer loop to apex (behind it).
    void MakePyramid(const CVector& apex);
    // Replaces face by triangles to apex; triangles lying in the plane of
    // the face across their base merge into it.
    void MakePyramid(CWNGFace* face, const CVector& apex);
    // Moves face of this body onto plane target (joined by side faces),
    // then fuses, condenses and re-evaluates the body.
    void ExtrudeFace(const CCoodinate& target, CWNGFace* face);
    // Closes the open sheet with a cover and extrudes that cover to top.
    int makePrism(const CCoodinate& top);
    // The solid swept by the profile (distance from the z axis, height) of
    // this body's frame: a closed turn of `divisions` steps for step 0, else
    // `divisions` steps of step degrees.  1 built, 0 refused.
    int MakeRevolution(int count, const XY* profile, int divisions, double step);
    // Replaces the body by a geodesic polyhedron of radius about its frame's
    // origin: base type 1 a cap of five base faces, 3 all but the bottom
    // cap, other values the whole icosahedron, each base face divided into
    // frequency^2 triangles; option 1 condenses (partnering the edges).
    void MakeAlternateGiodesicPolyhedron(double radius, unsigned short frequency, unsigned char base, int option);
    // A grid face over the rectangle lower-upper of frame, grown one grid
    // cell and snapped to the grid, carrying its axis hatches.
    CWNGFace* MakeMeshFace(const CCoodinate& frame, const XY& lower, const XY& upper);

    // Shaping (shaping/).
    // The silhouette of body seen from this body's frame (mode 1 along its
    // z axis, else from its origin): unlinked faces in a ring whose loops
    // hold copies (in this body's vertex list) of the rim vertices.
    CWNGFace* GetSilhouetteFace(CWNGBody* body, int mode);
    // Adds the parallel silhouette faces of every body in node.
    void makeSilhouetteBody(CWNGFoundation* node);
    // Rounds face frames (origins to a, axes to b) and vertices (to a).
    void RoundBy(double a, double b);
    // Moves frame, face planes and vertices by d; recomputes the boxes.
    void moveBody(const CVector& d);
    // Snaps every vertex onto the planes of the faces around it.
    void Normalization();

    // Clipping bodies (solid/visibility/clipping_body.cpp): a body of bare
    // planes whose z axes point outwards; the region is the inside of every
    // plane whose flag lacks bit 0x10.  Plane flags: 2 left, 3 right,
    // 4 lower, 5 upper, 8 far or back, 9 near or front, 64 prism side.
    // The viewing volume of eye: the far plane for a sky eye, else the
    // left, right, lower, upper and near planes.  The faces held before are
    // deleted.
    void createClippingBody(const CEye* eye);
    // The prism of the given depth behind the polygon of the first face
    // (first loop counter-clockwise about the face normal).
    void createClippingBody(double depth);
    // A new clipping body enclosing this body: a prism behind a rectangle
    // in the plane of the first face.
    CWNGBody* makeClippingTube() const;
    // 1 on a plane, 2 wholly outside one, 6 crossing, 4 inside; the planes
    // that cross the face lose bit 0x20.
    int ClippingBoxCheckOn(CWNGFace* face);
    // Cuts face and its sibling faces along the crossing planes of the last
    // check, keeping the inside pieces.
    void ClippingBoxCutBack(CWNGFace* face);
    // Clips the segment in place: 0 unchanged, 20 outside, else 0x10 with
    // bit 0x01 (a moved) and 0x02 (b moved).
    int ClippingBoxCutBack(CVector* a, CVector* b) const;
    // 0 strictly inside every plane, else 20.
    int ClippingBoxCutBack(const CVector& p) const;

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
