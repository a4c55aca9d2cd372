// A device context that draws into an image in memory: the view's back
// buffer, page images for PDF output, and the pictures the tests look at.
// Backed by the window system's raster painter with antialiasing off; thin
// lines, rectangles, block transfers and flood fills are drawn pixel by pixel
// here so that the pixel rules of device_context.h hold exactly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/device_context.h"

class QImage;

namespace platform {

struct TextChar;
struct ShapedText;

class ImageDC final : public DeviceContext {
public:
    // An image of width x height pixels, white, at the given resolution.
    ImageDC(int width, int height, int dpi = 96);
    // A memory device context: draws into the bitmap selected into it (a
    // 1 x 1 black bitmap until then).
    struct MemoryDevice {};
    explicit ImageDC(MemoryDevice, int dpi = 96);
    ~ImageDC() override;

    Bitmap* select_bitmap(Bitmap* bitmap) override;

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
    int dpi_x() const override { return dpi_x_; }
    int dpi_y() const override { return dpi_y_; }
    int width() const override;
    int height() const override;
    std::unique_ptr<DeviceContext> create_compatible() const override;

    // A page: the image stands for a sheet of paper (a printer's
    // technology, and the printing mark set).
    void set_page(bool page)
    {
        page_ = page;
        set_printing(page);
    }
    bool is_page() const { return page_; }
    int technology() const override
    {
        if (technology_ >= 0) return technology_;
        return page_ ? TECH_RASTER_PRINTER : TECH_RASTER_DISPLAY;
    }
    // A page's sheet: the image is its printable area, which lies at the
    // offset on a sheet of the paper size (pixels); the page escapes answer
    // them.  A negative paper width takes the page back to answering none.
    void set_page_geometry(int paper_width, int paper_height, int offset_x, int offset_y)
    {
        paper_width_ = paper_width;
        paper_height_ = paper_height;
        offset_x_ = offset_x;
        offset_y_ = offset_y;
    }
    int escape(int code, int* out) const override;
    // Stands for a device of another technology (TECH_PLOTTER ...); -1 the
    // image's own.
    void set_technology(int technology) { technology_ = technology; }

    void set_dpi(int x, int y);
    // Fills the whole surface with a colour (clip and raster operation
    // ignored).
    void fill(ColorRef color);
    // The surface: 0xFFRRGGBB pixels, top row first.
    const Bitmap& surface() const { return *surface_; }
    // The surface as an image of the window system (painting finished).
    QImage& image();
    bool save_png(const std::string& posix_path);

protected:
    void on_move() override { style_pos_ = 0; }

private:
    struct Painter;
    Painter& painter();
    // The painter clipped to the clip box, with the mix mode of rop2 (or,
    // with with_mix false, the clip only).
    Painter& clipped_painter(bool with_mix = true);
    void end_painting();
    // Draws characters of either text form at the text alignment's point.
    bool draw_chars(int x, int y, const std::vector<TextChar>& chars);
    // The same for a text shaped once and kept (qt_text_shapes.h).
    bool draw_shaped(int x, int y, const ShapedText& text);
    void thin_line(int x0, int y0, int x1, int y1);
    void fill_rect_rop(int left, int top, int right, int bottom, ColorRef color);

    bool memory_ = false;
    bool page_ = false;
    int technology_ = -1;
    int paper_width_ = -1, paper_height_ = -1, offset_x_ = 0, offset_y_ = 0;
    std::unique_ptr<Bitmap> own_;
    Bitmap* surface_ = nullptr;
    std::unique_ptr<Painter> painter_;
    int dpi_x_;
    int dpi_y_;
    int style_pos_ = 0;
};

// Whether image device contexts keep the texts they shape, by font and
// text, and draw them again from their kept glyphs (on unless turned off;
// off, every text is split, measured and shaped at each call).  The pixels
// are the same either way.
void set_text_shape_cache(bool on);
bool text_shape_cache_on();

// A device context for measuring texts when no other is at hand.
DeviceContext& measuring_dc();

}  // namespace platform
