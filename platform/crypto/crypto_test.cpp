/*
 * Tests the block cipher and the secret-handling helpers by calling them directly. The cipher is
 * fed published vectors through a small hexadecimal reader, as two equal blocks, so that chaining
 * between blocks would show up as a mismatch. The secret tests follow one owned buffer through
 * comparison, move, resize and reset, in that order, since each step checks the state left by the
 * one before.
 */
#include "platform/crypto/aes_blocks.h"
#include "platform/crypto/secret_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

std::vector<unsigned char> hex(const std::string& text)
{
    // Reads two digits per step, so "00ff" gives the bytes 0 and 255; the loop condition drops an
    // odd last digit.
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

// The example vectors of FIPS-197, appendix C.
TEST(AesBlocks, Fips197Vectors)
{
    struct Case {
        const char* key;
        const char* cipher;
    };
    const Case cases[] = {
        {"000102030405060708090a0b0c0d0e0f", "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {"000102030405060708090a0b0c0d0e0f1011121314151617", "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "8ea2b7ca516745bfeafc49904b496089"},
    };
    const std::vector<unsigned char> plain = hex("00112233445566778899aabbccddeeff");
    for (const Case& c : cases) {
        const std::vector<unsigned char> key = hex(c.key);
        std::vector<unsigned char> two(plain);
        // Doubles the 16-byte plaintext to 32 bytes, giving one call two identical blocks.
        two.insert(two.end(), plain.begin(), plain.end());
        std::vector<unsigned char> out(two.size());
        ASSERT_TRUE(aes_encrypt_blocks(key.data(), static_cast<int>(key.size()), two.data(), two.size(), out.data()));
        // Each block on its own: both blocks encipher alike.
        EXPECT_EQ(std::vector<unsigned char>(out.begin(), out.begin() + 16), hex(c.cipher)) << c.key;
        EXPECT_EQ(std::vector<unsigned char>(out.begin() + 16, out.end()), hex(c.cipher)) << c.key;
        // Deciphers onto its own input, which also covers the in-place use the header allows.
        ASSERT_TRUE(aes_decrypt_blocks(key.data(), static_cast<int>(key.size()), out.data(), out.size(), out.data()));
        EXPECT_EQ(out, two);
    }
    unsigned char key[32] = {};
    unsigned char block[17] = {};
    // 20 bytes lies between two allowed sizes, 16 and 24, and must be refused instead of rounded.
    EXPECT_FALSE(aes_encrypt_blocks(key, 20, block, 16, block));  // not a key size
    EXPECT_FALSE(aes_encrypt_blocks(key, 16, block, 17, block));  // not whole blocks
    // Zero is a multiple of 16, so an empty input succeeds.
    EXPECT_TRUE(aes_encrypt_blocks(key, 16, block, 0, block));
}

TEST(SecretBytes, WipedAndComparedWithoutShortcuts)
{
    SecretBytes a(std::string_view("open sesame"));
    SecretBytes b(std::string_view("open sesame"));
    EXPECT_EQ(a.size(), 11u);
    EXPECT_TRUE(equal_in_constant_time(a.data(), b.data(), a.size()));
    // Changes the last of the 11 bytes, so a comparison that stopped early would miss it.
    b.data()[10] ^= 1;
    EXPECT_FALSE(equal_in_constant_time(a.data(), b.data(), a.size()));
    EXPECT_TRUE(equal_in_constant_time(nullptr, nullptr, 0));

    SecretBytes moved(std::move(a));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(moved.size(), 11u);
    // The held text is dropped, not kept as a prefix: the first byte reads 0 and no longer 'o'.
    moved.resize_zeroed(4);
    EXPECT_EQ(moved.size(), 4u);
    EXPECT_EQ(moved.data()[0], 0);
    moved.reset();
    EXPECT_TRUE(moved.empty());

    unsigned char buffer[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    wipe_memory(buffer, sizeof buffer);
    for (unsigned char c : buffer) EXPECT_EQ(c, 0);

    unsigned char r1[32] = {}, r2[32] = {};
    ASSERT_TRUE(random_bytes(r1, sizeof r1));
    ASSERT_TRUE(random_bytes(r2, sizeof r2));
    // Two independent 32-byte draws agree with a chance of 1 in 2^256, so equality means the
    // source is not random.
    EXPECT_FALSE(equal_in_constant_time(r1, r2, sizeof r1));
}

}  // namespace
}  // namespace platform
