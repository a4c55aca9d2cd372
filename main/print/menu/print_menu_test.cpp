// The print menu J38 driven by scripted clicks, its tab's scale rules, the
// preview (slot 536) and the help toggle J69.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "cmake/test_needs.h"
#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/drawing_store.h"
#include "main/host/view/offscreen_bitmap.h"
#include "main/print/menu/print_menu.h"
#include "main/print/menu/print_menu_pages.h"
#include "main/print/menu/print_preview.h"
#include "main/print/menu/print_tab.h"
#include "main/print/output/print_install.h"
#include "main/print/output/print_jobs.h"
#include "platform/files/win_paths.h"
#include "platform/system/file_dialog.h"
#include "platform/system/message_box.h"
#include "platform/system/printing.h"
#include "platform/text/cp932.h"

namespace {

using commands_test::CommandTest;
using commands_test::panel_cell;
using commands_test::sounds;

// The fixture gives the tests a drawing holding one line, host fields with known values, and
// recording backends in place of the printer, the file dialog and the message box. A test queues
// its clicks first and then calls run, which plays them against the command, so the order of the
// queued clicks is the script of the session.
class PrintMenu : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        print_fill_slots(host_xproc());
        print_register_commands();
        char templ[] = "/tmp/qv_menu_XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        // Set after the assertion, so dir stays empty when no folder could be made.
        dir = templ;
        xtov_new(z);
        z->plot_scale = 0.001;
        z->print_scale = 1;
        x->pdf_output_sw = 0;
        x->print_bairitu_sw = 0;
        x->print_rotate_sw = 0;
        x->pdf_dpi = 100;
        x->paper_width2 = 297;
        x->prev_paper_tate = 0;
        x->print_date_sw = x->print_file_name_sw = x->print_gakusei_sw = 0;
        // With plot_scale 0.001 and print_scale 1 a millimetre on paper is 1 / 0.001 = 1000 stored
        // units, so this line runs 100 mm across and 50 mm down.
        xtov_set_line(z, nullptr, 0, 0, 0, 0, 100000, 50000, 0, 1, 1, 1);
        printer.page_geometry = {827, 1169, 0, 0, 827, 1169, 100};
        platform::set_print_backend(&printer);
        platform::set_file_dialog_backend(&dialogs);
        platform::set_message_box_backend(&boxes_shown);
    }
    void TearDown() override
    {
        // A job still open after a failed test is ended while the recording printer is still
        // installed; once the backend is taken away the job would have nothing to end on.
        if (print_job_open()) print_job_end();
        x->pdf_output_sw = 0;
        platform::set_print_backend(nullptr);
        platform::set_file_dialog_backend(nullptr);
        platform::set_message_box_backend(nullptr);
        // The hook is a global, so a page installed by one test would otherwise answer in the next
        // one.
        print_menu_pen_page = nullptr;
        std::system(("rm -rf " + dir).c_str());
        CommandTest::TearDown();
    }
    // A cell of the menu's panel (25 rows, 50 columns).
    void click_cell(double column, double row)
    {
        // Column and row are counted as the tab lays out its controls: (5, 1) falls on the button
        // that spans columns 1 to 11 of row 1.
        const auto p = panel_cell(25, column, row, 0, 0, 50);
        s.click(p.x, p.y);
    }
    std::string dir;
    platform::RecordingPrintBackend printer;
    platform::RecordingFileDialog dialogs;
    platform::RecordingMessageBox boxes_shown;
};

TEST_F(PrintMenu, AnUntitledDrawingGoesBackToThePanel)
{
    // An empty path is what makes the drawing untitled. Printing then returns to the panel without
    // a dialog, and the right click queued below is needed to leave it.
    z->file_path[0] = '\0';
    click_cell(5, 1);  // 印刷実行
    s.right_click();
    run(38);
    EXPECT_TRUE(printer.documents.empty());
    EXPECT_EQ(printer.dialogs, 0);
}

