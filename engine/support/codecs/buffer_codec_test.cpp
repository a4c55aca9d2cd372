#include "engine/support/codecs/buffer_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/support/engine_memory.h"

namespace {

using BufferCodecBytes = std::vector<uint8_t>;

BufferCodecBytes BufferCodecFromHex(const std::string& text)
{
    BufferCodecBytes out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return out;
}

BufferCodecBytes FromText(const std::string& text) { return BufferCodecBytes(text.begin(), text.end()); }

// Runs a codec routine and takes its buffer.
template <typename F>
int Take(F f, BufferCodecBytes& out)
{
    uint8_t* buffer = nullptr;
    int length = -1;
    const int r = f(&buffer, &length);
    out.assign(buffer, buffer + (buffer != nullptr ? length : 0));
    if (r != 0) {
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(length, 0);
    }
    BufferFree(buffer);
    return r;
}

TEST(BufferDigest, VerifiersOfOneAndTwoBlocks)
{
    BufferCodecBytes out;
    const BufferCodecBytes abc = FromText("abc");
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferDigest(abc.data(), 3, o, n); }, out), 0);
    EXPECT_EQ(out, BufferCodecFromHex("a9ea21aa86ae67bb010000007c0580b58456169101000000aed9831f61e500dc"));

    // 60 bytes pad to two blocks: the values after the first block, then
    // those after the second, which starts from them.
    const BufferCodecBytes sixty(60, 'x');
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferDigest(sixty.data(), 60, o, n); }, out), 0);
    EXPECT_EQ(out, BufferCodecFromHex("6ae6096a010000001a08d2c8be0550c5855a1ed19068059bb0d9831f010000002ffb21da060c18c0"
                           "1d08d2c8c00550c50100000001000000b4d9831f04000000"));

    // A verifier covers at most 32 bytes: one block.
    const BufferCodecBytes password = FromText("0123456789abcdef0123456789abcdef");
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferDigest(password.data(), 32, o, n); }, out), 0);
    EXPECT_EQ(out.size(), 32u);
    const BufferCodecBytes longer = FromText(std::string(55, 'p'));
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferDigest(longer.data(), 55, o, n); }, out), 0);
    EXPECT_EQ(out.size(), 32u);
    const BufferCodecBytes boundary = FromText(std::string(56, 'p'));
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferDigest(boundary.data(), 56, o, n); }, out), 0);
    EXPECT_EQ(out.size(), 64u);
}

// The example vectors of FIPS-197, appendix C, with keys given in full and
// as short keys padded with zeros.
TEST(BufferCipher, AesVectorsAndKeySizes)
{
    const BufferCodecBytes plain = BufferCodecFromHex("00112233445566778899aabbccddeeff");
    struct Case {
        BufferCodecBytes key;
        std::string cipher;
    };
    const BufferCodecBytes key16 = BufferCodecFromHex("000102030405060708090a0b0c0d0e0f");
    const BufferCodecBytes key24 = BufferCodecFromHex("000102030405060708090a0b0c0d0e0f1011121314151617");
    const BufferCodecBytes key32 = BufferCodecFromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    BufferCodecBytes key40 = key32;
    key40.insert(key40.end(), 8, 0xEE);  // bytes beyond 32 are not used
    const Case cases[] = {
        {key16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
        {key24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
        {key32, "8ea2b7ca516745bfeafc49904b496089"},
        {key40, "8ea2b7ca516745bfeafc49904b496089"},
    };
    auto encrypt = [&](const BufferCodecBytes& key, const BufferCodecBytes& data) {
        BufferCodecBytes out;
        EXPECT_EQ(Take([&](uint8_t** o, int* m) {
                      return BufferEncrypt(key.data(), static_cast<int>(key.size()), data.data(),
                                           static_cast<int>(data.size()), 0, nullptr, o, m);
                  }, out), 0);
        return out;
    };
    for (const Case& c : cases) {
        const BufferCodecBytes sealed = encrypt(c.key, plain);
        EXPECT_EQ(sealed, BufferCodecFromHex(c.cipher)) << c.key.size();
        BufferCodecBytes back;
        ASSERT_EQ(Take([&](uint8_t** o, int* m) {
                      return BufferDecrypt(c.key.data(), static_cast<int>(c.key.size()), sealed.data(), 16, 0,
                                           nullptr, o, m);
                  }, back), 0);
        EXPECT_EQ(back, plain) << c.key.size();
    }
    // A short key is its zero-padded form of the key size its length
    // chooses: 1 and 15 bytes AES-128, 17 and 20 AES-192, 25 AES-256.
    for (std::size_t n : {1u, 15u, 17u, 20u, 25u}) {
        const BufferCodecBytes shortKey(key32.begin(), key32.begin() + static_cast<long>(n));
        BufferCodecBytes padded = shortKey;
        padded.resize(n <= 16 ? 16 : n <= 24 ? 24 : 32, 0);
        const BufferCodecBytes sealed = encrypt(shortKey, plain);
        EXPECT_EQ(sealed, encrypt(padded, plain)) << n;
        // And not the cipher of another key size.
        BufferCodecBytes other = shortKey;
        other.resize(n <= 16 ? 24 : 16, 0);
        if (n <= 24) {
            EXPECT_NE(sealed, encrypt(other, plain)) << n;
        }
    }
}

TEST(BufferCipher, PaddingAndRefusals)
{
    const BufferCodecBytes key = FromText("secret");
    const BufferCodecBytes text = FromText("twenty bytes of text");
    BufferCodecBytes sealed;
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferEncrypt(key.data(), 6, text.data(), 20, 0, nullptr, o, n); },
                  sealed), 0);
    EXPECT_EQ(sealed.size(), 32u);
    BufferCodecBytes opened;
    ASSERT_EQ(Take([&](uint8_t** o, int* n) {
                  return BufferDecrypt(key.data(), 6, sealed.data(), 32, 0, nullptr, o, n);
              }, opened), 0);
    ASSERT_EQ(opened.size(), 32u);  // the padding stays
    EXPECT_EQ(BufferCodecBytes(opened.begin(), opened.begin() + 20), text);
    EXPECT_EQ(BufferCodecBytes(opened.begin() + 20, opened.end()), BufferCodecBytes(12, 0));

    BufferCodecBytes out;
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferEncrypt(key.data(), 6, text.data(), 0, 0, nullptr, o, n); }, out), -1);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferDecrypt(key.data(), 6, nullptr, 5, 0, nullptr, o, n); }, out), -1);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferEncrypt(key.data(), 0, text.data(), 20, 0, nullptr, o, n); }, out), -2);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferEncrypt(key.data(), 6, text.data(), 20, 1, nullptr, o, n); }, out), -4);
    engine::FailAllocation(1);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferEncrypt(key.data(), 6, text.data(), 20, 0, nullptr, o, n); }, out), -3);
    engine::FailAllocation(0);
}

