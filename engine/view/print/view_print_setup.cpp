// The page set-up of a print: what is saved and put back, whether the page
// goes out as vectors or as raster bands, the page's geometry, the area of
// the drawing printed and its scale, where it sits on the page, and the
// band bitmap with its tiles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/support/engine_settings.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"
#include "platform/process/memory_status.h"

namespace {

// Truncated towards zero.
int PrintTrunc(double v) { return TruncateToInt32(v); }

// A bitmap for the bands, or null when memory does not allow it.
platform::Bitmap* PrintMakeBandBitmap(int width, int height)
{
    // Callers divide the page size by a divisor in whole numbers, which can give 0, so an empty
    // size is refused before anything is allocated.
    if (width < 1 || height < 1) return nullptr;
    // The sides are widened before they are multiplied, at four bytes a pixel. 16384 x 16384 comes
    // to exactly 2^30 bytes and still passes; one more row does not.
    const std::uint64_t bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4u;
    if (bytes > (std::uint64_t{1} << 30)) return nullptr;  // a gigabyte at most
    platform::Bitmap* b = nullptr;
    // Running out of memory becomes a null result, so that BeginPrint can try a smaller tile or go
    // back to vectors.
    try {
        b = platform::create_bitmap(width, height);
    } catch (const std::bad_alloc&) {
        b = nullptr;
    }
    // A bitmap without pixels counts as a failure and is deleted here, because the caller sees
    // only the null.
    if (b && !b->pixels()) {
        platform::delete_object(b);
        b = nullptr;
    }
    return b;
}

}  // namespace

