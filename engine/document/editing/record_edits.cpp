// Attribute edits of stored records, derived records (extrusions, normals,
// approximations), insert matrices and the transforms of stored records.
#include "engine/document/editing/record_edits.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/geometry/matrices.h"
#include "engine/geometry/plane/angles.h"
#include "engine/geometry/records/curve_approximation.h"
#include "engine/geometry/records/dimension_text.h"
#include "engine/geometry/records/record_transforms.h"
#include "platform/text/sjis_chars.h"
#include "engine/geometry/records/reference_placement.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Radians in one degree, for the sine and cosine of an insert angle.
constexpr double kRecordEditsDegree = 3.14159265358979323846 / 180.0;

// Decides whether a record's own cell takes new attributes. A type not listed keeps its values,
// but AttributeChange::Apply still runs its member handling for it.
bool TakesAttributes(uint8_t t)
{
    switch (t) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8:
    case 10: case 12: case 13: case 18: case 19: case 20: case 22: case 23: case 25:
    case 26: case 27: case 29: case 32:
    case 48: case 49: case 50: case 51: case 52: case 53:
        return true;
    default: return false;
    }
}

// One attribute edit, held as a value so that it can be handed unchanged down a nested record.
struct AttributeChange {
    // Both arrays share one order: layer, colour, line type, line width, material, group. Write
    // and the braces in ChangeRecordAttributes depend on it.
    int set[6];
    int value[6];
    // A value whose switch is 0 is ignored, so callers can pass anything in that place.
    void Write(Cgyz* r) const
    {
        if (set[0]) PrimSetLayer(value[0], r);
        if (set[1]) PrimSetColor(value[1], r);
        if (set[2]) PrimSetLineType(value[2], r);
        if (set[3]) PrimSetLineWidth(value[3], r);
        if (set[4]) PrimSetMaterial(value[4], r);
        if (set[5]) PrimSetGroup(value[5], r);
    }
    // Changes the record's own cell first, then whichever members its type passes the edit on to.
    // The call recurses, so a polyline inside a plain package also reaches its own lines.
    void Apply(Cgyz* r) const
    {
        const uint8_t t = PrimType(r);
        if (TakesAttributes(t)) Write(r);
        const int count = PrimCellCount(r);
        switch (t) {
        case kPrimPolyline:
        case kPrimExtPoly:
        case kPrimPolyline3D:
        case kPrimHole3D:
        case kPrimMemberHolder:
            for (auto& m : WalkMembers(r, count).AtPastEnd(PastEnd::MeetLast)) Apply(m.rec);
            break;
        case kPrimPackage:
            // A block package takes the edit on its head only; its members keep their own
            // attributes.
            if (CellU8(r, package_record::kKind) != kPackageBlock)
                for (auto& m : WalkMembers(r, count).AtPastEnd(PastEnd::MeetLast)) Apply(m.rec);
            break;
        case kPrimDimension:
        case kPrimLeader:
            // Only the texts of a dimension or leader follow the head. Its other cells, such as
            // dimension lines and arrows, keep what they have.
            for (auto& c : WalkContinuation(r, count).AtPastEnd(PastEnd::MeetLast))
                if (c.type() == kPrimText || c.type() == kPrimNumText) Apply(c.rec);
            break;
        case kPrimHatch: {
            const int kind = CellU8(r, hatch_record::kFillKind);
            // Fill kind 0 keeps its styled cells under type 75 and kind 1 under type 76. Other
            // kinds give 0 and pass nothing on, so the edit stays on the head.
            const uint8_t cell = kind == 0 ? 75 : kind == 1 ? 76 : 0;
            if (!cell) break;
            // Goes cell by cell behind the head and picks by the type byte alone. Layer, material
            // and group are not written to these cells.
            for (int i = 1; i < count; ++i) {
                if (PrimType(r + i) != cell) continue;
                if (set[1]) PrimSetColor(value[1], r + i);
                if (set[2]) PrimSetLineType(value[2], r + i);
                if (set[3]) PrimSetLineWidth(value[3], r + i);
            }
            break;
        }
        default: break;
        }
    }
};

