// The clipboard's line records, read without a host, and CLIPCOLS in a host
// with the clipboard fed in process.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "platform/gfx/clipboard.h"
#include "plugins/aids/aids_test_support.h"
#include "plugins/aids/clipcols/clip_records.h"

namespace {

using aids_test::AidsTest;
using clipcols::ClipLine;
using clipcols::parse_clip_record;
using plugin_test::seen;

struct RecordCase {
    std::string record;
    bool line;
    ClipLine expected;
};

TEST(ClipRecords, EachRecordGivesItsLineOrNothing)
{
    const ClipLine horizontal{1, 5, 3, 1, 0, -0.0, 1000, -0.0};
    const ClipLine keep_active{-1, -1, -1, -1, 10, -20, 30, -40};
    const RecordCase cases[] = {
        {"2,1,5,3,1,0,0,1000,0", true, horizontal},
        {"2\t1\t5\t3\t1\t0\t0\t1000\t0", true, horizontal},
        {"2\t-1\t-1\t-1\t-1\t10\t20\t30\t40", true, keep_active},
        {"2, 1, 5, 3, 1, 0, 0, 1000, 0", true, horizontal},
        {"2,1,5,3,1,0,0,1000,0,extra", true, horizontal},
        {"3,1,5,3,1,0,0,1000,0", false, {}},           // not a line
        {"2,1,5,3,1,0,0,1000", false, {}},             // eight fields
        {"2,1,5,3,1,0,0,1e300,0", false, {}},          // beyond the coordinate range
        {"2,1,5,3,1,0,0,2147483648,0", false, {}},
        {"2,1,5,3,1,0,0,-2147483647,0", true, {1, 5, 3, 1, 0, -0.0, -2147483647, -0.0}},
        {"2,1,5,3,1,nan,0,1000,0", false, {}},
        {"2,1,5,3,1,inf,0,1000,0", false, {}},
        {"2,1,5,3,1,0,0,1000,0x", false, {}},          // not a number
        {"2,1.5,5,3,1,0,0,1000,0", false, {}},         // a layer that is not whole
        {"2,1,5,3,1,0,,1000,0", false, {}},            // an empty field
        {"2,1,5,3,1,0,0,1000,0" + std::string(3990, ' '), false, {}},  // 4009 bytes
        {"", false, {}},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.record.substr(0, 40));
        const std::optional<ClipLine> got = parse_clip_record(c.record, 1.0);
        ASSERT_EQ(got.has_value(), c.line);
        if (!got) continue;
        EXPECT_EQ(got->layer, c.expected.layer);
        EXPECT_EQ(got->group, c.expected.group);
        EXPECT_EQ(got->colour, c.expected.colour);
        EXPECT_EQ(got->style, c.expected.style);
        EXPECT_EQ(got->x1, c.expected.x1);
        EXPECT_EQ(got->y1, c.expected.y1);
        EXPECT_EQ(got->x2, c.expected.x2);
        EXPECT_EQ(got->y2, c.expected.y2);
    }
}

TEST(ClipRecords, CoordinatesAreDividedByTheUnitFactor)
{
    const std::optional<ClipLine> got = parse_clip_record("2,1,5,3,1,1,2,1000,-4", 0.001);
    ASSERT_TRUE(got.has_value());
    EXPECT_DOUBLE_EQ(got->x1, 1000);
    EXPECT_DOUBLE_EQ(got->y1, -2000);
    EXPECT_DOUBLE_EQ(got->x2, 1000000);
    EXPECT_DOUBLE_EQ(got->y2, 4000);
    // 3000 mm at 1 micrometre a unit is 3e9 units: too far.
    EXPECT_FALSE(parse_clip_record("2,1,5,3,1,0,0,3000,0", 1e-6).has_value());
    EXPECT_FALSE(parse_clip_record("2,1,5,3,1,0,0,1,0", 0).has_value());
}

class Clipcols : public AidsTest {
protected:
    void SetUp() override
    {
        AidsTest::SetUp();
        platform::clipboard_use_in_process(true);
        // A line of group 5, the group of the records below.
        xtov_set_line(z, nullptr, 0, 0, 0, 0, 10, 10, 2, 5, 2, 2);
        before = s.dump();
    }
    void TearDown() override
    {
        platform::clipboard_use_in_process(false);
        AidsTest::TearDown();
    }
    void put(const std::string& text)
    {
        if (text.empty()) {
            platform::clipboard_set(platform::ClipboardContent{});  // no text at all
            return;
        }
        ASSERT_EQ(host_xproc()->clipboard_put_text(text.c_str(), 0), 1);
    }
    std::string added() const
    {
        const std::string now = s.dump();
        return now.compare(0, before.size(), before) == 0 ? now.substr(before.size()) : now;
    }
    std::string before;
};

TEST_F(Clipcols, TheRecordsFollowTheClickAndGetNewGroups)
{
    // Two lines, a record of another kind, lone carriage returns between.
    put("2,1,5,3,1,0,0,100,0\r5,1,1,1,1,0,0,0,0\r2\t-1\t-1\t-1\t-1\t0\t0\t0\t50\r");
    // Placed at (300, 200), then the right button abandons the next paste.
    s.click(300, 200).right_click(0, 0);
    run("CLIPCOLS", "clipcols.DLL");
    // New group numbers in the order the groups appear, none of them the
    // group 5 of the line before them.
    EXPECT_EQ(added(), plugin_test::line_row(300, 200, 400, 200, {1, 1, 3, 1}) +
                           plugin_test::line_row(300, 200, 300, 150, {0, 2, 1, 1}))
        << s.dump();
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(Clipcols, CtrlClicksTurnThePreviewByFortyFiveDegreesEachWay)
{
    put("2,1,5,3,1,0,0,100,0");
    // Ctrl with the left button: +45; twice with the right: -45 in all.
    s.click(0, 0, false, true).click(0, 0, false, true);
    s.input().click(0, 0, 2, false, true);
    s.input().click(0, 0, 2, false, true);
    s.input().click(0, 0, 2, false, true);
    s.click(300, 200).right_click(0, 0);
    run("CLIPCOLS", "clipcols.DLL");
    // +45 +45 -45 -45 -45 = -45 degrees: the line turns clockwise on the
    // screen (the stored y grows downward).
    const double r = 100 / std::sqrt(2.0);
    const int ex = static_cast<int>(std::lround(300 + r)), ey = static_cast<int>(std::lround(200 + r));
    EXPECT_EQ(added(), plugin_test::line_row(300, 200, ex, ey, {1, 1, 3, 1})) << s.dump();
}

TEST_F(Clipcols, ARightClickLeavesTheDrawingAsItWas)
{
    put("2,1,5,3,1,0,0,100,0");
    s.right_click(300, 200);
    run("CLIPCOLS", "clipcols.DLL");
    EXPECT_EQ(s.dump(), before);
}

TEST_F(Clipcols, AClipboardWithoutALineRecordEndsQuietly)
{
    for (const char* text : {"", "hello\r\nworld", "2,1,5,3,1,nan,0,1,0"}) {
        SCOPED_TRACE(text);
        put(text);
        s.click(300, 200);
        run("CLIPCOLS", "clipcols.DLL");
        EXPECT_EQ(s.dump(), before);
        s.input().clear();
    }
    EXPECT_EQ(seen().warnings, 0);
}

}  // namespace
