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
            MatrixTransformsMul(t, text_record::kWidth, kx), MatrixTransformsMul(t, text_record::kSpacing, kx);
            MatrixTransformsMul(t, text_record::kHeight, ky), MatrixTransformsMul(t, text_record::kLineSpacing, ky);
        }
        MatrixTransformsMul(t, text_record::kFrameWidth, kx), MatrixTransformsMul(t, text_record::kFrameHeight, ky);
    }
    if (p.Space() && member) p.Map3(t, text_record::kBaseX, text_record::kBaseY, text_record::kBaseZ);
    else p.Map(t, text_record::kBaseX, text_record::kBaseY);
    p.Turn(t, text_record::kAngle, p.r);
}

void TransformArc(Cgyz* rec, const Placement& p)
{
    const double ax = std::fabs(p.sx);
    if (p.Space()) {
        if (std::fabs(p.sx) != std::fabs(p.sy)) {
            ScaleArcRecord(rec, CellF64(rec, arc_record::kCenterX), CellF64(rec, arc_record::kCenterY), p.sx, p.sy);
        } else {
            const double r = CellF64(rec, arc_record::kRadius);
            MatrixTransformsMul(rec, arc_record::kRadius, ax);
            if (p.sx < 0 || p.sy < 0) {
                double a[2];
                for (int k = 0; k < 2; ++k) {
                    const double t = CellF64(rec, k ? arc_record::kEndAngle : arc_record::kStartAngle) *
                                     kMatrixTransformsDegree;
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
            p.Turn(rec, arc_record::kStartAngle, p.r), p.Turn(rec, arc_record::kEndAngle, p.r);
        }
        p.Map(rec, arc_record::kCenterX, arc_record::kCenterY);
        if (p.sz != 0) MatrixTransformsMul(rec, arc_record::kZ, p.sz), MatrixTransformsMul(rec, arc_record::kThickness, p.sz);
        return;
    }
    const double ocx = CellF64(rec, arc_record::kCenterX), ocy = CellF64(rec, arc_record::kCenterY);
    MatrixTransformsMul(rec, arc_record::kRadius, ax);
    const double r = CellF64(rec, arc_record::kRadius);
    p.Map(rec, arc_record::kCenterX, arc_record::kCenterY);
    if (p.sx < 0 || p.sy < 0) {
        double a[2];
        for (int k = 0; k < 2; ++k) {
            double x, y;
            PolarPoint2D(ocx, ocy, r, CellF64(rec, k ? arc_record::kEndAngle : arc_record::kStartAngle), &x, &y);
            p.MapPoint(&x, &y);
            a[k] = VectorAngleDeg(x - CellF64(rec, arc_record::kCenterX), y - CellF64(rec, arc_record::kCenterY));
        }
        if (p.sx * p.sy < 0) std::swap(a[0], a[1]);
        SetCellF64(rec, arc_record::kStartAngle, NormalizeAngleDeg(&a[0]));
        SetCellF64(rec, arc_record::kEndAngle, NormalizeAngleDeg(&a[1]));
    } else {
        p.Turn(rec, arc_record::kStartAngle, p.r), p.Turn(rec, arc_record::kEndAngle, p.r);
    }
}

// A hatch's cell, its fields each from its own cell: a line family (kind
// 75), the pattern fill's rows (76) and tiles (77), the gradient's two
// points (79) and the image fill's tiles (84).
void TransformHatchCell(Cgyz* c, const Placement& p)
{
    const double ax = std::fabs(p.sx), ay = std::fabs(p.sy);
    namespace family = hatch_family_cell;
    namespace pattern = hatch_pattern_fill;
    namespace gradient = hatch_gradient_fill;
    namespace image = hatch_image_fill;
    switch (PrimType(c)) {
    case family::kKind:
        p.Map(c, family::kX, family::kY), MatrixTransformsMul(c, family::kPitch, ax);
        p.Turn(c, family::kDirection, p.r);
        break;
    case pattern::kSecondCellKind:
        p.Map(c, pattern::kOriginX.InCell(), pattern::kOriginY.InCell());
        MatrixTransformsMul(c, pattern::kPitch1.InCell(), ax), p.Turn(c, pattern::kDirection1.InCell(), p.r);
        MatrixTransformsMul(c, pattern::kPitch2.InCell(), ay), p.Turn(c, pattern::kDirection2.InCell(), p.r);
        break;
    case pattern::kThirdCellKind:
        MatrixTransformsMul(c, pattern::kScaleX.InCell(), ax), MatrixTransformsMul(c, pattern::kScaleY.InCell(), ay);
        p.Turn(c, pattern::kRotation.InCell(), p.r);
        break;
    case gradient::kSecondCellKind:
        p.Map(c, gradient::kStartX.InCell(), gradient::kStartY.InCell());
        p.Map(c, gradient::kEndX.InCell(), gradient::kEndY.InCell());
        break;
    case image::kSecondCellKind:
        p.Map(c, image::kOriginX.InCell(), image::kOriginY.InCell());
        MatrixTransformsMul(c, image::kTileWidth.InCell(), ax), MatrixTransformsMul(c, image::kTileHeight.InCell(), ay);
        p.Turn(c, image::kRotation.InCell(), p.r);
        break;
    default: break;
    }
}

void TransformCells(Cgyz* rec, const Placement& p)
{
    const double ax = std::fabs(p.sx);
    const uint8_t owner = PrimType(rec);
    const bool kept = CellU8(rec, dimension_record::kFlags) & 0x80;
    if (owner == kPrimDimension) MatrixTransformsMul(rec, dimension_record::kTextOffset, ax);
    if (owner == kPrimLeader && !kept)
        MatrixTransformsMul(rec, leader_record::kLength, ax), MatrixTransformsMul(rec, leader_record::kWidth, ax);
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
            TransformHatchCell(c, p);
        } else if (owner == kPrimDimension) {
            switch (t) {
            case kKindDimLine: {
                namespace l = dimension_line_cell;
                p.Map(c, l::kX1, l::kY1), p.Map(c, l::kX2, l::kY2);
                MatrixTransformsMul(c, l::kOver1, ax), MatrixTransformsMul(c, l::kOver2, ax);
                break;
            }
            case kKindDimArc:
                p.Map(c, dimension_arc_cell::kCenterX, dimension_arc_cell::kCenterY);
                MatrixTransformsMul(c, dimension_arc_cell::kRadius, ax);
                break;
            case kKindDimExt:
                p.Map(c, dimension_ext_cell::kX, dimension_ext_cell::kY);
                MatrixTransformsMul(c, dimension_ext_cell::kGap, ax), MatrixTransformsMul(c, dimension_ext_cell::kExtend, ax);
                break;
            case kKindDimArrow:
                if (!kept) {
                    namespace a = dimension_arrow_cell;
                    MatrixTransformsMul(c, a::kWidth1, ax), MatrixTransformsMul(c, a::kLength1, ax);
                    MatrixTransformsMul(c, a::kWidth2, ax), MatrixTransformsMul(c, a::kLength2, ax);
                }
                break;
            default: break;
            }
        } else if (owner == kPrimLeader) {
            if (t == kKindLeaderLine) {
                p.Map(c, leader_line_cell::kX1, leader_line_cell::kY1), p.Map(c, leader_line_cell::kX2, leader_line_cell::kY2);
            } else if (t == kKindLeaderRect || t == kKindLeaderEllipse) {
                namespace f = leader_frame_cell;
                p.Map(c, f::kX, f::kY), MatrixTransformsMul(c, f::kWidth, ax), MatrixTransformsMul(c, f::kHeight, ax);
                p.Turn(c, f::kRotation, p.r);
                MatrixTransformsMulFloat(c, f::kWhole1, ax), MatrixTransformsMulFloat(c, f::kWhole2, ax);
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
        if (space && p.sz != 0)
            MatrixTransformsMul(rec, line_record::kZ, p.sz), MatrixTransformsMul(rec, line_record::kThickness, p.sz);
    };
    switch (PrimType(rec)) {
    case kPrimPoint:
        if (space) {
            p.Map3(rec, point_record::kX, point_record::kY, point_record::kZ);
        } else {
            p.Map(rec, point_record::kX, point_record::kY);
            p.Turn(rec, point_record::kRotation, p.r);
        }
        break;
    case kPrimLine:
        p.Map(rec, line_record::kStartX, line_record::kStartY), p.Map(rec, line_record::kEndX, line_record::kEndY);
        heights();
        break;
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
            MatrixTransformsMul(rec, circle_record::kRadius, ax);
        }
        p.Map(rec, circle_record::kCenterX, circle_record::kCenterY);
        break;
    case kPrimArc: TransformArc(rec, p); break;
    case kPrimText:
    case kPrimNumText: TransformText(rec, p, false); break;
    case kPrimBlock: {
        namespace b = block_record;
        if (space) p.Map3(rec, b::kBaseX, b::kBaseY, b::kBaseZ);
        else p.Map(rec, b::kBaseX, b::kBaseY);
        MatrixTransformsMul(rec, b::kScaleX, p.sx), MatrixTransformsMul(rec, b::kScaleY, p.sy), p.Turn(rec, b::kRotation, p.r);
        if (space && PrimCellCount(rec) >= 3)
            p.Turn(rec, b::kRotationX, p.rx), p.Turn(rec, b::kRotationY, p.ry), MatrixTransformsMul(rec, b::kScaleZ, p.sz);
        break;
    }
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
            MatrixTransformsMul(rec, ellipse_record::kRadiusX, ax), MatrixTransformsMul(rec, ellipse_record::kRadiusY, ay);
        }
        p.Map(rec, ellipse_record::kCenterX, ellipse_record::kCenterY);
        p.Turn(rec, ellipse_record::kRotation, p.r);
        break;
    case kPrimPolyline:
    case kPrimExtPoly: heights(), members(); break;
    case kPrimPolyline3D:
    case kPrimHole3D:
    case kPrimPackage: members(); break;
    case kPrimHatch:
    case kPrimDimension:
    case kPrimLeader: TransformCells(rec, p); break;
    case kPrimLine3D: {
        namespace l = line3d_record;
        if (space) p.Map3(rec, l::kStartX, l::kStartY, l::kStartZ), p.Map3(rec, l::kEndX, l::kEndY, l::kEndZ);
        else p.Map(rec, l::kStartX, l::kStartY), p.Map(rec, l::kEndX, l::kEndY);
        break;
    }
    case kPrimSymbol:
    case kPrimOverlay: {
        namespace y = symbol_record;  // an overlay's fields are the symbol's
        if (space) {
            p.Map3(rec, y::kBaseX, y::kBaseY, y::kBaseZ);
            MatrixTransformsMul(rec, y::kScaleZ, p.sz), p.Turn(rec, y::kRotationX, p.rx), p.Turn(rec, y::kRotationY, p.ry);
        } else {
            p.Map(rec, y::kBaseX, y::kBaseY);
        }
        MatrixTransformsMul(rec, y::kScaleX, p.sx), MatrixTransformsMul(rec, y::kScaleY, p.sy), p.Turn(rec, y::kRotationZ, p.r);
        break;
    }
    case kPrimImage: {
        namespace i = image_record;
        if (space) p.Map3(rec, i::kBaseX, i::kBaseY, i::kBaseZ), MatrixTransformsMul(rec, i::kScaleZ, p.sz);
        else p.Map(rec, i::kBaseX, i::kBaseY);
        MatrixTransformsMul(rec, i::kScaleX, p.sx), MatrixTransformsMul(rec, i::kScaleY, p.sy);
        MatrixTransformsMul(rec, i::kWidth, p.sx), MatrixTransformsMul(rec, i::kHeight, p.sy), p.Turn(rec, i::kRotation, p.r);
        break;
    }
    case kPrimCamera:
    case kPrimLight: {
        namespace c = camera_record;  // a light's fields are the camera's
        if (space) p.Map3(rec, c::kX, c::kY, c::kZ), p.Map3(rec, c::kTargetX, c::kTargetY, c::kTargetZ);
        else p.Map(rec, c::kX, c::kY), p.Map(rec, c::kTargetX, c::kTargetY);
        break;
    }
    case kPrimArrowhead:
        p.Map(rec, arrowhead_record::kX, arrowhead_record::kY);
        if (space && p.sx != p.sy) {
            const double a = CellF64(rec, arrowhead_record::kDirection) * kMatrixTransformsDegree;
            double d = VectorAngleDeg(p.sx * std::cos(a), p.sy * std::sin(a));
            SetCellF64(rec, arrowhead_record::kDirection, NormalizeAngleDeg(&d));
        }
        p.Turn(rec, arrowhead_record::kDirection, p.r);
        if (!(CellU8(rec, arrowhead_record::kFlags) & 0x80))
            MatrixTransformsMul(rec, arrowhead_record::kWidth, ax), MatrixTransformsMul(rec, arrowhead_record::kLength, ax);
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
