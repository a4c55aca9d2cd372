// Scaling records about a centre: points mapped, sizes multiplied, circles
// and arcs turned into ellipses under unequal factors, texts with their
// frames and fit boxes.
#include <cmath>
#include <utility>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/record_fields.h"
#include "engine/geometry/records/record_transforms.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr double kRecordScalingDegree = 3.14159265358979323846 / 180.0;

// A centre with one factor per axis. A coordinate becomes centre + factor * (value - centre): with
// centre 10 and factor 2, 13 goes to 16. Factors keep their sign here, so a negative one mirrors,
// while plain lengths are multiplied by the callers, mostly with the absolute factor.
struct Scaling {
    double cx, cy, cz, sx, sy, sz;
    void Point(Cgyz* r, int xo, int yo) const
    {
        SetCellF64(r, xo, cx + sx * (CellF64(r, xo) - cx));
        SetCellF64(r, yo, cy + sy * (CellF64(r, yo) - cy));
    }
    void Z(Cgyz* r, int off) const { SetCellF64(r, off, cz + sz * (CellF64(r, off) - cz)); }
    // For records that store z as a float; the sum is done in double and narrowed once at the end.
    void ZFloat(Cgyz* r, int off) const
    {
        SetCellF32(r, off, static_cast<float>(cz + sz * (CellF32(r, off) - cz)));
    }
};

void Mul(Cgyz* r, int off, double k) { SetCellF64(r, off, CellF64(r, off) * k); }
void MulFloat(Cgyz* r, int off, double k) { SetCellF32(r, off, static_cast<float>(CellF32(r, off) * k)); }

// Same mapping for the functions that take the centre and factors loose. It touches only the point
// at 16 and 24, so z is left to the caller.
void ScalePoint(Cgyz* r, double cx, double cy, double sx, double sy)
{
    SetCellF64(r, 16, cx + sx * (CellF64(r, 16) - cx));
    SetCellF64(r, 24, cy + sy * (CellF64(r, 24) - cy));
}

// Angle of a vector in degrees, normalized; used to find where an end of an arc or the direction
// of a text lands after scaling.
double Direction(double x, double y)
{
    double a = VectorAngleDeg(x, y);
    return NormalizeAngleDeg(&a);
}

// The frame width of a fit-mode text after scaling.
double FitFrameWidth(const Cgyz* r, double sx, double sy)
{
    const double w = CellF64(r, text_record::kFrameWidth), a = CellF64(r, text_record::kAngle) * kRecordScalingDegree;
    // The width is split along x and y by the text's angle, each part is scaled, and the length is
    // measured again. Width 10 with factors 2 and 3 becomes 20 at 0 degrees and 30 at 90.
    const double u = std::fabs(sx) * w * std::cos(a), o = std::fabs(sy) * w * std::sin(a);
    return std::sqrt(u * u + o * o);
}

// Texts when the profile does not scale them with their frames.
void ScaleTextSimply(Cgyz* r, const Scaling& k, int keep)
{
    const double ax = std::fabs(k.sx), ay = std::fabs(k.sy);
    const bool rect = CellU8(r, text_record::kRectFlag) != 0;
    const int fit = CellU8(r, text_record::kFitFlag);
    k.Point(r, 16, 24);
    // A text that keeps its size leaves here with only its point, frame and fit values changed.
    // Just the value 1 counts as keeping, whereas ScaleTextRecord accepts any nonzero one.
    if (keep == 1 && CellU8(r, text_record::kScaleFlag)) {
        if (rect) Mul(r, 96, ax), Mul(r, 104, ay);
        if (fit) {
            SetCellF64(r, text_record::kFrameWidth, FitFrameWidth(r, k.sx, k.sy));
            if (fit == 1) Mul(r, 56, ax);
            if (fit == 2) Mul(r, 40, ax);
        }
        return;
    }
    k.Z(r, 32);
    // The sizes follow |sx| alone, even under unequal factors, and the angle stays as it was.
    Mul(r, 48, ax);
    Mul(r, 40, ax);
    Mul(r, 56, ax);
    Mul(r, 88, ax);
    if (rect) Mul(r, 96, ax), Mul(r, 104, ay);
    if (fit) SetCellF64(r, text_record::kFrameWidth, FitFrameWidth(r, k.sx, k.sy));
}