// Saves what the print will change and decides between vectors and raster. The result is 1 on
// every path; the decision is told by raster and tiled in m_Print. EndPrint must follow before the
// next call, or the print's own values would be saved over the caller's.
int CTovwinView::BeginPrint(platform::DeviceContext* dc)
{
    PrintState& p = m_Print;
    // Kept as left, bottom, right, top, the order in which EndPrint hands them to SetWindow.
    p.savedWindow[0] = m_dWinLeft;
    p.savedWindow[1] = m_dWinBottom;
    p.savedWindow[2] = m_dWinRight;
    p.savedWindow[3] = m_dWinTop;
    p.savedDevice[0] = TruncateToInt32(m_dDevLeft);
    p.savedDevice[1] = TruncateToInt32(m_dDevTop);
    p.savedDevice[2] = TruncateToInt32(m_dDevRight);
    p.savedDevice[3] = TruncateToInt32(m_dDevBottom);
    CTovwinDoc* doc = m_pDocument;
    if (doc) {
        // These modes are saved because ComputePrintArea forces its own for a 3D view, and the
        // scale because ComputePrintScale may write to it. The scale is kept in the document, not
        // in m_Print.
        p.savedScaleMode = doc->m_nPrintScaleMode;
        p.savedFitToMargins = doc->m_bFitToMargins;
        p.savedPlotFollows = doc->m_bPlotScaleFollowsPrint;
        doc->m_dSavedPlotScale = doc->m_dScale;
    }
    p.savedRotationOn = m_bViewRotation;
    p.savedRotation[0] = m_dViewRotation;
    p.savedRotation[1] = m_dRotationCos;
    p.savedRotation[2] = m_dRotationSin;
    // The view's own rotation plays no part in a print. The cosine is left 0 too, not 1, so the
    // pair means something only while m_bViewRotation is set.
    m_bViewRotation = 0;
    m_dViewRotation = m_dRotationCos = m_dRotationSin = 0;
    // A quarter turn with its sine and cosine written out, so no rounding from a trigonometric
    // call gets in.
    if (doc && doc->m_bPaperRotated) {
        m_bViewRotation = 1;
        m_dViewRotation = 90;
        m_dRotationCos = 0;
        m_dRotationSin = 1;
    }
    if (m_nViewKind != 0) {
        p.saved3DWindow[0] = m_dWinLeft;
        p.saved3DWindow[1] = m_dWinRight;
        p.saved3DWindow[2] = m_dWinBottom;
        p.saved3DWindow[3] = m_dWinTop;
    }
    // The defaults are set before the return for a null device, so the later steps find ratios of
    // 1 and no band.
    p.raster = 0;
    p.tiled = 0;
    p.tilesX = p.tilesY = 1;
    p.ratioX = p.ratioY = 1;
    p.bandBitmap = nullptr;
    p.previousBitmap = nullptr;
    p.bandDC.reset();
    if (!dc) return 1;
    p.horzRes = dc->width();
    p.vertRes = dc->height();
    p.technology = dc->technology();
    p.rasterCaps = dc->raster_caps();
    // Raster is used only for a document with transparent records, on a device that is no plotter
    // and can copy bitmaps. All else goes out as vectors.
    const bool wanted = doc && doc->CountTransparentRecords(0, 1, 1) > 0 && p.technology != platform::TECH_PLOTTER &&
                        (p.rasterCaps & platform::RASTER_CAPS_BITBLT) != 0;
    if (!wanted) return 1;
    p.raster = 1;
    const int bits = engineSettings.m_nPrintRasBitCount > 0 ? engineSettings.m_nPrintRasBitCount : 24;
    // Tiles are used only when one is smaller than the page in both directions; otherwise a single
    // band is made.
    if (engineSettings.m_bPrintRasTiled && engineSettings.m_nPrintRasTileWidth < p.horzRes && engineSettings.m_nPrintRasTileHeight < p.vertRes) {
        p.tiled = 1;
        int w = engineSettings.m_nPrintRasTileWidth, h = engineSettings.m_nPrintRasTileHeight;
        // Each failure halves both sides: 1024 is followed by 512 and 256, and then the loop ends.
        // A tile set below 256 on either side gets no bitmap at all, and the page goes out as
        // vectors.
        while (!p.bandBitmap && w >= 256 && h >= 256) {
            p.bandBitmap = PrintMakeBandBitmap(w, h);
            if (!p.bandBitmap) {
                w /= 2;
                h /= 2;
            }
        }
    } else {
        int d = engineSettings.m_nPrintBandDivisor > 0 ? engineSettings.m_nPrintBandDivisor : 1;
        if (engineSettings.m_bPrintRasMemoryLimit) {
            d = 1;
            // Dividing by 100 before multiplying keeps the product from overflowing, and the clamp
            // holds the share to between none and all of the memory.
            std::uint64_t m = platform::available_memory_bytes() / 100u *
                              static_cast<std::uint64_t>(std::clamp(engineSettings.m_nPrintRasMemoryPercent, 0, 100));
            if (engineSettings.m_nPlatformKind == 1) m = std::min<std::uint64_t>(m, 200ull * 1024 * 1024);
            const std::uint64_t bytesPerPixel = static_cast<std::uint64_t>(std::max(bits / 8, 1));
            auto need = [&](int div) {
                return static_cast<std::uint64_t>(p.vertRes / div) * static_cast<std::uint64_t>(p.horzRes / div) *
                       bytesPerPixel;
            };
            // Raises the divisor until the band takes less than m. For 4800 x 6800 pixels at 3
            // bytes the need is 97,920,000; with m at 50,000,000 a divisor of 2 is enough, at
            // 24,480,000. When m is 0 no need is below it, and the longer side ends the loop.
            if (m < need(1))
                while (d < std::max(p.horzRes, p.vertRes) && need(d) >= m) ++d;
            // Stored in the settings because SetupPrintPage and PrepareBands read the divisor from
            // there.
            engineSettings.m_nPrintBandDivisor = d;
        }
        p.bandBitmap = PrintMakeBandBitmap(p.horzRes / d, p.vertRes / d);
    }
    // Without a bitmap the print falls back to vectors, and PaintForPrint draws straight onto the
    // page.
    if (!p.bandBitmap) {
        p.raster = 0;
        p.tiled = 0;
    }
    return 1;
}

