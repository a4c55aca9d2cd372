// The easy roof generator: a closed footprint (the corners of the top of the
// walls, in 3D) and a few roof parameters turned into 3D face records headed
// by one package, appended to an engine document in one block.  One roof
// object per engine (held by the application object); it keeps its
// parameters between builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/records/record_cell.h"

class CTovwinDoc;
class CWNGFoundation;

// Roof kinds.
namespace roof_kind {
constexpr int kGable = 0;
constexpr int kHip = 1;
constexpr int kHipAndGable = 2;
constexpr int kShed = 3;
constexpr int kFourCornered = 4;
constexpr int kFlat = 5;
constexpr int kVault = 6;
constexpr int kDome = 7;
}  // namespace roof_kind

struct RoofPoint {
    double x = 0, y = 0, z = 0;
};

// One footprint edge of a build, in footprint order.
struct RoofEdge {
    RoofPoint start, end;
    int index = 0;
    int open = 1;               // 1: still bounds an unfinished roof face
    double startDir[2] = {};    // inward bisector at the start corner
    double endDir[2] = {};      // inward bisector at the end corner
};

// One roof line of a build: a hip, a ridge, a growing ray or a gable line.
struct RoofLine {
    RoofPoint start, end;       // an open ray ends 1000 x dir beyond its start
    int side = -1;              // the eaves edge of a small gable's lines
    int edgeA = 0, edgeB = 0;   // the two eaves edges whose faces it separates
    int open = 0;               // 1: a ray still growing (the face walk's mark)
    double dir[2] = {};
};

class CEasyRoof {
public:
    CEasyRoof() = default;

    // Binds the document (its records compacted) and forgets the corners.
    void Attach(CTovwinDoc* doc);
    // The footprint, stored counter-clockwise seen from +z: 1.
    int SetRoofPoint(int count, const double* xs, const double* ys, const double* zs);
    // Reorders clockwise corners so that edge 0 stays in place, reversed.
    void MakeCounterClockwise();
    // The reference edge by its end points (either order): 1 on a match,
    // else 0 with the reference edge kept.
    int SetTumamenPos(double x1, double y1, double x2, double y2);
    // Builds the roof (with the wall faces when makeWall is nonzero) and
    // appends it: the index of the first appended record, or -1 with the
    // document and the parameters as they were.
    int MakeEasyRoof(int makeWall);
    // The cells the build would append (package, faces, wall faces);
    // empty on failure.  The document is not changed.
    std::vector<Cgyz> BuildRoofCells();

    // ---- Edges, offset, outline check and skeleton ----
    int MakeEdges();
    int OffsetEdges(double distance);
    int CheckEdges() const;
    int MakeSkeleton();
    // The same lines traced by shrinking the whole outline at one speed:
    // takes every simple footprint at one eaves height (T shapes, thin
    // many-cornered ones) where MakeSkeleton gives up.
    int MakeWavefrontSkeleton();

    // ---- Gable ends, hip-and-gable ends and faces ----
    int MakeGableEnds();
    int MakeIrimoya();
    // The package and its faces; empty on failure.
    std::vector<Cgyz> MakeRoofFaces();

    // ---- Shed and flat roofs ----
    std::vector<Cgyz> MakeShedRoof();
    std::vector<Cgyz> MakeFlatRoof();
    // The roof closed into a slab from its plane up by the height.
    std::vector<Cgyz> ExtrudeRoofUp(const std::vector<Cgyz>& roof, double height) const;

    // ---- Vault and dome ----
    // Pass 0 the vault clipped to the prism over the footprint; pass 1 the
    // whole vault (the cutting solid of the walls).
    std::vector<Cgyz> MakeVaultRoof(int pass);
    // Pass 0 the dome clipped to the prism over the footprint; pass 1 the
    // whole dome.
    std::vector<Cgyz> MakeDomeRoof(int pass);
    // A package of the geodesic polyhedron's faces about the centre.
    std::vector<Cgyz> MakeGeodesicDome(const RoofPoint& centre, double radius, int frequency) const;
    // The closed prism over the outline, up by the height.
    std::vector<Cgyz> MakePrism(double up) const;

