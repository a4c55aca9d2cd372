// Saving a protected drawing: the body of a 100 MB drawing deflated,
// enciphered and digested through the engine's buffer codec, beside plain
// zlib and libcrypto's AES in block mode on the same bytes.  The codec's
// own cost is the ratio codec / (zlib + AES + SHA-256).
#include <benchmark/benchmark.h>

#include <openssl/evp.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/support/codecs/buffer_codec.h"

namespace {

constexpr int kBodyBytes = 100 * 1024 * 1024;

// A drawing body: 64-byte record cells with coordinates that drift slowly,
// some text and zero padding, so that it compresses about as much as a
// real drawing does.
const std::vector<uint8_t>& Body()
{
    static const std::vector<uint8_t> body = [] {
        std::vector<uint8_t> b(kBodyBytes);
        uint32_t seed = 12345;
        for (std::size_t at = 0; at + 64 <= b.size(); at += 64) {
            uint8_t* cell = b.data() + at;
            std::memset(cell, 0, 64);
            cell[0] = static_cast<uint8_t>(1 + (at / 64) % 7);
            for (int i = 0; i < 4; ++i) {
                seed = seed * 1103515245u + 12345u;
                const double v = static_cast<double>(at / 64) * 0.25 + static_cast<double>(seed % 1000) / 100.0;
                std::memcpy(cell + 16 + 8 * i, &v, 8);
            }
            if ((at / 64) % 5 == 0) std::memcpy(cell + 48, "LAYER-WALL-01", 13);
        }
        return b;
    }();
    return body;
}

const uint8_t kKey[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

void Bytes(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBodyBytes);
}

void BM_ProtectionCodec(benchmark::State& state)
{
    const auto& body = Body();
    for (auto _ : state) {
        uint8_t* packed = nullptr;
        int packedLength = 0;
        if (BufferDeflate(body.data(), kBodyBytes, &packed, &packedLength) != 0) state.SkipWithError("deflate");
        uint8_t* sealed = nullptr;
        int sealedLength = 0;
        if (BufferEncrypt(kKey, 32, packed, packedLength, 0, nullptr, &sealed, &sealedLength) != 0)
            state.SkipWithError("encrypt");
        uint8_t* digest = nullptr;
        int digestLength = 0;
        if (BufferDigest(sealed, sealedLength, &digest, &digestLength) != 0) state.SkipWithError("digest");
        benchmark::DoNotOptimize(digest);
        state.counters["stored_ratio"] = static_cast<double>(sealedLength) / kBodyBytes;
        BufferFree(packed);
        BufferFree(sealed);
        BufferFree(digest);
    }
    Bytes(state);
}
BENCHMARK(BM_ProtectionCodec)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same three steps straight through zlib and libcrypto (AES-256-ECB
// without padding, SHA-256).
void BM_ProtectionPlainLibraries(benchmark::State& state)
{
    const auto& body = Body();
    for (auto _ : state) {
        uLongf packedLength = compressBound(kBodyBytes);
        std::vector<uint8_t> packed(packedLength);
        if (compress2(packed.data(), &packedLength, body.data(), kBodyBytes, Z_DEFAULT_COMPRESSION) != Z_OK)
            state.SkipWithError("zlib");
        const std::size_t blocks = (packedLength + 15) / 16 * 16;
        packed.resize(blocks, 0);
        std::vector<uint8_t> sealed(blocks);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, kKey, nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        EVP_EncryptUpdate(ctx, sealed.data(), &n, packed.data(), static_cast<int>(blocks));
        EVP_CIPHER_CTX_free(ctx);
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned digestLength = 0;
        EVP_Digest(sealed.data(), blocks, digest, &digestLength, EVP_sha256(), nullptr);
        benchmark::DoNotOptimize(digest);
    }
    Bytes(state);
}
BENCHMARK(BM_ProtectionPlainLibraries)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