// Needs BeginPrint first, which sets raster, the ratios and the band used here. Finds the page's
// geometry in pixels at the resolution drawn, then works out area, scale, window and bands.
int CTovwinView::SetupPrintPage(platform::DeviceContext* dc)
{
    PrintState& p = m_Print;
    CTovwinDoc* doc = m_pDocument;
    if (!dc || !doc) return 1;
    p.plotScale = doc->m_dScale;
    p.fitWidth = p.fitHeight = 0;
    int dpiX = dc->dpi_x(), dpiY = dc->dpi_y();
    int horz = dc->width(), vert = dc->height();
    int pageW = horz, pageH = vert, offX = 0, offY = 0;
    int two[2];
    // A device that answers none of these queries keeps a page equal to its printable size and
    // offsets of 0. The single-value queries come later, so their answers win over the pairs.
    if (dc->escape(platform::ESCAPE_GETPRINTINGOFFSET, two) > 0) offX = two[0], offY = two[1];
    if (dc->escape(platform::ESCAPE_GETPHYSPAGESIZE, two) > 0) pageW = two[0], pageH = two[1];
    int one;
    if (dc->escape(platform::ESCAPE_PHYSICALWIDTH, &one) > 0) pageW = one;
    if (dc->escape(platform::ESCAPE_PHYSICALHEIGHT, &one) > 0) pageH = one;
    if (dc->escape(platform::ESCAPE_PHYSICALOFFSETX, &one) > 0) offX = one;
    if (dc->escape(platform::ESCAPE_PHYSICALOFFSETY, &one) > 0) offY = one;

    if (p.raster) {
        // The page's values in millimetres, then again at a lower
        // resolution where the raster limits ask for one.
        const double mmPageW = pageW / (dpiX / 25.4), mmPageH = pageH / (dpiY / 25.4);
        const double mmHorz = horz / (dpiX / 25.4), mmVert = vert / (dpiY / 25.4);
        const double mmOffX = offX / (dpiX / 25.4), mmOffY = offY / (dpiY / 25.4);
        auto recompute = [&] {
            pageW = PrintTrunc(mmPageW * dpiX / 25.4);
            pageH = PrintTrunc(mmPageH * dpiY / 25.4);
            horz = PrintTrunc(mmHorz * dpiX / 25.4);
            vert = PrintTrunc(mmVert * dpiY / 25.4);
            offX = PrintTrunc(mmOffX * dpiX / 25.4);
            offY = PrintTrunc(mmOffY * dpiY / 25.4);
        };
        const int u = engineSettings.m_nPrintRasMaxResolution;
        // One axis above the limit puts both at the limit: 600 x 1200 dots per inch with a limit
        // of 300 gives ratios of 2 and 4.
        if (u > 0 && (u < dpiX || u < dpiY)) {
            dpiX = dpiY = u;
            p.ratioX = static_cast<double>(dc->dpi_x()) / u;
            p.ratioY = static_cast<double>(dc->dpi_y()) / u;
            recompute();
        }
        const int g = engineSettings.m_nPrintRasMaxDIBSize;
        if (g > 0) {
            // 64-bit: a large page at a high resolution passes 2^31 bytes.
            const std::int64_t bytes = static_cast<std::int64_t>(horz) * vert * (std::max(engineSettings.m_nPrintRasBitCount, 8) / 8);
            // Whole megabytes, the fraction dropped: 10000 x 14000 pixels at 3 bytes give 400.
            // With a limit of 100, f is 4 and 600 dots per inch become 150. As both sides shrink
            // by f, the page ends at about a sixteenth of its bytes, well under the limit.
            const std::int64_t size = bytes / 1048576;
            if (g < size) {
                const double f = static_cast<double>(size) / g;
                dpiX = PrintTrunc(dpiX / f);
                dpiY = PrintTrunc(dpiY / f);
                // A resolution of at least 1 keeps the ratios below from dividing by zero.
                if (dpiX < 1) dpiX = 1;
                if (dpiY < 1) dpiY = 1;
                // Taken from the device's resolution again, so the ratio already includes any
                // reduction made by the resolution limit.
                p.ratioX = static_cast<double>(dc->dpi_x()) / dpiX;
                p.ratioY = static_cast<double>(dc->dpi_y()) / dpiY;
                recompute();
            }
        }
        // A band bitmap made for the device's resolution is made again at
        // the resolution drawn, so that its copy covers the page once.
        if ((p.ratioX != 1 || p.ratioY != 1) && p.bandBitmap && !p.tiled) {
            const int d = std::max(engineSettings.m_nPrintBandDivisor, 1);
            platform::Bitmap* smaller = PrintMakeBandBitmap(std::max(horz / d, 1), std::max(vert / d, 1));
            // The old band is deleted only once the new one exists; if that fails, the old one
            // stays in use. No context holds it yet, since CreateBandDC runs later.
            if (smaller) {
                platform::delete_object(p.bandBitmap);
                p.bandBitmap = smaller;
            }
        }
    }
    p.dpiX = dpiX;
    p.dpiY = dpiY;
    p.horzRes = horz;
    p.vertRes = vert;
    p.offsetX = offX;
    p.offsetY = offY;
    SetViewPort(0, 0, horz, vert);
    p.pageRect[0] = p.pageRect[1] = 0;
    p.pageRect[2] = pageW;
    p.pageRect[3] = pageH;
    // These rectangles count from the corner of the physical page, whereas the viewport starts at
    // the printable corner. PlaceWindowOnPage makes up the difference.
    p.printableRect[0] = offX;
    p.printableRect[1] = offY;
    p.printableRect[2] = offX + horz;
    p.printableRect[3] = offY + vert;
    std::copy(p.printableRect, p.printableRect + 4, p.usableRect);
    if (doc->m_bMarginsOn) {
        // Margins: bottom, left, right, top in millimetres.
        p.usableRect[0] = PrintTrunc(dpiX * doc->m_dPrintMargins[1] / 25.4);
        p.usableRect[1] = PrintTrunc(dpiY * doc->m_dPrintMargins[3] / 25.4);
        p.usableRect[2] = pageW - PrintTrunc(dpiX * doc->m_dPrintMargins[2] / 25.4);
        p.usableRect[3] = pageH - PrintTrunc(dpiY * doc->m_dPrintMargins[0] / 25.4);
    }
    // The order matters: the scale divides by the area, the placing needs the inverse scale, and
    // the bands need both the window and the scale.
    ComputePrintArea();
    ComputePrintScale(dc);
    PlaceWindowOnPage();
    if (p.raster) {
        // If no context can be made this clears raster, and PrepareBands then leaves the scales
        // alone.
        CreateBandDC(dc);
        PrepareBands();
    }
    return 1;
}

