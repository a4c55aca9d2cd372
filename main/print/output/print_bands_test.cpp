// Bands that draw only the records meeting them: every band of a page comes
// out pixel for pixel as when each band draws the whole drawing.
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "main/drawlib/primitives/image_primitive_test_support.h"
#include "main/commands/commands_test_support.h"
#include "main/drawlib/display/band_filter.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/print/output/print_geometry.h"
#include "main/print/output/print_routine.h"
#include "platform/files/win_paths.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/test_support.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;

// A4 landscape at 200 dpi in five bands.
constexpr int kBandsPageWidth = 2339, kBandsPageHeight = 1654, kBandsCount = 5;
constexpr int kBandsHeight = (kBandsPageHeight + kBandsCount - 1) / kBandsCount;

// A 24-bit BMP of w x h pixels, a colour by column.
void bands_write_bmp(const std::string& path, int w, int h)
{
    const int row = (w * 3 + 3) & ~3;
    const int size = 54 + row * h;
    std::vector<unsigned char> b(static_cast<size_t>(size), 0);
    auto put32 = [&](int at, int v) {
        for (int k = 0; k < 4; ++k) b[static_cast<size_t>(at + k)] = static_cast<unsigned char>(v >> (8 * k));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, h);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &b[static_cast<size_t>(54 + y * row + 3 * x)];
            p[0] = static_cast<unsigned char>(40 * x);
            p[1] = static_cast<unsigned char>(90 + 20 * y);
            p[2] = 200;
        }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), size);
}

class PrintBands : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        xtov_new(z);
        z->plot_scale = 0.001;  // a unit is a micrometre of paper
        z->print_scale = 1;
        z->header_values[0] = z->header_values[1] = 0;
        z->dvxmin = z->dvymin = 0;
        x->print_bairitu_sw = 0;
        x->v2_genten = 0;
        x->print_rotate_sw = 0;
        x->able_paper_size_sw = 0;
        x->print_date_sw = x->print_file_name_sw = x->print_gakusei_sw = 0;
        x->bmp_diza_sw = 0;
        x->print_real_sw = 1;
        x->last_win_dot_sw = 1;  // a piece that starts a line ends a pixel further
        x->ext_pen_sw = 1;
        x->print_nurikomi_sw = 1;
        x->print_bmp_sw = 1;
        z->image_enable = 1;
        z->pen_width_sw = 0;
        for (int c = 0; c < 16; ++c) z->pen_width[c] = 1 + c % 3;
        z->pen_width[4] = 14;  // thick lines
    }
    void line(double x1, double y1, double x2, double y2, int color, int style, int layer = 1)
    {
        xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, layer, 1, color, style);
    }
    void text(const char* utf8, double x0, double y0, double size, double rotation, int vertical = 0)
    {
        const std::string cp = platform::utf8_to_cp932(utf8);
        xtov_text_set_attr(z, 0, 2, 1, 1 + text_count++ % 7, 1, x0, y0, size * 0.8, size, size / 10, rotation, 0, 0,
                           cp.c_str(), vertical);
    }
    // An image primitive whose frame runs from (x1, y1) to (x2, y2).
    void image(const std::string& posix_path, double x1, double y1, double x2, double y2)
    {
        add_image_primitive(z, platform::to_stored_path(posix_path), static_cast<int32_t>(x1),
                            static_cast<int32_t>(y1), static_cast<int32_t>(x2 - x1), static_cast<int32_t>(y2 - y1));
    }
    // The page's bands, each through the print routine.
    std::vector<std::vector<std::uint32_t>> print_bands()
    {
        std::vector<std::vector<std::uint32_t>> out;
        platform::ImageDC band(kBandsPageWidth, kBandsHeight, 200);
        for (int i = 0; i < kBandsCount; ++i) {
            band.fill(0xFFFFFF);
            band.set_rop2(platform::ROP2_COPYPEN);
            print_drawing_on_dc(z, &band, 0, 0, kBandsPageWidth, kBandsPageHeight, kBandsPageWidth, kBandsPageHeight,
                                200, 1, 0, -static_cast<double>(kBandsHeight) * i);
            const std::uint32_t* p = band.surface().pixels();
            out.emplace_back(p, p + static_cast<std::size_t>(kBandsPageWidth) * kBandsHeight);
        }
        return out;
    }
    // The first pixel that differs, as "band b, x, y", or "".
    static std::string first_difference(const std::vector<std::vector<std::uint32_t>>& a,
                                        const std::vector<std::vector<std::uint32_t>>& b)
    {
        for (std::size_t k = 0; k < a.size(); ++k)
            for (std::size_t i = 0; i < a[k].size(); ++i)
                if ((a[k][i] & 0xFFFFFF) != (b[k][i] & 0xFFFFFF))
                    return "band " + std::to_string(k) + ", x " + std::to_string(i % kBandsPageWidth) + ", y " +
                           std::to_string(i / kBandsPageWidth);
        return "";
    }
    static long long inked(const std::vector<std::vector<std::uint32_t>>& bands)
    {
        long long n = 0;
        for (const auto& b : bands)
            for (std::uint32_t p : b) n += (p & 0xFFFFFF) != 0xFFFFFF;
        return n;
    }
    int text_count = 0;
};

