// CWNGLoop: a closed ring of edges of a face (kind 0x400).  The first loop
// of a face is its outer boundary, the others are holes.  The loop keeps its
// box, unit normal and edge count; callers refresh them after changes.
#pragma once

#include "solid/base/solid_export.h"
#include "solid/geometry/vector3.h"
#include "solid/geometry/volume_box.h"
#include "solid/nodes/wng_foundation.h"

class CCoodinate;
class CLine;
class CWNGDrawing;
class CWNGEdge;
class CWNGFace;
class CWNGVertex;

class SOLIDCORE_API CWNGLoop : public CWNGFoundation {
public:
    static unsigned short GetIdentifyCode();

    CWNGLoop();
    // Copies box, normal, edge count and flag; the edges are copied without
    // vertices and partners.
    CWNGLoop(const CWNGLoop& other);
    ~CWNGLoop() override;
    CWNGLoop* copy() const override;  // DupObject

    // Factory slots.
    virtual CWNGLoop* NewObject() const;
    virtual CWNGLoop* DupObject() const;
    // A new edge starting at v, appended as the last edge of this loop.
    virtual CWNGEdge* AddObject(CWNGVertex* v);
    virtual CWNGDrawing* MakeDrawing(unsigned short kind) const;

    // Navigation.
    CWNGLoop* getForeLoop() const;
    CWNGLoop* getBackLoop() const;
    CWNGLoop* getEldrLoop() const;
    CWNGEdge* getChldEdge() const;
    CWNGFace* getPrntFace() const;

    int GetVertexSize() const { return vertexSize; }
    void CheckVertexSize();  // vertexSize := number of edges
    const CVector& GetNormal() const { return normal; }
    void setNormal(const CVector& n) { normal = n; }  // stored as it is
    // Computes the unit normal from the vertices; 1 when the loop is not
    // degenerate, else 0 (the zero vector is stored).
    int setNormal();
    const CVolume& GetVolume() const { return volume; }
    void SetVolume(const CVolume& v) { volume = v; }
    void UnionVolume(const CVolume& v) { volume.Union(v); }
    // The box of the start vertices of the edges.
    void SetMinMaxBox();

    // Area enclosed in the world x-y projection (non-negative).
    double GetArea() const;
    // The same in the x-y plane of frame.
    double GetArea(const CCoodinate& frame) const;
    // The smallest and largest parameter of the vertices along line.
    void GetDiameter(const CLine& line, double* tMin, double* tMax) const;
    // This loop's part of a body volume, in the frame k2 a face builds.
    double GetCapacity(const CCoodinate& k2) const;

    // Pairs every edge of this loop with every edge of other: 1 when nothing
    // changed, 0 when an edge was divided (the scan stops there).
    int Condense(CWNGLoop* other);
    // The loop's outline in the plane of frame: a polygon of its start
    // vertices; with with_information 1 each point records its edge.
    CWNGDrawing* MakeSilhouette(const CCoodinate& frame, int with_information) const;
    // Joins runs of collinear edges into single edges.
    void FusionSameVectorEdge();
    // Appends count points on the circle of radius about frame, step radians
    // apart, as new vertices of the owning body; a negative step leaves the
    // loop counter-clockwise, starting at the last point.
    void setPointOnRound(const CCoodinate& frame, double radius, double step, int count);

    // Position codes (1 on a plane, 2 in front, 4 behind, 6 both sides).
    // The combined code of the edge flags; stored in the loop's flag.
    int checkLoop();
    // Computes the edge codes from the vertex codes (CheckEdgeInBody) and
    // combines them; stored in the loop's flag.
    int CheckLoopInBody();

protected:
    CVolume volume;
    CVector normal;
    int vertexSize;
};
