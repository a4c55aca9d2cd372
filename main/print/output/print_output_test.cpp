// The print pipeline: page geometry, scale, the mapping of a drawing onto
// the page checked by pixels, header texts and their bands, and the state
// a print leaves behind.
#include <cmath>
#include <cstring>

#include "main/commands/commands_test_support.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/services/small_services.h"
#include "main/print/output/header_texts.h"
#include "main/print/output/print_geometry.h"
#include "main/print/output/print_jobs.h"
#include "main/print/output/print_routine.h"
#include "main/shell/app/menu_commands.h"
#include "platform/gfx/image_dc.h"
#include "platform/system/printing.h"

namespace {

using commands_test::CommandTest;
using commands_test::sounds;

class PrintOutput : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        xtov_new(z);
        z->plot_scale = 0.001;
        z->print_scale = 1;
        z->header_values[0] = z->header_values[1] = 0;
        z->dvxmin = z->dvymin = 0;
        x->print_bairitu_sw = 0;
        x->v2_genten = 0;
        x->print_rotate_sw = 0;
        x->able_paper_size_sw = 0;
        x->print_date_sw = x->print_file_name_sw = x->print_gakusei_sw = 0;
        x->print_date_offset_sw = 0;
        x->print_lock_sw = 1;
        x->bmp_diza_sw = 0;
        x->bmp_diza_akaruku = 0;
        x->pdf_output_sw = 0;
    }
    void TearDown() override
    {
        if (print_job_open()) print_job_end();
        platform::set_print_backend(nullptr);
        CommandTest::TearDown();
    }
    void line(double x1, double y1, double x2, double y2, int layer = 0)
    {
        xtov_set_line(z, nullptr, 0, 0, x1, y1, x2, y2, layer, 1, 1, 1);
    }
    static bool dark(std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0xFFFFFF; }
    static std::uint32_t at(const platform::ImageDC& dc, int px, int py)
    {
        return dc.surface().pixels()[static_cast<std::size_t>(py) * dc.surface().width() + px] & 0xFFFFFF;
    }
    // The first and last dark pixel of a row.
    static std::pair<int, int> run_of_row(const platform::ImageDC& dc, int row)
    {
        int first = -1, last = -1;
        for (int i = 0; i < dc.surface().width(); ++i)
            if (dark(at(dc, i, row))) {
                if (first < 0) first = i;
                last = i;
            }
        return {first, last};
    }
};

TEST_F(PrintOutput, PaperSizesGiveTheBandsOfThePage)
{
    struct Case {
        double long_side;
        int portrait, dpi;
        int width, bands, band_height, height;
    } cases[] = {
        {297, 0, 400, 4676, 3, 1102, 3306},
        {10, 0, 72, 28, 1, 20, 20},
        {1188, 0, 400, 18708, 63, 209, 13167},
    };
    for (const Case& c : cases) {
        x->paper_width2 = c.long_side;
        x->prev_paper_tate = c.portrait;
        x->pdf_dpi = c.dpi;
        host_update_print_band_count();
        const PdfPageLayout l = pdf_page_layout(x);
        EXPECT_EQ(l.width, c.width) << c.long_side;
        EXPECT_EQ(l.bands, c.bands) << c.long_side;
        EXPECT_EQ(l.band_height, c.band_height) << c.long_side;
        EXPECT_EQ(l.height, c.height) << c.long_side;
        EXPECT_TRUE(l.fits);
    }
    // A paper whose band would not fit in memory is refused.
    x->paper_width2 = 99000;
    x->pdf_dpi = 12000;
    host_update_print_band_count();
    EXPECT_FALSE(pdf_page_layout(x).fits);
}

