#include "platform/files/canonical_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/files/make_folders.h"
#include "platform/system/test_support.h"

namespace {

TEST(CanonicalPath, ResolvesLinksAndDots)
{
    platform::test::ScratchFolder tmp;
    std::string base = platform::canonical_path(tmp.path());
    ASSERT_FALSE(base.empty());
    platform::test::make_dir(tmp / "real");
    platform::test::write_text(tmp / "real/file", "x");
    ASSERT_EQ(::symlink((tmp / "real").c_str(), (tmp / "link").c_str()), 0);
    EXPECT_EQ(platform::canonical_path(tmp / "link/../real/./file"), base + "/real/file");
    EXPECT_EQ(platform::canonical_path(tmp / "link/file"), base + "/real/file");
    EXPECT_EQ(platform::canonical_path(tmp / "missing"), "");
    EXPECT_EQ(platform::canonical_path("relative/path"), "");
}

TEST(CanonicalPath, AbsolutePathsPutTheCurrentFolderBeforeRelativeOnes)
{
    char* cwd = ::getcwd(nullptr, 0);
    ASSERT_NE(cwd, nullptr);
    const std::string here = cwd;
    std::free(cwd);
    EXPECT_EQ(platform::absolute_path("/a/../b"), "/a/../b");  // nothing resolved
    EXPECT_EQ(platform::absolute_path("x/plan.sfc"), (here == "/" ? here : here + "/") + "x/plan.sfc");
    EXPECT_EQ(platform::absolute_path(""), "");
}

TEST(CanonicalPath, InsideMeansBelowTheFolder)
{
    EXPECT_TRUE(platform::path_is_inside("/a/b/c.so", "/a/b"));
    EXPECT_TRUE(platform::path_is_inside("/a/b/c/d.so", "/a/b/"));
    EXPECT_FALSE(platform::path_is_inside("/a/bc/d.so", "/a/b"));  // a sibling with the same start
    EXPECT_FALSE(platform::path_is_inside("/a/b", "/a/b"));
    EXPECT_FALSE(platform::path_is_inside("/a/b/c.so", ""));
}

TEST(MakeFolders, MakesMissingParents)
{
    platform::test::ScratchFolder tmp;
    EXPECT_TRUE(platform::make_folders(tmp / "x/y/z/"));
    EXPECT_TRUE(platform::make_folders(tmp / "x/y/z"));  // already there
    platform::test::write_text(tmp / "file", "x");
    EXPECT_FALSE(platform::make_folders(tmp / "file/sub"));
    EXPECT_FALSE(platform::make_folders(""));
}

}  // namespace
