// The drawing passes of the view: the screen paint with the overlays
// stacked round the document, a document pass by layers or in record
// order, the pass with given drawing arguments, the highlight of selected
// records and the single-record forms.  Every pass sets the device up (null
// pen and brush, transparent background, the merge raster operation when
// asked) and puts it back, with the view's in-pass state and the settings
// it changed, however it ends.
#include <algorithm>

#include "engine/records/record_walk.h"
#include "engine/support/engine_settings.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/vector_font.h"
#include "engine/view/drawing/composite_drawers.h"
#include "engine/view/drawing/draw_pens.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

platform::Pen* PassNullPen() { return static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::NullPen)); }
platform::Brush* PassNullBrush()
{
    return static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::NullBrush));
}

// The merge operation is for the screen only; a printing device keeps its own raster operation
// whatever the setting says.
bool PassMerges(const platform::DeviceContext* dc) { return engineSettings.m_bMergePen != 0 && !dc->is_printing(); }

// The set-up of a document pass, undone when it ends.
class PassDevice {
public:
    PassDevice(CTovwinView& view, platform::DeviceContext* dc, bool merge, bool pollEscape, bool fills)
        : view_(view), dc_(dc)
    {
        pen_ = dc->select_pen(PassNullPen());
        brush_ = dc->select_brush(PassNullBrush());
        bkMode_ = dc->set_bk_mode(platform::BK_TRANSPARENT);
        // Paper always gets a white background colour; the screen gets the configured one, cut to
        // its 24 colour bits.
        bkColour_ = dc->set_bk_color(dc->is_printing() ? 0xFFFFFFu : (engineSettings.m_clrBackground & 0xFFFFFFu));
        // The old value is kept and put back rather than cleared, so a pass begun inside another
        // leaves the outer one still marked as drawing.
        drawing_ = view.m_bDrawing;
        view.m_bDrawing = 1;
        // No real pen has these values, so the first primitive of the pass must select its pen.
        view.m_nLastPenColor = view.m_nLastPenStyle = -1;
        if (pollEscape) view.CheckEscape();
        if (merge) {
            rop_ = dc->set_rop2(platform::ROP2_MERGEPEN);
            ropSet_ = true;
        }
        font_ = VectorFontAcquire() != 0;
        penOptions_ = DrawPenOptionsOf(view.m_pDocument);
        // For the length of the pass the view points at options and a cache that live inside this
        // object. The previous pointers are kept for the destructor, which also lets passes nest.
        previousOptions_ = view.m_pPassPenOptions;
        view.m_pPassPenOptions = &penOptions_;
        previousCache_ = view.m_pPassPenCache;
        view.m_pPassPenCache = &penCache_;
        fillScreen_ = engineSettings.m_bFillScreen;
        fillPrint_ = engineSettings.m_bFillPrint;
        // Outside the plan view (kind 0) filling is switched off for both screen and paper. These
        // are global settings, so the saved values must come back when the pass ends.
        if (fills && view.m_nViewKind != 0) engineSettings.m_bFillScreen = engineSettings.m_bFillPrint = 0;
    }
    // The body runs before the members are destroyed, so the view lets go of penOptions_ and
    // penCache_ while they still exist. The font is released only if it was acquired, and the
    // raster operation is reset only if it was changed.
    ~PassDevice()
    {
        if (font_) VectorFontRelease();
        view_.m_pPassPenOptions = previousOptions_;
        view_.m_pPassPenCache = previousCache_;
        engineSettings.m_bFillScreen = fillScreen_;
        engineSettings.m_bFillPrint = fillPrint_;
        if (ropSet_) dc_->set_rop2(rop_);
        view_.m_nLastPenColor = view_.m_nLastPenStyle = -1;
        view_.m_bDrawing = drawing_;
        dc_->set_bk_color(bkColour_);
        dc_->set_bk_mode(bkMode_);
        dc_->select_brush(brush_);
        dc_->select_pen(pen_);
    }
    PassDevice(const PassDevice&) = delete;
    PassDevice& operator=(const PassDevice&) = delete;

private:
    CTovwinView& view_;
    platform::DeviceContext* dc_;
    platform::Pen* pen_;
    platform::Brush* brush_;
    int bkMode_;
    platform::ColorRef bkColour_;
    int drawing_;
    int rop_ = 0;
    bool ropSet_ = false;
    int fillScreen_, fillPrint_;
    bool font_ = false;
    DrawPenOptions penOptions_;
    const DrawPenOptions* previousOptions_ = nullptr;
    DrawPenCache penCache_;
    DrawPenCache* previousCache_ = nullptr;
};

