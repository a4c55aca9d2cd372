/*
 * Reads a JWC drawing file into a JwcImage and writes such an image back as bytes. The file starts
 * with a signature block and three text blocks that hold the record counts and the addresses of
 * the text area. Fixed-size settings, lines, arcs, texts, the text area, points and names follow
 * without gaps. The reader therefore checks the total size first and then moves one pointer
 * through the data. The writer puts out the same parts in the same order, and a change to one side
 * must be made to the other. Text strings stay in the area until jwc_text_string picks them out.
 */
#include "main/files/format/codec/jwc_image.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>

#include "main/files/format/codec/le_bytes.h"

// 40 characters and the closing NUL; the writer replaces the byte at kJwcLayoutByte to mark the
// layout.
const char kJwcSignature[41] = "jw_cad(c)data.......a.f.m...............";

namespace {

constexpr int kJwcSignatureBytes = 40;
// An 'f' here marks the current layout, with group scales as floats; with another byte they are
// read as 16-bit integers.
constexpr int kJwcLayoutByte = 22;
constexpr int kJwcMemoOffset = 40;
constexpr int kJwcMemoBytes = 64;

// Builds the bits from single bytes and copies them into the float, because the 101-byte layer
// table leaves later floats at odd offsets where a direct pointer cast would be misaligned.
float JwcF32(const uint8_t* p)
{
    const uint32_t u = le_get_u32(p);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

void JwcPutF32(std::string& s, float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((u >> (8 * k)) & 0xFF));
}

// Values above 65535 would lose their upper bits, so callers pass numbers that fit.
void JwcPutU16(std::string& s, unsigned v)
{
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void JwcPutU32(std::string& s, uint32_t v)
{
    for (int k = 0; k < 4; ++k) s.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
}

void JwcPutBytes(std::string& s, const uint8_t* p, std::size_t n) { s.append(reinterpret_cast<const char*>(p), n); }

// The text of a block: up to its first NUL, without the line feed that
// ends a block written without one.
std::string JwcBlockText(const uint8_t* block)
{
    std::size_t n = 0;
    while (n < JWC_BLOCK_BYTES && block[n] != 0) ++n;
    // The line feed is dropped only when the block is full and has no NUL; before a NUL it stays
    // part of the text.
    if (n == JWC_BLOCK_BYTES && block[n - 1] == '\n') --n;
    return std::string(reinterpret_cast<const char*>(block), n);
}

// Block 4's address field "SSSS:OOOO": segment and offset.
void JwcParseAddress(const std::string& field, unsigned& segment, unsigned& offset)
{
    const std::size_t colon = field.find(':');
    // Without a colon the first four characters are the offset, and the segment is 0.
    if (colon == std::string::npos) {
        segment = 0;
        offset = jwc_parse_hex4(field.data(), std::min<std::size_t>(field.size(), 4));
        return;
    }
    // Takes at most the four characters before the colon, so blanks further left do not count: "
    // 12AB:0100" gives segment 0x12AB and offset 0x0100.
    const std::size_t from = colon >= 4 ? colon - 4 : 0;
    segment = jwc_parse_hex4(field.data() + from, colon - from);
    offset = jwc_parse_hex4(field.data() + colon + 1, std::min<std::size_t>(field.size() - colon - 1, 4));
}

// A count of block 2: a whole number of records that the file can hold.
bool JwcCount(double v, std::size_t size, uint64_t& out)
{
    // A record takes more than one byte, so a count above the file size cannot be true. The limit
    // also keeps the cast defined and the size sum in read_jwc_image small. A fraction is dropped,
    // so 3.7 counts as 3.
    if (!std::isfinite(v) || v < 0 || v > static_cast<double>(size)) return false;
    out = static_cast<uint64_t>(v);
    return true;
}

void JwcPutBlock(std::string& s, const std::string& text)
{
    // Longer text is cut, because the last two bytes are kept for the NUL and the line feed.
    const std::size_t n = std::min<std::size_t>(text.size(), JWC_BLOCK_BYTES - 2);
    std::string block(JWC_BLOCK_BYTES, ' ');
    std::memcpy(block.data(), text.data(), n);
    block[n] = '\0';
    block[JWC_BLOCK_BYTES - 1] = '\n';
    s += block;
}

}  // namespace

int JwcImage::tablePoints() const
{
    const double v = block2[4];
    // Written as a negation so that NaN also gives 0.
    if (!(v > 0)) return 0;
    // The limit is tested before the cast, which would be undefined for a huge value.
    return v >= JWC_TABLE_POINTS ? JWC_TABLE_POINTS : static_cast<int>(v);
}

// Finds the extent of the number by hand, because from_chars skips no blanks and takes no plus
// sign. Quotes are dropped first and anything after the number is ignored: a field of +1.5E2x in
// quotes gives 150.
double jwc_parse_number(const std::string& field)
{
    std::string s;
    s.reserve(field.size());
    for (char c : field)
        if (c != '"') s.push_back(c);
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    // The longest prefix of digits, a point, digits and an exponent.
    const std::size_t start = i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers while a lone "."
    // gives 0.
    std::size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++digits;
    }
    if (digits == 0) return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        // The exponent is taken only if a digit follows; "2e+" is read as 2.
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
            i = j;
        }
    }
    double v = 0.0;
    const char* first = s.data() + start;
    const auto r = std::from_chars(first, s.data() + i, v, std::chars_format::general);
    // A number too large for a double becomes infinite, and JwcCount then refuses it as a record
    // count.
    if (r.ec == std::errc::result_out_of_range) v = HUGE_VAL;
    else if (r.ec != std::errc()) v = 0.0;
    return negative ? -v : v;
}

