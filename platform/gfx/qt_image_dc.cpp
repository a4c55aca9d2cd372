// The image device context: a surface of 32-bit pixels drawn by our own
// pixel loops (thin lines, rectangles, block transfers, flood fill) and by
// the window system's raster painter (wide lines, ellipses, arcs, pies,
// polygons, texts), antialiasing off, its raster operations standing for the
// sixteen binary raster operations.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gfx/image_dc.h"
#include "platform/gfx/image_files.h"
#include "platform/gfx/qt_font_engine.h"
#include "platform/gfx/qt_text_shapes.h"

namespace platform {

namespace {

// Stored pixels keep 0xFF in the top byte. flood_fill_surface compares whole 32-bit words with
// to_argb, so a pixel written with another top byte would no longer match its own colour. That is
// why the pixel loops below put this value back after combining.
constexpr std::uint32_t kOpaque = 0xFF000000u;

std::uint32_t to_argb(ColorRef c)
{
    return kOpaque | (static_cast<std::uint32_t>(red_of(c)) << 16) |
           (static_cast<std::uint32_t>(green_of(c)) << 8) | static_cast<std::uint32_t>(blue_of(c));
}

// Drops the top byte, so get_pixel gives back the plain colour that to_argb took in.
ColorRef from_argb(std::uint32_t p)
{
    return rgb(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
}

QColor qt_image_dc_to_qcolor(ColorRef c) { return QColor(red_of(c), green_of(c), blue_of(c)); }

// Gives the painter the same binary operation that apply_rop2 is asked for in the pixel loops.
// Qt's source plays the pen and its destination the surface, so ROP2_MASKNOTPEN, which is not-pen
// and surface, becomes NotSourceAndDestination.
QPainter::CompositionMode composition_for(int rop)
{
    switch (rop) {
    case ROP2_BLACK: return QPainter::RasterOp_ClearDestination;
    case ROP2_NOTMERGEPEN: return QPainter::RasterOp_NotSourceAndNotDestination;
    case ROP2_MASKNOTPEN: return QPainter::RasterOp_NotSourceAndDestination;
    case ROP2_NOTCOPYPEN: return QPainter::RasterOp_NotSource;
    case ROP2_MASKPENNOT: return QPainter::RasterOp_SourceAndNotDestination;
    case ROP2_NOT: return QPainter::RasterOp_NotDestination;
    case ROP2_XORPEN: return QPainter::RasterOp_SourceXorDestination;
    case ROP2_NOTMASKPEN: return QPainter::RasterOp_NotSourceOrNotDestination;
    case ROP2_MASKPEN: return QPainter::RasterOp_SourceAndDestination;
    case ROP2_NOTXORPEN: return QPainter::RasterOp_NotSourceXorDestination;
    case ROP2_NOP: return QPainter::CompositionMode_Destination;
    case ROP2_MERGENOTPEN: return QPainter::RasterOp_NotSourceOrDestination;
    case ROP2_MERGEPENNOT: return QPainter::RasterOp_SourceOrNotDestination;
    case ROP2_MERGEPEN: return QPainter::RasterOp_SourceOrDestination;
    case ROP2_WHITE: return QPainter::RasterOp_SetDestination;
    // Unknown codes act as a plain copy; Source replaces the pixel instead of blending over it.
    case ROP2_COPYPEN:
    default: return QPainter::CompositionMode_Source;
    }
}

// Works on all 32 bits, the top byte included: two opaque pixels under BLT_SRCINVERT give 0 there,
// and BLT_BLACKNESS gives 0 throughout. stretch_pixels therefore adds kOpaque to the result.
std::uint32_t blt_pixel(std::uint32_t op, std::uint32_t s, std::uint32_t d)
{
    switch (op) {
    case BLT_SRCPAINT: return s | d;
    case BLT_SRCAND: return s & d;
    case BLT_SRCINVERT: return s ^ d;
    case BLT_DSTINVERT: return ~d;
    case BLT_BLACKNESS: return 0;
    case BLT_WHITENESS: return 0xFFFFFFFFu;
    case BLT_SRCCOPY:
    default: return s;
    }
}

// On/off runs of the styles of thin cosmetic pens, in pixels.
struct StyleRuns {
    // Entries alternate on, off, on, off, starting with on; only the first count of them are
    // valid, and each table here has an even count, so a period ends with a gap.
    int runs[6];
    int count;
};
// Returns null for a style without a pattern, which style_on and make_qpen take as a solid line.
// The tables are static, so the pointer stays valid.
const StyleRuns* style_runs(int style)
{
    static const StyleRuns dash{{18, 6}, 2};
    static const StyleRuns dot{{3, 3}, 2};
    static const StyleRuns dashdot{{9, 6, 3, 6}, 4};
    static const StyleRuns dashdotdot{{9, 3, 3, 3, 3, 3}, 6};
    static const StyleRuns alternate{{1, 1}, 2};
    switch (style) {
    case PEN_DASH: return &dash;
    case PEN_DOT: return &dot;
    case PEN_DASHDOT: return &dashdot;
    case PEN_DASHDOTDOT: return &dashdotdot;
    case PEN_ALTERNATE: return &alternate;
    default: return nullptr;
    }
}

// Reduces pos to one period and walks the runs; even entries are on. With the dash-dot table the
// period is 24, so pos 40 becomes 16, then 7 after the first run and 1 after the second, which
// lies in the third run of 3: on. pos must not be negative.
bool style_on(const StyleRuns* r, long long pos)
{
    if (!r) return true;
    int period = 0;
    for (int i = 0; i < r->count; ++i) period += r->runs[i];
    long long p = pos % period;
    for (int i = 0; i < r->count; ++i) {
        if (p < r->runs[i]) return i % 2 == 0;
        p -= r->runs[i];
    }
    return true;
}

// Width 0 counts as thin too. Lines, rectangles and polygons with thin pens go through thin_line,
// everything wider through the painter.
bool is_thin(const Pen& pen) { return pen.width() <= 1; }

// Builds the painter's pen in three cases: thin, wide cosmetic and wide geometric. The thin case
// serves ellipses, arcs and pies, since the straight outlines of thin pens are drawn by thin_line
// instead.
QPen make_qpen(const Pen& pen)
{
    if (pen.style() == PEN_NULL) return QPen(Qt::NoPen);
    QPen q(qt_image_dc_to_qcolor(pen.color()));
    if (is_thin(pen)) {
        q.setWidth(0);  // one pixel, cosmetic
        q.setCapStyle(Qt::FlatCap);
        if (const StyleRuns* r = style_runs(pen.style())) {
            QList<qreal> pattern;
            for (int i = 0; i < r->count; ++i) pattern << r->runs[i];
            // Qt counts dash lengths in pen widths, and a width of 0 is treated as 1, so the runs
            // are pixels here just as in thin_line.
            q.setDashPattern(pattern);
        }
        return q;
    }
    q.setWidth(pen.width());
    if (!pen.geometric()) {
        // Wide cosmetic pens are solid with round ends and joins.
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
        return q;
    }
    switch (pen.end_cap()) {
    case PEN_ENDCAP_SQUARE: q.setCapStyle(Qt::SquareCap); break;
    case PEN_ENDCAP_FLAT: q.setCapStyle(Qt::FlatCap); break;
    default: q.setCapStyle(Qt::RoundCap); break;
    }
    switch (pen.join()) {
    case PEN_JOIN_BEVEL: q.setJoinStyle(Qt::BevelJoin); break;
    case PEN_JOIN_MITER: q.setJoinStyle(Qt::MiterJoin); break;
    default: q.setJoinStyle(Qt::RoundJoin); break;
    }
    // Only wide geometric pens get here. A style without a case leaves the pen solid, as QPen
    // starts out.
    switch (pen.style()) {
    case PEN_DASH: q.setStyle(Qt::DashLine); break;
    case PEN_DOT: q.setStyle(Qt::DotLine); break;
    case PEN_DASHDOT: q.setStyle(Qt::DashDotLine); break;
    case PEN_DASHDOTDOT: q.setStyle(Qt::DashDotDotLine); break;
    default: break;
    }
    return q;
}

// The box of a shape, right and bottom exclusive, as the rectangle the
// painter outlines (its right and bottom edges on the last pixels).
QRectF outline_rect(int left, int top, int right, int bottom)
{
    // Corners may come in either order. A box from 0 to 10 gives a rectangle of width 9, whose
    // right edge falls on pixel 9; a box of one pixel gives width 0, and the size never goes
    // negative.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    return QRectF(left, top, std::max(right - left - 1, 0), std::max(bottom - top - 1, 0));
}

// Angle of the ray from the centre to a point, in degrees counterclockwise from three o'clock, as
// QPainterPath takes them. The y difference is negated because y grows downwards: from centre (5,
// 5), the point (10, 0) is at 45. A point on the centre itself counts as 0.
double ray_angle(double cx, double cy, int x, int y)
{
    if (x == cx && y == cy) return 0.0;
    return std::atan2(-(y - cy), x - cx) * 180.0 / 3.141592653589793;
}

// While a polygon clip is in force, the pixels of its box are kept before
// a painter drawing and those the clip does not let through are put back
// afterwards, so every drawing is clipped pixel by pixel.
class ImageDcMaskScope {
public:
    // Keeps a copy of the part of the mask's box that lies on the surface. A null mask means
    // nothing to do. Declare the scope before the drawing it guards, and let neither the surface
    // nor the mask change until it ends.
    ImageDcMaskScope(const ClipMask* mask, Bitmap& surface) : mask_(mask), surface_(surface)
    {
        if (!mask_) return;
        l_ = std::max(mask_->left, 0), t_ = std::max(mask_->top, 0);
        r_ = std::min(mask_->right, surface_.width()), b_ = std::min(mask_->bottom, surface_.height());
        if (r_ <= l_ || b_ <= t_) {
            // Nothing of the mask's box is on the surface; clearing the pointer makes the
            // destructor skip its work as well.
            mask_ = nullptr;
            return;
        }
        const std::size_t w = static_cast<std::size_t>(r_ - l_);
        kept_.resize(w * static_cast<std::size_t>(b_ - t_));
        for (int y = t_; y < b_; ++y)
            std::copy_n(surface_.pixels() + static_cast<std::size_t>(y) * surface_.width() + l_, w,
                        kept_.data() + static_cast<std::size_t>(y - t_) * w);
    }
    // The painter writes straight into the bitmap, so the new pixels are already there when the
    // scope ends and can be compared with the mask one by one. Pixels outside the mask's box are
    // not restored; for those only the clip rectangle holds a drawing back.
    ~ImageDcMaskScope()
    {
        if (!mask_) return;
        const std::size_t w = static_cast<std::size_t>(r_ - l_);
        for (int y = t_; y < b_; ++y) {
            std::uint32_t* row = surface_.pixels() + static_cast<std::size_t>(y) * surface_.width();
            const std::uint32_t* kept = kept_.data() + static_cast<std::size_t>(y - t_) * w;
            for (int x = l_; x < r_; ++x)
                if (!mask_->visible(x, y)) row[x] = kept[x - l_];
        }
    }
    // A copy would put the kept pixels back a second time, over later drawing.
    ImageDcMaskScope(const ImageDcMaskScope&) = delete;
    ImageDcMaskScope& operator=(const ImageDcMaskScope&) = delete;

private:
    const ClipMask* mask_;
    Bitmap& surface_;
    // The kept box in surface coordinates, right and bottom exclusive; the rows in kept_ are r_ -
    // l_ pixels long, not the surface width.
    int l_ = 0, t_ = 0, r_ = 0, b_ = 0;
    std::vector<std::uint32_t> kept_;
};

// Any mode other than FILL_WINDING fills by the odd-even rule.
Qt::FillRule fill_rule_for(int mode) { return mode == FILL_WINDING ? Qt::WindingFill : Qt::OddEvenFill; }

}  // namespace

// A painter open on the surface, made on demand by painter() and kept between drawings, so that a
// run of drawings does not begin and end one each time.
struct ImageDC::Painter {
    // Wraps the bitmap's own memory without copying it, so the bitmap must outlive this object. It
    // is declared before the painter so that it is destroyed after it; a QPainter must not outlive
    // the image it draws on.
    QImage image;
    QPainter painter;
    // What was last set on the painter, so unchanged state is not set again.
    QRect clip;
    // Needed besides the rectangle itself: a fresh painter has no clip at all, which an equal
    // default rectangle would hide.
    bool clip_set = false;
    // Starts at a value outside the raster operations, so the first mixed drawing sets the mode.
    int mode = -1;
    explicit Painter(Bitmap& b)
        : image(reinterpret_cast<uchar*>(b.pixels()), b.width(), b.height(), b.width() * 4,
                QImage::Format_RGB32)
    {
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    }
};

// The device owns its surface and starts out white over the whole area.
ImageDC::ImageDC(int width, int height, int dpi)
    : own_(std::make_unique<Bitmap>(width, height)), surface_(own_.get()), dpi_x_(dpi),
      dpi_y_(dpi)
{
    fill(0xFFFFFF);
}

// A memory device starts on a one-pixel bitmap of its own, so surface_ is never null before
// select_bitmap puts a real one in place.
ImageDC::ImageDC(MemoryDevice, int dpi)
    : memory_(true), own_(std::make_unique<Bitmap>(1, 1)), surface_(own_.get()), dpi_x_(dpi),
      dpi_y_(dpi)
{
}

// Ends the painter in the body, before any member is destroyed, so that it never outlasts the
// pixels it draws on.
ImageDC::~ImageDC() { end_painting(); }

int ImageDC::width() const { return surface_->width(); }
int ImageDC::height() const { return surface_->height(); }

// Answers only for a page with a paper size set; otherwise, and for a null out or an unknown code,
// it returns 0 and leaves out untouched. The first two codes write two values, so out must have
// room for both; the rest write one.
int ImageDC::escape(int code, int* out) const
{
    if (!page_ || paper_width_ < 0 || !out) return 0;
    switch (code) {
    case ESCAPE_GETPHYSPAGESIZE:
        out[0] = paper_width_;
        out[1] = paper_height_;
        return 1;
    case ESCAPE_GETPRINTINGOFFSET:
        out[0] = offset_x_;
        out[1] = offset_y_;
        return 1;
    case ESCAPE_PHYSICALWIDTH: *out = paper_width_; return 1;
    case ESCAPE_PHYSICALHEIGHT: *out = paper_height_; return 1;
    case ESCAPE_PHYSICALOFFSETX: *out = offset_x_; return 1;
    case ESCAPE_PHYSICALOFFSETY: *out = offset_y_; return 1;
    default: return 0;
    }
}

// Each axis falls back to 96 on its own when its value is zero or negative.
void ImageDC::set_dpi(int x, int y)
{
    dpi_x_ = x > 0 ? x : 96;
    dpi_y_ = y > 0 ? y : 96;
}

ImageDC::Painter& ImageDC::painter()
{
    if (!painter_) painter_ = std::make_unique<Painter>(*surface_);
    return *painter_;
}

// Brings the painter's clip and, if asked, its composition mode up to date with the device before
// a drawing. Only the clip's bounding box is set here; a polygon clip is left to ImageDcMaskScope.
// Text calls pass false, which leaves the composition mode alone.
ImageDC::Painter& ImageDC::clipped_painter(bool with_mix)
{
    Painter& p = painter();
    int l, t, r, b;
    clip_box(l, t, r, b);
    const QRect clip(l, t, r - l, b - t);
    if (!p.clip_set || p.clip != clip) {
        p.painter.setClipRect(clip);
        p.clip = clip;
        p.clip_set = true;
    }
    if (with_mix && p.mode != rop2()) {
        p.painter.setCompositionMode(composition_for(rop2()));
        p.mode = rop2();
    }
    return p;
}

// Must run before surface_ changes or is freed, since the painter holds a bare pointer to its
// pixels. The cached clip and mode go with it, so the next painter sets them afresh. Calling it
// with no painter open does nothing.
void ImageDC::end_painting()
{
    if (painter_) {
        painter_->painter.end();
        painter_.reset();
    }
}

// The reference lasts only until the painter is ended, which fill, select_bitmap and the block
// transfers all do.
QImage& ImageDC::image()
{
    // The painter draws straight into the surface, so its image is current.
    return painter().image;
}

bool ImageDC::save_png(const std::string& posix_path)
{
    // copy() takes the pixels out of the shared surface memory, so the writer works on an image
    // that owns its data.
    const QImage copy = image().copy();
    return copy.save(QString::fromStdString(posix_path), "PNG");
}

// Works on memory devices only; another device or a null bitmap gives null and changes nothing.
// The bitmap is not owned: the caller keeps it alive while it is selected. The first call returns
// the device's own one-pixel bitmap, which can be selected again to release the caller's.
Bitmap* ImageDC::select_bitmap(Bitmap* bitmap)
{
    if (!memory_ || !bitmap) return nullptr;
    end_painting();
    Bitmap* old = surface_;
    surface_ = bitmap;
    return old;
}

// Overwrites the whole surface, regardless of the clip and the raster operation.
void ImageDC::fill(ColorRef color)
{
    end_painting();
    const std::uint32_t v = to_argb(color);
    std::fill(surface_->pixels(),
              surface_->pixels() + static_cast<std::size_t>(surface_->width()) * surface_->height(), v);
}

// Reads anywhere on the surface, whatever the clip; outside the surface it gives 0xFFFFFFFF, which
// no stored pixel can give, as from_argb takes only three bytes.
ColorRef ImageDC::get_pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= surface_->width() || y >= surface_->height()) return 0xFFFFFFFFu;
    return from_argb(surface_->pixels()[static_cast<std::size_t>(y) * surface_->width() + x]);
}