// The set-up of the single-record forms.
class PassRecordDevice {
public:
    // Leaves the pen, the view's drawing state and the pass's pen cache alone, so it can be used
    // within a running document pass, as the selection highlight does for each record.
    PassRecordDevice(platform::DeviceContext* dc, bool merge) : dc_(dc)
    {
        bkMode_ = dc->set_bk_mode(platform::BK_TRANSPARENT);
        brush_ = dc->select_brush(PassNullBrush());
        if (merge) rop_ = dc->set_rop2(platform::ROP2_MERGEPEN), ropSet_ = true;
    }
    ~PassRecordDevice()
    {
        if (ropSet_) dc_->set_rop2(rop_);
        dc_->select_brush(brush_);
        dc_->set_bk_mode(bkMode_);
    }
    PassRecordDevice(const PassRecordDevice&) = delete;
    PassRecordDevice& operator=(const PassRecordDevice&) = delete;

private:
    platform::DeviceContext* dc_;
    int bkMode_;
    platform::Brush* brush_;
    int rop_ = 0;
    bool ropSet_ = false;
};

uint8_t PassLayerFlags(const CTovwinDoc& doc, int layer) { return doc.LayerEntry(layer)[layer_entry::kFlags]; }

bool PassLayerHidden(const CTovwinDoc& doc, int layer)
{
    // The range is tested first, so a layer number past the table counts as hidden and its entry
    // is never read.
    return layer >= kLayerCount || (PassLayerFlags(doc, layer) & kLayerHidden) != 0;
}

// Layers a printing pass leaves out: bit 3 (never printed; not for the
// pass with given arguments) and bit 1 while the document's value 88 is set.
bool PassLayerNotPrinted(const CTovwinDoc& doc, int layer, bool withBit3)
{
    // The entry is read without a range check. Callers either test PassLayerHidden first or step
    // through the layers by index.
    const uint8_t flags = PassLayerFlags(doc, layer);
    if (withBit3 && (flags & 0x08)) return true;
    return (flags & 0x02) && doc.m_nDrawingValue88 != 0;
}

bool PassSelected(const Cgyz* r) { return (CellU8(r, kCellFlag) & kFlagSelected) != 0; }

// Walks the records from first, each whole and within the used cells; the
// visitor answers false to end the walk.  The array is read again after
// every record, since drawing a viewport parks and restores it.
template <class Visit>
void PassWalk(const CTovwinDoc& doc, int first, Visit visit)
{
    for (auto& w : WalkLive(doc.m_Records, first, doc.m_nUsedCells).AtPastEnd(PastEnd::MeetLast)) {
        const Cgyz* r = w.rec;
        // A cell that does not start a drawable record is entered and not skipped as a whole. This
        // comes before the past-the-end test, so only a drawable record that reaches beyond the
        // used cells ends the walk.
        if (!PrimIsDrawable(r)) {
            w.StepIn();
            continue;
        }
        if (w.past()) return;
        // The size is taken before the visit, because r may no longer be valid once the visitor
        // has drawn a viewport; the step afterwards uses the kept number.
        const int n = w.cells;
        if (!visit(r, n)) return;
        w.StepOver(n);
    }
}

