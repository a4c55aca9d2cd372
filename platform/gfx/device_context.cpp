// The device-independent part of device contexts: the objects, the stock
// objects, the raster operations and the state every device keeps
// (selected objects, modes, colours, clip, current position).
#include "platform/gfx/device_context.h"

#include <algorithm>
#include <cstring>

namespace platform {

std::uint32_t apply_rop2(int rop, std::uint32_t pen, std::uint32_t pixel)
{
    switch (rop) {
    case ROP2_BLACK: return 0;
    case ROP2_NOTMERGEPEN: return ~(pen | pixel);
    case ROP2_MASKNOTPEN: return ~pen & pixel;
    case ROP2_NOTCOPYPEN: return ~pen;
    case ROP2_MASKPENNOT: return pen & ~pixel;
    case ROP2_NOT: return ~pixel;
    case ROP2_XORPEN: return pen ^ pixel;
    case ROP2_NOTMASKPEN: return ~(pen & pixel);
    case ROP2_MASKPEN: return pen & pixel;
    case ROP2_NOTXORPEN: return ~(pen ^ pixel);
    case ROP2_NOP: return pixel;
    case ROP2_MERGENOTPEN: return ~pen | pixel;
    case ROP2_COPYPEN: return pen;
    case ROP2_MERGEPENNOT: return pen | ~pixel;
    case ROP2_MERGEPEN: return pen | pixel;
    case ROP2_WHITE: return 0xFFFFFFFFu;
    default: return pixel;
    }
}

GdiObject::~GdiObject() = default;

Bitmap::Bitmap(int width, int height)
    : GdiObject(Kind::Bitmap), width_(std::max(width, 1)), height_(std::max(height, 1))
{
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    pixels_ = std::make_unique<std::uint32_t[]>(n);
    std::fill(pixels_.get(), pixels_.get() + n, 0xFF000000u);  // black
}
Bitmap::~Bitmap() = default;

Pen* create_pen(int style, int width, ColorRef color)
{
    return new Pen(style & PEN_STYLE_MASK, width, color & 0xFFFFFF, false);
}

Pen* ext_create_pen(int style_flags, int width, ColorRef color)
{
    const bool geometric = (style_flags & PEN_GEOMETRIC) != 0;
    return new Pen(style_flags & (PEN_STYLE_MASK | PEN_ENDCAP_MASK | PEN_JOIN_MASK), width,
                   color & 0xFFFFFF, geometric);
}

Brush* create_solid_brush(ColorRef color) { return new Brush(false, color & 0xFFFFFF); }
Font* create_font(const LogFont& lf) { return new Font(lf); }

Bitmap* create_bitmap(int width, int height)
{
    // Surfaces are limited to what an image of 32-bit pixels can address.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767) return nullptr;
    if (static_cast<long long>(width) * height > 256LL * 1024 * 1024) return nullptr;
    return new Bitmap(width, height);
}

Region* create_rect_region(int left, int top, int right, int bottom)
{
    return new Region(std::min(left, right), std::min(top, bottom), std::max(left, right),
                      std::max(top, bottom));
}

GdiObject* stock_object(StockObject which)
{
    auto stock = [](GdiObject* o) {
        o->mark_stock();
        return o;
    };
    static GdiObject* const white_brush = stock(new Brush(false, 0xFFFFFF));
    static GdiObject* const black_brush = stock(new Brush(false, 0));
    static GdiObject* const null_brush = stock(new Brush(true, 0));
    static GdiObject* const white_pen = stock(new Pen(PEN_SOLID, 0, 0xFFFFFF, false));
    static GdiObject* const black_pen = stock(new Pen(PEN_SOLID, 0, 0, false));
    static GdiObject* const null_pen = stock(new Pen(PEN_NULL, 0, 0, false));
    static GdiObject* const default_font = [] {
        LogFont lf;
        lf.height = 16;
        lf.weight = 400;
        lf.char_set = 1;
        // "ＭＳ Ｐゴシック" in CP932.
        const char face[] = "\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";
        std::memcpy(lf.face_name, face, sizeof face);
        GdiObject* f = new Font(lf);
        f->mark_stock();
        return f;
    }();
    switch (which) {
    case StockObject::WhiteBrush: return white_brush;
    case StockObject::BlackBrush: return black_brush;
    case StockObject::NullBrush: return null_brush;
    case StockObject::WhitePen: return white_pen;
    case StockObject::BlackPen: return black_pen;
    case StockObject::NullPen: return null_pen;
    case StockObject::DefaultFont: return default_font;
    }
    return nullptr;
}

bool delete_object(GdiObject* object)
{
    if (!object || object->is_stock()) return false;
    delete object;
    return true;
}

DeviceContext::DeviceContext()
    : pen_(static_cast<Pen*>(stock_object(StockObject::BlackPen))),
      brush_(static_cast<Brush*>(stock_object(StockObject::WhiteBrush))),
      font_(static_cast<Font*>(stock_object(StockObject::DefaultFont)))
{
}

DeviceContext::~DeviceContext() = default;

Pen* DeviceContext::select_pen(Pen* pen)
{
    Pen* old = pen_;
    if (pen) pen_ = pen;
    return old;
}

Brush* DeviceContext::select_brush(Brush* brush)
{
    Brush* old = brush_;
    if (brush) brush_ = brush;
    return old;
}

Font* DeviceContext::select_font(Font* font)
{
    Font* old = font_;
    if (font) font_ = font;
    return old;
}

Bitmap* DeviceContext::select_bitmap(Bitmap*) { return nullptr; }

GdiObject* DeviceContext::select_object(GdiObject* object)
{
    if (!object) return nullptr;
    switch (object->kind()) {
    case GdiObject::Kind::Pen: return select_pen(static_cast<Pen*>(object));
    case GdiObject::Kind::Brush: return select_brush(static_cast<Brush*>(object));
    case GdiObject::Kind::Font: return select_font(static_cast<Font*>(object));
    case GdiObject::Kind::Bitmap: return select_bitmap(static_cast<Bitmap*>(object));
    case GdiObject::Kind::Region: select_clip_region(static_cast<Region*>(object)); return nullptr;
    }
    return nullptr;
}

int DeviceContext::set_rop2(int rop)
{
    if (rop < ROP2_BLACK || rop > ROP2_WHITE) return 0;
    const int old = rop2_;
    rop2_ = rop;
    return old;
}

int DeviceContext::set_bk_mode(int mode)
{
    if (mode != BK_TRANSPARENT && mode != BK_OPAQUE) return 0;
    const int old = bk_mode_;
    bk_mode_ = mode;
    return old;
}

ColorRef DeviceContext::set_bk_color(ColorRef color)
{
    const ColorRef old = bk_color_;
    bk_color_ = color & 0xFFFFFF;
    return old;
}

ColorRef DeviceContext::set_text_color(ColorRef color)
{
    const ColorRef old = text_color_;
    text_color_ = color & 0xFFFFFF;
    return old;
}

void DeviceContext::select_clip_region(const Region* region)
{
    if (!region) {
        has_clip_ = false;
        return;
    }
    clip_.left = region->left;
    clip_.top = region->top;
    clip_.right = region->right;
    clip_.bottom = region->bottom;
    has_clip_ = true;
}

void DeviceContext::clip_box(int& left, int& top, int& right, int& bottom) const
{
    left = 0;
    top = 0;
    right = width();
    bottom = height();
    if (has_clip_) {
        left = std::max(left, clip_.left);
        top = std::max(top, clip_.top);
        right = std::min(right, clip_.right);
        bottom = std::min(bottom, clip_.bottom);
    }
    if (right < left) right = left;
    if (bottom < top) bottom = top;
}

void DeviceContext::move_to(int x, int y, Point* previous)
{
    if (previous) *previous = position_;
    position_ = Point{x, y};
    on_move();
}

bool DeviceContext::polyline(const Point* points, int count)
{
    if (!points || count < 2) return false;
    move_to(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) line_to(points[i].x, points[i].y);
    return true;
}

}  // namespace platform
