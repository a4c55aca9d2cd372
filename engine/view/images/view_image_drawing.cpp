// Image records on the device: the picture placed at its base point and
// drawing size, cropped, turned (the turned picture kept in the picture
// cache for its angle and aspect), clipped to its outline and boundary,
// and blitted; the placeholder frame wherever the picture cannot be shown.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "engine/support/engine_settings.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/records/record_cell.h"
#include "engine/document/storage/document_caches.h"
#include "engine/records/style_tables.h"
#include "engine/document/tovwin_doc.h"
#include "engine/document/pictures/metafile.h"
#include "engine/view/images/view_image_pictures.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "engine/records/layouts/record_layouts.h"

namespace {

constexpr uint8_t kImagePlaceholderOnScreen = 0x01;
constexpr uint8_t kImageUseAlpha = 0x02;
constexpr uint8_t kImageUseKey = 0x04;
constexpr uint8_t kImageFast = 0x08;
constexpr double kImageAngleTolerance = 1e-6;

int ImageRound(double v) { return static_cast<int>(v + 0.5); }

// Whether printing leaves the image out (its colour white while white is
// not printed, or its pen width 0 while zero widths are not printed).
bool ImageFilteredForPrint(const CTovwinDoc& doc, const platform::DeviceContext* dc, const Cgyz* rec)
{
    // Both filters concern paper only; on the screen such images are still shown.
    if (!dc->is_printing()) return false;
    const int colour = PrimGetColor(rec);
    const uint8_t* entry = doc.ColorEntry(colour);
    if (doc.m_bWhiteNotPrinted && (static_cast<uint32_t>(LoadI32LE(entry + color_entry::kOwn)) & 0xFFFFFFu) == 0xFFFFFFu)
        return true;
    if (doc.m_bZeroWidthNotPrinted) {
        // When widths go by colour, the colour entry's pen width decides alone and the record's
        // own width is not looked at.
        if (doc.m_bWidthByColor) return LoadU16LE(entry + color_entry::kPenWidth) == 0;
        if (engineSettings.m_bZeroWidthFilter) {
            const int w = CellU8(rec, kCellWidth);
            // A width number outside the table has no entry to read, and the image is then
            // printed.
            return w < kWidthCount && LoadU16LE(doc.WidthEntry(w) + width_entry::kValue) == 0;
        }
    }
    return false;
}

// The work copy of an image record: the stack buffer for up to 256 cells,
// the heap beyond.
class ImageWorkCopy {
public:
    // Must succeed before get() is used, which is null until then. The copy lives as long as this
    // object, so the pointer must not outlive it. A false result means the heap had no room.
    bool Take(const Cgyz* rec)
    {
        // With 256 cells the record still fits the local buffer; from 257 on the heap is used,
        // with one cell to spare.
        const int n = PrimCellCount(rec);
        if (n > 256) {
            heap_.reset(new (std::nothrow) Cgyz[static_cast<std::size_t>(n) + 1]);
            if (!heap_) return false;
            cells_ = heap_.get();
        } else {
            cells_ = local_;
        }
        std::memcpy(cells_, rec, sizeof(Cgyz) * static_cast<std::size_t>(n));
        return true;
    }
    Cgyz* get() { return cells_; }

private:
    Cgyz local_[256] = {};
    std::unique_ptr<Cgyz[]> heap_;
    Cgyz* cells_ = nullptr;
};

}  // namespace

