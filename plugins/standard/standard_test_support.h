// Test support of the standard plug-ins: the plug-in group fixture
// (plugins/testing/plugin_test_support.h) with the group "standard" and its
// three plug-ins drawcmds, arccut and editcmds installed.
//
//   StandardTest fixture:
//     s.click(100, 200).click(300, 250).right_click().right_click();
//     run("C13", "arccut.DLL");
//     EXPECT_EQ(s.dump(), "...");
#pragma once

#include <string>

#include "plugins/testing/plugin_test_support.h"

namespace standard_test {

using namespace plugin_test;

// The built library of a standard plug-in ("drawcmds").
inline std::string built_plugin(const std::string& name) { return plugin_test::built_plugin("standard", name); }

// The program with the standard plug-in installed (plugin_test::run_program).
inline int run_program(const std::string& plugin, void (*script)(ProgramInput& input),
                       size_t* messages_shown = nullptr, std::string* user_settings = nullptr)
{
    return plugin_test::run_program("standard", plugin, script, messages_shown, user_settings);
}

class StandardTest : public PluginGroupTest {
protected:
    StandardTest() : PluginGroupTest("standard", {"drawcmds", "arccut", "editcmds"}) {}
};

// A command test whose new primitives take layer 0, group 1, colour 1 and
// line style 1, as the expected drawing dumps have them.
class PlainAttributesTest : public StandardTest {
protected:
    void SetUp() override
    {
        StandardTest::SetUp();
        plain_attributes(z);
    }
};

}  // namespace standard_test