// The running sum of drawn cells and the Escape poll every interval.
class PassEscape {
public:
    PassEscape(const CTovwinView& view, bool enabled) : view_(view), enabled_(enabled) {}
    // True when Escape ends the pass.
    bool Count(int cells)
    {
        if (!enabled_) return false;
        sum_ += cells;
        // The sum has to go over the interval, not just reach it. With an interval of 100 and
        // records of 40 cells, the third record (120) triggers a poll and the count starts again
        // from 0.
        if (sum_ <= engineSettings.m_nEscapeInterval) return false;
        sum_ = 0;
        // The answer is kept because returning it only ends the walk over the records; the loop
        // over the layers asks Ended() to stop as well.
        ended_ = view_.CheckEscape() != 0;
        return ended_;
    }
    bool Ended() const { return ended_; }

private:
    const CTovwinView& view_;
    bool enabled_;
    int sum_ = 0;
    bool ended_ = false;
};

bool PassByLayers(const CTovwinView& view, int order)
{
    // Layers order the drawing only in the plan view and for draw orders 0 and 1; everything else
    // goes in record order.
    return view.m_nViewKind == 0 && (order == 0 || order == 1);
}

// Draw order 1 goes up from layer 0. Order 0 goes down from the last layer, so layer 0 is drawn
// last and ends on top.
int PassLayerAt(int step) { return engineSettings.m_nDrawOrder == 1 ? step : kLayerCount - 1 - step; }

}  // namespace

void CTovwinView::Paint(platform::DeviceContext* dc, int first)
{
    if (!dc) return;
    // While a print paint is under way, calls for a device that is not printing are turned away.
    if (m_bPrintPaint && !dc->is_printing()) return;
    const bool screen = !dc->is_printing();
    int bkMode = 0;
    // The shared pens are made again for this device (paper takes the
    // print colours).
    DeleteColorPens();
    // Without a document there is no colour table to pass, and print mode 2 stands in for the
    // document's own.
    CreateColorPens(m_pDocument ? &m_pDocument->m_Colors[0][0] : nullptr, screen ? engineSettings.m_bPrintColorsOnScreen : 1,
                    m_pDocument ? m_pDocument->m_nPrintMode : 2);
    if (screen) bkMode = dc->set_bk_mode(platform::BK_TRANSPARENT);
    // The view's clip window is narrowed for this paint only and put back below, also when the
    // clip box is empty and nothing is drawn.
    const double clip[4] = {m_dClipLeft, m_dClipRight, m_dClipBottom, m_dClipTop};
    int l = 0, t = 0, r = 0, b = 0;
    dc->clip_box(l, t, r, b);
    if (r > l && b > t) {
        if (screen) {
            double x1, y1, x2, y2;
            ScreenToDrawing(l, t, &x1, &y1, 0);
            ScreenToDrawing(r, b, &x2, &y2, 0);
            // Screen y may run against drawing y, so the two converted corners are sorted into a
            // low and a high side. A printing device skips this and keeps the clip window as it
            // was.
            m_dClipLeft = std::min(x1, x2), m_dClipRight = std::max(x1, x2);
            m_dClipBottom = std::min(y1, y2), m_dClipTop = std::max(y1, y2);
        }
        if (m_nLayoutNo != 0) {
            DrawLayout(dc, first);
        } else {
            int order = 0, count = 0;
            // The document takes one place among count + 1 and the overlays the others. Without
            // such an order, all overlays go under the document.
            if (FindOverlayDrawOrder(&order, &count)) {
                for (int i = 1; i <= count + 1; ++i) {
                    if (i == order)
                        DrawDocument(dc, 0);
                    else
                        DrawOverlaysOfOrder(dc, i);
                }
            } else {
                DrawOverlaysOfOrder(dc, 0);
                DrawDocument(dc, first);
            }
        }
    }
    m_dClipLeft = clip[0], m_dClipRight = clip[1], m_dClipBottom = clip[2], m_dClipTop = clip[3];
    if (screen) dc->set_bk_mode(bkMode);
    DeleteColorPens();
}

