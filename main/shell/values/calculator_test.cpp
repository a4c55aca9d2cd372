#include "main/shell/values/calculator.h"

#include <algorithm>
#include <cstdlib>

#include "main/drawlib/store/drawing_store.h"
#include "main/files/format/drawing_file_dispatch.h"
#include "main/host/view/float_bar.h"
#include "main/shell/panels/panels_test_support.h"
#include "main/shell/widgets/widgets.h"
#include "platform/text/cp932.h"

namespace panels_test {
namespace {

// A tiny layout at one unit per millimetre (16 units a text line of 24
// pixels, so 1.5 pixels a unit): a body of 160 x 128 units, the display
// along the top, and keys 1, /, 3, =, C of 32 x 32 below it; two keys
// (codes 5 and 6) overlap at the right.
class Calculator : public PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        path = s.install().scratch.path() + "/calc.gyw";
        ZumenHandle h = ymor_open();
        ZumenRecord* d = ymor_lock(h);
        d->plot_scale = 1.0;
        box(d, 200, 0, 0, 0, 160, 128);
        key(d, 1, 0, 0, 160, 32, "40 -1");
        key(d, 2, 0, 32, 32, 64, "1 1");
        key(d, 3, 32, 32, 64, 64, "14 1");
        key(d, 4, 64, 32, 96, 64, "3 1");
        key(d, 5, 96, 32, 128, 64, "20 1");
        key(d, 6, 0, 64, 32, 96, "30 1");
        key(d, 7, 96, 64, 160, 96, "5 1");
        key(d, 8, 128, 64, 160, 96, "6 1");
        EXPECT_EQ(xtov_write(d, path.c_str(), 0, 0), 1);
        ymor_unlock(h);
        ymor_close(h);
    }
    static void box(ZumenRecord* d, int layer, int group, double x1, double y1, double x2, double y2)
    {
        xtov_set_line(d, nullptr, 0, 0, x1, y1, x2, y1, layer, group, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, x2, y1, x2, y2, layer, group, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, x2, y2, x1, y2, layer, group, 1, 1);
        xtov_set_line(d, nullptr, 0, 0, x1, y2, x1, y1, layer, group, 1, 1);
    }
    static void key(ZumenRecord* d, int group, double x1, double y1, double x2, double y2, const char* text)
    {
        box(d, 199, group, x1, y1, x2, y2);
        xtov_set_text(d, nullptr, 0, 0, text, 5, x1 + 2, y1 + 2, 3, 3, 0, 0, 0, 0, 199, group, 1, 1);
    }
    // Clicks the key whose layout rectangle starts at (ux, uy), with the
    // calculator's bottom-left corner at (kX, kY).
    void press(double ux, double uy, int button = 1)
    {
        const int height = static_cast<int>(128 * 1.5) + 1;
        s.input().click(kX + (ux + 8) * 1.5, kY - height + (uy + 8) * 1.5, button);
    }
    double run(double start) { return calculator_run(start, path.c_str(), kX, kY); }

    static constexpr int kX = 20, kY = 400;
    std::string path;
};

TEST_F(Calculator, OneThirdAndASecondEqualsEnds)
{
    press(0, 32);
    press(32, 32);
    press(64, 32);
    press(96, 32);
    press(96, 32);
    // The display shows one third in shortest form, which is the result.
    EXPECT_NEAR(run(7), 1.0 / 3.0, 1e-14);
    EXPECT_EQ(widget_list_count(), 0);
    EXPECT_EQ(x->button_control_x0, 0);
}

TEST_F(Calculator, EqualsOnAnEmptyDisplayShowsTheStart)
{
    press(96, 32);
    press(96, 32);
    EXPECT_EQ(run(2.5), 2.5);
}

TEST_F(Calculator, ClicksOutsideEndIt)
{
    press(0, 32);
    s.right_click(600, 20);
    EXPECT_EQ(run(4), 4);
    press(0, 32);
    press(0, 32);
    s.click(600, 20);
    EXPECT_EQ(run(4), 11);
}

TEST_F(Calculator, OverlappingKeysGoToTheHigherGroup)
{
    press(140 - 8, 72);  // inside both 7 (code 5) and 8 (code 6)
    s.click(600, 20);
    EXPECT_EQ(run(0), 6);
}

TEST_F(Calculator, MissingLayoutSaysSoAndLeavesNoWidgets)
{
    EXPECT_EQ(calculator_run(3, (path + ".none").c_str(), kX, kY), 3);
    EXPECT_EQ(widget_list_count(), 0);
    ASSERT_EQ(s.install().messages.shown.size(), 1u);
    EXPECT_NE(s.install().messages.shown[0].text.find(platform::utf8_to_cp932("がありません。")),
              std::string::npos);
    EXPECT_EQ(s.install().messages.shown[0].caption, platform::utf8_to_cp932("電卓"));
}

TEST_F(Calculator, AvoidsTheInformationSheet)
{
    FloatBar* sheet = x->infosheet_bar;
    ASSERT_NE(sheet, nullptr);
    sheet->x = 0;
    sheet->y = 150;
    sheet->width = 400;
    sheet->height = 100;
    // Look at the place while the calculator waits for its first input.
    static int placed_top = -1;
    placed_top = -1;
    host_xproc()->prompt_wait_confirm = [](const char*) {
        placed_top = host_xval()->button_control_y0;
        host_xval()->cursor_x = 600;
        host_xval()->cursor_y = 20;
        host_xval()->input_result = 2;
        return 0;
    };
    run(0);
    EXPECT_EQ(placed_top, 250);
    EXPECT_EQ(x->button_control_y0, 0);  // put back afterwards
}

TEST_F(Calculator, ShippedLayoutHasItsKeys)
{
    const std::string shipped = std::string(QV_SOURCE_DIR) + "/data/system/STD_SYS/dentaku.gyw";
    std::vector<Widget*> widgets;
    ASSERT_EQ(calculator_load_layout(shipped.c_str(), widgets), 1);
    ASSERT_EQ(widgets.size(), 22u);  // the picture, the display and 20 keys
    EXPECT_EQ(widgets[0]->key_code, 31999);
    EXPECT_EQ(widgets[1]->key_code, 40);
    std::vector<int> codes;
    for (size_t i = 2; i < widgets.size(); ++i) codes.push_back(widgets[i]->key_code);
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 30, 31, 51, 52}));
    EXPECT_GT(widgets[0]->width, 200);
    for (Widget* w : widgets) widget_unlink(w);
}

}  // namespace
}  // namespace panels_test
