// COmniVector: one shared set of unit vectors spread evenly over the sphere,
// the sampling directions of the plants' light measure.
//
// For a division n the set holds 10 n^2 + 2 vectors: the 12 vertex
// directions of the icosahedron, then the points dividing its edges, then
// those inside its faces, as for a geodesic polyhedron of frequency n on the
// unit sphere.  The initial division is 1 (the 12 vertices); a plant sets 4.
//
// Unique() is a function-local static made on first use and destroyed at
// program end.  Like the engine's tolerance statics it is shared by the
// whole process and not guarded against use from several threads.
#pragma once

#include "solid/base/engine_arrays.h"
#include "solid/base/solid_export.h"
#include "solid/geometry/vector3.h"

class SOLIDCORE_API COmniVector {
public:
    static COmniVector& Unique();

    COmniVector(const COmniVector&) = delete;
    COmniVector& operator=(const COmniVector&) = delete;
    virtual ~COmniVector();

    const CDynamic1D<CVector>& Get() const { return vectors; }
    const CVector& operator[](int i) const { return vectors[i]; }
    int GetDivision() const { return division; }
    // Refills the set for division n; nothing when n is the current division
    // or lies outside 1 .. the geodesic limit.
    void SetDivision(int n);

private:
    COmniVector();

    CDynamic1D<CVector> vectors;
    int division;
};
