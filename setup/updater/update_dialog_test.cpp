/*
 * Drives CUpdateDlg end to end against a local HTTP server, with the windows, message boxes, clock
 * and re-execution replaced by recorders. A test publishes signed lists and files below root_,
 * puts installed files below program_, runs Initialise() and, where the update itself matters,
 * Start(), then checks the folder, the shown texts and the view. Lists must be published before
 * Initialise(), which fetches them. Answers for a later box are queued after Initialise(), since
 * its question before connecting would take them first. Some tests change a published file
 * afterwards so that its signature or hash no longer fits.
 */
#include "setup/updater/update_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/crypto/signatures.h"
#include "platform/net/testing/http_test_server.h"
#include "platform/net/testing/scoped_tmpdir.h"
#include "platform/system/message_box.h"
#include "platform/text/cp932.h"
#include "setup/updater/file_replace.h"
#include "setup/updater/update_texts.h"

namespace updater {
namespace {

void update_test_write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A missing file reads as empty text, so a test that expects certain bytes also proves the file
// exists.
std::string update_test_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The inode number tells a replaced file from one written in place; 0 stands for a file that
// stat() can't find.
ino_t update_test_inode(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The windows as a script: what the logic showed, the check marks the
// "user" leaves, and a 中止 pressed before a given file.
class ScriptedUpdateView : public platform::UpdateView {
public:
    void set_notice(const std::string& t) override { notice = t; }
    void set_status(const std::string& t) override { status = t; }
    void set_instructions(const std::string& t) override { instructions = t; }
    void set_version(const std::string& t) override { version = t; }
    void set_sets(const std::vector<platform::UpdateSetItem>& items) override
    {
        sets = items;
        checks.clear();
        // The ticks start as the logic proposed them and are what checked_sets() gives back,
        // unless a test changes them.
        for (const auto& i : items) checks.push_back(i.checked);
    }
    std::vector<bool> checked_sets() const override { return checks; }
    // Upper case for on, lower case for off, so one busy period reads Bb, and order and pairing
    // show in one comparison.
    void set_busy(bool b) override { busy_changes += b ? "B" : "b"; }
    void show_early() override
    {
        ++shown_early;
        if (on_show) on_show();
    }
    void set_fetching(bool f) override
    {
        fetching = f;
        fetching_changes += f ? "F" : "f";
    }
    void progress_open() override { ++opened; }
    void progress_path(const std::string& p) override { paths.push_back(p); }
    void progress_close() override { ++closed; }
    bool dispatch_and_stop_requested() override
    {
        ++dispatched;
        if (fetching) ++dispatched_while_fetching;
        // 中止 once, when the progress window shows that file.
        if (stop_at_file > 0 && static_cast<int>(paths.size()) == stop_at_file) {
            stop = true;
            // Zeroed to make this a single press, so an answer of No lets the run go on. With
            // stop_at_file 1 the stop comes at the first poll after the first path is shown.
            stop_at_file = 0;
        }
        // Runs last, so a stop set by the test's own hook counts in this same call.
        if (on_dispatch) on_dispatch(*this);
        return stop;
    }
    void clear_stop() override { stop = false; }
    int run(std::function<void()>) override { return 0; }

    std::string notice, status, instructions, version, busy_changes, fetching_changes;
    std::vector<platform::UpdateSetItem> sets;
    std::vector<bool> checks;
    std::vector<std::string> paths;
    int opened = 0, closed = 0, dispatched = 0, dispatched_while_fetching = 0, stop_at_file = 0, shown_early = 0;
    bool stop = false, fetching = false;
    std::function<void()> on_show;
    std::function<void(ScriptedUpdateView&)> on_dispatch;
};

// A fresh world for each test: a key pair, an HTTP server, an installation holding quorvel and
// sub, and a temporary folder, with all the files below top_. Areas and stray files can thus be
// counted exactly and removed together.
class UpdateRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Requests to the loopback address must not go through a proxy set in the environment. The
        // fixed zone (nine hours ahead of UTC; POSIX writes the sign the other way) makes local
        // stamps the same on any machine.
        setenv("no_proxy", "127.0.0.1", 1);
        setenv("TZ", "JST-9", 1);
        tzset();
        top_ = std::filesystem::temp_directory_path().string() + "/qv-update-run-XXXXXX";
        ASSERT_NE(mkdtemp(top_.data()), nullptr);
        // The updater's areas go below a temporary folder of the test's own.
        tmp_ = top_ + "/tmp";
        std::filesystem::create_directories(tmp_);
        tmpdir_.set(tmp_);
        root_ = top_ + "/server";
        program_ = top_ + "/Quorvel-CAD/";
        std::filesystem::create_directories(root_);
        std::filesystem::create_directories(program_ + "sub");
        update_test_write(program_ + "quorvel", "the program");
        ASSERT_TRUE(platform::ed25519_make_key_pair(secret_, public_key_));
        std::string why;
        // The settings name the server's address, so it must run before they are written. If it
        // cannot start, the tests are skipped, not failed.
        if (!http_.start(root_, why)) GTEST_SKIP() << why;
        write_settings(platform::base64_encode(public_key_));
        platform::set_message_box_backend(&box_);
        seams_.lock_path = top_ + "/running.lock";
        seams_.hour = [] { return 9; };
        // Records the path; the default would replace the test process itself.
        seams_.exec = [this](const std::string& p) { execed_.push_back(p); };
    }
    void TearDown() override
    {
        tmpdir_.restore();
        platform::set_message_box_backend(nullptr);
        http_.stop();
        std::error_code ec;
        // One test takes the write permission from sub, and files in it couldn't be deleted
        // otherwise. Errors are ignored because TearDown() also runs after a skipped set-up.
        std::filesystem::permissions(program_ + "sub", std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(top_, ec);
    }
    // Initialise() reads this file, so a change counts for dialogs initialised afterwards. An
    // empty key or timeout leaves the entry there without a value.
    void write_settings(const std::string& key, const std::string& fetch_timeout = "")
    {
        update_test_write(program_ + "Quorvel-UP.INI", "[UPDATE]\r\nSERVER=" + http_.base() + "\r\nPUBLIC_KEY=" + key +
                                                          "\r\nCONNECT_TIMEOUT=\r\nFETCH_TIMEOUT=" + fetch_timeout +
                                                          "\r\n");
    }
    // The updater's areas in the temporary folder.
    size_t areas() const
    {
        size_t n = 0;
        // A match at position 0 is needed, so it counts names that start with the prefix.
        for (const auto& e : std::filesystem::directory_iterator(tmp_))
            if (e.path().filename().string().rfind(kScratchAreaPrefix, 0) == 0) ++n;
        return n;
    }
    static uintmax_t scratch_size(const CUpdateDlg& dlg)
    {
        // A scratch file that is gone counts as 0 bytes, like an empty one; a test that needs it
        // gone checks exists() instead.
        std::error_code ec;
        const uintmax_t n = std::filesystem::file_size(dlg.scratch(), ec);
        return ec ? 0 : n;
    }
    size_t entries(const std::string& folder) const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
        return n;
    }
    // The signature covers the exact bytes of the text, so a test that alters the file afterwards
    // breaks it without touching the .sig file.
    void publish(const std::string& path, const std::string& text)
    {
        update_test_write(root_ + path, text);
        update_test_write(root_ + path + ".sig", platform::ed25519_sign(secret_, text));
    }
    // A file of a set on the server, and its signed line.
    std::string payload(const std::string& set, const std::string& name, const std::string& bytes, int date, int time)
    {
        // Writes the file and returns its list line, whose size and hash describe the bytes given
        // here. For set 20080115, sub\a.dat with aaaa is served as /files/20080115/sub_a.dat, and
        // its line carries size 4 and that hash; times have no leading zero, 9:30 being 93000.
        // Tests that want a mismatch change the file or the line afterwards.
        std::string flat = name;
        for (char& c : flat)
            if (c == '\\') c = '_';
        const std::string server_path = "/files/" + set + "/" + flat;
        update_test_write(root_ + server_path, bytes);
        return name + "," + server_path + ",0," + std::to_string(bytes.size()) + "," + std::to_string(date) + "," +
               std::to_string(time) + "," + platform::sha256_hex(bytes) + "\r\n";
    }
    // Without a comment no comment.txt is written, and the set shows no-comment. The comment gets
    // no signature.
    void publish_set(const std::string& set, const std::string& lines, const char* comment = nullptr)
    {
        publish("/quorvelupdate/Quorvel-CAD/" + set + "/" + set + ".txt", lines);
        if (comment != nullptr) update_test_write(root_ + "/quorvelupdate/Quorvel-CAD/" + set + "/comment.txt", comment);
    }
    void publish_sets(const std::string& list) { publish("/quorvelupdate/Quorvel-CAD/plv_list.txt", list); }
    std::vector<std::string> texts() const
    {
        // Box texts arrive in CP932 and the expected texts are UTF-8, so they are converted before
        // comparing.
        std::vector<std::string> out;
        for (const auto& s : box_.shown) out.push_back(platform::cp932_to_utf8(s.text));
        return out;
    }
    bool shown(const std::string& utf8) const
    {
        for (const auto& t : texts())
            if (t == utf8) return true;
        return false;
    }
    std::string own() const { return program_ + "Quorvel-UP"; }

