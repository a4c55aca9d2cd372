// FINDOBJ as a user runs it: a click beside the panel, then a pick on a
// text or figure centres the view on the next equal one (Shift: the one
// before); and the layer list of its layer limit on its own.
#include <gtest/gtest.h>

#include <string>

#include "plugins/sheets/pageimage/pageimage_test_support.h"
#include "plugins/sheets/pageimage/text_search.h"

namespace {

using namespace pageimage;
using pageimage_test::PageimageTest;

TEST(FindobjLayers, TheListNamesLayersAndRanges)
{
    const auto mask = layers_of_list("3,10-12");
    std::string on;
    for (int n = 0; n < 256; ++n)
        if (mask[static_cast<size_t>(n)]) on += std::to_string(n) + " ";
    EXPECT_EQ(on, "3 10 11 12 ");
    struct Case {
        const char* list;
        int count;
    } cases[] = {{"12-10", 0}, {"", 0}, {"1 2\t3", 3}, {"250-300", 6}, {"-5", 0}, {"256", 0}, {",,7,,", 1}};
    for (const Case& c : cases) {
        int count = 0;
        for (bool b : layers_of_list(c.list)) count += b ? 1 : 0;
        EXPECT_EQ(count, c.count) << c.list;
    }
}

class Findobj : public PageimageTest {
protected:
    int text(const char* t, int kind, double x, double y, int layer = 1)
    {
        return host_xproc()->host_add_text(z, nullptr, 0, t, kind, x, y, 20, 20, 0, 0, 0, 0, layer, 1, 7, 1);
    }
    // A click beside the panel, a pick on the point, the right button.
    void pick(double x, double y, bool shift = false, const std::string& settings = "")
    {
        write_settings("pageimage", "[FINDOBJ]\r\n" + settings);
        s.click(600, 470).click(x, y, shift).right_click(600, 470);
        run_page_command("FINDOBJ");
    }
    // An image element naming a file, its lower-left corner at (ex, ey)
    // and 100 x 100 in size; without the marker it is a plain kind-15
    // primitive.
    int image(const std::string& name, int ex, int ey, bool marked = true)
    {
        int e = 0;
        while ((z->slot_array[0][e] & 0xFFFF) != 0xFFFF) ++e;
        const int slots = 3 + static_cast<int>(name.size()) / 12 + 1;
        int32_t* const* a = z->slot_array;
        for (int k = 0; k < 3; ++k)
            for (int word = 0; word < 7; ++word) a[word][e + k] = 0;
        a[0][e] = (15 << 8) | 1;
        a[1][e] = 1;
        a[2][e] = (1 << 8) | 1;
        a[3][e] = ex;
        a[4][e] = ey;
        a[0][e + 1] = 0xFE00;
        a[1][e + 1] = slots;
        a[2][e + 1] = 1;
        a[4][e + 1] = marked ? 0xFFB0 : 0;
        a[5][e + 1] = 100;
        a[6][e + 1] = 100;
        a[0][e + 2] = 0xFE00;
        host_xproc()->host_set_char_data(z, e + 3, name.c_str());
        a[0][e + slots] = 0xFFFF;
        return e;
    }
    bool centred_on(double x, double y) const
    {
        return std::abs(view_centre_x() - x) < (z->dwxmax - z->dwxmin) / 500 &&
               std::abs(view_centre_y() - y) < (z->dwymax - z->dwymin) / 500;
    }
};

TEST_F(Findobj, ATextFindsTheNextEqualTextOfItsKind)
{
    text("gl", 5, 100, 300);
    text("GL", 6, 200, 300);
    text("GL", 5, 300, 300);  // picked
    text("GL", 6, 400, 300);
    text("Gl", 5, 500, 300);
    pick(305, 295);
    EXPECT_TRUE(centred_on(500, 300)) << view_centre_x() << "," << view_centre_y();
}

TEST_F(Findobj, ShiftGoesBackAndTheSearchWraps)
{
    text("gl", 5, 100, 300);
    text("GL", 6, 200, 300);
    text("GL", 5, 300, 300);  // picked
    text("GL", 6, 400, 300);
    pick(305, 295, true);
    EXPECT_TRUE(centred_on(100, 300)) << view_centre_x() << "," << view_centre_y();
}

TEST_F(Findobj, AFigureFindsOnlyLinesOfItsLayerGroupAndStyle)
{
    host_xproc()->host_add_line(z, nullptr, 0, 100, 100, 200, 100, 1, 1, 1, 1);  // picked
    host_xproc()->host_add_line(z, nullptr, 0, 100, 200, 200, 200, 1, 1, 1, 2);  // another style
    host_xproc()->host_add_line(z, nullptr, 0, 100, 250, 200, 250, 2, 1, 1, 1);  // another layer
    host_xproc()->host_add_line(z, nullptr, 0, 100, 300, 200, 300, 1, 2, 1, 1);  // another group
    host_xproc()->host_add_line(z, nullptr, 0, 300, 400, 400, 400, 1, 1, 5, 1);  // another colour: equal
    pick(150, 100);
    EXPECT_TRUE(centred_on(300, 400)) << view_centre_x() << "," << view_centre_y();
}

TEST_F(Findobj, NoEqualOneLeavesTheView)
{
    text("only", 5, 300, 300);
    const double cx = view_centre_x(), cy = view_centre_y();
    pick(305, 295);
    EXPECT_TRUE(centred_on(cx, cy));
}

TEST_F(Findobj, TheLayerLimitLetsOnlyListedLayersBePicked)
{
    text("GL", 5, 300, 300, 4);
    text("GL", 5, 500, 300, 4);
    const double cx = view_centre_x(), cy = view_centre_y();
    pick(305, 295, false, "layer_limit_sw=1\r\nlayer_limit_chae=3,10-12\r\n");
    EXPECT_TRUE(centred_on(cx, cy));
    // Layer 4 listed: picked and found; the settings are kept.
    pick(305, 295, false, "layer_limit_sw=1\r\nlayer_limit_chae=2-4\r\n");
    EXPECT_TRUE(centred_on(500, 300));
    EXPECT_NE(settings("pageimage").find("layer_limit_chae=2-4"), std::string::npos);
    // The shown layers are as they were.
    EXPECT_NE(z->disp_layer[0], 0);
}

TEST_F(Findobj, AnImageFindsTheNextImageOfTheSameFileWhateverItsCase)
{
    image("photo.png", 100, 100);  // picked
    image("other.png", 250, 100);
    image("PHOTO.PNG", 400, 100);
    pick(100, 100);
    EXPECT_TRUE(centred_on(400, 100)) << view_centre_x() << "," << view_centre_y();
    EXPECT_EQ(plugin_test::seen().notices, 0);
}

TEST_F(Findobj, AKindFifteenPrimitiveThatIsNoImageFindsNothing)
{
    image("photo.png", 100, 100, false);  // picked: no image marker
    image("photo.png", 400, 100);
    const double cx = view_centre_x(), cy = view_centre_y();
    pick(100, 100);
    EXPECT_TRUE(centred_on(cx, cy));
    EXPECT_EQ(plugin_test::seen().notices, 1);
}

}  // namespace