// Obeys the clip box and the polygon clip but not the raster operation: the colour is stored as it
// is. A clipped pixel is left alone and answers 0xFFFFFFFF.
ColorRef ImageDC::set_pixel(int x, int y, ColorRef color)
{
    int l, t, r, b;
    clip_box(l, t, r, b);
    if (x < l || y < t || x >= r || y >= b) return 0xFFFFFFFFu;
    if (clip_mask_ && !clip_mask_->visible(x, y)) return 0xFFFFFFFFu;
    surface_->pixels()[static_cast<std::size_t>(y) * surface_->width() + x] = to_argb(color);
    return color & 0xFFFFFF;
}

// Right and bottom are exclusive. The rectangle is cut to the clip box first, so the loop needs to
// test only the polygon clip, and a rectangle left empty, or given with its sides swapped, draws
// nothing.
void ImageDC::fill_rect_rop(int left, int top, int right, int bottom, ColorRef color)
{
    int l, t, r, b;
    clip_box(l, t, r, b);
    left = std::max(left, l);
    top = std::max(top, t);
    right = std::min(right, r);
    bottom = std::min(bottom, b);
    if (left >= right || top >= bottom) return;
    const std::uint32_t c = to_argb(color);
    const int rop = rop2();
    std::uint32_t* px = surface_->pixels();
    const int w = surface_->width();
    const ClipMask* mask = clip_mask_.get();
    for (int y = top; y < bottom; ++y) {
        std::uint32_t* row = px + static_cast<std::size_t>(y) * w;
        for (int x = left; x < right; ++x)
            if (!mask || mask->visible(x, y)) row[x] = apply_rop2(rop, c, row[x]) | kOpaque;
    }
}