    std::string top_, root_, program_, secret_, public_key_, tmp_;
    http_test::ScopedTmpdir tmpdir_;
    http_test::HttpTestServer http_;
    platform::RecordingMessageBox box_;
    ScriptedUpdateView view_;
    UpdaterSeams seams_;
    std::vector<std::string> execed_;
};

// Ordered without letter case, the names run B20080401, b20080201, 20080301, 20080115. The first
// is dropped for its missing list, b20080201 lacks its file, and 20080301 is the first found
// installed, so index 1 marks the border. 20080115 comes after it and stays unticked although
// sub\a.dat is missing.
TEST_F(UpdateRun, SetsNewestFirstWithTheNewerOnesChecked)
{
    publish_sets("20080115\r\n20080301\r\nb20080201\r\nB20080401\r\n");
    publish_set("20080115", payload("20080115", "sub\\a.dat", "aaaa", 20080115, 93000), "first\r\nsecond line");
    publish_set("20080301", payload("20080301", "sub\\c.dat", "cccc", 20080301, 100000));
    publish_set("b20080201", payload("b20080201", "sub\\b.dat", "bbbb", 20080201, 120000));
    // B20080401's list cannot be read: it is not offered.
    // The newest file of 20080301 is in place with its stamp: installed.
    update_test_write(program_ + "sub/c.dat", "cccc");
    ASSERT_TRUE(SetFileStamp(program_ + "sub/c.dat", 20080301, 100000));

    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    EXPECT_EQ(dlg.set_names(), (std::vector<std::string>{"b20080201", "20080301", "20080115"}));
    EXPECT_EQ(dlg.first_installed(), 1u);
    ASSERT_EQ(view_.sets.size(), 3u);
    EXPECT_EQ(view_.sets[0].text, "b20080201  no-comment");
    EXPECT_EQ(view_.sets[2].text, "20080115  first");
    EXPECT_EQ(view_.checks, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(view_.version, "Ver. 200708021");
    EXPECT_EQ(view_.status, "おはようございます。");
    EXPECT_NE(view_.notice.find("Quorvel-CAD   の更新\r\n"), std::string::npos) << view_.notice;
    EXPECT_NE(view_.notice.find("1 件の更新データが読めませんでした"), std::string::npos) << view_.notice;
    EXPECT_EQ(texts().front(), kTextConnect);

    // A later file time counts as installed too.
    ASSERT_TRUE(SetFileStamp(program_ + "sub/c.dat", 20080302, 0));
    ScriptedUpdateView again;
    CUpdateDlg second(again, own(), seams_);
    ASSERT_TRUE(second.Initialise());
    EXPECT_EQ(again.checks, (std::vector<bool>{true, false, false}));
}

// Two sets list sub\a.dat and same.dat. For sub\a.dat the later stamp wins; same.dat has equal
// stamps, and the copy of the newer set wins. tool is new. With newfolder\x.dat left out, three
// files are copied, and the missing folder raises no message and no failure count.
TEST_F(UpdateRun, StartReplacesCheckedFilesAndGivesThemTheirStamps)
{
    std::string elf = std::string("\x7F" "ELF") + std::string(100, 'x');
    publish_sets("20080115\r\n20080201\r\n");
    publish_set("20080115", payload("20080115", "sub\\a.dat", "old a", 20080115, 93000) +
                                payload("20080115", "same.dat", "same from 0115", 20080115, 100000));
    publish_set("20080201", payload("20080201", "sub\\a.dat", "new a", 20080201, 80000) +
                                payload("20080201", "tool", elf, 20080201, 80000) +
                                payload("20080201", "same.dat", "same from 0201", 20080115, 100000) +
                                payload("20080201", "newfolder\\x.dat", "x", 20080201, 80000));
    update_test_write(program_ + "sub/a.dat", "installed a");
    ASSERT_TRUE(SetFileStamp(program_ + "sub/a.dat", 20070101, 0));
    // Writing into the old file would keep its inode number; a changed one shows that a new file
    // took its place.
    const ino_t before = update_test_inode(program_ + "sub/a.dat");

    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    EXPECT_EQ(view_.checks, (std::vector<bool>{true, true}));
    box_.shown.clear();
    dlg.Start();
    EXPECT_TRUE(box_.shown.empty()) << texts().front();
    EXPECT_EQ(view_.status, " 3 個のファイルが更新されました。");
    EXPECT_EQ(update_test_read(program_ + "sub/a.dat"), "new a");
    EXPECT_NE(update_test_inode(program_ + "sub/a.dat"), before);
    EXPECT_EQ(update_test_read(program_ + "same.dat"), "same from 0201");
    int date = 0, time = 0;
    ASSERT_TRUE(FileStamp(program_ + "sub/a.dat", date, time));
    EXPECT_EQ(date, 20080201);
    EXPECT_EQ(time, 80000);
    struct stat st {};
    ASSERT_EQ(::stat((program_ + "tool").c_str(), &st), 0);
    // tool did not exist before, so its mode comes from the ELF bytes.
    EXPECT_EQ(st.st_mode & 0777, 0755u);
    // An update makes no folders.
    EXPECT_FALSE(std::filesystem::exists(program_ + "newfolder"));
    EXPECT_EQ(view_.opened, 1);
    EXPECT_EQ(view_.closed, 1);
    EXPECT_EQ(view_.busy_changes, "Bb");

    // Everything in place: the next run finds nothing to do.
    dlg.Start();
    // The ticks are still set, so it is the stamps given by the first run that make the files
    // count as up to date.
    EXPECT_EQ(view_.status, "更新すべきデータはありませんでした。");
}

TEST_F(UpdateRun, BadFilesAndNamesAreNotInstalled)
{
    publish_sets("20080201\r\n");
    std::string lines = payload("20080201", "sub\\size.dat", "1234", 20080201, 0);
    lines.replace(lines.find(",4,"), 3, ",5,");
    std::string hashed = payload("20080201", "sub\\hash.dat", "abcd", 20080201, 0);
    // Same length as abcd, so the size check passes and the hash decides.
    update_test_write(root_ + "/files/20080201/sub_hash.dat", "abce");
    lines += hashed;
    // From here on the lines are bad in themselves: a path out of the folder, an absolute one, a
    // server path with two slashes and a line with no hash. With the two above that makes the six
    // failures in the status; good.dat comes last to show that the run goes on.
    lines += "..\\outside.dat,/files/x,0,1,20080201,0," + platform::sha256_hex("x") + "\r\n";
    lines += "/etc/outside.dat,/files/x,0,1,20080201,0," + platform::sha256_hex("x") + "\r\n";
    lines += "sub\\far.dat,//elsewhere/x,0,1,20080201,0," + platform::sha256_hex("x") + "\r\n";
    lines += "sub\\nohash.dat,/files/x,0,1,20080201,0\r\n";
    lines += payload("20080201", "sub\\good.dat", "good", 20080201, 0);
    publish_set("20080201", lines);

    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    box_.shown.clear();
    dlg.Start();
    EXPECT_TRUE(shown(kTextFetchSize));
    EXPECT_TRUE(shown(kTextFetchHash));
    EXPECT_TRUE(shown(kTextOutside));
    EXPECT_TRUE(shown(kTextFetchFailed));
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/size.dat"));
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/hash.dat"));
    EXPECT_FALSE(std::filesystem::exists(top_ + "/outside.dat"));
    EXPECT_EQ(update_test_read(program_ + "sub/good.dat"), "good");
    EXPECT_EQ(view_.status, " 1 個のファイルが更新されました。 6 個のファイルはコピーできませんでした。");
}

// One intact set, one altered and one unsigned: the last two are dropped and make up the count of
// 2 in the notice, so Start() can't reach their files.
TEST_F(UpdateRun, SignaturesDecideWhatIsInstalled)
{
    publish_sets("20080115\r\n20080201\r\n20080301\r\n");
    publish_set("20080115", payload("20080115", "sub\\a.dat", "a", 20080115, 0));
    // One byte changed after signing.
    publish_set("20080201", payload("20080201", "sub\\b.dat", "b", 20080201, 0));
    std::string changed = update_test_read(root_ + "/quorvelupdate/Quorvel-CAD/20080201/20080201.txt");
    changed[0] = 'c';
    update_test_write(root_ + "/quorvelupdate/Quorvel-CAD/20080201/20080201.txt", changed);
    // No signature at all.
    publish_set("20080301", payload("20080301", "sub\\c.dat", "c", 20080301, 0));
    std::filesystem::remove(root_ + "/quorvelupdate/Quorvel-CAD/20080301/20080301.txt.sig");

    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    // The sets whose lists do not verify are not offered.
    EXPECT_EQ(dlg.set_names(), (std::vector<std::string>{"20080115"}));
    EXPECT_NE(view_.notice.find("2 件の更新データが読めませんでした"), std::string::npos) << view_.notice;
    dlg.Start();
    EXPECT_EQ(update_test_read(program_ + "sub/a.dat"), "a");
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/b.dat"));
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/c.dat"));

    // Signed by another key: nothing.
    std::string other_secret, other_public;
    ASSERT_TRUE(platform::ed25519_make_key_pair(other_secret, other_public));
    // The set list itself fails against this key, so no names are read at all, unlike the sets
    // above that were dropped one by one.
    write_settings(platform::base64_encode(other_public));
    ScriptedUpdateView other;
    CUpdateDlg by_other(other, own(), seams_);
    ASSERT_TRUE(by_other.Initialise());
    EXPECT_TRUE(by_other.set_names().empty());
    EXPECT_EQ(other.notice, kTextBadSignature);

    // No key: nothing is fetched or installed, and the notice says why.
    write_settings("");
    ScriptedUpdateView keyless;
    CUpdateDlg without(keyless, own(), seams_);
    ASSERT_TRUE(without.Initialise());
    EXPECT_EQ(keyless.notice, kTextNoKey);
    EXPECT_TRUE(keyless.sets.empty());
    without.Start();
    EXPECT_EQ(keyless.status, kTextNothing);
}

TEST_F(UpdateRun, ARunningProgramStopsTheRun)
{
    publish_sets("20080201\r\n");
    publish_set("20080201", payload("20080201", "sub\\a.dat", "a", 20080201, 0));
    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    // A shared hold on the same lock file stands in for a running program. Start() gives one
    // message and copies nothing; after the release the same dialog can run again, so the refused
    // run left no state in its way.
    platform::InstanceLock running;
    ASSERT_TRUE(running.hold_shared(seams_.lock_path));
    box_.shown.clear();
    dlg.Start();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], kTextProgramRuns);
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/a.dat"));
    running.release();
    dlg.Start();
    EXPECT_EQ(update_test_read(program_ + "sub/a.dat"), "a");
}

