/*
 * Runs the folder functions on real files below a scratch folder, and checks two small services as
 * well. Paths are written in POSIX form, handed over through Stored, and the outcome is then
 * looked up on disk, not only in the result code. Steps within a test build on each other, so
 * their order matters. The environment variable and the key source belong to the whole process, so
 * the tests that change them restore or clear them at the end.
 */
#include "engine/support/folder_services.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/support/small_services.h"
#include "platform/files/win_paths.h"
#include "platform/system/key_state.h"
#include "platform/system/test_support.h"

namespace {

using platform::test::ScratchFolder;
using platform::test::make_dir;
using platform::test::read_text;
using platform::test::write_text;

std::string Stored(const std::string& posix) { return platform::to_stored_path(posix); }

bool Exists(const std::string& posix)
{
    struct stat st;
    // lstat looks at a link itself, so a link counts as existing even when its target is gone.
    return ::lstat(posix.c_str(), &st) == 0;
}

TEST(FolderServices, CreateFolderPathResults)
{
    ScratchFolder dir;
    make_dir(dir / "A");
    write_text(dir / "file", "x");
    struct Case {
        std::string stored;
        int result;
        std::string made;  // a folder that exists afterwards
    };
    // The cases share one tree and run in this order; "a/D" relies on the folder A made at the
    // start.
    const Case cases[] = {
        {Stored(dir / "file"), 1, ""},
        {Stored(dir / "A"), -1, ""},
        {Stored(dir / "A") + "\\", -1, ""},
        {Stored(dir / "A/B/C"), 0, dir / "A/B/C"},
        {Stored(dir / "a/D"), 0, dir / "A/D"},        // an existing folder found ignoring case
        {Stored(dir / "file/sub"), 2, ""},            // a file stands in the way
        {"", 2, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CreateFolderPath(c.stored.c_str()), c.result) << c.stored;
        if (!c.made.empty()) {
            struct stat st;
            ASSERT_EQ(::stat(c.made.c_str(), &st), 0) << c.made;
            EXPECT_TRUE(S_ISDIR(st.st_mode));
        }
    }
    // Had the letter case been taken as written, a second folder "a" would now stand beside "A".
    EXPECT_FALSE(Exists(dir / "a"));
}

TEST(FolderServices, DeleteFolderTreeKeepsWhatLinksPointTo)
{
    ScratchFolder dir;
    make_dir(dir / "outside");
    write_text(dir / "outside/keep", "k");
    make_dir(dir / "work");
    make_dir(dir / "work/sub");
    write_text(dir / "work/sub/x", "x");
    write_text(dir / "work/ro", "r");
    ::chmod((dir / "work/ro").c_str(), 0400);
    // The link leads out of the tree to be deleted; following it would destroy "keep", which is
    // read again further down.
    ASSERT_EQ(::symlink((dir / "outside").c_str(), (dir / "work/sub/escape").c_str()), 0);

    // The result is 0 although the folder itself has to stay, because the read-only file is still
    // in it.
    EXPECT_EQ(DeleteFolderTree(Stored(dir / "work").c_str(), 0, 1), 0);
    EXPECT_TRUE(Exists(dir / "work/ro"));  // read-only, not included
    EXPECT_FALSE(Exists(dir / "work/sub"));
    // The second pass includes read-only entries and finishes the job; the final backslash must
    // make no difference.
    EXPECT_EQ(DeleteFolderTree((Stored(dir / "work") + "\\").c_str(), 1, 1), 0);
    EXPECT_FALSE(Exists(dir / "work"));
    EXPECT_EQ(read_text(dir / "outside/keep"), "k");

    EXPECT_EQ(DeleteFolderTree(Stored(dir / "work").c_str(), 1, 1), 1);
    EXPECT_EQ(DeleteFolderTree(Stored(dir / "outside/keep").c_str(), 1, 1), 2);
    make_dir(dir / "locked");
    ::chmod((dir / "locked").c_str(), 0500);
    // Mode 0500 lacks the write permission, so the folder itself counts as read-only; the next
    // call removes the same folder with the flag set.
    EXPECT_EQ(DeleteFolderTree(Stored(dir / "locked").c_str(), 0, 1), 3);
    EXPECT_EQ(DeleteFolderTree(Stored(dir / "locked").c_str(), 1, 1), 0);
    EXPECT_FALSE(Exists(dir / "locked"));
}

TEST(FolderServices, TempFileNamesAreMadeExclusively)
{
    ScratchFolder dir;
    char a[260], b[260];
    ASSERT_EQ(MakeTempFileName(a, sizeof a, Stored(dir.path()).c_str(), "MM", "gyz"), 1);
    // The dot is given this time and left out before; both forms must work, and the same prefix
    // must still give two names.
    ASSERT_EQ(MakeTempFileName(b, sizeof b, Stored(dir.path()).c_str(), "MM", ".gyz"), 1);
    EXPECT_STRNE(a, b);
    const std::string posix = platform::to_posix_path(a);
    EXPECT_TRUE(Exists(posix));  // the name is taken by an empty file
    EXPECT_EQ(posix.substr(posix.size() - 4), ".gyz");
    // rfind with start 0 matches only at the beginning, so this checks both the folder and the
    // prefix of the name.
    EXPECT_EQ(posix.rfind(dir / "MM", 0), 0u);

    // Too small for the stored path, so the call must fail and leave an empty text.
    char small[8];
    EXPECT_EQ(MakeTempFileName(small, sizeof small, Stored(dir.path()).c_str(), "MM", "gyz"), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(MakeTempFileName(a, sizeof a, Stored(dir / "missing").c_str(), "MM", "gyz"), 0);
    // Names that would lead out of the folder.
    EXPECT_EQ(MakeTempFileName(a, sizeof a, Stored(dir.path()).c_str(), "..\\", "gyz"), 0);
    EXPECT_EQ(MakeTempFileName(a, sizeof a, Stored(dir.path()).c_str(), "MM", "/x"), 0);
}

TEST(FolderServices, DisplayPathsAndTheSharedDataFolder)
{
    ScratchFolder dir;
    write_text(dir / "Plan.gyz", "x");
    char out[260];
    // A POSIX path in other letter cases comes back as a stored path spelled as on disk.
    EXPECT_EQ(ParseDisplayPath((dir / "plan.GYZ").c_str(), out, sizeof out), 1);
    EXPECT_EQ(std::string(out), Stored(dir / "Plan.gyz"));
    EXPECT_EQ(ParseDisplayPath(Stored(dir / "Plan.gyz").c_str(), out, sizeof out), 1);
    EXPECT_EQ(ParseDisplayPath(Stored(dir / "none.gyz").c_str(), out, sizeof out), 0);
    EXPECT_EQ(ParseDisplayPath("relative.gyz", out, sizeof out), 0);
    EXPECT_EQ(ParseDisplayPath((dir / "Plan.gyz").c_str(), out, 4), 0);

    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
    // These checks are EXPECT and not ASSERT, so the variable is put back even when one fails.
    EXPECT_EQ(GetCommonAppDataFolder(out), 1);
    EXPECT_EQ(std::string(out), Stored(dir / "data/quorvel"));
    // A variable that was not set is unset again, which differs from setting it to an empty text.
    if (old != nullptr)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

TEST(SmallServices, PaletteColourAndEscape)
{
    // The top byte is replaced by 0x02 and the lower three stay: 0xFF123456 gives 0x02123456.
    EXPECT_EQ(ToPaletteRGB(0xFF123456u), 0x02123456u);
    EXPECT_EQ(ToPaletteRGB(0), 0x02000000u);

    platform::clear_key_state_source();
    EXPECT_EQ(EscapePressed(), 0);
    int polls = 0;
    // Escape reads as held for polls 1 to 4 and as released at the fifth; other keys are not
    // counted, as && stops before the increment.
    platform::set_key_state_source(platform::KeyStateSource{
        [&](int k) { return k == platform::VKEY_ESCAPE && ++polls < 5; },
        [](int) { return false; },
    });
    EXPECT_EQ(EscapePressed(), 1);
    EXPECT_EQ(polls, 5);  // waited for the release
    // The source refers to the local polls, so it must be gone before the test returns.
    platform::clear_key_state_source();
}

}  // namespace
