#include "platform/net/http_fetch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/net/testing/http_test_server.h"

namespace platform {
namespace {

std::string http_test_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void http_test_write(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class HttpFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fetch honours the environment's proxy: the local server is
        // reached directly.
        setenv("no_proxy", "127.0.0.1", 1);
        folder_ = std::filesystem::temp_directory_path().string() + "/qv-http-fetch-XXXXXX";
        ASSERT_NE(mkdtemp(folder_.data()), nullptr);
        root_ = folder_ + "/root";
        local_ = folder_ + "/local";
        std::filesystem::create_directories(root_ + "/sub");
        std::filesystem::create_directories(local_);
        std::string why;
        if (!server_.start(root_, why)) GTEST_SKIP() << why;
    }
    void TearDown() override
    {
        server_.stop();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Only the target remains in the local folder: no temporary file is left.
    size_t local_files() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(local_)) ++n;
        return n;
    }

    std::string folder_, root_, local_;
    http_test::HttpTestServer server_;
};

TEST_F(HttpFetch, StatusOkWritesTheWholeBody)
{
    std::string body;
    for (int i = 0; i < 70000; ++i) body += static_cast<char>(i * 7);
    http_test_write(root_ + "/sub/a.bin", body);
    const std::string target = local_ + "/a.bin";
    EXPECT_EQ(http_load_file(server_.base() + "/sub/a.bin", target), 1);
    EXPECT_EQ(http_test_read(target), body);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(local_files(), 1u);
}

TEST_F(HttpFetch, FailuresLeaveThePreviousContent)
{
    const std::string target = local_ + "/scratch";
    http_test_write(target, "previous");
    const char* const paths[] = {"/missing.txt", "/_test/status/404", "/_test/status/500", "/_test/redirect",
                                 "/_test/short"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(http_load_file(server_.base() + path, target), 0);
        EXPECT_EQ(http_test_read(target), "previous");
        EXPECT_EQ(local_files(), 1u);
    }
    // The redirect was not followed: the echo was never asked for.
    EXPECT_EQ(server_.log().find("/_test/echo"), std::string::npos);
}

TEST_F(HttpFetch, RequestCarriesTheAgentAndNoCacheHeaders)
{
    const std::string target = local_ + "/echo";
    ASSERT_EQ(http_load_file(server_.base() + "/_test/echo", target), 1);
    const std::string echo = http_test_read(target);
    EXPECT_NE(echo.find("GET /_test/echo HTTP/1.1"), std::string::npos) << echo;
    EXPECT_NE(echo.find("User-Agent: HttpLoadFile"), std::string::npos) << echo;
    EXPECT_NE(echo.find("Content-type: application/octet-stream"), std::string::npos) << echo;
    EXPECT_NE(echo.find("Pragma: no-cache"), std::string::npos) << echo;
    EXPECT_NE(echo.find("Cache-Control: no-cache"), std::string::npos) << echo;
}

TEST_F(HttpFetch, BackslashesBecomeSlashesButNotSecondBytes)
{
    http_test_write(root_ + "/sub/b.txt", "b");
    const std::string target = local_ + "/b.txt";
    EXPECT_EQ(http_load_file(server_.base() + "\\sub\\b.txt", target), 1);
    EXPECT_EQ(http_test_read(target), "b");
    // The katakana "so" (0x83 0x5C) keeps its second byte.
    EXPECT_EQ(http_load_file(server_.base() + "/x\x83\x5C\\y", target), 0);
    EXPECT_NE(server_.log().find("/x%83%5C/y"), std::string::npos) << server_.log();
}

TEST_F(HttpFetch, OnlyHttpAddressesAreFetched)
{
    const std::string target = local_ + "/t";
    http_test_write(target, "kept");
    EXPECT_EQ(http_load_file("ftp://127.0.0.1:" + std::to_string(server_.port()) + "/x", target), 0);
    EXPECT_EQ(http_load_file("file:///etc/hostname", target), 0);
    EXPECT_EQ(http_load_file("", target), 0);
    EXPECT_EQ(http_load_file(server_.base() + "/a\nb", target), 0);
    EXPECT_EQ(http_test_read(target), "kept");
    // A folder that does not exist: nothing to write into.
    EXPECT_EQ(http_load_file(server_.base() + "/_test/echo", local_ + "/no/such/file"), 0);
}