// A text inside a dimension or leader: its point and (unless kept) sizes.
void ScaleMemberText(Cgyz* t, const Scaling& k, int keep)
{
    const double ax = std::fabs(k.sx);
    k.Point(t, 16, 24);
    // The point has already moved: a kept text still travels with its dimension or leader.
    if (keep && CellU8(t, text_record::kScaleFlag)) return;
    Mul(t, 40, ax);
    Mul(t, 48, ax);
    Mul(t, 56, ax);
    Mul(t, 88, ax);
}

void ScaleDimension(Cgyz* dim, const Scaling& k, int keep)
{
    const double ax = std::fabs(k.sx);
    // This arrow kind keeps its size only if the caller asks for it and bit 0x80 of the dimension
    // is set.
    const bool kept_arrows = keep && (CellU8(dim, dimension_record::kFlags) & 0x80);
    Mul(dim, 40, ax);
    for (auto& cell : WalkContinuation(dim)) {
        Cgyz* c = cell.rec;
        switch (PrimType(c)) {
        case kPrimText:
        case kPrimNumText:
            // A text that fails this check ends the whole walk, so the cells after it stay
            // unscaled.
            if (!record_fields::HoldsFields(c)) return;
            ScaleMemberText(c, k, keep);
            continue;
        case kKindDimLine:
            k.Point(c, 16, 24), k.Point(c, 32, 40), Mul(c, 48, ax), Mul(c, 56, ax);
            break;
        case kKindDimArc: k.Point(c, 16, 24), Mul(c, 32, ax); break;
        case kKindDimExt: k.Point(c, 16, 24), Mul(c, 32, ax), Mul(c, 40, ax); break;
        case kKindDimArrow:
            if (!kept_arrows)
                for (int off = 16; off <= 40; off += 8) Mul(c, off, ax);
            break;
        case kKindDimArrowD:
            // Unlike the kind above, this one is kept by the caller's wish alone, whatever the
            // dimension's flag says.
            if (!keep)
                for (int off = 16; off <= 40; off += 8) Mul(c, off, ax);
            break;
        default: break;
        }
    }
}

void ScaleLeader(Cgyz* leader, const Scaling& k, int keep)
{
    const double ax = std::fabs(k.sx);
    // With bit 0x80 clear, 48 and 56 scale whatever keep says, and 32 and 40 are left alone. With
    // it set, all four scale together or, when kept, none does.
    if (!(CellU8(leader, leader_record::kFlags) & 0x80)) {
        Mul(leader, 48, ax), Mul(leader, 56, ax);
    } else if (!keep) {
        Mul(leader, 48, ax), Mul(leader, 56, ax), Mul(leader, 32, ax), Mul(leader, 40, ax);
    }
    for (auto& cell : WalkContinuation(leader)) {
        Cgyz* c = cell.rec;
        const uint8_t t = PrimType(c);
        if (t == kPrimText || t == kPrimNumText) {
            if (!record_fields::HoldsFields(c)) return;
            ScaleMemberText(c, k, keep);
            continue;
        }
        if (t == kKindLeaderLine) {
            k.Point(c, 16, 24), k.Point(c, 32, 40);
        } else if (t == kKindLeaderRect || t == kKindLeaderEllipse) {
            k.Point(c, 16, 24), Mul(c, 32, ax), Mul(c, 40, ax), MulFloat(c, 56, ax), MulFloat(c, 60, ax);
        }
    }
}

void ScaleHatchCells(Cgyz* hatch, const Scaling& k)
{
    const double ax = std::fabs(k.sx), ay = std::fabs(k.sy);
    const int count = PrimCellCount(hatch);
    // Cell 0 is the head, so the walk starts at 1. Positions are mapped about the centre, while
    // lengths are only multiplied, with |sx| and |sy| applied separately where a cell has a value
    // for each axis.
    for (int i = 1; i < count; ++i) {
        Cgyz* c = hatch + i;
        switch (PrimType(c)) {
        case 75: k.Point(c, 16, 24), Mul(c, 32, ax); break;
        case 76: k.Point(c, 16, 24), Mul(c, 32, ax), Mul(c, 48, ay); break;
        // Nothing in this kind is mapped about the centre, so moving the centre does not change
        // it.
        case 77: Mul(c, 16, ax), Mul(c, 24, ay); break;
        case 79: k.Point(c, 16, 24), k.Point(c, 32, 40); break;
        case kKindHatchBoundary: k.Point(c, 16, 24), Mul(c, 32, ax), Mul(c, 40, ay); break;
        default: break;
        }
    }
}

