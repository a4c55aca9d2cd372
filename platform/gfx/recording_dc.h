// A device context that draws nothing and keeps a list of what was drawn on
// it: every primitive with its device coordinates and the pen, brush and
// raster operation in force.  Tests of drawing code compare the list with
// the strokes they expect.
#pragma once

#include <string>
#include <vector>

#include "platform/gfx/device_context.h"

namespace platform {

struct RecordedPrimitive {
    enum class Kind { Move, Line, Polygon, Rectangle, Ellipse, Arc, Pie, Pixel, Text, FloodFill, Blit, PolyPolygon };
    Kind kind = Kind::Move;
    // Move and Line: the point; Line also from; boxes: left, top, right,
    // bottom then the two arc points; Polygon and PolyPolygon: their
    // points (PolyPolygon: ring after ring, counts giving each ring's).
    std::vector<Point> points;
    std::vector<int> counts;
    int pen_style = PEN_SOLID;  // PEN_NULL when no pen is selected
    int pen_width = 0;
    ColorRef pen_color = 0;
    bool brush_hollow = true;
    ColorRef brush_color = 0;
    int rop = ROP2_COPYPEN;
    bool clipped = false;  // a clip region was in force
    bool clip_polygonal = false;  // ... and it was a polygon clip
    int fill_mode = FILL_ALTERNATE;
    int text_align = TEXT_ALIGN_LEFT;
    std::string text;      // CP932 bytes of text_out
    std::u16string text16;  // code units of text_out_utf16
};

class RecordingDC final : public DeviceContext {
public:
    RecordingDC(int width = 1000, int height = 1000, int dpi = 96);

    bool line_to(int x, int y) override;
    bool polygon(const Point* points, int count) override;
    bool poly_polygon(const Point* points, const int* counts, int rings) override;
    bool rectangle(int left, int top, int right, int bottom) override;
    bool ellipse(int left, int top, int right, int bottom) override;
    bool arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    bool pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    bool flood_fill_surface(int x, int y, ColorRef surface) override;
    ColorRef get_pixel(int x, int y) const override;
    ColorRef set_pixel(int x, int y, ColorRef color) override;
    bool text_out(int x, int y, const char* text, int length) override;
    bool text_extent(const char* text, int length, Size* size) override;
    bool text_out_utf16(int x, int y, const char16_t* text, int length) override;
    bool text_extent_utf16(const char16_t* text, int length, Size* size) override;
    bool bit_blt(int x, int y, int width, int height, DeviceContext* source, int sx, int sy,
                 std::uint32_t operation) override;
    bool stretch_blt(int x, int y, int width, int height, DeviceContext* source, int sx, int sy,
                     int swidth, int sheight, std::uint32_t operation) override;
    bool stretch_image(int x, int y, int width, int height, const RasterImage& image, int sx,
                       int sy, int swidth, int sheight, std::uint32_t operation) override;
    int dpi_x() const override { return dpi_; }
    int dpi_y() const override { return dpi_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    std::unique_ptr<DeviceContext> create_compatible() const override;

    // Makes the given shape calls (ellipse, arc) answer failure.
    void fail_curves(bool fail) { fail_curves_ = fail; }

    const std::vector<RecordedPrimitive>& primitives() const { return primitives_; }
    void clear() { primitives_.clear(); }
    // The number of primitives of a kind.
    int count(RecordedPrimitive::Kind kind) const;
    // The primitives one per line ("line 1,2 3,4", "ellipse 0,0 10,10" ...),
    // for messages of failing tests.
    std::string dump() const;

protected:
    void on_move() override;

private:
    RecordedPrimitive make(RecordedPrimitive::Kind kind) const;
    int width_, height_, dpi_;
    bool fail_curves_ = false;
    std::vector<RecordedPrimitive> primitives_;
};

}  // namespace platform