TEST_F(UpdateRun, StopAnsweredYesEndsAndNoKeepsTheCopysTime)
{
    publish_sets("20080201\r\n");
    publish_set("20080201", payload("20080201", "sub\\a.dat", "a", 20080201, 0) +
                                payload("20080201", "sub\\b.dat", "b", 20080201, 0));
    {
        CUpdateDlg dlg(view_, own(), seams_);
        ASSERT_TRUE(dlg.Initialise());
        // The stop comes when the first path is shown, before its copy is in place. Yes ends the
        // run there, so nothing counts as updated.
        view_.stop_at_file = 1;
        box_.shown.clear();
        box_.queue_answer(platform::ID_YES);
        dlg.Start();
        EXPECT_EQ(texts(), (std::vector<std::string>{kTextStopQuestion}));
        EXPECT_EQ(box_.shown[0].caption, "Quorvel-UP");
        EXPECT_FALSE(std::filesystem::exists(program_ + "sub/a.dat"));
        EXPECT_EQ(view_.status, kTextNothing);
    }
    ScriptedUpdateView view;
    CUpdateDlg dlg(view, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    view.stop_at_file = 1;
    box_.shown.clear();
    // No lets the copy go on, but the file keeps the time of copying instead of its stamp. Both
    // files still count, and only sub\b.dat has the listed date.
    box_.queue_answer(platform::ID_NO);
    dlg.Start();
    EXPECT_EQ(view.status, " 2 個のファイルが更新されました。");
    int date = 0, time = 0;
    ASSERT_TRUE(FileStamp(program_ + "sub/a.dat", date, time));
    EXPECT_NE(date, 20080201);  // the copy's own time: the next run fetches it again
    ASSERT_TRUE(FileStamp(program_ + "sub/b.dat", date, time));
    EXPECT_EQ(date, 20080201);
}

// The failing file comes first in the list. In the first run, with no answer queued, the run goes
// on and b.dat is still copied: one updated, one failed. In the second run Cancel comes at the
// same file, so b.dat is not reached.
TEST_F(UpdateRun, AFailedCopyAnsweredOkIsNotCounted)
{
    // The copy cannot be made: a read-only folder, or (for root, whom a
    // read-only folder does not stop) a name so long that the temporary
    // file beside it cannot be named.
    const bool root = ::geteuid() == 0;
    const std::string failing = root ? "sub\\" + std::string(250, 'n') : "sub\\a.dat";
    publish_sets("20080201\r\n");
    publish_set("20080201", payload("20080201", failing, "a", 20080201, 0) +
                                payload("20080201", "b.dat", "b", 20080201, 0));
    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    if (!root)
        std::filesystem::permissions(program_ + "sub", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    box_.shown.clear();
    dlg.Start();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0].rfind("コピーに失敗しました。\n", 0), 0u) << texts()[0];
    EXPECT_EQ(update_test_read(program_ + "b.dat"), "b");
    EXPECT_EQ(view_.status, " 1 個のファイルが更新されました。 1 個のファイルはコピーできませんでした。");

    // Cancel ends the run.
    ScriptedUpdateView view;
    // Removed so that its absence after the cancelled run means it was not copied again.
    std::filesystem::remove(program_ + "b.dat");
    CUpdateDlg again(view, own(), seams_);
    ASSERT_TRUE(again.Initialise());
    box_.queue_answer(platform::ID_CANCEL);
    again.Start();
    EXPECT_FALSE(std::filesystem::exists(program_ + "b.dat"));
}

