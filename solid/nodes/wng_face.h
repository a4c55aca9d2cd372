// CWNGFace: a planar face of a body (kind 0x800), holding its loops.
//
// The face's plane is a frame whose z axis is the face normal.  A face owns
// its canvas figure (a CWNGDrawing of kind 0x887, not a tree child): the
// face deletes it, SetDrawing hands the previous canvas to the caller, and
// the canvas records its face so that it can be detached from either side.
// A canvas belongs to one face at a time.
#pragma once

#include "solid/geometry/coordinate_frame.h"
#include "solid/geometry/plane.h"
#include "solid/base/solid_export.h"
#include "solid/geometry/volume_box.h"
#include "solid/nodes/wng_foundation.h"

class CLine;
class CWNGBody;
class CWNGDrawing;
class CWNGEdge;
class CWNGLoop;
class CWNGVertex;

class SOLIDCORE_API CWNGFace : public CWNGFoundation {
public:
    static unsigned short GetIdentifyCode();

    CWNGFace();  // default plane frame
    explicit CWNGFace(const CCoodinate& frame);
    // Copies plane, box and area and the loops (edges without vertices);
    // no canvas, flag 0.
    CWNGFace(const CWNGFace& other);
    // Deletes the canvas first.
    ~CWNGFace() override;
    CWNGFace* copy() const override;  // DupObject

    // Factory slots.
    virtual CWNGFace* NewObject(const CCoodinate& frame) const;
    virtual CWNGFace* NewObject() const;
    virtual CWNGFace* DupObject() const;
    // A new empty loop appended as the last loop of this face.
    virtual CWNGLoop* AddObject();
    virtual CWNGDrawing* MakeDrawing(unsigned short kind) const;
    // A new empty canvas attached to this face; the previous canvas goes to
    // *old when old is given, else it is deleted.
    virtual CWNGDrawing* MakeDrawing(CWNGDrawing** old);

    // Navigation.
    CWNGLoop* getChldLoop() const;
    CWNGBody* getPrntBody() const;
    CWNGFace* getForeFace() const;
    CWNGFace* getBackFace() const;
    CWNGFace* getEldrFace() const;

    const CPlane& GetPlane() const { return plane; }
    void SetPlane(const CPlane& p);
    const CVolume& GetVolume() const { return volume; }
    void SetVolume(const CVolume& v) { volume = v; }
    void UnionVolume(const CVolume& v) { volume.Union(v); }
    double GetArea() const { return area; }
    void SetArea(double a) { area = a; }
    void SetArea();  // stores CaliculateArea
    // 1 when v . normal > 1e-6, else 2.
    int checkVisibility(const CVector& v) const;
    // The plane from the first loop: origin at its first vertex, z along its
    // stored normal, x along x (or along the first edge when x is shorter
    // than the setting tolerance).  Nothing without loops.
    void setCoodinate(CVector x = CVector());
    // Points every start vertex's edge link at an edge starting there.
    void setTempoEdge();

    CWNGDrawing* GetDrawing() const { return drawing; }
    // Attaches d as this face's canvas (a figure that is not a canvas is
    // wrapped into a new one first) and returns the canvas attached before,
    // which the caller then owns; with d null only detaches.  Returns null
    // and changes nothing when d is already attached here.
    CWNGDrawing* SetDrawing(CWNGDrawing* d);
    // A copy of this face (and of its canvas when withCanvas is 1) whose
    // edges start at new vertices of their own appended to root.
    CWNGFace* MakeClone(CWNGVertex* root, int withCanvas);
    // The face's outline in the plane of frame: an annulus of its loops (the
    // first loop the outer rim), reversed for a face seen from behind; null
    // for a face seen edge-on, or from behind unless keep_back is 1.
    CWNGDrawing* MakeSilhouette(const CCoodinate& frame, int with_information, int keep_back);
    // The parts of figure f inside (a = 1) or outside (a = 2) this face's
    // outline; b = 2 leaves polylines along the outline out.
    CWNGDrawing* SelectDrawing(CWNGDrawing* f, int a, int b);
    // Appends the figure to this face's canvas (made when missing), or to
    // the canvas member of that name (made when missing); returns it.
    CWNGDrawing* SetNewDrawingGroup(CWNGDrawing* figure, const CString& name);
    // Moves this face to the end of body's faces, giving every edge a copy
    // of its start vertex in body's vertex tree.
    void IsTransferedTo(CWNGBody* body);

    // Measurements.
    void SetMinMaxBox(int deep);
    double CaliculateArea() const;
    // The loop of the largest world x-y area among the loops whose normal z
    // has the given sign (0: all); null when none has a positive area.
    CWNGLoop* getMaximumLoop(int sign) const;
    double GetCapacity(const CCoodinate& k) const;

    // Condensing and fusion.
    int Condense(CWNGFace* other);
    int CheckSameCoodinateFace(int group);
    void FusionSameCoodinateFace();
    void FusionSameVectorEdge();
    void Restruct(CWNGBody* body, double tolerance);

