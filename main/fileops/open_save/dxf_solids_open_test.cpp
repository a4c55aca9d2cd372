// A DXF file with filled solids and traces opened with File > Open (the
// program's own DXF reader) shows them filled, as its DWG twin shows them.
#include <gtest/gtest.h>

#include <string>

#include "cmake/test_needs.h"
#include "cmake/test_dirs.h"
#include "main/drawlib/display/display.h"
#include "main/drawlib/display/view_window.h"
#include "main/drawlib/geometry/drawing_extents.h"
#include "main/fileops/open_save/open_save_test_support.h"
#include "platform/files/file_system.h"
#include "platform/gfx/image_dc.h"

namespace {

using files_test::FilesSession;

class DxfSolidsOpen : public FilesSession {};

TEST_F(DxfSolidsOpen, TheSolidAndTheTraceOfTheSampleShowFilled)
{
    std::string bytes;
    for (const char* up : {"/../shared", "/../../shared"})
        if (bytes.empty())
            platform::read_file(std::string(QV_SOURCE_DIR) + up + "/samples/dwg/r2000_entities-2d.dxf", bytes);
    if (bytes.empty()) QV_TEST_MISSING(QvTestNeed::samples) << "no DWG samples beside this checkout";
    platform::test::write_text(posix("solids.dxf"), bytes);
    x->dxf_extention_sw = 0;  // the program's own reader
    ASSERT_EQ(file_open_drawing(z, stored("solids.dxf").c_str(), 0, 0), 1);
    // Shown as the view shows it: fitted, black ground, fills on.
    platform::ImageDC dc(400, 300);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    xtov_gmxmn(z, 0, &x1, &y1, &x2, &y2);
    xtov_make_window_d(z, 5, x1, y1, x2, y2, 0, 0, 400, 300);
    z->back_color = 0;
    dc.fill(0);
    xtov_gdisp(z, &dc, 0, 13, 1);
    auto at = [&](double X, double Y) {
        const double u = X / z->plot_scale + z->gentenx, v = z->genteny - Y / z->plot_scale;
        return dc.get_pixel(xtov_fn_mcx(z, u), xtov_fn_mcy(z, v)) & 0xFFFFFF;
    };
    // Both lie on layer 0 in its colour 7, white.
    EXPECT_EQ(at(7.5, 2.5), 0xFFFFFFu);  // inside the parallelogram (7,1) (8,2) (8,4) (7,3)
    EXPECT_EQ(at(7.5, 2.0), 0xFFFFFFu);
    EXPECT_EQ(at(1.5, 5.5), 0xFFFFFFu);  // the middle of the bar
    EXPECT_EQ(at(7.2, 3.8), 0u);         // beside the parallelogram
    // One fill text each, also for the two arrowheads of the dimension.
    const std::string dump = drawing_dump(z);
    int texts = 0;
    for (std::size_t k = 0; (k = dump.find("\"&VOQ.RGB& 255,255,255\"", k)) != std::string::npos; ++k) ++texts;
    EXPECT_EQ(texts, 4) << dump;
}

}  // namespace
