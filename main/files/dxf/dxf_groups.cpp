#include "main/files/dxf/dxf_groups.h"

#include <cstring>

namespace {

struct Line {
    size_t begin;
    size_t length;
};

// The next line from position p: cut at the first CR or LF, at most
// DXF_MAX_LINE bytes; p moves past the line end (the LF, or the CR in a
// file whose lines end with CR alone).
bool next_line(const char* d, size_t size, size_t& p, Line& out, char end_of_line)
{
    if (p >= size) return false;
    const void* lf = std::memchr(d + p, end_of_line, size - p);
    const size_t end = lf ? static_cast<size_t>(static_cast<const char*>(lf) - d) : size;
    size_t len = end - p;
    const void* cr = std::memchr(d + p, '\r', len);
    if (cr) len = static_cast<size_t>(static_cast<const char*>(cr) - (d + p));
    if (len > DXF_MAX_LINE) len = DXF_MAX_LINE;
    out = {p, len};
    p = lf ? end + 1 : size;
    return true;
}

// A code line: digits and blanks only, with at least one digit.
bool code_of(const char* d, const Line& line, int32_t& code)
{
    bool digit = false;
    long long v = 0;
    for (size_t k = 0; k < line.length; ++k) {
        const char c = d[line.begin + k];
        if (c >= '0' && c <= '9') {
            digit = true;
            if (v <= DXF_MAX_CODE) v = v * 10 + (c - '0');
        } else if (c != ' ' && c != '\t') {
            return false;
        }
    }
    if (!digit) return false;
    code = static_cast<int32_t>(v > DXF_MAX_CODE ? DXF_MAX_CODE : v);
    return true;
}

}  // namespace

bool DxfGroupList::parse(const char* data, size_t size)
{
    data_ = data;
    groups_.clear();
    if (size > 0xFFFFFFFFu) return false;
    if (size == 0) return true;
    // Lines end with LF; only a file without any LF has lines ended by CR.
    const char eol = std::memchr(data, '\n', size) || !std::memchr(data, '\r', size) ? '\n' : '\r';
    size_t p = 0;
    Line line{};
    while (next_line(data, size, p, line, eol)) {
        int32_t code = 0;
        if (!code_of(data, line, code)) continue;
        Line value{};
        if (!next_line(data, size, p, value, eol)) break;
        groups_.push_back(
            {code, static_cast<uint32_t>(value.begin), static_cast<uint32_t>(value.length)});
    }
    return true;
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
