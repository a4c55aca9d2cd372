// Helpers of the shell tests: a host started in a temporary install with the
// shell's view services, a view surface of a given size whose drawing maps
// one world unit to one pixel, and small BMP files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "main/drawlib/display/view_window.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_test_support.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/shell/view/view_services_install.h"
#include "main/shell/surface/view_surface.h"
#include "platform/gfx/image_dc.h"

namespace shell_test {

// The host started with the shell's services and a view of width x height
// pixels showing world 0..width x 0..height at one unit a pixel.
class ViewHost {
public:
    explicit ViewHost(int width = 200, int height = 150)
    {
        shell_install_view_services();
        ok = install.start() == 1;
        view_surface().resize(width, height);
        ZumenRecord* z = host_current_drawing();
        xtov_make_window_d(z, 0, 0, 0, width - 1, height - 1, 0, 0, width - 1, height - 1);
        z->back_color = 0xFFFFFF;
    }
    ~ViewHost()
    {
        view_surface().set_listener(nullptr);
        if (host_xval() != nullptr) install.stop();
        view_surface().release();
    }
    ViewHost(const ViewHost&) = delete;
    ViewHost& operator=(const ViewHost&) = delete;

    Xval* x() const { return host_xval(); }
    ZumenRecord* z() const { return host_current_drawing(); }
    // What the view surface record draws into now.
    platform::DeviceContext* surface_dc() const { return x()->view_bitmap->dc; }
    // The view's image (the window).
    platform::ImageDC& window() const { return *view_surface().image(); }

    host_test::TempInstall install;
    bool ok = false;
};

// The pixels of a device context's surface (an ImageDC or a bitmap's).
inline std::vector<uint32_t> pixels_of(platform::DeviceContext* dc)
{
    std::vector<uint32_t> p;
    for (int y = 0; y < dc->height(); ++y)
        for (int x = 0; x < dc->width(); ++x) p.push_back(dc->get_pixel(x, y));
    return p;
}

// Number of pixels of a rectangle that have the colour.
inline int count_color(platform::DeviceContext* dc, uint32_t color, int left, int top, int right,
                       int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) n += dc->get_pixel(x, y) == color;
    return n;
}

// Little-endian writers for hand-made BMP files.
inline void put16(std::string& b, size_t at, uint32_t v)
{
    if (b.size() < at + 2) b.resize(at + 2);
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void put32(std::string& b, size_t at, uint32_t v)
{
    if (b.size() < at + 4) b.resize(at + 4);
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A BMP file with a 40-byte header: width x height (negative: rows top
// down), bits per pixel, a colour table of 0x00BBGGRR values and the rows
// as given (each row already padded to 4 bytes).  The file header's offset
// points right after the table.
inline std::string bmp_file(int width, int height, int bits, const std::vector<uint32_t>& table,
                            const std::string& rows, uint32_t compression = 0,
                            uint32_t colors_used = 0)
{
    std::string b;
    const uint32_t offset = 14 + 40 + 4 * static_cast<uint32_t>(table.size());
    b.push_back('B');
    b.push_back('M');
    put32(b, 2, offset + static_cast<uint32_t>(rows.size()));
    put32(b, 6, 0);
    put32(b, 10, offset);
    put32(b, 14, 40);
    put32(b, 18, static_cast<uint32_t>(width));
    put32(b, 22, static_cast<uint32_t>(height));
    put16(b, 26, 1);
    put16(b, 28, static_cast<uint32_t>(bits));
    put32(b, 30, compression);
    put32(b, 34, static_cast<uint32_t>(rows.size()));
    put32(b, 38, 2835);
    put32(b, 42, 2835);
    put32(b, 46, colors_used);
    put32(b, 50, 0);
    for (size_t i = 0; i < table.size(); ++i) {
        const uint32_t c = table[i];  // 0x00BBGGRR -> B, G, R, 0
        put32(b, 54 + 4 * i, ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16));
    }
    return b + rows;
}

// A 24-bit BMP whose pixels are given as 0x00BBGGRR, row by row from the
// top.
inline std::string bmp24(int width, int height, const std::vector<uint32_t>& colors)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    std::string rows(static_cast<size_t>(stride) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const size_t row = static_cast<size_t>(height - 1 - y) * stride;  // bottom-up
        for (int x = 0; x < width; ++x) {
            const uint32_t c = colors[static_cast<size_t>(y) * width + x];
            rows[row + 3 * x] = static_cast<char>((c >> 16) & 0xFF);     // blue
            rows[row + 3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);  // green
            rows[row + 3 * x + 2] = static_cast<char>(c & 0xFF);         // red
        }
    }
    return bmp_file(width, height, 24, {}, rows);
}

}  // namespace shell_test
