// C14 and C15: circles and arcs through three points, of a fixed radius,
// and on a diameter.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

std::string arc(long long cx, long long cy, long long r, const char* angles)
{
    return "arc layer=0 group=1 color=1 style=1 link=0 centre=(" + std::to_string(cx) + "," + std::to_string(cy) +
           ") r=" + std::to_string(r) + " angles=" + angles + "\n";
}

struct P {
    double x, y;
};

// A click beside the shell's panel leaves it (the panel opens at the
// pointer, at the origin before any click and after a right click).
constexpr double kThreePointBesideX = 620, kThreePointBesideY = 460;

class ThreePoints : public PlainAttributesTest {
protected:
    // The panel left with a click beside it, then the points in the order asked
    // (first, second, the one that fixes the curve), the right button at
    // the first point and again in the panel.
    void three_points(const char* command, const std::string& settings, P p1, P p3, P p2)
    {
        write_settings("arccut", std::string("[") + command + "]\r\n" + settings + "\r\n");
        s.click(kThreePointBesideX, kThreePointBesideY).click(p1.x, p1.y).click(p3.x, p3.y).click(p2.x, p2.y).right_click().right_click();
        run(command, "arccut.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

TEST_F(ThreePoints, TheCurveOfEachConstruction)
{
    struct Case {
        const char* command;
        const char* settings;
        P p1, p3, p2;
        std::string dump;
    };
    const Case cases[] = {
        // Through three points.
        {"C14", "mode-0=0", {300, 300}, {500, 300}, {400, 200}, arc(400, 300, 100, "0..360")},
        // An arc from P1 to P3 through P2 above the centre (the upper half)
        // and below it (the lower half, the angles swapped).
        {"C15", "mode-0=0", {400, 300}, {200, 300}, {300, 200}, arc(300, 300, 100, "0..180")},
        {"C15", "mode-0=0", {400, 300}, {200, 300}, {300, 400}, arc(300, 300, 100, "180..0")},
        // A half circle on the diameter P1P3, on P2's side.
        {"C15", "mode-0=2", {200, 300}, {400, 300}, {300, 250}, arc(300, 300, 100, "0..180")},
        {"C15", "mode-0=2", {200, 300}, {400, 300}, {300, 350}, arc(300, 300, 100, "180..0")},
        // A fixed radius 100 with P1P3 300 long: the centre on the chord,
        // 100 from P1; with P1P3 the diameter: the midpoint.
        {"C14", "mode-0=1\r\nradius-0=100", {100, 300}, {400, 300}, {250, 250}, arc(200, 300, 100, "0..360")},
        {"C14", "mode-0=1\r\nradius-0=100", {200, 300}, {400, 300}, {300, 250}, arc(300, 300, 100, "0..360")},
        // A fixed radius: of the two circles through P1 and P3, the one
        // passing nearer to P2.
        {"C14", "mode-0=1\r\nradius-0=50", {270, 300}, {330, 300}, {300, 230}, arc(300, 260, 50, "0..360")},
        {"C14", "mode-0=1\r\nradius-0=50", {270, 300}, {330, 300}, {300, 370}, arc(300, 340, 50, "0..360")},
        // Points on one line give nothing, in every mode.
        {"C14", "mode-0=0", {100, 100}, {300, 300}, {200, 200}, ""},
        {"C14", "mode-0=1\r\nradius-0=500", {100, 100}, {300, 300}, {200, 200}, ""},
        {"C15", "mode-0=2", {100, 100}, {300, 300}, {200, 200}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.settings);
        three_points(c.command, c.settings, c.p1, c.p3, c.p2);
        EXPECT_EQ(s.dump(), c.dump);
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(ThreePoints, C14OnADiameter)
{
    write_settings("arccut", "[C14]\r\nmode-0=2\r\n");
    s.click(kThreePointBesideX, kThreePointBesideY).click(200, 300).click(400, 300).right_click().right_click();
    run("C14", "arccut.DLL");
    EXPECT_EQ(s.dump(), arc(300, 300, 100, "0..360"));
}

// Many random triples against the circumcircle computed here: the centre
// is where the perpendicular bisectors meet, the radius its distance from
// the first point.
TEST_F(ThreePoints, RandomTriplesGiveTheirCircumcircle)
{
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> across(0, 639), down(0, 479);
    struct Expected {
        double cx, cy, r;
    };
    std::vector<Expected> expected;
    write_settings("arccut", "[C14]\r\nmode-0=0\r\n");
    s.click(kThreePointBesideX, kThreePointBesideY);
    while (expected.size() < 1000) {
        const P a{double(across(random)), double(down(random))}, c{double(across(random)), double(down(random))},
            b{double(across(random)), double(down(random))};
        // Points far enough from one line for a circle the drawing can hold.
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (std::fabs(cross) < 2000) continue;
        const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
        const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
        const double cx = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
        const double cy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
        const double r = std::hypot(a.x - cx, a.y - cy);
        if (r > 1e6) continue;
        expected.push_back({cx, cy, r});
        s.click(a.x, a.y).click(c.x, c.y).click(b.x, b.y);
    }
    s.right_click().right_click();
    seen().check_hooks = false;  // a thousand rubber bands: only the result counts here
    run("C14", "arccut.DLL");
    std::istringstream dump(s.dump());
    std::string line;
    size_t n = 0;
    while (std::getline(dump, line)) {
        long long cx = 0, cy = 0, r = 0;
        ASSERT_EQ(std::sscanf(line.c_str(), "arc layer=0 group=1 color=1 style=1 link=0 centre=(%lld,%lld) r=%lld",
                              &cx, &cy, &r),
                  3)
            << line;
        ASSERT_LT(n, expected.size());
        const Expected& e = expected[n++];
        EXPECT_LE(std::fabs(cx - e.cx), 0.5 + 1e-6) << n;
        EXPECT_LE(std::fabs(cy - e.cy), 0.5 + 1e-6) << n;
        EXPECT_LE(std::fabs(r - e.r), 0.5 + 1e-6) << n;
    }
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(list_problem(), "");
}

}  // namespace