void ScaleViewport(Cgyz* vp, const Scaling& k)
{
    k.Point(vp, 48, 56);
    const int count = PrimCellCount(vp);
    for (int i = 1; i < count; ++i) {
        Cgyz* c = vp + i;
        if (PrimType(c) == kKindViewportRect) {
            k.Point(c, 16, 24);
        } else if (PrimType(c) == kKindViewportOutline) {
            k.Point(c, 16, 24), k.Point(c, 32, 40);
            // The third point is mapped only when bit 0 of the cell's flag is set.
            if (CellU8(c, kCellFlag) & 1) k.Point(c, 48, 56);
        }
    }
}

// Arcs without exact curves: the radius by |sx|, the angles mirrored.
void ScaleArcPlainly(Cgyz* r, double sx, double sy)
{
    // The record remains a circular arc, so under unequal factors the radius simply follows |sx|:
    // factors 2 and 3 turn radius 1 into 2.
    Mul(r, 80, std::fabs(sx));
    if (sx < 0 || sy < 0) {
        const double a1 = CellF64(r, arc_record::kStartAngle) * kRecordScalingDegree,
                     a2 = CellF64(r, arc_record::kEndAngle) * kRecordScalingDegree;
        double s = Direction(sx * std::cos(a1), sy * std::sin(a1));
        double e = Direction(sx * std::cos(a2), sy * std::sin(a2));
        // A single mirror reverses the sense of the arc, so its ends change places: 0 to 90 under
        // sx -1 gives ends at 180 and 90, stored as 90 to 180. Two negative factors make a half
        // turn, which keeps the order: 180 to 270.
        if (sx * sy < 0) std::swap(s, e);
        SetCellF64(r, arc_record::kStartAngle, s);
        SetCellF64(r, arc_record::kEndAngle, e);
    }
}

}  // namespace

// Finds the ellipse that touches the middle of each side of a parallelogram with base a along x,
// height b and top shifted by c. r1 and r2 are the half axes, and angle is the tilt of r1 in
// degrees. Returns 0 with the outputs untouched when the shape is too small.
int EllipseFromParallelogram(double a, double b, double c, double* r1, double* r2, double* angle)
{
    // Without a shift this is a rectangle. The halves keep the signs of a and b, so the caller
    // takes absolute values.
    if (std::fabs(c) < 1e-7) {
        *r1 = a / 2, *r2 = b / 2, *angle = 0;
        return 1;
    }
    const double h = a * a + b * b + c * c;
    if (std::fabs(h) < 1e-7) return 0;
    // h * h is never below 4 * a * a * b * b in exact arithmetic; rounding can push the difference
    // just under zero, which the square root could not take.
    double d = h * h - 4 * a * a * b * b;
    const double l = std::sqrt(d > 0 ? d : 0);
    // For a 2, b 2, c 1: h is 9, l is about 4.123, and the half axes come to about 1.281 and
    // 0.781. Their product is a * b / 4, here 1.
    double p = std::sqrt((h + l) / 8), q = std::sqrt(std::fabs(h - l) / 8);
    const double e = b * b - c * c - a * a;
    // Equal spread along x and y would divide by zero below; the tilt is then 45 degrees to one
    // side or the other.
    if (std::fabs(e) < 1e-7) {
        *angle = c < 0 ? -45 : 45;
    } else {
        // The arctangent, once halved, stays within 45 degrees, so r1 is the axis nearer to x.
        // When the shape is taller than wide that is the shorter one, hence the swap.
        if (e > 0) std::swap(p, q);
        *angle = std::atan(-2 * b * c / e) / 2 / kRecordScalingDegree;
    }
    *r1 = p, *r2 = q;
    return 1;
}

