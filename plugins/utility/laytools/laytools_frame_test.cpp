// The frame of laytools: its registration list, its pictures, the repaint
// hook keyed on the command that draws the view, and HIPERLNK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/scripted_session.h"
#include "main/host/input/type_ahead.h"
#include "main/host/state/host_state.h"
#include "main/host/view/view_surface.h"
#include "main/host/runner/plugin_runner.h"
#include "main/host/state/icon_buttons.h"
#include "platform/process/shared_library.h"
#include "platform/text/cp932.h"
#include "plugins/utility/laytools/laytools_test_support.h"

namespace {

using laytools_test::LaytoolsTest;

// One expected button: the name is compared as it stands, the label after conversion from UTF-8 to
// CP932.
struct Row {
    const char* name;
    const char* label;  // UTF-8
};

// The built commands, in the order of the table.
const std::vector<Row> kBuilt = {
    {"HIKIDASI", "新・引き出し"},
    {"EMBOSS", "エンボス表現"},
    {"CHCOLP", "いっきに色変換"},
    {"ANKKANJI", "ＡＮＫ<=>漢字変換"},
    {"CHSCALE", "縮尺・精度の変更"},
    {"CHKOBJ", "オブジェクトの確認"},
    {"HIPERLNK", "ハイパーリンク"},
    {"DELRAP", "重複する線の削除"},
    {"LAY2COL", "色でレイヤ一括変更"},
    {"LAYCHANGE", "レイヤ編集"},
};

TEST_F(LaytoolsTest, TheScanFindsTheBuiltRowsInTableOrderAndNotDivLine)
{
    // The slots begin as null, so the guard below can walk the whole array however many the scan
    // filled.
    IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
    std::snprintf(x->command_name, sizeof x->command_name, "%s", "UPLOAD");
    const int count = host_load_plugin_button_images("plugins\\utility\\laytools.DLL", buttons);
    // Frees the buttons when the scope ends, also when an ASSERT leaves the test early.
    struct Free {
        IconButton** b;
        ~Free()
        {
            for (int i = 0; i < XVAL_MAX_REGISTRATIONS; ++i) icon_button_free(b[i]);
        }
    } free_them{buttons};
    EXPECT_TRUE(s.install().messages.shown.empty());
    // A wrong count has to end the test here, as the loop uses i to index kBuilt. With the count
    // and each name fixed, a DIV_LINE row cannot slip in.
    ASSERT_EQ(count, static_cast<int>(kBuilt.size()));
    EXPECT_DOUBLE_EQ(x->plugin_version, 2.23);
    EXPECT_EQ(std::string(x->plugin_title), platform::utf8_to_cp932("TOV-V3 ユーザ"));
    for (int i = 0; i < count; ++i) {
        ASSERT_NE(buttons[i], nullptr);
        EXPECT_STREQ(buttons[i]->name, kBuilt[i].name);
        EXPECT_EQ(std::string(buttons[i]->label), platform::utf8_to_cp932(kBuilt[i].label));
        EXPECT_STREQ(buttons[i]->keys[0], kBuilt[i].name);
        EXPECT_EQ(buttons[i]->flag, 0);
    }
    EXPECT_EQ(s.dump(), "");
}

TEST(LaytoolsPictures, EveryRowAndDivLineHaveAPicture)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.open(plugin_test::built_plugin("utility", "laytools"))) << library.error();
    auto picture = reinterpret_cast<PluginIconFn>(library.symbol("CommandIcon16"));
    ASSERT_NE(picture, nullptr);
    // An unknown name must miss in both lookups of CommandIcon16. DIV_LINE, in the list below, is
    // not among kBuilt and still needs a picture.
    EXPECT_EQ(picture("NO_SUCH_COMMAND"), nullptr);
    for (const char* name : {"HIKIDASI", "EMBOSS", "CHCOLP", "ANKKANJI", "CHSCALE", "CHKOBJ", "HIPERLNK", "DELRAP",
                             "LAY2COL", "LAYCHANGE", "DIV_LINE"}) {
        const uint32_t* pixels = picture(name);
        ASSERT_NE(pixels, nullptr) << name;
        // The first pixel serves as the background, and the count below takes every pixel that
        // differs from it, so a blank or nearly blank picture fails.
        EXPECT_EQ(pixels[0], 0x00FF00FFu) << name;
        int drawn = 0;
        for (int i = 0; i < QV_ICON_PIXELS; ++i) drawn += pixels[i] != pixels[0];
        EXPECT_GT(drawn, 40) << name;
    }
    for (const Row& r : kBuilt) EXPECT_NE(library.symbol(r.name), nullptr) << r.name;
    EXPECT_NE(library.symbol("DIV_LINE"), nullptr);
    EXPECT_NE(library.symbol("HostServices"), nullptr);
}

// HIPERLNK replaces whatever the type-ahead buffer held with the keys of
// the program's hyperlink command.
TEST_F(LaytoolsTest, HiperlnkQueuesTheHyperlinkCommandAlone)
{
    host_clear_typeahead();
    // Something has to be waiting in the buffer, or the test could not tell replacing from
    // appending.
    host_append_typeahead("ABC", 1);
    run_laytools("HIPERLNK");
    const std::string held(reinterpret_cast<const char*>(host_typeahead_bytes()),
                           static_cast<size_t>(host_typeahead_length()));
    // The command queues "J277_", and the underscore arrives in the buffer as a carriage return.
    EXPECT_EQ(held, "J277\r");
    EXPECT_EQ(s.dump(), "");
}

// The repaint hook draws only while a command has announced itself: after
// a load (and after LAYCHANGE has ended) a repaint draws nothing of its own.
TEST_F(LaytoolsTest, TheRepaintHookDrawsNothingAfterALoad)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.open(plugin_test::built_plugin("utility", "laytools"))) << library.error();
    auto start = reinterpret_cast<PluginStartFn>(library.symbol("StartDLL"));
    auto udraw = reinterpret_cast<PluginHookFn>(library.symbol("UDRAW"));
    auto ussr = reinterpret_cast<PluginHookFn>(library.symbol("USSR"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(udraw, nullptr);
    ASSERT_NE(ussr, nullptr);
    // The command name alone must not trigger a drawing: UDRAW asks for the announced view client,
    // which StartDLL clears, and USSR draws just for HIKIDASI.
    std::snprintf(x->command_name, sizeof x->command_name, "%s", "LAYCHANGE");
    // A line in the drawing gives the dump some content to compare.
    xtov_set_line(z, nullptr, 0, 0, 10, 10, 200, 10, 1, 1, 1, 1);
    const std::string before = s.dump();
    // Samples every seventh pixel both ways, 115 by 86 points of an 800 x 600 area, so it compares
    // a coarse picture and not each pixel.
    auto view = [] {
        std::vector<platform::ColorRef> v;
        for (int y = 0; y < 600; y += 7)
            for (int x = 0; x < 800; x += 7) v.push_back(host_test::scripted_view->get_pixel(x, y));
        return v;
    };
    const std::vector<platform::ColorRef> shown = view();
    // The start must come before the hooks: both return at once while no state is attached, and
    // the test would then prove nothing. The view was sampled earlier, so drawing during the load
    // would show up too.
    start(host_xproc(), x);
    x->udraw_dc = host_view_dc();
    udraw();
    ussr();
    EXPECT_EQ(view(), shown);
    EXPECT_EQ(s.dump(), before);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(z->disp_layer[i], 1) << i;
}

}  // namespace