// A one-pixel line from (x0, y0) to (x1, y1), the end pixel left out, in
// the pen's colour and style, combined by the raster operation.
void ImageDC::thin_line(int x0, int y0, int x1, int y1)
{
    // An integer error-term line walker. Along the longer axis it takes one step per pixel, and
    // the shorter axis follows, rounded to the nearest pixel. It jumps straight to the first step
    // inside the clip, so the cost depends on the visible part, not on the full length.
    const Pen& pen = *this->pen();
    const StyleRuns* runs = style_runs(pen.style());
    const long long dx = static_cast<long long>(x1) - x0;
    const long long dy = static_cast<long long>(y1) - y0;
    const long long adx = dx < 0 ? -dx : dx;
    const long long ady = dy < 0 ? -dy : dy;
    const long long n = std::max(adx, ady);
    const int start_style = style_pos_;
    // The pattern position moves on by the full length even if the line is clipped away, so a
    // following line goes on in the right phase. The modulus keeps the sum within an int.
    style_pos_ = static_cast<int>((start_style + n) % 1000000007LL);
    if (n == 0) return;
    int l, t, r, b;
    clip_box(l, t, r, b);
    if (l >= r || t >= b) return;
    const bool x_major = adx >= ady;
    const long long major0 = x_major ? x0 : y0;
    const long long minor0 = x_major ? y0 : x0;
    const int smaj = (x_major ? dx : dy) < 0 ? -1 : 1;
    const int smin = (x_major ? dy : dx) < 0 ? -1 : 1;
    const long long amaj = x_major ? adx : ady;
    const long long amin = x_major ? ady : adx;
    // The clip range along the longer axis, both ends inclusive.
    const long long lo = x_major ? l : t;
    const long long hi = x_major ? r - 1 : b - 1;
    // Steps i in 0..n-1 whose major coordinate lies within the clip.
    long long i0, i1;
    // Solves for the steps inside the clip, with n - 1 as the last so the end pixel stays out.
    // Going left from x 100 to 0 with a clip of 10 to 49, i0 is 100 - 49 = 51 and i1 is the
    // smaller of 99 and 100 - 10 = 90, which covers x 49 down to 10.
    if (smaj > 0) {
        i0 = std::max(0LL, lo - major0);
        i1 = std::min(n - 1, hi - major0);
    } else {
        i0 = std::max(0LL, major0 - hi);
        i1 = std::min(n - 1, major0 - lo);
    }
    if (i0 > i1) return;
    const long long two_amaj = 2 * amaj;
    // The state the loop would have reached at step i0; adding amaj, half of the divisor, does the
    // rounding. From (0, 0) to (5, 2) the rows are 0, 0, 1, 1, 2. Starting at step 3, num is 2 * 3
    // * 2 + 5 = 17, so minor is 1 and err 7, the same as after walking there. Clipping thus never
    // shifts a pixel.
    long long num = 2 * i0 * amin + amaj;
    long long minor = minor0 + smin * (num / two_amaj);
    long long err = num % two_amaj;
    const std::uint32_t c = to_argb(pen.color());
    const int rop = rop2();
    std::uint32_t* px = surface_->pixels();
    const int w = surface_->width();
    const long long mlo = x_major ? t : l;
    const long long mhi = x_major ? b - 1 : r - 1;
    const ClipMask* mask = clip_mask_.get();
    for (long long i = i0; i <= i1; ++i) {
        // The shorter axis can enter and leave the clip along the way, so it is tested at each
        // step. The pattern is indexed from the line's true start, which keeps the dashes in place
        // however the line is clipped.
        if (minor >= mlo && minor <= mhi && style_on(runs, start_style + i)) {
            const long long major = major0 + smaj * i;
            const int x = static_cast<int>(x_major ? major : minor);
            const int y = static_cast<int>(x_major ? minor : major);
            if (!mask || mask->visible(x, y)) {
                std::uint32_t& p = px[static_cast<std::size_t>(y) * w + x];
                // The colour is opaque already, so a plain copy needs neither the old pixel nor
                // kOpaque.
                p = rop == ROP2_COPYPEN ? c : (apply_rop2(rop, c, p) | kOpaque);
            }
        }
        err += 2 * amin;
        // amin is at most amaj, so this runs at most once per step.
        while (err >= two_amaj) {
            err -= two_amaj;
            minor += smin;
        }
    }
}