// Nothing is published, so the set list can't be fetched. Initialise() still succeeds, with a
// notice, and Start() ends normally on an empty list.
TEST_F(UpdateRun, NoServerListMeansNothingToUpdate)
{
    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    EXPECT_EQ(view_.notice, kTextUnreachable);
    EXPECT_TRUE(view_.sets.empty());
    dlg.Start();
    EXPECT_EQ(view_.status, kTextNothing);
}

TEST_F(UpdateRun, TheUpdaterRunsOnlyInTheInstallation)
{
    std::filesystem::remove(program_ + "quorvel");
    CUpdateDlg dlg(view_, own(), seams_);
    EXPECT_FALSE(dlg.Initialise());
    // One text: the check comes before the question about connecting, which is not shown.
    EXPECT_EQ(texts(), (std::vector<std::string>{kTextNotInstalled}));
}

TEST_F(UpdateRun, NoToTheQuestionEnds)
{
    box_.queue_answer(platform::ID_NO);
    CUpdateDlg dlg(view_, own(), seams_);
    EXPECT_FALSE(dlg.Initialise());
    // The question is asked before the settings are even read, so the server sees no request.
    EXPECT_EQ(http_.log(), "");
}

// 200901011 is above kOwnVersion and the third line is the hash of fresh, so the new program is
// placed and started. Initialise() returns false because the old process has to end; the recorder
// keeps it alive here.
TEST_F(UpdateRun, ANewerCheckedUpdaterReplacesItself)
{
    const std::string fresh = "#!/bin/sh\necho new > \"$0.mark\"\n";
    update_test_write(own(), "old updater");
    // Left by an interrupted update; it has to go before the fetch, or the count below would reach
    // 5.
    update_test_write(program_ + "new_Quorvel-UP", "leftover");
    publish("/quorvelupdate/Quorvel-UP.txt", "200901011\r\n0\r\n" + platform::sha256_hex(fresh) + "\r\n");
    update_test_write(root_ + "/quorvelupdate/Quorvel-UP.exe", fresh);
    publish_sets("");
    // While it fetches, nothing but what was there stands in the program
    // folder: the new updater comes into the updater's own area.
    size_t most = 0;
    view_.on_dispatch = [&](ScriptedUpdateView&) { most = std::max(most, entries(program_)); };
    CUpdateDlg dlg(view_, own(), seams_);
    EXPECT_FALSE(dlg.Initialise());
    EXPECT_GT(view_.dispatched_while_fetching, 0);
    EXPECT_LE(most, 4u);  // quorvel, Quorvel-UP, Quorvel-UP.INI, sub
    EXPECT_TRUE(shown(kTextNewLoader));
    EXPECT_EQ(update_test_read(own()), fresh);
    struct stat st {};
    ASSERT_EQ(::stat(own().c_str(), &st), 0);
    // The script isn't an ELF file, so the execute bits come from the fixed mode in SelfUpdate(),
    // not from looking at the bytes.
    EXPECT_EQ(st.st_mode & 0111, 0111u);
    EXPECT_EQ(execed_, (std::vector<std::string>{own()}));
    EXPECT_FALSE(std::filesystem::exists(program_ + "new_Quorvel-UP"));
}

