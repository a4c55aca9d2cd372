// The roof object: its footprint, its parameters and the builder that turns
// them into one block of records appended to the document.
#include "engine/api/roof/easy_roof.h"

#include <cmath>

#include "engine/document/tovwin_doc.h"

namespace {

// More corners than one record block can ever hold faces for.
constexpr int kEasyRoofMaxCorners = 16000;

}  // namespace

void CEasyRoof::Attach(CTovwinDoc* doc)
{
    Doc = doc;
    if (Doc) Doc->CompactRecords();
    Point.clear();
    Edge.clear();
    Line.clear();
}

int CEasyRoof::SetRoofPoint(int count, const double* xs, const double* ys, const double* zs)
{
    Point.clear();
    if (count < 0 || count > kEasyRoofMaxCorners) return 0;
    if (count > 0 && (xs == nullptr || ys == nullptr || zs == nullptr)) return 0;
    Point.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) Point[static_cast<std::size_t>(i)] = RoofPoint{xs[i], ys[i], zs[i]};
    MakeCounterClockwise();
    return 1;
}

void CEasyRoof::MakeCounterClockwise()
{
    const std::size_t n = Point.size();
    if (n < 2) return;
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const RoofPoint& a = Point[i];
        const RoofPoint& b = Point[(i + 1) % n];
        sum += (a.x - b.x) * (a.y + b.y);
    }
    if (!(sum < 0)) return;
    // Old corner 1, old corner 0, then the others backwards: new edge 0 is
    // old edge 0 reversed.
    std::vector<RoofPoint> turned;
    turned.reserve(n);
    turned.push_back(Point[1]);
    turned.push_back(Point[0]);
    for (std::size_t k = n - 1; k >= 2; --k) turned.push_back(Point[k]);
    Point = std::move(turned);
}

int CEasyRoof::SetTumamenPos(double x1, double y1, double x2, double y2)
{
    const std::size_t n = Point.size();
    const RoofPoint a{x1, y1, 0}, b{x2, y2, 0};
    for (std::size_t i = 0; i < n; ++i) {
        const RoofPoint& s = Point[i];
        const RoofPoint& e = Point[(i + 1) % n];
        if ((RoofNear2(s, a) && RoofNear2(e, b)) || (RoofNear2(s, b) && RoofNear2(e, a))) {
            Tumamen = static_cast<int>(i);
            return 1;
        }
    }
    return 0;
}

double CEasyRoof::ScaleFactor() const { return Doc ? Doc->m_dSizeFactor : 1.0; }

namespace {

// The parameters a second pass changes, put back on every way out of the
// build (failures and exceptions included).
class EasyRoofPassParameters {
public:
    explicit EasyRoofPassParameters(CEasyRoof& roof)
        : roof_(roof), radius_(roof.Radius), thec_(roof.Thec), height_(roof.Height), bThec_(roof.bThec)
    {
    }
    ~EasyRoofPassParameters()
    {
        roof_.Radius = radius_;
        roof_.Thec = thec_;
        roof_.Height = height_;
        roof_.bThec = bThec_;
    }
    EasyRoofPassParameters(const EasyRoofPassParameters&) = delete;
    EasyRoofPassParameters& operator=(const EasyRoofPassParameters&) = delete;

private:
    CEasyRoof& roof_;
    double radius_, thec_, height_;
    int bThec_;
};

}  // namespace

std::vector<Cgyz> CEasyRoof::BuildRoofCells()
{
    EasyRoofPassParameters restore(*this);
    if (Doc == nullptr || Point.size() < 3) return {};
    if (!MakeEdges() || !CheckEdges()) return {};
    if (bNoki && Noki > 0) {
        if (!OffsetEdges(Noki * ScaleFactor()) || !CheckEdges()) return {};
    }
    const bool thick = bThec == 1 && Thec > 0;
    std::vector<Cgyz> roof, secondPass;
    switch (RoofMode) {
    case roof_kind::kGable:
    case roof_kind::kHip:
    case roof_kind::kHipAndGable:
    case roof_kind::kFourCornered: {
        const std::vector<RoofEdge> edges = Edge;
        auto roofFrom = [&](int (CEasyRoof::*skeleton)()) -> std::vector<Cgyz> {
            Edge = edges;
            if (!(this->*skeleton)()) return {};
            for (RoofEdge& e : Edge) e.open = 1;
            if (RoofMode == roof_kind::kGable) MakeGableEnds();
            // A hip-and-gable end that cannot be made stops the small gables
            // there: that end and the ones after it stay hip ends, and the
            // faces are walked on the lines as they are.
            if (RoofMode == roof_kind::kHipAndGable) MakeIrimoya();
            return MakeRoofFaces();
        };
        roof = roofFrom(&CEasyRoof::MakeSkeleton);
        // The four-cornered hip pairs its rays its own way; the other kinds
        // take the traced lines where the skeleton gives up.
        if (roof.empty() && RoofMode != roof_kind::kFourCornered) roof = roofFrom(&CEasyRoof::MakeWavefrontSkeleton);
        if (roof.empty()) return {};
        if (RoofMode == roof_kind::kGable && bMakeWall && !thick) {
            // The cutting solid: the roof thickened far up.
            Thec = 100000;
            bThec = 1;
            secondPass = MakeRoofFaces();
        }
        break;
    }
    case roof_kind::kShed:
        roof = MakeShedRoof();
        if (roof.empty()) return {};
        if (bMakeWall && !thick) {
            secondPass = ExtrudeRoofUp(roof, 1000);
            if (secondPass.empty()) return {};
        }
        break;
    case roof_kind::kFlat:
        roof = MakeFlatRoof();
        break;
    case roof_kind::kVault:
        roof = MakeVaultRoof(0);
        if (roof.empty()) return {};
        if (bMakeWall) {
            // The cutting solid: a vault twice as wide reaching as far up.
            const double r = Radius;
            Radius = 2 * r;
            Thec = r;
            Height = Height + r;
            bThec = 1;
            secondPass = MakeVaultRoof(1);
        }
        break;
    case roof_kind::kDome:
        roof = MakeDomeRoof(0);
        if (roof.empty()) return {};
        if (bMakeWall) {
            const double r = Radius;
            Radius = 2 * r;
            Thec = r;
            Height = Height + r;
            bThec = 1;
            secondPass = MakeDomeRoof(1);
        }
        break;
    default:
        return {};
    }
    if (roof.empty()) return {};
    if (bMakeWall && (RoofMode == roof_kind::kGable || RoofMode == roof_kind::kShed || RoofMode == roof_kind::kVault ||
                      RoofMode == roof_kind::kDome)) {
        const std::vector<Cgyz>& cutter = RoofMode < roof_kind::kFlat && thick ? roof : secondPass;
        if (!cutter.empty()) {
            const std::vector<Cgyz> walls = MakeWallFaces(cutter);
            roof.insert(roof.end(), walls.begin(), walls.end());
        }
    }
    return roof;
}

int CEasyRoof::MakeEasyRoof(int makeWall)
{
    bMakeWall = makeWall;
    if (Doc == nullptr) return -1;
    std::vector<Cgyz> cells;
    try {
        cells = BuildRoofCells();
    } catch (...) {
        // An error of the solid engine: nothing is appended.
        return -1;
    }
    if (cells.empty()) return -1;
    return Doc->AppendRecords(static_cast<int>(cells.size()), cells.data());
}