// Moves the current position even when the pen draws nothing. Thin lines leave out their end
// pixel, so a following line starts on it without drawing it twice, which matters for operations
// such as exclusive or.
bool ImageDC::line_to(int x, int y)
{
    const Point from = position_;
    position_ = Point{x, y};
    const Pen& pen = *this->pen();
    if (pen.style() == PEN_NULL) return true;
    if (is_thin(pen)) {
        thin_line(from.x, from.y, x, y);
        return true;
    }
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    Painter& p = clipped_painter();
    p.painter.setPen(make_qpen(pen));
    p.painter.setBrush(Qt::NoBrush);
    p.painter.drawLine(QPointF(from.x, from.y), QPointF(x, y));
    return true;
}

bool ImageDC::rectangle(int left, int top, int right, int bottom)
{
    // The corners may come in either order; a box without any width or height is refused.
    if (right < left) std::swap(left, right);
    if (bottom < top) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return false;
    const Pen& pen = *this->pen();
    const Brush& brush = *this->brush();
    const bool no_pen = pen.style() == PEN_NULL;
    if (no_pen) {
        // Without a pen the fill is one pixel smaller to the right and below.
        if (!brush.hollow()) fill_rect_rop(left, top, right - 1, bottom - 1, brush.color());
        return true;
    }
    // The fill stays one pixel inside the box, so it does not touch the pixels of a thin outline
    // and the raster operation is applied once to each. For a box from 0 to 10 it covers pixels 1
    // to 8, and the outline lies on 0 and 9.
    if (!brush.hollow()) fill_rect_rop(left + 1, top + 1, right - 1, bottom - 1, brush.color());
    if (is_thin(pen)) {
        const Point saved = position_;
        // The pattern starts anew at the top left corner and runs on through the four sides.
        style_pos_ = 0;
        if (right - left == 1 || bottom - top == 1) {
            // A one-pixel-wide box is a single line including its end.
            thin_line(left, top, right - 1 + (right - left == 1 ? 0 : 1),
                      bottom - 1 + (right - left == 1 ? 1 : 0));
        } else {
            // Each side leaves out its end corner, which the next side starts with, so every
            // corner is drawn exactly once: a 10 by 10 box takes 4 * 9 = 36 pixels.
            thin_line(left, top, right - 1, top);
            thin_line(right - 1, top, right - 1, bottom - 1);
            thin_line(right - 1, bottom - 1, left, bottom - 1);
            thin_line(left, bottom - 1, left, top);
        }
        position_ = saved;
        return true;
    }
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    Painter& p = clipped_painter();
    p.painter.setPen(make_qpen(pen));
    p.painter.setBrush(Qt::NoBrush);
    p.painter.drawRect(outline_rect(left, top, right, bottom));
    return true;
}