// The version is newer but the hash belongs to other bytes, so the fetched program is discarded
// and Initialise() goes on with the sets.
TEST_F(UpdateRun, AWrongHashKeepsTheOldUpdater)
{
    update_test_write(own(), "old updater");
    publish("/quorvelupdate/Quorvel-UP.txt", "200901011\r\n0\r\n" + platform::sha256_hex("something else") + "\r\n");
    update_test_write(root_ + "/quorvelupdate/Quorvel-UP.exe", "#!/bin/sh\n");
    publish_sets("20080201\r\n");
    CUpdateDlg dlg(view_, own(), seams_);
    EXPECT_TRUE(dlg.Initialise());
    EXPECT_EQ(update_test_read(own()), "old updater");
    EXPECT_TRUE(execed_.empty());
    EXPECT_FALSE(std::filesystem::exists(program_ + "new_Quorvel-UP"));
    // Started under another name: it never replaces Quorvel-UP.
    publish("/quorvelupdate/Quorvel-UP.txt", "200901011\r\n0\r\n" + platform::sha256_hex("#!/bin/sh\n") + "\r\n");
    // The hash is right this time, so the name alone keeps the update from happening.
    ScriptedUpdateView copy_view;
    CUpdateDlg copy(copy_view, program_ + "copy-of-updater", seams_);
    EXPECT_TRUE(copy.Initialise());
    EXPECT_EQ(update_test_read(own()), "old updater");
    EXPECT_TRUE(execed_.empty());
}

