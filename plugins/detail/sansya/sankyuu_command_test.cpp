// SANKYUU as a user runs it: region numbers placed and linked to the base
// and height texts of their triangles (mode 0), then the table of one
// number layer placed where the user drags it (mode 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "main/host/table/xproc.h"
#if QV_HAVE_GEOS
#include <geos_c.h>
#endif
#include "platform/system/edit_box.h"
#include "platform/text/cp932.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/sansya/sansya_dump_support.h"

namespace {

using detail_test::DetailTest;
using plugin_test::seen;
using sansya_test::DumpRow;

constexpr double kSankyuuBesideX = 620, kSankyuuBesideY = 460;

std::string ini_text(const std::string& lines)
{
    std::string text;
    for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text + "\r\n";
}

class SankyuuCommand : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        z->plot_scale = 1;
    }
    // A value text of kind 5 on layer 1, 10 units high, its origin at the
    // middle of its left side.
    int value_text(const char* text, double x, double y)
    {
        return host_xproc()->host_add_text(z, nullptr, 0, text, 5, x, y, 8, 10, 0, 0, 0, 4, 1, 1, 1, 1);
    }
    // The three value pairs of the table case, each base above its height.
    void three_regions()
    {
        const char* bases[3] = {"5.00", "4.00", "6.00"};
        const char* heights[3] = {"2.00", "3.00", "1.50"};
        for (int i = 0; i < 3; ++i) {
            value_text(bases[i], 100 + 150 * i, 100);
            value_text(heights[i], 100 + 150 * i, 160);
        }
    }
    void run_sankyuu(const std::string& settings_lines, int table_unit = 2)
    {
        write_settings("SANSYA", ini_text("[SANKYUU]\n" + settings_lines + "\n[num_text]\nhreal=10\nwreal=8\n"
                                          "[fig_text]\nhreal=10\nwreal=8\nmarume=1\nketa=2\nunit=" +
                                          std::to_string(table_unit)));
        run("SANKYUU", "SANSYA.DLL");
    }
    // Clicks that number the regions of three_regions: the number, its
    // base text, its height text, the confirmation.
    void number_three()
    {
        s.click(kSankyuuBesideX, kSankyuuBesideY);
        for (int i = 0; i < 3; ++i)
            s.click(140 + 150 * i, 130).click(110 + 150 * i, 100).click(110 + 150 * i, 160).click(400, 400);
        s.right_click(400, 400).right_click(kSankyuuBesideX, kSankyuuBesideY);
    }
};

TEST_F(SankyuuCommand, NumbersRingedAndLinkedOneRegionAfterAnother)
{
    three_regions();
    number_three();
    run_sankyuu("start_number=1");
    const auto rows = sansya_test::dump_rows(s.dump());
    std::vector<DumpRow> numbers, circles, bases, heights;
    for (const DumpRow& r : rows) {
        if (r.kind == "text" && r.layer == 0) numbers.push_back(r);
        if (r.kind == "arc") circles.push_back(r);
        if (r.kind == "line" && r.style == 1) bases.push_back(r);
        if (r.kind == "line" && r.style == 2) heights.push_back(r);
    }
    ASSERT_EQ(numbers.size(), 3u);
    ASSERT_EQ(circles.size(), 3u);
    ASSERT_EQ(bases.size(), 3u);
    ASSERT_EQ(heights.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(numbers[i].text, std::to_string(i + 1));
        EXPECT_EQ(bases[i].layer, 0);
        EXPECT_EQ(bases[i].colour, 15);
        EXPECT_EQ(bases[i].group, numbers[i].group);
        EXPECT_EQ(heights[i].group, numbers[i].group);
        // Both links start at the number's centre and end at the value
        // texts' centres (8 x 10 texts of one character... four).
        EXPECT_EQ(bases[i].x1, heights[i].x1);
        EXPECT_EQ(bases[i].y1, heights[i].y1);
        EXPECT_EQ(bases[i].y2, 100);
        EXPECT_EQ(heights[i].y2, 160);
    }
    EXPECT_NE(numbers[0].group, numbers[1].group);
    EXPECT_EQ(setting("SANSYA", "SANKYUU", "start_number", 0), 4);
    EXPECT_EQ(seen().warnings, 0);
}

