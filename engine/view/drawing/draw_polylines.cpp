// Polylines and extended polygons: curve definitions drawn through their
// approximations, the whole record culled once by its box, filled when
// fills are shown, then outlined member by member through the dispatcher
// or in one walk on the dash and paper-width paths.
#include <cstring>
#include <memory>
#include <new>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/drawing/draw_pens.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

constexpr int kPolyLocalCells = 256;

// A copy of a record's cells: in a local buffer up to 256 cells, else on
// the heap; empty when memory is short.
class PolyCopy {
public:
    // The cell count comes from the record's own header, so the caller must pass a record that
    // really holds that many cells.
    explicit PolyCopy(const Cgyz* rec)
    {
        n_ = PrimCellCount(rec);
        if (n_ > kPolyLocalCells) {
            // The nothrow form yields null instead of an exception. Callers must therefore test
            // data() before using the copy. A record of 256 cells still fits the local buffer, and
            // one of 257 comes here.
            heap_.reset(new (std::nothrow) Cgyz[static_cast<std::size_t>(n_) + 1]);
            cells_ = heap_.get();
        } else {
            cells_ = local_;
        }
        if (cells_) std::memcpy(cells_, rec, static_cast<std::size_t>(n_) * sizeof(Cgyz));
    }
    Cgyz* data() { return cells_; }
    int count() const { return n_; }

private:
    Cgyz local_[kPolyLocalCells + 1];
    std::unique_ptr<Cgyz[]> heap_;
    // May point into this object's own local_, so a PolyCopy has to stay where it was built.
    Cgyz* cells_ = nullptr;
    int n_ = 0;
};

// False when the record's box lies wholly outside the visible window (the
// box of its copy turned into the view when the view rotation is on).
bool PolyBoxVisible(CTovwinView& v, const Cgyz* boxed)
{
    double x0, y0, z0, x1, y1, z1;
    v.m_pDocument->GetRecordExtents(boxed, &x0, &y0, &z0, &x1, &y1, &z1, 0, 0, 0);
    // An inverted box holds no usable extents, so the record counts as visible and is not culled
    // by mistake.
    if (x0 > x1 || y0 > y1) return true;
    return v.BoxVisibility(x0, y0, x1, y1) != 0;
}

// Without a document there are no extents to ask for, so nothing is culled. Under a view rotation
// a turned copy is measured, and the caller's record stays unchanged.
bool PolyVisible(CTovwinView& v, const Cgyz* rec)
{
    if (!v.m_pDocument) return true;
    if (!v.RotationApplies()) return PolyBoxVisible(v, rec);
    PolyCopy copy(rec);
    if (!copy.data()) return false;
    v.RotateRecordToView(rec, copy.data());
    return PolyBoxVisible(v, copy.data());
}

bool PolyFillShown(const CTovwinView& v, const platform::DeviceContext* dc)
{
    // Fills belong to view kind 0 alone. Callers use this answer also to decide whether the
    // outline-off bit may hide an outline.
    if (v.m_nViewKind != 0) return false;
    return dc->is_printing() ? engineSettings.m_bFillPrint == 1 : engineSettings.m_bFillScreen == 1;
}

template <class Visit>
void PolyChildren(const Cgyz* rec, Visit visit)
{
    // The visitor also gets the member's cell index, which DrawExtPoly needs to reach the same
    // member in its writable copy.
    for (auto& m : WalkMembers(rec)) visit(m.rec, m.at);
}

// Returned by value, so the caller's pen stays as it is while nested DrawRecord calls resolve pens
// for the members.
DrawPen PolyPen(const CTovwinView& v, const platform::DeviceContext* dc, const Cgyz* rec, const DrawSelectors& s)
{
    return ResolveViewPen(v, rec, s, DrawFamily::Curve, dc->is_printing());
}

}  // namespace

