// The device-independent part of device contexts: the objects, the stock
// objects, the raster operations and the state every device keeps
// (selected objects, modes, colours, clip, current position).
#include "platform/gfx/device_context.h"

#include "platform/process/sanitizer_build.h"
#if QV_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Works on all 32 bits, so the inverting modes flip the top byte too: ROP2_NOT turns 0xFF000000
// into 0x00FFFFFF. A caller that needs a fixed top byte has to set it afterwards. An unknown mode
// leaves the pixel as it was.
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

// Sizes below 1 are raised to 1, so there is at least one pixel and the buffer is never empty.
Bitmap::Bitmap(int width, int height)
    : GdiObject(Kind::Bitmap), width_(std::max(width, 1)), height_(std::max(height, 1))
{
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    pixels_ = std::make_unique<std::uint32_t[]>(n);
    std::fill(pixels_.get(), pixels_.get() + n, 0xFF000000u);  // black
}
Bitmap::~Bitmap() = default;

// Keeps only the style bits, so end cap and join flags are dropped here; ext_create_pen keeps
// them. The caller owns the pen and frees it with delete_object.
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
    // Each side may pass the test above while the area is still too large: 32767 by 32767 is over
    // a billion pixels. The limit of 256 Mi pixels is 1 GiB at four bytes each.
    if (static_cast<long long>(width) * height > 256LL * 1024 * 1024) return nullptr;
    return new Bitmap(width, height);
}

// Opposite corners may come in either order; the region stores left <= right and top <= bottom.
Region* create_rect_region(int left, int top, int right, int bottom)
{
    return new Region(std::min(left, right), std::min(top, bottom), std::max(left, right),
                      std::max(top, bottom));
}

namespace {

// Copies the rings into one flat point list with a count per ring and works out their bounding
// box. The triangle (0,0), (4,0), (0,3) gets the box 0, 0, 4, 3. Returns null when there is
// nothing to fill; otherwise the caller owns the region.
Region* device_region_from_rings(const Point* points, const int* counts, int rings, int fill_mode)
{
    if (!points || !counts || rings <= 0) return nullptr;
    auto* region = new Region(0, 0, 0, 0);
    region->fill_mode = fill_mode == FILL_WINDING ? FILL_WINDING : FILL_ALTERNATE;
    long long at = 0;
    bool any = false;
    int l = 0, t = 0, r = 0, b = 0;
    for (int i = 0; i < rings; ++i) {
        // A negative count becomes an empty ring. It still gets an entry in counts, so the rings
        // keep their numbering.
        const int n = counts[i] > 0 ? counts[i] : 0;
        for (int k = 0; k < n; ++k) {
            const Point& p = points[at + k];
            if (!any) l = r = p.x, t = b = p.y, any = true;
            l = std::min(l, p.x), r = std::max(r, p.x), t = std::min(t, p.y), b = std::max(b, p.y);
            region->points.push_back(p);
        }
        region->counts.push_back(n);
        at += n;
    }
    bool fillable = false;
    // One ring with three points is enough; shorter rings alone enclose no area.
    for (int n : region->counts) fillable = fillable || n >= 3;
    if (!fillable) {
        delete region;
        return nullptr;
    }
    // Pixels whose centres lie inside: right and bottom exclusive.
    region->left = l, region->top = t, region->right = r, region->bottom = b;
    return region;
}

}  // namespace

Region* create_polygon_region(const Point* points, int count, int fill_mode)
{
    return device_region_from_rings(points, &count, 1, fill_mode);
}

Region* create_poly_polygon_region(const Point* points, const int* counts, int rings, int fill_mode)
{
    return device_region_from_rings(points, counts, rings, fill_mode);
}