// Servers of our own that never end, claim more than the signed list says
// or trickle: the updater stops each fetch at its cap or its deadline, says
// why, installs nothing of it and goes on.
TEST_F(UpdateRun, HostileServersCostAtMostTheCapAndTheDeadline)
{
    // A file with .endless or .trickle added to its name makes the test server send that path
    // without end or slowly. The first two cases end at the size cap, the second while the
    // signature is fetched; the last ends at a FETCH_TIMEOUT of 1. Each must end in the listed
    // notice and an empty list.
    const std::string list = "/quorvelupdate/Quorvel-CAD/plv_list.txt";
    struct Case {
        const char* what;
        std::function<void()> serve;
        const char* fetch_timeout;
        const char* notice;
    };
    const std::vector<Case> cases = {
        {"an endless set list", [&] { update_test_write(root_ + list + ".endless", ""); }, "", kTextListTooLarge},
        {"an endless signature",
         [&] {
             update_test_write(root_ + list, "20080201\r\n");
             update_test_write(root_ + list + ".sig.endless", "");
         },
         "", kTextListTooLarge},
        {"a trickling set list", [&] { update_test_write(root_ + list + ".trickle", std::string(200, '2')); }, "1",
         kTextListTimedOut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        // The plain list of the second case must not be there for the third, which serves the same
        // path from its suffixed file.
        std::filesystem::remove_all(root_, ec);
        c.serve();
        write_settings(platform::base64_encode(public_key_), c.fetch_timeout);
        ScriptedUpdateView view;
        CUpdateDlg dlg(view, own(), seams_);
        ASSERT_TRUE(dlg.Initialise());
        EXPECT_EQ(view.notice, c.notice);
        EXPECT_TRUE(view.sets.empty());
        // Nothing of it stays in the scratch.
        EXPECT_EQ(scratch_size(dlg), 0u);
    }
}

TEST_F(UpdateRun, APayloadLargerThanItsLineOrTooSlowIsStoppedAndDeleted)
{
    write_settings(platform::base64_encode(public_key_), "1");
    publish_sets("20080201\r\n");
    // Each listed with 4 bytes: one never ends, one trickles.
    std::string lines = payload("20080201", "sub\\big.dat", "1234", 20080201, 0) +
                        payload("20080201", "sub\\slow.dat", "5678", 20080201, 0) +
                        payload("20080201", "sub\\good.dat", "good", 20080201, 0);
    // payload() made the lines from plain 4-byte files; those are taken away so that the server
    // answers with the suffixed ones. The lines keep size 4, which is the limit big.dat runs into.
    std::filesystem::remove(root_ + "/files/20080201/sub_big.dat");
    update_test_write(root_ + "/files/20080201/sub_big.dat.endless", "");
    std::filesystem::remove(root_ + "/files/20080201/sub_slow.dat");
    update_test_write(root_ + "/files/20080201/sub_slow.dat.trickle", "5678" + std::string(40, '8'));
    publish_set("20080201", lines);
    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    box_.shown.clear();
    dlg.Start();
    // In list order: big.dat breaks its size, slow.dat runs out of time, and good.dat after them
    // is still copied.
    EXPECT_EQ(texts(), (std::vector<std::string>{kTextFetchTooLarge, kTextFetchTimedOut}));
    ASSERT_EQ(box_.shown.size(), 2u);
    EXPECT_EQ(box_.shown[0].caption, "sub\\big.dat");
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/big.dat"));
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/slow.dat"));
    EXPECT_EQ(update_test_read(program_ + "sub/good.dat"), "good");
    EXPECT_EQ(view_.status, " 1 個のファイルが更新されました。 2 個のファイルはコピーできませんでした。");
    // The scratch holds no more than the last file's listed size.
    EXPECT_LE(scratch_size(dlg), 4u);
}

// A new updater past its cap (64 MiB: the server's endless body here), or
// one whose bytes are not the signed hash, is refused and said so, the
// sets are read as ever, and nothing of it stays in the updater's area.
TEST_F(UpdateRun, ARefusedNewUpdaterIsSaidAndLeavesNothing)
{
    struct RefusedCase {
        const char* what;
        bool endless;
        const char* says;
    };
    const RefusedCase cases[] = {{"past the cap", true, kTextNewLoaderTooLarge},
                                 {"not its hash", false, kTextNewLoaderHash}};
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
        box_.shown.clear();
        update_test_write(own(), "old updater");
        const std::string fresh = "#!/bin/sh\necho new\n";
        publish("/quorvelupdate/Quorvel-UP.txt", "200901011\r\n0\r\n" + platform::sha256_hex(fresh) + "\r\n");
        // The endless case needs no real body; the other serves a script whose hash differs from
        // the published one.
        update_test_write(root_ + "/quorvelupdate/Quorvel-UP.exe" + (c.endless ? ".endless" : ""),
                          c.endless ? "" : "#!/bin/sh\necho tampered\n");
        publish_sets("20080201\r\n");
        publish_set("20080201", payload("20080201", "sub\\one.dat", "one", 20080201, 0));
        ScriptedUpdateView view;
        CUpdateDlg dlg(view, own(), seams_);
        ASSERT_TRUE(dlg.Initialise());
        EXPECT_TRUE(shown(c.says)) << (texts().empty() ? std::string("nothing shown") : texts().back());
        EXPECT_FALSE(shown(kTextUnreachable));
        EXPECT_EQ(view.sets.size(), 1u) << view.notice;
        EXPECT_EQ(update_test_read(own()), "old updater");
        EXPECT_TRUE(execed_.empty());
        // The dialog still exists here, so its area does too; the check shows that the file was
        // deleted on refusal, not with the area.
        EXPECT_FALSE(std::filesystem::exists(dlg.scratch().substr(0, dlg.scratch().rfind('/') + 1) + "new_Quorvel-UP"));
    }
}