TEST_F(SankyuuCommand, SteppingBackAndRefusedPicks)
{
    three_regions();
    s.click(kSankyuuBesideX, kSankyuuBesideY);
    // Region 1 confirmed.
    s.click(140, 130).click(110, 100).click(110, 160).click(400, 400);
    // Region 2: nothing at the first pick, its own number refused, then the
    // base; a right click at the height prompt takes the base link back,
    // another at the base prompt the number.
    s.click(290, 130).click(600, 300).click(290, 130).right_click(300, 300).right_click(300, 300);
    s.right_click(400, 400).right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("start_number=1");
    const auto rows = sansya_test::dump_rows(s.dump());
    int numbers = 0, links = 0;
    for (const DumpRow& r : rows) {
        numbers += r.kind == "text" && r.layer == 0;
        links += r.kind == "line";
    }
    EXPECT_EQ(numbers, 1);
    EXPECT_EQ(links, 2);
    EXPECT_EQ(seen().warnings, 2);
    ASSERT_FALSE(seen().messages.empty());
    EXPECT_NE(std::find(seen().messages.begin(), seen().messages.end(),
                        platform::utf8_to_cp932("同じレイヤの文字は指定できません。")),
              seen().messages.end());
    EXPECT_EQ(setting("SANSYA", "SANKYUU", "start_number", 0), 2);
}

TEST_F(SankyuuCommand, TheTableListsTheRowsTheirDoubledAreasAndTheArea)
{
    three_regions();
    number_three();
    run_sankyuu("start_number=1");
    const size_t before = sansya_test::dump_rows(s.dump()).size();
    // Mode 1: pick number 1, place the table at (50, 200), confirm.
    s.click(kSankyuuBesideX, kSankyuuBesideY).click(140, 130).click(50, 200).click(400, 400);
    s.right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("dummy=1");
    const auto rows = sansya_test::dump_rows(s.dump());
    std::vector<DumpRow> table(rows.begin() + static_cast<long>(before), rows.end());
    int vertical = 0, horizontal = 0;
    std::vector<std::string> texts;
    for (const DumpRow& r : table) {
        if (r.kind == "line") (r.x1 == r.x2 ? vertical : horizontal)++;
        if (r.kind == "text") texts.push_back(r.text);
    }
    EXPECT_EQ(vertical, 5);
    EXPECT_EQ(horizontal, 3 + 6);
    // (The dump shows texts in UTF-8; a text with a double-byte character
    // is a double-byte text throughout, so the area's number turns full
    // width beside its "㎡".)
    const std::vector<std::string> want = {
        "三斜求積表", "No.", "底辺", "高さ", "倍面積", "計", "1/2", "面積",
        "1", "5.00", "2.00", "10.00", "2", "4.00", "3.00", "12.00", "3", "6.00", "1.50", "9.00",
        "31.00", "15.50", "１５．５０　㎡"};
    EXPECT_EQ(texts, want);
    // The frame: borders at the columns' widths (5, 7, 7, 8 text heights)
    // and rows two text heights apart.
    EXPECT_EQ(table[0].x1, 50);
    EXPECT_EQ(table[0].y1, 200);
    EXPECT_EQ(table[0].y2, 200 + 8 * 20);
    EXPECT_EQ(table[4].x1, 50 + 270);
}

// The table's texts (after the drawing's first `before` rows).
std::vector<std::string> table_texts(const std::string& dump, size_t before)
{
    const auto rows = sansya_test::dump_rows(dump);
    std::vector<std::string> texts;
    for (size_t i = before; i < rows.size(); ++i)
        if (rows[i].kind == "text") texts.push_back(rows[i].text);
    return texts;
}

TEST_F(SankyuuCommand, ARightClickAtTheCheckTakesTheTableBackToBePlacedAgain)
{
    three_regions();
    number_three();
    run_sankyuu("start_number=1");
    const size_t before = sansya_test::dump_rows(s.dump()).size();
    s.click(kSankyuuBesideX, kSankyuuBesideY).click(140, 130).click(50, 200).right_click(400, 400).click(60, 210).click(400, 400);
    s.right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("dummy=1");
    const auto rows = sansya_test::dump_rows(s.dump());
    ASSERT_EQ(rows.size(), before + 14 + 23);
    EXPECT_EQ(rows[before].x1, 60);
    EXPECT_EQ(rows[before].y1, 210);
    EXPECT_EQ(x->TAGMD, 0);
}