void jwc_parse_numbers(const std::string& line, double* values, int count)
{
    // Values the line does not reach stay 0, and an empty field also gives 0: "1,,3" read into
    // four values gives 1, 0, 3, 0.
    for (int k = 0; k < count; ++k) values[k] = 0.0;
    std::size_t at = 0;
    for (int k = 0; k < count && at <= line.size(); ++k) {
        // Without a further comma the field runs to the end of the line.
        const std::size_t comma = std::min(line.find(',', at), line.size());
        values[k] = jwc_parse_number(line.substr(at, comma - at));
        if (comma == line.size()) break;
        at = comma + 1;
    }
}

// A character that is not a hex digit counts as 0 and does not end the number, so "1G" gives 0x10
// and a leading blank does no harm. At most four digits are used, which keeps the result within 16
// bits.
unsigned jwc_parse_hex4(const char* digits, std::size_t n)
{
    unsigned v = 0;
    for (std::size_t k = 0; k < n && k < 4; ++k) {
        const char c = digits[k];
        unsigned d = 0;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        v = v * 16 + d;
    }
    return v;
}

// Fills a local image and moves it to the output as the last step, so on a reported error the
// caller's image is unchanged.
JwcReadResult read_jwc_image(const uint8_t* data, std::size_t size, JwcImage& out)
{
    JwcReadResult result;
    // This lower limit must hold before the layout byte can be read; the exact limit for the
    // layout is tested after it.
    if (!data || size < JWC_ELEMENTS_OFFSET_OLD) {
        result.error = JwcReadError::kTooShort;
        return result;
    }
    JwcImage im;
    im.currentLayout = data[kJwcLayoutByte] == 'f';
    const std::size_t elements = im.currentLayout ? JWC_ELEMENTS_OFFSET : JWC_ELEMENTS_OFFSET_OLD;
    if (size < elements) {
        result.error = JwcReadError::kTooShort;
        return result;
    }
    // A memo that fills its 64 bytes has no NUL, hence the limit.
    std::size_t memo = 0;
    while (memo < kJwcMemoBytes && data[kJwcMemoOffset + memo] != 0) ++memo;
    im.memo.assign(reinterpret_cast<const char*>(data + kJwcMemoOffset), memo);
    for (int b = 0; b < 3; ++b) im.blockText[b] = JwcBlockText(data + JWC_BLOCK_BYTES * (b + 1));
    jwc_parse_numbers(im.blockText[0], im.block2, JWC_BLOCK2_VALUES);
    jwc_parse_numbers(im.blockText[1], im.block3, JWC_BLOCK3_VALUES);
    {
        const std::string& b4 = im.blockText[2];
        const std::size_t c1 = std::min(b4.find(','), b4.size());
        // Without a comma both positions are the end of the text, the second address is empty, and
        // the end offset becomes 0.
        const std::size_t c2 = c1 < b4.size() ? std::min(b4.find(',', c1 + 1), b4.size()) : b4.size();
        JwcParseAddress(b4.substr(0, c1), im.areaStartSegment, im.areaStartOffset);
        const std::string second = c1 < b4.size() ? b4.substr(c1 + 1, c2 - c1 - 1) : std::string();
        JwcParseAddress(second, im.areaEndSegment, im.areaEndOffset);
    }

    uint64_t nLines = 0, nArcs = 0, nTexts = 0, nPoints = 0;
    // The test of the offsets belongs here too: an end before the start would wrap around in the
    // unsigned subtraction below.
    if (!JwcCount(im.block2[0], size, nLines) || !JwcCount(im.block2[1], size, nArcs) ||
        !JwcCount(im.block2[2], size, nTexts) || !JwcCount(im.block2[3], size, nPoints) ||
        im.areaEndOffset < im.areaStartOffset) {
        result.error = JwcReadError::kBadCount;
        return result;
    }
    // Only the offsets count, not the segments: from 0x0100 to 0x0180 the area has 128 bytes.
    const uint64_t areaSize = im.areaEndOffset - im.areaStartOffset;
    const uint64_t needed = elements + nLines * JWC_LINE_BYTES + nArcs * JWC_ARC_BYTES + nTexts * JWC_TEXT_BYTES +
                            areaSize + nPoints * JWC_POINT_BYTES + JWC_NAME_BYTES;
    // The one bounds test for the pointer walk that follows, so a new field or record must be
    // added to the sum above. Bytes after the names are ignored.
    if (needed > size) {
        result.error = JwcReadError::kTruncated;
        return result;
    }

    // Settings.
    const uint8_t* p = data + JWC_SETTINGS_OFFSET;
    // The tables have a fixed size of 101 entries in the file and are read whole, however many
    // points are in use.
    for (int k = 0; k < 101; ++k) im.pointX[k] = JwcF32(p + 4 * k);
    p += 404;
    for (int k = 0; k < 101; ++k) im.pointY[k] = JwcF32(p + 4 * k);
    p += 404;
    std::memcpy(im.pointLayer, p, 101);
    p += 101;
    for (int k = 0; k < 11; ++k) im.typePen[k] = le_get_u16(p + 2 * k);
    p += 22;
    for (int k = 0; k < 11; ++k) im.typeWidth[k] = le_get_u16(p + 2 * k);
    p += 22;
    for (int k = 0; k < 11; ++k) im.typeHeight[k] = le_get_u16(p + 2 * k);
    p += 22;
    // Spacing is signed, so 0xFFFF is read as -1.
    for (int k = 0; k < 11; ++k) im.typeSpacing[k] = static_cast<int16_t>(le_get_u16(p + 2 * k));
    p += 22;
    for (int k = 0; k < 16; ++k)
        im.groupScale[k] = im.currentLayout ? JwcF32(p + 4 * k) : static_cast<float>(le_get_u16(p + 2 * k));
    // Sixteen scales take 64 bytes as floats and 32 as 16-bit integers; a wrong step here would
    // shift everything after it.
    p += im.currentLayout ? 64 : 32;
    std::memcpy(im.groupEdit, p, 16);
    std::memcpy(im.layerEdit, p + 16, 256);
    std::memcpy(im.groupShow, p + 272, 16);
    std::memcpy(im.layerShow, p + 288, 256);
    std::memcpy(im.groupWriteLayer, p + 544, 16);
    // The five tables above take 16 + 256 + 16 + 256 + 16 bytes. The lines are read from where
    // this leaves the pointer, so the steps through the settings must add up to the elements
    // offset used in the size sum.
    p += 560;

    // The counts have passed the size test, but the memory for them may still be lacking; that is
    // reported as a bad count instead of thrown.
    try {
        im.lines.resize(nLines);
        for (JwcLine& l : im.lines) {
            l.x1 = JwcF32(p);
            l.y1 = JwcF32(p + 4);
            l.x2 = JwcF32(p + 8);
            l.y2 = JwcF32(p + 12);
            l.lineType = p[16];
            l.pen = p[17];
            l.layer = p[18];
            l.spare = p[19];
            l.flags = le_get_u16(p + 20);
            p += JWC_LINE_BYTES;
        }
        im.arcs.resize(nArcs);
        for (JwcArc& a : im.arcs) {
            a.cx = JwcF32(p);
            a.cy = JwcF32(p + 4);
            a.radius = JwcF32(p + 8);
            a.flatness = le_get_u16(p + 12);
            // The angles start at byte 14 of the record, after a 16-bit field, and are signed.
            a.start = static_cast<int32_t>(le_get_u32(p + 14));
            a.end = static_cast<int32_t>(le_get_u32(p + 18));
            a.tilt = static_cast<int32_t>(le_get_u32(p + 22));
            a.lineType = p[26];
            a.pen = p[27];
            a.layer = p[28];
            a.spare = p[29];
            a.flags = le_get_u16(p + 30);
            p += JWC_ARC_BYTES;
        }
        im.texts.resize(nTexts);
        for (JwcText& t : im.texts) {
            t.x1 = JwcF32(p);
            t.y1 = JwcF32(p + 4);
            t.x2 = JwcF32(p + 8);
            t.y2 = JwcF32(p + 12);
            t.pointer = le_get_u32(p + 16);
            t.type = p[20];
            t.layer = p[21];
            t.flags = le_get_u16(p + 22);
            p += JWC_TEXT_BYTES;
        }
        // Copied whole with its NULs, because the texts refer to places in it by offset.
        im.area.assign(p, p + areaSize);
        p += areaSize;
        im.points.resize(nPoints);
        for (JwcPoint& q : im.points) {
            q.x = JwcF32(p);
            q.y = JwcF32(p + 4);
            q.layer = p[8];
            q.pen = p[9];
            q.flags = le_get_u16(p + 10);
            p += JWC_POINT_BYTES;
        }
    } catch (const std::bad_alloc&) {
        result.error = JwcReadError::kBadCount;
        return result;
    }
    std::memcpy(im.layerNames, p, sizeof im.layerNames);
    std::memcpy(im.groupNames, p + sizeof im.layerNames, sizeof im.groupNames);
    out = std::move(im);
    return result;
}

