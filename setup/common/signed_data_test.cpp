#include "setup/common/signed_data.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/crypto/signatures.h"
#include "platform/net/testing/http_test_server.h"

namespace setupkit {
namespace {

void signed_test_write(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SignedData : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("no_proxy", "127.0.0.1", 1);
        top_ = std::filesystem::temp_directory_path().string() + "/qv-signed-data-XXXXXX";
        ASSERT_NE(mkdtemp(top_.data()), nullptr);
        root_ = top_ + "/root";
        std::filesystem::create_directories(root_);
        ASSERT_TRUE(platform::ed25519_make_key_pair(secret_, server_.public_key));
        std::string why;
        if (!http_.start(root_, why)) GTEST_SKIP() << why;
        server_.base = http_.base();
    }
    void TearDown() override
    {
        http_.stop();
        std::error_code ec;
        std::filesystem::remove_all(top_, ec);
    }
    void publish(const std::string& path, const std::string& text, const std::string& signed_text)
    {
        signed_test_write(root_ + path, text);
        signed_test_write(root_ + path + ".sig", platform::ed25519_sign(secret_, signed_text));
    }

    std::string top_, root_, secret_;
    UpdateServer server_;
    http_test::HttpTestServer http_;
};

TEST_F(SignedData, OnlyWellSignedTextsCount)
{
    const std::string scratch = top_ + "/scratch";
    publish("/u/good.txt", "20080115\r\n", "20080115\r\n");
    publish("/u/changed.txt", "20080116\r\n", "20080115\r\n");
    signed_test_write(root_ + "/u/unsigned.txt", "20080115\r\n");
    std::string bytes;
    EXPECT_EQ(FetchSignedText(server_, "/u/good.txt", scratch, bytes), SignedText::Ok);
    EXPECT_EQ(bytes, "20080115\r\n");
    EXPECT_EQ(FetchSignedText(server_, "/u/changed.txt", scratch, bytes), SignedText::BadSignature);
    EXPECT_EQ(bytes, "");
    EXPECT_EQ(FetchSignedText(server_, "/u/unsigned.txt", scratch, bytes), SignedText::Unsigned);
    EXPECT_EQ(FetchSignedText(server_, "/u/missing.txt", scratch, bytes), SignedText::NotFetched);
    EXPECT_EQ(FetchSignedText(server_, "//u/good.txt", scratch, bytes), SignedText::NotFetched);

    UpdateServer other = server_;
    std::string other_secret;
    ASSERT_TRUE(platform::ed25519_make_key_pair(other_secret, other.public_key));
    EXPECT_EQ(FetchSignedText(other, "/u/good.txt", scratch, bytes), SignedText::BadSignature);
    other.public_key.clear();
    EXPECT_EQ(FetchSignedText(other, "/u/good.txt", scratch, bytes), SignedText::BadSignature);
}

TEST_F(SignedData, PayloadsMatchSizeAndHash)
{
    const std::string file = top_ + "/payload";
    signed_test_write(file, "0123456789");
    const std::string hash = platform::sha256_hex("0123456789");
    EXPECT_EQ(CheckPayload(file, 10, hash), PayloadCheck::Ok);
    EXPECT_EQ(CheckPayload(file, 11, hash), PayloadCheck::SizeDiffers);
    EXPECT_EQ(CheckPayload(file, 10, platform::sha256_hex("0123456788")), PayloadCheck::HashDiffers);
    EXPECT_EQ(CheckPayload(file, 10, ""), PayloadCheck::HashDiffers);
    EXPECT_EQ(CheckPayload(top_ + "/none", 10, hash), PayloadCheck::Missing);
}

TEST_F(SignedData, SettingsBesideThePrograms)
{
    const std::string folder = top_ + "/bin/";
    signed_test_write(folder + "Quorvel-UP.INI", "[UPDATE]\r\nSERVER=" + server_.base + "/\r\nPUBLIC_KEY=" +
                                                     platform::base64_encode(server_.public_key) +
                                                     "\r\nCONNECT_TIMEOUT=7\r\nFETCH_TIMEOUT=9\r\n");
    UpdateSettings s = ReadUpdateSettings(folder);
    EXPECT_EQ(s.server.base, server_.base);
    EXPECT_EQ(s.server.public_key, server_.public_key);
    EXPECT_EQ(s.server.fetch.connect_timeout_seconds, 7);
    EXPECT_EQ(s.server.fetch.deadline_seconds, 9);
    signed_test_write(folder + "Quorvel-UP.INI", "[UPDATE]\r\nSERVER=\r\nPUBLIC_KEY=\r\nCONNECT_TIMEOUT=\r\n");
    s = ReadUpdateSettings(folder);
    EXPECT_EQ(s.server.base, "");
    EXPECT_EQ(s.server.public_key, "");
    EXPECT_EQ(s.server.fetch.connect_timeout_seconds, platform::HttpFetchOptions{}.connect_timeout_seconds);
    EXPECT_EQ(s.server.fetch.deadline_seconds, platform::kHttpDeadlineSeconds);
}

}  // namespace
}  // namespace setupkit
