// The device context the drawing code draws through: pens, brushes, fonts,
// bitmaps and clip regions selected into it, the sixteen binary raster
// operations, background mode and colours, lines, arcs, ellipses, pies,
// polygons and rectangles, text output and text extents, block transfers of
// bitmaps and images, surface flood fill and the device resolution.
//
// The rules are those the drawing code was written against:
//  - coordinates are integer device pixels, y growing downwards;
//  - a line from A to B leaves out the pixel at B, so polylines do not set
//    their joints twice;
//  - boxes (rectangle, ellipse, arc, pie, clip rectangles, blits) include
//    their left and top edges and exclude their right and bottom ones;
//  - every pen drawing combines the pen colour with the pixel underneath by
//    the selected raster operation, so drawing the same figures twice with
//    exclusive-or leaves the picture exactly as it was;
//  - text output is not affected by the raster operation (it always copies),
//    as on the system the program was written for; exclusive-or texts go
//    through a bitmap and an inverting block transfer;
//  - colours are 0x00BBGGRR values.
//
// DeviceContext is the one interface; ImageDC (image_dc.h) draws into an
// image held in memory.  Printers and page images implement the same
// interface.  Texts are CP932 bytes; they become UTF-16 only inside the
// implementation.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

using ColorRef = std::uint32_t;  // 0x00BBGGRR

