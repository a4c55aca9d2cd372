// Records placed through a matrix (blocks, symbols, overlays, viewports):
// points through the matrix, sizes by the factors that built it, angles
// turned by its rotation; and the expansion of a symbol's package.
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/records/cell_array.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/geometry/records/reference_placement.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kMatrixTransformsDegree = 3.14159265358979323846 / 180.0;
constexpr int kMatrixTransformsMaxHeadCells = 65535;

struct Placement {
    const Matrix3* m3;  // the plane form, or
    const Matrix4* m4;  // the space form
    double sx, sy, r, rx, ry, sz;
    bool Space() const { return m4 != nullptr; }
    void Map(Cgyz* rec, int xo, int yo) const
    {
        double x = CellF64(rec, xo), y = CellF64(rec, yo);
        if (m4) {
            double z = 0;
            Matrix4TransformPoint(m4, &x, &y, &z);
        } else {
            Matrix3TransformPoint(m3, &x, &y);
        }
        SetCellF64(rec, xo, x);
        SetCellF64(rec, yo, y);
    }
    void Map3(Cgyz* rec, int xo, int yo, int zo) const
    {
        double x = CellF64(rec, xo), y = CellF64(rec, yo), z = CellF64(rec, zo);
        Matrix4TransformPoint(m4, &x, &y, &z);
        SetCellF64(rec, xo, x);
        SetCellF64(rec, yo, y);
        SetCellF64(rec, zo, z);
    }
    void MapPoint(double* x, double* y) const
    {
        if (m4) {
            double z = 0;
            Matrix4TransformPoint(m4, x, y, &z);
        } else {
            Matrix3TransformPoint(m3, x, y);
        }
    }
    void Turn(Cgyz* rec, int off, double by) const
    {
        double a = CellF64(rec, off) + by;
        SetCellF64(rec, off, NormalizeAngleDeg(&a));
    }
};

void MatrixTransformsMul(Cgyz* r, int off, double k) { SetCellF64(r, off, CellF64(r, off) * k); }
void MatrixTransformsMulFloat(Cgyz* r, int off, double k) { SetCellF32(r, off, static_cast<float>(CellF32(r, off) * k)); }

void Transform(Cgyz* rec, const Placement& p);

void TransformText(Cgyz* t, const Placement& p, bool member)
{
    const double ax = std::fabs(p.sx), ay = std::fabs(p.sy);
    if (engineSettings.m_bTextScaleTransform && !member) {
        ScaleTextRecord(t, CellF64(t, text_record::kBaseX), CellF64(t, text_record::kBaseY), p.sx, p.sy,
                        !engineSettings.m_bScaleAllTexts);
    } else {
        const double kx = ax, ky = member ? ax : ay;
        if (member || engineSettings.m_bScaleAllTexts || CellU8(t, text_record::kScaleFlag) == 0) {
            MatrixTransformsMul(t, 40, kx), MatrixTransformsMul(t, 56, kx), MatrixTransformsMul(t, 48, ky), MatrixTransformsMul(t, 88, ky);
        }
        MatrixTransformsMul(t, 96, kx), MatrixTransformsMul(t, 104, ky);
    }
    if (p.Space() && member) p.Map3(t, 16, 24, 32);
    else p.Map(t, 16, 24);
    p.Turn(t, 144, p.r);
}

