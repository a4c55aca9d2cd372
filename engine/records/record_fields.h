// Where each record type keeps its coordinates, heights and angles: one
// table per head type and one per continuation-cell kind, read by the
// walker below.  Moving, rotating (in the plane and about the three axes)
// and the matrix transforms visit the same fields through it, so a field
// list is written once.
//
// The tables are made from the typed fields of the layout headers
// (engine/records/layouts/), so a field's place is written once.  Offsets
// are bytes from the head cell (record_cell.h).  A record whose type
// holds members (polylines, extended polygons, 3D polylines and faces,
// packages and the member holders 53, 58 and 59) passes the visit on to each
// member; hatches, dimensions, leaders and viewports pass it to their
// continuation cells and to the texts among them.  A record whose cells do
// not hold its fields is left alone, and so are members past the one that
// would run out of its record.
#pragma once

#include <cstdint>

#include "engine/records/layouts/record_layouts.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"

namespace record_fields {

// A point stored as doubles at x and y, with its z at z (-1: a plane point).
struct PointField {
    int16_t x = -1, y = -1, z = -1;
};

enum class Walk : uint8_t {
    None,     // the fields of the table only
    Members,  // then every member record, stepping by their cell counts
    Cells,    // then the continuation cells 1 .. count - 1 (texts as records)
};

struct TypeFields {
    uint8_t npoints = 0;
    PointField points[2];
    uint8_t nz = 0;          // heights moved with dz
    int16_t z[2] = {-1, -1};
    bool z_float = false;    // the height is a float (types 55 to 59)
    uint8_t nangles = 0;     // angles turned with the plane rotation
    int16_t angles[2] = {-1, -1};
    int16_t float_angle = -1;  // a float angle (type 54)
    Walk walk = Walk::None;
    bool overlay = false;    // only while overlay editing is on
    // About the three axes: the points take their z from PointField::z,
    // these angles get the rotation (-1 none); space_members passes the
    // rotation on to the members.
    bool space = false;
    bool space_members = false;
    int16_t space_angles[3] = {-1, -1, -1};
};

// A continuation cell of a hatch, dimension, leader or viewport: its
// points (a third one only when bit 0 of the cell's byte 1 is set) and
// angles.
struct KindFields {
    uint8_t npoints = 0;
    PointField points[3];
    bool third_if_flag = false;
    uint8_t nangles = 0;
    int16_t angles[2] = {-1, -1};
};

// The fields of a head type (types 1 to 63; others have none).
const TypeFields& FieldsOfType(uint8_t type);
// The fields of a continuation kind inside a record of the given type; a
// kind that does not belong to that type has none.
const KindFields& FieldsOfKind(uint8_t owner, uint8_t kind);

// The 3D rotations act on blocks only when they carry their third cell.
inline bool ActsInSpace(const Cgyz* rec)
{
    const TypeFields& f = FieldsOfType(PrimType(rec));
    if (!f.space) return false;
    return PrimType(rec) != kPrimBlock || PrimCellCount(rec) == block_record::kSpaceCells;
}

// The cells that hold the fields the moves, rotations and scales of a type
// touch (the third cell of a block reference only when it has one; the
// characters of a text are read by their own rules, cut to its cells).
constexpr int FieldCellsNeeded(uint8_t type)
{
    switch (type) {
    case kPrimText:
    case kPrimNumText: return text_record::kCells;
    case kPrimImage: return image_record::kMinCells;
    case kPrimSymbol: return symbol_record::kMinCells;
    case kPrimOverlay: return overlay_record::kMinCells;
    case kPrimCircle: return circle_record::kCells;
    case kPrimArc: return arc_record::kCells;
    case kPrimEllipse:
    case kPrimEArc: return ellipse_record::kCells;
    case kPrimBlock: return block_record::kPlaneCells;
    case kPrimViewport: return viewport_record::kRotation.Cell() + 1;  // up to its turn, not the layer bits
    case kPrimCamera:
    case kPrimLight: return camera_record::kCells;
    case kPrimEllipseForm: return ellipse_form_record::kCells;
    case kPrimArcForm: return arc_form_record::kCells;
    default: return 1;
    }
}

// Whether the record's cells hold the fields of its type.
inline bool HoldsFields(const Cgyz* rec) { return PrimCellCount(rec) >= FieldCellsNeeded(PrimType(rec)); }

// Calls visit(record) for each member of a member-holding record.
template <class Visit>
void ForEachMember(Cgyz* rec, Visit visit)
{
    // Records from outside may claim anything: the walk ends at the first
    // member that runs past the record or does not hold its own fields.
    for (auto& m : WalkMembers(rec)) {
        if (!HoldsFields(m.rec)) break;
        visit(m.rec);
    }
}

// Calls cell(cell, kind fields) for each continuation cell and text(record)
// for each text among cells 1 .. count - 1 (then steps over the text).
template <class Cell, class Text>
void ForEachCell(Cgyz* rec, Cell cell, Text text)
{
    const uint8_t owner = PrimType(rec);
    // The walk ends before a text running past the record.
    for (auto& c : WalkContinuation(rec)) {
        const uint8_t t = c.type();
        if (t == kPrimText || t == kPrimNumText) {
            if (!HoldsFields(c.rec)) break;
            text(c.rec);
            continue;
        }
        cell(c.rec, FieldsOfKind(owner, t));
    }
}

}  // namespace record_fields