// A payload whose bytes are not its line's hash is deleted from the
// updater's area at once, not when the updater ends.
TEST_F(UpdateRun, ATamperedPayloadIsDeletedAtOnce)
{
    publish_sets("20080201\r\n");
    std::string lines = payload("20080201", "sub\\bad.dat", "good", 20080201, 0);
    update_test_write(root_ + "/files/20080201/sub_bad.dat", "evil");  // same size, other bytes
    publish_set("20080201", lines);
    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    box_.shown.clear();
    dlg.Start();
    EXPECT_EQ(texts(), (std::vector<std::string>{kTextFetchHash}));
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/bad.dat"));
    // With the dialog alive its area still stands, so it is the refusal that removed the file.
    EXPECT_FALSE(std::filesystem::exists(dlg.scratch()));
}

TEST_F(UpdateRun, TheWindowShowsBeforeTheFirstFetchAndStopEndsIt)
{
    // A set list that would take minutes: 中止 ends the waiting.
    update_test_write(root_ + "/quorvelupdate/Quorvel-CAD/plv_list.txt.trickle", std::string(2000, '2'));
    std::string log_when_shown = "not shown";
    // Takes the server's log at the moment the window appears; it must be empty. The initial text
    // would show that the hook did not run.
    view_.on_show = [&] { log_when_shown = http_.log(); };
    view_.on_dispatch = [](ScriptedUpdateView& v) {
        // Waits for the third poll so that the fetch is under way; the fetching test keeps a stop
        // from being raised outside it.
        if (v.fetching && v.dispatched_while_fetching >= 3) v.stop = true;
    };
    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    EXPECT_EQ(view_.shown_early, 1);
    EXPECT_EQ(log_when_shown, "");
    EXPECT_EQ(view_.fetching_changes, "Ff");
    EXPECT_GE(view_.dispatched_while_fetching, 3);
    EXPECT_EQ(view_.notice, kTextCancelled);
    EXPECT_TRUE(view_.sets.empty());
    EXPECT_FALSE(view_.stop);  // cleared for the run
    // 開始 has nothing to do.
    dlg.Start();
    EXPECT_EQ(view_.status, kTextNothing);
}