// The points of an arc member in its running direction: start, middle, end.
void ArcThreePoints(const Cgyz* arc, double xs[3], double ys[3])
{
    double s = CellF64(arc, arc_record::kStartAngle), e = CellF64(arc, arc_record::kEndAngle);
    // The middle is taken before the ends are swapped. In swapped order the two angles would
    // describe the other part of the circle, and the middle would land on the wrong side.
    double m = ArcMidAngle(s, e);
    // A reversed arc is stored with the same angles but runs from its end angle back to its start
    // angle.
    if (CellU8(arc, kCellFlag) & kFlagReversed) std::swap(s, e);
    const double cx = CellF64(arc, arc_record::kCenterX), cy = CellF64(arc, arc_record::kCenterY),
                 r = CellF64(arc, arc_record::kRadius);
    PolarPoint2D(cx, cy, r, s, &xs[0], &ys[0]);
    PolarPoint2D(cx, cy, r, m, &xs[1], &ys[1]);
    PolarPoint2D(cx, cy, r, e, &xs[2], &ys[2]);
}

// Gives the first match in stored order, or null when no member has the type; PolygonNormal turns
// that null into a 0 result.
const Cgyz* FirstMemberOfType(const Cgyz* rec, uint8_t type)
{
    for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast))
        if (m.type() == type) return m.rec;
    return nullptr;
}

}  // namespace

int PrimSetHeightThickness(Cgyz* rec, int set_height, int set_thickness, double height, double thickness)
{
    const uint8_t t = PrimType(rec);
    switch (t) {
    case kPrimPoint:
        if (set_height) SetCellF64(rec, point_record::kZ, height);
        break;
    case kPrimLine:
    case kPrimCircle:
    case kPrimArc:
    case kPrimEllipse:
    case kPrimEArc:
    case kPrimPolyline:
    case kPrimExtPoly:
        // One pair of offsets serves all these types, which relies on their records keeping height
        // and thickness where a line does.
        if (set_height) SetCellF64(rec, line_record::kZ, height);
        if (set_thickness) SetCellF64(rec, line_record::kThickness, thickness);
        break;
    case kPrimText:
    case kPrimNumText:
        // A text takes a height but no thickness, so set_thickness has no effect on it.
        if (set_height) SetCellF64(rec, text_record::kBaseZ, height);
        break;
    default: break;
    }
    // A plain package has no height of its own and only hands the values on. Types outside this
    // condition, dimensions among them, do not reach their members.
    const bool children = t == kPrimPolyline || t == kPrimExtPoly ||
                          (t == kPrimPackage && CellU8(rec, package_record::kKind) != kPackageBlock);
    if (children)
        for (auto& m : WalkMembers(rec).AtPastEnd(PastEnd::MeetLast))
            PrimSetHeightThickness(m.rec, set_height, set_thickness, height, thickness);
    return 1;
}

int PrimChangeFillColor(Cgyz* rec, int apply, int code, int rgb)
{
    if (apply) PrimSetFillColor(rec, code, rgb);
    return 1;
}

// Equal angles count as a full turn: 40 to 40 gives 360, not 0, while 350 to 10 gives 20. At most
// one turn is added, so the ends must lie within one turn of each other for a result between 0 and
// 360.
double ArcSweepDegrees(double start, double end) { return start < end ? end - start : end + 360 - start; }

// A null record also returns 1, so the result does not tell whether something was changed.
// SetAttributeOfText answers 0 in that case.
int CTovwinDoc::ChangeRecordAttributes(Cgyz* rec, int setLayer, int setColor, int setLineType, int setWidth,
                                       int setMaterial, int setGroup, int layer, int color, int lineType, int width,
                                       int material, int group)
{
    if (!rec) return 1;
    const AttributeChange change{{setLayer, setColor, setLineType, setWidth, setMaterial, setGroup},
                                 {layer, color, lineType, width, material, group}};
    change.Apply(rec);
    return 1;
}