// Meant to be called for the texts in order with one cursor that starts at 0. The text's own
// pointer is used when it falls inside the area; otherwise the string at the cursor is taken,
// which follows the one returned last. False means there is no such text or nothing left to take.
bool jwc_text_string(const JwcImage& image, std::size_t i, std::size_t& cursor, std::string& out)
{
    out.clear();
    if (i >= image.texts.size()) return false;
    const std::size_t size = image.area.size();
    // Only the low 16 bits are the offset: pointer 0x12340110 with a start of 0x0100 gives 16. The
    // subtraction is signed so that a pointer before the area comes out negative and is caught.
    const long offset = static_cast<long>(image.texts[i].pointer & 0xFFFF) - static_cast<long>(image.areaStartOffset);
    std::size_t at;
    if (offset >= 0 && static_cast<std::size_t>(offset) < size) at = static_cast<std::size_t>(offset);
    else if (cursor < size) at = cursor;
    else return false;
    std::size_t end = at;
    while (end < size && image.area[end] != 0) ++end;
    out.assign(reinterpret_cast<const char*>(image.area.data() + at), end - at);
    // Steps over the NUL; if the area ended without one, the cursor stops at its end and the
    // fallback finds nothing more.
    cursor = end < size ? end + 1 : size;
    return true;
}

