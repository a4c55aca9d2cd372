// The services of the host services record that keep the user's secrets and
// make private transfer files and local folders for a plug-in command.
#include "main/host/runner/plugin_file_services.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/files/win_paths.h"

namespace {

// Points the user's data and cache folders at a new temporary folder, so keys and transfer files
// never touch the real ones, and puts the environment back afterwards.
class PluginFileServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* v : {"XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
            const char* old = std::getenv(v);
            // An unset variable is kept as nullopt, apart from one set to an empty text, so
            // TearDown can unset it again instead of leaving it empty.
            saved_.emplace_back(v, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        }
        std::string t = std::filesystem::temp_directory_path().string() + "/qv-services-XXXXXX";
        // mkdtemp writes the final name over the X characters, so t holds the real folder only
        // after the call.
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        folder_ = t;
        setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder_ + "/cache").c_str(), 1);
    }
    void TearDown() override
    {
        for (auto& [v, old] : saved_) {
            if (old) setenv(v, old->c_str(), 1);
            else unsetenv(v);
        }
        // With an error code, remove_all reports a failure without throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string folder_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Covers the three answers of unprotect_secret: 1 for a protected text, 2 for plain text, 0 for a
// changed one.
TEST_F(PluginFileServicesTest, SecretsRoundTripAndRefuseChanges)
{
    char stored[512];
    // The 9 bytes are four letters, a zero byte and four letters. A result above 7 means that
    // something follows the 7 characters of the prefix.
    const int n = host_services::protect_secret("pass\0word", 9, stored, sizeof stored);
    ASSERT_GT(n, 7);
    EXPECT_EQ(std::string(stored).rfind("QVSEC1:", 0), 0u);
    char clear[64];
    int length = -1;
    ASSERT_EQ(host_services::unprotect_secret(stored, clear, sizeof clear, &length), 1);
    // Compared by length, because a C string comparison would stop at the zero byte after "pass".
    EXPECT_EQ(std::string(clear, static_cast<size_t>(length)), std::string("pass\0word", 9));
    EXPECT_EQ(host_services::unprotect_secret("plain", clear, sizeof clear, &length), 2);
    EXPECT_STREQ(clear, "plain");
    // Changes one character behind the prefix, and picks A or B so that it always differs from the
    // old one. The text still looks protected, so it must fail and not pass as plain text.
    stored[10] = stored[10] == 'A' ? 'B' : 'A';
    EXPECT_EQ(host_services::unprotect_secret(stored, clear, sizeof clear, &length), 0);
    EXPECT_EQ(length, 0);
    EXPECT_STREQ(clear, "");
    // An output too small is a failure, never a cut secret.
    EXPECT_EQ(host_services::protect_secret("x", 1, stored, 8), 0);
    EXPECT_EQ(host_services::unprotect_secret("longer", clear, 4, &length), 0);
}

// Two calls with the same extension must give two files, readable and writable by the user alone,
// in a folder only the user may enter.
TEST_F(PluginFileServicesTest, TransferFilesArePrivateAndUnique)
{
    char stored[1024], posix[1024], stored2[1024], posix2[1024];
    ASSERT_EQ(host_services::private_transfer_file(".gyw", stored, sizeof stored, posix, sizeof posix), 1);
    ASSERT_EQ(host_services::private_transfer_file(".gyw", stored2, sizeof stored2, posix2, sizeof posix2), 1);
    EXPECT_STRNE(posix, posix2);
    const std::string p(posix);
    EXPECT_EQ(p.rfind(folder_ + "/cache/quorvel/ftp/", 0), 0u);
    EXPECT_EQ(p.substr(p.size() - 4), ".gyw");
    // The stored and POSIX forms must name the same file, since a plug-in gets both.
    EXPECT_EQ(platform::to_posix_path(stored), p);
    struct stat st{};
    ASSERT_EQ(stat(posix, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((folder_ + "/cache/quorvel/ftp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // An extension from a server that is no plain extension is dropped.
    ASSERT_EQ(host_services::private_transfer_file("./../x", stored, sizeof stored, posix, sizeof posix), 1);
    EXPECT_EQ(std::filesystem::path(posix).parent_path().string(), folder_ + "/cache/quorvel/ftp");
    EXPECT_EQ(std::string(posix).find(".."), std::string::npos);
}

// The first call passes a trailing backslash and still makes the folder; the second finds it there
// and gives 0. Removal fails while a file lies inside and works once it is gone.
TEST_F(PluginFileServicesTest, LocalFoldersMadeAndRemovedOnlyWhenEmpty)
{
    const std::string stored = platform::to_stored_path(folder_ + "/new");
    ASSERT_EQ(host_services::make_folder((stored + "\\").c_str()), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/new"));
    EXPECT_EQ(host_services::make_folder(stored.c_str()), 0);
    std::ofstream(folder_ + "/new/f") << "x";
    EXPECT_EQ(host_services::remove_empty_folder(stored.c_str()), 0);
    std::filesystem::remove(folder_ + "/new/f");
    EXPECT_EQ(host_services::remove_empty_folder(stored.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(folder_ + "/new"));
}

}  // namespace
