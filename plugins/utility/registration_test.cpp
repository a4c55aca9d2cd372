// The registration scan of textdraft (what the icon-page editor sees when it
// loads it with "UPLOAD"), its pictures and its rubber-band hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/host/runner/plugin_runner.h"
#include "main/host/state/icon_buttons.h"
#include "platform/process/shared_library.h"
#include "platform/text/cp932.h"
#include "plugins/utility/utility_test_support.h"

namespace {

using utility_test::UtilityTest;

struct Registration {
    const char* name;
    const char* label;  // UTF-8
    const char* key1;
};

// The built commands, in the order of the plug-in's table.
const std::vector<Registration> kTextdraft = {
    {"TOORISIN", "通り芯の作成", "TOORISIN"},
    {"UTL_C155", "寸法線", "DIM"},
    {"UTL_LAY1", "レイヤ管理", "LAY1"},
    {"UTL_ARCS", "半径変更", "CHRAD"},
    {"UTL_SMT1", "精度変更", "CHSEIDO"},
    {"JIBAN", "円柱・地盤", "JIBAN"},
    {"SIAGE", "仕上げ線作成", "SIAGE"},
    {"TATEGUI", "建具枠/50/100", "TATEGUI"},
    {"UT1_CHGT", "文字変換", "CHGT"},
    {"UT1_SUM", "合計計算", "SUM"},
    {"COUNT", "文字列集計", "COUNT"},
    {"MOJIEDI", "文字列分割まとめ", "MOJIEDI"},
    {"MOJIHEN", "文字列書き換え", "MOJIHEN"},
    {"BUNEDI", "文章整え", "BUNEDI"},
};

std::string text(const char* s) { return s != nullptr ? s : ""; }

TEST_F(UtilityTest, TheScanFindsTheBuiltCommandsInTableOrderWithVersionAndTitle)
{
    std::vector<std::string> first;
    for (int load = 0; load < 2; ++load) {
        SCOPED_TRACE(load);
        IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
        std::snprintf(x->command_name, sizeof x->command_name, "%s", "UPLOAD");
        const int count = host_load_plugin_button_images("plugins\\utility\\textdraft.DLL", buttons);
        // No "LoadBitmap Error" or any other message: every command has its picture.
        EXPECT_TRUE(s.install().messages.shown.empty());
        EXPECT_EQ(x->error_flag, 0);
        ASSERT_EQ(count, static_cast<int>(kTextdraft.size()));
        EXPECT_DOUBLE_EQ(x->plugin_version, 2.23);
        EXPECT_EQ(std::string(x->plugin_title), platform::utf8_to_cp932("TOV-V3 ユーザ"));
        EXPECT_EQ(std::string(x->plugin_title).size() + 1, 14u);
        EXPECT_EQ(std::string(x->plugin_description), platform::utf8_to_cp932("ユーザの作成したコマンドです。"));
        EXPECT_EQ(std::string(x->plugin_description).size() + 1, 31u);
        std::vector<std::string> rows;
        for (int i = 0; i < count; ++i) {
            const Registration& r = kTextdraft[i];
            const IconButton* b = buttons[i];
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(text(b->name), r.name);
            EXPECT_EQ(text(b->label), platform::utf8_to_cp932(r.label)) << r.name;
            EXPECT_EQ(text(b->keys[0]), r.key1);
            EXPECT_EQ(text(b->keys[1]), "");
            EXPECT_EQ(text(b->keys[2]), "");
            EXPECT_EQ(b->flag, 0) << r.name;
            EXPECT_EQ(text(b->dll_file), "textdraft.so");
            rows.push_back(text(b->name) + "/" + text(b->label) + "/" + text(b->keys[0]));
        }
        for (IconButton* b : buttons) icon_button_free(b);
        if (load == 0) first = rows;
        EXPECT_EQ(rows, first);
    }
    // The scan ran no command: the drawing is as it was.
    EXPECT_EQ(s.dump(), "");
}

TEST(UtilityPictures, EveryExportOfTheTableHasATransparentCorneredPicture)
{
    platform::SharedLibrary library;
    ASSERT_TRUE(library.open(plugin_test::built_plugin("utility", "textdraft"))) << library.error();
    auto picture = reinterpret_cast<PluginIconFn>(library.symbol("CommandIcon16"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture("NO_SUCH_COMMAND"), nullptr);
    for (const char* name : {"TOORISIN", "UTL_C155", "UTL_LAY1", "UTL_ARCS", "UTL_SMT1", "JIBAN", "SIAGE", "TATEGUI",
                             "UT1_CHGT", "UT1_SUM", "COUNT", "MOJIEDI", "MOJIHEN", "BUNEDI"}) {
        const uint32_t* pixels = picture(name);
        ASSERT_NE(pixels, nullptr) << name;
        EXPECT_EQ(pixels[0], 0x00FF00FFu) << name;
        int drawn = 0;
        for (int i = 0; i < QV_ICON_PIXELS; ++i) drawn += pixels[i] != pixels[0];
        EXPECT_GT(drawn, 40) << name;
    }
    // Every row of the table is built and exported.
    for (const Registration& r : kTextdraft) EXPECT_NE(library.symbol(r.name), nullptr) << r.name;
}

}  // namespace

namespace {

// Every panel of the text commands shows each label whole within its
// columns (the first poll of each, left at once with the right button).
TEST_F(UtilityTest, ThePanelsShowEveryLabelWhole)
{
    struct Panel {
        const char* command;
        int columns;
    };
    for (const Panel p : {Panel{"MOJIEDI", 24}, Panel{"UT1_CHGT", 42}, Panel{"UT1_SUM", 24}, Panel{"COUNT", 24},
                          Panel{"BUNEDI", 30}, Panel{"UTL_C155", 24},
                          Panel{"TOORISIN", 24}, Panel{"UTL_ARCS", 35}, Panel{"UTL_SMT1", 24}, Panel{"UTL_LAY1", 26}}) {
        SCOPED_TRACE(p.command);
        plugin_test::seen().panel_polls.clear();
        s.right_click(900, 50);
        run(p.command, "textdraft.DLL");
        ASSERT_FALSE(plugin_test::seen().panel_polls.empty());
        const std::string cut = plugin_test::labels_cut(plugin_test::seen().panel_polls[0].controls, p.columns);
        if (std::string(p.command) == "UT1_CHGT") {
            // Its mode buttons and "上で入力" are drawn narrower than a cell a
            // byte and show whole; the confirmation switch must too.
            EXPECT_EQ(cut.find(platform::utf8_to_cp932("確認")), std::string::npos) << cut;
        } else if (std::string(p.command) == "UTL_C155" || std::string(p.command) == "UTL_ARCS" ||
                   std::string(p.command) == "UTL_LAY1") {
            // Their switches are toggle buttons (kind 6 pressed in, no check
            // box picture): the label fills the whole button, one cell a byte.
            std::string left;
            size_t at = 0;
            while (at < cut.size()) {
                const size_t end = cut.find('\n', at);
                const std::string line = cut.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
                if (line.find(" t6 ") == std::string::npos) left += line;
                at = end == std::string::npos ? cut.size() : end + 1;
            }
            EXPECT_EQ(left, "");
        } else {
            EXPECT_EQ(cut, "");
        }
    }
}

// The rubber-band hook draws nothing for a command without one.
TEST_F(UtilityTest, TheRubberBandHookDrawsNothingForBunedi)
{
    s.move(100, 100).move(200, 200).right_click(900, 50);
    run("BUNEDI", "textdraft.DLL");
    EXPECT_EQ(plugin_test::seen().hook_draws, 0);
}

}  // namespace