TEST_F(UpdateRun, StopDuringAFetchAsksAndNoFetchesTheFileAgain)
{
    publish_sets("20080201\r\n");
    publish_set("20080201", payload("20080201", "sub\\slow.dat", "5678", 20080201, 0));
    std::filesystem::remove(root_ + "/files/20080201/sub_slow.dat");
    update_test_write(root_ + "/files/20080201/sub_slow.dat.trickle", std::string(400, '5'));
    // How often the server was asked for the file.
    auto asked = [this] {
        const std::string log = http_.log();
        size_t n = 0;
        for (size_t at = log.find("sub_slow.dat"); at != std::string::npos; at = log.find("sub_slow.dat", at + 1)) ++n;
        return n;
    };
    // 中止 while the file arrives (the progress window is open, no file
    // shown yet), once for each time the server was asked.
    size_t stops = 0;
    view_.on_dispatch = [&](ScriptedUpdateView& v) {
        // Pressed once per request: after the first, asked() is 1 and stops 0, so it fires and
        // stops becomes 1. No starts the fetch again, asked() becomes 2 and it fires a second
        // time, which Yes answers. The test of opened keeps the hook quiet during Initialise(),
        // which opens no progress window.
        if (v.opened == 1 && v.paths.empty() && !v.stop && asked() > stops) {
            v.stop = true;
            ++stops;
        }
    };
    CUpdateDlg dlg(view_, own(), seams_);
    ASSERT_TRUE(dlg.Initialise());
    box_.shown.clear();
    box_.queue_answer(platform::ID_NO);
    box_.queue_answer(platform::ID_YES);
    dlg.Start();
    EXPECT_EQ(texts(), (std::vector<std::string>{kTextStopQuestion, kTextStopQuestion}));
    EXPECT_FALSE(std::filesystem::exists(program_ + "sub/slow.dat"));
    EXPECT_EQ(view_.status, kTextNothing);
    // No fetched it again from its start.
    EXPECT_EQ(asked(), 2u);
}

TEST_F(UpdateRun, AKilledUpdaterLeavesNothingForLong)
{
    // An updater killed while it fetched: its area and scratch stay behind.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Allocated and not freed, and the child leaves by _exit(), so no destructor removes the
        // area, as after a kill. The stream that writes the scratch is a temporary, so its 65536
        // bytes are flushed before the exit.
        auto* area = new platform::FetchArea;
        if (!area->make(kScratchAreaPrefix)) _exit(1);
        std::ofstream(area->folder() + kScratchName) << std::string(1 << 16, 'x');
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(areas(), 1u);
    publish_sets("20080201\r\n");
    publish_set("20080201", payload("20080201", "sub\\a.dat", "a", 20080201, 0));
    {
        CUpdateDlg dlg(view_, own(), seams_);
        ASSERT_TRUE(dlg.Initialise());
        // The next run removed it; only its own area is there.
        EXPECT_EQ(areas(), 1u);
        EXPECT_EQ(dlg.scratch().rfind(tmp_ + "/" + kScratchAreaPrefix, 0), 0u) << dlg.scratch();
        dlg.Start();
        EXPECT_EQ(update_test_read(program_ + "sub/a.dat"), "a");
    }
    // The dialog's destruction at the end of the block removed its own area.
    EXPECT_EQ(areas(), 0u);
    // Nothing was fetched into the program folder.
    EXPECT_EQ(entries(program_), 3u);  // quorvel, Quorvel-UP.INI, sub
}

// Pairs on both sides of a limit: 7 and 8, 10 and 11, 16 and 17; 20 is the first hour of the last
// greeting. Hours after midnight fall under the first greeting, not the last.
TEST(UpdateGreeting, ByTheHour)
{
    EXPECT_EQ(Greeting(7), "おはようございます。はやいですね。");
    EXPECT_EQ(Greeting(8), "おはようございます。");
    EXPECT_EQ(Greeting(10), "おはようございます。");
    EXPECT_EQ(Greeting(11), "こんにちは。");
    EXPECT_EQ(Greeting(16), "こんにちは。");
    EXPECT_EQ(Greeting(17), "こんばんわ。");
    EXPECT_EQ(Greeting(20), "遅くまでごくろうさまです。");
}

}  // namespace
}  // namespace updater
