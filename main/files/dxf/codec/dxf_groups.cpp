#include "main/files/dxf/codec/dxf_groups.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

struct DxfSplitLine {
    size_t begin;
    size_t length;  // as kept
    size_t full;    // before the cut at the longest line
};

// The first byte equal to the pattern's (the byte in every lane) in
// [p, end), or end: eight bytes a step on little-endian machines (a zero
// lane of the word xor the pattern flags its top bit; the lowest flag is
// always a true one), which costs less than a library call on the short
// lines of a DXF file.
[[gnu::always_inline]] inline size_t dxf_split_find(const char* d, size_t p, size_t end, uint64_t pattern)
{
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101ull, kHigh = 0x8080808080808080ull;
        for (; p + 8 <= end; p += 8) {
            uint64_t w;
            std::memcpy(&w, d + p, 8);
            const uint64_t x = w ^ pattern;
            const uint64_t y = (x - kOnes) & ~x & kHigh;
            if (y) return p + static_cast<size_t>(std::countr_zero(y) >> 3);
        }
        const char byte = static_cast<char>(pattern & 0xFF);
        while (p < end && d[p] != byte) ++p;
        return p;
    } else {
        const void* at = std::memchr(d + p, static_cast<int>(pattern & 0xFF), end - p);
        return at ? static_cast<size_t>(static_cast<const char*>(at) - d) : end;
    }
}

constexpr uint64_t dxf_split_pattern(char byte) { return 0x0101010101010101ull * static_cast<unsigned char>(byte); }

// The next line from position p: cut at the first CR or LF, at most
// max_line bytes; p moves past the line end (the LF, or the CR in a file
// whose lines end with CR alone).  A file without any CR inside its lines
// (cr_inside false) is not searched for one line by line.
bool dxf_split_next_line(const char* d, size_t size, size_t& p, DxfSplitLine& out,
                         uint64_t end_of_line, size_t max_line, bool cr_inside)
{
    if (p >= size) return false;
    const size_t end = dxf_split_find(d, p, size, end_of_line);
    const size_t len = cr_inside ? dxf_split_find(d, p, end, dxf_split_pattern('\r')) - p : end - p;
    out = {p, len > max_line ? max_line : len, len};
    p = end < size ? end + 1 : size;
    return true;
}

// A code line: digits and blanks only, with at least one digit (a leading
// minus is taken in strict splits: -1 and -2 are codes of the format).
bool dxf_split_code_of(const char* d, const DxfSplitLine& line, bool allow_sign, int32_t& code)
{
    bool digit = false;
    bool negative = false;
    long long v = 0;
    for (size_t k = 0; k < line.length; ++k) {
        const char c = d[line.begin + k];
        if (c >= '0' && c <= '9') {
            digit = true;
            if (v <= DXF_MAX_CODE) v = v * 10 + (c - '0');
        } else if (c == '-' && allow_sign && !digit && !negative) {
            negative = true;
        } else if (c != ' ' && c != '\t') {
            return false;
        }
    }
    if (!digit) return false;
    v = v > DXF_MAX_CODE ? DXF_MAX_CODE : v;
    code = static_cast<int32_t>(negative ? -v : v);
    return true;
}

// How many times the byte stands in the bytes: eight bytes a step, each
// byte equal to it made a set high bit (exactly: no carry runs between the
// bytes) and the bits summed by a multiplication (no population count
// instruction is assumed).
size_t dxf_split_count_byte(const char* d, size_t size, char byte)
{
    constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kOnes = 0x0101010101010101ull;
    const uint64_t pattern = dxf_split_pattern(byte);
    size_t n = 0, k = 0;
    for (; k + 8 <= size; k += 8) {
        uint64_t w;
        std::memcpy(&w, d + k, 8);
        const uint64_t x = w ^ pattern;  // 0 where the byte stands
        const uint64_t y = ~(((x & kLow7) + kLow7) | x | kLow7);
        n += static_cast<size_t>(((y >> 7) * kOnes) >> 56);
    }
    for (; k < size; ++k) n += d[k] == byte;
    return n;
}

