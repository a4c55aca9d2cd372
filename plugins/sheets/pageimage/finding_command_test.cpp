// FINDING as a user runs it: each click beside its panel centres the view
// on the next text holding the chosen search string (Shift: the one
// before), letter case ignored, double-byte characters kept whole; and the
// scan order with its one wrap-around on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plugins/sheets/pageimage/pageimage_test_support.h"
#include "plugins/sheets/pageimage/text_search.h"

namespace {

using namespace pageimage;
using pageimage_test::PageimageTest;

TEST(FindingScan, ForwardAndBackwardWrapOnce)
{
    const std::vector<int> hits = {2, 5, 7};
    auto is_hit = [&](int i) { return std::find(hits.begin(), hits.end(), i) != hits.end(); };
    struct Case {
        int start, direction, expected;
    } cases[] = {
        {-1, 1, 2}, {0, 1, 2}, {3, 1, 5}, {5, 1, 5}, {8, 1, 2},  {99, 1, 2},  // outside 0..n-1 starts at 0
        {6, -1, 5}, {4, -1, 2}, {1, -1, 7}, {-2, -1, 7}, {10, -1, 7},        // outside starts at n-1
    };
    for (const Case& c : cases)
        EXPECT_EQ(scan_primitives(c.start, c.direction, 10, is_hit), c.expected) << c.start << " " << c.direction;
    EXPECT_EQ(scan_primitives(0, 1, 10, [](int) { return false; }), -1);
    EXPECT_EQ(scan_primitives(0, 1, 0, [](int) { return true; }), -1);
    // The end marker is never looked at.
    EXPECT_EQ(scan_primitives(0, 1, 10, [](int i) { return i == 10; }), -1);
}

TEST(FindingScan, FoldingKeepsDoubleByteCharactersWhole)
{
    EXPECT_EQ(fold_ascii_letters("xABCx"), "xabcx");
    // ア is 0x83 0x41: its trail byte is the code of "A" and stays.
    EXPECT_EQ(fold_ascii_letters("\x83\x41Z"), "\x83\x41z");
    EXPECT_EQ(fold_ascii_letters("Q\x95\x5C"), "q\x95\x5C");
}

class Finding : public PageimageTest {
protected:
    int text(const char* t, double x, double y, int layer = 1) { return add_text(t, x, y, layer); }
    // A double-byte text (kind 6).
    int wide_text(const char* t, double x, double y)
    {
        return host_xproc()->host_add_text(z, nullptr, 0, t, 6, x, y, 3, 3, 0, 0, 0, 0, 1, 1, 7, 1);
    }
    // Settings with the first string chosen, the last hit at `hit`.
    void search_for(const std::string& pattern, int hit = -1)
    {
        write_settings("pageimage", "[FINDING]\r\ninum=0\r\nschar0=" + pattern + "\r\nsnum=" + std::to_string(hit) +
                                        "\r\n");
    }
    void run_finding() { run_page_command("FINDING"); }
    int last_hit() { return static_cast<int>(setting("pageimage", "FINDING", "snum", -99)); }
};

TEST_F(Finding, LetterCaseIsIgnoredAndTheViewCentresOnTheHit)
{
    text("nothing", 100, 100);
    const int hit = text("xABCx", 4000, 3000);
    search_for("abc");
    const double w = z->dwxmax - z->dwxmin, h = z->dwymax - z->dwymin;
    s.click(600, 470).right_click(50, 50);
    run_finding();
    EXPECT_EQ(last_hit(), hit);
    // Centred to within a pixel.
    EXPECT_NEAR(view_centre_x(), 4000, w / 500);
    EXPECT_NEAR(view_centre_y(), 3000, h / 500);
    // The window keeps its size.
    EXPECT_NEAR(z->dwxmax - z->dwxmin, w, 1e-6 * w);
    EXPECT_NEAR(z->dwymax - z->dwymin, h, 1e-6 * h);
    // The drawing is not changed; the string searched for is kept.
    EXPECT_EQ(settings("pageimage").find("findchar=abc") != std::string::npos, true);
}

TEST_F(Finding, RepeatedSearchesStepThroughAllHitsAndWrap)
{
    const int a = text("wall A", 100, 100);
    text("door", 200, 100);
    const int b = text("WALL B", 300, 100);
    const int c = text("Wall C", 400, 100);
    std::vector<int> seen;
    search_for("wall");
    for (int k = 0; k < 4; ++k) {
        s.click(600, 470).right_click(50, 50);
        run_finding();
        seen.push_back(last_hit());
    }
    EXPECT_EQ(seen, (std::vector<int>{a, b, c, a}));
    // Shift steps back: from a to c, then b.
    seen.clear();
    for (int k = 0; k < 2; ++k) {
        s.click(600, 470, true).right_click(50, 50);
        run_finding();
        seen.push_back(last_hit());
    }
    EXPECT_EQ(seen, (std::vector<int>{c, b}));
}

TEST_F(Finding, SeveralClicksInOneRunStepOnAndTheRightButtonEnds)
{
    text("a1", 100, 100);
    const int second = text("a2", 900, 700);
    search_for("A");
    s.click(600, 470).click(600, 470).right_click(50, 50);
    run_finding();
    EXPECT_EQ(last_hit(), second);
    EXPECT_NEAR(view_centre_x(), 900, (z->dwxmax - z->dwxmin) / 500);
    EXPECT_NEAR(view_centre_y(), 700, (z->dwymax - z->dwymin) / 500);
}

TEST_F(Finding, HiddenLayersAndTrailBytesAreNeverFound)
{
    text("abc", 500, 500, 7);
    z->disp_layer[7] = 0;
    wide_text("\x83\x41", 600, 500);  // ア: its trail byte is "A"
    wide_text("\x95\x5C", 700, 500);  // 表: its trail byte is "\"
    for (const char* pattern : {"abc", "a", "\\"}) {
        search_for(pattern);
        s.click(600, 470).right_click(50, 50);
        run_finding();
        EXPECT_EQ(last_hit(), -1) << pattern;
    }
    // Shown, the first is found.
    z->disp_layer[7] = 1;
    search_for("abc");
    s.click(600, 470).right_click(600, 470);
    run_finding();
    EXPECT_EQ(last_hit(), 0);
}

TEST_F(Finding, DoubleByteTextsAreFoundWhole)
{
    const int at = wide_text("\x95\x5C\x8E\xA6", 800, 800);  // 表示
    search_for("\x8E\xA6");
    s.click(600, 470).right_click(50, 50);
    run_finding();
    EXPECT_EQ(last_hit(), at);
}

TEST_F(Finding, AnEmptyStringFindsNothing)
{
    text("abc", 500, 500);
    write_settings("pageimage", "[FINDING]\r\ninum=3\r\nschar0=abc\r\n");
    s.click(600, 470).right_click(50, 50);
    run_finding();
    EXPECT_EQ(last_hit(), -1);
}

// The host's panel redraws a run asked for, and how many waits of the
// panel came before each.
std::vector<std::size_t>& finding_panel_refreshes()
{
    static std::vector<std::size_t> refreshes;
    return refreshes;
}
void (*g_finding_refresh_kept)() = nullptr;
void finding_watch_refresh()
{
    finding_panel_refreshes().push_back(plugin_test::seen().panel_polls.size());
    if (g_finding_refresh_kept != nullptr) g_finding_refresh_kept();
}

TEST_F(Finding, TheHostsPanelsAreRedrawnBeforeItsOwnPanel)
{
    text("wall", 100, 100);
    search_for("wall");
    Xproc* t = host_xproc();
    g_finding_refresh_kept = t->host_refresh_panels;
    t->host_refresh_panels = &finding_watch_refresh;
    finding_panel_refreshes().clear();
    plugin_test::seen().panel_polls.clear();
    s.right_click(600, 470);
    run_finding();
    t->host_refresh_panels = g_finding_refresh_kept;
    // Once, at the start, before the first wait at its panel.
    ASSERT_EQ(finding_panel_refreshes().size(), 1u);
    EXPECT_EQ(finding_panel_refreshes()[0], 0u);
    EXPECT_FALSE(plugin_test::seen().panel_polls.empty());
}

}  // namespace
