#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/api/app/engine_app.h"
#include "engine/document/tovwin_doc.h"
#include "engine/support/codecs/buffer_codec.h"
#include "platform/crypto/secret_bytes.h"

namespace {

const std::string kOpen = "open-sesame";
const std::string kEdit = "editor's secret";

void DigestInto(const std::string& password, uint8_t* out)
{
    uint8_t* digest = nullptr;
    int n = 0;
    ASSERT_EQ(BufferDigest(reinterpret_cast<const uint8_t*>(password.data()),
                           static_cast<int>(std::min<std::size_t>(password.size(), 32)), &digest, &n), 0);
    std::memcpy(out, digest, 32);
    BufferFree(digest);
}

// A drawing protected as asked; with an edit password only, its content key
// is wrapped with the wrapping key.
std::unique_ptr<CTovwinDoc> Protected(bool open, bool edit, const uint8_t* contentKey = nullptr)
{
    auto doc = CTovwinDoc::CreateObject();
    SecureState& s = doc->m_Secure;
    s.openPassword = open;
    s.editPassword = edit;
    if (open) DigestInto(kOpen, s.openDigest);
    if (edit) DigestInto(kEdit, s.editDigest);
    if (edit && !open && contentKey != nullptr) {
        uint8_t* wrapped = nullptr;
        int n = 0;
        EXPECT_EQ(BufferEncrypt(engineSettings.m_FileKeyWrappingKey, 32, contentKey, 32, 0, nullptr, &wrapped, &n), 0);
        EXPECT_TRUE(s.wrappedKey.Allocate(128));
        std::memcpy(s.wrappedKey.data(), wrapped, 32);
        s.wrappedKeyLength = 32;
        BufferFree(wrapped);
    }
    return doc;
}

const uint8_t kContentKey[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                                 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

void SetWrappingKey(uint8_t fill)
{
    uint8_t key[32];
    std::memset(key, fill, sizeof key);
    ASSERT_EQ(engineSettings.SetFileKeyWrappingKey(key, 32), 1);
}

TEST(PasswordCheck, EveryProtectionAgainstEverySuppliedPassword)
{
    ScopedEngineSettings settings;
    SetWrappingKey(0x5A);
    enum Supplied { Empty, Wrong, Right };
    struct Case {
        bool open, edit;
        Supplied supplied;  // given for both passwords
        bool refuseReadOnly;
        int result, error, locked;
        const char* key;     // "open", "content" or "" (no key)
    };
    const Case cases[] = {
        // Neither password: opens, no key.
        {false, false, Empty, false, 1, 0, 0, ""},
        {false, false, Wrong, true, 1, 0, 0, ""},
        // Open password only.
        {true, false, Empty, false, 0, 0x10017, 0, ""},
        {true, false, Wrong, false, 0, 0x1001D, 0, ""},
        {true, false, Right, false, 1, 0, 0, "open"},
        {true, false, Right, true, 1, 0, 0, "open"},
        // Edit password only: read-only without it, unless that is refused.
        {false, true, Empty, false, 1, 0, 1, "content"},
        {false, true, Wrong, false, 1, 0, 1, "content"},
        {false, true, Right, false, 1, 0, 0, "content"},
        {false, true, Empty, true, 0, 0x10020, 1, ""},
        {false, true, Wrong, true, 0, 0x1001D, 1, ""},
        {false, true, Right, true, 1, 0, 0, "content"},
        // Both.
        {true, true, Empty, false, 0, 0x10017, 0, ""},
        {true, true, Wrong, false, 0, 0x1001D, 0, ""},
        {true, true, Right, false, 1, 0, 0, "open"},
        {true, true, Wrong, true, 0, 0x1001D, 0, ""},
        {true, true, Right, true, 1, 0, 0, "open"},
    };
    for (const Case& c : cases) {
        engineSettings.m_nSecureOpenMode = c.refuseReadOnly ? 2 : 0;
        auto doc = Protected(c.open, c.edit, kContentKey);
        const std::string open = c.supplied == Empty ? "" : c.supplied == Wrong ? "guess" : kOpen;
        const std::string edit = c.supplied == Empty ? "" : c.supplied == Wrong ? "guess" : kEdit;
        doc->SetSuppliedPasswords(open, edit);
        platform::SecretBytes key, editText;
        const std::string what = std::to_string(c.open) + std::to_string(c.edit) + std::to_string(c.supplied) +
                                 std::to_string(c.refuseReadOnly);
        EXPECT_EQ(doc->CheckPasswords(key, editText), c.result) << what;
        EXPECT_EQ(doc->m_nLastError, c.error) << what;
        EXPECT_EQ(doc->m_bSecured, c.locked) << what;
        const std::string k = c.key;
        if (k == "open")
            EXPECT_EQ(std::string(key.data(), key.data() + key.size()), kOpen) << what;
        else if (k == "content")
            EXPECT_EQ(std::vector<uint8_t>(key.data(), key.data() + key.size()),
                      std::vector<uint8_t>(kContentKey, kContentKey + 32)) << what;
        else
            EXPECT_TRUE(key.empty()) << what;
        // The edit password is handed out only when it matched.
        const bool editMatched = c.edit && c.supplied == Right && c.result == 1;
        EXPECT_EQ(std::string(editText.data(), editText.data() + editText.size()), editMatched ? kEdit : "") << what;
        // The supplied passwords are not kept after the check.
        EXPECT_TRUE(doc->m_Secure.suppliedOpen.empty()) << what;
        EXPECT_TRUE(doc->m_Secure.suppliedEdit.empty()) << what;
    }
}

TEST(PasswordCheck, OnlyTheFirst32BytesOfAPasswordAreInTheFile)
{
    // The file keeps the verifier of the first 32 bytes and uses them as the
    // key, so any text that starts with them opens it; shorter texts do not.
    const std::string longPassword(40, 'L');
    auto doc = CTovwinDoc::CreateObject();
    doc->m_Secure.openPassword = 1;
    DigestInto(longPassword, doc->m_Secure.openDigest);
    platform::SecretBytes key, edit;
    doc->SetSuppliedPasswords(longPassword, "");
    EXPECT_EQ(doc->CheckPasswords(key, edit), 1);
    EXPECT_EQ(key.size(), 32u);
    doc->SetSuppliedPasswords(std::string(31, 'L'), "");
    EXPECT_EQ(doc->CheckPasswords(key, edit), 0);
    EXPECT_EQ(doc->m_nLastError, 0x1001D);
}

TEST(PasswordCheck, TheWrappingKeyComesFromTheSettings)
{
    ScopedEngineSettings settings;
    SetWrappingKey(0x5A);
    auto doc = Protected(false, true, kContentKey);
    platform::SecretBytes key, edit;

    // Without a key in the settings the content key cannot be unwrapped.
    engineSettings.ClearFileKeyWrappingKey();
    EXPECT_EQ(doc->CheckPasswords(key, edit), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10019);
    EXPECT_TRUE(key.empty());

    // Another key unwraps to bytes that are not the content key; those with
    // a zero byte (which no saver makes) are refused at once.
    int refused = 0;
    for (int fill = 1; fill < 40; ++fill) {
        SetWrappingKey(static_cast<uint8_t>(fill));
        doc->m_nLastError = 0;
        const int result = doc->CheckPasswords(key, edit);
        if (result == 0) {
            EXPECT_EQ(doc->m_nLastError, 0x10019);
            ++refused;
        } else {
            EXPECT_NE(std::vector<uint8_t>(key.data(), key.data() + key.size()),
                      std::vector<uint8_t>(kContentKey, kContentKey + 32));
        }
    }
    EXPECT_GT(refused, 0);

    SetWrappingKey(0x5A);
    EXPECT_EQ(doc->CheckPasswords(key, edit), 1);
    EXPECT_EQ(std::vector<uint8_t>(key.data(), key.data() + key.size()),
              std::vector<uint8_t>(kContentKey, kContentKey + 32));

    // A missing wrapped key.
    doc->m_Secure.wrappedKeyLength = 0;
    EXPECT_EQ(doc->CheckPasswords(key, edit), 0);
    EXPECT_EQ(doc->m_nLastError, 0x10019);
}

TEST(PasswordCheck, TheProfileGivesTheWrappingKey)
{
    ScopedEngineSettings settings;
    const std::string path = std::string(QV_BINARY_DIR) + "/tests/wrapping_key_profile.ini";
    auto write = [&](const std::string& text) {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    };
    write("[Security]\r\nFileKeyWrappingKey=" + std::string(64, 'a') + "\r\n");
    ASSERT_EQ(theApp.LoadSecuritySettings(path.c_str()), 1);
    EXPECT_EQ(engineSettings.m_bFileKeyWrappingKeySet, 1);
    EXPECT_EQ(engineSettings.m_FileKeyWrappingKey[0], 0xAA);
    EXPECT_EQ(engineSettings.m_FileKeyWrappingKey[31], 0xAA);
    for (const std::string& bad : {std::string(63, 'a'), std::string(63, 'a') + "g", std::string(66, '1')}) {
        write("[Security]\r\nFileKeyWrappingKey=" + bad + "\r\n");
        EXPECT_EQ(theApp.LoadSecuritySettings(path.c_str()), 0) << bad;
        EXPECT_EQ(engineSettings.m_FileKeyWrappingKey[0], 0xAA);  // left as it was
    }
    std::remove(path.c_str());
    EXPECT_EQ(theApp.LoadSecuritySettings(path.c_str()), 0);
    theApp.ResetToDefaults();
    EXPECT_EQ(engineSettings.m_bFileKeyWrappingKeySet, 0);
    EXPECT_EQ(engineSettings.m_FileKeyWrappingKey[0], 0);
}

}  // namespace
