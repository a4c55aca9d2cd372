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

namespace {

// The bytes of a block's code bits: those already at hand, then what the
// reader gives, never more than the block holds.
class CodecBitBytes {
public:
    CodecBitBytes(const uint8_t* at_hand, size_t at_hand_n, uint64_t total, const ExpandRead* read)
        : at_hand_(at_hand), at_hand_n_(at_hand_n), left_(total), read_(read)
    {
    }
    // The next byte; false when the block's bytes (or the reader's) are done.
    bool next(uint8_t& b)
    {
        if (pos_ == end_ && !refill()) return false;
        b = current_[pos_++];
        return true;
    }

private:
    bool refill()
    {
        if (left_ == 0) return false;
        size_t got = 0;
        if (at_hand_n_ > 0) {
            got = at_hand_n_ < left_ ? at_hand_n_ : static_cast<size_t>(left_);
            current_ = at_hand_;
            at_hand_n_ = 0;
        } else {
            if (read_ == nullptr || !*read_) return false;
            if (piece_.empty()) piece_.resize(kExpandPieceBytes);
            const size_t want = left_ < piece_.size() ? static_cast<size_t>(left_) : piece_.size();
            got = (*read_)(piece_.data(), want);
            if (got > want) got = 0;
            current_ = piece_.data();
        }
        if (got == 0) {
            left_ = 0;
            return false;
        }
        left_ -= got;
        pos_ = 0;
        end_ = got;
        return true;
    }
    const uint8_t* at_hand_;
    size_t at_hand_n_;
    uint64_t left_;
    const ExpandRead* read_;
    std::vector<uint8_t> piece_;
    const uint8_t* current_ = nullptr;
    size_t pos_ = 0, end_ = 0;
};

// The expanded bytes handed on a piece at a time.
class CodecOut {
public:
    explicit CodecOut(const ExpandWrite& write) : write_(write) { piece_.reserve(kExpandPieceBytes); }
    bool put(uint8_t b)
    {
        piece_.push_back(b);
        return piece_.size() < kExpandPieceBytes || flush();
    }
    bool flush()
    {
        if (piece_.empty()) return true;
        const bool ok = write_(piece_.data(), piece_.size());
        piece_.clear();
        return ok;
    }

private:
    const ExpandWrite& write_;
    std::vector<uint8_t> piece_;
};

// Decodes a block from its 276-byte header, with `available` bytes of the
// block (header included) there to be read, the first of its code bits at
// hand.  The block's claims are checked against what is there before
// anything is decoded.
BlockResult codec_decode(const uint8_t* header, uint64_t available, const uint8_t* at_hand, size_t at_hand_n,
                         const ExpandRead* read, const ExpandWrite& write)
{
    const uint64_t length = codec_word(header + 4);
    const uint64_t stored = codec_word(header + 8);
    if (stored < kBlockHeaderBytes || stored > available) return BlockResult::Malformed;
    if (length > kMaxExpandedBytes || length > kMaxExpansionRatio * stored) return BlockResult::Malformed;
    uint8_t freq[256];
    std::memcpy(freq, header + 20, 256);
    CodecTree t;
    codec_build_tree(freq, t);
    if (length == 0) return BlockResult::Decoded;
    if (t.root < 0) return BlockResult::Malformed;
    CodecOut out(write);
    if (t.root < kCodecLeaves) {
        for (uint64_t produced = 0; produced < length; ++produced)
            if (!out.put(static_cast<uint8_t>(t.root))) return BlockResult::Malformed;
        return out.flush() ? BlockResult::Decoded : BlockResult::Malformed;
    }
    CodecBitBytes bytes(at_hand, at_hand_n, stored - kBlockHeaderBytes, read);
    uint8_t byte = 0;
    int bits_left = 0;
    for (uint64_t produced = 0; produced < length; ++produced) {
        int n = t.root;
        while (n >= kCodecLeaves) {
            if (bits_left == 0) {
                if (!bytes.next(byte)) return BlockResult::Malformed;
                bits_left = 8;
            }
            const int b = byte & 1;
            byte = static_cast<uint8_t>(byte >> 1);
            --bits_left;
            n = t.child[n][b];
        }
        if (!out.put(static_cast<uint8_t>(n))) return BlockResult::Malformed;
    }
    return out.flush() ? BlockResult::Decoded : BlockResult::Malformed;
}

}  // namespace

BlockResult huffman_decode_block(const uint8_t* block, size_t size, std::vector<uint8_t>& out)
{
    out.clear();
    if (block == nullptr || size < kBlockHeaderBytes) return BlockResult::Malformed;
    std::vector<uint8_t> decoded;
    const ExpandWrite append = [&decoded](const uint8_t* data, size_t n) {
        decoded.insert(decoded.end(), data, data + n);
        return true;
    };
    const BlockResult r =
        codec_decode(block, size, block + kBlockHeaderBytes, size - kBlockHeaderBytes, nullptr, append);
    if (r == BlockResult::Decoded) out = std::move(decoded);
    return r;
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
    size_t at_read = 0;
    const ExpandRead read = [&](uint8_t* into, size_t most) {
        const size_t n = most < size - at_read ? most : size - at_read;
        std::memcpy(into, data + at_read, n);
        at_read += n;
        return n;
    };
    std::vector<uint8_t> expanded;
    const ExpandWrite append = [&expanded](const uint8_t* d, size_t n) {
        expanded.insert(expanded.end(), d, d + n);
        return true;
    };
    const ExpandResult r = expand_drawing_pieces(size, read, append);
    if (r == ExpandResult::Expanded) out = std::move(expanded);
    return r;
}

ExpandResult expand_drawing_pieces(uint64_t size, const ExpandRead& read, const ExpandWrite& write)
{
    // The first bytes: every place a block may stand, with its header.
    const size_t head_size = static_cast<size_t>(size < 4096 + kBlockHeaderBytes ? size : 4096 + kBlockHeaderBytes);
    std::vector<uint8_t> head(head_size);
    for (size_t got = 0; got < head_size;) {
        const size_t n = read ? read(head.data() + got, head_size - got) : 0;
        if (n == 0 || n > head_size - got) return ExpandResult::Malformed;
        got += n;
    }
    for (size_t at : {size_t{0}, size_t{1024}, size_t{4096}}) {
        if (size < at + 4) break;
        const uint32_t type = codec_word(head.data() + at) - kBlockMarkerBase;
        if (type > 15) continue;
        // A block stands behind its type's verbatim header, or at the very
        // start when the drawing was shorter than that header.
        if (at != 0 && at != verbatim_header_bytes(static_cast<int>(type))) continue;
        if (size - at < kBlockHeaderBytes) return ExpandResult::Malformed;
        if (at > 0 && !write(head.data(), at)) return ExpandResult::Malformed;
        const size_t at_hand = head_size - at - kBlockHeaderBytes;
        const BlockResult r = codec_decode(head.data() + at, size - at, head.data() + at + kBlockHeaderBytes, at_hand,
                                           &read, write);
        return r == BlockResult::Decoded ? ExpandResult::Expanded : ExpandResult::Malformed;
    }
    return ExpandResult::NotCompressed;
}

}  // namespace netpick