void CTovwinView::PrintPaint(platform::DeviceContext* dc, int first)
{
    if (!dc) return;
    const int busy = m_bPrintPaint, screenWidth = engineSettings.m_bScreenWidth;
    const bool printing = dc->is_printing();
    m_bPrintPaint = 1;
    engineSettings.m_bScreenWidth = 0;
    // The device must count as printing before Paint is called, because Paint returns at once for
    // any other device while m_bPrintPaint is set. The old values are put back afterwards, so the
    // function also works on a device that was printing already.
    dc->set_printing(true);
    Paint(dc, first);
    dc->set_printing(printing);
    engineSettings.m_bScreenWidth = screenWidth;
    m_bPrintPaint = busy;
}

int CTovwinView::DrawLayout(platform::DeviceContext* dc, int first)
{
    if (!m_pDocument) return 0;
    const int before = m_pDocument->GetActiveLayoutNo();
    // The view's layout may differ from the document's active one, so the document is switched for
    // the drawing and switched back after it. The number is read again below, so that a change
    // that did not take place is not undone.
    if (before != m_nLayoutNo) m_pDocument->ChangeActiveLayout(m_nLayoutNo);
    DrawDocument(dc, first);
    if (m_pDocument->GetActiveLayoutNo() != before) m_pDocument->ChangeActiveLayout(before);
    return 0;
}

void CTovwinView::DrawDocument(platform::DeviceContext* dc, int first)
{
    if (!dc || !m_pDocument) return;
    // Lives to the end of the function, so the highlight below is drawn with the same set-up as
    // the records.
    PassDevice device(*this, dc, PassMerges(dc), true, true);
    // The pass by layers polls Escape in any case, while the one in record order gets an escape
    // flag of 0 here and runs to its end.
    const int result = PassByLayers(*this, engineSettings.m_nDrawOrder) ? DrawByLayers(dc, m_pDocument, first, 0, 0)
                                                                : DrawByRecordOrder(dc, m_pDocument, first, 0, 0);
    if (!dc->is_printing() && engineSettings.m_bSelectHighlight && result == 0) DrawSelectionHighlight(dc, 0);
}

int CTovwinView::DrawByLayers(platform::DeviceContext* dc, CTovwinDoc* doc, int first, int, int)
{
    if (!dc || !doc) return -1;
    // Brings the in-use marks up to date, so that an empty layer is passed over without walking
    // the records.
    doc->MarkUsedLayers(1);
    const bool printing = dc->is_printing();
    // On screen the selected records are left to the highlight drawn afterwards; on paper they are
    // drawn like the others.
    const bool leaveSelected = !printing && engineSettings.m_bSelectHighlight;
    PassEscape escape(*this, true);
    for (int step = 0; step < kLayerCount && !escape.Ended(); ++step) {
        const int layer = PassLayerAt(step);
        const uint8_t flags = PassLayerFlags(*doc, layer);
        if (!(flags & kLayerInUse) || (flags & kLayerHidden)) continue;
        if (printing && PassLayerNotPrinted(*doc, layer, true)) continue;
        // The whole array is walked once for each layer that is drawn. Answering true for a record
        // that does not belong keeps the walk going, and such a record does not count towards the
        // Escape poll.
        PassWalk(*doc, first, [&](const Cgyz* r, int n) {
            if (PrimGetLayer(r) != layer || PrimIsHidden(r) || (leaveSelected && PassSelected(r))) return true;
            DrawRecord(dc, r, 1, 1, 1, 0, 0, 0);
            return !escape.Count(n);
        });
    }
    return 0;
}