size_t dxf_split_line_number(const char* d, size_t offset)
{
    size_t n = 1;
    for (const char* p = d; (p = static_cast<const char*>(std::memchr(p, '\n', d + offset - p)));
         ++p)
        ++n;
    return n;
}

bool dxf_split_in_range(int code, int first, int last) { return code >= first && code <= last; }

uint64_t dxf_split_le_bytes(const char* p, size_t n)
{
    uint64_t v = 0;
    for (size_t k = 0; k < n; ++k) v |= static_cast<uint64_t>(static_cast<unsigned char>(p[k])) << (8 * k);
    return v;
}

size_t dxf_split_value_size(DxfValueType t)
{
    switch (t) {
    case DxfValueType::kDouble: return 8;
    case DxfValueType::kInt16: return 2;
    case DxfValueType::kInt32: return 4;
    case DxfValueType::kInt64: return 8;
    case DxfValueType::kBool: return 1;
    default: return 0;
    }
}

std::string_view dxf_split_trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

int dxf_split_hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

DxfValueType dxf_value_type(int code)
{
    if (dxf_split_in_range(code, 310, 319) || code == 1004) return DxfValueType::kChunk;
    if (dxf_split_in_range(code, 10, 59) || dxf_split_in_range(code, 110, 149) || dxf_split_in_range(code, 210, 239) ||
        dxf_split_in_range(code, 460, 469) || dxf_split_in_range(code, 1010, 1059))
        return DxfValueType::kDouble;
    if (dxf_split_in_range(code, 60, 79) || dxf_split_in_range(code, 170, 179) || dxf_split_in_range(code, 270, 289) ||
        dxf_split_in_range(code, 370, 389) || dxf_split_in_range(code, 400, 409) || dxf_split_in_range(code, 1060, 1070))
        return DxfValueType::kInt16;
    if (dxf_split_in_range(code, 90, 99) || dxf_split_in_range(code, 420, 429) || dxf_split_in_range(code, 440, 459) || code == 1071)
        return DxfValueType::kInt32;
    if (dxf_split_in_range(code, 160, 169)) return DxfValueType::kInt64;
    if (dxf_split_in_range(code, 290, 299)) return DxfValueType::kBool;
    return DxfValueType::kString;
}

bool DxfGroupList::parse(const char* data, size_t size)
{
    return parse(data, size, DxfSplitOptions{}, nullptr);
}

bool DxfGroupList::parse(const char* data, size_t size, const DxfSplitOptions& options,
                         DxfSplitError* error)
{
    data_ = data;
    size_ = size;
    binary_ = false;
    groups_.clear();
    DxfSplitError local;
    DxfSplitError* err = error ? error : &local;
    *err = {};
    if (size > 0xFFFFFFFFu) {
        err->kind = DxfSplitError::Kind::kTooLarge;
        return false;
    }
    if (size == 0) return true;
    if (options.strict && size >= DXF_BINARY_SENTINEL.size() &&
        std::string_view(data, DXF_BINARY_SENTINEL.size()) == DXF_BINARY_SENTINEL) {
        binary_ = true;
        if (split_binary(data, size, err)) return true;
        groups_.clear();
        return false;
    }
    if (split_text(data, size, options, err)) return true;
    groups_.clear();
    return false;
}