void TransformArc(Cgyz* rec, const Placement& p)
{
    const double ax = std::fabs(p.sx);
    if (p.Space()) {
        if (std::fabs(p.sx) != std::fabs(p.sy)) {
            ScaleArcRecord(rec, CellF64(rec, arc_record::kCenterX), CellF64(rec, arc_record::kCenterY), p.sx, p.sy);
        } else {
            const double r = CellF64(rec, arc_record::kRadius);
            MatrixTransformsMul(rec, 80, ax);
            if (p.sx < 0 || p.sy < 0) {
                double a[2];
                for (int k = 0; k < 2; ++k) {
                    const double t = CellF64(rec, k ? 96 : 88) * kMatrixTransformsDegree;
                    a[k] = VectorAngleDeg(p.sx * r * std::cos(t), p.sy * r * std::sin(t));
                }
                if (p.sx * p.sy < 0) std::swap(a[0], a[1]);
                SetCellF64(rec, arc_record::kStartAngle, NormalizeAngleDeg(&a[0]));
                SetCellF64(rec, arc_record::kEndAngle, NormalizeAngleDeg(&a[1]));
            }
        }
        if (PrimType(rec) == kPrimEArc) {
            double rot = p.r;
            SetCellF64(rec, ellipse_record::kRotation, NormalizeAngleDeg(&rot));
        } else {
            p.Turn(rec, 88, p.r), p.Turn(rec, 96, p.r);
        }
        p.Map(rec, 16, 24);
        if (p.sz != 0) MatrixTransformsMul(rec, 48, p.sz), MatrixTransformsMul(rec, 56, p.sz);
        return;
    }
    const double ocx = CellF64(rec, arc_record::kCenterX), ocy = CellF64(rec, arc_record::kCenterY);
    MatrixTransformsMul(rec, 80, ax);
    const double r = CellF64(rec, arc_record::kRadius);
    p.Map(rec, 16, 24);
    if (p.sx < 0 || p.sy < 0) {
        double a[2];
        for (int k = 0; k < 2; ++k) {
            double x, y;
            PolarPoint2D(ocx, ocy, r, CellF64(rec, k ? 96 : 88), &x, &y);
            p.MapPoint(&x, &y);
            a[k] = VectorAngleDeg(x - CellF64(rec, arc_record::kCenterX), y - CellF64(rec, arc_record::kCenterY));
        }
        if (p.sx * p.sy < 0) std::swap(a[0], a[1]);
        SetCellF64(rec, arc_record::kStartAngle, NormalizeAngleDeg(&a[0]));
        SetCellF64(rec, arc_record::kEndAngle, NormalizeAngleDeg(&a[1]));
    } else {
        p.Turn(rec, 88, p.r), p.Turn(rec, 96, p.r);
    }
}

void TransformCells(Cgyz* rec, const Placement& p)
{
    const double ax = std::fabs(p.sx), ay = std::fabs(p.sy);
    const uint8_t owner = PrimType(rec);
    const bool kept = CellU8(rec, dimension_record::kFlags) & 0x80;
    if (owner == kPrimDimension) MatrixTransformsMul(rec, 40, ax);
    if (owner == kPrimLeader && !kept) MatrixTransformsMul(rec, 48, ax), MatrixTransformsMul(rec, 56, ax);
    for (auto& cell : WalkContinuation(rec).AtPastEnd(PastEnd::MeetLast)) {
        Cgyz* c = cell.rec;
        const uint8_t t = PrimType(c);
        if (t == kPrimText || t == kPrimNumText) {
            if (owner == kPrimDimension || owner == kPrimLeader) {
                TransformText(c, p, true);
                continue;
            }
            cell.StepIn();  // cells of other records one by one
        }
        if (owner == kPrimHatch) {
            switch (t) {
            case 75: p.Map(c, 16, 24), MatrixTransformsMul(c, 32, ax), p.Turn(c, 40, p.r); break;
            case 76: p.Map(c, 16, 24), MatrixTransformsMul(c, 32, ax), p.Turn(c, 40, p.r), MatrixTransformsMul(c, 48, ay), p.Turn(c, 56, p.r); break;
            case 77: MatrixTransformsMul(c, 16, ax), MatrixTransformsMul(c, 24, ay), p.Turn(c, 32, p.r); break;
            case 79: p.Map(c, 16, 24), p.Map(c, 32, 40); break;
            case kKindHatchBoundary:
                p.Map(c, 16, 24), MatrixTransformsMul(c, 32, ax), MatrixTransformsMul(c, 40, ay), p.Turn(c, 48, p.r);
                break;
            default: break;
            }
        } else if (owner == kPrimDimension) {
            switch (t) {
            case kKindDimLine: p.Map(c, 16, 24), p.Map(c, 32, 40), MatrixTransformsMul(c, 48, ax), MatrixTransformsMul(c, 56, ax); break;
            case kKindDimArc: p.Map(c, 16, 24), MatrixTransformsMul(c, 32, ax); break;
            case kKindDimExt: p.Map(c, 16, 24), MatrixTransformsMul(c, 32, ax), MatrixTransformsMul(c, 40, ax); break;
            case kKindDimArrow:
                if (!kept)
                    for (int off = 16; off <= 40; off += 8) MatrixTransformsMul(c, off, ax);
                break;
            default: break;
            }
        } else if (owner == kPrimLeader) {
            if (t == kKindLeaderLine) {
                p.Map(c, 16, 24), p.Map(c, 32, 40);
            } else if (t == kKindLeaderRect || t == kKindLeaderEllipse) {
                p.Map(c, 16, 24), MatrixTransformsMul(c, 32, ax), MatrixTransformsMul(c, 40, ax), p.Turn(c, 48, p.r);
                MatrixTransformsMulFloat(c, 56, ax), MatrixTransformsMulFloat(c, 60, ax);
            }
        }
    }
}

