// Layout viewports: the view a viewport shows (centre, height, twist), its
// circular, elliptic or polygonal clip, its on/off state and the layers
// frozen in it.  The layout's own paper viewport goes before them (the
// kit makes it with the first, kitAppendEntity).
#include <algorithm>
#include <cmath>

#include "engine/support/engine_settings.h"
#include "engine/document/layouts/viewport_outline.h"
#include "engine/records/record_cell.h"
#include "engine/records/record_walk.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/dwg/export/dwg_record_handlers.h"
#include "engine/dwg/export/dwg_write.h"
#include "engine/exchange/kit_building.h"
#include "engine/records/reference_paths.h"
#include "engine/geometry/plane/angles.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

// Turns a viewport record into a kit viewport with its frame, view, clip, on/off state and frozen
// layers. DwgExportViewportRecord picks the record and ExportViewport does the rest: it appends
// the viewport, finds the outline cell, then branches on the shape (0 rectangle, 1 ellipse, 2
// polygon). The two clipped shapes append their clip entity first and pass its id to a shared step
// that ties it to the viewport.
constexpr double kViewportExportDeg = 3.14159265358979323846 / 180.0;

}  // namespace

int CDwgWrite::ExportViewport(const Cgyz* rec, OdDbBlockTableRecord* owner)
{
    OdDbDatabase& db = Db();
    const int count = PrimCellCount(rec);
    // 1. The viewport, appended at once.
    auto* vp = kitCreate<OdDbViewport>(db);
    SetEntityAttributes(rec, vp);
    kitAppendEntity(owner, vp);
    const Cgyz* outline = nullptr;
    // The search starts after the record's head cell and stops at the first match. Without one,
    // shapes 0 and 1 set neither size nor view.
    for (int i = 1; i < count && !outline; ++i)
        if (CellU8(rec + i, kCellType) == kKindViewportRect) outline = rec + i;
    const double refX = CellF64(rec, viewport_record::kPaperX), refY = CellF64(rec, viewport_record::kPaperY);
    const double modelX = CellF64(rec, viewport_record::kModelX), modelY = CellF64(rec, viewport_record::kModelY);
    const double sx = CellF64(rec, viewport_record::kScaleX), sy = CellF64(rec, viewport_record::kScaleY),
                 twist = CellF64(rec, viewport_record::kRotation);
    const int shape = CellU8(rec, viewport_record::kViewId);
    // The view's height is the model's height the frame shows: its height
    // on paper over the vertical scale (the record's scales are paper per
    // model unit, as the import makes them from a viewport's height and
    // view height).
    const auto viewHeight = [&](double paperHeight) {
        // Magnitudes are used so that a mirrored scale still gives a positive height. A frame 200
        // high at scale 0.01 shows 20000 model units; a vertical scale near zero falls back to the
        // horizontal one, then to 1.
        const double s = std::fabs(sy) > 1e-6 ? std::fabs(sy) : std::fabs(sx) > 1e-6 ? std::fabs(sx) : 1.0;
        return paperHeight / s;
    };
    // The centre is put on the record's paper point, which corresponds to its model point, so the
    // view centre needs no offset as it does for a rectangle.
    auto clipped = [&](OdDbObjectId clip, double paperHeight) {
        vp->setNonRectClipEntity(clip);
        vp->setCenterPoint({refX, refY, 0});
        vp->setViewCenter(modelX, modelY);
        if (paperHeight > 0) vp->setViewHeight(viewHeight(paperHeight));
    };
    if (shape == 0 && outline) {
        // 2. A rectangle.
        const double cx = CellF64(outline, viewport_rect_cell::kX), cy = CellF64(outline, viewport_rect_cell::kY);
        // The cell holds half sizes, hence the doubling here and below.
        vp->setWidth(2 * CellF64(outline, viewport_rect_cell::kWidth));
        vp->setHeight(2 * CellF64(outline, viewport_rect_cell::kHeight));
        vp->setCenterPoint({cx, cy, 0});
        // The rectangle's centre may lie off the paper point, so the offset is turned back by the
        // twist, scaled to model units and added to the model point. Without twist, an offset of
        // 50 at scale 0.01 from model x 1000 gives 50 / 0.01 + 1000 = 6000.
        double vx = cx - refX, vy = cy - refY;
        RotatePoint2D(&vx, &vy, 0, 0, -twist);
        if (std::fabs(sx) > 1e-6) vx /= sx;
        if (std::fabs(sy) > 1e-6) vy /= sy;
        vx += modelX, vy += modelY;
        vp->setViewCenter(vx, vy);
        vp->setViewHeight(viewHeight(2 * CellF64(outline, viewport_rect_cell::kHeight)));
        const double tolerance = engineSettings.m_dAngleTolerance > 0 ? engineSettings.m_dAngleTolerance : 1e-9;
        // The tolerance is the engine's for turns (radians).
        if (std::fabs(twist * kViewportExportDeg) > tolerance) {
            // A twisted view keeps its centre in display coordinates, which are turned with the
            // view, so the centre set above is replaced by the turned one.
            RotatePoint2D(&vx, &vy, 0, 0, twist);
            vp->setViewCenter(vx, vy);
            vp->setTwistAngle(twist * kViewportExportDeg);
        }
    } else if (shape == 1 && outline) {
        // 3. A circle or an ellipse.
        const double cx = CellF64(outline, viewport_rect_cell::kX), cy = CellF64(outline, viewport_rect_cell::kY);
        double a = CellF64(outline, viewport_rect_cell::kWidth), b = CellF64(outline, viewport_rect_cell::kHeight),
               r = CellF64(outline, viewport_rect_cell::kRotation);
        // The kit ellipse takes its major axis and a ratio of at most 1. Half sizes 20 and 50 at
        // angle 0 become 50 and 20 at 90 degrees, ratio 0.4.
        if (a < b) {
            std::swap(a, b);
            r += 90;
            NormalizeAngleDeg(&r);
        }
        if (a > 0) {
            auto* e = kitCreate<OdDbEllipse>(db);
            SetEntityAttributes(rec, e);
            const double rr = r * kViewportExportDeg;
            e->set({cx, cy, 0}, {0, 0, 1}, {a * std::cos(rr), a * std::sin(rr), 0}, b / a);
            const OdDbObjectId clip = kitAppendEntity(owner, e);
            // Read from the cell again because a and b may have been swapped.
            vp->setWidth(2 * CellF64(outline, viewport_rect_cell::kWidth));
            vp->setHeight(2 * CellF64(outline, viewport_rect_cell::kHeight));
            clipped(clip, 2 * CellF64(outline, viewport_rect_cell::kHeight));
        }
    } else if (shape == 2) {
        // 4. A polygon, in the box of its outline.
        RecordArea poly = PrimViewportOutline(rec);
        if (poly && poly.count() > 1 && CellU8(poly.data(), kCellType) == kPrimPolyline) {
            const OdDbObjectId clip = WritePolyline(poly.data(), owner);
            // The box starts inside out, so the first point taken sets all four sides, and x1 < x0
            // afterwards means that no point was taken.
            double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
            const auto take = [&](double x, double y) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            };
            const Cgyz* p = poly.data();
            for (auto& m : WalkMembers(p, poly.count()).AtPastEnd(PastEnd::MeetLast)) {
                const Cgyz* c = m.rec;
                const int t = m.type();
                if (t == kPrimLine) {
                    take(CellF64(c, line_record::kStartX), CellF64(c, line_record::kStartY));
                    take(CellF64(c, line_record::kEndX), CellF64(c, line_record::kEndY));
                } else if (t == kPrimArc && m.at + 1 < poly.count()) {
                    const double r = CellF64(c, arc_record::kRadius);
                    const double x = CellF64(c, arc_record::kCenterX), y = CellF64(c, arc_record::kCenterY);
                    // An arc counts with its whole circle, so the box can be larger than the
                    // polygon: centre x 10 and radius 5 take 5 to 15.
                    take(x - r, y - r);
                    take(x + r, y + r);
                }
            }
            if (!clip.isNull()) {
                if (x1 >= x0) vp->setWidth(x1 - x0), vp->setHeight(y1 - y0);
                // For an empty box the height is negative, and clipped then leaves the view height
                // alone.
                clipped(clip, y1 - y0);
            }
        }
    }
    // 5. On or off.
    vp->setOn(!(CellU8(rec, viewport_record::kFlags) & 1));
    // 6. The frozen layers, all 257 of them.
    const int mode = CellU8(rec, viewport_record::kViewLayer);
    std::vector<OdDbObjectId> frozen;
    // Mode 1 reads a bit mask from the record's third cell, hence the count check; a clear bit
    // hides the layer, so a clear bit 3 freezes layer 3. Mode 2 takes bit 0 of the document's own
    // layer flags instead.
    if ((mode == 1 && count >= 3) || mode == 2) {
        const uint8_t* mask = CellBytes(rec + 2) + kCellData;
        for (int n = 0; n <= 256 && n < static_cast<int>(pLayers.size()); ++n) {
            const bool hidden = mode == 2 ? (pDocument->LayerEntry(n)[layer_entry::kFlags] & 1) != 0
                                          : IsBitClear(mask, n) != 0;
            // Layers without a kit id have nothing to freeze and are passed over.
            if (hidden && !pLayers[static_cast<size_t>(n)].layerId.isNull())
                frozen.push_back(pLayers[static_cast<size_t>(n)].layerId);
        }
    }
    if (!frozen.empty()) vp->freezeLayersInViewport(frozen);
    return 1;
}

// The index counts cells from the start of records and must point at the viewport's head cell,
// since ExportViewport reads the record's length from there.
int DwgExportViewportRecord(CDwgWrite& w, Cgyz* records, int, int index, OdDbBlockTableRecord* owner)
{
    return w.ExportViewport(records + index, owner);
}
