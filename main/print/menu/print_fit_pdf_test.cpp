// A fitted PDF (J38: ＰＤＦ出力, 自動ﾌｨｯﾄ, 印刷実行 clicked on the menu)
// read back by poppler: every line of the drawing is on the page, in black
// and at least as wide as a pixel of the screen, also the lines on the
// drawing's extents.  Skipped when poppler-utils are missing.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cmake/test_needs.h"
#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/print/output/print_install.h"
#include "main/print/output/print_jobs.h"
#include "main/print/output/print_pdf_test_support.h"
#include "platform/files/win_paths.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "platform/system/printing.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;

using FitPage = print_pdf_test::Ppm;

// A line of the drawing in stored units.
struct FitLine {
    double x1, y1, x2, y2;
};

class PrintFitPdf : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        print_fill_slots(host_xproc());
        print_register_commands();
        char templ[] = "/tmp/qv_fit_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir = templ;
        xtov_new(z);
        // A new drawing: 1/1000 mm a unit, 1:100, pens in dots.
        z->plot_scale = 0.001;
        z->print_scale = 100;
        x->pdf_output_sw = 0;
        x->print_bairitu_sw = 0;
        x->print_rotate_sw = 0;
        x->v2_genten = 0;
        x->able_paper_size_sw = 0;
        x->pdf_dpi = 400;
        x->paper_width2 = 297;
        x->prev_paper_tate = 0;
        x->print_date_sw = x->print_file_name_sw = x->print_gakusei_sw = 0;
        const std::string path = platform::to_stored_path(dir + "/plan.gyw");
        std::snprintf(z->file_path, sizeof z->file_path, "%s", path.c_str());
        platform::set_file_dialog_backend(&dialogs);
        platform::set_message_box_backend(&boxes_shown);
    }
    void TearDown() override
    {
        if (print_job_open()) print_job_end();
        x->pdf_output_sw = 0;
        x->print_bairitu_sw = 0;
        platform::set_file_dialog_backend(nullptr);
        platform::set_message_box_backend(nullptr);
        std::system(("rm -rf " + dir).c_str());
        CommandTest::TearDown();
    }
    void click_cell(double column, double row)
    {
        const auto p = panel_cell(25, column, row, 0, 0, 50);
        s.click(p.x, p.y);
    }
    void add(const FitLine& l)
    {
        xtov_set_line(z, nullptr, 0, 0, l.x1, l.y1, l.x2, l.y2, 0, 1, 1, 1);
        lines.push_back(l);
    }
    void add_box(double x1, double y1, double x2, double y2)
    {
        add({x1, y1, x2, y1});
        add({x2, y1, x2, y2});
        add({x2, y2, x1, y2});
        add({x1, y2, x1, y1});
    }
    // J38 as a user clicks it: ＰＤＦ出力 on, 自動ﾌｨｯﾄ, 印刷実行, the
    // proposed file saved.
    std::string print_fitted(const std::string& name)
    {
        const std::string file = dir + "/" + name + ".pdf";
        dialogs.queue_choice({platform::to_stored_path(file)});
        click_cell(5, 3);   // ＰＤＦ出力
        click_cell(20, 7);  // 自動ﾌｨｯﾄ
        click_cell(5, 1);   // 印刷実行
        run(38);
        EXPECT_EQ(x->pdf_output_sw, 1);
        EXPECT_EQ(x->print_bairitu_sw, 2);
        EXPECT_TRUE(boxes_shown.shown.empty());
        return file;
    }
    // The page rendered by poppler at a resolution.
    FitPage render(const std::string& file, int dpi)
    {
        const std::string base = file.substr(0, file.size() - 4) + "_" + std::to_string(dpi);
        const std::string cmd = "pdftoppm -r " + std::to_string(dpi) + " " + file + " " + base + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        return print_pdf_test::read_ppm(base + "-1.ppm");
    }
    // Checks that every line shows dark along its whole length (no sample
    // lighter than `darkest_grey` and at least `min_rows` pixels across
    // darker than half grey), and that the ink keeps off the edges of the
    // page.  The lines are found through the ink's box: the drawing's
    // extents fill it at one scale.
    void expect_every_line(const FitPage& page, int dpi, int darkest_grey, int min_rows)
    {
        ASSERT_GT(page.width, 100) << "no page at " << dpi << " dpi";
        int left = page.width, top = page.height, right = -1, bottom = -1;
        for (int py = 0; py < page.height; ++py)
            for (int px = 0; px < page.width; ++px)
                if (page.grey(px, py) < 128) {
                    left = std::min(left, px), right = std::max(right, px);
                    top = std::min(top, py), bottom = std::max(bottom, py);
                }
        ASSERT_GE(right, 0) << "a blank page at " << dpi << " dpi";
        // Off the edges: a printer or a reader that trims a pixel keeps it all.
        EXPECT_GE(left, 2) << dpi << " dpi";
        EXPECT_GE(top, 2) << dpi << " dpi";
        EXPECT_LE(right, page.width - 3) << dpi << " dpi";
        EXPECT_LE(bottom, page.height - 3) << dpi << " dpi";
        // A fit turns the drawing when its long side lies the other way
        // than the paper's: (x, y) goes to (-y, x), y growing downward.
        std::vector<FitLine> shown = lines;
        double wx = 0, wy = 0;
        for (const FitLine& l : lines)
            wx = std::max({wx, std::fabs(l.x1 - lines[0].x1), std::fabs(l.x2 - lines[0].x1)}),
            wy = std::max({wy, std::fabs(l.y1 - lines[0].y1), std::fabs(l.y2 - lines[0].y1)});
        if ((page.height > page.width) != (wy > wx))
            for (FitLine& l : shown) l = {-l.y1, l.x1, -l.y2, l.x2};
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (const FitLine& l : shown) {
            x0 = std::min({x0, l.x1, l.x2}), x1 = std::max({x1, l.x1, l.x2});
            y0 = std::min({y0, l.y1, l.y2}), y1 = std::max({y1, l.y1, l.y2});
        }
        // The ink's box is the extents' box grown by half a line width; the
        // longer side gives the scale.
        const double scale = x1 - x0 >= y1 - y0 ? (right - left) / (x1 - x0) : (bottom - top) / (y1 - y0);
        const double cx = (left + right) / 2.0 - (x0 + x1) / 2.0 * scale;
        const double cy = (top + bottom) / 2.0 - (y0 + y1) / 2.0 * scale;
        for (const FitLine& l : shown) {
            int missing = 0, thin = 0;
            const int samples = 40;
            for (int k = 1; k < samples; ++k) {
                const double t = static_cast<double>(k) / samples;
                const int px = static_cast<int>(std::lround(cx + (l.x1 + (l.x2 - l.x1) * t) * scale));
                const int py = static_cast<int>(std::lround(cy + (l.y1 + (l.y2 - l.y1) * t) * scale));
                const bool across_y = std::fabs(l.y2 - l.y1) < std::fabs(l.x2 - l.x1);
                int darkest = 255, rows = 0;
                for (int d = -8; d <= 8; ++d) {
                    const int qx = across_y ? px : px + d, qy = across_y ? py + d : py;
                    if (qx < 0 || qy < 0 || qx >= page.width || qy >= page.height) continue;
                    darkest = std::min(darkest, page.grey(qx, qy));
                    rows += page.grey(qx, qy) < 128 ? 1 : 0;
                }
                if (darkest > darkest_grey) ++missing;
                if (rows < min_rows) ++thin;
            }
            EXPECT_EQ(missing, 0) << "line (" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") at " << dpi
                                  << " dpi";
            EXPECT_EQ(thin, 0) << "line (" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ") at " << dpi
                               << " dpi";
        }
    }
    void expect_fitted(const std::string& name)
    {
        if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
            QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing: the PDF was not read back";
        const std::string file = print_fitted(name);
        ASSERT_EQ(access(file.c_str(), F_OK), 0);
        // A screen pixel (100 dots an inch) is 1.5 pixels at 150 dpi, drawn
        // as one black or two dark grey pixels, and 4 at 400 dpi (the page's
        // picture is a few dots smaller than the paper, so 3 whole pixels).
        expect_every_line(render(file, 150), 150, 127, 1);
        expect_every_line(render(file, 400), 400, 31, 3);
    }

    std::vector<FitLine> lines;
    std::string dir;
    platform::RecordingFileDialog dialogs;
    platform::RecordingMessageBox boxes_shown;
};