bool ImageDC::polygon(const Point* points, int count)
{
    if (!points || count < 2) return false;
    return poly_polygon(points, &count, 1);
}

// points holds the rings one after another, and counts says how many points each has. Rings of
// fewer than two points are not drawn, but their points are still stepped over; a negative count
// refuses the call before anything is drawn.
bool ImageDC::poly_polygon(const Point* points, const int* counts, int rings)
{
    if (!points || !counts || rings <= 0) return false;
    // One ring is drawn as a polygon, several as one path of rings.
    QPainterPath path;
    path.setFillRule(fill_rule_for(poly_fill_mode()));
    QPolygonF single;
    int used = 0;
    long long total = 0;
    for (int i = 0; i < rings; ++i) {
        if (counts[i] < 0) return false;
        const Point* ring = points + total;
        total += counts[i];
        if (counts[i] < 2) continue;
        QPolygonF poly(counts[i]);
        for (int k = 0; k < counts[i]; ++k) poly[k] = QPointF(ring[k].x, ring[k].y);
        if (used++ == 0) {
            single = poly;
        } else {
            // At the second usable ring the first, held back in single until now, goes into the
            // path ahead of it. Filling all rings as one path lets the fill rule see them
            // together, so that a ring inside another can be a hole.
            if (used == 2) {
                path.addPolygon(single);
                path.closeSubpath();
            }
            path.addPolygon(poly);
            path.closeSubpath();
        }
    }
    if (used == 0) return false;
    const Pen& pen = *this->pen();
    const Brush& brush = *this->brush();
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    Painter& p = clipped_painter();
    if (!brush.hollow()) {
        // The fill is drawn without a pen and the outline separately, because a thin outline does
        // not come from the painter at all.
        p.painter.setPen(Qt::NoPen);
        p.painter.setBrush(qt_image_dc_to_qcolor(brush.color()));
        if (used == 1)
            p.painter.drawPolygon(single, fill_rule_for(poly_fill_mode()));
        else
            p.painter.drawPath(path);
    }
    if (pen.style() == PEN_NULL) return true;
    if (is_thin(pen)) {
        const Point saved = position_;
        total = 0;
        for (int i = 0; i < rings; ++i) {
            const Point* ring = points + total;
            const int n = counts[i];
            total += n;
            if (n < 2) continue;
            // The pattern restarts for each ring and then runs on around its corners.
            style_pos_ = 0;
            for (int k = 0; k < n; ++k) {
                const Point& a = ring[k];
                // The modulus closes the ring from its last point to its first; since each line
                // leaves out its end pixel, every corner is drawn by the line that starts there.
                const Point& c = ring[(k + 1) % n];
                thin_line(a.x, a.y, c.x, c.y);
            }
        }
        position_ = saved;
        return true;
    }
    p.painter.setPen(make_qpen(pen));
    p.painter.setBrush(Qt::NoBrush);
    if (used == 1)
        p.painter.drawPolygon(single, fill_rule_for(poly_fill_mode()));
    else
        p.painter.drawPath(path);
    return true;
}

