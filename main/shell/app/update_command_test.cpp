#include "main/shell/app/update_command.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "main/host/input/input_source.h"
#include "main/host/state/host_neighbours.h"
#include "main/shell/app/waiting_dialog.h"
#include "platform/crypto/signatures.h"
#include "platform/net/testing/http_test_server.h"
#include "platform/net/testing/scoped_tmpdir.h"
#include "platform/process/program_start.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"

namespace {

void update_command_write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string update_command_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The waiting window as a record: opened and closed, in order.
class UpdateCommandWaiting : public WaitingDialogBackend {
public:
    void* open(void*, const std::string&, const std::string&) override
    {
        events += "open ";
        return this;
    }
    void close(void*) override { events += "close "; }
    std::string events;
};

class UpdateCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("no_proxy", "127.0.0.1", 1);
        top_ = std::filesystem::temp_directory_path().string() + "/qv-update-command-XXXXXX";
        ASSERT_NE(mkdtemp(top_.data()), nullptr);
        root_ = top_ + "/server";
        folder_ = top_ + "/bin/";
        std::filesystem::create_directories(root_);
        std::filesystem::create_directories(folder_);
        ASSERT_TRUE(platform::ed25519_make_key_pair(secret_, public_key_));
        std::string why;
        if (!http_.start(root_, why)) GTEST_SKIP() << why;
        // The command's fetch area goes below a temporary folder of the
        // test's own.
        tmp_ = top_ + "/tmp";
        std::filesystem::create_directories(tmp_);
        tmpdir_.set(tmp_);
        update_command_write(folder_ + "Quorvel-UP.INI", "[UPDATE]\r\nSERVER=" + http_.base() + "\r\nPUBLIC_KEY=" +
                                                             platform::base64_encode(public_key_) + "\r\n");
        platform::set_message_box_backend(&box_);
        platform::set_program_starter([this](const std::string& path, const std::vector<std::string>&) {
            started_.push_back(path);
            return true;
        });
        saved_ = host_neighbours().file_confirm_save;
        host_clear_exit_request();
    }
    void TearDown() override
    {
        tmpdir_.restore();
        host_neighbours().file_confirm_save = saved_;
        host_clear_exit_request();
        platform::set_program_starter(nullptr);
        platform::set_message_box_backend(nullptr);
        http_.stop();
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
    }
    void publish_updater(const std::string& program, const std::string& hash_of)
    {
        const std::string version = "200901011\r\n0\r\n" + platform::sha256_hex(hash_of) + "\r\n";
        update_command_write(root_ + "/quorvelupdate/Quorvel-UP.txt", version);
        update_command_write(root_ + "/quorvelupdate/Quorvel-UP.txt.sig", platform::ed25519_sign(secret_, version));
        update_command_write(root_ + "/quorvelupdate/Quorvel-UP.exe", program);
    }
    static size_t count_entries(const std::string& folder)
    {
        size_t n = 0;
        std::error_code ec;
        for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
             it.increment(ec))
            ++n;
        return n;
    }
    size_t entries() const { return count_entries(folder_); }

    std::string top_, root_, folder_, secret_, public_key_, tmp_;
    http_test::ScopedTmpdir tmpdir_;
    http_test::HttpTestServer http_;
    platform::RecordingMessageBox box_;
    std::vector<std::string> started_;
    int (*saved_)() = nullptr;
};