TEST_F(SankyuuCommand, ARangeWithoutLinksGivesTheHeadAndZeroSummaries)
{
    three_regions();
    number_three();
    run_sankyuu("start_number=1");
    const size_t before = sansya_test::dump_rows(s.dump()).size();
    x->TAGCH = 0;
    x->TAGMD = 5;
    // A box around a value text but no link line, then the number, the
    // place, the check.
    s.click(kSankyuuBesideX, kSankyuuBesideY).click(90, 90).click(150, 110).click(140, 130).click(50, 200).click(400, 400);
    s.right_click(kSankyuuBesideX, kSankyuuBesideY).right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("dummy=1\nsel_mode=1");
    const std::vector<std::string> want = {"三斜求積表", "No.", "底辺", "高さ", "倍面積", "計", "1/2", "面積",
                                           "0.00",       "0.00", "０．００　㎡"};
    EXPECT_EQ(table_texts(s.dump(), before), want);
    EXPECT_EQ(x->TAGMD, 5);  // the host's selection type comes back
}

TEST_F(SankyuuCommand, TwelveRegionsListAsTextsAndValuesReadWithoutCommas)
{
    for (int i = 0; i < 12; ++i) {
        const double cx = 20 + 100 * (i % 6), cy = 60 + 200 * (i / 6);
        value_text(i == 0 ? "1,234.5" : "1", cx, cy);
        value_text("2", cx, cy + 60);
    }
    s.click(kSankyuuBesideX, kSankyuuBesideY);
    for (int i = 0; i < 12; ++i) {
        const double cx = 20 + 100 * (i % 6), cy = 60 + 200 * (i / 6);
        s.click(cx + 20, cy + 30).click(cx + 3, cy).click(cx + 3, cy + 60).click(600, 20);
    }
    s.right_click(600, 20).right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("start_number=1");
    const size_t before = sansya_test::dump_rows(s.dump()).size();
    s.click(kSankyuuBesideX, kSankyuuBesideY).click(43, 90).click(350, 10).click(600, 20).right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("dummy=1");
    const auto texts = table_texts(s.dump(), before);
    ASSERT_EQ(texts.size(), 8u + 12 * 4 + 3);
    std::string order;
    for (int k = 0; k < 12; ++k) order += texts[8 + 4 * k] + " ";
    EXPECT_EQ(order, "1 10 11 12 2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(texts[8 + 1], "1,234.5");
    EXPECT_EQ(texts[8 + 3], "2469.00");
    EXPECT_EQ(texts[8 + 48], "2491.00");  // 2469 + 11 x 2
}

TEST_F(SankyuuCommand, ChangingTheModeGreysTheOtherModesRowsAtOnce)
{
    // The mode's second button, then a click beside the panel to end there.
    const auto table_button = plugin_test::panel_cell(14, 19, 0);
    s.click(table_button.x, table_button.y).right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("dummy=0");
    ASSERT_GE(seen().panel_polls.size(), 2u);
    const auto state_of_key = [](const std::string& controls, int key) {
        std::string states;
        std::istringstream in(controls);
        std::string line;
        while (std::getline(in, line))
            if (line.find(" k" + std::to_string(key) + " ") != std::string::npos) states += line.substr(0, line.find(' '));
        return states;
    };
    const std::string before = seen().panel_polls[0].controls, after = seen().panel_polls[1].controls;
    EXPECT_EQ(plugin_test::labels_cut(before, 26), "");
    // Mode 0: the range, the table's format and "詳細" greyed (state 0),
    // the numbering rows enabled (1); mode 1 the other way round.
    for (int key : {203, 207}) {
        EXPECT_EQ(state_of_key(before, key).find('1'), std::string::npos) << key;
        EXPECT_EQ(state_of_key(after, key).find('0'), std::string::npos) << key;
        EXPECT_FALSE(state_of_key(after, key).empty()) << key;
    }
    EXPECT_EQ(state_of_key(before, 204).find('0'), std::string::npos);
    EXPECT_EQ(state_of_key(after, 204).find('1'), std::string::npos);
    EXPECT_EQ(setting("SANSYA", "SANKYUU", "dummy", -1), 1);
}

#if QV_HAVE_GEOS
// Three triangles drawn with SANSYA (two sides typed), numbered and linked,
// then tabled: the table's area is the sum of the areas GEOS finds in the
// triangles' sides.
TEST_F(SankyuuCommand, TheTableOfSansyasTrianglesHoldsTheirGeosArea)
{
    platform::ScriptedEditBoxes boxes;
    platform::set_edit_box_backend(&boxes);
    z->active_layer = 1;
    // Right triangles with whole-unit corners: base, shorter side, longer.
    const int sides[3][3] = {{150, 90, 120}, {100, 60, 80}, {200, 120, 160}};
    const double left[3] = {20, 200, 340};
    s.click(kSankyuuBesideX, kSankyuuBesideY);
    for (int i = 0; i < 3; ++i) {
        s.click(left[i], 300).click(left[i] + 50, 300);
        for (int v : sides[i]) boxes.queue(std::to_string(v));
        s.click(left[i] + 5, 290);
    }
    s.right_click().right_click();
    write_settings("SANSYA", ini_text("[SANSYA]\np2_method=1\np3_method=3\nmarume=1\nketa=2\nhreal=6\nwreal=5"));
    run("SANSYA", "SANSYA.DLL");
    platform::set_edit_box_backend(nullptr);
    const auto drawn = sansya_test::dump_rows(s.dump());
    const auto lines = sansya_test::rows_of_kind(drawn, "line");
    const auto texts = sansya_test::rows_of_kind(drawn, "text");
    ASSERT_EQ(lines.size(), 12u);
    ASSERT_EQ(texts.size(), 12u);
    double geos_area = 0;
    GEOSContextHandle_t h = GEOS_init_r();
    for (int i = 0; i < 3; ++i) {
        GEOSGeometry* edges[3];
        for (int k = 0; k < 3; ++k) {
            const DumpRow& l = lines[4 * i + k];
            GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
            GEOSCoordSeq_setXY_r(h, seq, 0, l.x1, l.y1);
            GEOSCoordSeq_setXY_r(h, seq, 1, l.x2, l.y2);
            edges[k] = GEOSGeom_createLineString_r(h, seq);
        }
        GEOSGeometry* ring = GEOSPolygonize_r(h, edges, 3);
        double a = 0;
        GEOSArea_r(h, ring, &a);
        geos_area += a;
        GEOSGeom_destroy_r(h, ring);
        for (GEOSGeometry* g : edges) GEOSGeom_destroy_r(h, g);
    }
    GEOS_finish_r(h);
    EXPECT_DOUBLE_EQ(geos_area, 5400 + 2400 + 9600);

    // Numbers on layer 0 inside the triangles, linked to each base text (at
    // the base's middle) and height text (at the height line's middle).
    z->active_layer = 0;
    s.click(kSankyuuBesideX, kSankyuuBesideY);
    for (int i = 0; i < 3; ++i) {
        const DumpRow& base = texts[4 * i];
        const DumpRow& height = texts[4 * i + 3];
        s.click(left[i] + 40, 295).click(base.x1 + 1, base.y1 - 1).click(height.x1 - 1, height.y1 - 1).click(600, 20);
    }
    s.right_click(600, 20).right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("start_number=1");
    const size_t before = sansya_test::dump_rows(s.dump()).size();
    s.click(kSankyuuBesideX, kSankyuuBesideY).click(left[0] + 42, 294).click(20, 320).click(600, 20).right_click(kSankyuuBesideX, kSankyuuBesideY);
    run_sankyuu("dummy=1", 0);
    const auto table = table_texts(s.dump(), before);
    ASSERT_EQ(table.size(), 8u + 3 * 4 + 3);
    EXPECT_EQ(table[8 + 1], "150.00");
    EXPECT_EQ(table[8 + 2], "72.00");
    EXPECT_EQ(table[8 + 3], "10800.00");
    EXPECT_EQ(table.back(), "１７４００．００　ｍ㎡");
    char area[32];
    std::snprintf(area, sizeof area, "%.2f", geos_area);
    EXPECT_EQ(table[table.size() - 2], area);
}
#endif

}  // namespace