    // ---- The solid engine ----
    // The boolean of two blocks (0 union, 1 intersection, 2 first minus
    // second; another value unites): the result's cells, with the result's
    // corners snapped to the operands' within "toleranceBoolean3D" of
    // [VivOzu] (0.05); empty when the first block starts with a record the
    // solid engine does not take (it is then not called) or nothing comes
    // out.  Errors of the solid engine pass through as thrown.
    std::vector<Cgyz> RoofBoolean(const std::vector<Cgyz>& first, const std::vector<Cgyz>& second,
                                  int operation) const;
    // The walls under the roof: the open prism over the footprint from the
    // top of the walls minus the cutting solid, the faces below it.
    std::vector<Cgyz> MakeWallFaces(const std::vector<Cgyz>& cutter);
    // The solid engine's boolean (tests put another in its place).
    Cgyz* (*BooleanEngine)(CWNGFoundation* first, int kind, CWNGFoundation* second) = nullptr;

    // Parameters.
    CTovwinDoc* Doc = nullptr;
    int RoofMode = roof_kind::kGable;
    int bThec = 1, bNoki = 1, bKeraba = 1, bMakeWall = 0;
    double Koubai = 4.0;   // rise per 10 units of run
    double Height = 0.0;
    double Thec = 300.0;   // thickness, vertical
    double Noki = 0.0;     // eaves overhang
    double Keraba = 0.0;   // verge overhang
    double Radius = 0.0;
    int Tumamen = 0;       // reference edge
    double TopPos[3] = {0, 0, 0};
    // Shed side: 1 (the reference edge is the high side) until a caller
    // chooses.
    int Vector = 1;
    int SideNum = 2;
    int VaultSteps = 0;
    double VaultMaxStep = 500.0;
    double Work[5] = {};

    std::vector<RoofPoint> Point;
    std::vector<RoofEdge> Edge;
    std::vector<RoofLine> Line;

private:
    bool InsideFootprint(double x, double y) const;
    // The document's scale factor for the lengths that follow it.
    double ScaleFactor() const;
    void AddFaceCell(std::vector<Cgyz>& block, const RoofPoint& a, const RoofPoint& b) const;
    // A record head of the type (the current attribute; a face is marked
    // closed) and its cell count once its cells follow.
    std::size_t StartFace(std::vector<Cgyz>& block, uint8_t type) const;
    void FinishFace(std::vector<Cgyz>& block, std::size_t head) const;
    // A vertical face of 4 cells from the edge s-e up by the height.
    void AddSideFace(std::vector<Cgyz>& block, const RoofPoint& s, const RoofPoint& e, double up) const;
};

// ---- Plane helpers of the generator (x and y only; open tolerance 1e-6) ----
bool RoofNear(double a, double b);
bool RoofNear2(const RoofPoint& a, const RoofPoint& b);
bool RoofNear3(const RoofPoint& a, const RoofPoint& b);
double RoofDistance2(const RoofPoint& a, const RoofPoint& b);
// 0 one line (the point q1), -1 parallel, 1 on both segments, 2 outside.
int RoofIntersectSegments(const RoofPoint& p1, const RoofPoint& p2, const RoofPoint& q1, const RoofPoint& q2,
                          RoofPoint* out);
void RoofSnapToAxis(const RoofPoint& base, RoofPoint* point);
int RoofIsOnOneLine(const RoofPoint& p1, const RoofPoint& p2, const RoofPoint& q1, const RoofPoint& q2);
int RoofIsParallelDir(const RoofPoint& p1, const RoofPoint& p2, const RoofPoint& q1, const RoofPoint& q2);
void RoofCornerBisector(const RoofPoint& a, const RoofPoint& b, const RoofPoint& c, const RoofPoint& d,
                        double out[2]);
// Distance from p to the line through a and b; false when a equals b.
bool RoofDistanceToLine(const RoofPoint& p, const RoofPoint& a, const RoofPoint& b, double* distance);
// Whether the segments a1-a2 and b1-b2 cross (on both segments).
bool RoofSegmentsCross(const RoofPoint& a1, const RoofPoint& a2, const RoofPoint& b1, const RoofPoint& b2,
                       RoofPoint* at);
