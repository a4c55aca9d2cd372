// CWNGFace: a planar face of a body (kind 0x800), holding its loops.
//
// The face's plane is a frame whose z axis is the face normal.  A face owns
// its canvas figure (a CWNGDrawing of kind 0x887, not a tree child): the
// face deletes it, SetDrawing hands the previous canvas to the caller, and
// the canvas records its face so that it can be detached from either side.
// A canvas belongs to one face at a time.
#pragma once

#include "solid/coordinate_frame.h"
#include "solid/plane.h"
#include "solid/solid_export.h"
#include "solid/volume_box.h"
#include "solid/wng_foundation.h"

class CWNGBody;
class CWNGDrawing;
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

protected:
    CPlane plane;
    CVolume volume;
    double area;
    CWNGDrawing* drawing;

private:
    friend class CWNGDrawing;
    // Forgets the canvas without touching it (the canvas is going away).
    void ForgetDrawing(const CWNGDrawing* d);
};
