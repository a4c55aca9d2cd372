/*
 * Builds two sets of compile-time tables of byte offsets and hands them out by reference. Chained
 * builders turn the typed layout fields into one entry per head type and one entry per
 * continuation kind. The head-type table is then checked by a static_assert against the cell
 * counts that FieldCellsNeeded promises, so a record that passes HoldsFields has room for the
 * offsets listed for its type. At run time the two lookup functions only read these constants, and
 * a type or kind without an entry gets an empty one whose counts are zero.
 */
#include "engine/records/record_fields.h"

#include <array>

#include "engine/records/layouts/record_layouts.h"

namespace record_fields {
namespace {

using F64 = RecordField<double>;
using F32 = RecordField<float>;

// Typed fields convert to int here and are stored in 16 bits, with -1 kept free to mean an absent
// field. The cast narrows without complaint, so an offset must not exceed 32767.
constexpr int16_t Offset(int off) { return static_cast<int16_t>(off); }

// Leaves z at -1, which marks a plane point and which Inside accepts as absent.
constexpr PointField P(F64 x, F64 y)
{
    PointField p;
    p.x = Offset(x);
    p.y = Offset(y);
    return p;
}
constexpr PointField P(F64 x, F64 y, F64 z)
{
    PointField p = P(x, y);
    p.z = Offset(z);
    return p;
}

// Collects one TypeFields through chained calls. Each call returns the same temporary, and the
// closing .f copies the result out before that temporary ends. TypeFields has room for two points,
// two heights and two angles; a third would index past the array, which constant evaluation
// rejects, so the build of kTypes fails instead of memory being overwritten.
struct Builder {
    TypeFields f;
    constexpr Builder& pt(PointField p)
    {
        f.points[f.npoints++] = p;
        return *this;
    }
    constexpr Builder& z(F64 off)
    {
        f.z[f.nz++] = Offset(off);
        return *this;
    }
    // The float flag covers the whole z list of the type, so float and double heights cannot be
    // mixed in one entry: a double added beside a float would be checked as 4 bytes.
    constexpr Builder& zf(F32 off)
    {
        f.z_float = true;
        f.z[f.nz++] = Offset(off);
        return *this;
    }
    constexpr Builder& ang(F64 off)
    {
        f.angles[f.nangles++] = Offset(off);
        return *this;
    }
    // There is one slot and no counter, so a second call would replace the first offset.
    constexpr Builder& fang(F32 off)
    {
        f.float_angle = Offset(off);
        return *this;
    }
    constexpr Builder& members()
    {
        f.walk = Walk::Members;
        return *this;
    }
    constexpr Builder& cells()
    {
        f.walk = Walk::Cells;
        return *this;
    }
    constexpr Builder& overlay()
    {
        f.overlay = true;
        return *this;
    }
    // Turns the points only: space_angles stay at -1, so no stored angle takes part in the
    // rotation.
    constexpr Builder& space()
    {
        f.space = true;
        return *this;
    }
    // The offsets go in axis order x, y, z, and the order of the arguments is what ties each angle
    // to its axis.
    constexpr Builder& space(F64 ax, F64 ay, F64 az)
    {
        f.space = true;
        f.space_angles[0] = Offset(ax);
        f.space_angles[1] = Offset(ay);
        f.space_angles[2] = Offset(az);
        return *this;
    }
    constexpr Builder& space_members()
    {
        f.space_members = true;
        return *this;
    }
};

// Starts from empty entries, so a type not assigned below has zero counts and Walk::None. The
// braces around each using-directive keep apart the layouts' shared names such as kX, kZ and
// kRotation, which would clash in one scope. Where one type copies another's entry, the copy has
// to come after the source is filled, or it would copy an empty entry.
constexpr std::array<TypeFields, 64> MakeTypeTable()
{
    std::array<TypeFields, 64> t{};
    {
        using namespace point_record;
        // kZ is given twice on purpose: inside the point for rotations about the three axes, and
        // in the z list for moves by dz. Leaving out either one would drop that operation's effect
        // on the height.
        t[kPrimPoint] = Builder{}.pt(P(kX, kY, kZ)).z(kZ).ang(kRotation).space().f;
    }
    {
        using namespace line_record;
        // Both ends share a single height, so the z list has one entry; listing it once per end
        // would apply dz twice.
        t[kPrimLine] = Builder{}.pt(P(kStartX, kStartY)).pt(P(kEndX, kEndY)).z(kZ).f;
    }
    {
        using namespace circle_record;
        t[kPrimCircle] = Builder{}.pt(P(kCenterX, kCenterY)).z(kZ).f;
    }
    {
        using namespace arc_record;
        t[kPrimArc] = Builder{}.pt(P(kCenterX, kCenterY)).z(kZ).ang(kStartAngle).ang(kEndAngle).f;
    }
    {
        using namespace text_record;
        t[kPrimText] = Builder{}.pt(P(kBaseX, kBaseY)).z(kBaseZ).ang(kAngle).f;
        t[kPrimNumText] = t[kPrimText];
    }
    {
        using namespace block_record;
        // kRotation serves both as the plane angle and as the turn about the third axis. The two
        // angles before it may lie beyond the plane cells, which is why ActsInSpace asks for the
        // block's full cell count first.
        t[kPrimBlock] =
            Builder{}.pt(P(kBaseX, kBaseY, kBaseZ)).z(kBaseZ).ang(kRotation).space(kRotationX, kRotationY, kRotation).f;
    }
    {
        using namespace ellipse_record;
        t[kPrimEllipse] = Builder{}.pt(P(kCenterX, kCenterY)).z(kZ).ang(kRotation).f;
        t[kPrimEArc] = t[kPrimEllipse];
    }
    // The head has a height but no points; its coordinates are reached through the member walk.
    t[kPrimPolyline] = Builder{}.z(polyline_record::kZ).members().f;
    t[kPrimExtPoly] = t[kPrimPolyline];
    t[kPrimHatch] = Builder{}.cells().f;
    // Both flags are needed although the head has no fields: ActsInSpace refuses a type without
    // space, and space_members is what passes the rotation on.
    t[kPrimPolyline3D] = Builder{}.members().space().space_members().f;
    t[kPrimHole3D] = t[kPrimPolyline3D];
    t[kPrimPackage] = t[kPrimPolyline3D];
    t[kPrimMemberHolder] = Builder{}.members().f;
    {
        using namespace line3d_record;
        // Each end has its own height here, so the z list has two entries, unlike the plane line
        // with its one.
        t[kPrimLine3D] =
            Builder{}.pt(P(kStartX, kStartY, kStartZ)).pt(P(kEndX, kEndY, kEndZ)).z(kStartZ).z(kEndZ).space().f;
    }
    {
        using namespace symbol_record;
        t[kPrimSymbol] = Builder{}
                             .pt(P(kBaseX, kBaseY, kBaseZ))
                             .z(kBaseZ)
                             .ang(kRotationZ)
                             .space(kRotationX, kRotationY, kRotationZ)
                             .f;
    }
    {
        using namespace overlay_record;
        t[kPrimOverlay] = Builder{}.pt(P(kBaseX, kBaseY, kBaseZ)).z(kBaseZ).ang(kRotationZ).overlay().f;
    }
    {
        using namespace image_record;
        t[kPrimImage] = Builder{}.pt(P(kBaseX, kBaseY, kBaseZ)).z(kBaseZ).ang(kRotation).f;
    }
    t[kPrimDimension] = Builder{}.cells().f;
    t[kPrimLeader] = Builder{}.cells().f;
    {
        using namespace viewport_record;
        // Combines both sources: the head's own paper point and turn, then its continuation cells.
        t[kPrimViewport] = Builder{}.pt(P(kPaperX, kPaperY)).ang(kRotation).cells().f;
    }
    t[kPrimOleObject] = Builder{}.pt(P(ole_record::kX, ole_record::kY)).f;
    {
        using namespace camera_record;
        t[kPrimCamera] = Builder{}.pt(P(kX, kY, kZ)).pt(P(kTargetX, kTargetY, kTargetZ)).z(kZ).z(kTargetZ).space().f;
        t[kPrimLight] = t[kPrimCamera];
    }
    {
        using namespace arrowhead_record;
        t[kPrimArrowhead] = Builder{}.pt(P(kX, kY)).ang(kDirection).f;
    }
    {
        using namespace point_form_record;
        // The angle is a float, so it goes to the separate float_angle slot, which is checked as 4
        // bytes; in the angles list it would count as 8.
        t[kPrimPointForm] = Builder{}.pt(P(kX, kY)).fang(kAngle).f;
    }
    {
        using namespace line_form_record;
        t[kPrimLineForm] = Builder{}.pt(P(kStartX, kStartY)).pt(P(kEndX, kEndY)).zf(kZ).f;
    }
    {
        using namespace ellipse_form_record;
        t[kPrimEllipseForm] = Builder{}.pt(P(kCenterX, kCenterY)).zf(kZ).ang(kRotation).f;
    }
    {
        using namespace arc_form_record;
        t[kPrimArcForm] = Builder{}.pt(P(kCenterX, kCenterY)).zf(kZ).ang(kStartAngle).ang(kEndAngle).f;
    }
    t[kPrimPolylineForm] = Builder{}.zf(polyline_form_record::kZ).members().f;
    t[kPrimExtPolyForm] = t[kPrimPolylineForm];
    return t;
}

constexpr std::array<TypeFields, 64> kTypes = MakeTypeTable();

// Whether a field at off (-1: none) of `bytes` bytes lies in the cells.
constexpr bool Inside(int off, int bytes, int cells) { return off < 0 || off + bytes <= cells * kCellBytes; }

// Every field of a type lies in the cells a record of that type must
// hold before its fields are touched.
constexpr bool TypeFieldsHeld(const std::array<TypeFields, 64>& types)
{
    for (int type = 0; type < 64; ++type) {
        const TypeFields& f = types[static_cast<std::size_t>(type)];
        // The smallest cell count with which a record of this type passes HoldsFields. For a type
        // that needs 1 cell, a double at kCellBytes - 8 just fits, while one at kCellBytes - 4
        // runs 4 bytes past the end and fails the check.
        const int cells = FieldCellsNeeded(static_cast<uint8_t>(type));
        for (int i = 0; i < f.npoints; ++i)
            if (!Inside(f.points[i].x, 8, cells) || !Inside(f.points[i].y, 8, cells) ||
                !Inside(f.points[i].z, 8, cells))
                return false;
        for (int i = 0; i < f.nz; ++i)
            if (!Inside(f.z[i], f.z_float ? 4 : 8, cells)) return false;
        for (int i = 0; i < f.nangles; ++i)
            if (!Inside(f.angles[i], 8, cells)) return false;
        // A block turns in space only when it has its third cell.
        const int spaceCells = type == kPrimBlock ? block_record::kSpaceCells : cells;
        // These three slots have no counter, so they are all tested; an unused one holds -1 and
        // passes.
        for (int i = 0; i < 3; ++i)
            if (!Inside(f.space_angles[i], 8, spaceCells)) return false;
        if (!Inside(f.float_angle, 4, cells)) return false;
    }
    return true;
}
// Moving a layout field into a later cell stops the build here until FieldCellsNeeded returns
// enough cells for that type.
static_assert(TypeFieldsHeld(kTypes), "a type's fields lie in the cells it must hold");

// A continuation cell's fields, counted from that cell.  A field given from
// the head of its record (the hatch fills) comes in by FromCell, which
// refuses at compile time a field that does not lie in that cell.
constexpr F64 FromCell(F64 f, int cell)
{
    // A throw that is reached cannot be part of a constant expression, so a wrong cell number in
    // one of the constexpr tables below becomes a compile error.
    if (f.Cell() != cell) throw "the field lies in another cell";
    return f.InCell();
}

// Works like Builder, for cells inside a record: offsets count from the continuation cell, not the
// head, with room for three points and two angles.
struct KindBuilder {
    KindFields k;
    constexpr KindBuilder& pt(PointField p)
    {
        k.points[k.npoints++] = p;
        return *this;
    }
    constexpr KindBuilder& ang(F64 off)
    {
        k.angles[k.nangles++] = Offset(off);
        return *this;
    }
    // The third point still counts in npoints, so a reader has to test the flag before using it.
    // For the viewport outline npoints is 3, but a cell with bit 0 of its byte 1 clear has only
    // the first two.
    constexpr KindBuilder& third_if_flag()
    {
        k.third_if_flag = true;
        return *this;
    }
};

constexpr KindFields kHatchFamily =
    KindBuilder{}.pt(P(hatch_family_cell::kX, hatch_family_cell::kY)).ang(hatch_family_cell::kDirection).k;
// The pattern fill is spread over two continuation cells, counting the head as cell 0: cell 1
// holds the origin and two directions, and cell 2 holds the rotation described by the next table.
constexpr KindFields kHatchPattern2 = KindBuilder{}
                                          .pt(P(FromCell(hatch_pattern_fill::kOriginX, 1), FromCell(hatch_pattern_fill::kOriginY, 1)))
                                          .ang(FromCell(hatch_pattern_fill::kDirection1, 1))
                                          .ang(FromCell(hatch_pattern_fill::kDirection2, 1))
                                          .k;
constexpr KindFields kHatchPattern3 = KindBuilder{}.ang(FromCell(hatch_pattern_fill::kRotation, 2)).k;
constexpr KindFields kHatchGradient = KindBuilder{}
                                          .pt(P(FromCell(hatch_gradient_fill::kStartX, 1), FromCell(hatch_gradient_fill::kStartY, 1)))
                                          .pt(P(FromCell(hatch_gradient_fill::kEndX, 1), FromCell(hatch_gradient_fill::kEndY, 1)))
                                          .k;
constexpr KindFields kHatchImage = KindBuilder{}
                                       .pt(P(FromCell(hatch_image_fill::kOriginX, 1), FromCell(hatch_image_fill::kOriginY, 1)))
                                       .ang(FromCell(hatch_image_fill::kRotation, 1))
                                       .k;
constexpr KindFields kDimLine = KindBuilder{}
                                    .pt(P(dimension_line_cell::kX1, dimension_line_cell::kY1))
                                    .pt(P(dimension_line_cell::kX2, dimension_line_cell::kY2))
                                    .k;
constexpr KindFields kDimArc = KindBuilder{}
                                   .pt(P(dimension_arc_cell::kCenterX, dimension_arc_cell::kCenterY))
                                   .ang(dimension_arc_cell::kStartAngle)
                                   .ang(dimension_arc_cell::kEndAngle)
                                   .k;
constexpr KindFields kDimExt = KindBuilder{}.pt(P(dimension_ext_cell::kX, dimension_ext_cell::kY)).k;
constexpr KindFields kLeaderLine = KindBuilder{}
                                       .pt(P(leader_line_cell::kX1, leader_line_cell::kY1))
                                       .pt(P(leader_line_cell::kX2, leader_line_cell::kY2))
                                       .k;
constexpr KindFields kLeaderFrame =
    KindBuilder{}.pt(P(leader_frame_cell::kX, leader_frame_cell::kY)).ang(leader_frame_cell::kRotation).k;
constexpr KindFields kViewRect =
    KindBuilder{}.pt(P(viewport_rect_cell::kX, viewport_rect_cell::kY)).ang(viewport_rect_cell::kRotation).k;
constexpr KindFields kViewOutline = KindBuilder{}
                                        .pt(P(viewport_outline_cell::kX1, viewport_outline_cell::kY1))
                                        .pt(P(viewport_outline_cell::kX2, viewport_outline_cell::kY2))
                                        .pt(P(viewport_outline_cell::kX3, viewport_outline_cell::kY3))
                                        .third_if_flag()
                                        .k;
// Shared result for unmatched kinds. ForEachCell still calls its visitor for such a cell, and the
// zero counts give it nothing to change.
constexpr KindFields kNone{};

}  // namespace

// The bound matters because a type byte can exceed the table: 63 reads the last entry, while 64 or
// the end marker 255 gets the empty one.
const TypeFields& FieldsOfType(uint8_t type)
{
    // Static because the function returns a reference, which must outlive the call.
    static const TypeFields none{};
    return type < kTypes.size() ? kTypes[type] : none;
}

// The owner is matched first, so a kind is looked up only among those of its own record type; a
// dimension kind inside a hatch, unless its value is also a hatch kind, yields kNone. Texts among
// the cells do not come through here, since ForEachCell treats them as records.
const KindFields& FieldsOfKind(uint8_t owner, uint8_t kind)
{
    switch (owner) {
    case kPrimHatch:
        switch (kind) {
        case hatch_family_cell::kKind: return kHatchFamily;
        case hatch_pattern_fill::kSecondCellKind: return kHatchPattern2;
        case hatch_pattern_fill::kThirdCellKind: return kHatchPattern3;
        case hatch_gradient_fill::kSecondCellKind: return kHatchGradient;
        case hatch_image_fill::kSecondCellKind: return kHatchImage;
        default: return kNone;
        }
    case kPrimDimension:
        switch (kind) {
        case kKindDimLine: return kDimLine;
        case kKindDimArc: return kDimArc;
        case kKindDimExt: return kDimExt;
        default: return kNone;
        }
    case kPrimLeader:
        switch (kind) {
        case kKindLeaderLine: return kLeaderLine;
        // Rectangle and ellipse frames share one entry: a point and a rotation.
        case kKindLeaderRect:
        case kKindLeaderEllipse: return kLeaderFrame;
        default: return kNone;
        }
    case kPrimViewport:
        switch (kind) {
        case kKindViewportRect: return kViewRect;
        case kKindViewportOutline: return kViewOutline;
        default: return kNone;
        }
    default: return kNone;
    }
}

}  // namespace record_fields
