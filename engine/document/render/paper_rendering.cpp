// Rendering the paper area of a document into a bitmap through its view,
// off screen, in the document's own colours.
#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "engine/support/drawing_tables.h"
#include "engine/support/engine_settings.h"
#include "engine/support/engine_memory.h"
#include "engine/records/engine_neighbours.h"
#include "engine/document/render/rendered_bitmap.h"
#include "engine/document/tovwin_doc.h"
#include "platform/gfx/image_dc.h"

namespace {

constexpr int kErrorNoView = 0x20001;
constexpr int kErrorNoBitmap = 0x20002;
// Compared with width times height before the bitmap is made. A4 at 254 dots per inch comes to
// 2971 by 2101, about 6.2 million pixels, well inside it.
constexpr long kMaxPixels = 100'000'000;

// Saves the view's state on entry and restores it however the rendering
// ends.
class SavedViewState {
public:
    explicit SavedViewState(EngineRenderView& view) : view_(view) { view_.SaveViewState(); }
    ~SavedViewState() { view_.RestoreViewState(); }
    // A copy would restore the view a second time for a single save, so copying is ruled out.
    SavedViewState(const SavedViewState&) = delete;
    SavedViewState& operator=(const SavedViewState&) = delete;

private:
    EngineRenderView& view_;
};

}  // namespace

int CTovwinDoc::RenderToBitmap(RenderedBitmap& out, int dpi)
{
    return RenderPaper(out, dpi, 2);
}

// Returns 1 with out filled, or 0 with m_nLastError set. out is written only in the last steps, so
// a failed call leaves the caller's picture as it was.
int CTovwinDoc::RenderPaper(RenderedBitmap& out, int dpi, int colourMode)
{
    const int display = engineSettings.m_nDisplaySetting;
    auto hook = engine_neighbours().render_view;
    EngineRenderView* view = hook ? hook(*this) : nullptr;
    if (!view) {
        m_nLastError = kErrorNoView;
        return 0;
    }
    // Made only once the view is known to exist. From here on every return, the one for a missing
    // bitmap included, puts the view back.
    SavedViewState saved(*view);

    // The paper size is divided by the scale to get model units: 297 wide at scale 0.01 spans
    // 29700, and 210 high with its top at 21000 reaches down to 0.
    double left = m_dPaperLeft, right = m_dPaperLeft + m_dPaperWidth / m_dScale;
    double bottom = m_dPaperTop - m_dPaperHeight / m_dScale, top = m_dPaperTop;
    if (left > right) std::swap(left, right);
    if (bottom > top) std::swap(bottom, top);

    // Dots per inch over 25.4 gives pixels per paper millimetre. 254 gives 10, and times a scale
    // of 0.01 that is 0.1 pixel per model unit.
    const double perMillimetre = dpi / 25.4;
    view->SetScale(perMillimetre * m_dScale, perMillimetre * m_dScale);
    const int dotsPerMetre = static_cast<int>(perMillimetre * 1000.0);
    int x0, y0, x1, y1;
    // The scale must be set before these two calls, because the bitmap's size is taken from the
    // screen positions of the top left and bottom right corners.
    view->DrawingToScreen(left, top, &x0, &y0);
    view->DrawingToScreen(right, bottom, &x1, &y1);
    // Both corner pixels belong to the picture, hence the 1 added: x from 0 to 2970 makes 2971
    // columns.
    const long width = static_cast<long>(x1) - x0 + 1, height = static_cast<long>(y1) - y0 + 1;
    std::unique_ptr<platform::Bitmap> bitmap;
    if (width > 0 && height > 0 && width * height <= kMaxPixels && engine::AllocationAllowed()) {
        try {
            bitmap = std::make_unique<platform::Bitmap>(static_cast<int>(width), static_cast<int>(height));
        } catch (const std::bad_alloc&) {
            bitmap.reset();
        }
    }
    // A refused size, a refused allocation and a bitmap without pixels all end here with the same
    // error.
    if (!bitmap || !bitmap->pixels()) {
        m_nLastError = kErrorNoBitmap;
        return 0;
    }
    std::fill(bitmap->pixels(), bitmap->pixels() + width * height, 0xFFFFFFu);

    platform::ImageDC dc(platform::ImageDC::MemoryDevice{}, dpi);
    platform::Bitmap* previous = dc.select_bitmap(bitmap.get());
    view->SetViewPort(0, 0, static_cast<int>(width), static_cast<int>(height));
    view->ComputeWindow(left, bottom, right, top);

    // A full colour stack is left alone (and then not popped either).
    const int pushed = PushColorTable();
    // Set for the drawing only; the value read on entry goes back once the document is drawn.
    engineSettings.m_nDisplaySetting = 0;
    SetColorMode(colourMode);
    // The pens and brushes are made again from the document's colours.
    g_EnginePens.Clear();
    g_EngineBrushes.Clear();
    view->DrawDocument(dc);
    if (pushed) PopColorTable();
    engineSettings.m_nDisplaySetting = display;
    // Emptied a second time so that pens and brushes made during this rendering are not reused for
    // later drawing.
    g_EnginePens.Clear();
    g_EngineBrushes.Clear();
    // The device context lets go of the bitmap before its ownership passes to out.
    dc.select_bitmap(previous);

    out.bitsPerPixel = 24;
    out.dotsPerMetreX = out.dotsPerMetreY = dotsPerMetre;
    out.bitmap = std::move(bitmap);
    return 1;
}