// Scales an ellipse about its own centre, rewriting radii and rotation in place. Under unequal
// factors the axes of a turned ellipse do not stay perpendicular, so the new ones are found from
// the scaled rectangle around it.
void ScaleEllipseAxes(double* rx, double* ry, double* rotation, double sx, double sy)
{
    // Equal factors keep the rotation, even when both are negative, since a half turn maps an
    // ellipse onto itself. Factors of opposite sign go to the other branch because a mirror
    // changes the tilt.
    if (sx == sy || *rotation == 0) {
        *rx *= std::fabs(sx);
        *ry *= std::fabs(sy);
    } else {
        // The same ellipse described with its longer radius first: 1 and 3 at 20 degrees is 3 and
        // 1 at 110.
        if (*ry > *rx) {
            std::swap(*rx, *ry);
            double r = *rotation + 90;
            *rotation = NormalizeAngleDeg(&r);
        }
        // The rectangle sits with one corner on the origin, not around the centre, since only its
        // shape is used.
        double xs[4] = {0, 2 * *rx, 2 * *rx, 0}, ys[4] = {0, 0, 2 * *ry, 2 * *ry};
        for (int i = 0; i < 4; ++i) {
            RotatePoint2D(&xs[i], &ys[i], 0, 0, *rotation);
            xs[i] *= sx;
            ys[i] *= sy;
        }
        const double t = VectorAngleDeg(xs[1] - xs[0], ys[1] - ys[0]);
        // Turning back by t lays the first side on the x axis, the position
        // EllipseFromParallelogram expects.
        for (int i = 0; i < 4; ++i) RotatePoint2D(&xs[i], &ys[i], xs[0], ys[0], -t);
        const double a = std::hypot(xs[1] - xs[0], ys[1] - ys[0]);
        // Corner 2 lies opposite corner 0, so its x is the base plus the shift of the top, and its
        // y is the height.
        const double b = ys[2] - ys[0], c = xs[2] - xs[0] - a;
        double r1, r2, ang;
        if (EllipseFromParallelogram(a, b, c, &r1, &r2, &ang)) {
            *rx = r1, *ry = r2;
            // The angle found is relative to the first side, whose own direction has to be added
            // back.
            double r = ang + t;
            *rotation = NormalizeAngleDeg(&r);
        }
    }
    *rx = std::fabs(*rx);
    *ry = std::fabs(*ry);
}

int ScaleCircleRecord(Cgyz* rec, double cx, double cy, double sx, double sy)
{
    // Read before anything is written, so the result does not depend on which bytes the ellipse
    // fields take up.
    const double r = CellF64(rec, circle_record::kRadius);
    // Absolute factors are compared, so a plain mirror leaves a circle a circle.
    if (std::fabs(sx) != std::fabs(sy)) {
        SetCellU8(rec, kCellType, kPrimEllipse);
        SetCellF64(rec, ellipse_record::kRadiusX, std::fabs(sx) * r);
        SetCellF64(rec, ellipse_record::kRadiusY, std::fabs(sy) * r);
        SetCellF64(rec, ellipse_record::kRotation, 0);
        SetCellF64(rec, ellipse_record::kStartAngle, 0);
        SetCellF64(rec, ellipse_record::kEndAngle, 360);
        SetCellU8(rec, circle_record::kMark, 0);
    } else {
        SetCellF64(rec, circle_record::kRadius, r * std::fabs(sx));
    }
    ScalePoint(rec, cx, cy, sx, sy);
    return 1;
}

int ScaleArcRecord(Cgyz* rec, double cx, double cy, double sx, double sy)
{
    const double r = CellF64(rec, arc_record::kRadius);
    const double a1 = CellF64(rec, arc_record::kStartAngle) * kRecordScalingDegree,
                 a2 = CellF64(rec, arc_record::kEndAngle) * kRecordScalingDegree;
    if (std::fabs(sx) != std::fabs(sy)) {
        const double rx = std::fabs(sx) * r, ry = std::fabs(sy) * r;
        SetCellU8(rec, kCellType, kPrimEArc);
        SetCellF64(rec, ellipse_record::kRadiusX, rx);
        SetCellF64(rec, ellipse_record::kRadiusY, ry);
        SetCellF64(rec, ellipse_record::kRotation, 0);
        // The end point is scaled with its signs, its direction is taken, and the new radii
        // convert that into the angle stored for an elliptic arc. The rotation is 0 because the
        // factors act along x and y.
        double s = ConvertEllipseAngle(rx, ry, Direction(sx * r * std::cos(a1), sy * r * std::sin(a1)), 0, 0);
        double e = ConvertEllipseAngle(rx, ry, Direction(sx * r * std::cos(a2), sy * r * std::sin(a2)), 0, 0);
        if (sx * sy < 0) std::swap(s, e);
        SetCellF64(rec, ellipse_record::kStartAngle, NormalizeAngleDeg(&s));
        SetCellF64(rec, ellipse_record::kEndAngle, NormalizeAngleDeg(&e));
    } else {
        SetCellF64(rec, arc_record::kRadius, r * std::fabs(sx));
        // Equal positive factors do not change directions, so the angles are left exactly as
        // stored.
        if (!(sx > 0 && sy > 0)) {
            double s = Direction(sx * std::cos(a1), sy * std::sin(a1));
            double e = Direction(sx * std::cos(a2), sy * std::sin(a2));
            if (sx * sy < 0) std::swap(s, e);
            SetCellF64(rec, arc_record::kStartAngle, s);
            SetCellF64(rec, arc_record::kEndAngle, e);
        }
    }
    ScalePoint(rec, cx, cy, sx, sy);
    return 1;
}