TEST(BufferZlib, RoundTripsAndErrors)
{
    std::string body;
    for (int i = 0; i < 5000; ++i) body += "line " + std::to_string(i % 37) + "\n";
    const BufferCodecBytes plain = FromText(body);
    BufferCodecBytes packed;
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferDeflate(plain.data(), static_cast<int>(plain.size()), o, n); },
                  packed), 0);
    EXPECT_LT(packed.size(), plain.size() / 4);
    EXPECT_EQ(packed[0], 0x78);  // zlib format

    // Zero padding after the stream (as enciphering leaves it) is ignored.
    BufferCodecBytes padded = packed;
    padded.resize(padded.size() + 11, 0);
    BufferCodecBytes back;
    ASSERT_EQ(Take([&](uint8_t** o, int* n) {
                  return BufferInflate(padded.data(), static_cast<int>(padded.size()), o, n,
                                       static_cast<int64_t>(plain.size()));
              }, back), 0);
    EXPECT_EQ(back, plain);

    // Data that does not shrink grows the output buffer past the input size.
    BufferCodecBytes noise(3000);
    uint32_t x = 12345;
    for (auto& b : noise) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferDeflateLevel(noise.data(), 3000, 9, o, n); }, packed), 0);
    EXPECT_GT(packed.size(), noise.size());
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferInflate(packed.data(), static_cast<int>(packed.size()), o, n); }, back), 0);
    EXPECT_EQ(back, noise);

    BufferCodecBytes out;
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferDeflate(plain.data(), 0, o, n); }, out), -1);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferInflate(plain.data(), 0, o, n); }, out), -1);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferDeflateLevel(plain.data(), 10, 10, o, n); }, out), -10);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferDeflateLevel(plain.data(), 10, -2, o, n); }, out), -10);
    // Not a zlib stream, and a stream cut short.
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferInflate(plain.data(), 100, o, n); }, out), -3);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferInflate(padded.data(), 20, o, n); }, out), -3);
    engine::FailAllocation(1);
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferDeflate(plain.data(), 10, o, n); }, out), -5);
    engine::FailAllocation(0);
}

TEST(BufferZlib, AnInflateBombStopsAtItsCap)
{
    // 16 MB of zeros pack into about 16 KB.
    const BufferCodecBytes zeros(16 << 20, 0);
    BufferCodecBytes bomb;
    ASSERT_EQ(Take([&](uint8_t** o, int* n) { return BufferDeflateLevel(zeros.data(), static_cast<int>(zeros.size()), 9, o, n); },
                  bomb), 0);
    ASSERT_LT(bomb.size(), 1u << 15);
    BufferCodecBytes out;
    // The recorded plain size says 1 MB: inflating stops there.
    EXPECT_EQ(Take([&](uint8_t** o, int* n) { return BufferInflate(bomb.data(), static_cast<int>(bomb.size()), o, n, 1 << 20); },
                  out), -3);
    // The exact size is accepted.
    EXPECT_EQ(Take([&](uint8_t** o, int* n) {
                  return BufferInflate(bomb.data(), static_cast<int>(bomb.size()), o, n, static_cast<int64_t>(zeros.size()));
              }, out), 0);
    EXPECT_EQ(out.size(), zeros.size());
    EXPECT_EQ(Take([&](uint8_t** o, int* n) {
                  return BufferInflate(bomb.data(), static_cast<int>(bomb.size()), o, n, static_cast<int64_t>(zeros.size()) - 1);
              }, out), -3);
}

}  // namespace