    // Construction helpers.
    // A rectangle w x h centred at (cx, cy) of this face's plane frame,
    // added as a new loop (vertices in the body's vertex tree; the face
    // must belong to a body).  Counter-clockwise from the upper right.
    CWNGLoop* makeSquereLoop(double w, double h, double cx, double cy);
    // The same with the lower left corner at the frame origin.
    CWNGLoop* makeSquereLoop(double w, double h);
    // Closes the open edge of this face's body with a new triangle face
    // (edge end, edge start, apex); null when the apex is not a vertex of
    // the body or the edge is not an open edge of it.
    CWNGFace* AddTriangle(CWNGVertex* apex, CWNGEdge* edge);
    // The projection of this face onto the x-y plane of frame (mode 4:
    // along the face normal, else perpendicular), a new face not linked into
    // a body whose vertices are appended to root; null unless the face
    // turns towards frame's z axis.
    CWNGFace* MakeSilhouetteFace(const CCoodinate& frame, CWNGVertex& root, int mode);
    // A two-point polyline along line over the extent of the outer loop,
    // stretched about its middle by ratio, in the coordinates of frame.
    CWNGDrawing* MakeDrawingOfDiameter(const CLine& line, const CCoodinate& frame, double ratio);
    // Hatch segments parallel to direction, pitch apart, clipped to the
    // face, in the face's frame (the segment through origin is named
    // "中央"); null when none remains.
    CWNGDrawing* makeHatch(const XY& origin, const XY& direction, double pitch, int mode);

    // Position checks against the plane of this face and division by it.
    // Position codes: 1 on the plane, 2 in front, 4 behind, 6 both sides.
    // Every edge of loop gets the code of its start vertex.
    void checkVertexIn(CWNGLoop* loop);
    // The code of other against this face's plane; marks other's edges.
    int CheckFace(CWNGFace* other);
    // Combines the vertex codes already set (CWNGBody::CheckVrtxInBody)
    // into edge, loop and face codes; returns the face's.
    int CheckFaceInBody();
    // Divides other by this face's plane when it crosses it and hands the
    // parts of other's canvas to the pieces whose code is keep (6: all).
    void CutFaceOf(CWNGFace* other, int keep);
    // Divides other by this face's plane until no piece crosses it; the
    // pieces are inserted before other in its ring and carry flag 1.
    void DivideFace(CWNGFace* other);
    // One division of other along the line where the planes meet.
    void Divide(CWNGFace* other);
    // Cuts the loop of f and e between their start vertices; the ring
    // holding the cut's second edge becomes the loop of a new face,
    // inserted before this face and returned.
    CWNGFace* DivideLoop(CWNGEdge* f, CWNGEdge* e);
    // Joins the two loops of f and e by a cut between their start vertices.
    void FusionLoop(CWNGEdge* f, CWNGEdge* e);
    // A pair of partner edges (visibility 2) between the start vertices of
    // *p and *q; on return *p holds the one starting at q's start and *q
    // the one starting at p's start.
    void MakeCuttingEdge(CWNGEdge** p, CWNGEdge** q);
    // The points where this face's plane meets other's boundary (crossing
    // edges are split, the new vertices go to list), sorted along the line
    // of the two planes under a new group vertex appended to list.
    CWNGVertex* MakeCuttingPointArrey(CWNGFace* other, CWNGVertex* list);

    // Intersections with planes and faces.
    // Appends to list the pieces of the line where plane cuts this face
    // that lie inside the face, drawn in plane's frame.
    void MakeIntersectionListSub(CWNGDrawing* list, const CPlane& p);
    // The line where p cuts this face's plane, anchored on the face.
    CLine GetIntersection(const CPlane& p);
    // The segments where other cuts this face, in other's frame; null when
    // the faces do not cross.
    CWNGDrawing* MakeIntersection(CWNGFace* other);
    // A figure group of the canvas standing for node's path (made when
    // missing).
    CWNGDrawing* SearchStoreDrawingGroup(const CWNGFoundation* node, const CString& name);

    // Turns the face over: loops reversed, normals negated, frame turned
    // half a turn about its y axis.  Partner links stay valid.
    void ReverseFace();
    // Moves the face onto plane target and joins it to its former place by
    // side faces (within its body).
    void ExtrudeFace(const CCoodinate& target);

    // A new loop of count points on the circle of radius about this face's
    // plane frame, step radians apart (counter-clockwise whatever the sign
    // of step); mode 18 adds the centre as first point (a sector).
    void makeRegularPolygon(double radius, double step, int count, unsigned char mode);
    // Replaces the canvas by this face's outline in its own plane and
    // deletes the loops (a silhouette face becomes a figure).
    void translateSilhouetteFigure();

protected:
    CPlane plane;
    CVolume volume;
    double area;
    CWNGDrawing* drawing;

private:
    friend class CWNGDrawing;
    // Forgets the canvas without touching it (the canvas is going away).
    void ForgetDrawing(const CWNGDrawing* d);
    // The canvas of this face, made when there is none.
    CWNGDrawing* CanvasOrNew();
    // The figure group called name among the children of holder, made and
    // attached when there is none.
    static CWNGDrawing* NamedGroupIn(CWNGDrawing* holder, const CString& name);
};
