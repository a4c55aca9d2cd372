// The icosahedron tables.
#include "solid/construction/icosahedron.h"

#include <array>
#include <cmath>

#include "solid/base/angle_helpers.h"

namespace icosahedron {

namespace {

// Keeps the icosahedron's connectivity in two fixed tables and computes its vertex positions apart
// from them, by angle. Faces store signed edges rather than corners, and FaceCorner derives each
// corner from the start of the directed edge, so reordering the edge table changes corners and
// winding too. Indices are used unchecked.
constexpr int kEdgeTable[kEdges + 1][2] = {
    {0, 0},  {0, 1}, {0, 2}, {0, 3},  {0, 4},  {0, 5},  {1, 2},  {2, 3},  {3, 4},  {4, 5},  {5, 1},
    {1, 6},  {6, 2}, {2, 7}, {7, 3},  {3, 8},  {8, 4},  {4, 9},  {9, 5},  {5, 10}, {10, 1}, {6, 7},
    {7, 8},  {8, 9}, {9, 10}, {10, 6}, {11, 6}, {11, 7}, {11, 8}, {11, 9}, {11, 10}};

// Face 0 is {6, -2, 1}: edge 6 runs 1 to 2, edge 2 backwards 2 to 0, edge 1 runs 0 to 1, so its
// corners are 1, 2, 0. Edge numbers start at 1 because zero could not carry a direction.
constexpr int kFaceTable[kFaces][3] = {
    {6, -2, 1},    {7, -3, 2},    {8, -4, 3},    {9, -5, 4},    {10, -1, 5},
    {-6, 11, 12},  {-7, 13, 14},  {-8, 15, 16},  {-9, 17, 18},  {-10, 19, 20},
    {21, -13, -12}, {22, -15, -14}, {23, -17, -16}, {24, -19, -18}, {25, -11, -20},
    {-21, -26, 27}, {-22, -27, 28}, {-23, -28, 29}, {-24, -29, 30}, {-25, -30, 26}};

std::array<CVector, kVertices> MakeVertices() {
    // With t = tan 36 degrees the rings lie at heights +-h and radius R.
    const double t = std::tan(TranslateRadian(36.0));
    // h is about 0.4472 and R about 0.8944, and h^2 + R^2 = 1 keeps the rings on the unit sphere.
    const double h = (1.0 / (t * t) - 1.0) / 2.0;
    const double R = std::sqrt(3.0 * t * t - 1.0) / (2.0 * std::sin(TranslateRadian(36.0)) * t);
    std::array<CVector, kVertices> v;
    v[0] = CVector(0.0, 0.0, 1.0);
    for (int i = 0; i < 5; ++i) {
        const double upper = TranslateRadian(72.0 * i);
        // The half-step turn puts vertex 6, at 36 degrees, between vertices 1 and 2, as edges 11
        // and 12 expect.
        const double lower = TranslateRadian(36.0 + 72.0 * i);
        v[static_cast<std::size_t>(1 + i)] = CVector(R * std::cos(upper), R * std::sin(upper), h);
        v[static_cast<std::size_t>(6 + i)] = CVector(R * std::cos(lower), R * std::sin(lower), -h);
    }
    v[11] = CVector(0.0, 0.0, -1.0);
    return v;
}

}  // namespace

const CVector& Vertex(int i) {
    static const std::array<CVector, kVertices> vertices = MakeVertices();
    return vertices[static_cast<std::size_t>(i)];
}

int EdgeStart(int e) { return kEdgeTable[e][0]; }
int EdgeEnd(int e) { return kEdgeTable[e][1]; }
int FaceEdge(int f, int k) { return kFaceTable[f][k]; }

int FaceCorner(int f, int k) {
    const int e = kFaceTable[f][k];
    return e > 0 ? EdgeStart(e) : EdgeEnd(-e);
}

}  // namespace icosahedron
