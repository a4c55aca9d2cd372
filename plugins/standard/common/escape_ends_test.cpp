// Escape ends every command of the three standard plug-ins wherever it
// waits first (its panel, its first point or pick), and keeps what the
// drawing held; a command asked for while one of them waits ends it and
// runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main/host/runner/plugin_runner.h"
#include "main/drawlib/primitives/primitive_write.h"
#include "main/host/input/type_ahead.h"
#include "main/host/state/icon_buttons.h"
#include "main/host/table/xval_fields.h"
#include "plugins/standard/standard_test_support.h"

namespace {

using standard_test::StandardTest;

// The commands a standard plug-in registers, as the icon-page editor finds
// them.
std::vector<std::string> registered(const char* plugin)
{
    IconButton* buttons[XVAL_MAX_REGISTRATIONS] = {};
    const std::string dll = std::string("plugins\\standard\\") + plugin + ".DLL";
    const int count = host_load_plugin_button_images(dll.c_str(), buttons);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        if (buttons[i] != nullptr && buttons[i]->name != nullptr) names.emplace_back(buttons[i]->name);
    for (IconButton* b : buttons) icon_button_free(b);
    return names;
}

TEST_F(StandardTest, EscapeEndsEveryStandardCommandAtItsFirstWait)
{
    // A line to work on, so that the editing commands have something near.
    xtov_set_line(z, nullptr, 0, 0, 100, 100, 300, 100, 1, 1, 1, 1);
    const std::string before = s.dump();
    for (const char* plugin : {"drawcmds", "arccut", "editcmds"}) {
        const std::vector<std::string> names = registered(plugin);
        ASSERT_FALSE(names.empty()) << plugin;
        const std::string dll = std::string(plugin) + ".DLL";
        for (const std::string& name : names) {
            SCOPED_TRACE(std::string(plugin) + " " + name);
            // Escape, then two keys the command must not take: the pump
            // step that hands Escape over moves the first into the
            // type-ahead buffer, the second is still waiting when the
            // command has ended.
            s.escape().key(65).key(66);
            run(name.c_str(), dll.c_str());
            EXPECT_FALSE(s.ran_out());
            EXPECT_EQ(s.remaining(), 1u);
            EXPECT_EQ(x->command_depth, 0);
            EXPECT_EQ(s.dump(), before);
            EXPECT_EQ(list_problem(), "");
            s.input().clear();
            host_clear_typeahead();
            host_clear_exit_request();
        }
    }
}

TEST_F(StandardTest, EscapeWithATypedTextClearsTheTextFirst)
{
    // The first Escape takes back what was typed and C13 still waits for
    // its centre; the click gives it, and Escape at the radius ends C13
    // without a circle (the right click it answers with steps back to the
    // centre's prompt, and the next one ends there).
    s.type("12").escape().click(200, 200).escape().key(65).key(66);
    run("C13", "arccut.DLL");
    EXPECT_FALSE(s.ran_out());
    EXPECT_GE(s.remaining(), 1u);
    EXPECT_EQ(standard_test::seen().point_prompts.size(), 3u);
    EXPECT_EQ(s.dump(), "");
    EXPECT_EQ(xval_text(x->typed_text), "");
}

}  // namespace
