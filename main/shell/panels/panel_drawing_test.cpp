#include "main/shell/panels/panels_test_support.h"

#include <cstdio>
#include <string>

#include "main/base/host_strings.h"
#include "main/host/view/dc_fill.h"

namespace panels_test {
namespace {

using PanelDrawing = PanelSession;

int count_in(platform::DeviceContext* dc, uint32_t color, int l, int t, int r, int b)
{
    int n = 0;
    for (int yy = t; yy < b; ++yy)
        for (int xx = l; xx < r; ++xx) n += (dc->get_pixel(xx, yy) & 0xFFFFFF) == color;
    return n;
}

TEST_F(PanelDrawing, ValueFieldClampsAndWritesBack)
{
    begin();
    double v = 7.5;
    panel_add_control(0, 0, 9, 11, -1, nullptr, 2, 0, 0, 5, nullptr, nullptr, &v, nullptr, nullptr, 0,
                      -1, 0, 0, 0);
    panel_redraw_all();
    EXPECT_EQ(v, 5);
    // Sunken: the shadow colour on the top edge, the face inside, some text.
    EXPECT_EQ(panel_pixel(5, 1), kShadow);
    EXPECT_GT(count_in(bar->image->dc, 0xFFFFFF, 2, 2, 118, 22), 0);
}

// A number field with an integer format ("%5d", as the selection numbers
// have) shows the number as that format gives it: drawn like the same text
// in a text field, not as a cut "1.000000".
TEST_F(PanelDrawing, IntegerFormatsShowTheWholeNumber)
{
    for (const char* format : {"%5d", "%-4ld", "G%3i"}) {
        SCOPED_TRACE(format);
        begin();
        int group = 12;
        char text[16];
        std::snprintf(text, sizeof text, std::string(format).find('l') != std::string::npos ? "%-4d" : format, 12);
        char* shown = host_string_assign(nullptr, text, nullptr, 0);
        panel_add_control(0, 0, 4, 11, -1, format, 5, 0, 1, 32000, &group, nullptr, nullptr, nullptr, nullptr, 0,
                          -1, 0, 0, 0);
        panel_add_control(1, 0, 4, 11, -1, nullptr, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, &shown, 0,
                          -1, 0, 0, 0);
        panel_redraw_all();
        int different = 0;
        for (int yy = 0; yy < 24; ++yy)
            for (int xx = 0; xx < 60; ++xx)
                different += bar->image->dc->get_pixel(xx, yy) != bar->image->dc->get_pixel(xx, yy + 24);
        EXPECT_EQ(different, 0);
        EXPECT_GT(count_in(bar->image->dc, 0xFFFFFF, 2, 2, 58, 22), 0);  // some text
        panel_clear_controls();
        host_string_free(shown);
    }
}

TEST_F(PanelDrawing, ChoiceIndexWrapsToTheOtherEnd)
{
    begin();
    char* entries[8] = {};
    for (int i = 0; i < 8; ++i) entries[i] = host_string_assign(nullptr, std::string(1, 'a' + i).c_str(), nullptr, 0);
    for (auto [start, shown] : {std::pair{9, 2}, std::pair{1, 6}, std::pair{4, 4}}) {
        int v = start;
        panel_clear_controls();
        panel_add_control(0, 0, 5, 14, 0, nullptr, 6, 0, 2, 6, &v, nullptr, nullptr, nullptr, entries,
                          0, -1, 0, 0, 0);
        panel_redraw_all();
        EXPECT_EQ(v, shown) << start;
    }
    for (char* e : entries) host_string_free(e);
}

TEST_F(PanelDrawing, UnknownTypesDrawNothingButCopyTheirCell)
{
    begin();
    int v = 1;
    panel_add_control(0, 0, 3, 101, 1, "x", 1, 0, 0, 9, &v, nullptr, nullptr, nullptr, nullptr, 0, -1,
                      0, 0, 0);
    panel_redraw_all();
    EXPECT_EQ(count_in(bar->image->dc, kBack, 0, 0, 48, 24), 48 * 24);
    EXPECT_EQ(screen_pixel(102 + 5, 52 + 5), kBack);
}

// Two sets of controls on the same cells, one greyed after the other was
// made active: the greyed one blanks only what no active control covers.
TEST_F(PanelDrawing, GreyingAControlKeepsTheActiveOnesOnItsCells)
{
    struct Case {
        const char* what;
        int greyed_style;  // the greyed control: a check box, or a row's invisible push button
        int greyed_last;   // its last column
    } cases[] = {{"check box on the option button", 1, 5}, {"invisible row button", 99, 11}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        begin();
        int option = 0, check = 0;
        panel_add_control(0, 0, 5, 8, 1, "A", 1, 0, 0, 0, &option, nullptr, nullptr, nullptr, nullptr, 1, -1,
                          0, 0, 0);
        if (k.greyed_style == 99) {
            panel_add_control(0, 0, k.greyed_last, 15, 99, nullptr, -1, 1, 0, 0, &check, nullptr, nullptr,
                              nullptr, nullptr, 2, -1, 0, 0, 0);
        } else {
            panel_add_control(0, 0, k.greyed_last, 6, 0, "B", 0, 0, 0, 1, &check, nullptr, nullptr, nullptr,
                              nullptr, 2, -1, 0, 0, 0);
        }
        panel_redraw_all();
        panel_enable_controls(1, 2);
        panel_disable_controls(2, 2);
        // The option button's face, in the bitmap and on the screen.
        EXPECT_EQ(count_in(bar->image->dc, kBack, 2, 2, 70, 22), 0);
        EXPECT_EQ(panel_pixel(40, 4), kFace);
        EXPECT_EQ(screen_pixel(102 + 40, 52 + 4), kFace);
        // Beyond it the greyed control's own cells are blank.
        if (k.greyed_last > 5) {
            EXPECT_EQ(count_in(bar->image->dc, kBack, 72, 0, 144, 24), 72 * 24);
            EXPECT_EQ(screen_pixel(102 + 100, 52 + 10), kBack);
        }
        panel_reset();
        panel_clear_controls();
    }
}

// A set of controls greyed on cells of its own (the erase command's cut-out
// choices while another selection type is chosen) shows greyed: labels in
// the shadow colour, never in the text colour, and not blanked; made active
// it shows its labels in the text colour again.
TEST_F(PanelDrawing, GreyedControlsOnTheirOwnCellsShowGreyed)
{
    begin();
    int type = 0, shape = 0, keep = 0;
    panel_add_control(0, 0, 3, 8, 1, "A", 9, 0, 0, 0, &type, nullptr, nullptr, nullptr, nullptr, 701, -1, 0, 0, 0);
    panel_add_control(0, 5, 8, 8, 1, "B", 0, 0, 0, 0, &shape, nullptr, nullptr, nullptr, nullptr, 702, -1, 0, 0,
                      0);
    panel_add_control(0, 9, 12, 8, 1, "C", 1, 0, 0, 0, &shape, nullptr, nullptr, nullptr, nullptr, 702, -1, 0, 0,
                      0);
    panel_add_control(0, 19, 22, 6, 1, "D", 0, 0, 0, 1, &keep, nullptr, nullptr, nullptr, nullptr, 702, -1, 0, 0,
                      0);
    // The label parts of the cells, inside their edges.
    struct Cell {
        const char* what;
        int left, right;
    } cells[] = {{"selected option", 62, 106}, {"other option", 110, 154}, {"check box label", 254, 274}};
    for (int mode : {0, 2}) {
        SCOPED_TRACE(mode == 0 ? "greyed before the panel is drawn" : "greyed on the drawn panel");
        panel_enable_controls(702, 2);
        panel_disable_controls(702, mode);
        if (mode == 0) panel_redraw_all();
        for (const Cell& c : cells) {
            SCOPED_TRACE(c.what);
            EXPECT_LT(count_in(bar->image->dc, kBack, c.left, 4, c.right, 20), (c.right - c.left) * 16);
            EXPECT_GT(count_in(bar->image->dc, kShadow, c.left, 4, c.right, 20), 0);
            EXPECT_EQ(count_in(bar->image->dc, 0xFFFFFF, c.left, 4, c.right, 20), 0);
        }
        EXPECT_NE(screen_pixel(102 + 80, 52 + 10), kBack);
    }
    panel_enable_controls(702, 2);
    EXPECT_GT(count_in(bar->image->dc, 0xFFFFFF, 110, 4, 154, 20), 0);
}

TEST_F(PanelDrawing, ButtonCheckBoxShowsPressedUnless98)
{
    begin();
    int v = 1;
    panel_add_control(0, 0, 5, 6, 1, "A", 1, 0, 0, 1, &v, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    panel_add_control(1, 0, 5, 6, 1, "A", 98, 0, 0, 1, &v, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    panel_redraw_all();
    EXPECT_EQ(panel_pixel(30, 12), kSelectedFace);
    EXPECT_EQ(panel_pixel(30, 24 + 12), kFace);
    EXPECT_EQ(panel_pixel(1, 24 + 1), kLight);  // raised: light top-left edge (inset by one)
}

TEST_F(PanelDrawing, DoubleUnderscoreSplitsLines)
{
    begin(3);
    panel_add_control(0, 0, 10, 15, 98, "AB__CD", -1, 0, 0, 0, nullptr, nullptr, nullptr, nullptr,
                      nullptr, 0, 0, 0, 132, 72);
    panel_redraw_all();
    // Text pixels in the upper and the lower half of the cell.
    EXPECT_GT(count_in(bar->image->dc, 0xFFFFFF, 1, 1, 131, 30), 0);
    EXPECT_GT(count_in(bar->image->dc, 0xFFFFFF, 1, 30, 131, 60), 0);
}

TEST_F(PanelDrawing, LineStyleSampleCutsItsGaps)
{
    begin();
    platform::DeviceContext* dc = bar->image->dc;
    dc_fill_rect(dc, 0, 0, 40, 24, 0);
    draw_line_style_sample(dc, 2, 0, 0, 26, 10, 0xFFFFFF, 0x000000, 98);
    std::string row;
    for (int k = 0; k < 24; ++k) row += (dc->get_pixel(1 + k, 4) & 0xFFFFFF) == 0xFFFFFF ? '#' : '.';
    EXPECT_EQ(row, "####....####....####....");
}

TEST_F(PanelDrawing, BoundRefreshSkipsPushButtonsAndStepLabels)
{
    begin();
    int v = 0;
    panel_add_control(0, 0, 3, 15, 1, "P", -1, 1, 0, 0, &v, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    panel_add_control(0, 4, 7, 1, 1, "S", 1, 0, 0, 5, &v, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    panel_add_control(0, 8, 11, 8, 1, "O", 0, 0, 0, 0, &v, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    panel_add_control(0, 12, 15, 6, 1, "C", 1, 0, 0, 1, &v, nullptr, nullptr, nullptr, nullptr, 0, -1, 0, 0, 0);
    EXPECT_EQ(panel_refresh_bound_controls(&v, nullptr, nullptr), 4);
    EXPECT_EQ(panel_pixel(20, 12), kBack);      // push button not drawn
    EXPECT_EQ(panel_pixel(68, 12), kBack);      // step label not drawn
    EXPECT_EQ(panel_pixel(100, 3), kSelectedFace);  // option for 0 drawn pressed
    EXPECT_NE(panel_pixel(150, 12), kBack);     // check box drawn
}

}  // namespace
}  // namespace panels_test
