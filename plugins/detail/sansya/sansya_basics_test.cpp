// SANSYA's registration and pictures, its measure texts against the cases
// the two commands rely on, and the triangle solvers.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "main/drawlib/primitives/linked_texts.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/state/icon_buttons.h"
#include "platform/process/shared_library.h"
#include "platform/text/cp932.h"
#include "plugins/detail/detail_test_support.h"
#include "plugins/detail/sansya/area_rows.h"
#include "plugins/detail/sansya/triangle_geometry.h"

namespace {

using detail_test::DetailTest;

// Constructing a std::string from a null pointer is undefined, so a null field is compared as an
// empty text instead.
std::string text_or_empty(const char* s) { return s != nullptr ? s : ""; }

// Checks the plugin from two sides: first what the host's scan records about it, then the built
// library opened directly, with its CommandIcon16 called by command name.
TEST_F(DetailTest, TheScanFindsBothCommandsInOrderWithTheirPictures)
{
    // Starts as all null, so entries past the returned count hold no stray pointers when the whole
    // array goes to icon_button_free.
    IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
    const int count = host_load_plugin_button_images("plugins\\detail\\SANSYA.DLL", buttons);
    EXPECT_TRUE(s.install().messages.shown.empty());
    EXPECT_EQ(x->error_flag, 0);
    // Must stop the test on failure: the loop below indexes the two-element name and label arrays
    // up to this count.
    ASSERT_EQ(count, 2);
    EXPECT_DOUBLE_EQ(x->plugin_version, 1.231);
    EXPECT_EQ(std::string(x->plugin_title), platform::utf8_to_cp932("三斜作図"));
    EXPECT_EQ(std::string(x->plugin_description), platform::utf8_to_cp932("三斜の作図"));
    const char* const names[2] = {"SANSYA", "SANKYUU"};
    const char* const labels[2] = {"３斜作図", "３斜求積図"};
    for (int i = 0; i < count; ++i) {
        const IconButton* b = buttons[i];
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(text_or_empty(b->name), names[i]);
        EXPECT_EQ(text_or_empty(b->label), platform::utf8_to_cp932(labels[i]));
        EXPECT_EQ(text_or_empty(b->keys[0]), names[i]);
        EXPECT_EQ(text_or_empty(b->keys[1]), "");
        EXPECT_EQ(text_or_empty(b->keys[2]), "");
        EXPECT_EQ(b->flag, 0);
        // The scan was given a .DLL path, but the button records the file name with .so.
        EXPECT_EQ(text_or_empty(b->dll_file), "SANSYA.so");
    }
    for (IconButton* b : buttons) icon_button_free(b);

    platform::SharedLibrary library;
    ASSERT_TRUE(library.open(plugin_test::built_plugin("detail", "SANSYA"))) << library.error();
    auto picture = reinterpret_cast<PluginIconFn>(library.symbol("CommandIcon16"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture("NO_SUCH_COMMAND"), nullptr);
    for (const char* name : names) {
        const uint32_t* pixels = picture(name);
        ASSERT_NE(pixels, nullptr) << name;
        EXPECT_EQ(pixels[0], 0x00FF00FFu) << name;
        // Pixels that differ from the first one count as drawn, so a picture of one flat colour
        // gives 0 and fails.
        int drawn = 0;
        for (int i = 0; i < QV_ICON_PIXELS; ++i) drawn += pixels[i] != pixels[0];
        EXPECT_GT(drawn, 40) << name;
    }
}

// The drawing library's formatter (slot 637), which both commands call.
std::string measure(double value, int marume, int kind, int keta, int unit, int kanma, int toru, int area = 0)
{
    // With no old string to replace, the formatter returns a new one; it is copied into a
    // std::string before being freed. Kind 3 with marume 1 is passed as 7.
    char* made = xtov_new_marume(nullptr, value, kind * 2 + marume, keta, unit, kanma, area, toru);
    std::string text = made != nullptr ? made : "";
    host_string_free(made);
    return text;
}

// Each row isolates one rule of the formatter. Unit 2 divides by 1000, so 12345.678 shows as
// 12.35; a keta of -2 rounds to hundreds, 1234 to 1200; toru drops trailing zeros, 3.00 to 3;
// marume 0 ignores keta, so 2.50 stays 2.5. Kind 1 cuts digits off, 1.9995 to 1.999, yet takes
// 1.9999995 as 2.000.
TEST(SansyaMeasureText, TheCasesOfLengthsAndAreas)
{
    struct Case {
        double value;
        int marume, kind, keta, unit, kanma, toru;
        const char* text;
    };
    const Case cases[] = {
        {12345.678, 1, 0, 2, 2, 1, 0, "12.35"},
        {12345.678, 1, 0, 0, 0, 1, 0, "12,346"},
        {1.5, 1, 2, 0, 0, 0, 0, "2"},
        {1.9999995, 1, 1, 3, 0, 0, 0, "2.000"},
        {1.9999995, 1, 1, 3, 0, 0, 1, "2"},
        {1.9995, 1, 1, 3, 0, 0, 0, "1.999"},
        {1.9995, 1, 1, 3, 0, 0, 1, "1.999"},
        {3, 1, 0, 2, 0, 0, 0, "3.00"},
        {3, 1, 0, 2, 0, 0, 1, "3"},
        {1234, 1, 0, -2, 0, 0, 0, "1200"},
        {2.50, 0, 0, 3, 0, 0, 0, "2.5"},
        {2.50, 0, 0, 0, 0, 0, 0, "2.5"},
        {1234567.5, 0, 0, 0, 0, 1, 0, "1,234,567.5"},
        {-1234567, 1, 0, 0, 0, 1, 0, "-1,234,567"},
        {-1234567, 0, 0, 0, 0, 1, 0, "-1,234,567"},
        {0, 1, 0, 2, 0, 0, 0, "0.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(measure(c.value, c.marume, c.kind, c.keta, c.unit, c.kanma, c.toru), c.text)
            << c.value << " keta " << c.keta << " kind " << c.kind;
    // Areas are divided twice by the unit.
    EXPECT_EQ(measure(15500000, 1, 0, 2, 2, 0, 0, 1), "15.50");
}

// Kind 3 is tried on random values with 0 to 2 decimals; the fixed seed keeps the sequence
// repeatable, so a failing value can be found again.
TEST(SansyaMeasureText, ZeroOrFiveLeavesTheLastKeptDigitZeroOrFive)
{
    std::mt19937 random(109);
    std::uniform_real_distribution<double> any(0.0, 100000.0);
    for (int keta = 0; keta <= 2; ++keta) {
        for (int i = 0; i < 1000; ++i) {
            const double v = any(random);
            const std::string t = measure(v, 1, 3, keta, 0, 0, 0);
            // Has to come before back(), which is undefined on an empty string.
            ASSERT_FALSE(t.empty());
            const char last = t.back();
            EXPECT_TRUE(last == '0' || last == '5') << v << " keta " << keta << " -> " << t;
            // Digits after the point are size - dot - 1: for "12.35" that is 5 - 2 - 1 = 2. A keta
            // of 0 skips the count by comparing npos with itself.
            const size_t dot = t.find('.');
            EXPECT_EQ(keta == 0 ? std::string::npos : t.size() - dot - 1, keta == 0 ? std::string::npos : size_t(keta))
                << t;
            // Results ending in 0 or 5 lie five units of the last digit apart, so either neighbour
            // of the value is within this bound: 5 at keta 0, 0.05 at keta 2.
            EXPECT_NEAR(std::stod(t), v, 5 * std::pow(10.0, -keta)) << t;
        }
    }
}

// The first two calls must fail: 2000 + 3000 only just spans 5000, which leaves a flat triangle,
// and 7000 - 1000 exceeds 5000. For 2000 and 4000 the foot is at (5000² + 2000² - 4000²) / (2 x
// 5000) = 1300, and the height is sqrt(2000² - 1300²) = 1519.868.
TEST(SansyaSolvers, TwoSidesCloseTheTriangleOrAreRefused)
{
    sansya::Solved s;
    EXPECT_FALSE(sansya::solve_two_sides(5000, 2000, 3000, s));
    EXPECT_FALSE(sansya::solve_two_sides(5000, 1000, 7000, s));
    ASSERT_TRUE(sansya::solve_two_sides(5000, 2000, 4000, s));
    EXPECT_NEAR(s.height, 1519.868, 0.001);
    EXPECT_NEAR(s.offset, 1300, 1e-9);
    // Swapping the sides leaves the offset at 1300, because it is measured from the shorter side's
    // end whatever the argument order.
    ASSERT_TRUE(sansya::solve_two_sides(5000, 4000, 2000, s));
    EXPECT_NEAR(s.offset, 1300, 1e-9);
    // An obtuse angle at the shorter side's end puts the foot outside.
    ASSERT_TRUE(sansya::solve_two_sides(3000, 1000, 3500, s));
    // Here (3000² + 1000² - 3500²) / (2 x 3000) = -375: the foot lies beyond the base's end, which
    // is a valid triangle.
    EXPECT_LT(s.offset, 0);
}

// The foot is sqrt(2000² - 1500²) = 1322.88 from the side's end, leaving 3677.12 of the base, and
// hypot(3677.12, 1500) gives the other side, 3971.30.
TEST(SansyaSolvers, HeightAndOneSideGiveTheOtherSide)
{
    sansya::Solved s;
    double side1 = 2000, side2 = 0;
    ASSERT_TRUE(sansya::solve_height_and_side(5000, 1500, side1, side2, s));
    EXPECT_NEAR(side2, 3971.30, 0.005);
    EXPECT_NEAR(s.offset, 1322.88, 0.005);
    EXPECT_DOUBLE_EQ(s.height, 1500);
    // The longer side typed: exchanged, the offset from the shorter's end.
    side1 = 4000;
    // Both sides are in-out arguments: the typed 4000 moves to side2, and side1 receives the
    // computed shorter side, about 1979.6.
    ASSERT_TRUE(sansya::solve_height_and_side(5000, 1500, side1, side2, s));
    EXPECT_LT(side1, side2);
    EXPECT_DOUBLE_EQ(side2, 4000);
    // The previous call overwrote side1, so it is set anew; a side of 1000 cannot reach a height
    // of 1500.
    side1 = 1000;
    EXPECT_FALSE(sansya::solve_height_and_side(5000, 1500, side1, side2, s));
}

// The orientation point only selects a side of the base and its nearer end; its distance does not
// matter, as 10 units off the base still gives an apex 1519.87 away.
TEST(SansyaSolvers, TheOrientationPointChoosesTheSideAndTheEnd)
{
    const sansya::Vec p1{0, 0}, p2{5000, 0};
    sansya::Vec foot, apex;
    // Above the base (y up on the screen is negative y) near P1.
    sansya::place_by_orientation(p1, p2, {100, -10}, 1300, 1519.87, foot, apex);
    EXPECT_NEAR(foot.x, 1300, 1e-9);
    EXPECT_NEAR(apex.y, -1519.87, 1e-9);
    // Below the base near P2.
    sansya::place_by_orientation(p1, p2, {4900, 10}, 1300, 1519.87, foot, apex);
    // Near P2 the offset is counted back from that end: 5000 - 1300 = 3700.
    EXPECT_NEAR(foot.x, 3700, 1e-9);
    EXPECT_NEAR(apex.y, 1519.87, 1e-9);
}

TEST(SansyaAreaRows, NumbersSortAsTextsAndValuesReadWithoutCommas)
{
    sansya::AreaRows rows;
    // Added in descending order, so the expected sequence can only come from the sort.
    for (int n = 12; n >= 1; --n) rows.row_for(n * 10, std::to_string(n));
    rows.row_for(50, "5").base = "x";  // the same row again
    rows.sort_by_number();
    std::string order;
    for (const auto& r : rows.rows()) order += r.number + " ";
    // Text order compares character by character, which puts "10" before "2"; twelve entries also
    // show that the repeated row_for call added no row.
    EXPECT_EQ(order, "1 10 11 12 2 3 4 5 6 7 8 9 ");
    // The base written before the sort is still found by the same key, so a row's contents move
    // together with its number.
    EXPECT_EQ(rows.row_for(50, "5").base, "x");
    // The comma has to be skipped rather than end the number, which would read as 1; a text with
    // no number, such as "abc", counts as 0.
    EXPECT_DOUBLE_EQ(sansya::parse_number_text("1,234.5"), 1234.5);
    EXPECT_DOUBLE_EQ(sansya::parse_number_text(""), 0);
    EXPECT_DOUBLE_EQ(sansya::parse_number_text("abc"), 0);
    EXPECT_DOUBLE_EQ(sansya::parse_number_text("-2.5"), -2.5);
}

}  // namespace
