// SANSYA as a user runs it: the panel left with a click beside it, the base
// by two points or a direction and a typed length, the third point by one
// of the four methods, then the right button back to the panel and again
// to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/host/table/xproc.h"
#include "platform/system/edit_box.h"
#include "platform/process/shared_library.h"
#include "platform/text/cp932.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/sansya/sansya_dump_support.h"

#if QV_HAVE_GEOS
#include <geos_c.h>
#endif

namespace {

using detail_test::DetailTest;
using plugin_test::seen;
using sansya_test::DumpRow;

constexpr double kSansyaBesideX = 620, kSansyaBesideY = 460;

std::string sansya_settings(const std::string& lines)
{
    std::string text = "[SANSYA]\r\n";
    for (char c : lines) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return text + "\r\n";
}

std::string two_decimals(double mm)
{
    char* made = xtov_new_marume(nullptr, mm, 1, 2, 0, 0, 0, 1);
    std::string t = made != nullptr ? made : "";
    host_string_free(made);
    return t;
}

class SansyaCommand : public DetailTest {
protected:
    void SetUp() override
    {
        DetailTest::SetUp();
        z->plot_scale = 0.001;
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override
    {
        platform::set_edit_box_backend(nullptr);
        DetailTest::TearDown();
    }
    // Values typed in the message line, each ended with Enter.
    void typed(std::initializer_list<const char*> values)
    {
        for (const char* v : values) boxes.queue(v);
    }
    // The command with settings, then the right button back to the panel
    // and again to end.
    void run_with(const std::string& settings_lines)
    {
        write_settings("SANSYA", sansya_settings("marume=1\nketa=2\ntoru=1\n" + settings_lines));
        s.right_click().right_click();
        run("SANSYA", "SANSYA.DLL");
    }
    platform::ScriptedEditBoxes boxes;
};

// The checks every triangle passes: four lines (or as many as switched on)
// and a text for each in one group, at the line's midpoint, upright,
// linked to its line, showing its length.
void expect_sound_triangle(const std::vector<DumpRow>& rows, double unit_factor)
{
    const auto lines = sansya_test::rows_of_kind(rows, "line");
    const auto texts = sansya_test::rows_of_kind(rows, "text");
    ASSERT_EQ(lines.size(), 4u);
    ASSERT_EQ(texts.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const DumpRow& l = lines[i];
        const DumpRow& t = texts[i];
        EXPECT_EQ(l.group, lines[0].group);
        EXPECT_EQ(t.group, l.group);
        EXPECT_NE(l.link, 0);
        EXPECT_EQ(t.link, l.link);
        EXPECT_NEAR(t.x1, (l.x1 + l.x2) / 2, 0.51);
        EXPECT_NEAR(t.y1, (l.y1 + l.y2) / 2, 0.51);
        const double a = t.angle > 180 ? t.angle - 360 : t.angle;
        EXPECT_GT(a, -60);
        EXPECT_LE(a, 120);
        EXPECT_EQ(t.text, two_decimals(std::hypot(l.x2 - l.x1, l.y2 - l.y1) * unit_factor));
    }
    // The height line stands on the base line, at right angles.
    const DumpRow& b = lines[0];
    const DumpRow& h = lines[3];
    const double bx = b.x2 - b.x1, by = b.y2 - b.y1, hx = h.x2 - h.x1, hy = h.y2 - h.y1;
    EXPECT_NEAR((bx * hx + by * hy) / std::hypot(bx, by) / std::hypot(hx, hy), 0, 1e-5);
    EXPECT_NEAR(((h.x2 - b.x1) * by - (h.y2 - b.y1) * bx) / std::hypot(bx, by), 0, 1.0);
}

TEST_F(SansyaCommand, EveryMethodOfTheSecondAndThirdPointDrawsOneLinkedTriangle)
{
    struct Case {
        int p2, p3;
        std::vector<const char*> values;
        std::vector<const char*> texts;  // base, side P2-P3, side P3-P1, height; empty: computed
    };
    const Case cases[] = {
        {0, 0, {}, {}},
        {0, 1, {"1500"}, {}},
        {0, 2, {"1500", "2000"}, {}},
        {0, 3, {"2000", "4000"}, {}},
        {1, 0, {"5000"}, {}},
        {1, 1, {"5000", "1500"}, {"5000", "", "", "1500"}},
        {1, 2, {"5000", "1500", "2000"}, {"5000", "3971.3", "2000", "1500"}},
        {1, 3, {"5000", "2000", "4000"}, {"5000", "4000", "2000", "1519.87"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p2 " << c.p2 << " p3 " << c.p3);
        z->slot_array[0][0] = 0xFFFF;
        // Mouse bases: 500 units at 10 mm a unit; typed ones at 0.001 mm.
        z->plot_scale = c.p2 == 0 ? 10 : 0.001;
        s.click(kSansyaBesideX, kSansyaBesideY).click(50, 300).click(c.p2 == 0 ? 550 : 400, 300);
        for (const char* v : c.values) boxes.queue(v);
        // The apex (mouse), the side (height), the orientation: above the
        // base near P1.
        s.click(c.p3 == 0 ? 180 : 100, c.p3 == 0 ? 150 : 200);
        run_with("p2_method=" + std::to_string(c.p2) + "\np3_method=" + std::to_string(c.p3));
        const auto rows = sansya_test::dump_rows(s.dump());
        expect_sound_triangle(rows, z->plot_scale);
        const auto texts = sansya_test::rows_of_kind(rows, "text");
        for (size_t i = 0; i < c.texts.size() && i < texts.size(); ++i)
            if (c.texts[i][0] != '\0') { EXPECT_EQ(texts[i].text, c.texts[i]) << i; }
        // The apex lies above the base (y up is negative y).
        const auto lines = sansya_test::rows_of_kind(rows, "line");
        if (lines.size() == 4) { EXPECT_LT(lines[1].y2, 300); }
        EXPECT_EQ(boxes.remaining(), 0u);
    }
}

TEST_F(SansyaCommand, TwoSidesTheFootNearTheClickedEndAndTheSettingsKept)
{
    s.click(kSansyaBesideX, kSansyaBesideY).click(0, 300).click(400, 300);
    typed({"5000", "2000", "4000"});
    s.click(100, 200);
    const int checkpoints = seen().undo_checkpoints;
    run_with("p2_method=1\np3_method=3");
    const auto lines = sansya_test::rows_of_kind(sansya_test::dump_rows(s.dump()), "line");
    ASSERT_EQ(lines.size(), 4u);
    // The foot 1300 mm from P1, the apex 1519.87 mm above it.
    EXPECT_EQ(lines[3].x2, 1300000);
    EXPECT_EQ(lines[3].y2, 300);
    EXPECT_EQ(lines[3].x1, 1300000);
    EXPECT_NEAR(lines[3].y1, 300 - 1519868, 1);
    EXPECT_EQ(setting("SANSYA", "SANSYA", "kin_d2", 0), 2000);
    EXPECT_EQ(setting("SANSYA", "SANSYA", "kin_d3", 4000), 4000);
    EXPECT_EQ(setting("SANSYA", "SANSYA", "kin_d1", 0), 5000);
    EXPECT_EQ(seen().warnings, 0);
    EXPECT_GT(seen().undo_checkpoints, checkpoints);
    EXPECT_EQ(seen().undo_generations, 1);
    // Method 2 with the orientation click below the base near P2 (10 mm
    // a unit): the foot 1322.88 mm from P2, the apex below.
    z->slot_array[0][0] = 0xFFFF;
    z->plot_scale = 10;
    s.click(kSansyaBesideX, kSansyaBesideY).click(50, 300).click(550, 300);
    typed({"1500", "2000"});
    s.click(500, 320);
    run_with("p2_method=0\np3_method=2");
    const auto m2 = sansya_test::rows_of_kind(sansya_test::dump_rows(s.dump()), "line");
    ASSERT_EQ(m2.size(), 4u);
    EXPECT_EQ(m2[3].x2, 418);  // 550 - 132.288
    EXPECT_EQ(m2[3].y1, 450);  // 300 + 150
}

TEST_F(SansyaCommand, SidesThatDoNotCloseAreRefusedAndAskedAgain)
{
    s.click(kSansyaBesideX, kSansyaBesideY).click(0, 300).click(400, 300);
    // 2000 and 3000 do not reach across 5000, a side of 0 is none, 1000
    // and 7000 differ by more than 5000; Esc at side 2 goes back to side 1.
    typed({"5000", "2000", "3000", "0"});
    boxes.queue("", 2);
    typed({"1000", "7000"});
    boxes.queue("", 2);
    typed({"2000", "4000"});
    s.click(100, 200);
    run_with("p2_method=1\np3_method=3");
    EXPECT_EQ(seen().warnings, 3);
    const auto lines = sansya_test::rows_of_kind(sansya_test::dump_rows(s.dump()), "line");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(setting("SANSYA", "SANSYA", "kin_d3", 0), 4000);
}

TEST_F(SansyaCommand, RefusedBasesAndApexesGiveTheWarningAndTheSamePrompt)
{
    // A zero base (the second click on the first), then an apex on the base
    // line, then a good apex.
    z->plot_scale = 10;
    s.click(kSansyaBesideX, kSansyaBesideY).click(50, 300).click(50, 300).click(550, 300).click(300, 300).click(180, 150);
    run_with("p2_method=0\np3_method=0");
    EXPECT_EQ(seen().warnings, 2);
    expect_sound_triangle(sansya_test::dump_rows(s.dump()), 10);
    const std::string base_prompt = platform::utf8_to_cp932("２点目(底辺の終点)");
    const std::string apex_prompt = platform::utf8_to_cp932("３点目(高さの位置)");
    int bases = 0, apexes = 0;
    for (const std::string& p : seen().point_prompts) {
        bases += p == base_prompt;
        apexes += p == apex_prompt;
    }
    EXPECT_EQ(bases, 2);
    EXPECT_EQ(apexes, 2);
}

// The labels the message-line input showed (prompt_text2 at each call).
std::vector<std::string>& value_labels()
{
    static std::vector<std::string> labels;
    return labels;
}
void (*g_value_input)(int, int, int, int) = nullptr;
void observed_value_input(int x, int y, int width, int height)
{
    value_labels().emplace_back(host_xval()->prompt_text2);
    g_value_input(x, y, width, height);
}

TEST_F(SansyaCommand, SwitchesPlacementAndUnits)
{
    // All lines off: the texts alone.
    s.click(kSansyaBesideX, kSansyaBesideY).click(0, 300).click(400, 300);
    typed({"5000", "2000", "4000"});
    s.click(100, 200);
    run_with("p2_method=1\np3_method=3\nteihen_sen_kaku_sw=0\nhen_sen_kaku_sw=0\ntakasa_sen_kaku_sw=0");
    auto rows = sansya_test::dump_rows(s.dump());
    EXPECT_EQ(sansya_test::rows_of_kind(rows, "line").size(), 0u);
    ASSERT_EQ(sansya_test::rows_of_kind(rows, "text").size(), 4u);
    EXPECT_EQ(sansya_test::rows_of_kind(rows, "text")[3].text, "1519.87");

    // A base from right to left reads upright; with the paper size on, a
    // drawing scale of 100 and a lift of 2 mm the text stands 200 mm above.
    z->slot_array[0][0] = 0xFFFF;
    z->print_scale = 100;
    s.click(kSansyaBesideX, kSansyaBesideY).click(400, 300).click(0, 300);
    typed({"5000", "2000", "4000"});
    s.click(300, 200);
    run_with("p2_method=1\np3_method=3\nprint_size_sw=1\numode=1\nureal=2");
    rows = sansya_test::dump_rows(s.dump());
    const auto texts = sansya_test::rows_of_kind(rows, "text");
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NEAR(texts[0].angle, 0, 1e-6);
    EXPECT_EQ(texts[0].x1, 400 - 2500000);
    EXPECT_EQ(texts[0].y1, 300 - 200000);

    // Metres: a typed 5 is a base of 5000 mm; the unit's name stands in
    // the brackets of the prompts.
    z->slot_array[0][0] = 0xFFFF;
    s.click(kSansyaBesideX, kSansyaBesideY).click(0, 300).click(400, 300);
    typed({"5", "2", "4"});
    s.click(100, 200);
    g_value_input = host_xproc()->input_value_in_message_line;
    host_xproc()->input_value_in_message_line = observed_value_input;
    value_labels().clear();
    run_with("p2_method=1\np3_method=3\nunit=2");
    host_xproc()->input_value_in_message_line = g_value_input;
    const std::vector<std::string> labels = {platform::utf8_to_cp932("１点目～２点目(底辺)の長さ[ﾒｰﾄﾙ]"),
                                             platform::utf8_to_cp932("辺の長さ（１）[ﾒｰﾄﾙ] "),
                                             platform::utf8_to_cp932("辺の長さ（２）[ﾒｰﾄﾙ] ")};
    EXPECT_EQ(value_labels(), labels);
    rows = sansya_test::dump_rows(s.dump());
    const auto metre_lines = sansya_test::rows_of_kind(rows, "line");
    ASSERT_EQ(metre_lines.size(), 4u);
    EXPECT_EQ(metre_lines[0].x2, 5000000);
    EXPECT_EQ(sansya_test::rows_of_kind(rows, "text")[0].text, "5");
    EXPECT_EQ(sansya_test::rows_of_kind(rows, "text")[3].text, "1.52");
}

TEST_F(SansyaCommand, SettingsOutOfRangeStartAsMillimetresAndByMouse)
{
    z->plot_scale = 10;
    s.click(kSansyaBesideX, kSansyaBesideY).click(50, 300).click(550, 300).click(180, 150);
    run_with("p2_method=7\np3_method=-1\nunit=9");
    expect_sound_triangle(sansya_test::dump_rows(s.dump()), 10);
    EXPECT_EQ(setting("SANSYA", "SANSYA", "p2_method", -5), 0);
    EXPECT_EQ(setting("SANSYA", "SANSYA", "unit", -5), 0);
}

TEST_F(SansyaCommand, TheRubberBandLeavesTheViewAndTheDrawingAsTheyWere)
{
    z->plot_scale = 10;
    s.click(kSansyaBesideX, kSansyaBesideY).click(50, 300).click(550, 300);
    s.move(200, 200).move(220, 180).move(300, 100).click(180, 150);
    run_with("p2_method=0\np3_method=0");
    EXPECT_GT(seen().hook_draws, 0);
    EXPECT_EQ(seen().unbalanced, 0);
    expect_sound_triangle(sansya_test::dump_rows(s.dump()), 10);
}

TEST_F(SansyaCommand, TheRightButtonAtTheFirstPointShowsThePanelAgainAndOnItEnds)
{
    z->plot_scale = 10;
    s.click(kSansyaBesideX, kSansyaBesideY).click(50, 300).click(550, 300).click(180, 150);
    run_with("p2_method=0\np3_method=0");
    ASSERT_EQ(seen().panel_polls.size(), 2u);
    EXPECT_EQ(seen().panel_polls[0].rows, 18);
    EXPECT_EQ(seen().panel_polls[1].rows, 18);
    EXPECT_EQ(plugin_test::labels_cut(seen().panel_polls[0].controls, 36), "");
    // Ended on the panel: the settings are written.
    EXPECT_EQ(setting("SANSYA", "SANSYA", "teihen_style_code", -1), 1);
}

TEST_F(SansyaCommand, TheTextSizePanelLeavesTheCommandsPanelWhereItStood)
{
    // "文字サイズ", the text panel left beside it, then the first check box
    // ("底辺の線") clicked where it stood before, then beside to end.
    const auto size_button = plugin_test::panel_cell(18, 5, 11);
    const auto base_line_box = plugin_test::panel_cell(18, 2, 2);
    s.click(size_button.x, size_button.y).right_click(kSansyaBesideX, kSansyaBesideY);
    s.click(base_line_box.x, base_line_box.y).right_click(kSansyaBesideX, kSansyaBesideY);
    write_settings("SANSYA", sansya_settings("marume=1"));
    run("SANSYA", "SANSYA.DLL");
    EXPECT_EQ(setting("SANSYA", "SANSYA", "teihen_sen_kaku_sw", -1), 0);
    EXPECT_EQ(s.dump(), "");
}

TEST_F(SansyaCommand, TheHookDrawsNothingWhileSankyuuRuns)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.open(plugin_test::built_plugin("detail", "SANSYA"))) << library.error();
    auto start = reinterpret_cast<void (*)(Xproc*, Xval*)>(library.symbol("StartDLL"));
    auto hook = reinterpret_cast<void (*)()>(library.symbol("USSR"));
    auto end = reinterpret_cast<void (*)()>(library.symbol("EndDLL"));
    ASSERT_TRUE(start != nullptr && hook != nullptr && end != nullptr);
    start(host_xproc(), x);
    std::snprintf(x->command_name, sizeof x->command_name, "%s", "SANKYUU");
    x->rubber_kind = 13;
    x->modifier_refresh = 1;
    const std::string before = s.dump();
    const int32_t work = z->slot_array[0][z->mau];
    hook();
    x->modifier_refresh = 0;
    hook();
    end();
    EXPECT_EQ(s.dump(), before);
    EXPECT_EQ(z->slot_array[0][z->mau], work);
}

#if QV_HAVE_GEOS
// GEOS polygonises the three sides of each triangle of the dump into one
// ring whose area is Heron's area of the typed lengths.
TEST_F(SansyaCommand, GeosFindsHeronsAreaInTheSidesOfRandomTriangles)
{
    std::mt19937 random(109);
    std::uniform_real_distribution<double> base_of(1000, 9000), share(0.15, 0.85), lift(0.2, 1.5);
    struct Typed {
        double d, a, b;
    };
    std::vector<Typed> all;
    const int kTriangles = 300;
    for (int method = 2; method <= 3; ++method) {
        SCOPED_TRACE(method);
        all.clear();
        z->slot_array[0][0] = 0xFFFF;
        s.click(kSansyaBesideX, kSansyaBesideY);
        for (int i = 0; i < kTriangles; ++i) {
            const double d = std::round(base_of(random));
            const double f = share(random) * d, h = std::round(lift(random) * d * 0.5);
            double a = std::round(std::hypot(f, h)), b = std::round(std::hypot(d - f, h));
            s.click(0, 300).click(400, 300);
            boxes.queue(std::to_string(int(d)));
            if (method == 2) {
                boxes.queue(std::to_string(int(h)));
                boxes.queue(std::to_string(int(a)));
                b = std::hypot(d - std::sqrt(a * a - h * h), h);
            } else {
                boxes.queue(std::to_string(int(a)));
                boxes.queue(std::to_string(int(b)));
            }
            s.click(100, 200);
            all.push_back({d, a, b});
        }
        seen().check_hooks = false;
        run_with("p2_method=1\np3_method=" + std::to_string(method));
        const auto rows = sansya_test::dump_rows(s.dump());
        const auto lines = sansya_test::rows_of_kind(rows, "line");
        const auto texts = sansya_test::rows_of_kind(rows, "text");
        ASSERT_EQ(lines.size(), 4u * kTriangles);
        ASSERT_EQ(texts.size(), 4u * kTriangles);
        GEOSContextHandle_t h = GEOS_init_r();
        for (int i = 0; i < kTriangles; ++i) {
            GEOSGeometry* sides[3];
            for (int k = 0; k < 3; ++k) {
                const DumpRow& l = lines[4 * i + k];
                GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, 2, 2);
                GEOSCoordSeq_setXY_r(h, seq, 0, l.x1 * 0.001, l.y1 * 0.001);
                GEOSCoordSeq_setXY_r(h, seq, 1, l.x2 * 0.001, l.y2 * 0.001);
                sides[k] = GEOSGeom_createLineString_r(h, seq);
            }
            GEOSGeometry* rings = GEOSPolygonize_r(h, sides, 3);
            ASSERT_NE(rings, nullptr);
            ASSERT_EQ(GEOSGetNumGeometries_r(h, rings), 1) << i;
            double area = 0;
            GEOSArea_r(h, rings, &area);
            const Typed& t = all[i];
            const double p = (t.d + t.a + t.b) / 2;
            const double heron = std::sqrt(p * (p - t.d) * (p - t.a) * (p - t.b));
            // Each corner is rounded to whole units (0.001 mm): the area
            // moves by at most the perimeter times half a unit's diagonal.
            const double rounding = (t.d + t.a + t.b) * 0.000708;
            EXPECT_NEAR(area, heron, std::max(heron * 1e-6, rounding)) << i;
            // Base text times height text over 2, to the texts' precision.
            const double base_text = std::stod(texts[4 * i].text), height_text = std::stod(texts[4 * i + 3].text);
            EXPECT_NEAR(base_text * height_text / 2, heron, 0.005 * (base_text + height_text) + 1e-6) << i;
            GEOSGeom_destroy_r(h, rings);
            for (GEOSGeometry* g : sides) GEOSGeom_destroy_r(h, g);
        }
        GEOS_finish_r(h);
    }
}
#endif

}  // namespace