// Draws the image's outline as a closed polyline through the ordinary record drawing, so the frame
// follows the same line type, width and colour arguments as other records.
void CTovwinView::DrawImagePlaceholder(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                                 int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    if (!dc || !rec || !m_pDocument) return;
    double xs[5], ys[5];
    if (!m_pDocument->ImageOutline(rec, xs, ys, 1)) return;
    Cgyz frame[5] = {};
    // The head starts as a copy of the image record to keep its attributes; type, count and the
    // polyline bytes are then overwritten, since the image's own values there would be misread.
    frame[0] = *rec;
    SetCellU8(&frame[0], kCellType, kPrimPolyline);
    PrimSetCellCount(&frame[0], 5);
    SetCellU8(&frame[0], polyline_record::kKind, 0);
    SetCellU8(&frame[0], polyline_record::kFlags, kPolyClosed);
    // The outline has five points, the last closing it, so line i can read point i + 1 without
    // wrapping round.
    for (int i = 0; i < 4; ++i) {
        Cgyz& e = frame[i + 1];
        SetCellU8(&e, kCellType, kPrimLine);
        PrimSetCellCount(&e, 1);
        PrimCopyAttributes(&e, rec);
        SetCellF64(&e, line_record::kStartX, xs[i]);
        SetCellF64(&e, line_record::kStartY, ys[i]);
        SetCellF64(&e, line_record::kEndX, xs[i + 1]);
        SetCellF64(&e, line_record::kEndY, ys[i + 1]);
    }
    DrawNestedRecord(dc, frame, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
}

// The record is filtered for printing, copied, and given its boundary region; a metafile is then
// played and done, while a bitmap is turned if needed, clipped, and blitted. Position, size and
// angle are read from the copy, which may be turned to the view and rewritten on the way. Flags,
// keys and the transparency come from the record itself.
void CTovwinView::DrawImage(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                            int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    // The crop fractions end at byte 183, so a record with fewer cells is turned away here.
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimImage || PrimCellCount(rec) < 3) return;
    CTovwinDoc& doc = *m_pDocument;
    auto placeholder = [&] {
        DrawImagePlaceholder(dc, rec, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
    };
    if (ImageFilteredForPrint(doc, dc, rec)) return;

    ImageWorkCopy work;
    if (!work.Take(rec)) return;
    Cgyz* copy = work.get();
    // Only a rotated view changes the copy; otherwise it equals the record.
    if (m_bViewRotation) RotateRecordToView(rec, copy);

    const bool printing = dc->is_printing();
    const uint8_t flags = CellU8(rec, image_record::kImageFlag);
    const double angle = CellF64(copy, image_record::kRotation);
    const bool rotated = std::fabs(angle) > kImageAngleTolerance;
    // The settings option and the record's flag ask for the frame on the screen only, so prints
    // still get the picture. XOR drawing gets the frame on either.
    if ((engineSettings.m_nOptions137 != 0 && !printing) || ((flags & kImagePlaceholderOnScreen) && !printing) ||
        dc->rop2() == platform::ROP2_XORPEN) {
        placeholder();
        return;
    }
    // The frame comes first and drawing goes on: in mode 3 the visible box is filled later, in
    // mode 4 the picture is blitted over the frame.
    if (displayMode == 4 || displayMode == 3) placeholder();

    // The boundary: a missing polygon draws nothing more; a polygon whose
    // region cannot be made leaves the image unbounded.
    std::unique_ptr<platform::Region, bool (*)(platform::GdiObject*)> boundary(nullptr, &platform::delete_object);
    // Number 0 means the image has no boundary.
    const int key = CellU16(rec, image_record::kRegionNo);
    if (key != 0) {
        const int index = doc.FindRegionPolygon(key, 0);
        if (index < 0) return;
        const Cgyz* polygon = doc.Records() + index;
        std::vector<Cgyz> turned;
        if (m_bViewRotation) {
            try {
                // The polygon is turned in a copy with ten cells to spare, as the document's own
                // record must stay as it is. If memory is short the polygon is used unturned.
                turned.assign(static_cast<std::size_t>(PrimCellCount(polygon)) + 10, Cgyz{});
            } catch (const std::bad_alloc&) {
                turned.clear();
            }
            if (!turned.empty()) {
                std::memcpy(turned.data(), polygon, sizeof(Cgyz) * static_cast<std::size_t>(PrimCellCount(polygon)));
                RotateRecordToView(polygon, turned.data());
                polygon = turned.data();
            }
        }
        // The region is made while the turned copy still exists, because polygon may point into
        // it.
        boundary.reset(CreateFigureRegion(polygon));
    }

    if (CellU8(rec, image_record::kImageId) == 1) {
        // A metafile picture plays into the record's box as vectors, turned
        // about its base point by the record's angle; one that cannot be
        // read shows its placeholder.
        const auto* picture = static_cast<const Metafile*>(doc.GetImageMetafile(rec));
        if (!picture) {
            placeholder();
            return;
        }
        doc.UpdateImageSize(const_cast<Cgyz*>(rec));
        const double bx = CellF64(copy, image_record::kBaseX), by = CellF64(copy, image_record::kBaseY),
                     w = CellF64(copy, image_record::kWidth), h = CellF64(copy, image_record::kHeight);
        int x0, y0, x1, y1, px, py;
        // The upper left and lower right corners in drawing units, where y grows upwards. They are
        // put in order again when passed on, so a negative width or height still gives a proper
        // box.
        DrawingToScreen(bx, by + h, &x0, &y0, 0);
        DrawingToScreen(bx + w, by, &x1, &y1, 0);
        // The base point is handed over separately as the pivot, since the turn is not about the
        // centre of the box.
        DrawingToScreen(bx, by, &px, &py, 0);
        const int level = dc->save_dc();
        if (boundary) dc->ext_select_clip_region(boundary.get(), platform::CLIP_AND);
        PlayMetafileTurned(dc, picture, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1),
                           rotated ? angle : 0.0, px, py);
        dc->restore_dc(level);
        return;
    }
    const CachedBitmap* cached = doc.GetImageBitmap(rec);
    CDIBitmap picture;
    if (!cached || !ImagePictureFromPacked(cached->dib.data(), cached->dib.size(), dc, picture)) {
        placeholder();
        return;
    }
    const CDIBitmap* source = &picture;
    CDIBitmap derived;
    // Stays 0 while no device state has been saved, which is how the end of the method knows
    // whether there is a clip to take back.
    int savedLevel = 0;
    // Must run while the copy still holds the turned image's geometry; once the copy has been
    // rewritten to the upright box, the outline would be that box.
    auto clipToOutline = [&] {
        double xs[5], ys[5];
        if (!doc.ImageOutline(copy, xs, ys, 1)) return;
        platform::Point pts[4];
        for (int i = 0; i < 4; ++i) DrawingToScreen(xs[i], ys[i], &pts[i].x, &pts[i].y, 0);
        savedLevel = dc->save_dc();
        platform::Region* outline = platform::create_polygon_region(pts, 4, platform::FILL_ALTERNATE);
        if (outline) dc->ext_select_clip_region(outline, platform::CLIP_AND);
        platform::delete_object(outline);
        if (boundary) dc->ext_select_clip_region(boundary.get(), platform::CLIP_AND);
        // The device keeps its own clip, so the region can go as soon as it has been selected.
        boundary.reset();
    };

    if (rotated) {
        double x0, y0, z0, x1, y1, z1;
        doc.GetImageExtents(copy, &x0, &y0, &z0, &x1, &y1, &z1, 1);
        // A turned image wholly outside the view ends here, before the costly resize and rotation.
        // In drawing units the top of the clip is the larger y.
        if (x1 < m_dClipLeft || x0 > m_dClipRight || y1 < m_dClipBottom || y0 > m_dClipTop) return;
        const double fx = CellF64(copy, image_record::kScaleX), fy = CellF64(copy, image_record::kScaleY);
        // The ratio of the two scales, taken as 1 when the y scale is 0 to avoid the division.
        const double aspect = fy != 0 ? fx / fy : 1.0;
        ImageCacheEntry* entry = ImageCacheEntryOf(doc, cached);
        // The kept picture is used again only if the angle agrees to a hundredth and the aspect to
        // 1 part in 100000. An angle of 30.004 matches a kept 30, both rounding to 3000, while
        // 30.006 rounds to 3001 and is made anew.
        const bool reuse = entry && entry->secondBitmap && !entry->secondBitmap->dib.empty() &&
                           ImageRound(entry->value1 * 100) == ImageRound(angle * 100) && entry->value2 > 0 &&
                           std::fabs(1.0 - aspect / entry->value2) < 1e-5;
        if (reuse) {
            if (!ImagePictureFromPacked(entry->secondBitmap->dib.data(), entry->secondBitmap->dib.size(), dc, derived)) {
                placeholder();
                return;
            }
        } else {
            const int smooth = engineSettings.m_nImageKitMode != 0 ? 0 : 1;
            bool made = derived.CopyFrom(picture) != 0;
            // Uneven scales have to be applied before the turn, while the picture's sides still
            // run along x and y.
            if (made && std::fabs(1.0 - aspect) > 1e-5) {
                // The side that falls short is the one stretched, so no pixels are lost: 100 by 50
                // becomes 200 by 50 at aspect 2, and 100 by 100 at aspect 0.5.
                if (aspect > 1)
                    made = derived.Resize(dc, ImageRound(aspect * derived.Width()), derived.Height(), smooth) != 0;
                else
                    made = derived.Resize(dc, derived.Width(), ImageRound(derived.Height() / aspect), smooth) != 0;
            }
            if (made) made = derived.Rotate(dc, angle, smooth, 0xFFFFFF) != 0;
            if (!made || derived.Empty()) {
                placeholder();
                return;
            }
            if (entry) {
                auto kept = std::make_unique<CachedBitmap>();
                // Angle and aspect are stored only together with the bitmap they describe, so the
                // three keep matching. If packing fails, the older entry stays and this drawing
                // still uses the fresh picture.
                if (ImagePictureToPacked(derived, *kept)) {
                    entry->secondBitmap = std::move(kept);
                    entry->value1 = angle;
                    entry->value2 = aspect;
                }
            }
        }
        source = &derived;
        // Saves the device state and sets the clip, which also hides the corners the turn added
        // around the picture.
        clipToOutline();
        double u0, v0, w0, u1, v1, w1;
        doc.GetImageExtents(copy, &u0, &v0, &w0, &u1, &v1, &w1, 0);
        // From here on the copy describes the upright box that holds the turned picture, so the
        // code below can treat it like an unturned image.
        SetCellF64(copy, image_record::kBaseX, u0);
        SetCellF64(copy, image_record::kBaseY, v0);
        SetCellF64(copy, image_record::kWidth, u1 - u0);
        SetCellF64(copy, image_record::kHeight, v1 - v0);
        // The crop fractions belong to the sides of the unturned picture and would cut the wrong
        // parts of the box, so they are cleared.
        for (int off = 168; off < 184; off += 4) SetCellF32(copy, off, 0.0f);
    } else if (boundary) {
        savedLevel = dc->save_dc();
        dc->ext_select_clip_region(boundary.get(), platform::CLIP_AND);
        boundary.reset();
    }

    // The drawing size follows the picture (the one lasting effect).
    doc.UpdateImageSize(const_cast<Cgyz*>(rec));
    const int W = source->Width(), H = source->Height();
    const double bx = CellF64(copy, image_record::kBaseX), by = CellF64(copy, image_record::kBaseY),
                 w = CellF64(copy, image_record::kWidth), h = CellF64(copy, image_record::kHeight);
    auto crop = [&](int off, double length) {
        const float f = CellF32(copy, off);
        return f != 0.0f ? f * length : 0.0;
    };
    // Fractions of the drawing size: 0.1 of a width of 200 cuts 20 units from that side.
    const double left = crop(168, w), right = crop(172, w), top = crop(176, h), bottom = crop(180, h);
    int dx0, dy0, dx1, dy1;
    DrawingToScreen(bx, by, &dx0, &dy0, 0);
    DrawingToScreen(bx + w, by + h, &dx1, &dy1, 0);
    // Device pixels for each picture pixel, measured over the uncropped box. Screen y grows
    // downwards, so the lower edge dy0 is the larger.
    const double sx = static_cast<double>(dx1 - dx0) / W, sy = static_cast<double>(dy0 - dy1) / H;
    int L, B, R, T, cl, ct, cr, cb;
    DrawingToScreen(bx + left, by + bottom, &L, &B, 0);
    DrawingToScreen(bx + w - right, by + h - top, &R, &T, 0);
    DrawingToScreen(m_dClipLeft, m_dClipTop, &cl, &ct, 0);
    DrawingToScreen(m_dClipRight, m_dClipBottom, &cr, &cb, 0);
    // Cuts the cropped box to the view; if nothing is left, the test below fails and nothing is
    // blitted.
    L = std::max(L, cl);
    R = std::min(R, cr);
    B = std::min(B, cb);
    T = std::max(T, ct);
    if (sx > 0 && sy > 0 && R > L && B > T) {
        // Measured from the uncropped edge, so the crop carries over into the picture. With dx0
        // 100, sx 2 and L 120 the first column is 10; rows count from the lower edge.
        const int srcX = ImageRound((L - dx0) / sx), srcY = ImageRound((dy0 - B) / sy);
        int srcW = ImageRound((R - L) / sx), srcH = ImageRound((B - T) / sy);
        if (srcX >= 0 && srcY >= 0) {
            // Separate rounding of start and length can reach a pixel past the picture, so the
            // length is held to what remains.
            srcW = std::min(srcW, W - srcX);
            srcH = std::min(srcH, H - srcY);
            if (srcW > 0 && srcH > 0) {
                if (displayMode == 3) {
                    FillImageBox(dc, L, T, R - L, B - T);
                } else {
                    // Either the record's own flag or the kit mode setting chooses the
                    // nearest-pixel sampler over the averaging one.
                    const int fast = ((flags & kImageFast) || engineSettings.m_nImageKitMode != 0) ? 1 : 0;
                    // The transparency byte becomes a share of 1: 0 is opaque, 51 gives 0.2 and
                    // 255 gives 1.
                    BlitImage(dc, *source, L, T, R - L, B - T, srcX, srcY, srcW, srcH, fast,
                              CellU8(rec, image_record::kTp) / 255.0, (flags & kImageUseAlpha) ? 1 : 0,
                              (flags & kImageUseKey) ? 1 : 0,
                              static_cast<uint32_t>(CellI32(rec, image_record::kMaskRgb)));
                }
            }
        }
    }
    // Only the clip this image set is taken away again: the clip of an
    // enclosing package or band stays in force.
    if (savedLevel > 0) dc->restore_dc(savedLevel);
}