TEST_F(PrintBands, EveryBandAsWhenItDrawsTheWholeDrawing)
{
    platform::test::ScratchFolder dir;
    std::mt19937 random(4711);
    auto at = [&](double span) { return std::uniform_real_distribution<double>(0, span)(random); };
    const double band_units = kBandsHeight * 25.4 / 200 * 1000;  // a band's height in units
    // Short lines of every style and width.
    for (int i = 0; i < 400; ++i) {
        const double x0 = at(297000), y0 = at(210000);
        line(x0, y0, x0 + at(20000) - 10000, y0 + at(20000) - 10000, 1 + i % 8, 1 + i % 5);
    }
    // Dashed chains running down the page: each piece goes on with the
    // pattern where the one before it ended, also across band edges.
    for (int chain = 0; chain < 6; ++chain) {
        double px = 20000 + chain * 45000, py = 1000;
        while (py < 209000) {
            const double nx = px + (at(1) < 0.5 ? -1 : 1) * at(6000), ny = py + 700 + at(band_units / 3);
            line(px, py, nx, ny, 2 + chain % 3, 2 + chain % 4);
            px = nx;
            py = ny;
        }
    }
    // Thick lines across the edges, end caps reaching over them.
    for (int k = 1; k < kBandsCount; ++k) {
        const double edge = band_units * k;
        line(5000, edge + 300, 290000, edge - 300, 4, 1);
        line(100000 + k * 30000, edge - 150, 100000 + k * 30000 + 40, edge + 150, 4, 1);
        line(60000 * k, edge + 800, 60000 * k + 9000, edge + 1200, 4, 1);  // just below the edge
    }
    // A piece that goes on from a line with an arc drawn between them in
    // another band: the arc restarts the pattern the piece goes on with.
    for (int k = 0; k < kBandsCount; ++k) {
        const double y = band_units * k + band_units / 2;
        for (int style : {1, 3}) {
            const double x0 = 10000 + style * 30000;
            line(x0, y, x0 + 8000, y + 500, 2, 2);
            xtov_set_arc(z, nullptr, 0, 0, 250000, band_units * ((k + 2) % kBandsCount) + 5000, 3000 + style * 1000,
                         0, 0, 1, 1, 5, style);
            line(x0 + 8000, y + 500, x0 + 20000, y + 800, 2, style);
        }
    }
    // Circles and arcs: small, crossing edges, large, dashed and solid.
    for (int i = 0; i < 60; ++i)
        xtov_set_arc(z, nullptr, 0, 0, at(297000), at(210000), 200 + at(15000), at(360), at(360), 1, 1, 1 + i % 6,
                     1 + i % 3);
    for (int k = 1; k < kBandsCount; ++k)
        xtov_set_arc(z, nullptr, 0, 0, 40000 * k, band_units * k + 1000, 12000, 0, 0, 1, 1, 4, 1);
    xtov_set_arc(z, nullptr, 0, 0, 150000, 105000, 95000, 10, 300, 1, 1, 3, 2);
    // Texts: small and large, turned, kanji, vertical, across edges.
    for (int i = 0; i < 80; ++i)
        text(i % 3 == 0 ? "図面 A-1" : "Room 101", at(280000), at(200000), 1500 + at(4000), i % 4 == 0 ? at(360) : 0);
    for (int k = 1; k < kBandsCount; ++k) {
        text("Cross", 30000 + 40000 * k, band_units * k - 2500, 6000, 0);
        text("縦書き", 250000, band_units * k - 3000, 4000, 0, 1);
        text("Turned", 150000, band_units * k, 5000, 35);
    }
    // A filled square across an edge and a picture across another.
    const double sq = band_units * 2 - 8000;
    for (int k = 0; k < 4; ++k) {
        const double c[5][2] = {{200000, sq}, {230000, sq}, {230000, sq + 16000}, {200000, sq + 16000}, {200000, sq}};
        line(c[k][0], c[k][1], c[k + 1][0], c[k + 1][1], 3, 1, 3);
    }
    z->paint_layer_color[3] = 0x3366CC;
    bands_write_bmp(dir / "picture.bmp", 6, 4);
    image(dir / "picture.bmp", 60000, band_units * 3 - 10000, 100000, band_units * 3 + 10000);

    // Real lines (patterns in paper millimetres) and lines in the pens'
    // own styles.
    for (int real : {1, 0}) {
        x->print_real_sw = real;
        const auto whole = print_bands();
        DisplayBandScope scope;
        const auto culled = print_bands();
        EXPECT_EQ(first_difference(whole, culled), "") << real;
        EXPECT_GT(inked(whole), 100000) << real;
        // The extents were worked out once for all five bands, and most
        // records were left out of most bands.
        EXPECT_EQ(scope.builds(), 1) << real;
        EXPECT_GT(scope.passed(), 2 * scope.drawn()) << real;
        EXPECT_GT(scope.drawn(), 0) << real;
    }
}