int ScaleEllipseRecord(Cgyz* rec, double cx, double cy, double sx, double sy)
{
    const uint8_t t = PrimType(rec);
    if (t != kPrimEllipse && t != kPrimEllipseForm) return 1;
    // Near-equal positive factors skip the axis computation and leave the rotation untouched; sx
    // then serves both radii.
    if (std::fabs(sx - sy) < engineSettings.m_dTolerance && sx > 0) {
        Mul(rec, 32, sx);
        Mul(rec, 40, sx);
    } else {
        double rx = CellF64(rec, ellipse_record::kRadiusX), ry = CellF64(rec, ellipse_record::kRadiusY),
               rot = CellF64(rec, ellipse_record::kRotation);
        ScaleEllipseAxes(&rx, &ry, &rot, sx, sy);
        SetCellF64(rec, ellipse_record::kRadiusX, rx);
        SetCellF64(rec, ellipse_record::kRadiusY, ry);
        SetCellF64(rec, ellipse_record::kRotation, rot);
    }
    ScalePoint(rec, cx, cy, sx, sy);
    return 1;
}

int ScaleEllipticArcRecord(Cgyz* rec, double cx, double cy, double sx, double sy)
{
    if (std::fabs(sx - sy) < engineSettings.m_dTolerance && sx > 0) {
        Mul(rec, 32, sx);
        Mul(rec, 40, sx);
    } else {
        double rx = CellF64(rec, ellipse_record::kRadiusX), ry = CellF64(rec, ellipse_record::kRadiusY),
               rot = CellF64(rec, ellipse_record::kRotation);
        double ends[2][2];
        // The ends are worked out relative to the centre while rx, ry and rot still describe the
        // old ellipse, as ScaleEllipseAxes overwrites all three.
        for (int k = 0; k < 2; ++k) {
            EllipsePoint2D(0, 0, rx, ry, rot, CellF64(rec, k ? 96 : 88), &ends[k][0], &ends[k][1]);
            ends[k][0] *= sx;
            ends[k][1] *= sy;
        }
        ScaleEllipseAxes(&rx, &ry, &rot, sx, sy);
        // The scaled ends are expressed again as angles on the new ellipse, whose axes may have
        // turned or changed places.
        double s = ConvertEllipseAngleRotated(rx, ry, rot, Direction(ends[0][0], ends[0][1]), 0, 0);
        double e = ConvertEllipseAngleRotated(rx, ry, rot, Direction(ends[1][0], ends[1][1]), 0, 0);
        if (sx * sy < 0) std::swap(s, e);
        SetCellF64(rec, ellipse_record::kRadiusX, rx);
        SetCellF64(rec, ellipse_record::kRadiusY, ry);
        SetCellF64(rec, ellipse_record::kRotation, rot);
        SetCellF64(rec, ellipse_record::kStartAngle, NormalizeAngleDeg(&s));
        SetCellF64(rec, ellipse_record::kEndAngle, NormalizeAngleDeg(&e));
    }
    ScalePoint(rec, cx, cy, sx, sy);
    return 1;
}

