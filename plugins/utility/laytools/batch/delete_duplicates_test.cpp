// DELRAP in a host: duplicated lines, arcs and texts of an area selection
// deleted, and the grouped walk checked against the walk over all pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/drawlib/store/zumen_record.h"
#include "main/host/input/scripted_session.h"
#include "main/host/state/host_state.h"
#include "main/host/table/xproc.h"
#include "platform/text/cp932.h"
#include "plugins/utility/laytools/batch/duplicate_walk.h"
#include "plugins/utility/laytools/laytools_test_support.h"

namespace {

using laytools_test::LaytoolsTest;

// One primitive of a case: a line, an arc (angles in degrees) or a text.
struct Item {
    char kind;  // 'L', 'A', 'T'
    double a, b, c, d;  // x1 y1 x2 y2 / cx cy r - / x y - -
    double start = 0, end = 0;
    int layer = 0;
    const char* text = nullptr;
};
Item line(double x1, double y1, double x2, double y2, int layer = 0) { return {'L', x1, y1, x2, y2, 0, 0, layer}; }
Item arc(double cx, double cy, double r, double s, double e) { return {'A', cx, cy, r, 0, s, e}; }
Item text(double x, double y, const char* t) { return {'T', x, y, 0, 0, 0, 0, 0, t}; }

class DeleteDuplicates : public LaytoolsTest {
protected:
    void add(const Item& it)
    {
        if (it.kind == 'L') xtov_set_line(z, nullptr, 0, 0, it.a, it.b, it.c, it.d, it.layer, 1, 1, 1);
        if (it.kind == 'A') xtov_set_arc(z, nullptr, 0, 0, it.a, it.b, it.c, it.start, it.end, it.layer, 1, 1, 1);
        if (it.kind == 'T') xtov_set_text(z, nullptr, 0, 0, it.text, 0, it.a, it.b, 10, 20, 0, 0, 0, 0, it.layer, 1, 1, 1);
    }
    // DELRAP with the settings over one area selection of everything.
    void run_delrap(const std::string& settings)
    {
        write_settings("laytools", "[DELRAP]\r\n" + settings);
        x->TAGMD = 1;  // area selection
        s.click(kOutX, kOutY).click(-1000, -1000).click(3000, 3000);
        s.right_click(kOutX, kOutY).right_click(kOutX, kOutY);
        run_laytools("DELRAP");
    }
};

TEST_F(DeleteDuplicates, DeletesExactlyTheDuplicatesThePairRuleNames)
{
    struct Case {
        const char* what;
        std::vector<Item> items;
        const char* settings;
        std::vector<int> kept;  // items left, in list order
    };
    const Case cases[] = {
        {"reversed line", {line(0, 0, 100, 0), line(100, 0, 0, 0)}, "", {0}},
        {"inner vertical second", {line(0, 0, 0, 100), line(0, 20, 0, 80)}, "", {0}},
        {"inner vertical first", {line(0, 20, 0, 80), line(0, 0, 0, 100)}, "", {1}},
        {"inner horizontal", {line(10, 5, 60, 5), line(0, 5, 100, 5)}, "", {1}},
        {"partial overlap", {line(0, 0, 0, 60), line(0, 40, 0, 100)}, "", {0, 1}},
        {"oblique within oblique", {line(0, 0, 100, 100), line(10, 10, 50, 50)}, "", {0, 1}},
        {"other layer kept", {line(0, 0, 100, 0, 2), line(0, 0, 100, 0, 3)}, "layer_sw=1\r\n", {0, 1}},
        {"other layer, switch off", {line(0, 0, 100, 0, 2), line(0, 0, 100, 0, 3)}, "layer_sw=0\r\n", {0}},
        {"arc within arc", {arc(500, 500, 100, 0, 90), arc(500, 500, 100, 10, 80)}, "", {0}},
        {"arc across 0", {arc(500, 500, 100, 350, 20), arc(500, 500, 100, 355, 10)}, "", {0}},
        {"outer arc second", {arc(500, 500, 100, 10, 80), arc(500, 500, 100, 0, 90)}, "", {1}},
        {"other radius", {arc(500, 500, 100, 0, 90), arc(500, 500, 101, 0, 90)}, "", {0, 1}},
        {"identical texts", {text(100, 100, "ABCDEFGH"), text(100, 100, "ABCDEFGH")}, "", {0}},
        {"one character apart", {text(100, 100, "ABCDEFGH"), text(100, 100, "ABCDEFGX")}, "", {0, 1}},
        {"line and text never", {line(0, 0, 100, 0), text(0, 0, "A")}, "", {0, 1}},
        {"three copies", {line(0, 0, 0, 50), line(0, 0, 0, 50), line(0, 50, 0, 0)}, "", {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_drawing();
        for (const Item& it : c.items) add(it);
        const std::vector<std::string> before = live();
        ASSERT_EQ(before.size(), c.items.size());
        const int generations = plugin_test::seen().undo_generations;
        run_delrap(c.settings);
        std::vector<std::string> expected;
        for (int k : c.kept) expected.push_back(before[k]);
        std::vector<std::string> after = live();
        std::sort(after.begin(), after.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(after, expected);
        // A deletion is one undo step; nothing deleted, none.
        EXPECT_EQ(plugin_test::seen().undo_generations - generations, c.kept.size() < c.items.size() ? 1 : 0);
    }
}

// The view while the next selection is asked for, at one pixel.
platform::ColorRef g_delrap_pixel = 0;
int g_delrap_selections = 0;
void (*g_delrap_select_kept)() = nullptr;
void delrap_watch_select()
{
    if (g_delrap_selections++ == 1 && host_test::scripted_view != nullptr)
        g_delrap_pixel = host_test::scripted_view->get_pixel(200, 100);
    g_delrap_select_kept();
}

// Erasing a duplicate erases the pixels of the line it lay on: the kept
// line is drawn again before the next selection.
TEST_F(DeleteDuplicates, TheKeptLineIsShownAgainAfterAPass)
{
    add(line(100, 100, 300, 100));
    add(line(100, 100, 300, 100));
    Xproc* t = host_xproc();
    g_delrap_select_kept = t->select_by_mode;
    t->select_by_mode = delrap_watch_select;
    g_delrap_selections = 0;
    g_delrap_pixel = 0;
    run_delrap("");
    t->select_by_mode = g_delrap_select_kept;
    EXPECT_EQ(live().size(), 1u);
    EXPECT_EQ(g_delrap_selections, 2);
    EXPECT_NE(g_delrap_pixel, static_cast<platform::ColorRef>(z->back_color));
}

// The count in the selection prompt counts the entries cleared: an arc's
// head and its continuation.
TEST_F(DeleteDuplicates, ThePromptCountsTheEntriesCleared)
{
    add(arc(500, 500, 100, 0, 90));
    add(arc(500, 500, 100, 0, 90));
    add(line(0, 0, 100, 0));
    add(line(0, 0, 100, 0));
    write_settings("laytools", "[DELRAP]\r\n");
    x->TAGMD = 1;
    s.click(kOutX, kOutY).click(-1000, -1000).click(3000, 3000);
    // The second selection's prompt shows what the first deleted.
    s.right_click(kOutX, kOutY).right_click(kOutX, kOutY);
    run_laytools("DELRAP");
    EXPECT_EQ(live().size(), 2u);
    EXPECT_EQ(std::string(x->command_title), platform::utf8_to_cp932("(3)重複データ削除"));
    // The settings are written back.
    EXPECT_EQ(setting("laytools", "DELRAP", "layer_sw", -1), 1);
    EXPECT_EQ(setting("laytools", "DELRAP", "style_sw", -1), 1);
    EXPECT_EQ(plugin_test::seen().undo_generations, 1);
}

// The grouped walk deletes exactly what the walk over every pair deletes,
// on many random primitives with duplicates, contained lines, points and
// attributes that differ.
TEST_F(DeleteDuplicates, TheGroupedWalkDeletesWhatThePairWalkDeletes)
{
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::vector<Item> made;
    for (int k = 0; k < 2000; ++k) {
        const int layer = pick(3);
        const int shape = pick(10);
        Item it;
        if (shape < 4 && !made.empty()) {
            it = made[static_cast<size_t>(pick(static_cast<int>(made.size())))];  // a copy
            if (it.kind == 'L' && pick(2) == 0) it = line(it.c, it.d, it.a, it.b, it.layer);
        } else if (shape < 6) {
            const double x0 = pick(5) * 10;
            it = line(x0, pick(20) * 5, x0, pick(20) * 5, layer);  // vertical, maybe a point
        } else if (shape < 7) {
            const double y0 = pick(5) * 10;
            it = line(pick(20) * 5, y0, pick(20) * 5, y0, layer);
        } else if (shape < 8) {
            it = line(pick(4) * 10, pick(4) * 10, pick(4) * 10, pick(4) * 10, layer);
        } else if (shape < 9) {
            it = arc(100, 100, 50 + pick(2) * 10, pick(8) * 45, pick(8) * 45);
            it.layer = layer;
        } else {
            it = text(pick(3) * 10, 0, pick(2) == 0 ? "AB" : "AC");
            it.layer = layer;
        }
        made.push_back(it);
        add(it);
    }
    const int end = end_marker();
    const int32_t* words[7];
    for (int w = 0; w < 7; ++w) words[w] = z->slot_array[w];
    for (const laytools::DuplicateSwitches sw :
         {laytools::DuplicateSwitches{}, laytools::DuplicateSwitches{false, false, false, false},
          laytools::DuplicateSwitches{true, false, true, false}}) {
        std::vector<int> pairs = laytools::duplicates_by_pairs(words, -1, end, sw);
        std::vector<int> groups = laytools::duplicates_by_groups(words, -1, end, sw);
        EXPECT_GT(pairs.size(), 300u);
        std::sort(pairs.begin(), pairs.end());
        std::sort(groups.begin(), groups.end());
        EXPECT_EQ(groups, pairs);
    }
}

}  // namespace