bool ImageDC::ellipse(int left, int top, int right, int bottom)
{
    const QRectF box = outline_rect(left, top, right, bottom);
    const Pen& pen = *this->pen();
    const Brush& brush = *this->brush();
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    Painter& p = clipped_painter();
    if (!brush.hollow()) {
        p.painter.setPen(Qt::NoPen);
        p.painter.setBrush(qt_image_dc_to_qcolor(brush.color()));
        // A fill without a pen stops short of its right and bottom edges, while the outline lies
        // on them, so the fill box is one larger each way to reach the same pixels.
        p.painter.drawEllipse(box.adjusted(0, 0, 1, 1));
    }
    if (pen.style() != PEN_NULL) {
        p.painter.setPen(make_qpen(pen));
        p.painter.setBrush(Qt::NoBrush);
        p.painter.drawEllipse(box);
    }
    return true;
}

// Draws the part of the ellipse in the box that runs counterclockwise from the ray through (x1,
// y1) to the ray through (x2, y2). The two points only give directions and need not lie on the
// ellipse.
bool ImageDC::arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    const Pen& pen = *this->pen();
    if (pen.style() == PEN_NULL) return true;
    const QRectF box = outline_rect(left, top, right, bottom);
    const QPointF c = box.center();
    const double a1 = ray_angle(c.x(), c.y(), x1, y1);
    // The span must be positive, as a positive span runs counterclockwise in Qt. From 45 to 0
    // degrees it is -45, which becomes 315; two equal rays give 0, which becomes 360, the whole
    // ellipse.
    double span = ray_angle(c.x(), c.y(), x2, y2) - a1;
    while (span <= 0) span += 360.0;
    QPainterPath path;
    path.arcMoveTo(box, a1);
    path.arcTo(box, a1, span);
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    Painter& p = clipped_painter();
    p.painter.setPen(make_qpen(pen));
    p.painter.setBrush(Qt::NoBrush);
    p.painter.drawPath(path);
    return true;
}

bool ImageDC::pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    const QRectF box = outline_rect(left, top, right, bottom);
    const QPointF c = box.center();
    const double a1 = ray_angle(c.x(), c.y(), x1, y1);
    double span = ray_angle(c.x(), c.y(), x2, y2) - a1;
    while (span <= 0) span += 360.0;
    QPainterPath path;
    // Starting at the centre makes arcTo draw the first radius to the start of the arc, and
    // closing the path draws the second one back.
    path.moveTo(c);
    path.arcTo(box, a1, span);
    path.closeSubpath();
    const Pen& pen = *this->pen();
    const Brush& brush = *this->brush();
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    Painter& p = clipped_painter();
    p.painter.setPen(make_qpen(pen));
    p.painter.setBrush(brush.hollow() ? QBrush(Qt::NoBrush) : QBrush(qt_image_dc_to_qcolor(brush.color())));
    p.painter.drawPath(path);
    return true;
}

// Paints the connected area of the given surface colour around (x, y) with the brush, neighbours
// counting sideways and up or down but not diagonally. It fails if the start lies outside the clip
// box or has another colour; a hollow brush succeeds without painting.
bool ImageDC::flood_fill_surface(int x, int y, ColorRef surface)
{
    int l, t, r, b;
    clip_box(l, t, r, b);
    if (x < l || y < t || x >= r || y >= b) return false;
    const int w = surface_->width();
    std::uint32_t* px = surface_->pixels();
    const std::uint32_t target = to_argb(surface);
    auto at = [&](int xx, int yy) -> std::uint32_t& {
        return px[static_cast<std::size_t>(yy) * w + xx];
    };
    if (at(x, y) != target) return false;
    const Brush& brush = *this->brush();
    if (brush.hollow()) return true;
    // The area is found first and painted afterwards, so that a raster
    // operation whose result equals the surface colour cannot run away.
    const int bw = r - l;
    std::vector<std::uint8_t> mark(static_cast<std::size_t>(bw) * (b - t), 0);
    // One byte per pixel of the clip box, indexed relative to its top left corner.
    auto marked = [&](int xx, int yy) -> std::uint8_t& {
        return mark[static_cast<std::size_t>(yy - t) * bw + (xx - l)];
    };
    std::vector<Point> stack{{x, y}};
    while (!stack.empty()) {
        Point s = stack.back();
        stack.pop_back();
        // A run may be put on the stack more than once, from the rows above and below, so a start
        // already covered is dropped here.
        if (marked(s.x, s.y) || at(s.x, s.y) != target) continue;
        int x0 = s.x;
        while (x0 > l && !marked(x0 - 1, s.y) && at(x0 - 1, s.y) == target) --x0;
        int x1 = s.x;
        while (x1 + 1 < r && !marked(x1 + 1, s.y) && at(x1 + 1, s.y) == target) ++x1;
        for (int xx = x0; xx <= x1; ++xx) marked(xx, s.y) = 1;
        // Puts one start on the stack for each unbroken stretch in the neighbouring rows instead
        // of one per pixel: with pixels 3, 4, 5 and 8 fillable, only 3 and 8 are pushed. A stretch
        // reaching past x0 or x1 is widened when its start is taken off.
        for (int ny : {s.y - 1, s.y + 1}) {
            if (ny < t || ny >= b) continue;
            bool run = false;
            for (int xx = x0; xx <= x1; ++xx) {
                const bool fillable = !marked(xx, ny) && at(xx, ny) == target;
                if (fillable && !run) stack.push_back(Point{xx, ny});
                run = fillable;
            }
        }
    }
    const std::uint32_t c = to_argb(brush.color());
    const int rop = rop2();
    const ClipMask* mask = clip_mask_.get();
    for (int yy = t; yy < b; ++yy)
        for (int xx = l; xx < r; ++xx)
            if (marked(xx, yy) && (!mask || mask->visible(xx, yy))) at(xx, yy) = apply_rop2(rop, c, at(xx, yy)) | kOpaque;
    return true;
}