// Scan conversion: for each pixel row, finds where the edges cross the line through the pixel
// centres, sorts the crossings by x and fills the spans that the fill mode counts as inside. The
// mask covers just the given box, one byte per pixel, row by row from the top. Parts of the rings
// outside the box are cut off.
ClipMask rasterize_rings(const Point* points, const int* counts, int rings, int fill_mode, int left, int top,
                         int right, int bottom)
{
    ClipMask mask;
    mask.left = left, mask.top = top;
    mask.right = std::max(left, right), mask.bottom = std::max(top, bottom);
    const std::size_t w = static_cast<std::size_t>(mask.right - mask.left);
    mask.bits.assign(w * static_cast<std::size_t>(mask.bottom - mask.top), 0);
    // With an empty box or no points the mask comes back with its box set and no pixel visible.
    if (w == 0 || !points || !counts) return mask;
    struct Edge {
        double x0, y0, x1, y1;
        int dir;
    };
    std::vector<Edge> edges;
    long long at = 0;
    for (int i = 0; i < rings; ++i) {
        const int n = counts[i] > 0 ? counts[i] : 0;
        for (int k = 0; k < n; ++k) {
            const Point& a = points[at + k];
            // The modulo joins the last point to the first, so rings need not repeat their
            // starting point.
            const Point& c = points[at + (k + 1) % n];
            // A horizontal edge crosses no row centre, and its zero height would be a divisor
            // below.
            if (a.y == c.y) continue;
            // Edges are stored from top to bottom so that one range test serves both directions;
            // dir remembers which way the ring ran, for the winding count.
            if (a.y < c.y)
                edges.push_back({double(a.x), double(a.y), double(c.x), double(c.y), 1});
            else
                edges.push_back({double(c.x), double(c.y), double(a.x), double(a.y), -1});
        }
        at += n;
    }
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> xs;
    for (int y = mask.top; y < mask.bottom; ++y) {
        // Points have whole coordinates, so a row centre never hits a vertex and no corner is
        // counted twice.
        const double sy = y + 0.5;
        xs.clear();
        for (const Edge& e : edges)
            if (sy >= e.y0 && sy < e.y1) xs.push_back({e.x0 + (sy - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0), e.dir});
        if (xs.empty()) continue;
        std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        std::uint8_t* row = mask.bits.data() + static_cast<std::size_t>(y - mask.top) * w;
        int winding = 0;
        // Each step looks at the span from crossing k to k + 1, so the last crossing only ends a
        // span.
        for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
            winding += xs[k].dir;
            // For two nested rings running the same way the winding count goes 1, 2, 1, 0, so the
            // inner ring is filled too. Alternate mode takes spans 0 and 2 and leaves span 1 as a
            // hole.
            const bool inside = fill_mode == FILL_WINDING ? winding != 0 : (k % 2) == 0;
            if (!inside) continue;
            // Pixels whose centre x + 0.5 lies in [xs[k], xs[k + 1]).
            const double from = std::ceil(xs[k].x - 0.5), to = std::ceil(xs[k + 1].x - 0.5);
            // Crossings at 1.0 and 4.0 give 1 and 4, so pixels 1, 2 and 3 are set. Clamping to the
            // box keeps the index within the row.
            const long long x0 = std::max<long long>(static_cast<long long>(from), mask.left);
            const long long x1 = std::min<long long>(static_cast<long long>(to), mask.right);
            for (long long x = x0; x < x1; ++x) row[x - mask.left] = 1;
        }
    }
    return mask;
}

// Does something only in builds with the address sanitizer; elsewhere it is empty.
void keep_for_good(const void* object)
{
#if QV_ADDRESS_SANITIZER
    if (object) __lsan_ignore_object(object);
#else
    (void)object;
#endif
}