int ScaleTextRecord(Cgyz* rec, double cx, double cy, double sx, double sy, int keep)
{
    const bool vertical = CellU8(rec, text_record::kTateFlag) != 0;
    if (sx * sy < 0) {
        int code = CellU16(rec, text_record::kGenten);
        if (vertical) {
            // Each formula exchanges a pair and is its own inverse: 10 - code takes 1 to 9 and 9
            // back to 1. Codes not listed stay as they are.
            if (code == 0 || code == 8) code = 8 - code;
            else if (code == 1 || code == 9) code = 10 - code;
            else if (code == 2 || code == 10) code = 12 - code;
        } else {
            // The half turn makes up for the mirror: a text at 0 degrees under sx -1 becomes 180
            // here and comes out at about 0 again below.
            double a = CellF64(rec, text_record::kAngle) + 180;
            SetCellF64(rec, text_record::kAngle, NormalizeAngleDeg(&a));
            if (code == 0 || code == 2) code = 2 - code;
            else if (code == 4 || code == 6) code = 10 - code;
            else if (code == 8 || code == 10) code = 18 - code;
        }
        SetCellU16(rec, text_record::kGenten, static_cast<uint16_t>(code));
    }
    const double a = CellF64(rec, text_record::kAngle) * kRecordScalingDegree;
    // u and o are the scaled text direction, so m is the stretch along the text. The area factor
    // divided by m gives B, the factor across it: at 90 degrees with factors 2 and 3, m is 3 and B
    // is 2.
    const double u = sx * std::cos(a), o = sy * std::sin(a);
    const double m = std::sqrt(u * u + o * o);
    // m is zero when the direction collapses, and the division has to be avoided.
    const double B = m == 0 ? sx * sy : sx * sy / m;
    if (CellU8(rec, text_record::kRectFlag)) {
        Mul(rec, 96, m);
        Mul(rec, 104, std::fabs(B));
    }
    if (!(keep && CellU8(rec, text_record::kScaleFlag))) {
        const int fit = CellU8(rec, text_record::kFitFlag);
        // Tells whether the values at 48 and 88 still have to be scaled after the fit cases; one
        // of them does it itself.
        bool tail = true;
        if (fit != 0) {
            // Has to run before the new angle is stored, as it reads the old one. The half turn
            // added under a mirror does not matter, since the parts are squared.
            SetCellF64(rec, text_record::kFrameWidth, FitFrameWidth(rec, sx, sy));
            if (fit == 1) {
                Mul(rec, 56, m);
            } else if (fit == 2 && !vertical) {
                Mul(rec, 40, m);
                Mul(rec, 48, std::fabs(B));
                Mul(rec, 88, std::fabs(B));
                tail = false;
            } else if (fit == 2) {
                Mul(rec, 40, std::fabs(B));
            }
        } else {
            // In vertical text the values at 40 and 48 trade factors: 40 takes the one across the
            // direction and 48 the one along it.
            Mul(rec, 40, vertical ? std::fabs(B) : m);
            Mul(rec, 56, m);
        }
        if (tail) {
            Mul(rec, 48, vertical ? m : std::fabs(B));
            Mul(rec, 88, std::fabs(B));
        }
    }
    SetCellF64(rec, text_record::kAngle, Direction(u, o));
    ScalePoint(rec, cx, cy, sx, sy);
    return 1;
}

