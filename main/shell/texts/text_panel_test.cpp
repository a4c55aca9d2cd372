// The text panel in a scripted session: its cells clicked where it opens
// (12 x 24 pixel cells, top left at (102, 52)), the memories read back
// from the settings file of the running command.
#include "main/shell/texts/text_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/base/host_strings.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/settings/settings_cache.h"
#include "main/host/table/xval_fields.h"
#include "main/shell/panels/panels_test_support.h"
#include "main/shell/texts/text_param_keywords.h"
#include "main/shell/texts/text_param_set.h"
#include "platform/files/win_paths.h"
#include "platform/system/test_support.h"

namespace {

// Layout 2 (13 rows): reference 0, height 1, width 2, spacing 3, rotation
// 4, slant 5, lift 6, shift 7, vertical and origin 8-10, number format 11,
// memories 12.
constexpr int kVerticalRow = 8, kMemoryRow = 12;
constexpr double kOutsideX = 620, kOutsideY = 470;

// What the panel looked like at each of its waits.
struct Wait {
    int rows = 0;
    std::string controls;
    bool on_screen = false;
    int left = 0, top = 0;
};
std::vector<Wait> g_waits;
std::vector<bool> g_panel_on_screen_at_picks;
int (*g_real_confirm)(const char*) = nullptr;
void (*g_real_pick)() = nullptr;

class TextPanel : public panels_test::PanelSession {
protected:
    void SetUp() override
    {
        PanelSession::SetUp();
        ini = platform::to_stored_path(folder / "TEXTS.INI");
        xval_set_text(x->ini_path, ini);
        xval_set_text(x->command_name, "C251");
        z->plot_scale = 1;
        set = host_xproc()->textparam_new(nullptr);
        set->hreal = set->wreal = 5;
        g_waits.clear();
        g_panel_on_screen_at_picks.clear();
        Xproc* t = host_xproc();
        g_real_confirm = t->prompt_wait_confirm;
        t->prompt_wait_confirm = [](const char* text) {
            const Xval* xv = host_xval();
            g_waits.push_back({xv->panel_rows, dump(), xv->panel_bar->on_screen == 1, xv->panel_rect[0],
                               xv->panel_rect[1]});
            return g_real_confirm(text);
        };
        g_real_pick = t->host_pick_primitive;
        t->host_pick_primitive = [] {
            g_panel_on_screen_at_picks.push_back(host_xval()->panel_bar->on_screen == 1);
            g_real_pick();
        };
    }
    void TearDown() override
    {
        host_xproc()->textparam_free(set);
        PanelSession::TearDown();
    }
    // A click on the panel's cell (column, row) where it opens.
    void cell(double column, int row, int button = 1)
    {
        const double px = 102 + column * 12 + 6, py = 52 + row * 24 + 12;
        if (button == 1)
            s.click(px, py);
        else
            s.right_click(px, py);
    }
    int run(int layout = 2)
    {
        host_clear_exit_request();
        return host_xproc()->textparam_run_panel(set, layout, 100, 50);
    }
    // A number stored in the settings file, or `fallback`.
    double stored(const std::string& section, const char* key, double fallback = -999)
    {
        host_ini_cache_open(ini.c_str());
        const double v = host_ini_cache_read_double(key, nullptr, section.c_str(), fallback);
        host_ini_cache_close("");
        return v;
    }
    platform::test::ScratchFolder folder;
    std::string ini;
    TextParamSet* set = nullptr;
};

TEST_F(TextPanel, EachLayoutHasItsRows)
{
    struct Case {
        int layout, umode, rows;
        bool kinds, lift, format, selection;
    } cases[] = {
        {1, 0, 14, true, true, true, false},
        {2, 0, 13, false, true, true, false},
        {2, -2, 11, false, false, false, true},
        {3, 0, 11, false, false, false, true},
        {7, 0, 1, false, false, false, false},  // an unknown layout: an empty panel that still waits
    };
    for (const Case& c : cases) {
        set->umode = c.umode;
        g_waits.clear();
        s.right_click(kOutsideX, kOutsideY);
        EXPECT_EQ(run(c.layout), 1);
        ASSERT_EQ(g_waits.size(), 1u) << c.layout;
        const std::string& t = g_waits[0].controls;
        EXPECT_EQ(g_waits[0].rows, c.rows) << c.layout;
        EXPECT_EQ(t.find(" t8 s1 k0\n") != std::string::npos, c.kinds) << c.layout << "\n" << t;
        EXPECT_EQ(t.find(" k110103\n") != std::string::npos, c.format) << c.layout;
        EXPECT_EQ(t.find(" k350\n") != std::string::npos, c.layout == 1) << c.layout;
        EXPECT_EQ(t.find(" k110000\n") != std::string::npos, c.selection) << c.layout << "\n" << t;
        // Apply check boxes on the height row only where the layout has them.
        const int height_row = (c.selection ? 1 : 0) + (c.kinds ? 1 : 0) + 1;
        const bool check = t.find("1 r" + std::to_string(height_row) + " 0-1 t6 s1 k110104") != std::string::npos;
        EXPECT_EQ(check, c.selection) << c.layout << "\n" << t;
        // The origin grid starts below slant, and below lift and shift
        // where the layout has them.
        if (c.layout != 7) {
            const int grid_row = height_row + 5 + (c.lift ? 2 : 0);
            EXPECT_NE(t.find("1 r" + std::to_string(grid_row) + " 17-18 t8 s1 k110108"), std::string::npos)
                << c.layout << "\n" << t;
        }
    }
    // The fixed-text choice only in layout 3.
    g_waits.clear();
    s.right_click(kOutsideX, kOutsideY);
    run(3);
    EXPECT_NE(g_waits[0].controls.find("r8 2-13 t7 s1 k110104"), std::string::npos) << g_waits[0].controls;
}

TEST_F(TextPanel, VerticalTurnsTheTextBy270AndBack)
{
    struct Case {
        double column;  // "横" 8-9, "縦" 10-11
        double areal_before;
        double areal_after;
        int tateyoko;
    } cases[] = {
        {10.5, 0, 270, 1},
        {8.5, 270, 0, 0},
        {10.5, 120, 30, 1},  // 390 brought back into 0..360
    };
    for (const Case& c : cases) {
        set->areal = c.areal_before;
        set->tmode = 0;
        cell(c.column, kVerticalRow);
        s.click(kOutsideX, kOutsideY);
        run();
        EXPECT_DOUBLE_EQ(set->areal, c.areal_after) << c.column;
        EXPECT_DOUBLE_EQ(set->azumen, c.areal_after);
        EXPECT_EQ(set->tateyoko, c.tateyoko);
        EXPECT_EQ(set->tmode, 1);
        EXPECT_EQ(stored("C251-real-0", "areal"), c.areal_after);
    }
    // A click on the button already chosen turns nothing.
    set->tateyoko = 0;
    set->areal = 0;
    cell(8.5, kVerticalRow);
    s.click(kOutsideX, kOutsideY);
    run();
    EXPECT_DOUBLE_EQ(set->areal, 0);
}

TEST_F(TextPanel, ChoosingAMemoryStoresTheOneInUseAndLoadsTheChosen)
{
    for (bool stored_before : {false, true}) {
        if (stored_before)
            platform::test::write_text(folder / "TEXTS.INI", "[C251-real-3]\r\nhreal=7\r\nwreal=8\r\nkiroku_number=5\r\n");
        set->hreal = 12;
        set->kiroku_number = 0;
        cell(2 + 2 * 3 + 0.5, kMemoryRow);  // "３"
        s.right_click(kOutsideX, kOutsideY);
        run();
        EXPECT_EQ(stored("C251-real-0", "hreal"), 12) << stored_before;
        EXPECT_EQ(stored("C251-real-0", "kiroku_number"), 3);
        // A memory never stored gives the defaults.
        EXPECT_DOUBLE_EQ(set->hreal, stored_before ? 7 : 100);
        EXPECT_DOUBLE_EQ(set->wreal, stored_before ? 8 : 100);
        EXPECT_EQ(set->kiroku_number, 3);
        EXPECT_EQ(stored("C251-real-3", "hreal"), set->hreal);
        EXPECT_EQ(stored("C251-real-3", "kiroku_number"), 3);
    }
}

TEST_F(TextPanel, RecallRestoresWhatTheExtraMemoryKept)
{
    set->hreal = 12;
    set->kiroku_number = 2;
    cell(18.5, kMemoryRow);             // "Ｍ"
    cell(2 + 2 * 1 + 0.5, kMemoryRow);  // "１": the defaults of a new memory
    cell(20.5, kMemoryRow);             // "Ｒ"
    s.right_click(kOutsideX, kOutsideY);  // not answered: nothing recalled
    cell(20.5, kMemoryRow);
    s.click(kOutsideX, kOutsideY);        // answered
    s.click(kOutsideX, kOutsideY);        // leaves the panel
    run();
    EXPECT_EQ(stored("C251-real-8", "hreal"), 12);
    EXPECT_EQ(stored("C251-real-8", "kiroku_number"), 2);
    EXPECT_DOUBLE_EQ(set->hreal, 12);
    EXPECT_EQ(set->kiroku_number, 1);  // the memory in use stays
    EXPECT_EQ(stored("C251-real-1", "hreal"), 12);
    EXPECT_EQ(stored("C251-real-2", "hreal"), 12);
}

TEST_F(TextPanel, AZeroHeightIsRefusedByALeftClickAndMendedByTheRightButton)
{
    set->hreal = 0;
    s.click(kOutsideX, kOutsideY).right_click(kOutsideX, kOutsideY);
    run();
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(g_waits.size(), 2u);  // the panel stayed for a second input
    EXPECT_DOUBLE_EQ(set->hreal, 1);
    EXPECT_DOUBLE_EQ(set->wreal, 5);
    EXPECT_EQ(set->hzumen, 1);
    EXPECT_EQ(stored("C251-real-0", "hreal"), 1);
    EXPECT_EQ(x->panel_bar->shown, 0);
}

TEST_F(TextPanel, ReplaceAndEditGreyAllButKindModeAndOrigin)
{
    // Layout 1: write modes on row 11, "置換" on columns 5-9.
    set->kakutyou_sw = 1;
    cell(6, 11);
    cell(6, 11);  // the next input sees the greyed panel
    s.click(kOutsideX, kOutsideY);
    run(1);
    ASSERT_EQ(g_waits.size(), 3u);
    const std::string before = g_waits[0].controls, after = g_waits[1].controls;
    EXPECT_EQ(before.find("2 r"), std::string::npos) << before;  // all live
    EXPECT_EQ(set->replace, 1);
    std::string line;
    for (size_t at = 0, next; at < after.size(); at = next + 1) {
        next = after.find('\n', at);
        line = after.substr(at, next - at);
        const int key = std::stoi(line.substr(line.rfind('k') + 1));
        const bool live = key == 0 || key == 350;
        EXPECT_EQ(line[0], live ? '1' : '2') << line;
    }
}

TEST_F(TextPanel, AllOnAndAllOffSetTheNineApplyFlags)
{
    set->umode = -2;  // the form with apply check boxes
    cell(20.5, 1);    // all on
    s.click(kOutsideX, kOutsideY);
    run(2);
    for (int v : {set->hmode, set->wmode, set->dmode, set->amode, set->smode, set->umode, set->rmode, set->omode,
                  set->tmode})
        EXPECT_EQ(v, 1);
    cell(22.5, 1);  // all off
    s.click(kOutsideX, kOutsideY);
    run(3);
    for (int v : {set->hmode, set->wmode, set->dmode, set->amode, set->smode, set->umode, set->rmode, set->omode,
                  set->tmode})
        EXPECT_EQ(v, 0);
    // An origin button sets the origin's apply flag.
    cell(17.5 + 2, 7 + 1);  // row 2 of the grid, middle: code 5
    s.click(kOutsideX, kOutsideY);
    run(3);
    EXPECT_EQ(set->oreal, 5);
    EXPECT_EQ(set->omode, 1);
}

TEST_F(TextPanel, TheReferencePickHidesThePanelAndShowsItAtThePointer)
{
    // A vertical text: its angle already holds the vertical turn.
    const int text = xtov_set_text(z, nullptr, 0, 0, "AB", 5, 150, 100, 30, 40, 2, 270, 0, 256 + 5, 3, 4, 2, 1);
    ASSERT_GE(text, 0);
    x->SEARCH_DIST = 30;
    cell(3, 0);             // "図面参照"
    s.click(300, 420);      // nothing there: the error sound, asked again
    s.click(155, 95);       // the text, under where the panel was
    s.click(kOutsideX, kOutsideY);
    run();
    EXPECT_EQ(g_panel_on_screen_at_picks, (std::vector<bool>{false, false}));
    ASSERT_EQ(g_waits.size(), 2u);
    EXPECT_TRUE(g_waits[1].on_screen);
    EXPECT_EQ(g_waits[1].left, 155 + 2);
    EXPECT_EQ(g_waits[1].top, 95 + 2);
    EXPECT_EQ(sounds, 1);
    EXPECT_DOUBLE_EQ(set->wreal, 30);
    EXPECT_DOUBLE_EQ(set->hreal, 40);
    EXPECT_DOUBLE_EQ(set->areal, 270);
    EXPECT_EQ(set->tateyoko, 1);
    EXPECT_EQ(set->oreal, 5);
}

}  // namespace
