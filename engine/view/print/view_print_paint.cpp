// The print and image paint: the screen paint wrapped in the page set-up,
// in the document's print colours, straight onto the page or band by band
// through the band bitmap.
#include <cmath>

#include "engine/support/drawing_tables.h"
#include "engine/support/engine_settings.h"
#include "engine/view/drawing/engine_pens.h"
#include "engine/document/tovwin_doc.h"
#include "engine/view/composites/view_nested_records.h"
#include "engine/view/mapping/tovwin_view.h"
#include "platform/gfx/device_context.h"

namespace {

// Copies the band bitmap onto the page at (x, y), w x h pixels.
void PrintCopyBand(platform::DeviceContext* dc, platform::DeviceContext* band, const platform::Bitmap* bitmap, int x,
                   int y, int w, int h)
{
    dc->stretch_blt(x, y, w, h, band, 0, 0, bitmap->width(), bitmap->height(), platform::BLT_SRCCOPY);
}

void PrintFillWhite(platform::DeviceContext* band, const platform::Bitmap* bitmap)
{
    platform::Brush* white = platform::create_solid_brush(0xFFFFFF);
    band->fill_rect(0, 0, bitmap->width(), bitmap->height(), white);
    platform::delete_object(white);
}

}  // namespace

void CTovwinView::PaintForPrint(platform::DeviceContext* dc, int)
{
    if (!dc || !m_pDocument) return;
    CTovwinDoc& doc = *m_pDocument;
    BeginPrint(dc);
    SetupPrintPage(dc);

    // The palette and the pens of the print colour mode.
    engineSettings.m_Palette.clear();
    CreateDisplayPaletteEx(doc.m_nPrintMode);
    const int pushed = doc.PushColorTable();
    doc.SetColorMode(doc.m_nPrintMode);
    DeleteColorPens();
    CreateColorPensPlain(doc.m_nPrintMode, &doc.m_Colors[0][0]);

    m_Print.savedScreenFlag = engineSettings.m_bScreenWidth;
    engineSettings.m_bScreenWidth = 0;
    m_bPrintFlag = 1;
    m_bPrintPaint = 1;

    PrintState& p = m_Print;
    if (!p.raster || !p.bandDC || !p.bandBitmap) {
        ViewPaintScreen(*this, dc, 0);
    } else {
        const int W = static_cast<int>(p.bandBitmap->width() * p.ratioX + 0.5);
        const int H = static_cast<int>(p.bandBitmap->height() * p.ratioY + 0.5);
        platform::DeviceContext* band = p.bandDC.get();
        if (!p.tiled) {
            PrintFillWhite(band, p.bandBitmap);
            ViewPaintScreen(*this, band, 0);
            PrintCopyBand(dc, band, p.bandBitmap, 0, 0, W, H);
        } else {
            // The device of every tile is the band: what is drawn outside
            // it (blend boxes of transparent fills) is cut to the band.
            SetViewPort(0, 0, p.bandBitmap->width(), p.bandBitmap->height());
            for (int i = 0; i < p.tilesY; ++i) {
                for (int j = 0; j < p.tilesX; ++j) {
                    const double left = p.tileLeft + j * p.tileWidth, top = p.tileTop - i * p.tileHeight;
                    m_dWinLeft = m_dClipLeft = left;
                    m_dWinRight = m_dClipRight = left + p.tileWidth;
                    m_dWinTop = m_dClipTop = top;
                    m_dWinBottom = m_dClipBottom = top - p.tileHeight;
                    m_dWinCenterX = left + p.tileWidth / 2;
                    m_dWinCenterY = top - p.tileHeight / 2;
                    PrintFillWhite(band, p.bandBitmap);
                    ViewPaintScreen(*this, band, 0);
                    PrintCopyBand(dc, band, p.bandBitmap, j * W, i * H, W, H);
                }
            }
        }
    }

    m_bPrintPaint = 0;
    m_bPrintFlag = 0;
    engineSettings.m_bScreenWidth = p.savedScreenFlag;
    engineSettings.m_Palette.clear();
    CreateDisplayPalette();
    if (pushed) doc.PopColorTable();
    DeleteColorPens();
    EndPrint(dc);
}
