// Secrets of the user: protected values open only with this user's key,
// changed values and other keys do not open, values without the mark are
// clear, and the key file is private.
#include "platform/crypto/user_secrets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class UserSecretsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        had_old_ = old != nullptr;
        if (had_old_) old_ = old;
        std::string t = std::filesystem::temp_directory_path().string() + "/qv-secrets-XXXXXX";
        ASSERT_NE(mkdtemp(t.data()), nullptr);
        folder_ = t;
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    void TearDown() override
    {
        if (had_old_) setenv("XDG_DATA_HOME", old_.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string folder_, old_;
    bool had_old_ = false;
};

std::string secrets_text(const platform::SecretBytes& s)
{
    return std::string(reinterpret_cast<const char*>(s.data()), s.size());
}

TEST_F(UserSecretsTest, ProtectedValuesOpenOnlyUnchangedAndWithTheKey)
{
    const platform::SecretBytes pw(std::string_view("s3cret-\x95\x5C"));
    const std::string stored = platform::protect_user_secret(pw);
    ASSERT_EQ(stored.rfind("QVSEC1:", 0), 0u);
    EXPECT_EQ(stored.find("s3cret"), std::string::npos);
    // A fresh nonce each time.
    EXPECT_NE(platform::protect_user_secret(pw), stored);
    struct stat st{};
    ASSERT_EQ(stat(platform::user_secret_key_path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(platform::user_secret_key_path().rfind(folder_ + "/quorvel/", 0), 0u);

    platform::SecretBytes back;
    ASSERT_EQ(platform::unprotect_user_secret(stored, back), platform::SecretRead::Opened);
    EXPECT_EQ(secrets_text(back), "s3cret-\x95\x5C");
    // Every changed character makes it unreadable.
    for (size_t i = 7; i < stored.size(); i += 3) {
        std::string changed = stored;
        changed[i] = changed[i] == 'A' ? 'B' : 'A';
        EXPECT_EQ(platform::unprotect_user_secret(changed, back), platform::SecretRead::Failed) << i;
        EXPECT_TRUE(back.empty());
    }
    EXPECT_EQ(platform::unprotect_user_secret("QVSEC1:", back), platform::SecretRead::Failed);
    EXPECT_EQ(platform::unprotect_user_secret("QVSEC1:!!!!", back), platform::SecretRead::Failed);
    // A clear value of old settings is taken as it stands.
    ASSERT_EQ(platform::unprotect_user_secret("legacy", back), platform::SecretRead::Clear);
    EXPECT_EQ(secrets_text(back), "legacy");
    // The empty password protects and opens as well.
    const std::string empty = platform::protect_user_secret(platform::SecretBytes());
    ASSERT_EQ(platform::unprotect_user_secret(empty, back), platform::SecretRead::Opened);
    EXPECT_TRUE(back.empty());
    // Another key (the key file lost): nothing opens.
    std::filesystem::remove(platform::user_secret_key_path());
    EXPECT_EQ(platform::unprotect_user_secret(stored, back), platform::SecretRead::Failed);
}

TEST_F(UserSecretsTest, AKeyFileOthersCanReadIsNotUsed)
{
    ASSERT_FALSE(platform::protect_user_secret(platform::SecretBytes(std::string_view("x"))).empty());
    chmod(platform::user_secret_key_path().c_str(), 0644);
    EXPECT_TRUE(platform::protect_user_secret(platform::SecretBytes(std::string_view("x"))).empty());
}

}  // namespace