// Leaves the area as right, left, top, bottom in drawing units. A layout view goes before a
// defined print area, and that before the document's paper.
void CTovwinView::ComputePrintArea()
{
    PrintState& p = m_Print;
    CTovwinDoc* doc = m_pDocument;
    if (!doc) return;
    double x1, x2, y1, y2;
    if (IsLayoutView()) {
        // A scale of 0 is taken as 1 to avoid dividing by it.
        const double s = m_dLayoutScale != 0 ? m_dLayoutScale : 1;
        x1 = m_dLayoutPaperX;
        x2 = m_dLayoutPaperX + m_dLayoutPaperWidth / s;
        y1 = m_dLayoutPaperY;
        y2 = m_dLayoutPaperY + m_dLayoutPaperHeight / s;
    } else if (doc->m_bPrintAreaDefined) {
        x1 = doc->m_PaperRect[0];
        y1 = doc->m_PaperRect[1];
        x2 = doc->m_PaperRect[2];
        y2 = doc->m_PaperRect[3];
    } else {
        const double s = doc->m_dScale != 0 ? doc->m_dScale : 1;
        x1 = doc->m_dPaperLeft;
        // Paper size over scale gives drawing units: 420 mm at a scale of 0.01 cover 42000 units.
        x2 = doc->m_dPaperLeft + doc->m_dPaperWidth / s;
        y1 = doc->m_dPaperTop - doc->m_dPaperHeight / s;
        y2 = doc->m_dPaperTop;
    }
    // Sorted here, so the defined area may be given by any two opposite corners.
    p.area[0] = std::max(x1, x2);
    p.area[1] = std::min(x1, x2);
    p.area[2] = std::max(y1, y2);
    p.area[3] = std::min(y1, y2);
    if (m_bViewRotation) {
        // The area becomes the upright box round its four turned corners, so with a quarter turn
        // 420 x 297 becomes 297 x 420.
        const double xs[4] = {p.area[1], p.area[0], p.area[0], p.area[1]};
        const double ys[4] = {p.area[3], p.area[3], p.area[2], p.area[2]};
        double minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (int k = 0; k < 4; ++k) {
            double x, y;
            RotateToView(xs[k], ys[k], &x, &y);
            if (k == 0 || x < minX) minX = x;
            if (k == 0 || x > maxX) maxX = x;
            if (k == 0 || y < minY) minY = y;
            if (k == 0 || y > maxY) maxY = y;
        }
        p.area[0] = maxX;
        p.area[1] = minX;
        p.area[2] = maxY;
        p.area[3] = minY;
    }
    // A 3D view prints its current window, replacing the area found above, and is always fitted to
    // the usable rectangle. EndPrint puts the document's modes back.
    if (m_nViewKind != 0) {
        p.area[0] = std::max(m_dWinLeft, m_dWinRight);
        p.area[1] = std::min(m_dWinLeft, m_dWinRight);
        p.area[2] = std::max(m_dWinTop, m_dWinBottom);
        p.area[3] = std::min(m_dWinTop, m_dWinBottom);
        doc->m_nPrintScaleMode = 1;
        doc->m_bFitToMargins = 1;
        doc->m_bPlotScaleFollowsPrint = 0;
    }
}

