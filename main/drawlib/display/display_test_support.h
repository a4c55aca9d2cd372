// Shared by the display tests: a drawing fitted to a 400 x 300 image at one
// pixel per stored unit, and where the test data lie.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "cmake/test_dirs.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/store/drawing_store.h"
#include "platform/gfx/gui_application.h"
#include "platform/gfx/image_dc.h"

namespace display_test {

struct Drawing {
    ZumenHandle h = ymor_open();
    ZumenRecord* z = ymor_lock(h);
    Drawing()
    {
        // World 0..400 x 0..300 onto the pixels 0..400 x 0..300: one unit a pixel.
        xtov_make_window_d(z, 0, 0, 0, 400, 300, 0, 0, 400, 300);
        z->back_color = 0xFFFFFF;
        z->crt_dpi = 254.0;  // ten pixels a millimetre
    }
    ~Drawing()
    {
        ymor_unlock(h);
        ymor_close(h);
    }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
};

// The small stroke fonts the text tests draw with.
inline std::string drawlib_testdata()
{
    return std::string(QV_SOURCE_DIR) + "/main/drawlib/text/testdata/";
}

inline std::vector<std::uint32_t> pixels(const platform::ImageDC& dc)
{
    const platform::Bitmap& b = dc.surface();
    return std::vector<std::uint32_t>(b.pixels(), b.pixels() + b.width() * b.height());
}

// Pixels differing from white.
inline int ink(const platform::ImageDC& dc, int left = 0, int top = 0, int right = 1 << 30,
               int bottom = 1 << 30)
{
    int n = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, dc.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, dc.width()); ++x)
            n += dc.get_pixel(x, y) != 0xFFFFFF;
    return n;
}

}  // namespace display_test
