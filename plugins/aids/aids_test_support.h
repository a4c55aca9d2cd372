// The fixture of the aids plug-ins' tests: the plug-in group fixture
// (plugins/testing/plugin_test_support.h) with the group "aids" and its
// plug-ins installed, new primitives in layer 0, group 1, colour 1, style 1,
// and the built-in commands registered, so a test can run the built-in twin
// of a plug-in command on the same script and compare the drawings.
#pragma once

#include <string>

#include "main/commands/builtin_commands.h"
#include "main/host/runner/builtin_dispatcher.h"
#include "plugins/testing/plugin_test_support.h"

namespace aids_test {

using namespace plugin_test;

class AidsTest : public PluginGroupTest {
protected:
    AidsTest() : PluginGroupTest("aids", {"kitpage_a", "kitpage_f", "lettrow", "lettrow2", "clipcols", "whirla", "DRAGVIEW", "kitpage_d", "tierbook", "SPANRULE", "BOWL", "BLKLINK"}) {}
    void SetUp() override
    {
        PluginGroupTest::SetUp();
        plain_attributes(z);
        x->TAGCH = 0;  // no confirmation of selections
        commands_register_builtin_handlers();
    }
    void TearDown() override { host_clear_builtin_handlers(); }

    // A built-in command as its code runs it, with the pointer at the
    // origin (where a plug-in's first panel opens too).
    void run_builtin(int number)
    {
        s.input().settle();
        x->cursor_x = x->cursor_y = 0;
        s.run_builtin(number);
        if (check_list_after_run) { EXPECT_EQ(list_problem(), "") << "C" << number; }
    }
    // A number of the main settings file (section, key).
    void write_main_setting_in(const char* section, const char* key, const char* value)
    {
        host_xproc()->host_ini_write_string(key, value, x->host_ini_path, section);
    }
    // Empties the drawing.
    void clear_drawing() { z->slot_array[0][0] = 0xFFFF; }
};

}  // namespace aids_test