void Transform(Cgyz* rec, const Placement& p)
{
    const double ax = std::fabs(p.sx), ay = std::fabs(p.sy);
    const bool space = p.Space();
    auto members = [&] {
        for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast)) Transform(m.rec, p);
    };
    auto heights = [&] {
        if (space && p.sz != 0) MatrixTransformsMul(rec, 48, p.sz), MatrixTransformsMul(rec, 56, p.sz);
    };
    switch (PrimType(rec)) {
    case kPrimPoint:
        if (space) {
            p.Map3(rec, 16, 24, 48);
        } else {
            p.Map(rec, 16, 24);
            p.Turn(rec, 40, p.r);
        }
        break;
    case kPrimLine: p.Map(rec, 16, 24), p.Map(rec, 32, 40), heights(); break;
    case kPrimCircle:
        if (space) {
            ScaleCircleRecord(rec, CellF64(rec, circle_record::kCenterX), CellF64(rec, circle_record::kCenterY), p.sx,
                              p.sy);
            if (PrimType(rec) == kPrimEllipse) {
                double rot = p.r;
                SetCellF64(rec, ellipse_record::kRotation, NormalizeAngleDeg(&rot));
            }
            heights();
        } else {
            MatrixTransformsMul(rec, 80, ax);
        }
        p.Map(rec, 16, 24);
        break;
    case kPrimArc: TransformArc(rec, p); break;
    case kPrimText:
    case kPrimNumText: TransformText(rec, p, false); break;
    case kPrimBlock:
        if (space) p.Map3(rec, 80, 88, 96);
        else p.Map(rec, 80, 88);
        MatrixTransformsMul(rec, 104, p.sx), MatrixTransformsMul(rec, 112, p.sy), p.Turn(rec, 120, p.r);
        if (space && PrimCellCount(rec) >= 3) p.Turn(rec, 144, p.rx), p.Turn(rec, 152, p.ry), MatrixTransformsMul(rec, 160, p.sz);
        break;
    case kPrimEllipse:
    case kPrimEArc:
        if (space) {
            if (PrimType(rec) == kPrimEllipse)
                ScaleEllipseRecord(rec, CellF64(rec, ellipse_record::kCenterX), CellF64(rec, ellipse_record::kCenterY),
                                   p.sx, p.sy);
            else
                ScaleEllipticArcRecord(rec, CellF64(rec, ellipse_record::kCenterX),
                                       CellF64(rec, ellipse_record::kCenterY), p.sx, p.sy);
            heights();
        } else {
            MatrixTransformsMul(rec, 32, ax), MatrixTransformsMul(rec, 40, ay);
        }
        p.Map(rec, 16, 24);
        p.Turn(rec, 80, p.r);
        break;
    case kPrimPolyline:
    case kPrimExtPoly: heights(), members(); break;
    case kPrimPolyline3D:
    case kPrimHole3D:
    case kPrimPackage: members(); break;
    case kPrimHatch:
    case kPrimDimension:
    case kPrimLeader: TransformCells(rec, p); break;
    case kPrimLine3D:
        if (space) p.Map3(rec, 16, 24, 32), p.Map3(rec, 40, 48, 56);
        else p.Map(rec, 16, 24), p.Map(rec, 40, 48);
        break;
    case kPrimSymbol:
    case kPrimOverlay:
        if (space) {
            p.Map3(rec, 80, 88, 96);
            MatrixTransformsMul(rec, 120, p.sz), p.Turn(rec, 144, p.rx), p.Turn(rec, 152, p.ry);
        } else {
            p.Map(rec, 80, 88);
        }
        MatrixTransformsMul(rec, 104, p.sx), MatrixTransformsMul(rec, 112, p.sy), p.Turn(rec, 160, p.r);
        break;
    case kPrimImage:
        if (space) p.Map3(rec, 80, 88, 96), MatrixTransformsMul(rec, 120, p.sz);
        else p.Map(rec, 80, 88);
        MatrixTransformsMul(rec, 104, p.sx), MatrixTransformsMul(rec, 112, p.sy), MatrixTransformsMul(rec, 144, p.sx), MatrixTransformsMul(rec, 152, p.sy), p.Turn(rec, 160, p.r);
        break;
    case kPrimCamera:
    case kPrimLight:
        if (space) p.Map3(rec, 80, 88, 96), p.Map3(rec, 104, 112, 120);
        else p.Map(rec, 80, 88), p.Map(rec, 104, 112);
        break;
    case kPrimArrowhead:
        p.Map(rec, 16, 24);
        if (space && p.sx != p.sy) {
            const double a = CellF64(rec, arrowhead_record::kDirection) * kMatrixTransformsDegree;
            double d = VectorAngleDeg(p.sx * std::cos(a), p.sy * std::sin(a));
            SetCellF64(rec, arrowhead_record::kDirection, NormalizeAngleDeg(&d));
        }
        p.Turn(rec, 48, p.r);
        if (!(CellU8(rec, arrowhead_record::kFlags) & 0x80))
            MatrixTransformsMul(rec, 32, ax), MatrixTransformsMul(rec, 40, ax);
        break;
    default: break;
    }
}

}  // namespace

