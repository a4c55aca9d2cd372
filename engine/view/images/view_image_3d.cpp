// Image records in projected views: the picture turned by the camera's
// azimuth, clipped to its projected outline and stretched over its
// projected extents; in perspective only its placeholder.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/support/engine_settings.h"
#include "engine/support/codecs/dib_bitmap.h"
#include "engine/records/record_cell.h"
#include "engine/document/storage/document_caches.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/images/view_image_pictures.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

constexpr double kImage3DPi = 3.14159265358979323846;
constexpr int kImage3DPerspective = 7;

int Image3DRound(double v) { return static_cast<int>(v + 0.5); }

double Image3DDegrees(double radians)
{
    // The remainder keeps the sign of the angle, so a negative one is moved up by a full turn: -90
    // becomes 270.
    double d = std::fmod(radians * 180.0 / kImage3DPi, 360.0);
    if (d < 0) d += 360.0;
    return d;
}

}  // namespace

// Leaves the narrowed clip on the device, so the caller saves the device state first and restores
// it afterwards. The result is 1 on every path, also when no clip was set. A caller that passes
// region receives the region and must delete it.
int CTovwinView::SelectImageClip3D(platform::DeviceContext* dc, const Cgyz* rec, platform::Region** region)
{
    if (region) *region = nullptr;
    if (!dc || !rec || !m_pDocument) return 1;
    double xs[5], ys[5];
    if (!m_pDocument->ImageOutline(rec, xs, ys, 1)) return 1;
    platform::Point pts[5];
    for (int i = 0; i < 5; ++i) {
        double ex, ey, ez;
        WorldToEye(xs[i], ys[i], 0.0, &ex, &ey, &ez);
        // The divide is done only for points with clip code 0; others keep their eye coordinates.
        if (m_nViewKind == kImage3DPerspective && ClipCode3D(ex, ey, ez) == 0) PerspectiveDivide(&ex, &ey, &ez);
        DrawingToScreen(ex, ey, &pts[i].x, &pts[i].y, 0);
    }
    // Four of the five points are enough, as a polygon region closes itself.
    platform::Region* made = platform::create_polygon_region(pts, 4, platform::FILL_ALTERNATE);
    if (made) dc->ext_select_clip_region(made, platform::CLIP_AND);
    if (region)
        *region = made;
    else
        platform::delete_object(made);
    return 1;
}