// Scales one record in place by its type. Positions are mapped about the centre, and container
// records pass the call on to their members. A nonzero keep spares sizes marked as fixed; exact
// lets circles and arcs become ellipses under unequal factors.
void PrimScale(Cgyz* rec, double cx, double cy, double cz, double sx, double sy, double sz, int keep, int exact)
{
    if (!record_fields::HoldsFields(rec)) return;
    const Scaling k{cx, cy, cz, sx, sy, sz};
    const double ax = std::fabs(sx), ay = std::fabs(sy);
    auto members = [&] {
        // Members are scaled with exact off, so circles and arcs inside a path keep their kind and
        // take their radius from |sx|.
        record_fields::ForEachMember(rec, [&](Cgyz* m) { PrimScale(m, cx, cy, cz, sx, sy, sz, keep, 0); });
    };
    switch (PrimType(rec)) {
    case kPrimPoint: k.Point(rec, 16, 24), k.Z(rec, 48); break;
    // The thickness takes the signed sz: with sz -1 about 0, base 2 and thickness 3 become -2 and
    // -3, so the body is mirrored as a whole.
    case kPrimLine: k.Point(rec, 16, 24), k.Point(rec, 32, 40), k.Z(rec, 48), Mul(rec, 56, sz); break;
    case kPrimCircle:
        if (exact) ScaleCircleRecord(rec, cx, cy, sx, sy);
        else k.Point(rec, 16, 24), Mul(rec, 80, ax);
        k.Z(rec, 48), Mul(rec, 56, sz);
        break;
    case kPrimArc:
        if (exact) ScaleArcRecord(rec, cx, cy, sx, sy);
        else k.Point(rec, 16, 24), ScaleArcPlainly(rec, sx, sy);
        k.Z(rec, 48), Mul(rec, 56, sz);
        break;
    case kPrimText:
    case kPrimNumText:
        if (engineSettings.m_bOCFTextScaleFitScale) ScaleTextRecord(rec, cx, cy, sx, sy, keep);
        else ScaleTextSimply(rec, k, keep);
        break;
    case kPrimBlock:
        // The factors at 104 and 112 take the signs of sx and sy, which is how the reference
        // records a mirror.
        k.Point(rec, 80, 88), k.Z(rec, 96), Mul(rec, 104, sx), Mul(rec, 112, sy);
        // Only a record of exactly three cells has its value at 160 scaled.
        if (PrimCellCount(rec) == 3) Mul(rec, 160, sz);
        break;
    case kPrimEllipse: ScaleEllipseRecord(rec, cx, cy, sx, sy), k.Z(rec, 48), Mul(rec, 56, sz); break;
    case kPrimEArc: ScaleEllipticArcRecord(rec, cx, cy, sx, sy), k.Z(rec, 48), Mul(rec, 56, sz); break;
    // One width serves both directions, so it takes the geometric mean: factors 4 and 1 double it.
    case kPrimPolyline:
        // A width kept from a DXF or DWG polyline follows its size.
        Mul(rec, polyline_record::kConstantWidth, std::sqrt(ax * ay));
        members();
        break;
    case kPrimExtPoly:
    case kPrimPolyline3D:
    case kPrimHole3D:
    case kPrimPackage:
    case kPrimMemberHolder:
    case kPrimPolylineForm:
    case kPrimExtPolyForm: members(); break;
    case kPrimHatch: ScaleHatchCells(rec, k); break;
    case kPrimLine3D: k.Point(rec, 16, 24), k.Z(rec, 32), k.Point(rec, 40, 48), k.Z(rec, 56); break;
    case kPrimOverlay:
        // Overlays stay untouched unless the setting allows editing them; otherwise they scale
        // like symbols.
        if (!engineSettings.m_bOverlayEdit) break;
        [[fallthrough]];
    case kPrimSymbol:
        k.Point(rec, 80, 88), k.Z(rec, 96), Mul(rec, 104, sx), Mul(rec, 112, sy), Mul(rec, 120, sz);
        break;
    case kPrimImage:
        k.Point(rec, 80, 88), Mul(rec, 104, sx), Mul(rec, 144, sx), Mul(rec, 112, sy), Mul(rec, 152, sy);
        break;
    case kPrimDimension: ScaleDimension(rec, k, keep); break;
    case kPrimLeader: ScaleLeader(rec, k, keep); break;
    case kPrimViewport: ScaleViewport(rec, k); break;
    // The two sizes are multiplied by absolute factors, so a mirror moves the object but never
    // makes a size change sign.
    case kPrimOleObject: k.Point(rec, 16, 24), Mul(rec, 32, ax), Mul(rec, 40, ay); break;
    case kPrimCamera:
    case kPrimLight: k.Point(rec, 80, 88), k.Z(rec, 96), k.Point(rec, 104, 112), k.Z(rec, 120); break;
    case kPrimArrowhead:
        k.Point(rec, 16, 24);
        // The tip moves in any case; only the two sizes can be kept, which takes both the caller's
        // wish and bit 0x80.
        if (!(keep && (CellU8(rec, arrowhead_record::kFlags) & 0x80))) Mul(rec, 32, ax), Mul(rec, 40, ax);
        break;
    // The form kinds hold z at 56 as a float, unlike the doubles at 48 above, so they need the
    // float versions of the helpers.
    case kPrimPointForm: k.Point(rec, 16, 24), k.ZFloat(rec, 56); break;
    case kPrimLineForm: k.Point(rec, 16, 24), k.Point(rec, 32, 40), k.ZFloat(rec, 56), MulFloat(rec, 60, sz); break;
    case kPrimEllipseForm: ScaleEllipseRecord(rec, cx, cy, sx, sy), k.ZFloat(rec, 56), MulFloat(rec, 60, sz); break;
    case kPrimArcForm:
        k.Point(rec, 16, 24), Mul(rec, 80, ax), k.ZFloat(rec, 56), MulFloat(rec, 60, sz);
        break;
    default: break;
    }
}