// PLINE *0,0 *10000,0 *10000,5000 *0,5000 *0,0 (y grows downward in stored
// units).
TEST_F(PrintFitPdf, ARectangleShowsAllFourSides)
{
    add_box(0, 0, 10000000, -5000000);
    expect_fitted("rectangle");
}

// On portrait paper the fit turns the rectangle by 90 degrees.
TEST_F(PrintFitPdf, ARectangleTurnedOntoPortraitPaperShowsAllFourSides)
{
    x->prev_paper_tate = 1;
    add_box(0, 0, 10000000, -5000000);
    expect_fitted("portrait");
}

TEST_F(PrintFitPdf, OneLineAloneIsPrinted)
{
    add({0, 0, 5000000, 0});
    expect_fitted("line");
}

// The plan of the first hour: outer walls 10 m by 7 m, rooms, a door
// swing's leaf, a column and a dimension line below the walls.
TEST_F(PrintFitPdf, TheFirstHoursPlanKeepsItsLineAtTenMetres)
{
    add_box(0, 0, 10000000, -7000000);
    add({4000000, 0, 4000000, -7000000});
    add({4000000, -3500000, 10000000, -3500000});
    add({1000000, -1000000, 2500000, -1000000});
    add({0, 1000000, 10000000, 1000000});
    add({0, 800000, 0, 1200000});
    add({10000000, 800000, 10000000, 1200000});
    add_box(6000000, -5000000, 6600000, -5600000);
    expect_fitted("plan");
}

}  // namespace