TEST_F(PrintMenu, PrintsTheDrawingOnThePrinter)
{
    const std::string path = platform::to_stored_path(dir + "/a.gyw");
    std::snprintf(z->file_path, sizeof z->file_path, "%s", path.c_str());
    // No right click follows, because a finished print ends the command; only a print that fell
    // back to the panel needs one.
    click_cell(5, 1);
    run(38);
    EXPECT_EQ(printer.dialogs, 1);
    // Printed into a file (a machine without a printer), the page would go
    // beside the drawing.
    EXPECT_EQ(printer.proposed, std::vector<std::string>{dir + "/a.pdf"});
    // The document takes the file's name without folder and extension: "/a.gyw" becomes "a".
    ASSERT_EQ(printer.documents, std::vector<std::string>{"a"});
    EXPECT_EQ(printer.pages, std::vector<int>{1});
    EXPECT_FALSE(printer.bands.empty());
    EXPECT_FALSE(print_job_open());
}

TEST_F(PrintMenu, APdfIsProposedBesideTheDrawingAndWrittenWhereChosen)
{
    const std::string path = platform::to_stored_path(dir + "/a.gyw");
    std::snprintf(z->file_path, sizeof z->file_path, "%s", path.c_str());
    x->pdf_output_sw = 1;
    // The chosen folder differs from the drawing's own, so the checks below can tell the chosen
    // path from the proposed one.
    ASSERT_EQ(mkdir((dir + "/out").c_str(), 0755), 0);
    dialogs.queue_choice({platform::to_stored_path(dir + "/out/b.pdf")});
    click_cell(5, 1);
    run(38);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].mode, platform::FileDialogMode::Save);
    EXPECT_EQ(dialogs.shown[0].name, "a.pdf");
    EXPECT_EQ(dialogs.shown[0].folder, dir);
    EXPECT_EQ(access((dir + "/out/b.pdf").c_str(), F_OK), 0);
    // The proposal must not be written as well: a.pdf beside the drawing would mean that the
    // user's choice was ignored.
    EXPECT_NE(access((dir + "/a.pdf").c_str(), F_OK), 0);
    // pdfinfo is optional on the test machine. Without it the page count is skipped, and the test
    // reports this at its end, after the other checks have run.
    const bool pdfinfo = std::system("command -v pdfinfo >/dev/null 2>&1") == 0;
    if (pdfinfo) {
        FILE* p = popen(("pdfinfo " + dir + "/out/b.pdf").c_str(), "r");
        char buf[4096] = {};
        // One byte less than the buffer is read, which leaves the zero that ends the string.
        fread(buf, 1, sizeof buf - 1, p);
        pclose(p);
        EXPECT_NE(std::string(buf).find("Pages:           1"), std::string::npos) << buf;
    }
    // Cancelled: back to the panel, nothing written.
    dialogs.queue_cancel();
    // The second run gets a right click, since a cancelled dialog leads back to the panel instead
    // of ending the command.
    click_cell(5, 1);
    s.right_click();
    run(38);
    EXPECT_NE(access((dir + "/a.pdf").c_str(), F_OK), 0);
    if (!pdfinfo) QV_TEST_MISSING(QvTestNeed::package) << "poppler-utils missing: the PDF's pages were not counted";
}