bool ImageDC::draw_chars(int x, int y, const std::vector<TextChar>& chars)
{
    if (chars.empty()) return true;
    const Font& font = *this->font();
    const FontResolved& f = resolve_font(font);
    if (text_align() == TEXT_ALIGN_CENTER) {
        // The reference point is the middle of the text's top edge: back by
        // half the width along the baseline.
        const double half = text_width(f, chars) / 2;
        // The escapement is in tenths of a degree, counterclockwise. With a half width of 50 at
        // (100, 100), level text starts at (50, 100); at 900 the baseline runs straight up, so it
        // starts at (100, 150), y growing downwards.
        const double a = font.log_font().escapement / 10.0 * 3.141592653589793 / 180.0;
        x = static_cast<int>(std::lround(x - half * std::cos(a)));
        y = static_cast<int>(std::lround(y + half * std::sin(a)));
    }
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    Painter& p = clipped_painter(false);
    draw_text(p.painter, f, font.log_font(), x, y, chars, text_color(), bk_mode() == BK_OPAQUE,
              bk_color());
    return true;
}

// The counterpart of draw_chars for text that is already shaped; centring follows the same steps.
bool ImageDC::draw_shaped(int x, int y, const ShapedText& text)
{
    if (text.empty) return true;
    const Font& font = *this->font();
    const FontResolved& f = resolve_font(font);
    if (text_align() == TEXT_ALIGN_CENTER) {
        // The stored advance has no horizontal scale in it. text_extent multiplies by the same
        // factor, so the centred text agrees with the width a caller measures.
        const double half = text.advance * f.scale_x / 2;
        const double a = font.log_font().escapement / 10.0 * 3.141592653589793 / 180.0;
        x = static_cast<int>(std::lround(x - half * std::cos(a)));
        y = static_cast<int>(std::lround(y + half * std::sin(a)));
    }
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    Painter& p = clipped_painter(false);
    draw_shaped_text(p.painter, f, font.log_font(), x, y, text, text_color(), bk_mode() == BK_OPAQUE,
                     bk_color());
    return true;
}

bool ImageDC::text_out(int x, int y, const char* text, int length)
{
    // Both ways lead to the same placing and clipping; the switch only decides whether the shaped
    // text or the split characters are drawn.
    if (text_shape_cache_on()) return draw_shaped(x, y, shaped_cp932(resolve_font(*this->font()), text, length));
    return draw_chars(x, y, split_cp932(text, length));
}

bool ImageDC::text_out_utf16(int x, int y, const char16_t* text, int length)
{
    if (text_shape_cache_on()) return draw_shaped(x, y, shaped_utf16(resolve_font(*this->font()), text, length));
    return draw_chars(x, y, split_utf16(text, length));
}

// Measures along the baseline, without the escapement, and gives the font's cell as the height,
// whatever the characters are. The switch is the one text_out uses, so text is measured the way it
// is drawn. Only a null size fails.
bool ImageDC::text_extent(const char* text, int length, Size* size)
{
    if (!size) return false;
    const FontResolved& f = resolve_font(*this->font());
    const double width = text_shape_cache_on() ? shaped_cp932(f, text, length).advance * f.scale_x
                                               : text_width(f, split_cp932(text, length));
    size->cx = static_cast<int>(std::lround(width));
    size->cy = static_cast<int>(std::lround(f.cell));
    return true;
}

bool ImageDC::text_extent_utf16(const char16_t* text, int length, Size* size)
{
    if (!size) return false;
    const FontResolved& f = resolve_font(*this->font());
    const double width = text_shape_cache_on() ? shaped_utf16(f, text, length).advance * f.scale_x
                                               : text_width(f, split_utf16(text, length));
    size->cx = static_cast<int>(std::lround(width));
    size->cy = static_cast<int>(std::lround(f.cell));
    return true;
}

