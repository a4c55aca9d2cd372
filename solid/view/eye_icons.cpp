// The wireframe icons by which an eye shows itself in another view: none
// for the parallel eyes, the view pyramid with an up arrow for the
// perspective eye, a hemisphere of horizon and meridians for the sky eye.
#include <cmath>
#include <cstddef>

#include "solid/view/eye_kinds.h"

namespace {

struct Point3 {
    double x, y, z;
};

struct EdgeEnds {
    int a, b;
};

// Perspective: vertices in eye coordinates; vertex kPerspectiveGaze stands
// for the gaze point.
constexpr int kPerspectiveEdges = 12;
constexpr int kPerspectiveGaze = 5;
constexpr Point3 kPerspectiveVertices[] = {
    {0, 0, 0},    {1, 1, -1},   {-1, 1, -1},  {-1, -1, -1},  {1, -1, -1},
    {0, 0, -1},   {0, 0, -1},   {0, 1, -1},   {0.2, 0.6, -1}, {-0.2, 0.6, -1},
};
// The line of sight, the four edges and the rim of the pyramid, the arrow.
constexpr EdgeEnds kPerspectiveIcon[kPerspectiveEdges] = {
    {0, 5}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {6, 7}, {7, 8}, {7, 9},
};

// Sky: the centre, the zenith, sixteen horizon points every 22.5 degrees
// counter-clockwise from +Y, and three inner points on each of the four
// quarter meridians from the zenith down to horizon points 2, 6, 10, 14.
constexpr int kSphereEdges = 34;
constexpr Point3 kSphereVertices[] = {
    {0, 0, 0},          {0, 0, 0.5},
    {0, 0.5, 0},        {-0.191, 0.462, 0}, {-0.354, 0.354, 0}, {-0.462, 0.191, 0},
    {-0.5, 0, 0},       {-0.462, -0.191, 0}, {-0.354, -0.354, 0}, {-0.191, -0.462, 0},
    {0, -0.5, 0},       {0.191, -0.462, 0}, {0.354, -0.354, 0}, {0.462, -0.191, 0},
    {0.5, 0, 0},        {0.462, 0.191, 0},  {0.354, 0.354, 0},  {0.191, 0.462, 0},
    {0, 0.191, 0.462},  {0, 0.354, 0.354},  {0, 0.462, 0.191},
    {-0.191, 0, 0.462}, {-0.354, 0, 0.354}, {-0.462, 0, 0.191},
    {0, -0.191, 0.462}, {0, -0.354, 0.354}, {0, -0.462, 0.191},
    {0.191, 0, 0.462},  {0.354, 0, 0.354},  {0.462, 0, 0.191},
};
constexpr EdgeEnds kSphereIcon[kSphereEdges] = {
    {0, 1},
    {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 8},   {8, 9},   {9, 10},
    {10, 11}, {11, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {16, 17}, {17, 2},
    {1, 18},  {18, 19}, {19, 20}, {20, 2},  {1, 21},  {21, 22}, {22, 23}, {23, 6},
    {1, 24},  {24, 25}, {25, 26}, {26, 10}, {1, 27},  {27, 28}, {28, 29}, {29, 14},
    {0, 2},
};

// The vertex at end 0 or 1 of an edge of the table, -1 when there is none.
template <std::size_t N>
int IconVertex(const EdgeEnds (&edges)[N], int edge, int end) {
    if (edge < 0 || edge >= static_cast<int>(N) || (end != 0 && end != 1)) return -1;
    return end == 0 ? edges[edge].a : edges[edge].b;
}

}  // namespace

int CEye::GetIconNum() const { return 0; }

CVector CEye::GetIconVrtx(int, int, double) const { return CVector(); }

int CEyePerspective::GetIconNum() const { return kPerspectiveEdges; }

CVector CEyePerspective::GetIconVrtx(int edge, int end, double scale) const {
    const int i = IconVertex(kPerspectiveIcon, edge, end);
    if (i < 0) return CVector();
    CVector local;
    if (i == kPerspectiveGaze) {
        local = CVector(0.0, 0.0, -Distance);
    } else {
        const Point3& v = kPerspectiveVertices[i];
        const double n = Clip_Large.z;
        local = CVector(std::fabs(Clip_Large.x / n) * scale * v.x, std::fabs(Clip_Large.y / n) * scale * v.y, scale * v.z);
    }
    return CCoodinate::translateIntoWorld(local);
}

int CEyeSphere::GetIconNum() const { return kSphereEdges; }

CVector CEyeSphere::GetIconVrtx(int edge, int end, double scale) const {
    const int i = IconVertex(kSphereIcon, edge, end);
    if (i < 0) return CVector();
    const Point3& v = kSphereVertices[i];
    return CCoodinate::translateIntoWorld(CVector(v.x, v.y, v.z) * scale);
}