constexpr ColorRef rgb(int r, int g, int b)
{
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red_of(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int green_of(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int blue_of(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

struct Point {
    int x = 0;
    int y = 0;
};
struct Size {
    int cx = 0;
    int cy = 0;
};

// Binary raster operations (pen colour P, pixel D).
enum : int {
    ROP2_BLACK = 1,         // 0
    ROP2_NOTMERGEPEN = 2,   // ~(P | D)
    ROP2_MASKNOTPEN = 3,    // ~P & D
    ROP2_NOTCOPYPEN = 4,    // ~P
    ROP2_MASKPENNOT = 5,    // P & ~D
    ROP2_NOT = 6,           // ~D
    ROP2_XORPEN = 7,        // P ^ D
    ROP2_NOTMASKPEN = 8,    // ~(P & D)
    ROP2_MASKPEN = 9,       // P & D
    ROP2_NOTXORPEN = 10,    // ~(P ^ D)
    ROP2_NOP = 11,          // D
    ROP2_MERGENOTPEN = 12,  // ~P | D
    ROP2_COPYPEN = 13,      // P
    ROP2_MERGEPENNOT = 14,  // P | ~D
    ROP2_MERGEPEN = 15,     // P | D
    ROP2_WHITE = 16,        // 1
};
// Combines pen colour and pixel (both 0x00BBGGRR or 0x00RRGGBB alike: the
// operations work bit by bit) by a raster operation; codes outside 1..16
// leave the pixel.
std::uint32_t apply_rop2(int rop, std::uint32_t pen, std::uint32_t pixel);

// Pen styles (low bits) and the flags of geometric pens.
enum : int {
    PEN_SOLID = 0,
    PEN_DASH = 1,        // 18 on, 6 off
    PEN_DOT = 2,         // 3 on, 3 off
    PEN_DASHDOT = 3,     // 9, 6, 3, 6
    PEN_DASHDOTDOT = 4,  // 9, 3, 3, 3, 3, 3
    PEN_NULL = 5,
    PEN_INSIDEFRAME = 6,
    PEN_USERSTYLE = 7,   // drawn solid
    PEN_ALTERNATE = 8,   // every other pixel
    PEN_STYLE_MASK = 0x0F,
    PEN_ENDCAP_ROUND = 0x000,
    PEN_ENDCAP_SQUARE = 0x100,
    PEN_ENDCAP_FLAT = 0x200,
    PEN_ENDCAP_MASK = 0xF00,
    PEN_JOIN_ROUND = 0x0000,
    PEN_JOIN_BEVEL = 0x1000,
    PEN_JOIN_MITER = 0x2000,
    PEN_JOIN_MASK = 0xF000,
    PEN_GEOMETRIC = 0x10000,
};

// Background modes.
enum : int { BK_TRANSPARENT = 1, BK_OPAQUE = 2 };

// Block-transfer operations (source S, destination D).
enum : std::uint32_t {
    BLT_SRCCOPY = 0x00CC0020,    // S
    BLT_SRCPAINT = 0x00EE0086,   // S | D
    BLT_SRCAND = 0x008800C6,     // S & D
    BLT_SRCINVERT = 0x00660046,  // S ^ D
    BLT_DSTINVERT = 0x00550009,  // ~D
    BLT_BLACKNESS = 0x00000042,  // 0
    BLT_WHITENESS = 0x00FF0062,  // 1
};

// A logical font: the 60-byte record the drawing code fills in.
struct LogFont {
    std::int32_t height = 0;       // > 0 cell height, < 0 character (em) height, 0 default
    std::int32_t width = 0;        // average character width; 0 natural
    std::int32_t escapement = 0;   // baseline angle, tenths of a degree anticlockwise
    std::int32_t orientation = 0;
    std::int32_t weight = 0;       // 0 default (400), 700 bold
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strike_out = 0;
    std::uint8_t char_set = 0;
    std::uint8_t out_precision = 0;
    std::uint8_t clip_precision = 0;
    std::uint8_t quality = 0;
    std::uint8_t pitch_and_family = 0;
    char face_name[32] = {};       // CP932; "@" before a face turns full-width glyphs for vertical text
};
static_assert(sizeof(LogFont) == 60, "a logical font is a 60-byte record");

// Objects that can be selected into a device context.  Made by the create_
// functions below and released with delete_object; stock objects are shared
// and never released.
class GdiObject {
public:
    enum class Kind { Pen, Brush, Font, Bitmap, Region };
    virtual ~GdiObject();
    Kind kind() const { return kind_; }
    bool is_stock() const { return stock_; }
    void mark_stock() { stock_ = true; }

protected:
    explicit GdiObject(Kind kind) : kind_(kind) {}

private:
    Kind kind_;
    bool stock_ = false;
};

class Pen final : public GdiObject {
public:
    Pen(int style, int width, ColorRef color, bool geometric)
        : GdiObject(Kind::Pen), style_(style), width_(width < 0 ? 0 : width), color_(color),
          geometric_(geometric)
    {
    }
    int style() const { return style_ & PEN_STYLE_MASK; }
    int end_cap() const { return style_ & PEN_ENDCAP_MASK; }
    int join() const { return style_ & PEN_JOIN_MASK; }
    int width() const { return width_; }
    ColorRef color() const { return color_; }
    bool geometric() const { return geometric_; }

private:
    int style_;
    int width_;
    ColorRef color_;
    bool geometric_;
};

class Brush final : public GdiObject {
public:
    Brush(bool hollow, ColorRef color) : GdiObject(Kind::Brush), hollow_(hollow), color_(color) {}
    bool hollow() const { return hollow_; }
    ColorRef color() const { return color_; }

private:
    bool hollow_;
    ColorRef color_;
};

// Resolved form of a font kept by the implementation (faces, metrics).
struct FontResolved;

class Font final : public GdiObject {
public:
    explicit Font(const LogFont& lf);
    ~Font() override;
    const LogFont& log_font() const { return lf_; }
    // Filled by the implementation on first use.
    FontResolved* resolved() const { return resolved_.get(); }
    void set_resolved(std::unique_ptr<FontResolved> r) const;

private:
    LogFont lf_;
    mutable std::unique_ptr<FontResolved> resolved_;
};

// A bitmap of 32-bit pixels (0x00RRGGBB, top row first) that a memory
// device context draws into.
class Bitmap final : public GdiObject {
public:
    Bitmap(int width, int height);
    ~Bitmap() override;
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t* pixels() { return pixels_.get(); }
    const std::uint32_t* pixels() const { return pixels_.get(); }

private:
    int width_;
    int height_;
    std::unique_ptr<std::uint32_t[]> pixels_;
};

// Polygon fill modes: alternate (odd-even) and winding (non-zero).
enum : int { FILL_ALTERNATE = 1, FILL_WINDING = 2 };

// How a region combines with the clip in force.
enum : int { CLIP_AND = 1, CLIP_COPY = 5 };

// Text alignment of text_out: the reference point is the top of the text,
// at its left end or its middle.
enum : int { TEXT_ALIGN_LEFT = 0, TEXT_ALIGN_CENTER = 6, TEXT_ALIGN_HORIZONTAL_MASK = 6 };

// Device technologies and the raster capabilities of a device.
enum : int { TECH_PLOTTER = 0, TECH_RASTER_DISPLAY = 1, TECH_RASTER_PRINTER = 2 };
// Printer escapes a page device answers (escape()).
enum : int {
    ESCAPE_GETPHYSPAGESIZE = 12,
    ESCAPE_GETPRINTINGOFFSET = 13,
    ESCAPE_PHYSICALWIDTH = 110,
    ESCAPE_PHYSICALHEIGHT = 111,
    ESCAPE_PHYSICALOFFSETX = 112,
    ESCAPE_PHYSICALOFFSETY = 113,
};
enum : int {
    RASTER_CAPS_BITBLT = 0x0001,
    RASTER_CAPS_DI_BITMAP = 0x0080,
    RASTER_CAPS_DIB_TO_DEVICE = 0x0200,
    RASTER_CAPS_STRETCHBLT = 0x0800,
    RASTER_CAPS_STRETCH_DIB = 0x2000,
};

// A clip region: a rectangle (left, top inclusive; right, bottom
// exclusive), or polygons filled by a fill mode, whose bounding box the
// rectangle then holds.
class Region final : public GdiObject {
public:
    Region(int left, int top, int right, int bottom)
        : GdiObject(Kind::Region), left(left), top(top), right(right), bottom(bottom)
    {
    }
    int left, top, right, bottom;
    // The rings of a polygon region (empty for a rectangle): their points
    // one after another and the point count of each.
    std::vector<Point> points;
    std::vector<int> counts;
    int fill_mode = FILL_ALTERNATE;
    bool is_polygonal() const { return !counts.empty(); }
};

// The pixels a polygon clip lets through, over its bounding box (left, top
// inclusive; right, bottom exclusive).
struct ClipMask {
    int left = 0, top = 0, right = 0, bottom = 0;
    std::vector<std::uint8_t> bits;  // one byte a pixel, row by row; 1 visible
    bool visible(int x, int y) const
    {
        return x >= left && y >= top && x < right && y < bottom &&
               bits[static_cast<std::size_t>(y - top) * static_cast<std::size_t>(right - left) +
                    static_cast<std::size_t>(x - left)] != 0;
    }
};

enum class StockObject {
    WhiteBrush,
    BlackBrush,
    NullBrush,  // hollow
    WhitePen,
    BlackPen,
    NullPen,
    DefaultFont,
};

Pen* create_pen(int style, int width, ColorRef color);
// A geometric pen: style flags (PEN_GEOMETRIC | style | end cap | join), a
// width and the colour of its solid brush.
Pen* ext_create_pen(int style_flags, int width, ColorRef color);
Brush* create_solid_brush(ColorRef color);
Font* create_font(const LogFont& lf);
Bitmap* create_bitmap(int width, int height);
Region* create_rect_region(int left, int top, int right, int bottom);
// A region of one polygon or of several (one point count a ring), filled
// by the fill mode; null for no ring of three points or more.
Region* create_polygon_region(const Point* points, int count, int fill_mode);
Region* create_poly_polygon_region(const Point* points, const int* counts, int rings, int fill_mode);
GdiObject* stock_object(StockObject which);
// Marks a block meant to live until the process ends (stock objects and
// what they hold), so that the leak checker of sanitized builds does not
// count it when the library holding it is unloaded.
void keep_for_good(const void* object);
// Releases an object made by a create_ function; stock objects and null are
// ignored.  Returns false for those.
bool delete_object(GdiObject* object);


// An image loaded from a file (image_files.h): 0x00RRGGBB pixels, top row
// first.
struct RasterImage;

class DeviceContext {
public:
    DeviceContext();
    virtual ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // ---- selection (the previous object is returned) ----
    Pen* select_pen(Pen* pen);
    Brush* select_brush(Brush* brush);
    Font* select_font(Font* font);
    // A bitmap is the drawing surface of a memory device context; other
    // devices refuse it (null).
    virtual Bitmap* select_bitmap(Bitmap* bitmap);
    // Any kind of object; a region is copied into the clip as
    // select_clip_region does and null is returned for it.
    GdiObject* select_object(GdiObject* object);
    Pen* pen() const { return pen_; }
    Brush* brush() const { return brush_; }
    Font* font() const { return font_; }

    // ---- modes ----
    int set_rop2(int rop);  // returns the previous one; codes outside 1..16 are refused (0)
    int rop2() const { return rop2_; }
    int set_bk_mode(int mode);
    int bk_mode() const { return bk_mode_; }
    ColorRef set_bk_color(ColorRef color);
    ColorRef bk_color() const { return bk_color_; }
    ColorRef set_text_color(ColorRef color);
    ColorRef text_color() const { return text_color_; }
    // TEXT_ALIGN_LEFT or TEXT_ALIGN_CENTER (the previous one is returned).
    int set_text_align(int align);
    int text_align() const { return text_align_; }
    // FILL_ALTERNATE or FILL_WINDING for polygons (others refused: 0).
    int set_poly_fill_mode(int mode);
    int poly_fill_mode() const { return poly_fill_mode_; }

    // ---- clipping: the region is copied; null removes the clip ----
    void select_clip_region(const Region* region);
    // With CLIP_COPY as select_clip_region; with CLIP_AND the region is
    // intersected with the clip in force (the surface when there is none).
    // A polygon region clips pixel by pixel: a pixel is drawn when its
    // centre lies inside by the region's fill mode.  False for a mode
    // other than these two or CLIP_AND without a region.
    bool ext_select_clip_region(const Region* region, int mode);
    bool has_clip() const { return has_clip_; }
    // The rectangle drawing is limited to: the clip within the surface
    // (for a polygon clip its bounding box).
    void clip_box(int& left, int& top, int& right, int& bottom) const;
    // Whether the clip lets the pixel through.
    bool clip_visible(int x, int y) const;
    // The pixels of a polygon clip in force (null without one).
    const ClipMask* clip_mask() const { return clip_mask_.get(); }

    // ---- the drawing state stack ----
    // Saves the selected objects, the raster operation, the background mode
    // and colour, the text colour and alignment, the polygon fill mode and
    // the clip; answers the new depth (1 for the first save).
    int save_dc();
    // Back to the state of the save at that depth (-1: the last), the saves
    // above it dropped; false when there is no such save.
    bool restore_dc(int level);

    // ---- the current position ----
    void move_to(int x, int y, Point* previous = nullptr);
    Point current_position() const { return position_; }

    // ---- drawing with the selected pen and brush ----
    // Draws from the current position to (x, y), leaving out (x, y), and makes
    // (x, y) the current position.
    virtual bool line_to(int x, int y) = 0;
    bool polyline(const Point* points, int count);
    virtual bool polygon(const Point* points, int count) = 0;
    // Several polygons filled together by the polygon fill mode (with the
    // alternate mode a ring inside another is a hole), each outlined.  The
    // default draws each ring as a polygon of its own.
    virtual bool poly_polygon(const Point* points, const int* counts, int rings);
    // The rectangle (right and bottom exclusive) painted with the brush,
    // whatever the pen and raster operation; its one-pixel frame.
    bool fill_rect(int left, int top, int right, int bottom, Brush* brush);
    bool frame_rect(int left, int top, int right, int bottom, Brush* brush);
    virtual bool rectangle(int left, int top, int right, int bottom) = 0;
    virtual bool ellipse(int left, int top, int right, int bottom) = 0;
    // Anticlockwise from the ray through (x1, y1) to the ray through (x2, y2).
    virtual bool arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    virtual bool pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) = 0;
    // Fills the area of pixels of the colour that holds (x, y) with the brush.
    virtual bool flood_fill_surface(int x, int y, ColorRef surface) = 0;
    virtual ColorRef get_pixel(int x, int y) const = 0;
    virtual ColorRef set_pixel(int x, int y, ColorRef color) = 0;

    // ---- text (CP932 bytes) with the selected font ----
    // (x, y) is the top-left of the first character cell, turned with the
    // font's escapement.  Not affected by the raster operation.
    virtual bool text_out(int x, int y, const char* text, int length) = 0;
    virtual bool text_extent(const char* text, int length, Size* size) = 0;
    // The same with UTF-16 code units, so that characters without a CP932
    // form are drawn too (a surrogate pair is one character; a lone
    // surrogate draws nothing).
    virtual bool text_out_utf16(int x, int y, const char16_t* text, int length) = 0;
    virtual bool text_extent_utf16(const char16_t* text, int length, Size* size) = 0;

    // ---- block transfers ----
    // Copies a rectangle of the source device's surface by a block-transfer
    // operation; stretched when the sizes differ (a negative size mirrors).
    virtual bool bit_blt(int x, int y, int width, int height, DeviceContext* source, int sx,
                         int sy, std::uint32_t operation) = 0;
    virtual bool stretch_blt(int x, int y, int width, int height, DeviceContext* source, int sx,
                             int sy, int swidth, int sheight, std::uint32_t operation) = 0;
    // Draws a rectangle of an image (source y counted from the top row)
    // stretched into a destination rectangle.
    virtual bool stretch_image(int x, int y, int width, int height, const RasterImage& image,
                               int sx, int sy, int swidth, int sheight,
                               std::uint32_t operation) = 0;

    // ---- the device ----
    // Marked by whoever hands the device context to a print routine: the
    // drawing code draws for paper on it.
    void set_printing(bool printing) { printing_ = printing; }
    bool is_printing() const { return printing_; }
    // TECH_RASTER_DISPLAY, or TECH_RASTER_PRINTER for a page.
    virtual int technology() const { return TECH_RASTER_DISPLAY; }
    // The RASTER_CAPS_ flags of the device.
    virtual int raster_caps() const
    {
        return RASTER_CAPS_BITBLT | RASTER_CAPS_DI_BITMAP | RASTER_CAPS_DIB_TO_DEVICE | RASTER_CAPS_STRETCHBLT |
               RASTER_CAPS_STRETCH_DIB;
    }
    // The printer escapes of page devices: 12 the physical page size (out:
    // two ints), 13 the printing offset (two ints), 110 to 113 the physical
    // width, height, offset x and offset y (one int each).  Answers above 0
    // when the device answered (out written), 0 otherwise; displays answer
    // none.
    virtual int escape(int code, int* out) const
    {
        (void)code;
        (void)out;
        return 0;
    }
    virtual int dpi_x() const = 0;
    virtual int dpi_y() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // A memory device context of the same kind, drawing into the bitmap
    // selected into it (a 1 x 1 bitmap until then).
    virtual std::unique_ptr<DeviceContext> create_compatible() const = 0;

protected:
    // Called after move_to (a device restarts its line style there).
    virtual void on_move() {}

    Point position_;
    Region clip_{0, 0, 0, 0};
    bool has_clip_ = false;
    std::shared_ptr<const ClipMask> clip_mask_;

private:
    struct SavedState;
    Pen* pen_;
    Brush* brush_;
    Font* font_;
    int rop2_ = ROP2_COPYPEN;
    int bk_mode_ = BK_OPAQUE;
    ColorRef bk_color_ = 0xFFFFFF;
    ColorRef text_color_ = 0;
    int text_align_ = TEXT_ALIGN_LEFT;
    int poly_fill_mode_ = FILL_ALTERNATE;
    bool printing_ = false;
    std::vector<SavedState> saved_;
};

// The pixels whose centres lie inside the rings by the fill mode, over the
// box given (left, top inclusive; right, bottom exclusive).
ClipMask rasterize_rings(const Point* points, const int* counts, int rings, int fill_mode, int left, int top,
                         int right, int bottom);

}  // namespace platform
