// The fixture of the sheet plug-ins' tests: the plug-in group fixture
// (plugins/testing/plugin_test_support.h) with the group "sheets"; a sheet
// plug-in's tests derive from it naming the plug-ins they install:
//
//   class DuriraTest : public sheets_test::SheetsTest {
//   protected:
//       DuriraTest() : SheetsTest({"durira"}) {}
//   };
#pragma once

#include <string>
#include <vector>

#include "plugins/testing/plugin_test_support.h"

namespace sheets_test {

using namespace plugin_test;

class SheetsTest : public PluginGroupTest {
protected:
    explicit SheetsTest(std::vector<std::string> plugins) : PluginGroupTest("sheets", std::move(plugins)) {}
    void SetUp() override
    {
        PluginGroupTest::SetUp();
        plain_attributes(z);
    }
};

}  // namespace sheets_test