TEST_F(UpdateCommand, AMissingUpdaterIsFetchedCheckedAndStarted)
{
    publish_updater("#!/bin/sh\n", "#!/bin/sh\n");
    host_neighbours().file_confirm_save = [] { return 1; };
    UpdateCommandWaiting waiting;
    set_waiting_dialog_backend(&waiting);
    EXPECT_TRUE(update_command_run(folder_));
    set_waiting_dialog_backend(nullptr);
    EXPECT_EQ(waiting.events, "open close ");
    EXPECT_EQ(update_command_read(folder_ + "Quorvel-UP"), "#!/bin/sh\n");
    struct stat st {};
    ASSERT_EQ(::stat((folder_ + "Quorvel-UP").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    EXPECT_EQ(started_, (std::vector<std::string>{folder_ + "Quorvel-UP"}));
    EXPECT_TRUE(host_exit_requested());
    EXPECT_TRUE(box_.shown.empty());
}

TEST_F(UpdateCommand, AnUncheckedUpdaterIsNeitherKeptNorStarted)
{
    host_neighbours().file_confirm_save = [] { return 1; };
    // The program differs from the hash the signed version file names.
    publish_updater("#!/bin/sh\nevil\n", "#!/bin/sh\n");
    EXPECT_FALSE(update_command_run(folder_));
    // A version file signed by another key.
    publish_updater("#!/bin/sh\n", "#!/bin/sh\n");
    std::string other_secret, other_public;
    ASSERT_TRUE(platform::ed25519_make_key_pair(other_secret, other_public));
    update_command_write(root_ + "/quorvelupdate/Quorvel-UP.txt.sig",
                         platform::ed25519_sign(other_secret, update_command_read(root_ + "/quorvelupdate/Quorvel-UP.txt")));
    EXPECT_FALSE(update_command_run(folder_));
    EXPECT_TRUE(started_.empty());
    EXPECT_FALSE(host_exit_requested());
    EXPECT_EQ(entries(), 1u);  // only the settings: nothing half-fetched stays
    ASSERT_EQ(box_.shown.size(), 2u);
    EXPECT_EQ(platform::cp932_to_utf8(box_.shown[0].text), "アップデートプログラムのダウンロードに失敗しました。");
    EXPECT_EQ(platform::cp932_to_utf8(box_.shown[0].caption), "Quorvel-CAD サーバー");
    // Without a key nothing is fetched at all.
    update_command_write(folder_ + "Quorvel-UP.INI", "[UPDATE]\r\nSERVER=" + http_.base() + "\r\nPUBLIC_KEY=\r\n");
    EXPECT_FALSE(update_fetch_updater(folder_));
}

TEST_F(UpdateCommand, ARefusedSaveQuestionStays)
{
    update_command_write(folder_ + "Quorvel-UP", "#!/bin/sh\n");
    ASSERT_EQ(::chmod((folder_ + "Quorvel-UP").c_str(), 0755), 0);
    host_neighbours().file_confirm_save = [] { return 0; };
    EXPECT_FALSE(update_command_run(folder_));
    EXPECT_TRUE(started_.empty());
    host_neighbours().file_confirm_save = [] { return 1; };
    EXPECT_TRUE(update_command_run(folder_));
    EXPECT_EQ(started_.size(), 1u);
}

// Servers that send an endless updater or trickle it: the fetch stops at
// its cap or its deadline with a message that says why, and nothing of it
// ever stands in the program folder (the download goes to an area of the
// temporary folder, which is gone afterwards).
TEST_F(UpdateCommand, HostileServersLeaveNothingInTheProgramFolder)
{
    host_neighbours().file_confirm_save = [] { return 1; };
    update_command_write(folder_ + "Quorvel-UP.INI", "[UPDATE]\r\nSERVER=" + http_.base() + "\r\nPUBLIC_KEY=" +
                                                         platform::base64_encode(public_key_) +
                                                         "\r\nFETCH_TIMEOUT=1\r\n");
    publish_updater("#!/bin/sh\n", "#!/bin/sh\n");
    const std::string exe = root_ + "/quorvelupdate/Quorvel-UP.exe";
    struct Case {
        const char* what;
        const char* marker;
        UpdateFetchFailure why;
        const char* reason;
    };
    const Case cases[] = {
        {"an endless updater", ".endless", UpdateFetchFailure::kTooLarge, "大きすぎるため"},
        {"a trickling updater", ".trickle", UpdateFetchFailure::kTimedOut, "時間内に終わらなかった"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(exe);
        std::filesystem::remove(exe + ".endless");
        std::filesystem::remove(exe + ".trickle");
        update_command_write(exe + c.marker, "#!/bin/sh\n" + std::string(200, '#'));
        // What stands in the program folder while the server is asked.
        std::atomic<bool> done{false};
        std::atomic<size_t> most{0};
        std::thread watch([&] {
            while (!done) {
                most = std::max<size_t>(most, entries());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        UpdateFetchFailure why = UpdateFetchFailure::kNone;
        EXPECT_FALSE(update_fetch_updater(folder_, &why));
        done = true;
        watch.join();
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(most, 1u);  // only the settings
        EXPECT_EQ(entries(), 1u);
        EXPECT_EQ(count_entries(tmp_), 0u);
        box_.shown.clear();
        EXPECT_FALSE(update_command_run(folder_));
        ASSERT_EQ(box_.shown.size(), 1u);
        const std::string text = platform::cp932_to_utf8(box_.shown[0].text);
        EXPECT_EQ(text.rfind("アップデートプログラムのダウンロードに失敗しました。\n", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    EXPECT_TRUE(started_.empty());
}

}  // namespace
