// The shared sampling directions of the plants.
#include "solid/plants/omni_vector.h"

#include <memory>

#include "solid/construction/geodesic_points.h"
#include "solid/construction/icosahedron.h"

COmniVector& COmniVector::Unique() {
    static COmniVector unique;
    return unique;
}

COmniVector::COmniVector() : vectors(), division(0) { SetDivision(1); }

COmniVector::~COmniVector() = default;

void COmniVector::SetDivision(int n) {
    if (n == division || n < 1 || n > Giodesic::kMaxFrequency) return;
    // The edge points end with a zero vector that is no direction: only the
    // 30 (n - 1) points before it are taken.
    const int on_edges = 30 * (n - 1);
    const int on_faces = 10 * (n - 2) * (n - 1);
    const std::unique_ptr<CVector[]> edges(Giodesic::GetVertexOnEdge(n, 1.0, nullptr));
    const std::unique_ptr<CVector[]> faces(Giodesic::GetVertexOnFace(n, 1.0, nullptr));
    CDynamic1D<CVector> made(icosahedron::kVertices + on_edges + (n > 2 ? on_faces : 0));
    int k = 0;
    for (int i = 0; i < icosahedron::kVertices; ++i) made[k++] = icosahedron::Vertex(i);
    for (int i = 0; edges && i < on_edges; ++i) made[k++] = edges[i];
    for (int i = 0; faces && i < on_faces; ++i) made[k++] = faces[i];
    vectors = made;
    division = n;
}
