// The jwc drawing file of the older JW-CAD program, apart from any drawing:
// one reader and one writer of its bytes, shared by the engine's jwc driver
// and the converter library.
//
//   0     four text blocks of 200 bytes: the signature and the memo, then
//         three lines of comma-separated numbers (block 4 starts with the
//         string area's start and end as "SSSS:OOOO" addresses); each block
//         ends with a line feed in its last byte
//   800   the point table: 101 x, 101 y (floats), 101 packed layers
//   1709  the eleven text types: pens, widths, heights, spacings (16 bits)
//   1797  16 group scales (floats; 16-bit numbers in the older layout)
//   ...   edit states (16 groups, 256 layers), display states (the same),
//         the write layer of each group (16 bytes)
//   2421  (2389 in the older layout) the line, arc and text records, the
//         string area, the point records, 256 layer names of 8 bytes and
//         16 group names of 16 bytes
//
// Every number is little-endian, every float an IEEE single.  A layer is
// one byte: 16 x group + layer.  The reader checks every count and size
// against the file's length before it allocates anything; the writer lays
// out what the image holds, the header texts as the caller gave them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int JWC_BLOCK_BYTES = 200;
constexpr int JWC_SETTINGS_OFFSET = 800;
constexpr int JWC_ELEMENTS_OFFSET = 2421;      // current layout (signature byte 22 'f')
constexpr int JWC_ELEMENTS_OFFSET_OLD = 2389;  // older layout (16-bit group scales)
constexpr int JWC_LINE_BYTES = 22;
constexpr int JWC_ARC_BYTES = 32;
constexpr int JWC_TEXT_BYTES = 24;
constexpr int JWC_POINT_BYTES = 12;
constexpr int JWC_NAME_BYTES = 256 * 8 + 16 * 16;
constexpr int JWC_BLOCK2_VALUES = 32;
constexpr int JWC_BLOCK3_VALUES = 28;
constexpr int JWC_TABLE_POINTS = 100;  // slots 1..100 of the point table
constexpr std::size_t JWC_MAX_STRING_AREA = 0xFFFF;

// The signature of block 1; byte 22 chooses the layout.
extern const char kJwcSignature[41];

struct JwcLine {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint8_t lineType = 0;  // 16: 1..9, 9 the auxiliary line
    uint8_t pen = 0;       // 17
    uint8_t layer = 0;     // 18
    uint8_t spare = 0;     // 19
    uint16_t flags = 0;    // 20-21: 0x2000 a part of a dimension
};

struct JwcArc {
    float cx = 0, cy = 0, radius = 0;
    uint16_t flatness = 10000;  // other radius / radius x 10000; 0 or 10000 circular
    int32_t start = 0, end = 0, tilt = 0;  // degrees x 65536
    uint8_t lineType = 0;  // 26
    uint8_t pen = 0;       // 27
    uint8_t layer = 0;     // 28
    uint8_t spare = 0;     // 29
    uint16_t flags = 0;    // 30-31: 0x0040 a part of a dimension
};

struct JwcText {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the baseline
    uint32_t pointer = 0;  // 16: offset word, segment word
    uint8_t type = 0;      // 20: text type 0..10
    uint8_t layer = 0;     // 21
    uint16_t flags = 0;    // 22-23: 0x0020 vertical, 0x0010 with 0x4000 a dimension text
};

struct JwcPoint {
    float x = 0, y = 0;
    uint8_t layer = 0;   // 8
    uint8_t pen = 0;     // 9
    uint16_t flags = 0;  // 10-11: 0x0040 a part of a dimension
};

struct JwcImage {
    // ---- Header ----
    bool currentLayout = true;      // signature byte 22 is 'f'
    std::string memo;               // up to 64 bytes (block 1, bytes 40-103)
    std::string blockText[3];       // blocks 2, 3, 4: their text (read: up to the first NUL)
    double block2[JWC_BLOCK2_VALUES] = {};  // parsed as atof does, in the C locale, quotes dropped
    double block3[JWC_BLOCK3_VALUES] = {};
    // Block 4's first two fields: the string area's start and end as
    // segment and offset (the four digits before and after the colon).
    unsigned areaStartSegment = 0, areaStartOffset = 0;
    unsigned areaEndSegment = 0, areaEndOffset = 0;

    // ---- Settings ----
    float pointX[101] = {}, pointY[101] = {};
    uint8_t pointLayer[101] = {};
    uint16_t typePen[11] = {}, typeWidth[11] = {}, typeHeight[11] = {};
    int16_t typeSpacing[11] = {};
    float groupScale[16] = {};      // the older layout's 16-bit numbers are read into it
    uint8_t groupEdit[16] = {}, layerEdit[256] = {};
    uint8_t groupShow[16] = {}, layerShow[256] = {};
    uint8_t groupWriteLayer[16] = {};

    // ---- Records ----
    std::vector<JwcLine> lines;
    std::vector<JwcArc> arcs;
    std::vector<JwcText> texts;
    std::vector<uint8_t> area;      // the texts' characters
    std::vector<JwcPoint> points;
    uint8_t layerNames[256][8] = {};
    uint8_t groupNames[16][16] = {};

    int tablePoints() const;        // block 2 value 4, held to 0..100
};

enum class JwcReadError {
    kNone,
    kTooShort,     // shorter than the header and the settings
    kBadCount,     // a count that is negative, not a number or too large
    kTruncated,    // the records, the string area or the names do not fit the file
};

struct JwcReadResult {
    JwcReadError error = JwcReadError::kNone;
    explicit operator bool() const { return error == JwcReadError::kNone; }
};

// Reads the bytes of a jwc file into the image (replaced only on success).
JwcReadResult read_jwc_image(const uint8_t* data, std::size_t size, JwcImage& out);

// The string of text record i: by its pointer when that lies inside the
// string area (its offset word less the area's start offset), else the
// string that follows the previous one in record order (cursor: where that
// one ended, 0 before the first).  Ends at its NUL or at the area's end.
// False when neither lies inside the area (the text is then skipped).
bool jwc_text_string(const JwcImage& image, std::size_t i, std::size_t& cursor, std::string& out);

// The whole file: the header texts as the image holds them (each cut to
// 198 bytes, then a NUL, blanks and a line feed), the settings in the
// image's layout, the records and the names.
std::string jwc_image_bytes(const JwcImage& image);

// One number of a header line as the C function atof reads it, in the C
// locale, with double quotes dropped: leading blanks skipped, the longest
// numeric prefix, 0 when there is none.
double jwc_parse_number(const std::string& field);
// The values of a header line, at most count, fields split at commas; a
// value the line does not hold reads as 0.
void jwc_parse_numbers(const std::string& line, double* values, int count);
// Four hexadecimal digits (either case; any other character counts as 0).
unsigned jwc_parse_hex4(const char* digits, std::size_t n);
