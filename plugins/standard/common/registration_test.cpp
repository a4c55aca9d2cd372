// The registration scan of the three standard plug-ins (what the icon-page
// editor sees when it loads them with "UPLOAD") and the memory-set switch
// of the main settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/host/runner/plugin_runner.h"
#include "main/host/state/icon_buttons.h"
#include "platform/process/shared_library.h"
#include "platform/text/cp932.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::StandardTest;

// What one command is expected to register. Labels are kept in UTF-8 here and converted to CP932
// before they are compared.
struct Registration {
    const char* name;
    const char* label;  // UTF-8
    const char* key1;
    const char* key2;
};

// The order counts in these tables: the scan test compares entry i with the button in slot i, so a
// command added to a plug-in needs its row at the same position.
const std::vector<Registration> kDrawcmds = {
    {"C60", "ＢＯＸの作成", "J60", "BOX"},          {"C58", "ダブル線作成（壁）", "J58", "WALL"},
    {"C89", "矢印作成", "J89", "ARROW"},            {"C118", "ＢＯＸ2の作成", "J118", "RECT"},
    {"C104", "簡易ハッチング", "J104", "HATCH"},    {"C115", "内外法線", "J115", "SHIFTP"},
    {"C65", "引出し線", "J65", "ANGLEP"},           {"C82", "丸面取り", "J82", "CHAMFERC"},
    {"C68", "スプライン曲線", "J68", "CURVE"},      {"C81", "角面取り", "J81", "CHAMFERL"},
    {"C120", "扉", "J120", "DOOR"},                 {"C117", "戸", "J117", "DOORSL"},
    {"C105", "階段", "J105", "STEP"},
};
// The last row has no second key; its empty string matches a null key as well, because
// registration_text turns null into empty text.
const std::vector<Registration> kArccut = {
    {"C84", "半径指定円", "J84", "CIRCLEC"},          {"C131", "半径指定線分円", "J131", "CIRCLECP"},
    {"C14", "３点通過円", "J14", "CIRCLE3"},          {"C13", "中心指定円", "J13", "CIRCLE"},
    {"C15", "３点通過円弧", "J15", "ARC3"},           {"C12", "円弧", "J12", "ARC"},
    {"C129", "３点通過線分円", "J129", "CIRCLE3P"},   {"C128", "中心指定線分円", "J128", "CIRCLEP"},
    {"C130", "３点通過線分円弧", "J130", "ARC3P"},    {"C127", "線分円弧", "J127", "ARCP"},
    {"C51", "線分延長カット", "J51", "CUT"},          {"C59", "中抜き", "J59", "BREAK"},
    {"C26", "一本化", "J26", "UNIFY"},                {"C113", "連続延長カット", "J113", "CUTM"},
    {"C181", "連続中抜き", "J181", "BREAKM"},         {"C32", "線分連結", "J32", "JOIN"},
    {"NEW_NAKANUKI", "新中抜き", "BREAK2", ""},
};
const std::vector<Registration> kEditcmds = {
    {"C70", "移動（ドラッギング）", "J70", "MOVE"},
    {"C72", "移動（移動量指定）", "J72", "MOVEXY"},
    {"C42", "単線複写", "J42", "PARALLEL"},
    {"C66", "ミラー複写・移動", "J66", "MIRROR"},
    {"C73", "コピー（ドラッギング）", "J73", "COPY"},
    {"C75", "コピー（移動量指定）", "J75", "COPYXY"},
    {"C29", "２線分間の等分割線作成", "J29", "DIVIDE"},
    {"C95", "拡大・縮小", "J95", "SCALE"},
    {"C92", "パラメトリック移動", "J92", "STRETCH"},
    {"C80", "パラメトリック移動（移動量指定）", "J80", "STRETCHXY"},
    {"C90", "パーツの取込み", "J90", "PARTS"},
    {"C106", "ピンセット（移動･複写･ラバー）", "J106", "PINCETTE"},
    {"C91", "回転", "J91", "ROTATE"},
    {"C251", "寸法文字作成編集", "J251", "DIMST"},
};

struct Plugin {
    const char* name;
    const std::vector<Registration>* table;
    const char* title;  // UTF-8
};
const Plugin kPlugins[] = {
    {"drawcmds", &kDrawcmds, "標準コマンド７"},
    {"arccut", &kArccut, "標準３コマンド"},
    {"editcmds", &kEditcmds, "標準コマンド８"},
};

// Building a std::string from a null pointer is undefined, and an absent key should compare equal
// to "".
std::string registration_text(const char* s) { return s != nullptr ? s : ""; }

