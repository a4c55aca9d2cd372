// The FTP client against a real FTP server on 127.0.0.1: plain FTP only
// after consent, TLS with the certificate checked, active and passive mode,
// transfers byte for byte, folders, deletions, and names from the server
// that may not be used.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "setup/ftp/ftp_easy.h"
#include "setup/ftp/testing/ftp_test_server.h"

namespace {

std::string easy_test_read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void easy_test_write(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A password made for one run, never written anywhere the tests read.
std::string easy_test_password()
{
    std::random_device r;
    std::string p = "pw";
    for (int i = 0; i < 12; ++i) p += static_cast<char>('a' + r() % 26);
    return p;
}

struct ListedName {
    std::string name;
    int64_t size;
};

std::vector<ListedName> easy_test_list(int want_folders)
{
    std::vector<ListedName> out;
    if (FtpEasyFindFirst("*.*") != 1) return out;
    char name[256];
    int length = 0, date = 0, time = 0;
    int64_t size = 0;
    while (FtpEasyFindNext(name, &length, &date, &time, &size, want_folders) == 1) out.push_back({name, size});
    return out;
}

class FtpEasyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = ftp_test::private_folder("qv-ftp-easy-");
        root = folder + "/root";
        std::filesystem::create_directories(root + "/dir/sub");
        easy_test_write(root + "/dir/a.gyw", std::string("GYW-CONTENT\0\x01\xFF", 14));
        password = easy_test_password();
    }
    void TearDown() override
    {
        FtpEasyDisconnect();
        FtpEasyConfigure(0, nullptr, 0);
        FtpEasyLimits(0, 0);
        server.stop();
        ftp_test::remove_tree(folder);
    }
    void start(ftp_test::ServerOptions options)
    {
        std::string why;
        ASSERT_TRUE(server.start(root, "user", password, options, why)) << why;
    }
    int connect() { return FtpEasyConnect("127.0.0.1", "user", password.c_str(), server.port()); }

    ftp_test::FtpTestServer server;
    std::string folder, root, password;
};

TEST_F(FtpEasyTest, NothingAnswersBeforeAConnect)
{
    char name[256];
    EXPECT_EQ(FtpEasySetDir("\\dir\\"), 0);
    EXPECT_EQ(FtpEasyGet("a.gyw", (folder + "/x").c_str()), 0);
    EXPECT_EQ(FtpEasyPut("/etc/hostname", "x"), 0);
    EXPECT_EQ(FtpEasyDelete("a.gyw"), 0);
    EXPECT_EQ(FtpEasyRemoveDir("dir"), 0);
    EXPECT_EQ(FtpEasyCreateDir("new"), 0);
    EXPECT_EQ(FtpEasyRename("a.gyw", "b.gyw"), 0);
    EXPECT_EQ(FtpEasyGetDir(name, sizeof name), 0);
    EXPECT_STREQ(name, "");
    EXPECT_EQ(FtpEasyGetDirUrl(name, sizeof name), 0);
    EXPECT_EQ(FtpEasyFindFirst("*.*"), 0);
    EXPECT_EQ(FtpEasyFindNext(name, nullptr, nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(FtpEasyDisconnect(), 1);
    EXPECT_EQ(FtpEasyDetach(nullptr, 0, nullptr), 1);
}

TEST_F(FtpEasyTest, PlainServerOnlyAfterConsentInBothModes)
{
    start({});
    // Without consent nothing of the login is sent.
    EXPECT_EQ(connect(), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyNoTls);
    EXPECT_EQ(server.log().find("USER"), std::string::npos);
    EXPECT_EQ(server.log().find("PASS"), std::string::npos);
    for (int passive : {0, 1}) {
        SCOPED_TRACE(passive);
        FtpEasyConfigure(passive, nullptr, 1);
        ASSERT_EQ(FtpEasyConnect("FTP://127.0.0.1", "user", password.c_str(), server.port()), 1);
        EXPECT_EQ(FtpEasyEncrypted(), 0);
        ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
        const auto files = easy_test_list(0);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].name, "a.gyw");
        EXPECT_EQ(files[0].size, 14);
        const auto folders = easy_test_list(1);
        ASSERT_EQ(folders.size(), 1u);
        EXPECT_EQ(folders[0].name, "sub");
        const std::string local = folder + "/got";
        ASSERT_EQ(FtpEasyGet("a.gyw", local.c_str()), 1);
        EXPECT_EQ(easy_test_read(local), easy_test_read(root + "/dir/a.gyw"));
        std::string big(300000, '\0');
        for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 % 251);
        easy_test_write(folder + "/up", big);
        ASSERT_EQ(FtpEasyPut((folder + "/up").c_str(), "UP.GYW"), 1);
        EXPECT_EQ(easy_test_read(root + "/dir/UP.GYW"), big);
        ASSERT_EQ(FtpEasyDelete("UP.GYW"), 1);
        EXPECT_FALSE(std::filesystem::exists(root + "/dir/UP.GYW"));
        EXPECT_EQ(FtpEasyDelete("UP.GYW"), 0);
        EXPECT_EQ(FtpEasyDisconnect(), 1);
    }
    EXPECT_TRUE(server.log().find("EPRT") != std::string::npos || server.log().find("PORT") != std::string::npos);
    EXPECT_NE(server.log().find("EPSV"), std::string::npos);
}