std::string jwc_image_bytes(const JwcImage& im)
{
    std::string s;
    // Uses the offset of the current layout for both layouts; this only reserves memory and does
    // not affect the output.
    s.reserve(JWC_ELEMENTS_OFFSET + im.lines.size() * JWC_LINE_BYTES + im.arcs.size() * JWC_ARC_BYTES +
              im.texts.size() * JWC_TEXT_BYTES + im.area.size() + im.points.size() * JWC_POINT_BYTES +
              JWC_NAME_BYTES);
    // Block 1: signature, memo (NUL-filled), blanks, line feed.
    std::string block1(JWC_BLOCK_BYTES, ' ');
    std::memcpy(block1.data(), kJwcSignature, kJwcSignatureBytes);
    block1[kJwcLayoutByte] = im.currentLayout ? 'f' : '.';
    std::memset(block1.data() + kJwcMemoOffset, 0, kJwcMemoBytes);
    // A longer memo is cut to 64 bytes, and a shorter one keeps the NULs set just before.
    std::memcpy(block1.data() + kJwcMemoOffset, im.memo.data(), std::min<std::size_t>(im.memo.size(), kJwcMemoBytes));
    block1[JWC_BLOCK_BYTES - 1] = '\n';
    s += block1;
    // Counts and area addresses are written from these texts, not from the parsed numbers or the
    // vectors. Whoever adds or removes records or changes the area must update the texts first, or
    // the file cannot be read back correctly.
    for (const std::string& text : im.blockText) JwcPutBlock(s, text);

    for (float v : im.pointX) JwcPutF32(s, v);
    for (float v : im.pointY) JwcPutF32(s, v);
    JwcPutBytes(s, im.pointLayer, 101);
    for (uint16_t v : im.typePen) JwcPutU16(s, v);
    for (uint16_t v : im.typeWidth) JwcPutU16(s, v);
    for (uint16_t v : im.typeHeight) JwcPutU16(s, v);
    for (int16_t v : im.typeSpacing) JwcPutU16(s, static_cast<uint16_t>(v));
    for (float v : im.groupScale) {
        // The older layout rounds to a whole number, 99.6 to 100, and writes 0 for NaN, for values
        // of 0 or less and for those from 65535.5 up.
        if (im.currentLayout) JwcPutF32(s, v);
        else JwcPutU16(s, v > 0 && v < 65535.5f ? static_cast<unsigned>(v + 0.5f) : 0u);
    }
    JwcPutBytes(s, im.groupEdit, 16);
    JwcPutBytes(s, im.layerEdit, 256);
    JwcPutBytes(s, im.groupShow, 16);
    JwcPutBytes(s, im.layerShow, 256);
    JwcPutBytes(s, im.groupWriteLayer, 16);

    for (const JwcLine& l : im.lines) {
        JwcPutF32(s, l.x1);
        JwcPutF32(s, l.y1);
        JwcPutF32(s, l.x2);
        JwcPutF32(s, l.y2);
        const uint8_t b[4] = {l.lineType, l.pen, l.layer, l.spare};
        JwcPutBytes(s, b, 4);
        JwcPutU16(s, l.flags);
    }
    for (const JwcArc& a : im.arcs) {
        JwcPutF32(s, a.cx);
        JwcPutF32(s, a.cy);
        JwcPutF32(s, a.radius);
        JwcPutU16(s, a.flatness);
        // The casts keep the bits, so negative angles are read back unchanged.
        JwcPutU32(s, static_cast<uint32_t>(a.start));
        JwcPutU32(s, static_cast<uint32_t>(a.end));
        JwcPutU32(s, static_cast<uint32_t>(a.tilt));
        const uint8_t b[4] = {a.lineType, a.pen, a.layer, a.spare};
        JwcPutBytes(s, b, 4);
        JwcPutU16(s, a.flags);
    }
    for (const JwcText& t : im.texts) {
        JwcPutF32(s, t.x1);
        JwcPutF32(s, t.y1);
        JwcPutF32(s, t.x2);
        JwcPutF32(s, t.y2);
        JwcPutU32(s, t.pointer);
        const uint8_t b[2] = {t.type, t.layer};
        JwcPutBytes(s, b, 2);
        JwcPutU16(s, t.flags);
    }
    // The area stands between texts and points, where the reader expects it.
    JwcPutBytes(s, im.area.data(), im.area.size());
    for (const JwcPoint& q : im.points) {
        JwcPutF32(s, q.x);
        JwcPutF32(s, q.y);
        const uint8_t b[2] = {q.layer, q.pen};
        JwcPutBytes(s, b, 2);
        JwcPutU16(s, q.flags);
    }
    // The name arrays are contiguous, so each goes out as one run of bytes, padding included.
    JwcPutBytes(s, &im.layerNames[0][0], sizeof im.layerNames);
    JwcPutBytes(s, &im.groupNames[0][0], sizeof im.groupNames);
    return s;
}
