// The points dividing the icosahedron's edges and faces.
#include "solid/construction/geodesic_points.h"

#include <new>

#include "solid/base/engine_exception.h"
#include "solid/construction/icosahedron.h"
#include "solid/geometry/vector3.h"

namespace Giodesic {

namespace {

// Places points on a sphere by weighting the corner vectors of an icosahedron edge or face, then
// scaling the sum to unit length and to the radius. Both functions check the frequency before
// allocating, and write the real count only after the array is filled, so a null result or a
// failed allocation leaves a count of zero. Points follow the order of the edge and face tables,
// so callers can find them by index.
CVector* NewPoints(int n) {
    try {
        return new CVector[static_cast<std::size_t>(n)];
    } catch (const std::bad_alloc&) {
        ThrowNoMemory();
    }
}

}  // namespace

CVector* GetVertexOnEdge(int frequency, double radius, int* count) {
    if (count) *count = 0;
    const int N = frequency;
    if (N <= 1 || N > kMaxFrequency) return nullptr;
    // N = 3 gives 61: two points on each of the 30 edges and one spare entry.
    const int n = 30 * N - 29;
    CVector* points = NewPoints(n);
    int k = 0;
    for (int e = 1; e <= icosahedron::kEdges; ++e) {
        const CVector& a = icosahedron::Vertex(icosahedron::EdgeStart(e));
        const CVector& b = icosahedron::Vertex(icosahedron::EdgeEnd(e));
        for (int i = 1; i <= N - 1; ++i)
            points[k++] = (a * (static_cast<double>(N - i) / N) + b * (static_cast<double>(i) / N)).GetUnit() * radius;
    }
    // points[k] stays the zero vector.
    if (count) *count = n;
    return points;
}

CVector* GetVertexOnFace(int frequency, double radius, int* count) {
    if (count) *count = 0;
    const int N = frequency;
    if (N <= 2 || N > kMaxFrequency) return nullptr;
    // N = 4 gives 60, three per face, at (i, j) = (1, 1), (1, 2) and (2, 1).
    const int n = 20 * (N - 2) * (N - 1) / 2;
    CVector* points = NewPoints(n);
    int k = 0;
    for (int f = 0; f < icosahedron::kFaces; ++f) {
        const CVector& a = icosahedron::Vertex(icosahedron::FaceCorner(f, 0));
        const CVector& b = icosahedron::Vertex(icosahedron::FaceCorner(f, 1));
        const CVector& c = icosahedron::Vertex(icosahedron::FaceCorner(f, 2));
        for (int i = 1; i <= N - 2; ++i)
            for (int j = 1; j <= N - 1 - i; ++j)
                points[k++] = (a * (N - i - j) + b * i + c * j).GetUnit() * radius;
    }
    if (count) *count = n;
    return points;
}

}  // namespace Giodesic