TEST_F(PrintOutput, ScaleByMagnificationAndAutomaticFit)
{
    for (double m : {0.0, -2.0, 1.0}) {
        double scale = 50, ppu = 0;
        print_compute_scale(0.001, 1, 100, 100, 400, 0, m, 0, 200, &scale, &ppu, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(scale, 50) << m;
        EXPECT_NEAR(ppu, 0.001 / 50 / 25.4 * 400, 1e-12);
    }
    double scale = 100;
    print_compute_scale(0.001, 1, 100, 100, 400, 0, 2, 0, 200, &scale, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(scale, 50);
    EXPECT_EQ(print_compute_scale(0.001, 1, 1, 1, 1, 0, 1, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);

    // 10,000 x 5,000 mm on A4 portrait: turned, 10000 / 297.
    z->plot_scale = 1;
    line(1000, 2000, 11000, 7000);
    const double a4w = 210 / 25.4 * 100, a4h = 297 / 25.4 * 100;
    scale = 1;
    int turn = -1, mode = -1;
    double ox = 0, oy = 0;
    print_compute_scale(1, 2, a4w, a4h, 100, 0, 1, 0, 200, &scale, nullptr, &turn, &mode, &ox, &oy);
    EXPECT_EQ(turn, 1);
    EXPECT_NEAR(scale, 33.67, 0.01);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(ox, 1000);
    EXPECT_EQ(oy, 2000);
    // The same drawing on landscape paper is not turned.
    print_compute_scale(1, 2, a4h, a4w, 100, 0, 1, 0, 200, &scale, nullptr, &turn, &mode, &ox, &oy);
    EXPECT_EQ(turn, 0);
    EXPECT_NEAR(scale, 10000 / 297.0, 1e-9);
    // With the margins a print keeps: 287 mm across, the corner a margin
    // of units before the extents' corner.
    const double margin = print_fit_margin_px(100, 0);
    EXPECT_NEAR(margin, 5 / 25.4 * 100, 1e-9);
    double ppu = 0;
    print_compute_scale(1, 2, a4h, a4w, 100, margin, 1, 0, 200, &scale, &ppu, &turn, &mode, &ox, &oy);
    EXPECT_NEAR(scale, 10000 / 287.0, 1e-9);
    EXPECT_NEAR((1000 - ox) * ppu, margin, 1e-9);
    EXPECT_NEAR((2000 - oy) * ppu, margin, 1e-9);
    // A device's unprintable margin wider than 4 mm moves the extents 1 mm
    // inside it.
    EXPECT_NEAR(print_fit_margin_px(254, 60), 70, 1e-9);
}

TEST_F(PrintOutput, AutomaticFitToTheFrameLayerLeavesTheLayerTablesAsTheyWere)
{
    z->plot_scale = 1;
    line(0, 0, 100000, 100000, 3);
    line(1000, 1000, 3970, 3100, 200);
    z->lock_layer[7] = 1;
    int32_t shown[256], locked[256];
    std::memcpy(shown, z->disp_layer, sizeof shown);
    std::memcpy(locked, z->lock_layer, sizeof locked);
    double scale = 1;
    int turn = -1;
    print_compute_scale(1, 2, 2970, 2100, 254, 0, 1, 1, 200, &scale, nullptr, &turn, nullptr, nullptr, nullptr);
    EXPECT_NEAR(scale, 10, 1e-9);  // 2970 x 2100 units on 297 x 210 mm
    EXPECT_EQ(turn, 0);
    EXPECT_EQ(std::memcmp(shown, z->disp_layer, sizeof shown), 0);
    EXPECT_EQ(std::memcmp(locked, z->lock_layer, sizeof locked), 0);
}

TEST_F(PrintOutput, AnEmptyDrawingOrFrameLayerKeepsItsScale)
{
    double scale = 75;
    EXPECT_EQ(print_compute_scale(1, 2, 100, 100, 100, 0, 1, 0, 200, &scale, nullptr, nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(scale, 75);
    line(0, 0, 100, 100, 3);
    EXPECT_EQ(print_compute_scale(1, 2, 100, 100, 100, 0, 1, 1, 200, &scale, nullptr, nullptr, nullptr, nullptr, nullptr), 2);
    EXPECT_EQ(scale, 75);
}

TEST_F(PrintOutput, ALineLandsWhereTheMappingPutsIt)
{
    // 100 mm at 1:1 and 400 dpi: 1574.8 pixels from the paper's corner.
    // (On a screen of 400 dots an inch a pen's dot is a dot of the page.)
    x->crt_dpi = 400;
    line(0, 0, 100000, 0);
    platform::ImageDC band(4676, 1102, 400);
    ASSERT_EQ(print_drawing_on_dc(z, &band, 0, 0, 4676, 3306, 4676, 3306, 400, 1, 0, 0), 1);
    EXPECT_EQ(run_of_row(band, 0), std::make_pair(0, 1574));
    EXPECT_EQ(run_of_row(band, 1).first, -1);
}

TEST_F(PrintOutput, OriginModesPlaceTheOrigin)
{
    // A short cross at the print origin (0, 0).
    line(-1000, 0, 1000, 0);
    line(0, -1000, 0, 1000);
    struct Case {
        int mode;
        int cx, cy;
    } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 500, 300}};
    for (const Case& c : cases) {
        x->v2_genten = c.mode;
        platform::ImageDC page(1000, 600, 254);
        // 100 x 60 mm at 254 dpi, printable area 10 pixels in.
        print_drawing_on_dc(z, &page, c.mode == 1 ? 10 : 0, c.mode == 1 ? 10 : 0, 1000, 600, 1000, 600, 254, 1, 0, 0);
        EXPECT_TRUE(dark(at(page, c.cx + 3, c.cy))) << c.mode;
        EXPECT_TRUE(dark(at(page, c.cx, c.cy + 3))) << c.mode;
        EXPECT_FALSE(dark(at(page, c.cx + 30, c.cy + 30))) << c.mode;
        EXPECT_EQ(x->v2_genten, c.mode);
    }
    // Mode 0 with a printable area 10 pixels in: the origin is the paper's
    // corner, so the cross lies 10 pixels up and left of the area.
    x->v2_genten = 0;
    line(2000, 2000, 3000, 2000);  // 2 mm from the origin: 20 pixels
    platform::ImageDC area(980, 580, 254);
    print_drawing_on_dc(z, &area, 10, 10, 1000, 600, 980, 580, 254, 1, 0, 0);
    EXPECT_TRUE(dark(at(area, 15, 10)));
    EXPECT_FALSE(dark(at(area, 15, 12)));
}

TEST_F(PrintOutput, TheWholeSheetWhenThePrintableAreaIsWidened)
{
    line(90000, 50000, 99000, 50000);  // 90..99 mm on a 100 mm sheet
    x->able_paper_size_sw = 0;
    platform::ImageDC page(1000, 600, 254);
    print_drawing_on_dc(z, &page, 0, 0, 1000, 600, 800, 600, 254, 1, 0, 0);
    EXPECT_FALSE(dark(at(page, 950, 500)));
    x->able_paper_size_sw = 1;
    platform::ImageDC sheet(1000, 600, 254);
    print_drawing_on_dc(z, &sheet, 0, 0, 1000, 600, 800, 600, 254, 1, 0, 0);
    EXPECT_TRUE(dark(at(sheet, 950, 500)));
}

TEST_F(PrintOutput, APrintLeavesTheDrawingAndTheHostAsTheyWere)
{
    line(0, 0, 50000, 30000);
    line(0, 0, 30000, 50000, 5);
    z->lock_layer[5] = 1;
    z->disp_layer[0] = 1;
    x->print_bairitu_sw = 2;
    x->print_date_sw = 1;
    x->print_file_name_sw = 1;
    const std::string dump = drawing_dump(z);
    std::vector<std::uint8_t> before(reinterpret_cast<std::uint8_t*>(z), reinterpret_cast<std::uint8_t*>(z) + sizeof *z);
    std::vector<std::uint8_t> host(reinterpret_cast<std::uint8_t*>(x), reinterpret_cast<std::uint8_t*>(x) + sizeof *x);
    std::vector<int32_t> words(static_cast<std::size_t>(z->mat) + 1);
    std::memcpy(words.data(), z->slot_array[1], words.size() * sizeof(int32_t));
    platform::ImageDC page(800, 600, 100);
    print_drawing_on_dc(z, &page, 0, 0, 800, 600, 800, 600, 100, 1, 0, 0);
    EXPECT_EQ(drawing_dump(z), dump);
    EXPECT_EQ(std::memcmp(words.data(), z->slot_array[1], words.size() * sizeof(int32_t)), 0);
    // Field by field: only the pen cache, the layer-existence table, the
    // search filter and the display's working values may differ.
    const auto* now = reinterpret_cast<const std::uint8_t*>(z);
    auto same = [&](const void* field, std::size_t size) {
        const std::size_t off = static_cast<const std::uint8_t*>(field) - now;
        return std::memcmp(before.data() + off, now + off, size) == 0;
    };
    EXPECT_TRUE(same(&z->pen_color, sizeof z->pen_color));
    EXPECT_TRUE(same(&z->pen_width, sizeof z->pen_width));
    EXPECT_TRUE(same(&z->disp_layer, sizeof z->disp_layer));
    EXPECT_TRUE(same(&z->lock_layer, sizeof z->lock_layer));
    EXPECT_TRUE(same(&z->disp_bscale, sizeof z->disp_bscale));
    EXPECT_TRUE(same(&z->dvxmin, sizeof(double) * 4));
    EXPECT_TRUE(same(&z->dwxmin, sizeof(double) * 4));
    EXPECT_TRUE(same(&z->print_scale, sizeof z->print_scale));
    EXPECT_TRUE(same(&z->header_values, sizeof z->header_values));
    EXPECT_TRUE(same(&z->print_device, sizeof z->print_device));
    EXPECT_TRUE(same(&z->arc_polyline_sw, sizeof z->arc_polyline_sw));
    EXPECT_TRUE(same(&z->back_color, sizeof z->back_color));
    EXPECT_TRUE(same(&z->real_draw, sizeof z->real_draw));
    EXPECT_TRUE(same(&z->text_orgin_disp_sw, sizeof z->text_orgin_disp_sw));
    EXPECT_TRUE(same(&z->ank_font_name, sizeof z->ank_font_name));
    EXPECT_TRUE(same(&z->pen_bold, sizeof z->pen_bold));
    EXPECT_TRUE(same(&z->mau, sizeof z->mau * 2));
    // The date service keeps the day it answered (today).
    const std::size_t today = reinterpret_cast<const std::uint8_t*>(&x->today) - reinterpret_cast<const std::uint8_t*>(x);
    std::memcpy(host.data() + today, x->today, sizeof x->today);
    for (std::size_t i = 0; i < sizeof *x; ++i)
        if (host[i] != reinterpret_cast<const std::uint8_t*>(x)[i]) ADD_FAILURE() << "host byte " << i;
    EXPECT_EQ(host_current_drawing(), z);
}

TEST_F(PrintOutput, LockedLayersAbsentGreyOrBlack)
{
    line(0, 10000, 50000, 10000, 4);  // row 39 at 100 dpi
    z->lock_layer[4] = 1;
    z->lock_layer_color = 0x808080;
    std::uint32_t seen[3];
    for (int mode = 0; mode < 3; ++mode) {
        x->print_lock_sw = mode;
        platform::ImageDC page(400, 100, 100);
        print_drawing_on_dc(z, &page, 0, 0, 400, 100, 400, 100, 100, 1, 0, 0);
        seen[mode] = at(page, 100, 39);
    }
    EXPECT_EQ(seen[0], 0xFFFFFFu);
    EXPECT_EQ(seen[1], 0x808080u);
    EXPECT_EQ(seen[2], 0x000000u);
    EXPECT_EQ(z->lock_layer[4], 1);
}

TEST_F(PrintOutput, TheLightestHalftoneLeavesAWhiteGrid)
{
    // A filled page: a thick black block from a line of pen 15 width.
    x->bmp_diza_sw = 2;
    x->bmp_diza_akaruku = 3;
    platform::ImageDC page(20, 20, 100);
    page.fill(0x000000);
    print_drawing_on_dc(z, &page, 0, 0, 20, 20, 20, 20, 100, 1, 0, 0);
    EXPECT_EQ(at(page, 0, 0), 0xFFFFFFu);
    EXPECT_EQ(at(page, 4, 7), 0xFFFFFFu);  // even row
    EXPECT_EQ(at(page, 6, 1), 0xFFFFFFu);  // even column
    EXPECT_EQ(at(page, 5, 7), 0x000000u);
}

TEST_F(PrintOutput, HeaderTextsStackInTheirCorners)
{
    z->print_scale = 50;
    z->plot_scale = 1;
    std::snprintf(z->file_path, sizeof z->file_path, "C:\\work\\a.gyw");
    x->print_date_sw = 1;
    x->print_file_name_sw = 1;
    x->print_date_height = 2;
    x->print_file_name_height = 3;
    const HeaderCorners c{0, 0, 1000, 800};
    struct Case {
        int date_pos, file_pos;
        double date_y, file_y;
        int date_align, file_align;
    } cases[] = {
        {0, 0, 0, 100, 8, 8},      // date on top, the file name below it
        {2, 2, 650, 800, 0, 0},    // file name at the bottom, the date above
        {1, 3, 0, 800, 10, 2},
    };
    for (const Case& k : cases) {
        x->print_date_pos = k.date_pos;
        x->print_file_name_pos = k.file_pos;
        const auto t = print_header_texts(z, x, c);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].y, k.date_y) << k.date_pos;
        EXPECT_EQ(t[1].y, k.file_y) << k.file_pos;
        EXPECT_EQ(t[0].alignment, k.date_align);
        EXPECT_EQ(t[1].alignment, k.file_align);
        EXPECT_EQ(t[0].height, 100);
        EXPECT_EQ(t[1].height, 150);
    }
    EXPECT_EQ(print_header_texts(z, x, c)[1].text, shell_shown_path("C:\\work\\a.gyw") + " (S:1/50)");
    z->print_scale = 33.5;
    EXPECT_EQ(print_file_name_text(z), shell_shown_path("C:\\work\\a.gyw") + " (S:1/33.5)");
    // Without the date the file name keeps the corner.
    x->print_date_sw = 0;
    x->print_date_pos = x->print_file_name_pos = 0;
    EXPECT_EQ(print_header_texts(z, x, c)[0].y, 0);
    // Inward: moved by offset x scale.
    x->print_date_offset_sw = 1;
    x->print_date_offset_x = 2;
    x->print_date_offset_y = 1;
    x->print_file_name_pos = 3;
    const auto in = print_header_texts(z, x, c);
    EXPECT_EQ(in[0].x, 1000 - 67);
    EXPECT_EQ(in[0].y, 800 - 33.5);
    // The name line: company, section and "No Name" by default.
    x->print_file_name_sw = 0;
    x->print_gakusei_sw = 1;
    char* saved[3] = {x->user_info[0], x->user_info[1], x->user_info[2]};
    x->user_info[0] = x->user_info[1] = x->user_info[2] = nullptr;
    EXPECT_EQ(print_header_texts(z, x, c)[0].text, "  No Name");
    for (int i = 0; i < 3; ++i) x->user_info[i] = saved[i];
}

TEST_F(PrintOutput, AHeaderTextIsDrawnInItsCornerAndStyleZeroComesBack)
{
    z->plot_scale = 1;
    z->print_scale = 1;
    std::snprintf(z->file_path, sizeof z->file_path, "C:\\a.gyw");
    x->print_file_name_sw = 1;
    x->print_file_name_height = 5;
    const std::string face(z->ank_font_name[0]);
    const int bold = z->pen_bold[0];
    for (int pos = 0; pos < 4; ++pos) {
        x->print_file_name_pos = pos;
        platform::ImageDC page(2000, 300, 254);  // 200 x 30 mm
        print_drawing_on_dc(z, &page, 0, 0, 2000, 300, 2000, 300, 254, 1, 0, 0);
        int count[4] = {};
        for (int py = 0; py < 300; ++py)
            for (int px = 0; px < 2000; ++px)
                if (dark(at(page, px, py))) ++count[(py < 150 ? 0 : 2) + (px < 1000 ? 0 : 1)];
        for (int q = 0; q < 4; ++q) {
            if (q == pos) EXPECT_GT(count[q], 20) << pos;
            else EXPECT_EQ(count[q], 0) << pos << " quarter " << q;
        }
    }
    EXPECT_EQ(face, z->ank_font_name[0]);
    EXPECT_EQ(bold, z->pen_bold[0]);
}

TEST_F(PrintOutput, HeaderTextsOnlyInTheBandOfTheirCorner)
{
    EXPECT_TRUE(print_header_in_band(0, 0, 3));
    EXPECT_FALSE(print_header_in_band(0, 2, 3));
    EXPECT_TRUE(print_header_in_band(2, 2, 3));
    EXPECT_FALSE(print_header_in_band(2, 0, 3));
    EXPECT_FALSE(print_header_in_band(3, 1, 3));
    EXPECT_TRUE(print_header_in_band(3, 0, 1));
    EXPECT_TRUE(print_header_in_band(1, 0, 1));
}

TEST_F(PrintOutput, ThePrinterGetsThePrintableAreaInBands)
{
    platform::RecordingPrintBackend printer;
    // A4 at 300 dpi with a 5 mm (59 pixel) margin.
    printer.page_geometry = {2480, 3508, 59, 59, 2362, 3390, 300};
    platform::ImageDC overlay(2362, 3390, 300);
    printer.overlay_dc = &overlay;
    platform::set_print_backend(&printer);
    line(0, 0, 100000, 0);  // 100 mm along the paper's top edge
    x->print_date_sw = 1;
    x->print_date_pos = 2;
    HostDC dc = print_job_begin("a");
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(printer.dialogs, 1);
    print_page(dc, z);
    print_job_end();
    ASSERT_EQ(printer.pages, std::vector<int>{1});
    ASSERT_EQ(printer.bands.size(), 2u);  // 8,006,180 pixels
    EXPECT_EQ(printer.bands[0].x, 59);
    EXPECT_EQ(printer.bands[0].y, 59);
    EXPECT_EQ(printer.bands[1].y, 59 + 1695);
    EXPECT_EQ(printer.bands[0].height + printer.bands[1].height, 3390);
    // The line lies on the paper's top edge, outside the printable area.
    for (int px = 0; px < 2480; ++px) EXPECT_FALSE(dark(printer.pixel(0, px, 59))) << px;
    // The date in the bottom band only.
    int top = 0, bottom = 0;
    for (const auto& b : printer.bands)
        for (std::uint32_t p : b.pixels) (b.y == 59 ? top : bottom) += dark(p) ? 1 : 0;
    EXPECT_EQ(top, 0);
    EXPECT_GT(bottom, 0);
    EXPECT_EQ(x->print_date_sw, 1);
}

TEST_F(PrintOutput, TheDialogsCancelPrintsNothing)
{
    platform::RecordingPrintBackend printer;
    printer.page_geometry = {100, 100, 0, 0, 100, 100, 100};
    printer.queue_dialog_answer(false);
    platform::set_print_backend(&printer);
    EXPECT_EQ(print_job_begin("a"), nullptr);
    EXPECT_FALSE(print_job_open());
    EXPECT_TRUE(printer.documents.empty());
    // A second job while one is open is refused with the warning sound.
    ASSERT_NE(print_job_begin("b"), nullptr);
    EXPECT_EQ(print_job_begin("c"), nullptr);
    EXPECT_EQ(sounds().warnings, 1);
    print_job_end();
    EXPECT_EQ(printer.documents, std::vector<std::string>{"b"});
}

TEST_F(PrintOutput, TurnedPrintingPrintsATurnedCopy)
{
    // 10..60 mm right of the origin, 20 mm down: turned by -90 degrees the
    // line runs down the page 20 mm left of the paper's right edge.
    line(10000, 20000, 60000, 20000);
    x->print_rotate_sw = 1;
    const std::string dump = drawing_dump(z);
    std::vector<int32_t> words(z->slot_array[1], z->slot_array[1] + z->mat + 1);
    platform::ImageDC page(1000, 700, 254);  // 100 x 70 mm at 254 dpi: 10 pixels a millimetre
    print_drawing_on_dc(z, &page, 0, 0, 1000, 700, 1000, 700, 254, 1, 0, 0);
    EXPECT_TRUE(dark(at(page, 800, 150)));
    EXPECT_TRUE(dark(at(page, 800, 590)));
    EXPECT_FALSE(dark(at(page, 800, 90)));
    EXPECT_FALSE(dark(at(page, 800, 610)));
    EXPECT_FALSE(dark(at(page, 300, 200)));  // nothing where the unturned line lies
    EXPECT_EQ(drawing_dump(z), dump);
    EXPECT_TRUE(std::equal(words.begin(), words.end(), z->slot_array[1]));
    EXPECT_EQ(x->print_rotate_sw, 1);
}

TEST_F(PrintOutput, PagesOfAJob)
{
    platform::RecordingPrintBackend printer;
    printer.page_geometry = {100, 100, 0, 0, 100, 100, 100};
    platform::set_print_backend(&printer);
    HostDC dc = print_job_begin_with("pages", false);
    EXPECT_EQ(printer.direct_choices, 1);
    print_page(dc, z);
    print_page(dc, z);  // a plug-in's second page
    print_job_start_page();
    print_job_end_page();  // an empty page
    print_job_start_page();
    print_page(dc, z);
    print_job_end_page();
    print_job_end();
    EXPECT_EQ(printer.pages, std::vector<int>{4});
}

}  // namespace

namespace {

TEST_F(PrintOutput, CoordinatesAtTheEndsOfTheRangePrintWithoutHarm)
{
    line(-2147483647.0, -2147483647.0, 2147483647.0, 2147483647.0);
    line(-2147483647.0, 0, 2147483647.0, 0);
    const std::string dump = drawing_dump(z);
    platform::ImageDC page(400, 300, 100);
    EXPECT_EQ(print_drawing_on_dc(z, &page, 0, 0, 400, 300, 400, 300, 100, 1, 0, 0), 1);
    EXPECT_TRUE(dark(at(page, 100, 0)));  // the horizontal line along the top edge
    x->print_bairitu_sw = 2;              // fitted: a scale far beyond any paper
    EXPECT_EQ(print_drawing_on_dc(z, &page, 0, 0, 400, 300, 400, 300, 100, 1, 0, 0), 1);
    EXPECT_EQ(drawing_dump(z), dump);
}

}  // namespace