// Servers that never end, claim too much, or trickle: each fetch costs at
// most its cap and its deadline, says why it ended, and leaves the target
// as it was with nothing beside it.
TEST_F(HttpFetch, HostileServersCostAtMostTheCapAndTheDeadline)
{
    const std::string target = local_ + "/scratch";
    http_test_write(target, "previous");
    http_test_write(root_ + "/endless.bin.endless", "");
    http_test_write(root_ + "/huge.bin.huge", "1073741824");
    http_test_write(root_ + "/slow.txt.trickle", std::string(100, 't'));
    struct Case {
        const char* path;
        std::int64_t cap;
        long deadline;
        HttpFetchEnd end;
    };
    const Case cases[] = {
        {"/endless.bin", 256 << 10, 30, HttpFetchEnd::kTooLarge},  // no length: counted as it comes
        {"/huge.bin", 1 << 20, 30, HttpFetchEnd::kTooLarge},       // a length above the cap
        {"/slow.txt", 1 << 20, 1, HttpFetchEnd::kTimedOut},        // a byte every 0.2 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HttpFetchOptions options;
        options.max_bytes = c.cap;
        options.deadline_seconds = c.deadline;
        EXPECT_EQ(http_fetch_file(server_.base() + c.path, target, options), c.end);
        EXPECT_EQ(http_test_read(target), "previous");
        EXPECT_EQ(local_files(), 1u);
    }
    // A text fetched with the defaults is capped too.
    EXPECT_EQ(http_fetch_file(server_.base() + "/endless.bin", target), HttpFetchEnd::kTooLarge);
    EXPECT_EQ(http_load_file(server_.base() + "/endless.bin", target), 0);
    EXPECT_EQ(http_test_read(target), "previous");
    // A fetch inside its cap and deadline still arrives whole.
    http_test_write(root_ + "/fits.bin", std::string(1000, 'f'));
    HttpFetchOptions tight;
    tight.max_bytes = 1000;
    EXPECT_EQ(http_fetch_file(server_.base() + "/fits.bin", target, tight), HttpFetchEnd::kOk);
    EXPECT_EQ(http_test_read(target), std::string(1000, 'f'));
}

TEST_F(HttpFetch, ACancelledFetchLeavesNothing)
{
    const std::string target = local_ + "/scratch";
    http_test_write(target, "previous");
    http_test_write(root_ + "/endless.bin.endless", "");
    // Where the file system makes files without a name, nothing of the
    // running fetch can be seen in the folder (a killed program leaves
    // nothing behind).
    const int probe = ::open(local_.c_str(), O_TMPFILE | O_RDWR, 0600);
    const bool unnamed = probe >= 0;
    if (probe >= 0) ::close(probe);
    int asked = 0;
    size_t seen_most = 0;
    HttpFetchOptions options;
    options.max_bytes = 64 << 20;
    options.keep_going = [&] {
        seen_most = std::max(seen_most, local_files());
        return ++asked < 5;
    };
    EXPECT_EQ(http_fetch_file(server_.base() + "/endless.bin", target, options), HttpFetchEnd::kCancelled);
    EXPECT_EQ(asked, 5);
    if (unnamed) {
        EXPECT_EQ(seen_most, 1u);
    }
    EXPECT_EQ(http_test_read(target), "previous");
    EXPECT_EQ(local_files(), 1u);
}

TEST(HttpAddressText, Table)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"http://h/a\\b", "http://h/a/b"},
        {"http://h/\x83\x5C\\c", "http://h/%83%5C/c"},
        {"http://h/a b", "http://h/a%20b"},
        {"http://h/\x83\x83\\", "http://h/%83%83/"},
        {"http://h/\x01", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(http_address_text(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace platform