void CTovwinView::DrawPolyline(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e, int f)
{
    if (!dc || !rec) return;
    const int kind = CellU8(rec, 16);
    if (kind > kPolyBezier) return;
    if (kind >= kPolyQuadSpline) {
        // A curve with a nonzero key is not approximated here. With the control polygon setting
        // off as well, it draws nothing.
        if (CellU16(rec, kCellKey) == 0 && m_pDocument) {
            // The approximation is drawn only if its header claims no more cells than the area
            // holds. If it fails, the control polygon can still follow.
            RecordArea approximation = m_pDocument->CurveToPolyline(rec);
            if (approximation && approximation.count() > 0 &&
                PrimCellCount(approximation.data()) <= approximation.count())
                DrawRecord(dc, approximation.data(), a, b, c, d, e, f);
        }
        if (!engineSettings.m_bCurveControlPolygon) return;
    }
    const DrawSelectors s{a, b, c, d, e, f};
    const DrawPen pen = PolyPen(*this, dc, rec, s);
    if (!pen.printed) return;
    if (!PolyVisible(*this, rec)) return;
    const uint8_t flag = CellU8(rec, 17);
    const bool closedFilled = (flag & kPolyClosed) && (flag & kFillOn);
    // The fill goes first so that the outline lies on top. The outline-off bit counts only once a
    // fill has been drawn; otherwise a fill-only polyline would disappear wherever fills are off.
    if (kind <= kPolyGenerated && closedFilled && PolyFillShown(*this, dc)) {
        FillPolyline(dc, rec, a, b, c, d, e, f);
        if (flag & kPolyOutlineOff) return;
    }
    // Vertex marks are for plain polylines on a screen, outside XOR drawing, and not on one whose
    // screen fill is switched on.
    bool marks = kind == kPolyPlain && !dc->is_printing() && engineSettings.m_bVertexMarks && dc->rop2() != platform::ROP2_XORPEN &&
                 !(closedFilled && engineSettings.m_bFillScreen == 1);
    if (pen.path == DrawPath::Pattern) {
        {
            // The inner block ends the pen scope before any vertex marks are drawn.
            DrawPenScope scope(*this, dc, pen, true);
            DrawPatternPolyline(dc, rec, pen.pattern);
        }
        marks = marks && engineSettings.m_bVertexMarksPattern;
    } else if (pen.path == DrawPath::TrueWidth) {
        DrawWidePolyline(dc, rec, pen.pattern, pen.paperWidth, pen.rgb);
        marks = marks && engineSettings.m_bVertexMarksPattern;
    } else {
        // Each member goes through the dispatcher as a record of its own, so it is clipped and
        // gets its pen separately.
        PolyChildren(rec, [&](const Cgyz* child, int) {
            if (PrimIsDrawable(child)) DrawRecord(dc, child, a, b, c, d, e, f);
        });
    }
    if (marks) DrawPolylineVertexMarks(dc, rec, a, b, c, d, e, f);
}

void CTovwinView::DrawExtPoly(platform::DeviceContext* dc, const Cgyz* rec, int a, int b, int c, int d, int e, int f)
{
    if (!dc || !rec) return;
    if (CellU16(rec, kCellKey) != 0 || CellU8(rec, 16) == 2) return;
    const DrawSelectors s{a, b, c, d, e, f};
    const DrawPen pen = PolyPen(*this, dc, rec, s);
    if (!pen.printed) return;
    if (!PolyVisible(*this, rec)) return;
    const uint8_t flag = CellU8(rec, 17);
    // Bit 0x08 of byte 19 suppresses the text members, in the filled and the outlined case alike.
    const bool labels = !(CellU8(rec, 19) & 0x08);
    auto drawText = [&](const Cgyz* child) {
        const uint8_t t = PrimType(child);
        if (labels && (t == kPrimText || t == kPrimNumText)) DrawRecord(dc, child, a, b, c, d, e, f);
    };
    bool filled = false;
    if ((flag & kFillOn) && PolyFillShown(*this, dc)) {
        FillExtPolygon(dc, rec, a, b, c, d, e, f);
        // With the fill shown and the outline off, the texts are all that is left to draw.
        if (flag & kPolyOutlineOff) {
            PolyChildren(rec, [&](const Cgyz* child, int) { drawText(child); });
            return;
        }
        filled = true;
    }
    // The members are drawn from a copy whose filled bits are cleared, so
    // that no member is filled again.
    PolyCopy copy(rec);
    // When memory is short the outline is skipped, though a fill may already be on the device.
    if (!copy.data()) return;
    PolyChildren(copy.data(), [&](const Cgyz* member, int at) {
        const uint8_t t = PrimType(member);
        if (t == kPrimPolyline) {
            Cgyz* child = copy.data() + at;
            const uint8_t own = CellU8(child, 17);
            // A member's own outline-off bit holds only after a fill. Unfilled, a hole with that
            // bit is still outlined.
            if (filled && (own & kPolyOutlineOff)) return;
            // Only the flag byte changes, never the cell count, so the walk over these same cells
            // goes on undisturbed.
            SetCellU8(child, 17, static_cast<uint8_t>(own & ~kFillOn));
            if (pen.path == DrawPath::Pattern) {
                DrawPenScope scope(*this, dc, pen, true);
                DrawPatternPolyline(dc, child, pen.pattern);
            } else if (pen.path == DrawPath::TrueWidth) {
                DrawWidePolyline(dc, child, pen.pattern, pen.paperWidth, pen.rgb);
            } else {
                DrawRecord(dc, child, a, b, c, d, e, f);
            }
            SetCellU8(child, 17, own);
        } else {
            drawText(member);
        }
    });
}
