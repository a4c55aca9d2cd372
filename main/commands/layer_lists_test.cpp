#include "main/commands/layer_lists.h"

#include "main/commands/commands_test_support.h"
#include "main/drawlib/primitives/primitive_write.h"

namespace {

using commands_test::CommandTest;
using commands_test::view_pixel;

class LayerLists : public CommandTest {
protected:
    // The layers 1..12 that are shown, as a string of 0 and 1.
    std::string shown() const
    {
        std::string out;
        for (int l = 1; l <= 12; ++l) out += z->disp_layer[l] != 0 ? '1' : '0';
        return out;
    }
};

TEST_F(LayerLists, TypedListsSwitchTheLayers)
{
    struct Case {
        int command;        // 85 show, 86 hide
        const char* line;   // typed, then an empty line
        const char* start;  // layers 1..12 before
        const char* after;
    };
    const Case cases[] = {
        {86, "1-5,8", "111111111111", "000001101111"},
        {85, "-3", "111111111111", "110111111111"},       // a minus turns showing into hiding
        {86, "-3", "000000000000", "001000000000"},
        {85, "5-2,7", "000000000000", "000000100000"},    // ranges run upward only
        {85, "256", "000000000000", "000000000000"},      // out of range: ends
        {85, "2.7", "000000000000", "010000000000"},      // whole part
        {85, "0x0A", "000000000000", "000000000100"},     // hexadecimal
        {86, "2,0,4", "111111111111", "101111111111"},    // an item out of range ends before the rest
        {85, "", "000000000000", "000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line) + " J" + std::to_string(c.command));
        for (int l = 1; l <= 12; ++l) z->disp_layer[l] = c.start[l - 1] == '1';
        boxes.queue(c.line);
        run(c.command);
        EXPECT_EQ(shown(), c.after);
    }
}

TEST_F(LayerLists, LinesAreAskedUntilAnEmptyOne)
{
    for (int l = 1; l <= 12; ++l) z->disp_layer[l] = 1;
    boxes.queue("1");
    boxes.queue("3-4");
    run(86);
    EXPECT_EQ(shown(), "010011111111");
    EXPECT_EQ(x->changed_flag, 0);
}

TEST_F(LayerLists, HiddenLayersAreWipedFromTheView)
{
    z->active_layer = 2;
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 300, 100, 2, 1, 1, 1);
    host_xproc()->host_redraw_view();
    const uint32_t before = view_pixel(s, 200, 100);
    boxes.queue("2");
    run(86);
    EXPECT_NE(view_pixel(s, 200, 100), before);
    EXPECT_EQ(z->disp_layer[2], 0);
}

}  // namespace
