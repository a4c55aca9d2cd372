// Playing metafile records onto a device context.  The player maps every
// point itself (world transform, window and viewport, the picture's frame
// onto the target rectangle) and draws with the device context's own
// primitives, so that pictures stay vectors on paper and in PDF output.
#include "engine/document/pictures/metafile_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "engine/records/record_cell.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/image_files.h"
#include "platform/text/cp932.h"

namespace {

using platform::DeviceContext;
using platform::GdiObject;
using platform::Point;

constexpr double kMfPi = 3.14159265358979323846;
// Bounds the object table, because an index in a file is a free 32-bit number and Put grows the
// table up to it.
constexpr int kMfMaxObjects = 65536;
// With both sides limited, a decoded image has at most 16384 * 16384 pixels of four bytes, 1 GiB.
constexpr int kMfMaxDibSide = 16384;
// Pens and fonts stay within what a page can show, whatever a transform of
// the file asks.
constexpr int kMfMaxPenWidth = 1024;
constexpr int kMfMaxFontHeight = 4096;

struct MfXform {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = x a + y c + e, y' = x b + y d + f
};

// The order matters: a move by 10 followed by a doubling gives e = 10 * 2 = 20, the doubling
// followed by the move gives e = 10.
MfXform mf_multiply(const MfXform& p, const MfXform& q)  // p then q
{
    return {p.a * q.a + p.b * q.c, p.a * q.b + p.b * q.d, p.c * q.a + p.d * q.c,
            p.c * q.b + p.d * q.d, p.e * q.a + p.f * q.c + q.e, p.e * q.b + p.f * q.d + q.f};
}

// The window (w fields) is the logical side and the viewport (v fields) the page side; Page maps
// the first onto the second. windowSet records that the file itself gave window extents, which
// MetafileBoundsPass asks for.
struct MfMapping {
    int mode = 1;  // MM_TEXT
    double wox = 0, woy = 0, wex = 1, wey = 1;
    double vox = 0, voy = 0, vex = 1, vey = 1;
    bool windowSet = false;
};

// What Save pushes and Restore brings back on the player's side, in step with the device context's
// own save stack.
struct MfState {
    MfXform world;
    MfMapping map;
};

struct MfDPoint {
    double x, y;
};

int mf_round(double v)
{
    // NaN is the one value unequal to itself and becomes 0. The limits of ten million keep the
    // result in an int and leave room for callers to subtract two coordinates without overflow.
    if (!(v == v)) return 0;
    if (v > 1e7) return 10000000;
    if (v < -1e7) return -10000000;
    return static_cast<int>(std::lround(v));
}

// A packed DIB (header, colour table) and its bits as an image.
bool mf_decode_dib(const uint8_t* bmi, std::size_t bmiSize, const uint8_t* bits, std::size_t bitsSize,
                   platform::RasterImage& out)
{
    if (!bmi || bmiSize < 40) return false;
    const uint32_t headerSize = LoadU32LE(bmi);
    if (headerSize < 40 || headerSize > bmiSize) return false;
    const int32_t w = LoadI32LE(bmi + 4), hSigned = LoadI32LE(bmi + 8);
    const int bpp = LoadU16LE(bmi + 14);
    const uint32_t compression = LoadU32LE(bmi + 16);
    uint32_t used = LoadU32LE(bmi + 32);
    // INT32_MIN is refused before the sign is turned, because its positive counterpart does not
    // fit 32 bits.
    if (w <= 0 || hSigned == 0 || hSigned == INT32_MIN || w > kMfMaxDibSide) return false;
    const int h = hSigned < 0 ? -hSigned : hSigned;
    if (h > kMfMaxDibSide) return false;
    if (compression != 0 && !(compression == 3 && (bpp == 16 || bpp == 32))) return false;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    // A count of zero, or one larger than the depth allows, means the full table: 16 entries for 4
    // bits per pixel.
    if (bpp <= 8 && (used == 0 || used > (1u << bpp))) used = 1u << bpp;
    if (bpp > 8) used = 0;
    // With compression 3 and the plain 40-byte header, three 4-byte masks stand between the header
    // and the colour table.
    const std::size_t tableAt = headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
    // Covers every table entry that the pixel loop can read, since indexes there are tested
    // against used.
    if (tableAt + static_cast<std::size_t>(used) * 4 > bmiSize) return false;
    const uint8_t* table = bmi + tableAt;
    // Callers with a packed DIB pass null bits; those with a separate block, such as the EMF
    // stretch record, pass its own pointer and size.
    if (!bits) {  // the bits follow the colour table
        const std::size_t bitsAt = tableAt + static_cast<std::size_t>(used) * 4;
        bits = bmi + bitsAt;
        bitsSize = bmiSize - bitsAt;
    }
    // Rows are padded to 4 bytes: 10 pixels of 24 bits are 240 bits, (240 + 31) / 32 = 8 units, so
    // 32 bytes for 30 bytes of pixels.
    const std::size_t stride = ((static_cast<std::size_t>(w) * static_cast<std::size_t>(bpp) + 31) / 32) * 4;
    // This one test covers all rows, so the loops below read without further checks.
    if (!bits || stride * static_cast<std::size_t>(h) > bitsSize) return false;
    // The output is first touched here. After a failed allocation it may hold a size without
    // pixels, so callers must not use it when the result is false.
    try {
        out.width = w;
        out.height = h;
        out.pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xFFFFFFFFu);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (int row = 0; row < h; ++row) {
        // A positive height means the rows are stored bottom up: with h = 3, output row 0 reads
        // stored row 2. A negative height means top down.
        const int source = hSigned < 0 ? row : h - 1 - row;
        const uint8_t* r = bits + stride * static_cast<std::size_t>(source);
        uint32_t* px = out.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
        for (int x = 0; x < w; ++x) {
            uint32_t rgb = 0;
            if (bpp <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp);
                // Pixels are packed from the high bits down. For 4 bits and x = 3, bit is 12, so
                // byte 1 is shifted by 8 - 4 - 4 = 0 and its low half is taken.
                const unsigned v = (r[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
                // An index past the table leaves rgb at 0, black, instead of reading beyond the
                // entries.
                if (v < used) rgb = (table[4 * v + 2] << 16) | (table[4 * v + 1] << 8) | table[4 * v];
            } else if (bpp == 16) {
                const unsigned v = LoadU16LE(r + 2 * x);
                rgb = (((v >> 10) & 31) * 255 / 31) << 16 | (((v >> 5) & 31) * 255 / 31) << 8 | ((v & 31) * 255 / 31);
            } else {
                const uint8_t* p = r + static_cast<std::size_t>(x) * static_cast<std::size_t>(bpp / 8);
                rgb = (p[2] << 16) | (p[1] << 8) | p[0];
            }
            // Every pixel is made opaque; the fourth byte of a 32-bit pixel is not read as alpha.
            px[x] = 0xFF000000u | rgb;
        }
    }
    return true;
}

std::string mf_utf16_to_cp932(const uint8_t* p, std::size_t units)
{
    // The device context's texts and face names are handled in code page 932, so the 16-bit text
    // goes there by way of UTF-8. A failed first step gives an empty string, which Text does not
    // draw.
    std::string utf8;
    if (!platform::code_page_to_utf8(std::string_view(reinterpret_cast<const char*>(p), units * 2), "UTF-16LE", utf8))
        return {};
    return platform::utf8_to_cp932(utf8);
}

// Plays one picture once: Target places it, Turn may add a rotation, Run walks the records.
// Without a device context, Run draws nothing and only gathers box and lastWindow. The picture is
// held by reference and must outlive the player.
class MfPlayer {
public:
    MfPlayer(const Metafile& m, DeviceContext* dc) : m_(m), dc_(dc) {}
    ~MfPlayer()
    {
        // Deletion waits until here because Run has by then restored the device context, and with
        // it the pen, brush and font that were selected before the play.
        for (GdiObject* o : owned_) platform::delete_object(o);
    }

    // Turns the placed picture on the device by degrees (anticlockwise as
    // seen) about the pivot.
    void Turn(double degrees, double px, double py)
    {
        // Device y runs downwards, hence the signs. At 90 degrees c = 0 and s = 1, so the point 10
        // to the right of the pivot lands 10 above it, and the pivot maps to itself.
        const double a = degrees * kMfPi / 180, c = std::cos(a), s = std::sin(a);
        device_ = {c, -s, s, c, px - px * c - py * s, py + px * s - py * c};
    }

    // The mapping of the picture onto the rectangle.
    void Target(int left, int top, int right, int bottom)
    {
        // A Windows metafile goes straight onto the rectangle: its logical box becomes the window
        // and the rectangle the viewport, in mode 8 with independent scales. sx_, sy_, ox_ and oy_
        // keep their neutral values, so Map adds no second placement.
        if (m_.kind == MfKindWmf()) {
            targetWmf_[0] = left;
            targetWmf_[1] = top;
            targetWmf_[2] = right;
            targetWmf_[3] = bottom;
            st_.map.mode = 8;
            st_.map.wox = m_.logical[0];
            st_.map.woy = m_.logical[1];
            st_.map.wex = m_.logical[2] - m_.logical[0];
            st_.map.wey = m_.logical[3] - m_.logical[1];
            WmfViewport();
            return;
        }
        // An enhanced metafile is mapped in two stages, to pixels of its reference device and from
        // there to the rectangle. The frame is in 0.01 mm, hence the division by 100 below;
        // without a device size, 96 pixels per inch are assumed.
        const double pxPerMmX = m_.deviceMillimetres[0] > 0 ? static_cast<double>(m_.devicePixels[0]) / m_.deviceMillimetres[0] : 96 / 25.4;
        const double pxPerMmY = m_.deviceMillimetres[1] > 0 ? static_cast<double>(m_.devicePixels[1]) / m_.deviceMillimetres[1] : 96 / 25.4;
        pxPerMm_[0] = pxPerMmX;
        pxPerMm_[1] = pxPerMmY;
        const double fx0 = m_.frame[0] * pxPerMmX / 100, fx1 = m_.frame[2] * pxPerMmX / 100;
        const double fy0 = m_.frame[1] * pxPerMmY / 100, fy1 = m_.frame[3] * pxPerMmY / 100;
        // A frame 0 to 2540 at 96 pixels per inch is 96 pixels wide; a target 192 wide then gives
        // sx_ = 2. An empty frame gets scale 1, which avoids a division by zero.
        sx_ = fx1 != fx0 ? (right - left) / (fx1 - fx0) : 1;
        sy_ = fy1 != fy0 ? (bottom - top) / (fy1 - fy0) : 1;
        // Chosen so that the left edge of the frame falls exactly on left.
        ox_ = left - fx0 * sx_;
        oy_ = top - fy0 * sy_;
    }

    bool Run()
    {
        if (dc_) {
            // This save brackets the whole play, so the caller gets its device context back as it
            // was even when the records end with saves still open. Its number is also the base
            // from which Restore counts.
            baseDepth_ = dc_->save_dc();
            // A picture may draw before it selects anything, so it starts with the black pen and
            // white brush that a fresh device context has.
            dc_->select_pen(static_cast<platform::Pen*>(platform::stock_object(platform::StockObject::BlackPen)));
            dc_->select_brush(static_cast<platform::Brush*>(platform::stock_object(platform::StockObject::WhiteBrush)));
        }
        const bool ok = m_.kind == MfKindWmf() ? RunWmf() : RunEmf();
        if (dc_) dc_->restore_dc(baseDepth_);
        return ok;
    }

    // The bounds pass: the box of the logical points drawn.
    double box[4] = {HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    // Copy of the mapping taken at a Windows metafile's window extent record, for
    // MetafileBoundsPass; windowSet stays false when there was no such record.
    MfMapping lastWindow;

private:
    static MetafileKind MfKindWmf() { return MetafileKind::Wmf; }

    // ---- mapping ----
    void WmfViewport()
    {
        st_.map.vox = targetWmf_[0];
        st_.map.voy = targetWmf_[1];
        st_.map.vex = targetWmf_[2] - targetWmf_[0];
        st_.map.vey = targetWmf_[3] - targetWmf_[1];
    }

    // Logical to page coordinates. In mode 8 with window origin 100, window extent 1000 and
    // viewport extent 200, x = 600 gives (600 - 100) * 0.2 = 100, plus the viewport origin.
    MfDPoint Page(double x, double y) const
    {
        const MfMapping& mp = st_.map;
        switch (mp.mode) {
        case 7:
        case 8: {
            // A zero window extent gives factor 1 instead of a division by zero.
            double kx = mp.wex != 0 ? mp.vex / mp.wex : 1, ky = mp.wey != 0 ? mp.vey / mp.wey : 1;
            if (mp.mode == 7) {
                // Mode 7 keeps the proportions: both axes take the smaller factor and keep their
                // own direction, so 0.5 and -0.2 become 0.2 and -0.2.
                const double k = std::min(std::fabs(kx), std::fabs(ky));
                kx = kx < 0 ? -k : k;
                ky = ky < 0 ? -k : k;
            }
            return {(x - mp.wox) * kx + mp.vox, (y - mp.woy) * ky + mp.voy};
        }
        case 2:
        case 3:
        case 4:
        case 5:
        case 6: {
            // Indexed by mode; the two leading zeros only pad the table, since modes 0 and 1 do
            // not come here. At 96 pixels per inch, 254 units of mode 2 are 25.4 mm, so 96 pixels.
            static const double mmPerUnit[7] = {0, 0, 0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
            const double kx = pxPerMm_[0] * mmPerUnit[mp.mode], ky = pxPerMm_[1] * mmPerUnit[mp.mode];
            // In these fixed modes logical y runs upwards, hence the minus. The window and
            // viewport extents play no part.
            return {(x - mp.wox) * kx + mp.vox, -(y - mp.woy) * ky + mp.voy};
        }
        // Mode 1, and any mode number not handled above, is one unit to one pixel with the origins
        // alone applied.
        default: return {x - mp.wox + mp.vox, y - mp.woy + mp.voy};
        }
    }

    MfDPoint Map(double x, double y) const
    {
        const MfXform& w = st_.world;
        // The order is fixed: the file's world transform, then its window and viewport, then the
        // placement on the rectangle, and last the turn, which therefore rotates the finished
        // picture as a whole.
        const MfDPoint p = Page(x * w.a + y * w.c + w.e, x * w.b + y * w.d + w.f);
        const double dx = p.x * sx_ + ox_, dy = p.y * sy_ + oy_;
        const MfXform& t = device_;
        return {dx * t.a + dy * t.c + t.e, dx * t.b + dy * t.d + t.f};
    }

    Point Dev(double x, double y)
    {
        // In the bounds pass the box grows by the point as given, before any transform. Drawing
        // methods therefore call Dev for their points before they return on a null device context;
        // returning earlier would lose the points from the box.
        if (!dc_) Extend(x, y);
        const MfDPoint p = Map(x, y);
        return {mf_round(p.x), mf_round(p.y)};
    }

    void Extend(double x, double y)
    {
        box[0] = std::min(box[0], x);
        box[1] = std::min(box[1], y);
        box[2] = std::max(box[2], x);
        box[3] = std::max(box[3], y);
    }

    // How much a logical length grows on the device.
    double Scale() const
    {
        // Subtracting the mapped origin removes any shift. The root of the area factor is a mean
        // of both directions that a turn does not change: 4 times in x and 1 time in y gives 2.
        const MfDPoint o = Map(0, 0), px = Map(1, 0), py = Map(0, 1);
        const double det = (px.x - o.x) * (py.y - o.y) - (px.y - o.y) * (py.x - o.x);
        return std::sqrt(std::fabs(det));
    }
    double ScaleY() const
    {
        // A length rather than a y difference, so that font heights stay right when the picture is
        // turned.
        const MfDPoint o = Map(0, 0), py = Map(0, 1);
        return std::hypot(py.x - o.x, py.y - o.y);
    }
    bool AxisAligned() const
    {
        // Holds for mirrored mappings too, but not for a quarter turn, where the mapped x axis
        // runs along device y; such shapes take the polygon way in Shape.
        const MfDPoint o = Map(0, 0), px = Map(1, 0), py = Map(0, 1);
        return std::fabs(px.y - o.y) < 1e-9 && std::fabs(py.x - o.x) < 1e-9;
    }

    // ---- drawing ----
    void Poly(const std::vector<MfDPoint>& pts, bool closed)
    {
        // The shared buffer spares an allocation for each line; its contents last until the next
        // call of Poly.
        std::vector<Point>& dev = devScratch_;
        dev.clear();
        for (const MfDPoint& p : pts) dev.push_back(Dev(p.x, p.y));
        // Stands after the loop so that the bounds pass still sees the points. A single point
        // draws nothing.
        if (!dc_ || dev.size() < 2) return;
        if (closed)
            dc_->polygon(dev.data(), static_cast<int>(dev.size()));
        else
            dc_->polyline(dev.data(), static_cast<int>(dev.size()));
    }

    // The counts must add up to no more than the number of points, because the device context and
    // the loop below walk the points by them; both record readers check this before calling.
    void PolyPoly(const std::vector<MfDPoint>& pts, const std::vector<int>& counts, bool closed)
    {
        std::vector<Point> dev;
        for (const MfDPoint& p : pts) dev.push_back(Dev(p.x, p.y));
        if (!dc_) return;
        if (closed) {
            dc_->poly_polygon(dev.data(), counts.data(), static_cast<int>(counts.size()));
            return;
        }
        std::size_t at = 0;
        for (int n : counts) {
            if (n >= 2) dc_->polyline(dev.data() + at, n);
            // Advances for parts of fewer than two points as well, otherwise the parts after them
            // would start at the wrong place.
            at += static_cast<std::size_t>(n);
        }
    }

    void Bezier(std::vector<MfDPoint>& out, MfDPoint p0, MfDPoint p1, MfDPoint p2, MfDPoint p3)
    {
        // Starts at 1 because p0 is already the last point in out. At k = 16 u is 0, so the curve
        // ends exactly on p3 and the next one joins without a gap.
        for (int k = 1; k <= 16; ++k) {
            const double t = k / 16.0, u = 1 - t;
            out.push_back({u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                           u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
        }
    }

    std::vector<MfDPoint> Flatten(const std::vector<MfDPoint>& pts, MfDPoint start)
    {
        // The result holds at least start, so callers may take its last point. Each three points
        // add one curve of 16 points, so six give 33 in all; one or two left over are dropped.
        std::vector<MfDPoint> out{start};
        for (std::size_t i = 0; i + 2 < pts.size(); i += 3) {
            // Bezier takes its points by value, so out.back() stays valid as p0 while out grows
            // and moves its storage.
            Bezier(out, out.back(), pts[i], pts[i + 1], pts[i + 2]);
        }
        return out;
    }

    // kind 0 rectangle, 1 ellipse, 2 arc, 3 chord, 4 pie, 5 rounded rectangle
    void Shape(int kind, double l, double t, double r, double b, double x1 = 0, double y1 = 0, double x2 = 0,
               double y2 = 0)
    {
        // The device context's own shapes take an upright box, so they serve only for unturned
        // mappings. Chords, rounded rectangles, turned pictures and the bounds pass go on to the
        // point lists below.
        if (dc_ && AxisAligned() && kind != 3 && kind != 5) {
            Point p = Dev(l, t), q = Dev(r, b);
            // A mirrored mapping can swap the corners, so the box is put in order first.
            const int L = std::min(p.x, q.x), T = std::min(p.y, q.y), R = std::max(p.x, q.x), B = std::max(p.y, q.y);
            Point s = Dev(x1, y1), e = Dev(x2, y2);
            const MfDPoint o = Map(0, 0), px = Map(1, 0), py = Map(0, 1);
            const bool mirrored = ((px.x - o.x) * (py.y - o.y)) < 0;
            // Arcs and pies run from the start ray to the end ray in a fixed sense. Mirroring one
            // axis reverses that sense, so the rays change places; mirroring both leaves it alone,
            // which is why the product of the two factors is tested.
            if (mirrored) std::swap(s, e);
            switch (kind) {
            case 0: dc_->rectangle(L, T, R, B); break;
            case 1: dc_->ellipse(L, T, R, B); break;
            case 2: dc_->arc(L, T, R, B, s.x, s.y, e.x, e.y); break;
            case 4: dc_->pie(L, T, R, B, s.x, s.y, e.x, e.y); break;
            default: break;
            }
            return;
        }
        const double cx = (l + r) / 2, cy = (t + b) / 2, rx = std::fabs(r - l) / 2, ry = std::fabs(b - t) / 2;
        std::vector<MfDPoint> pts;
        if (kind == 0 || kind == 5) {
            pts = {{l, t}, {r, t}, {r, b}, {l, b}};
            Poly(pts, true);
            return;
        }
        double a1 = 0, a2 = 2 * kMfPi;
        if (kind >= 2) {
            // Logical y is taken as running down, so it is negated to get angles that grow
            // anticlockwise. The end is then raised by full turns until it exceeds the start: from
            // 90 to 0 degrees becomes 90 to 360, and equal rays give the whole ellipse.
            a1 = std::atan2(-(y1 - cy), x1 - cx);
            a2 = std::atan2(-(y2 - cy), x2 - cx);
            while (a2 <= a1) a2 += 2 * kMfPi;
        }
        const int steps = 64;
        // Both ends are included, so 64 steps give 65 points.
        for (int k = 0; k <= steps; ++k) {
            const double a = a1 + (a2 - a1) * k / steps;
            pts.push_back({cx + rx * std::cos(a), cy - ry * std::sin(a)});
        }
        // The centre makes the pie's two straight sides when the polygon closes. A chord closes
        // from its last point to its first, and an arc, kind 2, stays open.
        if (kind == 4) pts.push_back({cx, cy});
        Poly(pts, kind != 2);
    }

    void Text(double x, double y, const std::string& text, int options)
    {
        (void)options;
        // For the bounds pass a text counts with its reference point alone, since without a device
        // context its extent cannot be measured.
        Point p = Dev(x, y);
        if (!dc_ || text.empty()) return;
        platform::Size size{};
        // Measured with the font selected at this moment, so font records must have been played
        // before the text.
        dc_->text_extent(text.data(), static_cast<int>(text.size()), &size);
        int previous = -1;
        // Centring is the two bits 6 together and contains the right-alignment bit 2, so it has to
        // be tested first. It is left to the device context, while right alignment moves the point
        // by the text width.
        if ((textAlign_ & 6) == 6) {
            previous = dc_->set_text_align(platform::TEXT_ALIGN_CENTER);
        } else if (textAlign_ & 2) {
            p.x -= size.cx;
        }
        // The same pattern: baseline alignment, 24, contains the bottom bit 8. The baseline is
        // taken at four fifths of the height, so a text 20 high moves up by 16, against 20 for
        // bottom alignment.
        if ((textAlign_ & 24) == 24)
            p.y -= size.cy * 4 / 5;
        else if (textAlign_ & 8)
            p.y -= size.cy;
        dc_->text_out(p.x, p.y, text.data(), static_cast<int>(text.size()));
        // previous stays at -1 unless the alignment was changed above; resetting it keeps the
        // centring from applying to the next text.
        if (previous >= 0) dc_->set_text_align(previous);
    }

    void Image(double x, double y, double w, double h, const uint8_t* bmi, std::size_t bmiSize,
               const uint8_t* bits, std::size_t bitsSize, int sx, int sy, int sw, int sh)
    {
        // Both corners are mapped before the test for a device context, so images count in the
        // bounds pass without being decoded.
        Point p = Dev(x, y), q = Dev(x + w, y + h);
        if (!dc_) return;
        platform::RasterImage img;
        if (!mf_decode_dib(bmi, bmiSize, bits, bitsSize, img)) return;
        // A source rectangle without a size stands for the whole image.
        if (sw <= 0 || sh <= 0) {
            sx = sy = 0;
            sw = img.width;
            sh = img.height;
        }
        // The record counts source rows from the bottom, the decoded image from the top. With 100
        // rows, sy = 10 and sh = 30 the part starts at row 60.
        const int top = img.height - sy - sh;
        dc_->stretch_image(std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y), img,
                           sx, std::max(0, top), sw, sh, platform::BLT_SRCCOPY);
    }

    // ---- objects ----
    GdiObject* Own(GdiObject* o)
    {
        // Everything created for the play is listed here for the destructor. Stock objects must
        // not pass through, as they belong to the platform. A null from a failed creation is
        // handed on, and Select ignores it.
        if (o) owned_.push_back(o);
        return o;
    }
    void Put(std::size_t index, GdiObject* o)
    {
        if (index >= kMfMaxObjects) return;
        // Slots skipped over are filled with null, which selects nothing. An object replaced in
        // its slot stays in owned_ and is freed with the others.
        if (table_.size() <= index) table_.resize(index + 1, nullptr);
        table_[index] = o;
    }
    GdiObject* MakePen(int style, double width, uint32_t colour)
    {
        // Width 0 is kept as the thinnest pen; any other width stays at least 1, so 10 units at
        // scale 0.02 give 1 and not 0. The scale is that of the mapping in force when the pen
        // record is played.
        const int w = width <= 0 ? 0 : std::clamp(mf_round(width * Scale()), 1, kMfMaxPenWidth);
        // The low four bits hold the line style; the higher bits of an extended pen's style are
        // dropped.
        return Own(platform::create_pen(style & 0x0F, w, colour & 0xFFFFFF));
    }
    GdiObject* MakeBrush(int style, uint32_t colour)
    {
        // Style 1 is the hollow brush, a stock object, and so is not handed to Own. Every other
        // style is drawn as a solid brush of the given colour.
        if (style == 1) return platform::stock_object(platform::StockObject::NullBrush);
        return Own(platform::create_solid_brush(colour & 0xFFFFFF));
    }
    GdiObject* MakeFont(platform::LogFont lf)
    {
        const double k = ScaleY();
        // The sign of the height is kept: -20 at scale 1.5 gives -30. Height 0 asks for a default
        // size and is taken as 12 units.
        lf.height = std::clamp(lf.height == 0 ? mf_round(-12 * k) : mf_round(lf.height * k), -kMfMaxFontHeight,
                               kMfMaxFontHeight);
        lf.width = std::clamp(mf_round(lf.width * k), 0, kMfMaxFontHeight);
        return Own(platform::create_font(lf));
    }
    GdiObject* Stock(uint32_t index)
    {
        // The mask removes the high bit that marks a stock index. The three greys are created on
        // each request and owned like other objects; the remaining entries come from the platform.
        switch (index & 0x7FFFFFFF) {
        case 0: return platform::stock_object(platform::StockObject::WhiteBrush);
        case 1: return Own(platform::create_solid_brush(0xC0C0C0));
        case 2: return Own(platform::create_solid_brush(0x808080));
        case 3: return Own(platform::create_solid_brush(0x404040));
        case 4: return platform::stock_object(platform::StockObject::BlackBrush);
        case 5: return platform::stock_object(platform::StockObject::NullBrush);
        case 6: return platform::stock_object(platform::StockObject::WhitePen);
        case 7: return platform::stock_object(platform::StockObject::BlackPen);
        case 8: return platform::stock_object(platform::StockObject::NullPen);
        default: return platform::stock_object(platform::StockObject::DefaultFont);
        }
    }
    void Select(GdiObject* o)
    {
        if (o && dc_) dc_->select_object(o);
    }
    void SelectIndex(uint32_t index)
    {
        // The high bit tells stock objects from table entries. An index past the table, or an
        // emptied slot, leaves the present selection as it is.
        if (index & 0x80000000u) {
            Select(Stock(index));
        } else if (index < table_.size()) {
            Select(table_[index]);
        }
    }
    // A Windows metafile's new object takes the lowest free slot.
    void PutWmf(GdiObject* o)
    {
        // Create records of a Windows metafile carry no index, so the numbers used later follow
        // from this rule alone: after slots 0, 1 and 2 are filled and 1 is deleted, the next
        // object goes to 1.
        std::size_t slot = 0;
        while (slot < wmfUsed_.size() && wmfUsed_[slot]) ++slot;
        if (slot >= kMfMaxObjects) return;
        if (slot == wmfUsed_.size()) wmfUsed_.push_back(true);
        // Kept apart from table_, where null cannot show that a slot is free: objects the player
        // does not make are null there and still hold their slot.
        wmfUsed_[slot] = true;
        Put(slot, o);
    }
    void ForgetWmf(uint32_t index)
    {
        if (index < wmfUsed_.size()) wmfUsed_[index] = false;
        Forget(index);
    }
    // Objects stay alive until the end of the play (a deleted object may
    // still be selected).
    void Forget(uint32_t index)
    {
        // Only the table entry goes; the destructor deletes the object through owned_.
        if (index < table_.size()) table_[index] = nullptr;
    }

    // ---- the state stack ----
    void Save()
    {
        stack_.push_back(st_);
        if (dc_) dc_->save_dc();
    }
    void Restore(int relative)
    {
        const int n = static_cast<int>(stack_.size());
        // Negative values count back from the newest save, positive ones name a level from the
        // oldest. With three saves, -1 gives k = 1, and 1 gives k = 3, the first one.
        int k = relative < 0 ? -relative : n - relative + 1;
        // An unmatched restore is ignored; letting it through would also undo the save made by
        // Run.
        if (k < 1 || k > n) return;
        st_ = stack_[static_cast<std::size_t>(n - k)];
        stack_.resize(static_cast<std::size_t>(n - k));
        // Relies on save numbers rising by one. With baseDepth_ 1, three saves have the numbers 2,
        // 3 and 4; k = 1 gives 1 + 3 - 1 + 1 = 4, the newest.
        if (dc_) dc_->restore_dc(baseDepth_ + n - k + 1);
    }

    bool RunEmf();
    bool RunWmf();

    const Metafile& m_;
    DeviceContext* dc_;
    double sx_ = 1, sy_ = 1, ox_ = 0, oy_ = 0;
    MfXform device_;  // a turn on the device after the picture is placed
    double pxPerMm_[2] = {96 / 25.4, 96 / 25.4};
    int targetWmf_[4] = {0, 0, 1, 1};
    int baseDepth_ = 0;
    int textAlign_ = 0;
    MfState st_;
    std::vector<MfState> stack_;
    std::vector<GdiObject*> table_;
    std::vector<GdiObject*> owned_;
    std::vector<bool> wmfUsed_;
    std::vector<Point> devScratch_;
    // Reused for the single-polygon records of RunEmf. Poly and Flatten only read it, and Poly
    // converts into devScratch_, so the two buffers do not collide.
    std::vector<MfDPoint> pointScratch_;
    MfDPoint position_{0, 0};

};

// ---- EMF ----

bool MfPlayer::RunEmf()
{
    const uint8_t* d = m_.bits.data();
    const std::size_t n = m_.bits.size();
    std::size_t at = 0;
    while (at + 8 <= n) {
        const uint32_t type = LoadU32LE(d + at);
        const uint32_t size = LoadU32LE(d + at + 4);
        // At least 8 bytes guarantees that each step moves on, and the upper limit keeps the
        // record inside the picture; the subtraction cannot wrap because at is no larger than n.
        if (size < 8 || size > n - at) return false;
        const uint8_t* r = d + at;
        // Sizes are compared in 64 bits, so that a point count from the file times 8 cannot wrap
        // round and pass. Offsets count from the start of the record, its 8 header bytes included.
        auto has = [&](uint64_t bytes) { return bytes <= size; };
        auto I = [&](std::size_t off) { return LoadI32LE(r + off); };
        auto U = [&](std::size_t off) { return LoadU32LE(r + off); };
        auto F = [&](std::size_t off) { return static_cast<double>(LoadF32LE(r + off)); };
        switch (type) {
        case 14: return true;  // EOF
        case 2: case 3: case 4: case 5: case 6:
        case 85: case 86: case 87: case 88: case 89: {
            // Types 85 to 89 are the forms of 2 to 6 with 16-bit coordinates, 4 bytes a point
            // instead of 8.
            const bool small = type >= 85;
            if (!has(28)) return false;
            const uint64_t count = U(24);
            const uint64_t each = small ? 4 : 8;
            // Must hold before the loop, which reads the points without further tests.
            if (!has(28 + count * each)) return false;
            std::vector<MfDPoint>& pts = pointScratch_;
            pts.clear();
            for (uint64_t k = 0; k < count; ++k) {
                const std::size_t o = 28 + static_cast<std::size_t>(k * each);
                pts.push_back(small ? MfDPoint{static_cast<double>(LoadI16LE(r + o)), static_cast<double>(LoadI16LE(r + o + 2))}
                                    : MfDPoint{static_cast<double>(I(o)), static_cast<double>(I(o + 4))});
            }
            const uint32_t base = small ? type - 83 : type;  // 85..89 -> 2..6
            // Base 2 is a curve that brings its own start as first point; the rest are threes of
            // control points for Flatten. The current position is neither used nor moved.
            if (base == 2 && !pts.empty()) {
                const MfDPoint first = pts.front();
                pts.erase(pts.begin());
                Poly(Flatten(pts, first), false);
            } else if (base == 5) {
                // Base 5 continues from the current position and leaves it at the end of the
                // curve.
                const std::vector<MfDPoint> line = Flatten(pts, position_);
                Poly(line, false);
                if (!line.empty()) position_ = line.back();
            } else if (base == 6) {
                // With the position put in front the list cannot be empty, so back() below is
                // valid even for a record of no points.
                pts.insert(pts.begin(), position_);
                Poly(pts, false);
                position_ = pts.back();
            } else {
                // Base 3 is the closed polygon, base 4 the open line; neither moves the current
                // position.
                Poly(pts, base == 3);
            }
            break;
        }
        case 7: case 8: case 90: case 91: {
            const bool small = type >= 90;
            if (!has(32)) return false;
            const uint64_t polys = U(24), count = U(28), each = small ? 4 : 8;
            // Layout: the fixed part of 32 bytes, one 4-byte count for each part, then all points
            // in one run.
            if (!has(32 + polys * 4 + count * each)) return false;
            std::vector<int> counts;
            uint64_t total = 0;
            for (uint64_t k = 0; k < polys; ++k) {
                const uint32_t c = U(32 + static_cast<std::size_t>(4 * k));
                total += c;
                // The limit keeps an oversized count from turning negative as an int; total adds
                // the true value, so the record is still refused below.
                counts.push_back(static_cast<int>(std::min<uint64_t>(c, count)));
            }
            if (total > count) return false;
            std::vector<MfDPoint> pts;
            const std::size_t p0 = 32 + static_cast<std::size_t>(polys * 4);
            for (uint64_t k = 0; k < total; ++k) {
                const std::size_t o = p0 + static_cast<std::size_t>(k * each);
                pts.push_back(small ? MfDPoint{static_cast<double>(LoadI16LE(r + o)), static_cast<double>(LoadI16LE(r + o + 2))}
                                    : MfDPoint{static_cast<double>(I(o)), static_cast<double>(I(o + 4))});
            }
            // Types 8 and 91 are closed polygons filled together, 7 and 90 separate open lines.
            PolyPoly(pts, counts, type == 8 || type == 91);
            break;
        }
        // The extents change the scale in modes 7 and 8 alone; the other modes use just the
        // origins.
        case 9: if (has(16)) { st_.map.wex = I(8); st_.map.wey = I(12); st_.map.windowSet = true; } break;
        case 10: if (has(16)) { st_.map.wox = I(8); st_.map.woy = I(12); } break;
        case 11: if (has(16)) { st_.map.vex = I(8); st_.map.vey = I(12); } break;
        case 12: if (has(16)) { st_.map.vox = I(8); st_.map.voy = I(12); } break;
        case 17: if (has(12)) st_.map.mode = I(8); break;
        case 18: if (has(12) && dc_) dc_->set_bk_mode(I(8)); break;
        case 19: if (has(12) && dc_) dc_->set_poly_fill_mode(I(8)); break;
        case 20: if (has(12) && dc_) dc_->set_rop2(I(8)); break;
        case 22: if (has(12)) textAlign_ = I(8); break;
        case 24: if (has(12) && dc_) dc_->set_text_color(U(8) & 0xFFFFFF); break;
        case 25: if (has(12) && dc_) dc_->set_bk_color(U(8) & 0xFFFFFF); break;
        case 27: if (has(16)) position_ = {static_cast<double>(I(8)), static_cast<double>(I(12))}; break;
        case 54:
            if (has(16)) {
                const MfDPoint to{static_cast<double>(I(8)), static_cast<double>(I(12))};
                // The line is drawn from the position before it is moved, so the next line starts
                // where this one ends.
                Poly({position_, to}, false);
                position_ = to;
            }
            break;
        case 33: Save(); break;
        case 34: if (has(12)) Restore(I(8)); break;
        case 35:
            if (has(32)) st_.world = {F(8), F(12), F(16), F(20), F(24), F(28)};
            break;
        case 36:
            if (has(36)) {
                const MfXform x{F(8), F(12), F(16), F(20), F(24), F(28)};
                switch (U(32)) {
                case 1: st_.world = MfXform{}; break;
                // Modes 2 and 3 differ in order. With a world that moves by 10 and a record that
                // doubles, x = 5 gives 5 * 2 + 10 = 20 in mode 2 and (5 + 10) * 2 = 30 in mode 3.
                case 2: st_.world = mf_multiply(x, st_.world); break;
                case 3: st_.world = mf_multiply(st_.world, x); break;
                case 4: st_.world = x; break;
                default: break;
                }
            }
            break;
        case 37: if (has(12)) SelectIndex(U(8)); break;
        case 40: if (has(12)) Forget(U(8)); break;
        case 38:  // CREATEPEN: index, style, width (x), colour
            if (has(28)) Put(U(8), MakePen(I(12), I(16), U(24)));
            break;
        case 95:  // EXTCREATEPEN: index, offsets, style, width, brush style, colour
            if (has(44)) Put(U(8), MakePen(I(28), I(32), U(40)));
            break;
        case 39:  // CREATEBRUSHINDIRECT: index, style, colour, hatch
            if (has(24)) Put(U(8), MakeBrush(I(12), U(16)));
            break;
        case 82:  // EXTCREATEFONTINDIRECTW
            // 12 bytes of header and index, then 92 of font description, whose last 64 are the
            // face name in 32 units of 16 bits.
            if (has(12 + 92)) {
                platform::LogFont lf;
                lf.height = I(12);
                lf.width = I(16);
                lf.escapement = I(20);
                lf.orientation = I(24);
                lf.weight = I(28);
                lf.italic = r[32];
                lf.underline = r[33];
                lf.strike_out = r[34];
                lf.char_set = r[35];
                lf.pitch_and_family = r[39];
                // All 32 units are converted, the zeros after the name too; c_str() below ends the
                // copy at the first of them.
                const std::string face = mf_utf16_to_cp932(r + 40, 32);
                std::strncpy(lf.face_name, face.c_str(), sizeof lf.face_name - 1);
                Put(U(8), MakeFont(lf));
            }
            break;
        case 42: if (has(24)) Shape(1, I(8), I(12), I(16), I(20)); break;
        case 43: if (has(24)) Shape(0, I(8), I(12), I(16), I(20)); break;
        case 44: if (has(24)) Shape(5, I(8), I(12), I(16), I(20)); break;
        case 45: case 46: case 47:
            // Types 45, 46 and 47 become arc, chord and pie. The box comes first, then the points
            // that set the start and end rays.
            if (has(40)) Shape(type == 45 ? 2 : type == 46 ? 3 : 4, I(8), I(12), I(16), I(20), I(24), I(28), I(32), I(36));
            break;
        case 83: case 84: {
            if (!has(76)) return false;
            const uint64_t chars = U(44), off = U(48);
            const uint64_t bytes = type == 84 ? chars * 2 : chars;
            // The offset is tested first, so that size - off cannot wrap below zero.
            if (off > size || bytes > size - off) return false;
            const std::string text = type == 84 ? mf_utf16_to_cp932(r + off, static_cast<std::size_t>(chars))
                                                : std::string(reinterpret_cast<const char*>(r + off), static_cast<std::size_t>(chars));
            Text(I(36), I(40), text, I(52));
            break;
        }
        case 81: {  // STRETCHDIBITS
            if (!has(80)) return false;
            // The offsets of header and bits count from the start of the record, and each block
            // must lie wholly inside it.
            const uint64_t offBmi = U(48), cbBmi = U(52), offBits = U(56), cbBits = U(60);
            if (offBmi > size || cbBmi > size - offBmi || offBits > size || cbBits > size - offBits) return false;
            // The fields do not stand in the order of the arguments: target position at 24 and 28,
            // source rectangle from 32 to 47, target size at 72 and 76.
            Image(I(24), I(28), I(72), I(76), r + offBmi, static_cast<std::size_t>(cbBmi), r + offBits,
                  static_cast<std::size_t>(cbBits), I(32), I(36), I(40), I(44));
            break;
        }
        default: break;
        }
        at += size;
    }
    // Reached without an end record. The play counts as complete when the records fill the picture
    // exactly; up to 7 stray bytes at the end make it fail.
    return at == n;
}

// ---- WMF ----

bool MfPlayer::RunWmf()
{
    const uint8_t* d = m_.bits.data();
    const std::size_t n = m_.bits.size();
    // The header states its own length in words; the loader accepts 9 and no other value, so the
    // first record is at byte 18.
    const std::size_t headerBytes = static_cast<std::size_t>(LoadU16LE(d + 2)) * 2;
    std::size_t at = headerBytes;
    while (at + 6 <= n) {
        const uint64_t words = LoadU32LE(d + at);
        const int function = LoadU16LE(d + at + 4);
        // Record sizes are in 16-bit words and include the three words of size and function, so
        // anything below 3 is damage and could stop the loop from moving on.
        if (words < 3 || words * 2 > n - at) return false;
        const std::size_t size = static_cast<std::size_t>(words * 2);
        const uint8_t* p = d + at + 6;  // parameters
        const std::size_t pn = size - 6;
        // Here sizes count from the first parameter, not from the start of the record as in
        // RunEmf.
        auto has = [&](uint64_t bytes) { return bytes <= pn; };
        // S and W take a word index, signed and unsigned; colour takes a byte offset.
        auto S = [&](std::size_t k) { return static_cast<double>(LoadI16LE(p + 2 * k)); };
        auto W = [&](std::size_t k) { return static_cast<int>(LoadU16LE(p + 2 * k)); };
        auto colour = [&](std::size_t off) { return LoadU32LE(p + off) & 0xFFFFFF; };
        switch (function) {
        case 0x0000: return true;
        case 0x0201: if (has(4) && dc_) dc_->set_bk_color(colour(0)); break;
        case 0x0102: if (has(2) && dc_) dc_->set_bk_mode(W(0)); break;
        case 0x0104: if (has(2) && dc_) dc_->set_rop2(W(0)); break;
        case 0x0106: if (has(2) && dc_) dc_->set_poly_fill_mode(W(0)); break;
        case 0x012E: if (has(2)) textAlign_ = W(0); break;
        case 0x0209: if (has(4) && dc_) dc_->set_text_color(colour(0)); break;
        // Parameters are stored last argument first, so y comes before x here and in most records
        // below.
        case 0x020B: if (has(4)) { st_.map.woy = S(0); st_.map.wox = S(1); } break;
        case 0x020C:
            if (has(4)) {
                st_.map.wey = S(0);
                st_.map.wex = S(1);
                st_.map.windowSet = true;
                // Kept for MetafileBoundsPass, which makes this window the logical box of the
                // picture.
                lastWindow = st_.map;
            }
            break;
        case 0x0214: if (has(4)) position_ = {S(1), S(0)}; break;
        case 0x0213:
            if (has(4)) {
                const MfDPoint to{S(1), S(0)};
                Poly({position_, to}, false);
                position_ = to;
            }
            break;
        case 0x0325: case 0x0324: {
            if (!has(2)) return false;
            const int count = LoadI16LE(p);
            if (count < 0 || !has(2 + 4 * static_cast<uint64_t>(count))) return false;
            std::vector<MfDPoint> pts;
            // Point lists are the exception to the reversed order: a count word, then x before y
            // for each point.
            for (int k = 0; k < count; ++k) pts.push_back({S(1 + 2 * k), S(2 + 2 * k)});
            Poly(pts, function == 0x0324);
            break;
        }
        case 0x0538: {
            if (!has(2)) return false;
            const int polys = LoadI16LE(p);
            if (polys < 0 || !has(2 + 2 * static_cast<uint64_t>(polys))) return false;
            std::vector<int> counts;
            uint64_t total = 0;
            for (int k = 0; k < polys; ++k) {
                const int c = LoadI16LE(p + 2 + 2 * k);
                if (c < 0) return false;
                counts.push_back(c);
                total += static_cast<uint64_t>(c);
            }
            // Tested once the sum of all counts is known and before any point is read; 64-bit
            // arithmetic keeps 4 * total from wrapping.
            if (!has(2 + 2 * static_cast<uint64_t>(polys) + 4 * total)) return false;
            std::vector<MfDPoint> pts;
            // The points begin after the word for the number of polygons and one word for each:
            // for two polygons at word 3.
            const std::size_t base = 1 + static_cast<std::size_t>(polys);
            for (uint64_t k = 0; k < total; ++k) pts.push_back({S(base + 2 * k), S(base + 2 * k + 1)});
            PolyPoly(pts, counts, true);
            break;
        }
        // Stored as bottom, right, top, left, so the words are handed over backwards.
        case 0x041B: if (has(8)) Shape(0, S(3), S(2), S(1), S(0)); break;
        case 0x0418: if (has(8)) Shape(1, S(3), S(2), S(1), S(0)); break;
        // The first two words, the size of the corner rounding, are not passed on; the box starts
        // at word 2.
        case 0x061C: if (has(12)) Shape(5, S(5), S(4), S(3), S(2)); break;
        case 0x0817: case 0x0830: case 0x081A:
            // From the end: the box in words 7 to 4, the start point in 3 and 2, the end point in
            // 1 and 0.
            if (has(16))
                Shape(function == 0x0817 ? 2 : function == 0x0830 ? 3 : 4, S(7), S(6), S(5), S(4), S(3), S(2), S(1), S(0));
            break;
        case 0x0521: {
            if (!has(2)) return false;
            const int count = LoadI16LE(p);
            // The text is padded to whole words: 5 characters take 6 bytes, so k = 1 + 3 = 4, with
            // y in word 4 and x in word 5.
            const uint64_t padded = (static_cast<uint64_t>(std::max(count, 0)) + 1) / 2 * 2;
            if (count < 0 || !has(2 + padded + 4)) return false;
            const std::string text(reinterpret_cast<const char*>(p + 2), static_cast<std::size_t>(count));
            const std::size_t k = static_cast<std::size_t>(1 + padded / 2);
            Text(S(k + 1), S(k), text, 0);
            break;
        }
        case 0x0A32: {
            if (!has(8)) return false;
            const int count = LoadI16LE(p + 4);
            const int options = W(3);
            // If either option bit is set, a rectangle of four words stands between the options
            // and the text and is stepped over.
            const uint64_t textAt = 8 + ((options & 0x06) ? 8 : 0);
            if (count < 0 || !has(textAt + static_cast<uint64_t>(count))) return false;
            Text(S(1), S(0), std::string(reinterpret_cast<const char*>(p + textAt), static_cast<std::size_t>(count)), options);
            break;
        }
        case 0x012D: if (has(2)) SelectIndex(static_cast<uint32_t>(W(0))); break;
        case 0x01F0: if (has(2)) ForgetWmf(static_cast<uint32_t>(W(0))); break;
        case 0x02FA:  // CREATEPENINDIRECT: style, width (point), colour
            // The pen width is stored as a point and its x part used. The colour after it starts
            // at byte 6.
            if (has(10)) PutWmf(MakePen(W(0), S(1), colour(6)));
            break;
        case 0x02FC:  // CREATEBRUSHINDIRECT: style, colour, hatch
            if (has(8)) PutWmf(MakeBrush(W(0), colour(2)));
            break;
        case 0x02FB:
            if (has(18)) {
                platform::LogFont lf;
                lf.height = LoadI16LE(p);
                lf.width = LoadI16LE(p + 2);
                lf.escapement = LoadI16LE(p + 4);
                lf.orientation = LoadI16LE(p + 6);
                lf.weight = LoadI16LE(p + 8);
                lf.italic = p[10];
                lf.underline = p[11];
                lf.strike_out = p[12];
                lf.char_set = p[13];
                lf.pitch_and_family = p[17];
                // The face name fills the rest of the record, so its length is cut both to what
                // the record holds and to the field.
                const std::size_t faceBytes = std::min<std::size_t>(pn - 18, sizeof lf.face_name - 1);
                std::memcpy(lf.face_name, p + 18, faceBytes);
                PutWmf(MakeFont(lf));
            } else {
                // A font record that is too short still takes its slot, since the picture numbers
                // its later objects as if it had succeeded.
                PutWmf(nullptr);
            }
            break;
        case 0x00F7: case 0x01F9: case 0x06FF: case 0x0142: case 0x01FA: case 0x01FB: case 0x01FC:
            PutWmf(nullptr);  // palettes, patterns and regions take a slot
            break;
        case 0x001E: Save(); break;
        case 0x0127: if (has(2)) Restore(LoadI16LE(p)); break;
        case 0x0F43: {  // STRETCHDIB
            if (!has(22)) return false;
            // Words 0 to 2 ahead of the rectangles are not used. The bits pointer is null because
            // a packed DIB follows at byte 22, its pixels after its colour table.
            Image(S(10), S(9), S(8), S(7), p + 22, pn - 22, nullptr, 0, static_cast<int>(S(6)), static_cast<int>(S(5)),
                  static_cast<int>(S(4)), static_cast<int>(S(3)));
            break;
        }
        case 0x0B41: {  // DIBSTRETCHBLT
            if (!has(20)) return false;
            // Laid out like the stretch record above but with one word less in front, so each
            // index is one lower and the DIB starts at byte 20.
            Image(S(9), S(8), S(7), S(6), p + 20, pn - 20, nullptr, 0, static_cast<int>(S(5)), static_cast<int>(S(4)),
                  static_cast<int>(S(3)), static_cast<int>(S(2)));
            break;
        }
        default: break;
        }
        at += size;
    }
    return at >= n;
}

}  // namespace

bool MetafilePlay(const Metafile& m, platform::DeviceContext* dc, int left, int top, int right, int bottom,
                  double degrees, double pivotX, double pivotY)
{
    // Keeps an empty picture from RunWmf, which reads the header length without a test of its own.
    if (m.bits.empty()) return false;
    MfPlayer player(m, dc);
    player.Target(left, top, right, bottom);
    if (degrees != 0) player.Turn(degrees, pivotX, pivotY);
    return player.Run();
}

void MetafileBoundsPass(Metafile& m)
{
    // A null device context makes this a dry run, and Target is not called since logical, which it
    // would need, is worked out here. The result of Run is ignored, so a damaged picture gets its
    // bounds from the records before the damage.
    MfPlayer player(m, nullptr);
    player.Run();
    const double* box = player.box;
    double L[4];
    const MfMapping& w = player.lastWindow;
    // The box starts inside out, with infinite limits, and stays so when no point was added.
    const bool drawn = box[0] <= box[2] && box[1] <= box[3];
    // A window given by the file takes precedence over the box of what it draws. Its extents may
    // be negative, so L[2] can lie below L[0].
    if (w.windowSet && w.wex != 0 && w.wey != 0) {
        L[0] = w.wox;
        L[1] = w.woy;
        L[2] = w.wox + w.wex;
        L[3] = w.woy + w.wey;
    } else if (drawn) {
        std::copy(box, box + 4, L);
    } else {
        L[0] = L[1] = 0;
        L[2] = L[3] = 1;
    }
    // The differences are divisors below and window extents in Target. A picture of one vertical
    // line has equal left and right sides and is widened by 1.
    if (L[2] == L[0]) L[2] = L[0] + 1;
    if (L[3] == L[1]) L[3] = L[1] + 1;
    // Stored before the early return below, because Target needs a usable logical box even when
    // nothing was drawn.
    std::copy(L, L + 4, m.logical);
    // Bounds left at zero make GetMetafileSize report an empty picture.
    for (int32_t& b : m.bounds) b = 0;
    if (!drawn) return;
    // The drawn box where the window fills the frame on the reference device.
    const double fw = m.frame[2] * (m.deviceMillimetres[0] > 0 ? static_cast<double>(m.devicePixels[0]) / m.deviceMillimetres[0] : 96 / 25.4) / 100;
    const double fh = m.frame[3] * (m.deviceMillimetres[1] > 0 ? static_cast<double>(m.devicePixels[1]) / m.deviceMillimetres[1] : 96 / 25.4) / 100;
    // Position in the logical box, as a fraction, times the frame width in pixels: drawn from 250
    // to 750 in a window 0 to 1000 with fw = 96 gives 24 to 72.
    double x0 = (box[0] - L[0]) / (L[2] - L[0]) * fw, x1 = (box[2] - L[0]) / (L[2] - L[0]) * fw;
    double y0 = (box[1] - L[1]) / (L[3] - L[1]) * fh, y1 = (box[3] - L[1]) / (L[3] - L[1]) * fh;
    // A window with a negative extent turns the order round; the bounds must ascend, or the size
    // would count as empty.
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    m.bounds[0] = mf_round(x0);
    m.bounds[1] = mf_round(y0);
    m.bounds[2] = mf_round(x1);
    m.bounds[3] = mf_round(y1);
}

bool MetafileDecodePackedDib(const uint8_t* dib, std::size_t size, platform::RasterImage& out)
{
    return mf_decode_dib(dib, size, nullptr, 0, out);
}