// The codes differ from the order in AttributeChange: 4 is the group here, and material has no
// code. An unknown code leaves the text as it is and still returns 1.
int CTovwinDoc::SetAttributeOfText(Cgyz* rec, int which, int value)
{
    if (!rec || (PrimType(rec) != kPrimText && PrimType(rec) != kPrimNumText)) return 0;
    switch (which) {
    case 0: PrimSetLayer(value, rec); break;
    case 1: PrimSetColor(value, rec); break;
    case 2: PrimSetLineType(value, rec); break;
    case 3: PrimSetLineWidth(value, rec); break;
    case 4: PrimSetGroup(value, rec); break;
    default: break;
    }
    return 1;
}

// Writes one cell for a line without thickness, five for one face and ten with the back face, and
// out must have room for that. The result is 1 in each case, so a caller tells the outcomes apart
// by the type and cell count of what was written.
int CTovwinDoc::ExtrudeLineToFaces(const Cgyz* line, Cgyz* out, int back)
{
    const double x1 = CellF64(line, line_record::kStartX), y1 = CellF64(line, line_record::kStartY),
                 x2 = CellF64(line, line_record::kEndX), y2 = CellF64(line, line_record::kEndY);
    const double z = CellF64(line, line_record::kZ), t = CellF64(line, line_record::kThickness);
    // The type and flag are set after the attributes are copied, so the new cell is a 3D line with
    // exactly the given flag whatever the source line carries.
    auto line3d = [&](Cgyz* c, double ax, double ay, double az, double bx, double by, double bz, uint8_t flag) {
        std::memset(c, 0, sizeof(Cgyz));
        PrimCopyAttributes(c, line);
        SetCellU8(c, kCellType, kPrimLine3D);
        SetCellU8(c, kCellFlag, flag);
        PrimSetCellCount(c, 1);
        SetCellF64(c, line3d_record::kStartX, ax), SetCellF64(c, line3d_record::kStartY, ay),
            SetCellF64(c, line3d_record::kStartZ, az);
        SetCellF64(c, line3d_record::kEndX, bx), SetCellF64(c, line3d_record::kEndY, by),
            SetCellF64(c, line3d_record::kEndZ, bz);
    };
    // Without thickness there is no face to build: a single 3D line at the base height is written
    // and back is ignored.
    if (t == 0) {
        line3d(out, x1, y1, z, x2, y2, z, 0);
        return 1;
    }
    // The ring runs along the base, up at the second point, back along the top and down at the
    // first. For a line from (0, 0) to (10, 0) at z 1 with thickness 100 the upright at x 10 goes
    // from 1 to 101.
    auto face = [&](Cgyz* c, double ax, double ay, double bx, double by) {
        std::memset(c, 0, sizeof(Cgyz));
        PrimCopyAttributes(c, line);
        SetCellU8(c, kCellType, kPrimPolyline3D);
        // The head counts itself and its four edges.
        PrimSetCellCount(c, 5);
        SetCellU8(c, polyline3d_record::kClosed, 1);
        line3d(c + 1, ax, ay, z, bx, by, z, kFlagChild);
        line3d(c + 2, bx, by, z, bx, by, z + t, kFlagChild);
        line3d(c + 3, bx, by, z + t, ax, ay, z + t, kFlagChild);
        line3d(c + 4, ax, ay, z + t, ax, ay, z, kFlagChild);
    };
    face(out, x1, y1, x2, y2);
    // The same face with its ends exchanged runs the other way round, which gives it the opposite
    // normal. It follows directly behind the five cells of the first.
    if (back) face(out + 5, x2, y2, x1, y1);
    return 1;
}

