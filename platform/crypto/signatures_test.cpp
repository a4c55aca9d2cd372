/*
 * Exercises signing, hashing and base64 from the caller's side. Fresh key pairs check that signing
 * and verifying agree, while a published signature checks them against the standard. The file hash
 * is compared with the hash of the same bytes in memory, and base64 is run over accepted and
 * refused texts.
 */
#include "platform/crypto/signatures.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

TEST(Signatures, SignedBytesVerifyAndAnyChangeFails)
{
    std::string secret, pub, other_secret, other_pub;
    ASSERT_TRUE(ed25519_make_key_pair(secret, pub));
    ASSERT_TRUE(ed25519_make_key_pair(other_secret, other_pub));
    const std::string data = "20080115\r\n20080201\r\n";
    const std::string sig = ed25519_sign(secret, data);
    ASSERT_EQ(sig.size(), kEd25519SignatureSize);
    EXPECT_TRUE(ed25519_verify(pub, data, sig));

    std::string changed = data;
    // Turns the '8' of 2008 into '9', a change of one bit.
    changed[3] ^= 1;
    EXPECT_FALSE(ed25519_verify(pub, changed, sig));
    EXPECT_FALSE(ed25519_verify(other_pub, data, sig));
    std::string bad_sig = sig;
    bad_sig[10] ^= 0x40;
    EXPECT_FALSE(ed25519_verify(pub, data, bad_sig));
    // One byte short in the signature, then in the key: both are refused by the size check.
    EXPECT_FALSE(ed25519_verify(pub, data, sig.substr(0, 63)));
    EXPECT_FALSE(ed25519_verify(pub.substr(0, 31), data, sig));
    EXPECT_FALSE(ed25519_verify(pub, data, ""));
}

// RFC 8032, section 7.1, test 1 (the empty message).
TEST(Signatures, Rfc8032Vector)
{
    std::string pub, sig;
    // Base64 of a 32-byte key, and below it of a 64-byte signature; a wrong decoded length would
    // make the verification fail.
    ASSERT_TRUE(base64_decode("11qYAYKxCrfVS/7TyWQHOg7hcvPapiMlrwIaaPcHURo=", pub));
    ASSERT_TRUE(base64_decode("5VZDAMNgrHKQhuLMgG6CioSHfx645dl02HPgZSJJAVVfuIIVkKM7rMYeOXAc+bRr0lv18FlbviRlUUFDjnoQCw==", sig));
    EXPECT_TRUE(ed25519_verify(pub, "", sig));
    EXPECT_FALSE(ed25519_verify(pub, "x", sig));
}

TEST(Signatures, Sha256OfBytesAndFiles)
{
    EXPECT_EQ(sha256_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path = std::filesystem::temp_directory_path().string() + "/qv-sha256-test-" +
                             std::to_string(::getpid());
    {
        // The inner scope closes the stream, so the data is written out before the file is hashed.
        std::ofstream out(path, std::ios::binary);
        // 300,000 bytes exceed the 65,536-byte read buffer, so the digest is built from several
        // reads.
        for (int i = 0; i < 100000; ++i) out << "abc";
    }
    std::string all;
    for (int i = 0; i < 100000; ++i) all += "abc";
    EXPECT_EQ(sha256_file_hex(path), sha256_hex(all));
    std::remove(path.c_str());
    EXPECT_EQ(sha256_file_hex(path), "");
}

TEST(Signatures, Base64)
{
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    };
    // The refused texts cover a length that is not a multiple of 4, a '=' before the end and a
    // character outside the alphabet.
    const Case cases[] = {
        {"", true, ""},        {"YQ==", true, "a"},   {"YWI=", true, "ab"}, {" YWJj\n", true, "abc"},
        {"YWJ", false, ""},    {"Y=Jj", false, ""},   {"YW*j", false, ""},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(base64_decode(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.bytes) << c.text;
        }
    }
    std::string back;
    // Three bytes fill one group exactly, giving "AQL/" without padding; 0xff checks that high
    // bytes survive.
    ASSERT_TRUE(base64_decode(base64_encode("\x01\x02\xff"), back));
    EXPECT_EQ(back, "\x01\x02\xff");
}

}  // namespace
}  // namespace platform
