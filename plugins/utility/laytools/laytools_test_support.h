// The fixture of laytools' tests: the utility group fixture with laytools
// installed, and the live primitives of the drawing as short rows.
#pragma once

#include <string>
#include <vector>

#include "platform/system/edit_box.h"
#include "plugins/testing/plugin_test_support.h"

namespace laytools_test {

using namespace plugin_test;

class LaytoolsTest : public PluginGroupTest {
protected:
    LaytoolsTest() : PluginGroupTest("utility", {"laytools"}) {}
    void SetUp() override
    {
        PluginGroupTest::SetUp();
        plain_attributes(z);
        x->TAGCH = 0;  // no confirmation of selections
        platform::set_edit_box_backend(&boxes);
    }
    void TearDown() override { platform::set_edit_box_backend(nullptr); }
    // What the message line's edit boxes are answered with, in turn.
    platform::ScriptedEditBoxes boxes;
    void run_laytools(const char* command) { run(command, "laytools.DLL"); }
    // An empty drawing (the end marker in the first slot).
    void clear_drawing() { z->slot_array[0][0] = 0xFFFF; }
    // The index of the end marker.
    int end_marker() const;
    // The live primitives in list order: "kind layer colour w3 w4 w5 w6".
    std::vector<std::string> live() const;
    // The layer byte of every live primitive, in list order.
    std::vector<int> layers() const;
    // Where a click leaves the parameter panel (away from it).
    static constexpr double kOutX = 900, kOutY = 700;
};

}  // namespace laytools_test