TEST_F(FtpEasyTest, FoldersAreMadeChangedAndRemovedWithDoubleByteNames)
{
    start({});
    FtpEasyConfigure(1, nullptr, 1);
    ASSERT_EQ(connect(), 1);
    // 表 is 0x95 0x5C in CP932: its second byte is no separator.
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    ASSERT_EQ(FtpEasyCreateDir("\x95\x5C"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(root + "/dir/\xE8\xA1\xA8"));
    ASSERT_EQ(FtpEasySetDir("\\dir\\\x95\x5C\\"), 1);
    EXPECT_TRUE(easy_test_list(0).empty());
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    const auto folders = easy_test_list(1);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_TRUE(folders[0].name == "\x95\x5C" || folders[1].name == "\x95\x5C");
    EXPECT_EQ(FtpEasySetDir("\\missing\\"), 0);
    ASSERT_EQ(FtpEasyRemoveDir("\x95\x5C"), 1);
    EXPECT_FALSE(std::filesystem::exists(root + "/dir/\xE8\xA1\xA8"));
    EXPECT_EQ(FtpEasyRemoveDir("\x95\x5C"), 0);
    // Nothing carries a second command through a name.
    EXPECT_EQ(FtpEasyCreateDir("x\r\nDELE a.gyw"), 0);
    EXPECT_EQ(FtpEasyGet("a.gyw\r\nDELE a.gyw", (folder + "/x").c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(root + "/dir/a.gyw"));
    EXPECT_EQ(FtpEasyConnect("127.0.0.1\r\nUSER x", "user", password.c_str(), server.port()), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyBadServerName);
}

TEST_F(FtpEasyTest, CurrentFolderAndRenames)
{
    start({});
    FtpEasyConfigure(0, nullptr, 1);
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\sub"), 1);
    char text[64];
    ASSERT_EQ(FtpEasyGetDir(text, sizeof text), 1);
    EXPECT_STREQ(text, "/dir/sub/");
    ASSERT_EQ(FtpEasyGetDirUrl(text, sizeof text), 1);
    EXPECT_EQ(std::string(text), "ftp://127.0.0.1:" + std::to_string(server.port()) + "/dir/sub/");
    // A buffer too small gets nothing rather than a cut text.
    EXPECT_EQ(FtpEasyGetDir(text, 5), 0);
    EXPECT_STREQ(text, "");
    ASSERT_EQ(FtpEasySetDir("..\\"), 1);
    // A download overwrites the local file.
    const std::string local = folder + "/local.gyw";
    easy_test_write(local, std::string(100000, 'o'));
    ASSERT_EQ(FtpEasyGet("a.gyw", local.c_str()), 1);
    EXPECT_EQ(easy_test_read(local), easy_test_read(root + "/dir/a.gyw"));
    ASSERT_EQ(FtpEasyRename("a.gyw", "renamed.gyw"), 1);
    EXPECT_TRUE(std::filesystem::exists(root + "/dir/renamed.gyw"));
    EXPECT_FALSE(std::filesystem::exists(root + "/dir/a.gyw"));
    EXPECT_EQ(FtpEasyRename("a.gyw", "again.gyw"), 0);
    EXPECT_EQ(FtpEasyRename("renamed.gyw", "x\r\nDELE renamed.gyw"), 0);
    EXPECT_TRUE(std::filesystem::exists(root + "/dir/renamed.gyw"));
}

TEST_F(FtpEasyTest, FtpsAddressesNeverFallBackToPlain)
{
    start({});
    FtpEasyConfigure(0, nullptr, 1);
    EXPECT_EQ(FtpEasyConnect("FTPS://127.0.0.1", "user", password.c_str(), server.port()), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyNoTls);
    EXPECT_EQ(server.log().find("PASS"), std::string::npos);
}

TEST_F(FtpEasyTest, NamesThatCouldLeadOutOfTheFolderAreNotListed)
{
    easy_test_write(root + "/dir/..\\evil.gyw", "x");
    easy_test_write(root + "/dir/a\\b.gyw", "x");
    easy_test_write(root + "/dir/c\x01.gyw", "x");
    start({});
    FtpEasyConfigure(1, nullptr, 1);
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    const auto files = easy_test_list(0);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "a.gyw");
}

TEST_F(FtpEasyTest, TlsWithTheCertificateChecked)
{
    ftp_test::ServerOptions tls;
    tls.tls = true;
    start(tls);
    // The system's store does not know the server's certificate: the
    // connection ends before the login.
    EXPECT_EQ(connect(), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyBadCertificate);
    EXPECT_NE(server.log().find("AUTH"), std::string::npos);
    EXPECT_EQ(server.log().find("USER"), std::string::npos);
    EXPECT_EQ(server.log().find("PASS"), std::string::npos);
    FtpEasyConfigure(0, server.certificate().c_str(), 0);
    ASSERT_EQ(connect(), 1);
    EXPECT_EQ(FtpEasyEncrypted(), 1);
    ASSERT_EQ(FtpEasySetDir("dir"), 1);
    const std::string local = folder + "/got";
    ASSERT_EQ(FtpEasyGet("a.gyw", local.c_str()), 1);
    EXPECT_EQ(easy_test_read(local), easy_test_read(root + "/dir/a.gyw"));
    ASSERT_EQ(FtpEasyPut(local.c_str(), "B.GYW"), 1);
    EXPECT_EQ(easy_test_read(root + "/dir/B.GYW"), easy_test_read(local));
    EXPECT_EQ(easy_test_list(0).size(), 2u);
    EXPECT_NE(server.log().find("PROT P"), std::string::npos);
}

// A server that offers a file larger than the cap, or sends it at a
// trickle: the download stops at the cap or the deadline, says which, and
// leaves no local file.
TEST_F(FtpEasyTest, DownloadsStopAtTheCapAndTheDeadline)
{
    {
        std::ofstream big(root + "/dir/big.gyw", std::ios::binary);
        big.seekp((8 << 20) - 1);
        big.put('x');
    }
    start({});
    FtpEasyConfigure(1, nullptr, 1);
    FtpEasyLimits(1 << 20, 30);
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    const std::string local = folder + "/got";
    easy_test_write(local, "earlier");
    EXPECT_EQ(FtpEasyGet("big.gyw", local.c_str()), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyTooLarge);
    EXPECT_FALSE(std::filesystem::exists(local));
    // Within the cap it arrives whole, and the status says so.
    ASSERT_EQ(FtpEasyGet("a.gyw", local.c_str()), 1);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyOk);
    FtpEasyLimits(0, 0);  // the defaults take it
    ASSERT_EQ(FtpEasyGet("big.gyw", local.c_str()), 1);
    EXPECT_EQ(std::filesystem::file_size(local), 8u << 20);
    FtpEasyDisconnect();
    server.stop();

    // 20 kB at 1 kB a second, with a deadline of 2 seconds.
    easy_test_write(root + "/dir/slow.gyw", std::string(20000, 's'));
    ftp_test::ServerOptions trickling;
    trickling.trickle_bytes_per_second = 1000;
    start(trickling);
    FtpEasyLimits(0, 2);
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    EXPECT_EQ(FtpEasyGet("slow.gyw", local.c_str()), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyTimedOut);
    EXPECT_FALSE(std::filesystem::exists(local));
    FtpEasyLimits(0, 0);
}