int CTovwinView::DrawByRecordOrder(platform::DeviceContext* dc, CTovwinDoc* doc, int first, int escapeFlag, int)
{
    if (!dc || !doc) return -1;
    const bool printing = dc->is_printing();
    const bool leaveSelected = !printing && engineSettings.m_bSelectHighlight;
    PassEscape escape(*this, escapeFlag != 0);
    PassWalk(*doc, first, [&](const Cgyz* r, int n) {
        const int layer = PrimGetLayer(r);
        // The hidden test comes first because it also rejects layer numbers outside the table,
        // which the printing test below does not check.
        if (PassLayerHidden(*doc, layer) || PrimIsHidden(r) || (leaveSelected && PassSelected(r))) return true;
        if (printing && PassLayerNotPrinted(*doc, layer, true)) return true;
        DrawRecord(dc, r, 1, 1, 1, 0, 0, 0);
        return !escape.Count(n);
    });
    return 0;
}

void CTovwinView::RedrawWithAttributes(platform::DeviceContext* dc, int first, int lineTypeMode, int widthMode,
                                       int displayMode, int, int lineTypeArg, int widthArg, int colourArg, int)
{
    if (!dc || !m_pDocument) return;
    CTovwinDoc& doc = *m_pDocument;
    PassDevice device(*this, dc, PassMerges(dc), true, true);
    const bool printing = dc->is_printing();
    PassEscape escape(*this, true);
    // Both branches draw through this, so the caller's modes and values replace the normal ones
    // for every record of the pass. Selected records are not held back here; the highlight is
    // drawn over them at the end.
    auto draw = [&](const Cgyz* r, int n) {
        DrawRecord(dc, r, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
        return !escape.Count(n);
    };
    if (PassByLayers(*this, engineSettings.m_nDrawOrder)) {
        doc.MarkUsedLayers(1);
        for (int step = 0; step < kLayerCount && !escape.Ended(); ++step) {
            const int layer = PassLayerAt(step);
            const uint8_t flags = PassLayerFlags(doc, layer);
            if (!(flags & kLayerInUse) || (flags & kLayerHidden)) continue;
            // The last argument leaves bit 3 out of the test, so layers with that bit are drawn
            // even when printing.
            if (printing && PassLayerNotPrinted(doc, layer, false)) continue;
            PassWalk(doc, first, [&](const Cgyz* r, int n) {
                if (PrimGetLayer(r) != layer || PrimIsHidden(r)) return true;
                return draw(r, n);
            });
        }
    } else {
        PassWalk(doc, first, [&](const Cgyz* r, int n) {
            const int layer = PrimGetLayer(r);
            if (PassLayerHidden(doc, layer) || PrimIsHidden(r)) return true;
            if (printing && PassLayerNotPrinted(doc, layer, false)) return true;
            return draw(r, n);
        });
    }
    // A pass that was ended by Escape draws no highlight either.
    if (!escape.Ended() && !printing && engineSettings.m_bSelectHighlight) DrawSelectionHighlight(dc, 0);
}

void CTovwinView::DrawOverlaysOfOrder(platform::DeviceContext* dc, int order)
{
    if (!dc || !m_pDocument) return;
    const CompositeDrawer overlay = composite_drawers().overlay;
    if (!overlay) return;
    const bool printing = dc->is_printing();
    int rop = 0;
    const bool merge = PassMerges(dc);
    if (merge) rop = dc->set_rop2(platform::ROP2_MERGEPEN);
    const bool font = VectorFontAcquire() != 0;
    PassWalk(*m_pDocument, 0, [&](const Cgyz* r, int) {
        // The order is stored at byte 66, in the second cell, so a record of one cell is skipped
        // before that field is read.
        if (PrimType(r) != kPrimOverlay || PrimIsHidden(r) || PrimCellCount(r) < 2) return true;
        // Order 0 asks for all overlays, whatever place they carry.
        if (order != 0 && CellU16(r, 66) != order) return true;
        const uint8_t flag = CellU8(r, 17);
        if (flag & 0x01) return true;
        // The first three values are the line type, width and display modes, the last three the
        // value that goes with each. A mode of 1 with value 0 is the normal drawing.
        int s[6] = {1, 1, 1, 0, 0, 0};
        if (printing) {
            if (flag & 0x02) return true;
            // Each bit replaces one mode by 2 and takes its value from the record. With print 0x05
            // the line type value comes from byte 25, the width value from byte 27, and the
            // display mode stays normal.
            const uint8_t print = CellU8(r, 19);
            if (print & 0x04) s[0] = 2, s[3] = CellU8(r, 25);
            if (print & 0x01) s[1] = 2, s[4] = CellU8(r, 27);
            if (print & 0x02) s[2] = 2, s[5] = CellU8(r, 26);
        } else if (flag & 0x80) {
            s[2] = 6, s[5] = CellI32(r, 28);
        } else if (flag & 0x04) {
            s[2] = 8;
        }
        overlay(*this, dc, r, s[0], s[1], s[2], s[3], s[4], s[5]);
        // The overlay drawer may have changed the pen, so the remembered one is dropped before the
        // next record.
        m_nLastPenColor = m_nLastPenStyle = -1;
        if (m_pPassPenCache) m_pPassPenCache->valid = false;
        return true;
    });
    if (font) VectorFontRelease();
    if (merge) dc->set_rop2(rop);
}

void CTovwinView::DrawSelectionHighlight(platform::DeviceContext* dc, int first)
{
    // The count of selected records saves the whole walk when it is zero. Callers decide whether a
    // highlight is wanted; the printing state is not tested here.
    if (!dc || !m_pDocument || m_pDocument->m_nSelected <= 0) return;
    CTovwinDoc& doc = *m_pDocument;
    PassEscape escape(*this, true);
    PassWalk(doc, first, [&](const Cgyz* r, int n) {
        if (!PassSelected(r) || PrimIsHidden(r) || PassLayerHidden(doc, PrimGetLayer(r))) return true;
        DrawRecordHighlight(dc, r, 1);
        return !escape.Count(n);
    });
}

void CTovwinView::DrawSelected(platform::DeviceContext* dc, int highlight, int on, int first)
{
    if (!dc || !m_pDocument) return;
    CTovwinDoc& doc = *m_pDocument;
    // The merge operation is used only to draw records normally, not to highlight or to erase.
    // This pass does not poll Escape and leaves the fill settings as they are.
    PassDevice device(*this, dc, highlight == 0 && on == 1 && PassMerges(dc), false, false);
    PassWalk(doc, first, [&](const Cgyz* r, int) {
        if (!PassSelected(r) || PrimIsHidden(r) || PassLayerHidden(doc, PrimGetLayer(r))) return true;
        if (highlight)
            DrawRecordHighlight(dc, r, on);
        else
            DrawRecord(dc, r, 1, 1, on ? 1 : 3, 0, 0, 0);
        return true;
    });
}

void CTovwinView::DrawRecordNormal(platform::DeviceContext* dc, const Cgyz* rec, int on)
{
    if (!dc || !rec) return;
    // Taking the record off (on is 0) uses display mode 3 and never merges.
    PassRecordDevice device(dc, on && PassMerges(dc));
    DrawRecord(dc, rec, 1, 1, on ? 1 : 3, 0, 0, 0);
}

void CTovwinView::DrawRecordHighlight(platform::DeviceContext* dc, const Cgyz* rec, int on)
{
    if (!dc || !rec) return;
    PassRecordDevice device(dc, false);
    // The two branches mirror each other. Turning the highlight on draws the record in display
    // mode 4 and then the grips over it; turning it off removes the grips first and then the
    // record in mode 3.
    if (on) {
        DrawRecord(dc, rec, 1, 1, 4, 0, 0, 0);
        if (engineSettings.m_bGripsOnHighlight) DrawGrips(dc, rec, 1);
    } else {
        if (engineSettings.m_bGripsOnHighlight) DrawGrips(dc, rec, 0);
        DrawRecord(dc, rec, 1, 1, 3, 0, 0, 0);
    }
}
