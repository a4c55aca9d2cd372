#include "main/base/basic_utils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/text/cp932.h"
#include "platform/files/file_system.h"
#include "platform/system/key_state.h"
#include "platform/system/test_support.h"
#include "platform/files/win_paths.h"

namespace {

// A key source that reports Escape down for a number of queries.
int g_down_queries = 0;
int g_queries = 0;

void install_escape_source(int down_queries)
{
    g_down_queries = down_queries;
    g_queries = 0;
    platform::set_key_state_source(platform::KeyStateSource{
        [](int vkey) {
            if (vkey != platform::VKEY_ESCAPE) return false;
            ++g_queries;
            return g_queries <= g_down_queries;
        },
        [](int) { return false; },
    });
}

class EscapePoll : public ::testing::Test {
protected:
    void TearDown() override
    {
        platform::clear_key_state_source();
        host_poll_escape(1);
    }
};

TEST_F(EscapePoll, PollsOncePerInterval)
{
    install_escape_source(0);
    EXPECT_EQ(host_poll_escape(3), 0);  // sets the interval, no query
    EXPECT_EQ(g_queries, 0);
    EXPECT_EQ(host_poll_escape(0), 0);
    EXPECT_EQ(host_poll_escape(0), 0);
    EXPECT_EQ(g_queries, 0);
    EXPECT_EQ(host_poll_escape(0), 0);  // the third call queries
    EXPECT_GE(g_queries, 1);
}

TEST_F(EscapePoll, PressIsReportedAfterRelease)
{
    install_escape_source(4);  // down for the first query and three more polls of the wait
    EXPECT_EQ(host_poll_escape(2), 0);
    EXPECT_EQ(host_poll_escape(0), 0);
    EXPECT_EQ(host_poll_escape(-1), 1);
    EXPECT_EQ(g_queries, 5);  // waited until the key read up
    // The counter started again: the next call is below the interval.
    EXPECT_EQ(host_poll_escape(0), 0);
    EXPECT_EQ(g_queries, 5);
    EXPECT_EQ(host_poll_escape(0), 0);  // key up now
}

TEST_F(EscapePoll, StuckKeyDoesNotHang)
{
    install_escape_source(1 << 30);
    host_poll_escape(1);
    EXPECT_EQ(host_poll_escape(0), 1);  // gives up waiting after about two seconds
}

TEST(LoadFileRaw, OpensReadableFilesOnly)
{
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "Data.BIN", "abc");
    platform::test::make_dir(dir / "sub");
    std::string folder = platform::to_stored_path(dir.path());
    if (folder.back() != '\\') folder += '\\';
    EXPECT_EQ(host_load_file_raw(folder.c_str(), "Data.BIN"), 1);
    EXPECT_EQ(host_load_file_raw(folder.c_str(), "data.bin"), 1);  // case ignored
    EXPECT_EQ(host_load_file_raw(nullptr, (folder + "Data.BIN").c_str()), 1);
    EXPECT_EQ(host_load_file_raw(folder.c_str(), "missing.bin"), 0);
    EXPECT_EQ(host_load_file_raw(folder.c_str(), "sub"), 0);  // a folder
    EXPECT_EQ(host_load_file_raw(nullptr, nullptr), 0);
}

TEST(FileWriteTime, FirstMatchOrZero)
{
    platform::test::ScratchFolder dir;
    platform::test::write_text(dir / "a.gyw", "x");
    std::string stored = platform::to_stored_path(dir / "a.gyw");
    uint64_t t = host_file_write_time(stored.c_str());
    EXPECT_NE(t, 0u);
    EXPECT_EQ(t, platform::file_write_time(dir / "a.gyw"));
    std::string pattern = platform::to_stored_path(dir / "*.GYW");
    EXPECT_EQ(host_file_write_time(pattern.c_str()), t);
    EXPECT_EQ(host_file_write_time(platform::to_stored_path(dir / "none.gyw").c_str()), 0u);
    EXPECT_EQ(host_file_write_time(""), 0u);
}

TEST(ReadShellFolder, StoredFormOrEmpty)
{
    platform::test::ScratchFolder dir;
    std::string old_config = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    ::setenv("XDG_CONFIG_HOME", (dir.path() + "config").c_str(), 1);
    char out[1024] = "junk";
    host_read_shell_folder("AppData", out, sizeof out);
    std::string expected = platform::to_stored_path(dir.path() + "config/quorvel");
    EXPECT_EQ(std::string(out), expected);
    // Too small a buffer: nothing is read.
    char small[8] = "junk";
    host_read_shell_folder("AppData", small, sizeof small);
    EXPECT_STREQ(small, "");
    // An unknown value: empty.
    std::snprintf(out, sizeof out, "junk");
    host_read_shell_folder("No Such Folder", out, sizeof out);
    EXPECT_STREQ(out, "");
    if (old_config.empty())
        ::unsetenv("XDG_CONFIG_HOME");
    else
        ::setenv("XDG_CONFIG_HOME", old_config.c_str(), 1);
}

TEST(MonitorWorkSize, DefaultAndInstalledSource)
{
    int size[2] = {0, 0};
    host_set_work_area_source(nullptr);
    EXPECT_EQ(host_monitor_work_size(10, 10, size), 1024);
    EXPECT_EQ(size[0], 1280);
    host_set_work_area_source([](int x, int, int out[2]) {
        out[0] = x > 1000 ? 2560 : 1920;
        out[1] = x > 1000 ? 1400 : 1040;
    });
    EXPECT_EQ(host_monitor_work_size(1500, 0, size), 1400);
    EXPECT_EQ(size[0], 2560);
    EXPECT_EQ(host_monitor_work_size(0, 0, size), 1040);
    host_set_work_area_source(nullptr);
}

}  // namespace