// Sums Newell's terms over the edges of a closed ring. The result is not brought to unit length:
// it is twice the enclosed area, so a counter-clockwise 4 by 4 square gives nz 32. The three
// outputs are zeroed before the first check and stay 0 whenever the function returns 0.
int CTovwinDoc::PolygonNormal(const Cgyz* rec, double* nx, double* ny, double* nz)
{
    *nx = *ny = *nz = 0;
    if (!rec) return 0;
    const Cgyz* ring = rec;
    // For these composite records the first ring found stands for the whole; further rings do not
    // enter the sum.
    if (PrimType(rec) == kPrimHole3D) ring = FirstMemberOfType(rec, kPrimPolyline3D);
    else if (PrimType(rec) == kPrimExtPoly) ring = FirstMemberOfType(rec, kPrimPolyline);
    if (!ring) return 0;
    const int count = PrimCellCount(ring);
    // Each edge adds differences times sums of its end coordinates. Over a closed ring these terms
    // do not depend on where the origin lies.
    auto add = [&](double x1, double y1, double z1, double x2, double y2, double z2) {
        *nx += (y1 - y2) * (z1 + z2);
        *ny += (z1 - z2) * (x1 + x2);
        *nz += (x1 - x2) * (y1 + y2);
    };
    if (PrimType(ring) == kPrimPolyline3D) {
        for (auto& member : WalkMembers(ring, count).AtPastEnd(PastEnd::MeetLast)) {
            const Cgyz* m = member.rec;
            if (PrimType(m) == kPrimLine3D)
                add(CellF64(m, line3d_record::kStartX), CellF64(m, line3d_record::kStartY),
                    CellF64(m, line3d_record::kStartZ), CellF64(m, line3d_record::kEndX),
                    CellF64(m, line3d_record::kEndY), CellF64(m, line3d_record::kEndZ));
        }
        // A ring whose terms cancel out also returns 1, so callers that divide by the length must
        // check it themselves.
        return 1;
    }
    if (PrimType(ring) != kPrimPolyline) return 0;
    // A flat polyline lies in a plane of constant z, so only nz is summed and its sign gives the
    // winding.
    for (auto& member : WalkMembers(ring, count).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* m = member.rec;
        // An arc takes two cells; the position is needed to leave out one whose second cell would
        // lie beyond the ring's count.
        const int i = member.at;
        if (PrimType(m) == kPrimLine) {
            *nz += (CellF64(m, line_record::kStartX) - CellF64(m, line_record::kEndX)) *
                   (CellF64(m, line_record::kStartY) + CellF64(m, line_record::kEndY));
        } else if (PrimType(m) == kPrimArc && i + 1 < count) {
            // An arc counts by two chords through its middle.
            double xs[3], ys[3];
            // With a single chord a half disc would sum to 0. An arc from (4, 0) over (2, 2) to
            // (0, 0) gives 2 * 2 + 2 * 2 = 8 instead. Running order matters, since a reversed arc
            // must give the opposite sign.
            ArcThreePoints(m, xs, ys);
            *nz += (xs[0] - xs[1]) * (ys[0] + ys[1]) + (xs[1] - xs[2]) * (ys[1] + ys[2]);
        }
    }
    return 1;
}

// The leading :: picks the free function. Without it the name would resolve to this member and the
// call would recurse without end.
int CTovwinDoc::CircleToPolyline(const Cgyz* rec, Cgyz* out, int n) { return ::CircleToPolyline(rec, out, n); }
int CTovwinDoc::ArcToPolyline(const Cgyz* rec, Cgyz* out, int n) { return ::ArcToPolyline(rec, out, n); }
RecordArea CTovwinDoc::LinearizePolyline(const Cgyz* rec, int n) { return PolylineArcsToLines(rec, n); }
RecordArea CTovwinDoc::LinearizeExtPoly(const Cgyz* rec, int n) { return ExtPolyArcsToLines(rec, n); }
int CTovwinDoc::HasArcSegment(const Cgyz* rec) { return PrimHasArcSegment(rec); }

RecordArea CTovwinDoc::EllipseToPolyline(const Cgyz* rec, int n)
{
    // A count of 0 or less takes the division setting, and the upper limit on the next line then
    // applies to that setting as well.
    if (n <= 0) n = engineSettings.m_nDivision;
    return EllipseToPolylineAlloc(rec, n > kMaxApproximationSegments ? kMaxApproximationSegments : n);
}

RecordArea CTovwinDoc::EllipticArcToPolyline(const Cgyz* rec, int n)
{
    if (n <= 0) n = engineSettings.m_nDivision;
    return EllipticArcToPolylineAlloc(rec, n > kMaxApproximationSegments ? kMaxApproximationSegments : n);
}

