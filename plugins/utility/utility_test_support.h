// The fixture of the utility plug-ins' tests: the plug-in group fixture
// (plugins/testing/plugin_test_support.h) with the group "utility" and its
// plug-ins installed, new primitives in layer 0, group 1, colour 1, style 1,
// and a few helpers for the text commands' scripts.
#pragma once

#include <string>
#include <vector>

#include "platform/system/edit_box.h"
#include "plugins/testing/plugin_test_support.h"

namespace utility_test {

using namespace plugin_test;

// A text of the drawing as a test sees it.
struct TextRow {
    int index, kind, x, y, colour, layer, angle, flags;
    std::string text;  // CP932
};

class UtilityTest : public PluginGroupTest {
protected:
    UtilityTest() : PluginGroupTest("utility", {"textdraft"}) {}
    void SetUp() override
    {
        PluginGroupTest::SetUp();
        plain_attributes(z);
        x->TAGCH = 0;  // no confirmation of selections
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override { platform::set_edit_box_backend(nullptr); }
    // What the message line's edit boxes are answered with, in turn: the
    // whole text of the box and its end key (1 Enter, 2 Esc).
    platform::ScriptedEditBoxes boxes;
    // A text at (tx, ty) with the origin at its bottom left, of the kind
    // the drawing library chooses for its bytes (5 unless it holds only
    // double-byte characters); its index.
    int add_text(const std::string& text, double tx, double ty, double width = 10, double height = 20,
                 double spacing = 0, double angle = 0, int layer = 0, int colour = 1, int group = 1);
    // The live texts in list order.
    std::vector<TextRow> texts() const;
    // The texts' strings in list order, joined by "|".
    std::string strings() const;
    // A command of textdraft.
    void run_textdraft(const char* command) { run(command, "textdraft.DLL"); }
    // Where a click leaves the parameter panel (away from it).
    static constexpr double kOutX = 900, kOutY = 700;
};

}  // namespace utility_test
