// STEELFIG's and PIERSEC's registrations as the host's scan finds them, and
// their button pictures.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "main/host/runner/plugin_runner.h"
#include "main/host/state/icon_buttons.h"
#include "platform/process/shared_library.h"
#include "platform/text/cp932.h"
#include "plugins/detail/detail_test_support.h"

namespace {

using detail_test::DetailTest;

// Constructing a std::string from a null pointer is undefined, so a null text is compared as an
// empty one.
std::string sections_text(const char* s) { return s != nullptr ? s : ""; }

// Checks each plug-in by two routes: first the button list obtained through the host's loader,
// then the built library opened directly to ask its CommandIcon16 for the pictures.
TEST_F(DetailTest, SectionPluginsRegisterTheirCommandsWithPictures)
{
    struct Plugin {
        const char* name;
        const char* title;
        const char* description;
        // The three lists run in parallel: entry i of each describes button i, so the order must
        // be that of registration.
        std::vector<const char*> commands, labels, keys;
    };
    const Plugin plugins[] = {
        {"STEELFIG", "STEELFIG", "構造部材作図", {"KOUZAI_H_FIG"}, {"Ｈ型鋼材断面"}, {"HKOU"}},
        {"PIERSEC",
         "Tov-Quorvel サンプルコマンド",
         "ユーザー作成用サンプルコマンド。",
         {"RCCMS", "RCHARI"},
         {"ＲＣ柱断面図", "ＲＣ梁断面図"},
         {"RCCMS", "RCHARI"}},
    };
    for (const Plugin& p : plugins) {
        SCOPED_TRACE(p.name);
        IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
        const int count =
            host_load_plugin_button_images((std::string("plugins\\detail\\") + p.name + ".DLL").c_str(), buttons);
        EXPECT_EQ(x->error_flag, 0);
        // Stops the test on a different count, because the loop below uses i on both the buttons
        // and these lists.
        ASSERT_EQ(count, static_cast<int>(p.commands.size()));
        EXPECT_DOUBLE_EQ(x->plugin_version, 2.23);
        // The literals here are UTF-8 while the plug-in's texts are CP932, so they are converted
        // before the bytes are compared.
        EXPECT_EQ(std::string(x->plugin_title), platform::utf8_to_cp932(p.title));
        EXPECT_EQ(std::string(x->plugin_description), platform::utf8_to_cp932(p.description));
        for (int i = 0; i < count; ++i) {
            const IconButton* b = buttons[i];
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(sections_text(b->name), p.commands[i]);
            EXPECT_EQ(sections_text(b->label), platform::utf8_to_cp932(p.labels[i]));
            EXPECT_EQ(sections_text(b->keys[0]), p.keys[i]);
            EXPECT_EQ(sections_text(b->keys[1]), "");
            EXPECT_EQ(b->flag, 0);
        }
        // Comes after the comparisons, which still read names and labels through these pointers.
        for (IconButton* b : buttons) icon_button_free(b);
        platform::SharedLibrary library;
        ASSERT_TRUE(library.open(plugin_test::built_plugin("detail", p.name))) << library.error();
        auto picture = reinterpret_cast<PluginIconFn>(library.symbol("CommandIcon16"));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture("NO_SUCH_COMMAND"), nullptr);
        for (const char* name : p.commands) {
            const uint32_t* pixels = picture(name);
            ASSERT_NE(pixels, nullptr) << name;
            int drawn = 0;
            // Counts the pixels that differ from the first one, taken as the background. A picture
            // in a single colour gives 0 and fails the limit below.
            for (int i = 0; i < QV_ICON_PIXELS; ++i) drawn += pixels[i] != pixels[0];
            EXPECT_GT(drawn, 40) << name;
        }
    }
    EXPECT_TRUE(s.install().messages.shown.empty());
}

}  // namespace

namespace {

// Every labelled control of the three panels fits its cells and the panel.
TEST_F(DetailTest, SectionPanelLabelsFitTheirCells)
{
    struct Panel {
        const char* command;
        const char* dll;
        int columns;
    };
    // The column counts are the panel widths for the label check; for the two PIERSEC panels 50
    // agrees with captions that run from column 0 to 49.
    const Panel panels[] = {{"KOUZAI_H_FIG", "STEELFIG.DLL", 21}, {"RCCMS", "PIERSEC.DLL", 50},
                            {"RCHARI", "PIERSEC.DLL", 50}};
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.command);
        // Emptied for each command, so that back() below cannot return a panel left by the
        // previous one.
        plugin_test::seen().panel_polls.clear();
        s.right_click();
        run(p.command, p.dll);
        // Must stop the test here, since back() on an empty container is undefined.
        ASSERT_FALSE(plugin_test::seen().panel_polls.empty());
        // (A value field's label is its number format, not a text shown.)
        std::istringstream in(plugin_test::seen().panel_polls.back().controls);
        // Collects the control lines without the value fields. getline removes the line end, so it
        // is put back for the line-based text passed on.
        std::string shown;
        for (std::string l; std::getline(in, l);)
            if (l.find(" t11 ") == std::string::npos) shown += l + "\n";
        // Comparing with an empty string, rather than testing a flag, makes a failure print the
        // result of labels_cut.
        EXPECT_EQ(plugin_test::labels_cut(shown, p.columns), "");
    }
}

}  // namespace