int CTovwinDoc::DimTextAlign(int code) { return DimTextAlignCode(code); }

int CTovwinDoc::DimTextLine(int code, int flags, double x1, double y1, double x2, double y2, double offset,
                            double reference, double* x, double* y, double* angle)
{
    return DimTextOnLine(code, flags, x1, y1, x2, y2, offset, reference, x, y, angle);
}

int CTovwinDoc::DimTextArc(int code, int flags, double cx, double cy, double r, double start, double end,
                           double offset, double reference, double* x, double* y, double* angle)
{
    return DimTextOnArc(code, flags, cx, cy, r, start, end, offset, reference, x, y, angle);
}

// Measures one line up to a carriage return or the end of the string. The result is its length in
// bytes, while chars counts a double-byte pair as one: two such bytes and an x give 3 bytes and 2
// characters. lineEnd points at the terminator itself, and null text gives 0.
int CTovwinDoc::ScanLineOfText(const char* text, const char** lineEnd, int* hasDoubleByte, int* hasSingleByte,
                               int* chars)
{
    int dbl = 0, sgl = 0, n = 0;
    const char* p = text;
    while (p && *p && *p != '\r') {
        // A lead byte directly before the terminator counts as a single byte. This keeps the step
        // of two from jumping over the end of the line.
        if (platform::sjis_byte_class(static_cast<unsigned char>(*p)) == platform::SJIS_BYTE_LEAD && p[1] &&
            p[1] != '\r') {
            dbl = 1;
            p += 2;
        } else {
            sgl = 1;
            ++p;
        }
        ++n;
    }
    // Each output may be null when the caller does not need it.
    if (lineEnd) *lineEnd = p;
    if (hasDoubleByte) *hasDoubleByte = dbl;
    if (hasSingleByte) *hasSingleByte = sgl;
    if (chars) *chars = n;
    return p ? static_cast<int>(p - text) : 0;
}

// Appends scale, turn and move to what m already holds, so m must be initialised, with the
// identity for a plain placement. With scale (2, 3), 90 degrees and (10, 20), the point (1, 1)
// goes to (2, 3), (-3, 2) and (7, 22).
void CTovwinDoc::MakeInsertMatrix(Matrix3* m, double x, double y, double /*z*/, double sx, double sy, double angle)
{
    // The product goes to a separate matrix because m is still being read as an operand.
    Matrix3 step, product;
    Matrix3SetScale(&step, sx, sy);
    Matrix3Multiply(m, &step, &product);
    *m = product;
    if (angle != 0) {
        Matrix3SetRotation(&step, std::sin(angle * kRecordEditsDegree), std::cos(angle * kRecordEditsDegree));
        Matrix3Multiply(m, &step, &product);
        *m = product;
    }
    // The move comes last; placed earlier, the insert point would itself be scaled and turned.
    Matrix3SetTranslation(&step, x, y);
    Matrix3Multiply(m, &step, &product);
    *m = product;
}

// The z scale stands at the very end, behind the three angles, and the angle about z comes before
// those about x and y.
void CTovwinDoc::MakeInsertMatrix3D(Matrix4* m, double x, double y, double z, double sx, double sy, double angleZ,
                                    double angleX, double angleY, double sz)
{
    MultiplyInsertMatrix4(m, x, y, z, sx, sy, angleZ, angleX, angleY, sz);
}

namespace {

template <class Op>
int ForSelected(CTovwinDoc& doc, int start, Op op)
{
    // The array and its used length are read around a single walk, so op may change a record in
    // place but must not add, remove or relocate cells.
    Cgyz* a = doc.Records();
    if (!a) return 0;
    int n = 0;
    PrimWalk(a, start, doc.m_nUsedCells, PrimStep::Over, [&](int i) {
        Cgyz* r = a + i;
        // A selected record that is hidden is left alone, so a group edit does not move what the
        // user cannot see.
        if (PrimIsDrawable(r) && (CellU8(r, kCellFlag) & kFlagSelected) && !PrimIsHidden(r)) {
            op(r);
            ++n;
        }
        return true;
    });
    return n;
}

}  // namespace