TEST_F(FtpEasyTest, WrongPasswordAndStoppedServer)
{
    start({});
    FtpEasyConfigure(1, nullptr, 1);
    EXPECT_EQ(FtpEasyConnect("127.0.0.1", "user", "wrong", server.port()), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyLoginRefused);
    ASSERT_EQ(connect(), 1);
    // A second connect closes the first; a failed one leaves nothing open.
    const int port = server.port();
    server.stop();
    EXPECT_EQ(FtpEasyConnect("127.0.0.1", "user", password.c_str(), port), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyUnreachable);
    EXPECT_EQ(FtpEasySetDir("\\dir\\"), 0);
}

// Active mode: a third party on the network (another loopback address here)
// that reaches the client's data port before the server is refused, for a
// download and for a listing; nothing of its bytes is kept.
TEST_F(FtpEasyTest, ActiveModeTakesDataOnlyFromTheServersAddress)
{
    ftp_test::ServerOptions third;
    third.hijack_from = "127.0.0.2";
    start(third);
    FtpEasyConfigure(0, nullptr, 1);
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    const std::string local = folder + "/got";
    EXPECT_EQ(FtpEasyGet("a.gyw", local.c_str()), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyDataFromElsewhere);
    EXPECT_FALSE(std::filesystem::exists(local));
    EXPECT_NE(server.log().find("hijacked from 127.0.0.2"), std::string::npos) << server.log();
    EXPECT_EQ(FtpEasyFindFirst("*.*"), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyDataFromElsewhere);
    FtpEasyDisconnect();
    server.stop();

    // The server's own data connections are taken in active mode.
    start({});
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    ASSERT_EQ(FtpEasyGet("a.gyw", local.c_str()), 1);
    EXPECT_EQ(easy_test_read(local), std::string("GYW-CONTENT\0\x01\xFF", 14));
}