bool DxfGroupList::split_text(const char* data, size_t size, const DxfSplitOptions& options,
                              DxfSplitError* error)
{
    // Lines end with LF; only a file without any LF has lines ended by CR.
    const bool any_cr = std::memchr(data, '\r', size) != nullptr;
    const char eol = std::memchr(data, '\n', size) || !any_cr ? '\n' : '\r';
    // In a file whose lines end with CR alone no line holds one.
    const bool cr_inside = any_cr && eol == '\n';
    // Room for every group at once instead of growing by doubling (which
    // copies the array again and again): a group takes two lines, and its
    // shortest form ("0", a line end, an empty value line) three bytes.  A
    // sound file meets the first bound; the second keeps a file of bare
    // line ends from asking room for groups it cannot hold.
    const size_t lines = dxf_split_count_byte(data, size, eol) + 1;
    const size_t room = std::min(lines / 2, size / 3 + 1);
    if (groups_.capacity() < room) groups_.reserve(room);
    size_t p = 0;
    DxfSplitLine line{};
    const auto fail = [&](DxfSplitError::Kind kind, size_t at) {
        error->kind = kind;
        error->offset = at;
        error->line = eol == '\n' ? dxf_split_line_number(data, at) : 0;
        return false;
    };
    const uint64_t eol_lanes = dxf_split_pattern(eol);
    // One walk over the lines (one place that finds them, which the
    // compiler keeps in the loop): a code line, then its value line.
    bool have_code = false;
    int32_t code = 0;
    size_t code_begin = 0;
    while (dxf_split_next_line(data, size, p, line, eol_lanes, options.max_line, cr_inside)) {
        if (have_code) {
            if (options.strict && line.full > options.max_line)
                return fail(DxfSplitError::Kind::kLongLine, line.begin);
            groups_.push_back({code, static_cast<uint32_t>(line.begin), static_cast<uint32_t>(line.length)});
            have_code = false;
            continue;
        }
        if (dxf_split_code_of(data, line, options.strict, code)) {
            have_code = true;
            code_begin = line.begin;
            continue;
        }
        if (!options.strict) continue;
        // Blank lines after the last group are no fault.
        if (line.full == 0 || dxf_split_trimmed(std::string_view(data + line.begin, line.length)).empty()) {
            bool rest_blank = true;
            for (size_t k = p; k < size && rest_blank; ++k)
                rest_blank = data[k] == ' ' || data[k] == '\t' || data[k] == '\r' || data[k] == '\n' || data[k] == 0x1A;
            if (rest_blank) break;
        }
        return fail(line.full > options.max_line ? DxfSplitError::Kind::kLongLine : DxfSplitError::Kind::kBadCode,
                    line.begin);
    }
    // A code line without its value line.
    if (have_code && options.strict) return fail(DxfSplitError::Kind::kNoValue, code_begin);
    return true;
}

bool DxfGroupList::split_binary(const char* data, size_t size, DxfSplitError* error)
{
    size_t p = DXF_BINARY_SENTINEL.size();
    // R12 files have one-byte codes, later ones two: the first group is code
    // 0 (SECTION) or 999 (a comment).
    const bool two_byte = p + 1 < size && ((data[p] == 0 && data[p + 1] == 0) ||
                                           (static_cast<unsigned char>(data[p]) == 0xE7 &&
                                            data[p + 1] == 0x03));
    const auto fail = [&](size_t at) {
        error->kind = DxfSplitError::Kind::kCutValue;
        error->offset = at;
        return false;
    };
    while (p < size) {
        const size_t start = p;
        int32_t code = 0;
        if (two_byte) {
            if (size - p < 2) return fail(start);
            code = static_cast<int16_t>(dxf_split_le_bytes(data + p, 2));
            p += 2;
        } else {
            code = static_cast<unsigned char>(data[p++]);
            if (code == 255) {
                if (size - p < 2) return fail(start);
                code = static_cast<int16_t>(dxf_split_le_bytes(data + p, 2));
                p += 2;
            }
        }
        const DxfValueType type = dxf_value_type(code);
        size_t begin = p;
        size_t length = 0;
        if (type == DxfValueType::kString) {
            const void* zero = std::memchr(data + p, 0, size - p);
            if (!zero) return fail(start);
            length = static_cast<size_t>(static_cast<const char*>(zero) - (data + p));
            p += length + 1;
        } else if (type == DxfValueType::kChunk) {
            if (p >= size) return fail(start);
            length = static_cast<unsigned char>(data[p]);
            begin = ++p;
            if (size - p < length) return fail(start);
            p += length;
        } else {
            length = dxf_split_value_size(type);
            if (size - p < length) return fail(start);
            p += length;
        }
        groups_.push_back({code, static_cast<uint32_t>(begin), static_cast<uint32_t>(length)});
        if (code == 0 && std::string_view(data + begin, length) == "EOF") break;
    }
    return true;
}

std::string_view DxfGroupList::text(size_t i) const
{
    if (!binary_) return value(i);
    const DxfValueType t = dxf_value_type(groups_[i].code);
    return t == DxfValueType::kString ? value(i) : std::string_view();
}