void CTovwinDoc::TransformRecord(Cgyz* rec, const Matrix3& m, double sx, double sy, double r)
{
    if (rec) Transform(rec, Placement{&m, nullptr, sx, sy, r, 0, 0, 1});
}

void CTovwinDoc::TransformRecord3D(Cgyz* rec, const Matrix4& m, double sx, double sy, double r, double rx, double ry,
                                   double sz)
{
    if (rec) Transform(rec, Placement{nullptr, &m, sx, sy, r, rx, ry, sz});
}

int CTovwinDoc::ExpandSymbolPackage(const Cgyz* symbol, const Cgyz* source, int index, RecordArea& out,
                                    int filter)
{
    if (!symbol || !source || index < 0 || PrimType(source + index) != kPrimPackage) return 1;
    InsertPlacement place = InsertPlacementOf(symbol);
    Matrix4& m = place.m;
    const double sx = place.sx, sy = place.sy, sz = place.sz;
    const double rx = place.rx, ry = place.ry, r = place.rz;
    const bool equal = sx == sy;

    auto put = [&](const Cgyz* cells, int n) -> Cgyz* {
        if (out.count() + n > out.capacity() && !out.Grow(out.count() + n + 5000)) return nullptr;
        Cgyz* at = out.data() + out.count();
        std::memcpy(at, cells, static_cast<std::size_t>(n) * sizeof(Cgyz));
        out.set_count(out.count() + n);
        return at;
    };
    const int first = out.count();
    const Cgyz* package = source + index;
    Cgyz* head = put(package, 1);
    if (!head) return 0;
    PrimSetCellCount(out.data() + first, 1);
    for (auto& entry : WalkMembers(package).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* member = entry.rec;
        const int size = entry.cells;
        const uint8_t t = PrimType(member);
        if (!equal && t == kPrimPackage) {
            if (!ExpandSymbolPackage(symbol, source, index + entry.at, out, filter)) return 0;
            continue;
        }
        RecordArea linear;
        const Cgyz* from = member;
        int cells = size;
        if (!equal && t == kPrimPolyline && PrimHasArcSegment(member)) linear = PolylineArcsToLines(member, engineSettings.m_nDivision);
        else if (!equal && t == kPrimExtPoly) linear = ExtPolyArcsToLines(member, engineSettings.m_nDivision);
        if (linear) from = linear.data(), cells = linear.count();
        Cgyz* copy = put(from, cells);
        if (!copy) return 0;
        TransformRecord3D(copy, m, sx, sy, r, rx, ry, sz);
    }
    const int written = out.count() - first;
    if (written >= kMatrixTransformsMaxHeadCells) {
        // Too many cells for one head: the package is left out rather than
        // given a count that wraps.
        std::memset(out.data() + first, 0, static_cast<std::size_t>(written) * sizeof(Cgyz));
        out.set_count(first);
        return 0;
    }
    PrimSetCellCount(out.data() + first, written);
    return 1;
}
