// C115 as a user runs it: the panel left with a click beside it, the axis
// clicked, the side picked, the end button, the right button back to the
// panel and again to end.
#include <gtest/gtest.h>

#include <string>

#include "main/drawlib/primitives/primitive_write.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::seen;
using standard_test::PlainAttributesTest;

constexpr double kFaceLinesBesideX = 620, kFaceLinesBesideY = 460;

std::string face_lines_line(int x1, int y1, int x2, int y2)
{
    return standard_test::line_row(x1, y1, x2, y2);
}

struct Click {
    double x, y;
};

class FaceLines : public PlainAttributesTest {
protected:
    void SetUp() override
    {
        PlainAttributesTest::SetUp();
        write_settings("drawcmds", "[C115]\r\nKABE_DX=20\r\n\r\n");
    }
    // The end button at the right end of the view's top row.
    Click end_button() const
    {
        return {640 - 2.0 * standard_test::panel_cell_width() - 1, standard_test::panel_row_height() / 2.0};
    }
    // Deleted slots below the end marker.
    int deleted_slots() const
    {
        int n = 0;
        for (int i = 0; i <= z->mat && (z->slot_array[0][i] & 0xFFFF) != 0xFFFF; ++i)
            if ((z->slot_array[0][i] & 0xFFFF) == 0) ++n;
        return n;
    }
    // The axis clicked vertex by vertex, the side click after the first
    // segment, then the end button.
    void face_line(std::initializer_list<Click> vertices, Click side)
    {
        s.click(kFaceLinesBesideX, kFaceLinesBesideY);
        int n = 0;
        for (const Click& v : vertices) {
            s.click(v.x, v.y);
            if (++n == 2) s.click(side.x, side.y);
        }
        const Click e = end_button();
        s.click(e.x, e.y).right_click().right_click();
        run("C115", "drawcmds.DLL");
        EXPECT_EQ(list_problem(), "");
    }
};

TEST_F(FaceLines, ARectangleAxisGetsMitredFaceLinesOnThePickedSide)
{
    struct Case {
        const char* name;
        std::initializer_list<Click> axis;
        Click side;
        std::string dump;
    };
    // Clockwise on the screen: right, down, left, up.  The three inner
    // corners are mitred; the polyline's own ends (here on one point) are
    // square to their segments.
    const Case cases[] = {
        {"clockwise, outside", {{200, 200}, {400, 200}, {400, 350}, {200, 350}, {200, 200}}, {300, 150},
         face_lines_line(200, 180, 420, 180) + face_lines_line(420, 180, 420, 370) + face_lines_line(420, 370, 180, 370) + face_lines_line(180, 370, 180, 200)},
        {"clockwise, inside", {{200, 200}, {400, 200}, {400, 350}, {200, 350}, {200, 200}}, {300, 260},
         face_lines_line(200, 220, 380, 220) + face_lines_line(380, 220, 380, 330) + face_lines_line(380, 330, 220, 330) + face_lines_line(220, 330, 220, 200)},
        // A straight run: two face lines meeting at the shared vertex's
        // offset.
        {"collinear", {{200, 200}, {300, 200}, {450, 200}}, {250, 260}, face_lines_line(200, 220, 300, 220) + face_lines_line(300, 220, 450, 220)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        face_line(c.axis, c.side);
        EXPECT_EQ(s.dump(), c.dump);
        EXPECT_EQ(deleted_slots(), 0);
        z->slot_array[0][0] = 0xFFFF;
    }
}

TEST_F(FaceLines, ARepeatedVertexIsRefused)
{
    face_line({{200, 200}, {400, 200}, {400, 200}, {400, 350}}, {300, 150});
    EXPECT_EQ(seen().warnings, 1);
    EXPECT_EQ(s.dump(), face_lines_line(200, 180, 420, 180) + face_lines_line(420, 180, 420, 350));
}

TEST_F(FaceLines, TheRightButtonTakesBackTheLastVertex)
{
    const Click e = end_button();
    s.click(kFaceLinesBesideX, kFaceLinesBesideY).click(200, 200).click(400, 200).click(300, 150).click(400, 350).right_click(400, 350)
        .click(400, 100).click(e.x, e.y).right_click().right_click();
    run("C115", "drawcmds.DLL");
    // The segment down was taken back and one up drawn instead.
    EXPECT_EQ(s.dump(), face_lines_line(200, 180, 380, 180) + face_lines_line(380, 180, 380, 100));
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(deleted_slots(), 0);
}

TEST_F(FaceLines, TheEndButtonBeforeASegmentDrawsNothing)
{
    const Click e = end_button();
    s.click(kFaceLinesBesideX, kFaceLinesBesideY).click(200, 200).click(e.x, e.y).right_click().right_click();
    run("C115", "drawcmds.DLL");
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(list_problem(), "");
    EXPECT_EQ(z->slot_array[0][0] & 0xFFFF, 0xFFFF);
}

TEST_F(FaceLines, TheTemporarySegmentsAreGoneAndTheDrawingPacked)
{
    // Lines before and after: the free slots the polyline left are packed.
    ASSERT_GE(xtov_set_line(z, nullptr, 0, 0, 10, 10, 50, 10, 0, 1, 1, 1), 0);
    face_line({{200, 200}, {400, 200}, {400, 350}}, {300, 150});
    EXPECT_EQ(s.dump(), face_lines_line(10, 10, 50, 10) + face_lines_line(200, 180, 420, 180) + face_lines_line(420, 180, 420, 350));
    EXPECT_EQ(deleted_slots(), 0);
    EXPECT_EQ(setting("drawcmds", "C115", "KABE_DX", -1), 20);
}

}  // namespace
