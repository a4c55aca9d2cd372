#include "platform/files/canonical_path.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

TEST(CanonicalPath, AFileTargetStaysInsideItsFolder)
{
    platform::test::ScratchFolder tmp;
    platform::test::make_dir(tmp / "d");
    platform::test::make_dir(tmp / "d/sub");
    platform::test::write_text(tmp / "d/old.png", "x");
    platform::test::write_text(tmp / "outside.png", "x");
    ASSERT_EQ(::symlink((tmp / "outside.png").c_str(), (tmp / "d/link.png").c_str()), 0);
    ASSERT_EQ(::symlink((tmp / "gone.png").c_str(), (tmp / "d/dangling.png").c_str()), 0);
    ASSERT_EQ(::symlink(tmp.path().c_str(), (tmp / "d/up").c_str()), 0);
    ASSERT_EQ(::mkfifo((tmp / "d/p.png").c_str(), 0600), 0);
    const std::string d = tmp / "d";
    struct Case {
        const char* target;
        bool inside;
    } cases[] = {{"d/new.png", true},     {"d/old.png", true},       {"d/sub/new.png", true},
                 {"d/../escape.png", false}, {"outside.png", false}, {"d/link.png", false},
                 {"d/dangling.png", false},  {"d/up/escape.png", false}, {"d/p.png", false},
                 {"d/sub", false},           {"d/none/x.png", false}};
    for (const Case& c : cases) EXPECT_EQ(platform::file_target_inside(d, tmp / c.target), c.inside) << c.target;
    EXPECT_FALSE(platform::file_target_inside(d, "relative.png"));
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