// Returns 1 even when nothing was selected; the count from ForSelected is dropped here and in the
// two functions below.
int CTovwinDoc::MoveSelected(double dx, double dy, double dz, int start)
{
    ForSelected(*this, start, [&](Cgyz* r) { PrimMove(r, dx, dy, dz); });
    return 1;
}

int CTovwinDoc::ScaleSelected(double cx, double cy, double cz, double sx, double sy, double sz, int start, int mode)
{
    ForSelected(*this, start, [&](Cgyz* r) { PrimScale(r, cx, cy, cz, sx, sy, sz, mode, 1); });
    return 1;
}

// c and s are the cosine and sine of angle. The caller supplies all three and nothing here checks
// that they agree.
int CTovwinDoc::RotateSelected(double cx, double cy, double cz, double angle, double c, double s, int start)
{
    ForSelected(*this, start, [&](Cgyz* r) { PrimRotate(r, cx, cy, cz, angle, c, s); });
    return 1;
}

namespace {

// Turns an index into a record pointer, or null for an index outside the used cells or a record
// that is not drawable. Selection and hiding are not looked at, unlike in ForSelected.
Cgyz* RecordAt(CTovwinDoc& doc, int index)
{
    if (!doc.Records() || index < 0 || index >= doc.m_nUsedCells) return nullptr;
    Cgyz* r = doc.Records() + index;
    return PrimIsDrawable(r) ? r : nullptr;
}

}  // namespace

int CTovwinDoc::MoveRecordAt(int index, double dx, double dy, double dz)
{
    // A null from RecordAt passes straight through, since MoveRecord answers it with 0. Scaling
    // and plane rotation by index work the same way.
    return MoveRecord(RecordAt(*this, index), dx, dy, dz);
}

int CTovwinDoc::ScaleRecordAt(int index, double cx, double cy, double cz, double sx, double sy, double sz, int mode)
{
    return ScaleRecord(RecordAt(*this, index), cx, cy, cz, sx, sy, sz, mode);
}

int CTovwinDoc::RotateRecordAt(int index, double cx, double cy, double cz, double angle, double c, double s)
{
    return RotateRecord(RecordAt(*this, index), cx, cy, cz, angle, c, s);
}

// The turns about a single axis have no pointer version to lean on, so they test for null
// themselves.
int CTovwinDoc::RotateRecordAtX(int index, double cx, double cy, double cz, double angle, double c, double s)
{
    Cgyz* r = RecordAt(*this, index);
    if (!r) return 0;
    PrimRotate3DX(r, cx, cy, cz, angle, c, s);
    return 1;
}

int CTovwinDoc::RotateRecordAtY(int index, double cx, double cy, double cz, double angle, double c, double s)
{
    Cgyz* r = RecordAt(*this, index);
    if (!r) return 0;
    PrimRotate3DY(r, cx, cy, cz, angle, c, s);
    return 1;
}

int CTovwinDoc::RotateRecordAtZ(int index, double cx, double cy, double cz, double angle, double c, double s)
{
    Cgyz* r = RecordAt(*this, index);
    if (!r) return 0;
    PrimRotate3DZ(r, cx, cy, cz, angle, c, s);
    return 1;
}

// Works on a record anywhere, inside the document or in a caller's own buffer, because it needs
// only the pointer.
int CTovwinDoc::MoveRecord(Cgyz* rec, double dx, double dy, double dz)
{
    if (!rec) return 0;
    PrimMove(rec, dx, dy, dz);
    return 1;
}

int CTovwinDoc::ScaleRecord(Cgyz* rec, double cx, double cy, double cz, double sx, double sy, double sz, int mode)
{
    if (!rec) return 0;
    PrimScale(rec, cx, cy, cz, sx, sy, sz, mode, 1);
    return 1;
}

int CTovwinDoc::RotateRecord(Cgyz* rec, double cx, double cy, double cz, double angle, double c, double s)
{
    if (!rec) return 0;
    PrimRotate(rec, cx, cy, cz, angle, c, s);
    return 1;
}