void CTovwinView::ComputePrintScale(platform::DeviceContext* dc)
{
    PrintState& p = m_Print;
    CTovwinDoc* doc = m_pDocument;
    if (!doc || !dc) return;
    double dpiX = dc->dpi_x(), dpiY = dc->dpi_y();
    // The ratios bring the device's resolution down to the one drawn, for example 600 with a ratio
    // of 4 to 150.
    if (p.raster) {
        dpiX = PrintTrunc(dpiX / p.ratioX);
        dpiY = PrintTrunc(dpiY / p.ratioY);
    }
    const double px = dpiX / 25.4, py = dpiY / 25.4;
    const double areaW = p.area[0] - p.area[1], areaH = p.area[2] - p.area[3];
    switch (doc->m_nPrintScaleMode) {
    case 1: {
        double h;
        if (doc->m_bFitToMargins) {
            // The smaller of the two scales wins, so the whole area fits. A usable 2000 x 1400
            // pixels for an area of 100 x 50 give 20 and 28; 20 is taken and fitWidth tells
            // PlaceWindowOnPage that there is room left in height. Equal scales count as
            // fitHeight.
            m_dScaleX = (p.usableRect[2] - p.usableRect[0]) / areaW;
            h = p.usableRect[3] - p.usableRect[1];
        } else {
            m_dScaleX = p.pageRect[2] / areaW;
            h = p.pageRect[3];
        }
        m_dScaleY = h / areaH;
        if (m_dScaleY > m_dScaleX) {
            p.fitWidth = 1;
            m_dScaleY = m_dScaleX;
        } else {
            p.fitHeight = 1;
            m_dScaleX = m_dScaleY;
        }
        // Pixels per unit turned back into paper millimetres per unit: 20 at 254 dots per inch is
        // a plot scale of 2.
        p.plotScale = m_dScaleX * 25.4 / dpiX;
        break;
    }
    case 2:
        m_dScaleX = px * doc->m_dPrintScale;
        m_dScaleY = py * doc->m_dPrintScale;
        p.plotScale = doc->m_dPrintScale;
        break;
    default:
        m_dScaleX = px * doc->m_dScale;
        m_dScaleY = py * doc->m_dScale;
        p.plotScale = doc->m_dScale;
        break;
    }
    m_dInvScaleX = 1.0 / m_dScaleX;
    m_dInvScaleY = 1.0 / m_dScaleY;
    // Unless the plot scale is to be left alone, the document takes the print's scale while it is
    // painted; EndPrint puts the saved one back.
    if (doc->m_bPlotScaleFollowsPrint != 1) doc->m_dScale = p.plotScale;
}

