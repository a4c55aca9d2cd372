// The marker texts of reference figures read apart from a drawing.
#include "plugins/aids/BLKLINK/marker_text.h"

#include <gtest/gtest.h>

namespace {

using blklink::MarkerRole;
using blklink::parse_marker;

TEST(MarkerText, FieldsOptionsAndLayerLists)
{
    // Every field is filled, the prefix is in lower case, and the doubled backslash stands for one
    // character.
    const auto m = parse_marker("ref;;door,1;;2;;..\\parts.gyw;;CopyLayer=1-10,-5;;SetLayer=20");
    EXPECT_EQ(m.role, MarkerRole::Reference);
    EXPECT_EQ(m.name, "door");
    EXPECT_EQ(m.name_field, "door,1");
    EXPECT_EQ(m.rule, 1);
    EXPECT_DOUBLE_EQ(blklink::update_scale(m), 2);
    EXPECT_EQ(m.file, "..\\parts.gyw");
    EXPECT_TRUE(blklink::names_drawing_file(m.file));
    ASSERT_TRUE(m.copy_layers);
    // The second item clears 5 out of the range the first one set; the layer is printed when a
    // flag differs.
    for (int l = 0; l < 256; ++l) EXPECT_EQ(m.layers[l], (l >= 1 && l <= 10 && l != 5) ? 1 : 0) << l;
    EXPECT_EQ(m.set_layer, 20);
}

TEST(MarkerText, MissingFieldsReadAsEmpty)
{
    const auto d = parse_marker("DEF;;Door");
    EXPECT_EQ(d.role, MarkerRole::Definition);
    EXPECT_EQ(d.name, "Door");
    const auto r = parse_marker("DED;;win");
    EXPECT_EQ(r.role, MarkerRole::Detached);
    EXPECT_EQ(r.name, "win");
    EXPECT_EQ(r.rule, 0);
    EXPECT_EQ(r.scale, "");
    EXPECT_EQ(r.file, "");
    EXPECT_FALSE(r.copy_layers);
    EXPECT_EQ(r.set_layer, -1);
    // One semicolon short of a prefix makes it plain text.
    EXPECT_EQ(parse_marker("DEF;").role, MarkerRole::None);
    EXPECT_EQ(parse_marker("text").role, MarkerRole::None);
    EXPECT_EQ(parse_marker("REF;;").name, "");
    // Empty option fields are skipped, unknown ones ignored, names of
    // options compared without regard to case.
    const auto o = parse_marker("REF;;a;;;;;;;;setlayer=7;;Colour=3");
    // The eight semicolons after the a close the name, scale and file fields and one empty option,
    // so setlayer is the fifth field.
    EXPECT_EQ(o.set_layer, 7);
    // 256 is the first number past the last layer and leaves the default.
    EXPECT_EQ(parse_marker("REF;;a;;;;;;SetLayer=256").set_layer, -1);
}

TEST(MarkerText, ScalesOfUpdatesAndPreviews)
{
    struct Case {
        const char* scale;
        double update, preview;
    };
    // Only the negative scale separates the two functions; texts that are no finite number read as
    // 1 in both.
    const Case cases[] = {{"", 1, 1}, {"0", 1, 1}, {"2.5", 2.5, 2.5}, {"-2", -2, 1}, {"x", 1, 1}, {"nan", 1, 1}};
    for (const Case& c : cases) {
        const auto m = parse_marker(std::string("REF;;a;;") + c.scale);
        EXPECT_DOUBLE_EQ(blklink::update_scale(m), c.update) << c.scale;
        EXPECT_DOUBLE_EQ(blklink::preview_scale(m), c.preview) << c.scale;
    }
}

TEST(MarkerText, LayerListItems)
{
    struct Case {
        const char* list;
        int layer;
        int flag;
    };
    // A bad item must not spoil its neighbours ("300,2" still sets 2), a low second number is
    // raised ("5-3" is 5 alone), and the last item on a layer decides ("-4,4" against "4,-4").
    const Case cases[] = {{"3", 3, 1},       {"3", 4, 0},        {"5-3", 5, 1},   {"5-3", 4, 0},
                          {"0-255,-7", 7, 0}, {"0-255,-7", 255, 1}, {"300,2", 2, 1}, {"1-300", 1, 0},
                          {"a,b-,4", 4, 1},   {"-4,4", 4, 1},     {"4,-4", 4, 0}};
    for (const Case& c : cases) {
        // Each case needs cleared flags, since the parser only changes the layers its list names.
        uint8_t flags[256] = {};
        blklink::parse_layer_list(c.list, flags, 256);
        EXPECT_EQ(flags[c.layer], c.flag) << c.list << " layer " << c.layer;
    }
}

TEST(MarkerText, DrawingFilesAndNames)
{
    EXPECT_TRUE(blklink::names_drawing_file("a.GYP"));
    EXPECT_FALSE(blklink::names_drawing_file("a.txt"));
    EXPECT_FALSE(blklink::names_drawing_file("gyw"));
    EXPECT_TRUE(blklink::same_name("DOOR", "door"));
    EXPECT_FALSE(blklink::same_name("DOOR", "doors"));
}

}  // namespace