namespace {

// Stretches a rectangle of source pixels onto a destination rectangle,
// nearest pixel, mirrored where the signs of the sizes differ.
void stretch_pixels(const std::uint32_t* src, int src_w, int src_h, int sx, int sy, int sw,
                    int sh, std::uint32_t* dst, int dst_w, int x, int y, int w, int h,
                    int clip_l, int clip_t, int clip_r, int clip_b, std::uint32_t op)
{
    // Two negative sizes cancel out, so only differing signs mirror. The destination sizes must
    // not be zero, as they are divided by below, and the clip must lie on the destination, as its
    // pixels are written without a further check.
    const bool mirror_x = (w < 0) != (sw < 0);
    const bool mirror_y = (h < 0) != (sh < 0);
    // A negative size reaches back from the given point: x 10 with w -4 covers pixels 6 to 9, so
    // dx0 is 6 and dw 4. The wider type keeps the sums and the negation from overflowing.
    const long long dx0 = w < 0 ? static_cast<long long>(x) + w : x;
    const long long dy0 = h < 0 ? static_cast<long long>(y) + h : y;
    const long long dw = w < 0 ? -static_cast<long long>(w) : w;
    const long long dh = h < 0 ? -static_cast<long long>(h) : h;
    const long long sx0 = sw < 0 ? static_cast<long long>(sx) + sw : sx;
    const long long sy0 = sh < 0 ? static_cast<long long>(sy) + sh : sy;
    const long long aw = sw < 0 ? -static_cast<long long>(sw) : sw;
    const long long ah = sh < 0 ? -static_cast<long long>(sh) : sh;
    const long long ylo = std::max<long long>(dy0, clip_t), yhi = std::min<long long>(dy0 + dh, clip_b);
    const long long xlo = std::max<long long>(dx0, clip_l), xhi = std::min<long long>(dx0 + dw, clip_r);
    if (!mirror_x && !mirror_y && aw == dw && ah == dh) {
        // One source pixel for each: the same pixels as below without a
        // division per pixel (the view's flush of the whole screen is one).
        const long long cx_lo = std::max(xlo, dx0 - sx0), cx_hi = std::min(xhi, dx0 - sx0 + src_w);
        for (long long yy = ylo; yy < yhi; ++yy) {
            const long long srow = sy0 + (yy - dy0);
            if (srow < 0 || srow >= src_h) continue;
            const std::uint32_t* s = src + srow * src_w;
            // Turns a destination column into its source column. With dx0 5, sx0 -2 and a source
            // 10 wide, cx_lo and cx_hi are 7 and 17 and the shift is -7, so columns 7 to 16 read
            // source columns 0 to 9 and the loops need no test of their own.
            const long long shift = sx0 - dx0;
            std::uint32_t* d = dst + yy * dst_w;
            if (op == BLT_SRCCOPY)
                for (long long xx = cx_lo; xx < cx_hi; ++xx) d[xx] = s[xx + shift] | kOpaque;
            else
                for (long long xx = cx_lo; xx < cx_hi; ++xx)
                    d[xx] = blt_pixel(op, s[xx + shift], d[xx]) | kOpaque;
        }
        return;
    }
    for (long long yy = ylo; yy < yhi; ++yy) {
        // Takes the source row under the middle of the destination row. Stretching 2 rows to 4
        // gives 0, 0, 1, 1; shrinking 4 to 2 gives 1 and 3. The result stays below ah, so
        // mirroring by ah - 1 - j stays in range too.
        long long j = ((yy - dy0) * 2 + 1) * ah / (2 * dh);
        if (mirror_y) j = ah - 1 - j;
        const long long srow = sy0 + j;
        // Where the source rectangle reaches outside the source, the destination keeps its pixels;
        // columns are treated alike below.
        if (srow < 0 || srow >= src_h) continue;
        const std::uint32_t* s = src + srow * src_w;
        std::uint32_t* d = dst + yy * dst_w;
        for (long long xx = xlo; xx < xhi; ++xx) {
            long long i = ((xx - dx0) * 2 + 1) * aw / (2 * dw);
            if (mirror_x) i = aw - 1 - i;
            const long long scol = sx0 + i;
            if (scol < 0 || scol >= src_w) continue;
            d[xx] = blt_pixel(op, s[scol], d[xx]) | kOpaque;
        }
    }
}

}  // namespace

bool ImageDC::bit_blt(int x, int y, int width, int height, DeviceContext* source, int sx, int sy,
                      std::uint32_t operation)
{
    // Passing the same size for both sides, sign included, means no mirroring and leads to the
    // loop without divisions.
    return stretch_blt(x, y, width, height, source, sx, sy, width, height, operation);
}

bool ImageDC::stretch_blt(int x, int y, int width, int height, DeviceContext* source, int sx,
                          int sy, int swidth, int sheight, std::uint32_t operation)
{
    if (width == 0 || height == 0) return false;
    // These three operations ignore the source pixel, so they also work with a null source; the
    // others need a source that is an image device and has a size in both directions.
    const bool needs_source = operation != BLT_DSTINVERT && operation != BLT_BLACKNESS &&
                              operation != BLT_WHITENESS;
    auto* src = dynamic_cast<ImageDC*>(source);
    if (needs_source && (!src || swidth == 0 || sheight == 0)) return false;
    // The pixels are read and written directly from here on, so neither device may keep a painter
    // open on them.
    end_painting();
    if (src) src->end_painting();
    int l, t, r, b;
    clip_box(l, t, r, b);
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    if (!needs_source) {
        // Whatever the source, each destination pixel is set once.
        static const std::uint32_t zero = 0;
        // A single zero pixel stretched over the rectangle stands in for the source; blt_pixel
        // never looks at its value for these operations.
        stretch_pixels(&zero, 1, 1, 0, 0, 1, 1, surface_->pixels(), surface_->width(), x, y,
                       width, height, l, t, r, b, operation);
        return true;
    }
    // A copy keeps an overlapping transfer within one surface correct.
    std::vector<std::uint32_t> copy;
    const std::uint32_t* sp = src->surface_->pixels();
    // Compares the bitmaps, not the devices, since two devices can have the same bitmap selected.
    if (src->surface_ == surface_) {
        copy.assign(sp, sp + static_cast<std::size_t>(surface_->width()) * surface_->height());
        sp = copy.data();
    }
    stretch_pixels(sp, src->surface_->width(), src->surface_->height(), sx, sy, swidth, sheight,
                   surface_->pixels(), surface_->width(), x, y, width, height, l, t, r, b,
                   operation);
    return true;
}

bool ImageDC::stretch_image(int x, int y, int width, int height, const RasterImage& image,
                            int sx, int sy, int swidth, int sheight, std::uint32_t operation)
{
    if (width == 0 || height == 0 || swidth == 0 || sheight == 0) return false;
    // The pixel count is checked against the stated size because stretch_pixels trusts that size
    // when it computes rows and columns.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() < static_cast<std::size_t>(image.width) * image.height)
        return false;
    end_painting();
    int l, t, r, b;
    clip_box(l, t, r, b);
    ImageDcMaskScope masked(clip_mask_.get(), *surface_);
    stretch_pixels(image.pixels.data(), image.width, image.height, sx, sy, swidth, sheight,
                   surface_->pixels(), surface_->width(), x, y, width, height, l, t, r, b,
                   operation);
    return true;
}

// Passes on only the resolution. The new device stands on its own one-pixel bitmap until the
// caller selects a real one.
std::unique_ptr<DeviceContext> ImageDC::create_compatible() const
{
    return std::make_unique<ImageDC>(MemoryDevice{}, dpi_x_);
}

// One shared device for measuring text without a drawing surface, made on first use and kept until
// the program ends. Anything a caller selects into it is still there for the next, so choose the
// font before measuring.
DeviceContext& measuring_dc()
{
    static ImageDC dc(1, 1, 96);
    return dc;
}

}  // namespace platform
