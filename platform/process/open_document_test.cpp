#include "platform/process/open_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/test_support.h"

namespace {

TEST(OpenDocument, HandsOnlyExistingAbsolutePathsToTheOpener)
{
    std::vector<std::string> opened;
    platform::set_document_opener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    platform::test::ScratchFolder tmp;
    platform::test::write_text(tmp / "help; rm -rf x.txt", "x");
    EXPECT_TRUE(platform::open_document(tmp / "help; rm -rf x.txt"));
    EXPECT_FALSE(platform::open_document(tmp / "missing.txt"));
    EXPECT_FALSE(platform::open_document("relative.txt"));
    EXPECT_FALSE(platform::open_document(""));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], tmp / "help; rm -rf x.txt");  // one argument, as it stands
    platform::set_document_opener(nullptr);
}

}  // namespace