// Sets the window to what the printable rectangle shows and the clip to the part that may be drawn
// on. Needs the area and the inverse scales to be ready.
void CTovwinView::PlaceWindowOnPage()
{
    PrintState& p = m_Print;
    CTovwinDoc* doc = m_pDocument;
    if (!doc) return;
    // The alignment is a cell of a 3 x 3 grid counted by rows from the top left: 5 gives v 1 and h
    // 2, middle height at the right. Values outside go to the nearest end.
    const int k = std::clamp(doc->m_nPrintAlignment, 0, 8);
    const int v = k / 3, h = k % 3;
    const double ix = m_dInvScaleX, iy = m_dInvScaleY;
    const double usableW = p.usableRect[2] - p.usableRect[0], usableH = p.usableRect[3] - p.usableRect[1];
    const double printableW = p.printableRect[2] - p.printableRect[0];
    const double printableH = p.printableRect[3] - p.printableRect[1];
    const double areaRight = p.area[0], areaLeft = p.area[1], areaTop = p.area[2], areaBottom = p.area[3];
    double winLeft, winTop, winRight, winBottom;
    double clipLeft, clipTop, clipRight, clipBottom;
    if (doc->m_bFitToMargins) {
        if (doc->m_nPrintScaleMode == 1) {
            clipLeft = areaLeft;
            clipRight = areaRight;
            clipTop = areaTop;
            clipBottom = areaBottom;
            if (p.fitWidth) {
                // The spare height in drawing units: 1400 pixels at 20 a unit show 70, so an area
                // 50 high leaves 20. Top alignment adds it all below, the middle adds 10 at each
                // end.
                const double e = usableH * iy - (areaTop - areaBottom);
                if (v == 0) clipBottom -= e;
                else if (v == 1) clipBottom -= e / 2, clipTop += e / 2;
                else clipTop += e;
            } else {
                const double e = usableW * ix - (areaRight - areaLeft);
                if (h == 0) clipRight += e;
                else if (h == 1) clipRight += e / 2, clipLeft -= e / 2;
                else clipLeft -= e;
            }
        } else {
            // At a fixed scale the clip has the size of the usable rectangle, whatever the area's
            // size. A larger area is cut at the side away from the alignment.
            const double hgt = usableH * iy, wid = usableW * ix;
            if (v == 0) clipTop = areaTop, clipBottom = areaTop - hgt;
            else if (v == 1) clipTop = (areaTop + areaBottom) / 2 + hgt / 2, clipBottom = clipTop - hgt;
            else clipBottom = areaBottom, clipTop = areaBottom + hgt;
            if (h == 0) clipLeft = areaLeft, clipRight = areaLeft + wid;
            else if (h == 1) clipLeft = (areaLeft + areaRight) / 2 - wid / 2, clipRight = clipLeft + wid;
            else clipRight = areaRight, clipLeft = areaRight - wid;
        }
        // Steps from the usable corner back to the printable one. The signs differ because y grows
        // upwards in the drawing and downwards on the page.
        winLeft = clipLeft - (p.usableRect[0] - p.printableRect[0]) * ix;
        winTop = clipTop + (p.usableRect[1] - p.printableRect[1]) * iy;
        winRight = winLeft + printableW * ix;
        winBottom = winTop - printableH * iy;
    } else {
        // The physical page placed on the print area.
        if (v == 0) winTop = areaTop - p.offsetY * iy;
        else if (v == 1) winTop = (areaTop + areaBottom) / 2 + printableH * iy / 2;
        else winTop = areaBottom + (p.pageRect[3] - p.printableRect[3]) * iy + printableH * iy;
        winBottom = winTop - printableH * iy;
        // At the left the page's edge meets the area's edge and the window starts further in by
        // the offset: 50 pixels at 0.05 units are 2.5. In the middle it is the printable width
        // that is centred.
        if (h == 0) winLeft = areaLeft + p.offsetX * ix;
        else if (h == 1) winLeft = (areaLeft + areaRight) / 2 - printableW * ix / 2;
        else winLeft = areaRight - (p.pageRect[2] - p.printableRect[2]) * ix - printableW * ix;
        winRight = winLeft + printableW * ix;
        clipLeft = winLeft + (p.usableRect[0] - p.printableRect[0]) * ix;
        clipTop = winTop - (p.usableRect[1] - p.printableRect[1]) * iy;
        clipRight = clipLeft + usableW * ix;
        clipBottom = clipTop - usableH * iy;
    }
    m_dWinLeft = winLeft;
    m_dWinRight = winRight;
    m_dWinTop = winTop;
    m_dWinBottom = winBottom;
    m_dWinWidth = winRight - winLeft;
    m_dWinHeight = winTop - winBottom;
    m_dWinCenterX = (winLeft + winRight) / 2;
    m_dWinCenterY = (winTop + winBottom) / 2;
    // Sorted, because margins wider than the page would give a right edge left of the left one.
    m_dClipLeft = std::min(clipLeft, clipRight);
    m_dClipRight = std::max(clipLeft, clipRight);
    m_dClipBottom = std::min(clipBottom, clipTop);
    m_dClipTop = std::max(clipBottom, clipTop);
}