TEST_F(PrintMenu, ALongChosenFolderIsTakenWholeOrRefused)
{
    const std::string path = platform::to_stored_path(dir + "/a.gyw");
    std::snprintf(z->file_path, sizeof z->file_path, "%s", path.c_str());
    x->pdf_output_sw = 1;
    // A folder of about 600 bytes: longer than a path part, shorter than the
    // output folder field.
    std::string deep = dir;
    // Three levels of 190 letters and a slash add 573 bytes to the 19 of the temporary folder, 592
    // in all. Each level stays below the usual limit of 255 bytes for one name, so mkdir accepts
    // it.
    for (int i = 0; i < 3; ++i) {
        deep += "/" + std::string(190, static_cast<char>('p' + i));
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    ASSERT_GT(deep.size(), 560u);
    dialogs.queue_choice({platform::to_stored_path(deep + "/long.pdf")});
    click_cell(5, 1);
    run(38);
    EXPECT_EQ(access((deep + "/long.pdf").c_str(), F_OK), 0);
    EXPECT_TRUE(boxes_shown.shown.empty());
    // Longer than the field: refused with a message, back to the panel.
    for (int i = 0; i < 2; ++i) {
        // Two more levels bring the folder to 592 + 382 = 974 bytes.
        deep += "/" + std::string(190, static_cast<char>('s' + i));
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    dialogs.queue_choice({platform::to_stored_path(deep + "/longer.pdf")});
    click_cell(5, 1);
    s.right_click();
    run(38);
    EXPECT_NE(access((deep + "/longer.pdf").c_str(), F_OK), 0);
    // Exactly one box: the earlier run with the shorter folder must not have shown any.
    ASSERT_EQ(boxes_shown.shown.size(), 1u);
    EXPECT_EQ(boxes_shown.shown[0].text, platform::utf8_to_cp932("保存先のパスが長すぎます。"));
}

TEST_F(PrintMenu, TheOriginChangeTakesTheUnsnappedClick)
{
    click_cell(5, 13);  // 原点変更
    // The point is deliberately an odd one. It must arrive in the plotter origin unchanged, as 123
    // and 77, and not moved to a nearby grid or drawing point.
    s.click(123, 77);
    // After the origin is set the menu shows its panel again, so the session still has to be left.
    s.right_click();
    run(38);
    EXPECT_EQ(zumen_plotter_origin(z)[0], 123);
    EXPECT_EQ(zumen_plotter_origin(z)[1], 77);
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(PrintMenu, TheDpiButtonsAndTheTabKey)
{
    // The dpi buttons are greyed while PDF output is off, so the switch must be on before the
    // click.
    x->pdf_output_sw = 1;
    click_cell(10, 4);  // 400
    s.right_click();
    run(38);
    EXPECT_EQ(x->pdf_dpi, 400);
    // The menu stores the tab it was left on; the first tab counts as 0.
    EXPECT_EQ(main_setting("C38", "c38tag", -1), 0);
}

TEST_F(PrintMenu, TheSecondTabRunsItsPageOrSaysItIsNotThereYet)
{
    // The texts of the message line while the menu waits.
    static std::vector<std::string> prompts;
    // The replacement below is a lambda without captures, as a plain function pointer requires, so
    // what it shares with the test has to be static. Statics outlive the test, hence the clear
    // before use when the test is repeated in one process.
    static void (*wait)() = nullptr;
    prompts.clear();
    wait = host_xproc()->host_wait_input;
    host_xproc()->host_wait_input = [] {
        prompts.push_back(xval_text(host_xval()->prompt_text));
        // The original wait still runs after the text is noted, or the queued clicks would never
        // be delivered.
        wait();
    };
    click_cell(20, 0);  // 線の設定
    s.right_click();
    run(38);
    // Restored before the expectations, so the second run below is not recorded.
    host_xproc()->host_wait_input = wait;
    EXPECT_NE(std::find(prompts.begin(), prompts.end(), platform::utf8_to_cp932("この機能はまだ使用できません")),
              prompts.end());
    static int ran = 0;
    ran = 0;
    print_menu_pen_page = [](int* tab) {
        ++ran;
        EXPECT_EQ(*tab, 1);
        return 0;
    };
    run(38);  // the menu opens on the tab it was left on
    EXPECT_EQ(ran, 1);
}

// A drawing drawn up and to the right from its origin, at 1:100 on A4: with
// "用紙左上" the paper hangs below the origin and holds none of it, and the
// tab says so while it waits; with the print origin at the drawing's
// top-left corner all of it is on the paper.
TEST_F(PrintMenu, ATabWhosePaperMissesTheDrawingSaysSo)
{
    xtov_new(z);
    // At 1/100 a millimetre of paper is 100 / 0.001 = 100,000 stored units, so the rectangle below
    // measures 100 by 50 mm. Its y values run from -5,000,000 to 0, that is upward from the
    // origin.
    z->plot_scale = 0.001;
    z->print_scale = 100;
    x->v2_genten = 0;
    for (const auto& l : {std::array<double, 4>{0, 0, 10000000, 0}, {10000000, 0, 10000000, -5000000},
                          {10000000, -5000000, 0, -5000000}, {0, -5000000, 0, 0}})
        xtov_set_line(z, nullptr, 0, 0, l[0], l[1], l[2], l[3], 0, 1, 1, 1);
    // The landscape A4 paper then covers y from 0 to 21,000,000 and the drawing y from -5,000,000
    // to 0. They share an edge but no area, which gives 0.
    zumen_plotter_origin(z)[0] = zumen_plotter_origin(z)[1] = 0;
    EXPECT_EQ(print_tab_share_on_paper(100), 0);
    static std::vector<std::string> prompts;
    static int (*wait)() = nullptr;
    prompts.clear();
    wait = host_xproc()->host_wait_input_loop;
    host_xproc()->host_wait_input_loop = [] {
        prompts.push_back(platform::cp932_to_utf8(xval_text(host_xval()->prompt_text)));
        return wait();
    };
    s.right_click();
    run(38);
    host_xproc()->host_wait_input_loop = wait;
    ASSERT_FALSE(prompts.empty());
    // The first wait must already carry the hint; it is set after the panel is drawn and before
    // input is read.
    EXPECT_NE(prompts.front().find("図面の大部分が用紙の外です"), std::string::npos) << prompts.front();
    EXPECT_EQ(xval_text(x->prompt_text), "");  // gone with the tab
    // Moving the origin up by the drawing's height makes the paper start at the drawing's top
    // edge, so both directions overlap in full.
    zumen_plotter_origin(z)[1] = -5000000;
    EXPECT_EQ(print_tab_share_on_paper(100), 1);
    // 用紙中心 with the origin half the paper's width (148.5 mm, 14,850,000
    // units) right of the drawing's middle: its right half is on the paper.
    x->v2_genten = 2;
    // The paper's left edge is 19,850,000 - 14,850,000 = 5,000,000, the middle of a drawing that
    // is 10,000,000 wide. Its height is covered entirely, so the share is 0.5.
    zumen_plotter_origin(z)[0] = 5000000 + 14850000;
    zumen_plotter_origin(z)[1] = -2500000;
    EXPECT_NEAR(print_tab_share_on_paper(100), 0.5, 1e-9);
}

// The preview of a fitted print (some 12 dots an inch) shows all four
// sides of a rectangle, the right one too.
TEST_F(PrintMenu, ThePreviewOfAFittedRectangleShowsEverySide)
{
    xtov_new(z);
    z->plot_scale = 0.001;
    z->print_scale = 100;
    // Automatic fit. The rectangle is twice as wide as it is high and the page only about 1.41
    // times, so the width limits the scale and the drawing fills most of the page across.
    x->print_bairitu_sw = 2;
    for (const auto& l : {std::array<double, 4>{0, 0, 10000000, 0}, {10000000, 0, 10000000, -5000000},
                          {10000000, -5000000, 0, -5000000}, {0, -5000000, 0, 0}})
        xtov_set_line(z, nullptr, 0, 0, l[0], l[1], l[2], l[3], 0, 1, 1, 1);
    OffscreenBitmap* b = offscreen_create(nullptr, 200, 100, 0, OFFSCREEN_SAME_SIZE);
    ASSERT_EQ(host_xproc()->render_print_preview(b, 297, 2), 1);
    // Ink is whatever is neither the white of the page nor the grey around it, so pens of other
    // colours count too.
    auto ink = [&](int px, int py) {
        const uint32_t c = b->bitmap->pixels()[py * 200 + px] & 0xFFFFFF;
        return c != 0xFFFFFFu && c != 0x808080u;
    };
    // The bounds start inside out. With no ink at all right - left stays at -201 and the assertion
    // below stops the test before pixels are read with those bounds.
    int left = 200, right = -1, top = 100, bottom = -1;
    for (int py = 0; py < 100; ++py)
        for (int px = 0; px < 200; ++px)
            if (ink(px, py)) left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = std::max(bottom, py);
    ASSERT_GT(right - left, 100);
    ASSERT_GT(bottom - top, 40);
    int on_left = 0, on_right = 0, on_top = 0, on_bottom = 0;
    for (int py = top; py <= bottom; ++py) on_left += ink(left, py), on_right += ink(right, py);
    for (int px = left; px <= right; ++px) on_top += ink(px, top), on_bottom += ink(px, bottom);
    // Three quarters of a side is enough, which leaves room for gaps at the corners and for
    // rounding, while a lost side would count little more than the ends of its two neighbours.
    EXPECT_GT(on_left, (bottom - top) * 3 / 4);
    EXPECT_GT(on_right, (bottom - top) * 3 / 4);
    EXPECT_GT(on_top, (right - left) * 3 / 4);
    EXPECT_GT(on_bottom, (right - left) * 3 / 4);
    offscreen_free(b);
    x->print_bairitu_sw = 0;
}

TEST_F(PrintMenu, PapersAndScalesKeepInStep)
{
    PrintTabScales s;
    s.drawing_scale = 100;
    // 420 / 840 gives the magnification 0.5, and a 1/100 drawing then prints at 100 / 0.5 = 200.
    // Typing 50 as the print scale works backwards: 100 / 50 = 2.
    print_tab_papers_changed(s, 840, 420);
    EXPECT_EQ(s.magnification, 0.5);
    EXPECT_EQ(s.print_scale, 200);
    s.print_scale = 50;
    print_tab_print_scale_typed(s);
    EXPECT_EQ(s.magnification, 2);
    EXPECT_EQ(print_paper_long_side(2, 0), 840);
    EXPECT_EQ(print_paper_long_side(12, 0), 1028);
    // Code 0 is the free size, which hands back the length it was given.
    EXPECT_EQ(print_paper_long_side(0, 777), 777);
    EXPECT_EQ(print_paper_name(5), "A4");
    EXPECT_EQ(print_paper_name(20), "B9");
    EXPECT_EQ(print_paper_name(0), "Free");
}

TEST_F(PrintMenu, ThePreviewIsAWhitePageWithMarginsOnGrey)
{
    // A landscape page 200 wide would be 141.4 high and overflow the 100 rows, so the height
    // decides: 141.4 by 100. The long side over 297 / 25.4 inches gives 12.1 dots an inch, and 5
    // mm of that are 2.4 pixels.
    const PreviewPage p = print_preview_page(200, 100, 297, 2);
    EXPECT_NEAR(p.width, 141.4, 0.1);
    EXPECT_EQ(p.height, 100);
    EXPECT_NEAR(p.dpi, 12.1, 0.05);
    EXPECT_NEAR(p.margin, 2.4, 0.05);
    OffscreenBitmap* b = offscreen_create(nullptr, 200, 100, 0, OFFSCREEN_SAME_SIZE);
    int32_t widths[16];
    // Rendering changes the drawing's pens for a while; the copy proves that they are put back.
    std::memcpy(widths, z->pen_width, sizeof widths);
    x->changed_flag = 0;
    z->edit_flag = 0;
    EXPECT_EQ(host_xproc()->render_print_preview(b, 297, 2), 1);
    EXPECT_EQ(std::memcmp(widths, z->pen_width, sizeof widths), 0);
    EXPECT_EQ(x->changed_flag, 0);  // a preview changes nothing
    EXPECT_EQ(z->edit_flag, 0);
    auto px = [&](int x, int y) { return b->bitmap->pixels()[y * 200 + x] & 0xFFFFFF; };
    // Column 170 lies right of the page, which ends near 141. The next two pixels lie on the page
    // in its bottom left and top right margins.
    EXPECT_EQ(px(170, 50), 0x808080u);
    EXPECT_EQ(px(1, 99), 0xFFFFFFu);
    EXPECT_EQ(px(140, 1), 0xFFFFFFu);
    // The line from the print origin runs inside the margins.
    bool drawn = false;
    // At 12.1 dots an inch the line of 100 by 50 mm takes about 48 by 24 pixels, which this region
    // holds.
    for (int y = 3; y < 40; ++y)
        for (int x = 3; x < 60; ++x) drawn = drawn || px(x, y) != 0xFFFFFFu;
    EXPECT_TRUE(drawn);
    offscreen_free(b);
}

TEST_F(PrintMenu, TheHelpToggle)
{
    s.click(10, 10);
    run(69);
    EXPECT_EQ(x->help_mode, 1);
    s.right_click();
    run(69);
    EXPECT_EQ(x->help_mode, 0);
}

}  // namespace

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/print/menu/paper_placement.h"

namespace {

TEST_F(PrintMenu, PaperPlacementGeometry)
{
    // The unit is 100 / 0.001 = 100,000 per millimetre: 420 mm become 42,000,000, and the short
    // side is that over the square root of 2.
    const PaperPlacement a3 = paper_placement(420, 100, 0.001, 1, 0, 0, 5);
    EXPECT_EQ(a3.width, 42000000);
    EXPECT_NEAR(a3.height, 29698485, 0.5);
    EXPECT_EQ(a3.click_dx, 0);
    // The corner argument follows the number keys: 8 gives no offset from the top left corner
    // here, and 2 gives the full width and height.
    const PaperPlacement top_left = paper_placement(420, 100, 0.001, 1, 0, 1, 8);
    EXPECT_EQ(top_left.click_dx, 0);
    EXPECT_EQ(top_left.click_dy, 0);
    const PaperPlacement bottom_right = paper_placement(420, 100, 0.001, 1, 0, 1, 2);
    EXPECT_EQ(bottom_right.click_dx, a3.width);
    EXPECT_EQ(bottom_right.click_dy, a3.height);
    const PaperPlacement inside = paper_placement(420, 100, 0.001, 1, 1, 0, 5);
    EXPECT_EQ(inside.origin_dx, 500000);  // 5 mm x S
    EXPECT_EQ(inside.click_dx, 500000);
    const PaperPlacement portrait = paper_placement(420, 100, 0.001, 0, 2, 0, 5);
    EXPECT_EQ(portrait.height, 42000000);
    // With the centre as origin the offset is half the paper, measured along the short side
    // because the paper stands upright.
    EXPECT_EQ(portrait.origin_dx, portrait.width / 2);
}

TEST_F(PrintMenu, PaperPlacementDrawsTheFrameAndSetsTheOrigin)
{
    xtov_new(z);
    z->plot_scale = 1;
    z->print_scale = 1;
    // The command reads these choices from the settings at its start, so they must be written
    // before it runs.
    write_main_setting("C67", "c67_pnum", "8");  // A7: 105 mm
    write_main_setting("C67", "c67_pmode", "1");
    write_main_setting("C67", "pgen_link", "1");
    write_main_setting("C67", "print_link", "0");
    write_main_setting("C67", "line_make", "1");
    write_main_setting("C67", "haichi_genten_sw", "0");
    x->v2_genten = 1;  // "左上内側": the click is 5 mm inside the corner
    s.click(620, 470);  // outside the panel: place
    s.click(100, 50);
    run(67);
    const std::string dump = drawing_dump(z);
    // One stored unit is one millimetre here. The click at (100, 50) lies 5 inside the corner, so
    // the frame starts at (95, 45), ends at 95 + 105 = 200, and goes down 105 / 1.414 = 74.2 to
    // 119.
    EXPECT_NE(dump.find("(95,45)-(200,45)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("(95,119)-(95,45)"), std::string::npos) << dump;
    // With pgen_link set the clicked point itself becomes the print origin, not the corner of the
    // frame.
    EXPECT_EQ(zumen_plotter_origin(z)[0], 100);
    EXPECT_EQ(zumen_plotter_origin(z)[1], 50);
    EXPECT_EQ(x->changed_flag, 1);
    // A right click in the panel places nothing.
    xtov_new(z);
    z->plot_scale = 1;
    s.right_click();
    run(67);
    EXPECT_EQ(drawing_dump(z), "");
}

}  // namespace

#include "main/drawlib/store/scratch_drawings.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/fileops/jumps/jump_go_to.h"
#include "main/fileops/jumps/jump_list.h"
#include "main/print/output/continuous_print.h"
#include "main/commands/exchange/jump_list_print.h"

namespace {

TEST_F(PrintMenu, ContinuousPrintingRunsTheFixFilesOfTheJumpList)
{
    // The list belongs to the host, so it is kept and put back before the test's own list is
    // freed.
    JumpList* old_list = x->jump_list;
    JumpList* list = x->jump_list = jump_list_new();
    jump_list_set_files_printer(print_file_list);
    for (const char* name : {"p1.gyw", "p2.gyw", "p3.gyw"}) {
        // A lease for each file: it ends with the loop's turn, and the file on disk is what the
        // printing reads later.
        ScratchDrawingLease lease;
        lease.get()->plot_scale = 0.001;
        lease.get()->print_scale = 1;
        xtov_set_line(lease.get(), nullptr, 0, 0, 0, 0, 20000, 0, 0, 1, 1, 1);
        ASSERT_EQ(xtov_write(lease.get(), platform::to_stored_path(dir + "/" + name).c_str(), 0, 0), 1);
        JumpListEntry& e = list->entries[list->count++];
        e.folder = platform::to_stored_path(dir + "/");
        e.name = name;
        // p2 is the file without the FIX mark, so two of the three are printed, as two pages of
        // one document.
        e.fix = std::string(name) != "p2.gyw" ? 1 : 0;
    }
    const std::string before = drawing_dump(z);
    click_cell(19, 1);  // 連続印刷
    s.click(300, 300);  // yes, print them
    run(38);
    EXPECT_EQ(printer.documents.size(), 1u);
    EXPECT_EQ(printer.pages, std::vector<int>{2});
    // The files are loaded and printed without touching the drawing that is open.
    EXPECT_EQ(drawing_dump(z), before);
    // Anything but a left click goes back to the panel.
    click_cell(19, 1);
    // The first right click declines the question, the second one leaves the panel.
    s.right_click();
    s.right_click();
    run(38);
    EXPECT_EQ(printer.documents.size(), 1u);
    jump_list_set_files_printer(nullptr);
    x->jump_list = old_list;
    jump_list_free(list);
}

}  // namespace

namespace {

TEST_F(PrintMenu, LookingAtThePreviewChangesNothing)
{
    x->changed_flag = 0;
    z->edit_flag = 0;
    const std::string before = drawing_dump(z);
    click_cell(27, 2);  // 予想図
    click_cell(36, 2);  // 縦
    s.right_click();
    run(38);
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_EQ(z->edit_flag, 0);
    EXPECT_EQ(drawing_dump(z), before);
    // The preview switch is a setting of the tab and survives it, although the drawing is left
    // untouched.
    EXPECT_EQ(main_setting("C38", "prev_sw", -1), 1);
}

}  // namespace

namespace {

TEST_F(PrintMenu, ADrawingScaleOfZeroKeepsTheTabOpen)
{
    // The first right click finds the scale at 0, so the loop sounds the warning and builds the
    // tab again. The second attempt types 50, and the same right click then leaves.
    z->print_scale = 100;
    click_cell(9, 8);  // 縮尺1/
    boxes.queue("0");
    s.right_click();   // refused: the warning sound, the tab stays
    click_cell(9, 8);
    boxes.queue("50");
    s.right_click();
    run(38);
    EXPECT_EQ(sounds().warnings, 1);
    EXPECT_EQ(z->print_scale, 50);
}

TEST_F(PrintMenu, TurningAndImagePrintingExcludeEachOther)
{
    // The second half depends on the first: it starts with the turn on and image printing off, the
    // state that the first run leaves behind.
    x->print_bmp_sw = 1;
    x->print_rotate_sw = 0;
    click_cell(3, 6);   // 90度回転 on: image printing off
    s.right_click();
    run(38);
    EXPECT_EQ(x->print_rotate_sw, 1);
    EXPECT_EQ(x->print_bmp_sw, 0);
    click_cell(3, 21);  // ｲﾒｰｼﾞ印刷 on: the turn off
    s.right_click();
    run(38);
    EXPECT_EQ(x->print_bmp_sw, 1);
    EXPECT_EQ(x->print_rotate_sw, 0);
}

}  // namespace

namespace {

TEST_F(PrintMenu, PluginsPrintAFileThroughTheView)
{
    const std::string path = platform::to_stored_path(dir + "/other.gyw");
    {
        // The lease ends with this block, before the view is asked to print the file.
        ScratchDrawingLease lease;
        lease.get()->plot_scale = 0.001;
        lease.get()->print_scale = 1;
        xtov_set_line(lease.get(), nullptr, 0, 0, 0, 0, 20000, 0, 0, 1, 1, 1);
        ASSERT_EQ(xtov_write(lease.get(), path.c_str(), 0, 0), 1);
    }
    x->pdf_output_sw = 1;  // the view prints on the printer all the same
    const std::string before = drawing_dump(z);
    EXPECT_EQ(host_xproc()->print_via_view(0, path.c_str()), 1);
    // With 0 as the first argument the printer is chosen without its dialog.
    EXPECT_EQ(printer.direct_choices, 1);
    EXPECT_EQ(printer.dialogs, 0);
    // The view names the document by the whole path, where the menu uses the bare name.
    EXPECT_EQ(printer.documents, std::vector<std::string>{path});
    EXPECT_EQ(printer.pages, std::vector<int>{1});
    EXPECT_EQ(x->pdf_output_sw, 1);
    EXPECT_EQ(drawing_dump(z), before);
    // With the dialog, and an empty name: the current drawing.
    EXPECT_EQ(host_xproc()->print_via_view(1, ""), 1);
    EXPECT_EQ(printer.dialogs, 1);
    EXPECT_EQ(x->print_text, nullptr);
    EXPECT_EQ(printer.documents.size(), 2u);
}

}  // namespace