void CTovwinView::DrawImage3D(platform::DeviceContext* dc, const Cgyz* rec, int lineTypeMode, int widthMode,
                              int displayMode, int lineTypeArg, int widthArg, int colourArg)
{
    // The fields read below reach up to byte 159 of the record, so one with too few cells is
    // turned away before anything is read.
    if (!dc || !rec || !m_pDocument || PrimType(rec) != kPrimImage || PrimCellCount(rec) < 3) return;
    CTovwinDoc& doc = *m_pDocument;
    auto placeholder = [&] {
        DrawImagePlaceholder(dc, rec, lineTypeMode, widthMode, displayMode, lineTypeArg, widthArg, colourArg);
    };
    const bool printing = dc->is_printing();
    const uint8_t flags = CellU8(rec, 17);
    // Only the low 24 bits are compared, so whatever the top byte of the colour entry holds does
    // not matter.
    if (printing && doc.m_bWhiteNotPrinted &&
        (static_cast<uint32_t>(LoadI32LE(doc.ColorEntry(PrimGetColor(rec)) + 8)) & 0xFFFFFFu) == 0xFFFFFFu)
        return;
    if ((engineSettings.m_nOptions137 != 0 && !printing) || ((flags & 0x01) && !printing) ||
        dc->rop2() == platform::ROP2_XORPEN) {
        placeholder();
        return;
    }
    // Modes 3 and 4 draw the frame first and carry on: mode 3 ends in a filled box instead of the
    // picture, while mode 4 still blits the picture over the frame.
    if (displayMode == 4 || displayMode == 3) {
        placeholder();
    } else if (m_nViewKind == kImage3DPerspective) {
        placeholder();
        return;
    }
    if (CellU8(rec, 16) == 1) {
        placeholder();
        return;
    }
    const CachedBitmap* cached = doc.GetImageBitmap(rec);
    CDIBitmap picture;
    if (!cached || !ImagePictureFromPacked(cached->dib.data(), cached->dib.size(), dc, picture)) {
        placeholder();
        return;
    }
    const double azimuth = Image3DDegrees(m_Camera[7]);
    // Turning the picture makes it the upright box around the turned image; the outline clip set
    // below keeps the corners of that box off the drawing.
    if (std::fabs(azimuth) > 1e-6 &&
        !picture.Rotate(dc, azimuth, engineSettings.m_nImageKitMode != 0 ? 0 : 1, 0xFFFFFF)) {
        placeholder();
        return;
    }
    // Saved before the clip is narrowed, so the restore at the end brings back the caller's clip.
    const int saved = dc->save_dc();
    SelectImageClip3D(dc, rec, nullptr);
    const double bx = CellF64(rec, 80), by = CellF64(rec, 88), w = CellF64(rec, 144), h = CellF64(rec, 152);
    double maxX, minX, maxY, minY, maxD, minD;
    // The larger and smaller ends are sorted out here because a width or height may be negative.
    // The picture lies at elevation 0, hence the two zeros.
    GetProjectedExtents(std::max(bx, bx + w), std::min(bx, bx + w), std::max(by, by + h), std::min(by, by + h), 0, 0,
                        &maxX, &minX, &maxY, &minY, &maxD, &minD);
    int dx0, dy0, dx1, dy1, cl, ct, cr, cb;
    DrawingToScreen(minX, minY, &dx0, &dy0, 0);
    DrawingToScreen(maxX, maxY, &dx1, &dy1, 0);
    DrawingToScreen(m_dClipLeft, m_dClipTop, &cl, &ct, 0);
    DrawingToScreen(m_dClipRight, m_dClipBottom, &cr, &cb, 0);
    const int W = picture.Width(), H = picture.Height();
    // Device pixels for each picture pixel. Screen y grows downwards, so the lower edge dy0 is the
    // larger number and the difference is taken the other way round than in x.
    const double sx = static_cast<double>(dx1 - dx0) / W, sy = static_cast<double>(dy0 - dy1) / H;
    // The visible part only: the projected box cut to the view's clip rectangle.
    const int L = std::max(dx0, cl), R = std::min(dx1, cr), B = std::min(dy0, cb), T = std::max(dy1, ct);
    if (sx > 0 && sy > 0 && R > L && B > T) {
        // The visible part is carried back into picture pixels, y counted from the lower edge.
        // With dx0 100, dx1 300 and a picture 100 wide, sx is 2; a clip starting at 150 gives srcX
        // 25 and srcW 75.
        const int srcX = Image3DRound((L - dx0) / sx), srcY = Image3DRound((dy0 - B) / sy);
        // Start and length are rounded separately and could together pass the edge by a pixel, so
        // the length is held to what is left of the picture.
        const int srcW = std::min(Image3DRound((R - L) / sx), W - srcX), srcH = std::min(Image3DRound((B - T) / sy), H - srcY);
        if (srcX >= 0 && srcY >= 0 && srcW > 0 && srcH > 0) {
            if (displayMode == 3)
                FillImageBox(dc, L, T, R - L, B - T);
            else
                BlitImage(dc, picture, L, T, R - L, B - T, srcX, srcY, srcW, srcH,
                          ((flags & 0x08) || engineSettings.m_nImageKitMode != 0) ? 1 : 0, CellU8(rec, 22) / 255.0,
                          (flags & 0x02) ? 1 : 0, (flags & 0x04) ? 1 : 0, static_cast<uint32_t>(CellI32(rec, 24)));
        }
    }
    dc->restore_dc(saved);
}
