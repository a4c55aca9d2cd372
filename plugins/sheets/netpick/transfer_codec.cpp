#include "plugins/sheets/netpick/transfer_codec.h"

#include <cctype>
#include <cstring>

namespace netpick {

namespace {

constexpr int kCodecLeaves = 256;
constexpr int kCodecNodes = 2 * kCodecLeaves - 1;

// The code tree of the stored frequencies: node weights, parents and the
// bit a node adds to the code of its leaves; children of inner nodes.
struct CodecTree {
    uint32_t weight[kCodecNodes] = {};
    int16_t parent[kCodecNodes];
    uint8_t bit[kCodecNodes] = {};
    bool part[kCodecNodes] = {};
    int16_t child[kCodecNodes][2];
    int root = -1;
    int count = 0;
};

void codec_build_tree(const uint8_t (&freq)[256], CodecTree& t)
{
    for (int i = 0; i < kCodecNodes; ++i) {
        t.parent[i] = -1;
        t.child[i][0] = t.child[i][1] = -1;
    }
    for (int v = 0; v < kCodecLeaves; ++v) {
        t.weight[v] = freq[v];
        t.part[v] = freq[v] != 0;
    }
    int i = kCodecLeaves;
    for (;; ++i) {
        int first = -1, second = -1;
        for (int n = 0; n < i; ++n) {
            if (!t.part[n] || t.parent[n] >= 0) continue;
            if (first < 0 || t.weight[n] < t.weight[first]) {
                second = first;
                first = n;
            } else if (second < 0 || t.weight[n] < t.weight[second]) {
                second = n;
            }
        }
        if (second < 0) {
            t.root = first;
            break;
        }
        const int low = first < second ? first : second;
        const int high = first < second ? second : first;
        t.parent[low] = t.parent[high] = static_cast<int16_t>(i);
        t.bit[low] = 0;
        t.bit[high] = 1;
        t.child[i][0] = static_cast<int16_t>(low);
        t.child[i][1] = static_cast<int16_t>(high);
        t.weight[i] = t.weight[low] + t.weight[high];
        t.part[i] = true;
    }
    t.count = i;
}

void codec_put_word(std::vector<uint8_t>& out, size_t at, uint32_t v)
{
    out[at] = static_cast<uint8_t>(v);
    out[at + 1] = static_cast<uint8_t>(v >> 8);
    out[at + 2] = static_cast<uint8_t>(v >> 16);
    out[at + 3] = static_cast<uint8_t>(v >> 24);
}

uint32_t codec_word(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

}  // namespace

int drawing_type_code(const char* path)
{
    const size_t n = path != nullptr ? std::strlen(path) : 0;
    if (n < 4) return 0;
    char ext[5];
    for (int k = 0; k < 4; ++k) ext[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(path[n - 4 + k])));
    ext[4] = 0;
    static const char* const kinds[] = {".GYP", ".GYW", ".GYZ", ".GYX", ".DXF", ".DWG", ".JWC"};
    for (int k = 0; k < 7; ++k)
        if (std::strcmp(ext, kinds[k]) == 0) return k + 1;
    return 0;
}

size_t verbatim_header_bytes(int type_code) { return type_code == 1 ? 1024 : type_code == 2 ? 4096 : 0; }

void transfer_frequencies(const uint8_t* data, size_t size, uint8_t (&frequencies)[256])
{
    uint64_t count[256] = {};
    for (size_t i = 0; i < size; ++i) ++count[data[i]];
    uint64_t m = 0;
    for (uint64_t c : count)
        if (c > m) m = c;
    for (int v = 0; v < 256; ++v) {
        uint64_t c = count[v];
        if (m > 255 && c != 0) {
            const double scaled = static_cast<double>(c) / (static_cast<double>(m) * 0.00392156862745098);
            c = scaled >= 255.0 ? 255 : static_cast<uint64_t>(scaled);
            if (c == 0) c = 1;
        }
        frequencies[v] = static_cast<uint8_t>(c);
    }
}

std::vector<uint8_t> huffman_encode_block(int type_code, const uint8_t* data, size_t length)
{
    uint8_t freq[256];
    transfer_frequencies(data, length, freq);
    CodecTree t;
    codec_build_tree(freq, t);
    // Codes as bits from the root down, packed least significant first.
    std::vector<uint8_t> code_bits[kCodecLeaves];
    uint64_t packed[kCodecLeaves] = {};
    int bits[kCodecLeaves] = {};
    for (int v = 0; v < kCodecLeaves; ++v) {
        if (!t.part[v]) continue;
        std::vector<uint8_t> path;
        for (int n = v; n != t.root && n >= 0; n = t.parent[n]) path.push_back(t.bit[n]);
        code_bits[v].assign(path.rbegin(), path.rend());
        bits[v] = static_cast<int>(path.size());
        if (bits[v] <= 56)
            for (int k = 0; k < bits[v]; ++k) packed[v] |= static_cast<uint64_t>(code_bits[v][k]) << k;
    }
    std::vector<uint8_t> out(kBlockHeaderBytes, 0);
    out.reserve(kBlockHeaderBytes + length / 2 + 16);
    uint64_t acc = 0;
    int filled = 0;
    for (size_t i = 0; i < length; ++i) {
        const int v = data[i];
        if (bits[v] <= 56) {
            acc |= packed[v] << filled;
            filled += bits[v];
        } else {
            for (uint8_t b : code_bits[v]) {
                acc |= static_cast<uint64_t>(b) << filled;
                if (++filled == 64) {
                    for (int k = 0; k < 8; ++k) out.push_back(static_cast<uint8_t>(acc >> (8 * k)));
                    acc = 0;
                    filled = 0;
                }
            }
        }
        while (filled >= 8) {
            out.push_back(static_cast<uint8_t>(acc));
            acc >>= 8;
            filled -= 8;
        }
    }
    if (filled > 0) out.push_back(static_cast<uint8_t>(acc));
    codec_put_word(out, 0, kBlockMarkerBase + static_cast<uint32_t>(type_code & 15));
    codec_put_word(out, 4, static_cast<uint32_t>(length));
    codec_put_word(out, 8, static_cast<uint32_t>(out.size()));
    codec_put_word(out, 12, kBlockFormatDate);
    codec_put_word(out, 16, 0);
    std::memcpy(out.data() + 20, freq, 256);
    return out;
}

BlockResult huffman_decode_block(const uint8_t* block, size_t size, std::vector<uint8_t>& out)
{
    if (block == nullptr || size < kBlockHeaderBytes) return BlockResult::Malformed;
    const uint64_t length = codec_word(block + 4);
    const uint64_t stored = codec_word(block + 8);
    if (stored < kBlockHeaderBytes || stored > size) return BlockResult::Malformed;
    if (length > kMaxExpandedBytes || length > kMaxExpansionRatio * stored) return BlockResult::Malformed;
    uint8_t freq[256];
    std::memcpy(freq, block + 20, 256);
    CodecTree t;
    codec_build_tree(freq, t);
    out.clear();
    if (length == 0) return BlockResult::Decoded;
    if (t.root < 0) return BlockResult::Malformed;
    out.resize(static_cast<size_t>(length));
    const uint8_t* bits = block + kBlockHeaderBytes;
    const size_t bit_end = (static_cast<size_t>(stored) - kBlockHeaderBytes) * 8;
    if (t.root < kCodecLeaves) {
        std::memset(out.data(), t.root, out.size());
        return BlockResult::Decoded;
    }
    size_t bit = 0;
    for (size_t produced = 0; produced < out.size(); ++produced) {
        int n = t.root;
        while (n >= kCodecLeaves) {
            if (bit >= bit_end) {
                out.clear();
                return BlockResult::Malformed;
            }
            const int b = (bits[bit >> 3] >> (bit & 7)) & 1;
            ++bit;
            n = t.child[n][b];
        }
        out[produced] = static_cast<uint8_t>(n);
    }
    return BlockResult::Decoded;
}

std::vector<uint8_t> compress_drawing_buffer(const uint8_t* data, size_t size, int type_code)
{
    size_t h = verbatim_header_bytes(type_code);
    if (size < h) h = 0;
    std::vector<uint8_t> block = huffman_encode_block(type_code, data + h, size - h);
    std::vector<uint8_t> out;
    out.reserve(h + block.size());
    out.insert(out.end(), data, data + h);
    out.insert(out.end(), block.begin(), block.end());
    return out;
}

ExpandResult expand_drawing_buffer(const uint8_t* data, size_t size, std::vector<uint8_t>& out)
{
    if (data == nullptr) return ExpandResult::NotCompressed;
    for (size_t at : {size_t{0}, size_t{1024}, size_t{4096}}) {
        if (size < at + 4) break;
        const uint32_t type = codec_word(data + at) - kBlockMarkerBase;
        if (type > 15) continue;
        // A block stands behind its type's verbatim header, or at the very
        // start when the drawing was shorter than that header.
        if (at != 0 && at != verbatim_header_bytes(static_cast<int>(type))) continue;
        std::vector<uint8_t> decoded;
        if (huffman_decode_block(data + at, size - at, decoded) != BlockResult::Decoded) return ExpandResult::Malformed;
        out.clear();
        out.reserve(at + decoded.size());
        out.insert(out.end(), data, data + at);
        out.insert(out.end(), decoded.begin(), decoded.end());
        return ExpandResult::Expanded;
    }
    return ExpandResult::NotCompressed;
}

}  // namespace netpick