// The first call builds all the stock objects, whichever is asked for, and later calls return the
// same pointers. They are shared by every user, so nobody may change or delete them.
GdiObject* stock_object(StockObject which)
{
    // Stock objects live as long as the process (or the library holding
    // this code); the leak checker is told they are meant to stay.
    auto stock = [](GdiObject* o) {
        // The mark is what makes delete_object refuse the object.
        o->mark_stock();
        keep_for_good(o);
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
        // sizeof counts the closing zero byte, so the copied name is terminated.
        std::memcpy(lf.face_name, face, sizeof face);
        GdiObject* f = new Font(lf);
        f->mark_stock();
        keep_for_good(f);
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
    // Reached only with a value outside the enumerators.
    return nullptr;
}

// Refuses null and stock objects. Contexts and their saved states hold plain pointers to pens,
// brushes and fonts, so such an object must no longer be selected or saved anywhere when it is
// deleted.
bool delete_object(GdiObject* object)
{
    if (!object || object->is_stock()) return false;
    delete object;
    return true;
}

// One level of save_dc. Pen, brush and font are borrowed, not owned, and must outlive the level.
// The mask is shared rather than copied, which works because a finished mask is never modified.
// The current position is not part of the state.
struct DeviceContext::SavedState {
    Pen* pen;
    Brush* brush;
    Font* font;
    int rop2, bk_mode;
    ColorRef bk_color, text_color;
    int text_align, poly_fill_mode;
    int clip_left, clip_top, clip_right, clip_bottom;
    bool has_clip;
    std::shared_ptr<const ClipMask> clip_mask;
};

// The saved states' vector needs the whole struct where the constructor
// and destructor are defined.
DeviceContext::DeviceContext()
    : pen_(static_cast<Pen*>(stock_object(StockObject::BlackPen))),
      brush_(static_cast<Brush*>(stock_object(StockObject::WhiteBrush))),
      font_(static_cast<Font*>(stock_object(StockObject::DefaultFont)))
{
}

// Defined here because destroying the saved levels needs the complete SavedState.
DeviceContext::~DeviceContext() = default;

// Only the horizontal bits are kept; other alignment flags in the argument are dropped without an
// error.
int DeviceContext::set_text_align(int align)
{
    const int old = text_align_;
    text_align_ = align & TEXT_ALIGN_HORIZONTAL_MASK;
    return old;
}

int DeviceContext::set_poly_fill_mode(int mode)
{
    if (mode != FILL_ALTERNATE && mode != FILL_WINDING) return 0;
    const int old = poly_fill_mode_;
    poly_fill_mode_ = mode;
    return old;
}

// Returns the new depth, counted from 1, which restore_dc accepts as its level.
int DeviceContext::save_dc()
{
    saved_.push_back(SavedState{pen_, brush_, font_, rop2_, bk_mode_, bk_color_, text_color_, text_align_,
                                poly_fill_mode_, clip_.left, clip_.top, clip_.right, clip_.bottom, has_clip_,
                                clip_mask_});
    return static_cast<int>(saved_.size());
}

// A positive level is an absolute depth, a negative one counts back from the newest. With three
// levels saved, -1 becomes 3 and -3 becomes 1, while 0, -4 and 4 are refused and change nothing.
bool DeviceContext::restore_dc(int level)
{
    const int depth = static_cast<int>(saved_.size());
    if (level < 0) level = depth + 1 + level;
    if (level < 1 || level > depth) return false;
    // A reference into saved_, so everything must be copied out before the erase below.
    const SavedState& s = saved_[static_cast<std::size_t>(level - 1)];
    pen_ = s.pen, brush_ = s.brush, font_ = s.font;
    rop2_ = s.rop2, bk_mode_ = s.bk_mode, bk_color_ = s.bk_color, text_color_ = s.text_color;
    text_align_ = s.text_align, poly_fill_mode_ = s.poly_fill_mode;
    clip_.left = s.clip_left, clip_.top = s.clip_top, clip_.right = s.clip_right, clip_.bottom = s.clip_bottom;
    has_clip_ = s.has_clip;
    clip_mask_ = s.clip_mask;
    // Drops the restored level and all newer ones: restoring level 2 of 3 leaves one.
    saved_.erase(saved_.begin() + (level - 1), saved_.end());
    return true;
}

// Draws each ring with its own polygon() call, so the rings are not combined into one shape. True
// when at least one ring was drawn.
bool DeviceContext::poly_polygon(const Point* points, const int* counts, int rings)
{
    if (!points || !counts || rings <= 0) return false;
    bool any = false;
    long long at = 0;
    for (int i = 0; i < rings; ++i) {
        // Rings before a negative count have already been drawn when this returns.
        if (counts[i] < 0) return false;
        // polygon() stands before "|| any" so that an earlier success cannot skip the call. Rings
        // with fewer than two points are not drawn, but their points are still stepped over.
        if (counts[i] >= 2) any = polygon(points + at, counts[i]) || any;
        at += counts[i];
    }
    return any;
}

// Fills the box with right and bottom exclusive, corners in either order. It borrows the context's
// pen, brush and raster operation for one rectangle() call and puts them back, whether or not that
// call succeeds.
bool DeviceContext::fill_rect(int left, int top, int right, int bottom, Brush* brush)
{
    if (!brush) return false;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return false;
    // A hollow brush paints nothing, which counts as success.
    if (brush->hollow()) return true;
    // A rectangle without a pen fills one pixel short to the right and
    // below: one pixel more each way covers the box exactly.
    Pen* old_pen = select_pen(static_cast<Pen*>(stock_object(StockObject::NullPen)));
    Brush* old_brush = select_brush(brush);
    const int old_rop = rop2_;
    // The brush colour must replace the pixels even when the context is set to, say, XOR.
    rop2_ = ROP2_COPYPEN;
    // For a box from 2 to 5 this passes 6, and pixels 2, 3 and 4 are filled.
    const bool ok = rectangle(left, top, right + 1, bottom + 1);
    rop2_ = old_rop;
    select_brush(old_brush);
    select_pen(old_pen);
    return ok;
}

// Draws a border one pixel wide just inside the box, as up to four strips that do not overlap. A
// box 4 wide and 3 high gets its full top and bottom rows, then one pixel at each side. The size
// tests leave out strips that would repeat a row or column in very small boxes.
bool DeviceContext::frame_rect(int left, int top, int right, int bottom, Brush* brush)
{
    if (!brush) return false;
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return false;
    fill_rect(left, top, right, top + 1, brush);
    if (bottom - top > 1) fill_rect(left, bottom - 1, right, bottom, brush);
    if (bottom - top > 2) {
        fill_rect(left, top + 1, left + 1, bottom - 1, brush);
        if (right - left > 1) fill_rect(right - 1, top + 1, right, bottom - 1, brush);
    }
    return true;
}

// Null keeps the current pen and still returns it. The old pen is returned so that the caller can
// select it again; the context takes no ownership. Brushes and fonts work the same way.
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

// Nothing is selected at this level, and null says so.
Bitmap* DeviceContext::select_bitmap(Bitmap*) { return nullptr; }

// Passes the object on by its kind, which the casts rely on. For a region the result is null
// although the clip has been set, so null does not always mean failure.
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

// A code outside ROP2_BLACK to ROP2_WHITE returns 0 and leaves the mode alone.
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

// The top byte is dropped, so the stored colour has just its 24 colour bits.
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

void DeviceContext::select_clip_region(const Region* region) { ext_select_clip_region(region, CLIP_COPY); }

// The clip is a box plus an optional mask; without a mask the whole box is visible. The region's
// shape is copied, so it may be deleted afterwards. A null region removes the clip in copy mode
// and is refused in AND mode.
bool DeviceContext::ext_select_clip_region(const Region* region, int mode)
{
    if (mode != CLIP_COPY && mode != CLIP_AND) return false;
    if (!region) {
        if (mode != CLIP_COPY) return false;
        has_clip_ = false;
        clip_mask_.reset();
        return true;
    }
    // The box of the new clip: the region's, within the old clip for AND.
    int l = region->left, t = region->top, r = region->right, b = region->bottom;
    if (mode == CLIP_AND) {
        int ol, ot, orr, ob;
        // Gives the old clip already cut to the surface, or the whole surface when no clip is set.
        // In copy mode the region's box is stored uncut, and clip_box cuts it when asked.
        clip_box(ol, ot, orr, ob);
        l = std::max(l, ol), t = std::max(t, ot), r = std::min(r, orr), b = std::min(b, ob);
        // Boxes that do not meet become empty: 0 to 10 with 20 to 30 gives 20 to 20. A negative
        // size would turn into a huge one in the casts below.
        if (r < l) r = l;
        if (b < t) b = t;
    }
    // Holds the old mask alive across the reset, as it is still needed for the intersection.
    std::shared_ptr<const ClipMask> old_mask = mode == CLIP_AND ? clip_mask_ : nullptr;
    clip_mask_.reset();
    if (region->is_polygonal() || old_mask) {
        auto mask = std::make_shared<ClipMask>();
        if (region->is_polygonal())
            *mask = rasterize_rings(region->points.data(), region->counts.data(),
                                    static_cast<int>(region->counts.size()), region->fill_mode, l, t, r, b);
        else {
            // A rectangle starts as a full mask, from which the old mask then takes its hidden
            // pixels.
            mask->left = l, mask->top = t, mask->right = r, mask->bottom = b;
            mask->bits.assign(static_cast<std::size_t>(r - l) * static_cast<std::size_t>(b - t), 1);
        }
        if (old_mask) {
            const std::size_t w = static_cast<std::size_t>(r - l);
            for (int y = t; y < b; ++y)
                for (int x = l; x < r; ++x)
                    if (!old_mask->visible(x, y)) mask->bits[static_cast<std::size_t>(y - t) * w + (x - l)] = 0;
        }
        // A new mask replaces the old one, which saved states may still share.
        clip_mask_ = std::move(mask);
    }
    // Stored only now because clip_box above had to read the old box.
    clip_.left = l, clip_.top = t, clip_.right = r, clip_.bottom = b;
    has_clip_ = true;
    return true;
}

// The box test comes first and also rejects points off the surface, even without a clip.
bool DeviceContext::clip_visible(int x, int y) const
{
    int l, t, r, b;
    clip_box(l, t, r, b);
    if (x < l || y < t || x >= r || y >= b) return false;
    return !clip_mask_ || clip_mask_->visible(x, y);
}

// Intersects the surface with the clip's box; the mask is not looked at, so pixels inside the box
// may still be hidden.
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
    // A clip wholly off the surface gives an empty box, not an inverted one: 150 to 200 on a width
    // of 100 becomes 150 to 150.
    if (right < left) right = left;
    if (bottom < top) bottom = top;
}

// The old position is handed out before it is overwritten, and on_move() runs once the new one is
// in place.
void DeviceContext::move_to(int x, int y, Point* previous)
{
    if (previous) *previous = position_;
    position_ = Point{x, y};
    on_move();
}

// Works through move_to and line_to, so the current position changes. With fewer than two points
// it returns before anything moves.
bool DeviceContext::polyline(const Point* points, int count)
{
    if (!points || count < 2) return false;
    move_to(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) line_to(points[i].x, points[i].y);
    return true;
}

}  // namespace platform