bool DxfGroupList::real(size_t i, double* out) const
{
    if (binary_) {
        const char* p = data_ + groups_[i].offset;
        switch (dxf_value_type(groups_[i].code)) {
        case DxfValueType::kDouble: {
            const uint64_t bits = dxf_split_le_bytes(p, 8);
            double v;
            std::memcpy(&v, &bits, 8);
            *out = v;
            return true;
        }
        case DxfValueType::kString:
        case DxfValueType::kChunk:
            break;
        default: {
            int64_t n = 0;
            if (!integer(i, &n)) return false;
            *out = static_cast<double>(n);
            return true;
        }
        }
    }
    const std::string_view s = dxf_split_trimmed(text(i));
    if (s.empty()) return false;
    const char* b = s.data();
    if (*b == '+') ++b;
    double v = 0;
    const auto r = std::from_chars(b, s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
    *out = v;
    return true;
}

bool DxfGroupList::integer(size_t i, int64_t* out) const
{
    if (binary_) {
        const char* p = data_ + groups_[i].offset;
        switch (dxf_value_type(groups_[i].code)) {
        case DxfValueType::kInt16: *out = static_cast<int16_t>(dxf_split_le_bytes(p, 2)); return true;
        case DxfValueType::kInt32: *out = static_cast<int32_t>(dxf_split_le_bytes(p, 4)); return true;
        case DxfValueType::kInt64: *out = static_cast<int64_t>(dxf_split_le_bytes(p, 8)); return true;
        case DxfValueType::kBool: *out = static_cast<unsigned char>(*p); return true;
        case DxfValueType::kDouble: {
            double v = 0;
            if (!real(i, &v) || !(v >= -9.2e18 && v <= 9.2e18)) return false;
            *out = static_cast<int64_t>(v);
            return true;
        }
        default: break;
        }
    }
    const std::string_view s = dxf_split_trimmed(text(i));
    if (s.empty()) return false;
    const char* b = s.data();
    if (*b == '+') ++b;
    int64_t v = 0;
    const auto r = std::from_chars(b, s.data() + s.size(), v);
    if (r.ec == std::errc() && r.ptr == s.data() + s.size()) {
        *out = v;
        return true;
    }
    // Some programs write integers as decimals ("1.0").
    double d = 0;
    const auto rd = std::from_chars(b, s.data() + s.size(), d);
    if (rd.ec != std::errc() || rd.ptr != s.data() + s.size() || !(d >= -9.2e18 && d <= 9.2e18))
        return false;
    *out = static_cast<int64_t>(d);
    return true;
}

bool DxfGroupList::chunk(size_t i, std::string* out) const
{
    const std::string_view v = value(i);
    if (binary_) {
        out->assign(v);
        return true;
    }
    const std::string_view s = dxf_split_trimmed(v);
    if (s.size() % 2) return false;
    out->clear();
    out->reserve(s.size() / 2);
    for (size_t k = 0; k < s.size(); k += 2) {
        const int hi = dxf_split_hex_digit(s[k]);
        const int lo = dxf_split_hex_digit(s[k + 1]);
        if (hi < 0 || lo < 0) return false;
        out->push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

size_t DxfGroupList::line_of(size_t i) const
{
    return binary_ ? 0 : dxf_split_line_number(data_, groups_[i].offset);
}

DxfFileForm dxf_file_form(const char* data, size_t size)
{
    const std::string_view head(data, size < 64 ? size : 64);
    if (head.starts_with("AutoCAD Binary DXF")) return DxfFileForm::kBinary;
    if (head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF")) return DxfFileForm::kUtf16;
    if (head.starts_with("\xEF\xBB\xBF")) return DxfFileForm::kTextUtf8Bom;
    // UTF-16 without a byte-order mark: the ASCII of a DXF file leaves every
    // other byte 0.
    size_t zeros[2] = {0, 0};
    for (size_t i = 0; i < head.size(); ++i)
        if (head[i] == 0) ++zeros[i % 2];
    const size_t half = head.size() / 2;
    if (half >= 2 && (zeros[0] == half || zeros[1] == half)) return DxfFileForm::kUtf16;
    return DxfFileForm::kText;
}
