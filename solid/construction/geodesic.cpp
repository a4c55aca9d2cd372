// Geodesic polyhedra: the icosahedron (or its top cap, or all but its
// bottom cap) with every base face divided into N^2 triangles whose corners
// lie on the sphere.  The dome roof of the conversion engine is built here.
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "solid/base/engine_exception.h"
#include "solid/construction/face_finishing.h"
#include "solid/construction/geodesic_points.h"
#include "solid/construction/icosahedron.h"
#include "solid/nodes/wng_body.h"
#include "solid/nodes/wng_face.h"
#include "solid/nodes/wng_loop.h"
#include "solid/nodes/wng_vertex.h"

namespace {

struct BaseSize {
    int vertices;
    int edges;
    int faces;
};

BaseSize SizeOf(unsigned char base) {
    if (base == 1) return {6, 10, 5};    // the cap around the top vertex
    if (base == 3) return {11, 25, 15};  // all but the bottom cap
    return {icosahedron::kVertices, icosahedron::kEdges, icosahedron::kFaces};
}

// The vertices of one polyhedron, by icosahedron corner, edge and face.
class GeodesicVertices {
public:
    GeodesicVertices(CWNGVertex* root, const CCoodinate& frame, double radius, int N, const BaseSize& size)
        : n_(N), corner_(icosahedron::kVertices, nullptr), edge_(icosahedron::kEdges + 1), face_(icosahedron::kFaces) {
        auto add = [&](const CVector& p) {
            CWNGVertex* v = new CWNGVertex(frame.translateIntoWorld(p));
            root->SetAsChild(v);
            return v;
        };
        for (int i = 0; i < size.vertices; ++i) corner_[static_cast<std::size_t>(i)] = add(icosahedron::Vertex(i) * radius);
        const std::unique_ptr<CVector[]> on_edges(Giodesic::GetVertexOnEdge(N, radius, nullptr));
        if (on_edges) {
            for (int e = 1; e <= size.edges; ++e)
                for (int i = 0; i < N - 1; ++i) edge_[static_cast<std::size_t>(e)].push_back(add(on_edges[(e - 1) * (N - 1) + i]));
        }
        const std::unique_ptr<CVector[]> on_faces(Giodesic::GetVertexOnFace(N, radius, nullptr));
        if (on_faces) {
            const int per_face = (N - 2) * (N - 1) / 2;
            for (int f = 0; f < size.faces; ++f)
                for (int i = 0; i < per_face; ++i) face_[static_cast<std::size_t>(f)].push_back(add(on_faces[f * per_face + i]));
        }
    }

    // Grid point (X, Y) of base face f: the weights (N - X - Y, X, Y) of its
    // corners A, B, C.
    CWNGVertex* At(int f, int X, int Y) const {
        const int N = n_;
        if (X == 0 && Y == 0) return Corner(f, 0);
        if (X == N) return Corner(f, 1);
        if (Y == N) return Corner(f, 2);
        if (Y == 0) return OnEdge(icosahedron::FaceEdge(f, 0), X);      // A to B
        if (X + Y == N) return OnEdge(icosahedron::FaceEdge(f, 1), Y);  // B to C
        if (X == 0) return OnEdge(icosahedron::FaceEdge(f, 2), N - Y);  // C to A
        int index = Y - 1;
        for (int i = 1; i < X; ++i) index += N - 1 - i;
        return face_[static_cast<std::size_t>(f)][static_cast<std::size_t>(index)];
    }

private:
    CWNGVertex* Corner(int f, int k) const { return corner_[static_cast<std::size_t>(icosahedron::FaceCorner(f, k))]; }
    // The point t steps along the directed edge (a negative number runs the
    // stored edge backwards).
    CWNGVertex* OnEdge(int signed_edge, int t) const {
        const std::vector<CWNGVertex*>& points = edge_[static_cast<std::size_t>(std::abs(signed_edge))];
        return points[static_cast<std::size_t>(signed_edge > 0 ? t - 1 : n_ - t - 1)];
    }

    int n_;
    std::vector<CWNGVertex*> corner_;
    std::vector<std::vector<CWNGVertex*>> edge_;
    std::vector<std::vector<CWNGVertex*>> face_;
};

}  // namespace

void CWNGBody::MakeAlternateGiodesicPolyhedron(double radius, unsigned short frequency, unsigned char base, int option) {
    const int N = frequency;
    if (!(radius > 1e-6) || N < 1 || N > Giodesic::kMaxFrequency) return;
    const BaseSize size = SizeOf(base);

    // The old faces and vertices are set aside (the vertex root stays, so a
    // derived body keeps its own root) and come back when building fails.
    CTree old_faces;
    CTree old_vertices;
    old_faces.IncludeAsChild(this);
    old_vertices.IncludeAsChild(pVertex);
    try {
        const GeodesicVertices grid(pVertex, frame, radius, N, size);
        for (int f = 0; f < size.faces; ++f) {
            for (int j = 1; j <= N; ++j) {
                for (int k = 1; k <= N - j + 1; ++k) {
                    CWNGVertex* first[3] = {grid.At(f, j - 1, k - 1), grid.At(f, j, k - 1), grid.At(f, j - 1, k)};
                    construction::AddFaceOver(this, first, 3);
                    if (k < N - j + 1) {
                        CWNGVertex* second[3] = {grid.At(f, j, k), grid.At(f, j - 1, k), grid.At(f, j, k - 1)};
                        construction::AddFaceOver(this, second, 3);
                    }
                }
            }
        }
        if (option == 1) Condense();
        SetMinMaxBox(1);
    } catch (...) {
        DeleteChildren();
        pVertex->DeleteChildren();
        IncludeAsChild(&old_faces);
        pVertex->IncludeAsChild(&old_vertices);
        try {
            throw;
        } catch (const std::bad_alloc&) {
            ThrowNoMemory();
        }
    }
}
