// The fixture of the detail plug-ins' tests: the plug-in group fixture
// (plugins/testing/plugin_test_support.h) with the group "detail" and its
// plug-ins installed, new primitives in layer 0, group 1, colour 1, style 1.
#pragma once

#include "plugins/testing/plugin_test_support.h"

namespace detail_test {

using namespace plugin_test;

class DetailTest : public PluginGroupTest {
protected:
    DetailTest() : PluginGroupTest("detail", {"SANSYA", "STEELFIG", "PIERSEC", "BEAMJOINT", "GUSSET", "SURABU", "MASS"}) {}
    void SetUp() override
    {
        PluginGroupTest::SetUp();
        plain_attributes(z);
    }
};

}  // namespace detail_test