// One action of the user shares one deadline, and a folder is listed once
// in it: a listing that trickles past the deadline ends the action by then,
// is not asked for again as LIST, and the other patterns of the same
// refresh fail at once.  A poll that answers "stop" ends it as soon.
TEST_F(FtpEasyTest, AnActionListsAFolderOnceAndEndsByItsOneDeadline)
{
    for (int i = 0; i < 40; ++i) easy_test_write(root + "/dir/drawing" + std::to_string(i) + ".gyw", "x");
    start({});
    FtpEasyConfigure(1, nullptr, 1);
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    FtpEasyBeginAction();
    EXPECT_EQ(easy_test_list(0).size(), 41u);
    ASSERT_EQ(FtpEasyFindFirst("*.gyp"), 1);
    FtpEasyEndAction();
    const std::string log = server.log();
    size_t listings = 0;
    for (size_t at = log.find("MLSD"); at != std::string::npos; at = log.find("MLSD", at + 1)) ++listings;
    EXPECT_EQ(listings, 1u) << log;
    FtpEasyDisconnect();
    server.stop();

    ftp_test::ServerOptions trickling;
    trickling.list_trickle_bytes_per_second = 100;  // some 4 kB of listing: 40 s
    start(trickling);
    FtpEasyLimits(0, 2);
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    const auto begun = std::chrono::steady_clock::now();
    FtpEasyBeginAction();
    EXPECT_EQ(FtpEasyFindFirst("*.*"), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyTimedOut);
    for (const char* pattern : {"*.gyw", "*.gyp", "*.dxf"}) EXPECT_EQ(FtpEasyFindFirst(pattern), 0);
    FtpEasyEndAction();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    EXPECT_LT(seconds, 6.0);  // one deadline of 2 s, not one for each listing and form
    EXPECT_EQ(server.log().find("LIST"), std::string::npos) << server.log();

    // Stopped by the user's poll.
    FtpEasyLimits(0, 60);
    static int polls = 0;
    polls = 0;
    FtpEasySetCancelPoll([](void*) { return ++polls >= 3 ? 1 : 0; }, nullptr);
    ASSERT_EQ(connect(), 1);
    ASSERT_EQ(FtpEasySetDir("\\dir\\"), 1);
    const auto asked = std::chrono::steady_clock::now();
    FtpEasyBeginAction();
    EXPECT_EQ(FtpEasyFindFirst("*.*"), 0);
    EXPECT_EQ(FtpEasyLastStatus(), kFtpEasyCancelled);
    EXPECT_EQ(FtpEasyFindFirst("*.gyw"), 0);
    FtpEasyEndAction();
    FtpEasySetCancelPoll(nullptr, nullptr);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count(), 10.0);
}

}  // namespace
