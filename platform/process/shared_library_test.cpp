/*
 * Loads a small test module through SharedLibrary to check path rules, unloading, symbol lookup
 * and moves. Each test opens its own objects, so the module's load count falls back between tests.
 */
#include "platform/process/shared_library.h"

#include "platform/system/test_support.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform {
namespace {

const std::string kModule = QV_PLATFORM_TEST_MODULE;

using IntFn = int (*)();

std::string current_folder()
{
    char buf[PATH_MAX];
    return ::getcwd(buf, sizeof buf) ? buf : "";
}

TEST(SharedLibrary, LoadsByAbsolutePathAndUnloads)
{
    std::string cwd = current_folder();
    SharedLibrary lib;
    ASSERT_TRUE(lib.open(kModule)) << lib.error();
    EXPECT_TRUE(lib.is_open());
    EXPECT_EQ(current_folder(), cwd);  // loading never changes the folder
    auto answer = reinterpret_cast<IntFn>(lib.symbol("qv_test_module_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(lib.symbol("no_such_symbol"), nullptr);
    EXPECT_EQ(lib.symbol(nullptr), nullptr);
    EXPECT_TRUE(lib.close()) << lib.error();
    EXPECT_FALSE(lib.is_open());
    // The symbol was found before close(), so null here comes from the closed state and not from a
    // wrong name.
    EXPECT_EQ(lib.symbol("qv_test_module_answer"), nullptr);
    EXPECT_TRUE(lib.close());  // closing twice is harmless
}

TEST(SharedLibrary, ReloadStartsWithFreshGlobals)
{
    for (int run = 0; run < 2; ++run) {
        SharedLibrary lib;
        ASSERT_TRUE(lib.open(kModule)) << lib.error();
        auto count = reinterpret_cast<IntFn>(lib.symbol("qv_test_module_count"));
        ASSERT_NE(count, nullptr);
        // A module left loaded by run 0 would go on counting and give 3 here instead of 1.
        EXPECT_EQ(count(), 1) << "run " << run;
        EXPECT_EQ(count(), 2);
        ASSERT_TRUE(lib.close()) << lib.error();
    }
}

TEST(SharedLibrary, PathIsMadeCanonical)
{
    test::ScratchFolder tmp;
    std::string link = tmp / "plugin-link.so";
    // The link lies in another folder than the module, so path() can equal the canonical name only
    // if the link was followed.
    ASSERT_EQ(::symlink(kModule.c_str(), link.c_str()), 0);
    char* real = ::realpath(kModule.c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    std::string canonical = real;
    std::free(real);

    SharedLibrary lib;
    // The system resolves each part in turn, so the missing "x" fails although ".." would cancel
    // it in the text.
    EXPECT_FALSE(lib.open(tmp.path() + "x/../plugin-link.so"));  // "x" is missing
    ASSERT_TRUE(lib.open(tmp.path() + "./plugin-link.so")) << lib.error();
    EXPECT_EQ(lib.path(), canonical);
    ASSERT_TRUE(lib.open(link)) << lib.error();  // reopening closes the first
    EXPECT_EQ(lib.path(), canonical);
}

TEST(SharedLibrary, RefusesRelativeMissingAndNonFiles)
{
    std::string folder = kModule.substr(0, kModule.rfind('/'));
    std::string name = kModule.substr(kModule.rfind('/') + 1);
    std::string cwd = current_folder();
    // The working folder belongs to the whole process and must be put back below. The loop uses
    // EXPECT, not ASSERT, so that a mismatch still reaches that step.
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    SharedLibrary lib;
    // Relative forms are refused even though the file is right here.
    for (const std::string& rel : {name, "./" + name, std::string("")}) {
        EXPECT_FALSE(lib.open(rel)) << rel;
        EXPECT_FALSE(lib.is_open());
        EXPECT_NE(lib.error().find("absolute"), std::string::npos) << lib.error();
    }
    ASSERT_EQ(::chdir(cwd.c_str()), 0);

    EXPECT_FALSE(lib.open(folder + "/no_such_module.so"));
    EXPECT_NE(lib.error().find("no_such_module.so"), std::string::npos) << lib.error();
    EXPECT_FALSE(lib.open(folder));  // a folder
    EXPECT_FALSE(lib.error().empty());

    test::ScratchFolder tmp;
    // A regular file at an absolute path passes every check before dlopen, so this refusal comes
    // from the loader.
    test::write_text(tmp / "bad.so", "not a library");
    EXPECT_FALSE(lib.open(tmp / "bad.so"));
    EXPECT_FALSE(lib.error().empty());
    EXPECT_FALSE(lib.is_open());
}

TEST(SharedLibrary, MoveTransfersOwnership)
{
    SharedLibrary a;
    ASSERT_TRUE(a.open(kModule)) << a.error();
    std::string path = a.path();
    SharedLibrary b(std::move(a));
    EXPECT_FALSE(a.is_open());  // NOLINT(bugprone-use-after-move): moved-from is empty
    EXPECT_TRUE(a.path().empty());
    EXPECT_TRUE(b.is_open());
    EXPECT_EQ(b.path(), path);
    EXPECT_NE(b.symbol("qv_test_module_answer"), nullptr);

    SharedLibrary c;
    c = std::move(b);
    EXPECT_FALSE(b.is_open());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(c.is_open());
    auto answer = reinterpret_cast<IntFn>(c.symbol("qv_test_module_answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);

    // Assigning over an open library closes it first.
    SharedLibrary d;
    ASSERT_TRUE(d.open(kModule));
    // Both objects hold the same module and dlopen counts its users, so closing c's old handle
    // leaves the one taken from d valid.
    c = std::move(d);
    EXPECT_TRUE(c.is_open());
    EXPECT_TRUE(c.close());
}

}  // namespace
}  // namespace platform
