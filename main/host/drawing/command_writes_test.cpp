#include "main/host/drawing/command_writes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main/drawlib/primitives/drawing_dump.h"
#include "main/drawlib/store/scoped_drawing.h"
#include "main/host/drawing/drag_transform.h"
#include "main/host/input/scripted_session_fixture.h"
#include "main/host/services/work_texts.h"

namespace {

struct Seen {
    std::vector<int> link_values;
    int cleared = 0;
};
Seen g_seen;

// The host's text settings as the shell's parameter set would give them.
int fake_values(const TextParamSet*, HostTextParamValues* out)
{
    *out = HostTextParamValues{};
    out->width = 300;
    out->height = 400;
    out->spacing = 20;
    out->angle_a = 30;
    out->angle_s = 0;
    out->font = 1;
    out->x = 5000;
    out->y = 6000;
    out->layer = 9;
    out->group = -1;
    out->color = 4;
    out->style = -1;
    out->text = "ABC";
    out->link_code = 11;
    out->marume = 1;
    out->kanma = 2;
    out->toru = 3;
    out->keta = 4;
    out->unit = 5;
    out->maru_type = 6;
    return 1;
}

class Writes : public host_test::SessionTest {
protected:
    void SetUp() override
    {
        SessionTest::SetUp();
        g_seen = Seen{};
        host_neighbours().textparam_values = fake_values;
        host_neighbours().textparam_clear_unit_maru = [](TextParamSet*) { ++g_seen.cleared; };
        host_xproc()->link_attribute_set = [](ZumenRecord*, int, int link, int numeric, int grouping,
                                              int no_padding, int rounding, int unit, int decimals) {
            g_seen.link_values = {link, numeric, grouping, no_padding, rounding, unit, decimals};
            return 1;
        };
    }
};

TEST_F(Writes, LinesAndArcsGoToTheCurrentDrawingAndMarkItModified)
{
    const int i = host_add_line(nullptr, nullptr, 0, 0, 0, 100, 0, 2, 3, 4, 1);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(x->last_written, 0);
    EXPECT_EQ(x->changed_flag, 1);
    const int j = host_add_arc(nullptr, nullptr, 0, 50, 50, 10, 0, 90, 2, 3, 4, 1);
    EXPECT_EQ(j, 1);
    EXPECT_EQ(x->last_written, 1);
    // A drawing of the command's own does not touch the modified flag.
    x->changed_flag = 0;
    ScopedDrawing other;
    EXPECT_GE(host_add_line(other.get(), nullptr, 0, 0, 0, 5, 5, 1, 1, 1, 1), 0);
    EXPECT_EQ(x->changed_flag, 0);
    EXPECT_EQ(drawing_dump(other.get()), "line layer=1 group=1 color=1 style=1 link=0 (0,0)-(5,5)\n");
}

TEST_F(Writes, ATextWithTheCurrentSettingsStandsAtTheBasePoint)
{
    x->base_x = 1000;
    x->base_y = 2000;
    const double d = HOST_TEXT_DEFAULT;
    const int i = host_add_text_with_defaults("AB", 0, 0, d, d, d, d, d, d, d, HOST_TEXT_DEFAULT_FONT);
    ASSERT_GE(i, 0);
    EXPECT_EQ(x->last_written, i);
    EXPECT_EQ(x->last_text_end, i + xtov_slot_count(z, i));
    // Written texts mark the drawing modified like every other write.
    EXPECT_EQ(x->changed_flag, 1);

    char buffer[64] = {};
    int kind = 0;
    double tx = 0, ty = 0, w = 0, h = 0, sp = 0, a = 0, sl = 0;
    EXPECT_EQ(host_get_text_primitive(buffer, -99, &kind, &tx, &ty, &w, &h, &sp, &a, &sl, nullptr), 2);
    EXPECT_STREQ(buffer, "AB");
    EXPECT_EQ(kind, KIND_TEXT_SB);
    EXPECT_EQ(tx, 1000);
    EXPECT_EQ(ty, 2000);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 400);
    EXPECT_EQ(sp, 20);
    EXPECT_NEAR(a, 30, 1e-6);
}