TEST_F(StandardTest, TheScanFindsEveryRegistrationInOrderWithItsPicture)
{
    for (const Plugin& p : kPlugins) {
        SCOPED_TRACE(p.name);
        // Zeroed so that a slot the scan left unfilled shows up as null in the check below.
        IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
        const std::string dll = std::string("plugins\\standard\\") + p.name + ".DLL";
        const int count = host_load_plugin_button_images(dll.c_str(), buttons);
        // No "LoadBitmap Error" or any other message: every command has its picture.
        EXPECT_TRUE(s.install().messages.shown.empty());
        EXPECT_EQ(x->error_flag, 0);
        // An assertion that stops the test, since the loop below indexes the expected table up to
        // count and would run past its end if the plug-in registered more.
        ASSERT_EQ(count, static_cast<int>(p.table->size()));
        // The same number as kRequiredVersion in plugin_core.h; the two have to change together.
        EXPECT_DOUBLE_EQ(x->plugin_version, 1.231);
        EXPECT_EQ(std::string(x->plugin_title), platform::utf8_to_cp932(p.title));
        for (int i = 0; i < count; ++i) {
            const Registration& r = (*p.table)[i];
            const IconButton* b = buttons[i];
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(registration_text(b->name), r.name);
            EXPECT_EQ(registration_text(b->label), platform::utf8_to_cp932(r.label)) << r.name;
            EXPECT_EQ(registration_text(b->keys[0]), r.key1);
            EXPECT_EQ(registration_text(b->keys[1]), r.key2);
            EXPECT_EQ(registration_text(b->keys[2]), "");
            EXPECT_EQ(b->flag, 0);
            EXPECT_EQ(b->kind, 1);
            EXPECT_EQ(registration_text(b->dll_file), std::string(p.name) + ".so");  // the library the request found
        }
        for (IconButton* b : buttons) icon_button_free(b);
    }
}

// Loads the built library directly, without the host's scan, and asks its exported picture
// function for each expected name.
TEST(StandardPictures, EveryRegisteredCommandHasATransparentCorneredPicture)
{
    for (const Plugin& p : kPlugins) {
        platform::SharedLibrary library;
        ASSERT_TRUE(library.open(standard_test::built_plugin(p.name))) << library.error();
        auto picture = reinterpret_cast<PluginIconFn>(library.symbol("CommandIcon16"));
        ASSERT_NE(picture, nullptr);
        // An unknown name has to give null, otherwise the null check on the real names would prove
        // nothing.
        EXPECT_EQ(picture("NO_SUCH_COMMAND"), nullptr);
        for (const Registration& r : *p.table) {
            const uint32_t* pixels = picture(r.name);
            ASSERT_NE(pixels, nullptr) << r.name;
            EXPECT_EQ(pixels[0], 0x00FF00FFu) << r.name;  // the transparent colour
            int drawn = 0;
            // Counts the pixels that differ from the corner; requiring more than 40 catches a
            // picture that is blank or nearly so.
            for (int i = 0; i < QV_ICON_PIXELS; ++i) drawn += pixels[i] != pixels[0];
            EXPECT_GT(drawn, 40) << r.name;
        }
    }
}

// command_mem_sw of section CONFIG of the main settings file, as C60 sees it:
// with the switch on it works in the memory set of "m_quick_mem_number" and
// shows the memory-set row, else in set 0 without it.
TEST_F(StandardTest, TheMemorySwitchIsOnOnlyWhenItTruncatesToOne)
{
    struct Case {
        const char* value;  // null: no such key
        bool on;
    };
    // The value is cut to a whole number: 1.9 becomes 1 and switches on, 0.5 becomes 0 and stays
    // off, and a missing key counts as on. The null case has to stay first, because the later ones
    // write the key and nothing here removes it again.
    const Case cases[] = {{nullptr, true}, {"1.9", true}, {"0.5", false}, {"-1", false}, {"2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value != nullptr ? c.value : "(missing)");
        if (c.value != nullptr) write_main_setting("command_mem_sw", c.value);
        // Selects set 3 but gives no C60YL for it. The 100 found afterwards is thus written by the
        // command, and the suffix it is found under tells which set was used; -1 is the fallback
        // for a key that was not written.
        write_settings("drawcmds", "[C60]\r\nm_quick_mem_number=3\r\nC60XL-3=40\r\n");
        // The record of polls outlives one run, so it is emptied to let each case expect exactly
        // one.
        standard_test::seen().panel_polls.clear();
        // Queued before the run, so that the panel finds the click waiting and ends at once.
        s.right_click();
        run("C60", "drawcmds.DLL");
        // The settings shown are written back into the set the command used.
        EXPECT_EQ(setting("drawcmds", "C60", "C60YL-3", -1), c.on ? 100 : -1);
        EXPECT_EQ(setting("drawcmds", "C60", "C60YL-0", -1), c.on ? -1 : 100);
        // The panel took the right button; the memory-set row (key 919) is
        // its last row while the switch is on.
        ASSERT_EQ(standard_test::seen().panel_polls.size(), 1u);
        const auto& shown = standard_test::seen().panel_polls[0];
        // The memory-set row makes the difference between 12 and 11 rows.
        EXPECT_EQ(shown.rows, c.on ? 12 : 11);
        EXPECT_EQ(shown.controls.find("1 r11 0-1 t1 k919") != std::string::npos, c.on) << shown.controls;
        EXPECT_EQ(s.dump(), "");
    }
}

}  // namespace