// Returns 1 even when no context could be made; clearing raster is what tells the later steps.
int CTovwinView::CreateBandDC(platform::DeviceContext* dc)
{
    PrintState& p = m_Print;
    if (!p.raster || !dc || !p.bandBitmap) return 1;
    p.bandDC = dc->create_compatible();
    if (!p.bandDC) {
        p.raster = 0;
        return 1;
    }
    p.bandDC->set_printing(true);
    // The bitmap found in the context is kept, since EndPrint must select it back before it
    // deletes the band.
    p.previousBitmap = p.bandDC->select_bitmap(p.bandBitmap);
    return 1;
}

void CTovwinView::PrepareBands()
{
    PrintState& p = m_Print;
    if (!p.raster || !p.bandBitmap) return;
    const int W = p.bandBitmap->width(), H = p.bandBitmap->height();
    if (p.tiled) {
        const int printableW = p.printableRect[2] - p.printableRect[0];
        const int printableH = p.printableRect[3] - p.printableRect[1];
        // The extra tile covers the remainder: 4800 pixels in tiles of 1024 need 4 + 1. An exact
        // multiple gets one more as well, which falls beyond the printable edge.
        p.tilesX = printableW / W + 1;
        p.tilesY = printableH / H + 1;
        if (p.tilesX < 1) p.tilesX = 1;
        if (p.tilesY < 1) p.tilesY = 1;
        p.tileLeft = m_dWinLeft;
        p.tileTop = m_dWinTop;
        // A tile's size in drawing units, 1024 pixels at 0.05 being 51.2. PaintForPrint moves the
        // window by this step from the top left corner.
        p.tileWidth = W * m_dInvScaleX;
        p.tileHeight = H * m_dInvScaleY;
        return;
    }
    const double d = std::max(engineSettings.m_nPrintBandDivisor, 1);
    if (d == 1) return;
    // Device size and scale shrink together while the window stays, so the same part of the
    // drawing lands on the smaller band. With a divisor of 2 a scale of 20 becomes 10 and its
    // inverse goes from 0.05 to 0.1.
    m_dDevLeft /= d;
    m_dDevRight /= d;
    m_dDevTop /= d;
    m_dDevBottom /= d;
    m_dDevCenterX /= d;
    m_dDevCenterY /= d;
    m_dDevWidth /= d;
    m_dDevHeight /= d;
    m_dScaleX /= d;
    m_dScaleY /= d;
    m_dInvScaleX *= d;
    m_dInvScaleY *= d;
}

// Undoes BeginPrint and relies on the values it saved, so it must not run without it.
void CTovwinView::EndPrint(platform::DeviceContext*)
{
    PrintState& p = m_Print;
    // The band is deselected and its context released before the bitmap is deleted, as a selected
    // bitmap must not be deleted.
    if (p.bandDC) p.bandDC->select_bitmap(p.previousBitmap);
    p.bandDC.reset();
    platform::delete_object(p.bandBitmap);
    p.bandBitmap = nullptr;
    p.previousBitmap = nullptr;
    p.raster = 0;
    p.tiled = 0;
    if (CTovwinDoc* doc = m_pDocument) {
        doc->m_nPrintScaleMode = p.savedScaleMode;
        doc->m_dScale = doc->m_dSavedPlotScale;
        doc->m_bFitToMargins = p.savedFitToMargins;
        doc->m_bPlotScaleFollowsPrint = p.savedPlotFollows;
    }
    m_bViewRotation = p.savedRotationOn;
    m_dViewRotation = p.savedRotation[0];
    m_dRotationCos = p.savedRotation[1];
    m_dRotationSin = p.savedRotation[2];
    // No scale factors were saved, so after a print they have to follow from the viewport and
    // window set here.
    SetViewPort(p.savedDevice[0], p.savedDevice[1], p.savedDevice[2], p.savedDevice[3]);
    SetWindow(p.savedWindow[0], p.savedWindow[1], p.savedWindow[2], p.savedWindow[3], 0);
}