TEST_F(PrintBands, ExtentsFollowTheDrawingBetweenBands)
{
    line(10000, 10000, 280000, 20000, 2, 1);
    text("Before", 50000, 12000, 4000, 0);
    std::vector<std::vector<std::uint32_t>> culled;
    {
        DisplayBandScope scope;
        print_bands();
        EXPECT_EQ(scope.builds(), 1);
        // Records added where the first print's extents hold none.
        line(10000, 190000, 280000, 200000, 2, 1);
        text("After", 50000, 195000, 4000, 0);
        culled = print_bands();
        EXPECT_EQ(scope.builds(), 2);
    }
    EXPECT_EQ(first_difference(print_bands(), culled), "");
}

TEST_F(PrintBands, TheFitFindsTheExtentsOncePerPage)
{
    x->print_bairitu_sw = 2;
    line(10000, 10000, 120000, 80000, 2, 1);
    text("Fit", 20000, 20000, 3000, 0);
    const auto whole = print_bands();
    std::vector<std::vector<std::uint32_t>> kept, grown;
    {
        PrintFitExtentsScope fit;
        kept = print_bands();
        EXPECT_EQ(fit.searches(), 1);
        line(0, 0, 240000, 160000, 2, 1);  // the extents grow
        grown = print_bands();
        EXPECT_EQ(fit.searches(), 2);
    }
    EXPECT_EQ(first_difference(whole, kept), "");
    EXPECT_EQ(first_difference(print_bands(), grown), "");
    EXPECT_NE(first_difference(whole, grown), "");
}

TEST_F(PrintBands, NothingIsLeftOutWhileStrokesAreCountedOrTransformed)
{
    line(10000, 5000, 12000, 8000, 2, 1);
    struct Case {
        const char* what;
        void (*set)(ZumenRecord*);
        bool active;
    };
    const Case cases[] = {
        {"plain", [](ZumenRecord*) {}, true},
        {"draw limit", [](ZumenRecord* d) { d->draw_limit = 5; }, false},
        {"dots thinned", [](ZumenRecord* d) { d->dot_skip_limit = 100; }, false},
        {"moved by the drawing transform", [](ZumenRecord* d) { d->trans_dx = 1000; }, false},
    };
    platform::ImageDC band(kBandsPageWidth, kBandsHeight, 200);
    for (const Case& c : cases) {
        z->draw_limit = -1;
        z->dot_skip_limit = 0;
        z->trans_dx = 0;
        c.set(z);
        DisplayBandScope scope;
        display_band_prepare(z);
        const DisplayBandCull cull(z, &band);
        EXPECT_EQ(cull.active(), c.active) << c.what;
    }
    z->dot_skip_limit = 100;
    z->draw_limit = -1;
    z->trans_dx = 0;
}

}  // namespace