TEST_F(Writes, ReadingALineAsATextGivesNothing)
{
    const int i = host_add_line(nullptr, nullptr, 0, 0, 0, 100, 0, 1, 1, 1, 1);
    char buffer[64] = "unchanged";
    double tx = -7;
    EXPECT_EQ(host_get_text_primitive(buffer, i, nullptr, &tx, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(tx, -7);
    EXPECT_EQ(host_get_text_primitive(buffer, -1, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr),
              0);
    EXPECT_EQ(host_get_text_primitive(nullptr, i, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr),
              0);
}

TEST_F(Writes, ATextOfAParameterSet)
{
    z->active_layer = 1;
    z->active_group = 2;
    z->active_color = 3;
    z->active_style = 4;
    const int i = host_add_text_from_param_set(nullptr, 0);
    ASSERT_GE(i, 0);
    EXPECT_EQ(zumen_layer(z, i), 9);
    EXPECT_EQ(z->slot_array[1][i], 2);                  // -1 keeps the active group
    EXPECT_EQ((z->slot_array[2][i] >> 8) & 0xFF, 4);    // colour of the set
    EXPECT_EQ(z->slot_array[3][i], 5000);
    // unit and maru_type are written as 0.
    EXPECT_EQ(g_seen.link_values, (std::vector<int>{11, 1, 2, 3, 0, 0, 4}));
    EXPECT_EQ(g_seen.cleared, 1);
    // The active attributes are back.
    EXPECT_EQ(z->active_layer, 1);
    EXPECT_EQ(z->active_color, 3);
    EXPECT_EQ(x->changed_flag, 1);
}

TEST_F(Writes, SpanAndCopy)
{
    const int a = host_add_arc(nullptr, nullptr, 0, 50, 50, 10, 0, 90, 1, 1, 1, 1);
    EXPECT_EQ(host_primitive_span(nullptr, a), 2);
    const int c = host_copy_primitive(nullptr, a, 0);
    EXPECT_EQ(c, 2);
    const std::string dump = drawing_dump(z);
    EXPECT_EQ(dump.substr(0, dump.find('\n')), dump.substr(dump.find('\n') + 1, dump.find('\n')));
}

TEST(WorkTexts, JoiningAndAppending)
{
    char buffer[2048] = "abc";
    EXPECT_STREQ(host_join_into(buffer, "x", nullptr), "x");
    EXPECT_STREQ(host_join_into(buffer, "x", "yz"), "xyz");
    EXPECT_STREQ(host_append_into(buffer, "!"), "xyz!");
    const std::string long_text(1500, 'q');
    host_append_into(buffer, long_text.c_str());
    EXPECT_EQ(std::strlen(buffer), 1027u);  // the work area's limit
}

TEST(DragTransform, PointsAndThePreview)
{
    double ox = 0, oy = 0;
    host_transform_point(10, 20, 0, 0, 1, 1, 0, 1, 5, 6, &ox, &oy);
    EXPECT_EQ(ox, 15);
    EXPECT_EQ(oy, 26);
    // c = cos 90, s = sin 90: (10, 0) about the origin turns to (0, -10).
    host_transform_point(10, 0, 0, 0, 1, 1, 1, 0, 0, 0, &ox, &oy);
    EXPECT_NEAR(ox, 0, 1e-12);
    EXPECT_NEAR(oy, -10, 1e-12);
}

TEST_F(Writes, TheDragTransform)
{
    x->rubber_kind = 0;
    EXPECT_EQ(host_set_drag_transform(-1, 1, 2, 3, 4, 5), 1);
    EXPECT_EQ(x->rubber_kind, 0);
    EXPECT_EQ(x->drag_sy, 4);
    host_set_drag_transform(7, 0, 0, 1, 1, 0);
    EXPECT_EQ(x->rubber_kind, 2);
    EXPECT_EQ(x->drag_first, 7);
}

}  // namespace
