// Records turned into the view's display frame: their points through
// RotateToView, their angles less the view rotation (kept in 0..360).  The
// head types take their points and angles from the shared field tables of
// the records; dimensions, leaders and viewports have the view's own rows
// for their cells.
#include <algorithm>

#include "engine/geometry/plane/angles.h"
#include "engine/records/record_fields.h"
#include "engine/records/record_walk.h"
#include "engine/view/mapping/tovwin_view.h"

namespace {

// The head types the view turns.
bool ViewTurnsType(uint8_t type)
{
    switch (type) {
    case kPrimPoint: case kPrimLine: case kPrimCircle: case kPrimArc: case kPrimText: case kPrimNumText:
    case kPrimBlock: case kPrimEllipse: case kPrimEArc: case kPrimPolyline: case kPrimExtPoly:
    case kPrimPolyline3D: case kPrimLine3D: case kPrimHole3D: case kPrimSymbol: case kPrimOverlay:
    case kPrimImage: case kPrimDimension: case kPrimLeader: case kPrimViewport: case kPrimOleObject:
    case kPrimPackage: case kPrimCamera: case kPrimLight: case kPrimArrowhead:
        return true;
    default:
        return false;
    }
}

struct ViewTurn {
    const CTovwinView& view;

    void Point(const Cgyz* src, Cgyz* dst, int x, int y) const
    {
        double rx, ry;
        view.RotateToView(CellF64(src, x), CellF64(src, y), &rx, &ry);
        SetCellF64(dst, x, rx);
        SetCellF64(dst, y, ry);
    }
    void Angle(const Cgyz* src, Cgyz* dst, int at) const
    {
        double a = CellF64(src, at) - view.m_dViewRotation;
        NormalizeAngleDeg(&a);
        SetCellF64(dst, at, a);
    }
    void Text(const Cgyz* src, Cgyz* dst) const
    {
        Point(src, dst, 16, 24);
        Angle(src, dst, 144);
    }

    // A cell of a dimension, leader or viewport by its kind.
    void Cell(uint8_t owner, const Cgyz* src, Cgyz* dst) const
    {
        const uint8_t kind = PrimType(src);
        switch (owner) {
        case kPrimDimension:
            if (kind == 65) {
                Point(src, dst, 16, 24);
                Point(src, dst, 32, 40);
            } else if (kind == 66 || kind == 67) {
                Point(src, dst, 16, 24);
            }
            break;
        case kPrimLeader:
            if (kind == 70) {
                Point(src, dst, 16, 24);
                Point(src, dst, 32, 40);
            } else if (kind == 71 || kind == 72) {
                Point(src, dst, 16, 24);
                Angle(src, dst, 48);
            }
            break;
        case kPrimViewport:
            if (kind == kKindViewportRect) {
                Point(src, dst, 16, 24);
                Angle(src, dst, 48);
            } else if (kind == kKindViewportOutline) {
                Point(src, dst, 16, 24);
                Point(src, dst, 32, 40);
                Point(src, dst, 48, 56);
            }
            break;
        default:
            break;
        }
    }

    int Record(const Cgyz* src, Cgyz* dst) const
    {
        const uint8_t type = PrimType(src);
        if (!ViewTurnsType(type)) return 0;
        const record_fields::TypeFields& f = record_fields::FieldsOfType(type);
        const int count = PrimCellCount(src);
        // A damaged record too short for its fields is left as it is.
        int reach = 0;
        for (int k = 0; k < f.npoints; ++k) reach = std::max<int>(reach, std::max(f.points[k].x, f.points[k].y) + 8);
        for (int k = 0; k < f.nangles; ++k) reach = std::max<int>(reach, f.angles[k] + 8);
        if (reach > count * 64) return 0;
        for (int k = 0; k < f.npoints; ++k) Point(src, dst, f.points[k].x, f.points[k].y);
        for (int k = 0; k < f.nangles; ++k) Angle(src, dst, f.angles[k]);
        if (f.walk == record_fields::Walk::Members) {
            // Members never reach past their container.
            for (auto& m : WalkMembers(src, count)) Record(m.rec, dst + m.at);
        } else if (f.walk == record_fields::Walk::Cells) {
            for (auto& c : WalkContinuation(src, count)) {
                const uint8_t t = c.type();
                if (t == kPrimText || t == kPrimNumText) {
                    if (type != kPrimViewport && c.cells >= 3) Text(c.rec, dst + c.at);
                    continue;
                }
                Cell(type, c.rec, dst + c.at);
            }
        }
        return 1;
    }
};

}  // namespace

int CTovwinView::RotateRecordToView(const Cgyz* source, Cgyz* destination) const
{
    if (!source || !destination) return 0;
    return ViewTurn{*this}.Record(source, destination);
}
