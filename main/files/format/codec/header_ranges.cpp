/*
 * Checks the numbers of a header block against fixed limits and fills in the header of a new
 * drawing. The check walks a table of fields, each with its position, kind of range and the first
 * format that uses it, and stops at the first value out of range. Single units and coordinates can
 * be tested by the same rules.
 */
#include "main/files/format/codec/header_ranges.h"

#include <cmath>
#include <cstring>

#include "main/files/format/codec/header_block.h"

namespace {

enum class Range { kUnit, kCoordinate, kPositiveOrDefault, kPrintScale };

bool within(double v, Range range)
{
    // Needed before the one-sided limits below, which negative infinity would otherwise pass.
    if (!std::isfinite(v)) return false;
    switch (range) {
    case Range::kUnit: return v >= DRAWING_UNIT_MIN && v <= DRAWING_UNIT_MAX;
    case Range::kCoordinate: return std::fabs(v) <= DRAWING_COORD_MAX;
    // 0 or less stands for the default and is replaced when read.
    case Range::kPositiveOrDefault: return v <= DRAWING_COORD_MAX;
    // There is no lower limit, so 0 and negative scales pass.
    case Range::kPrintScale: return v <= DRAWING_PRINT_SCALE_MAX;
    }
    return false;
}

struct Field {
    int first;  // double index in the header block
    int count;
    Range range;
    // 0 means the field is checked in every version.
    int from_version;
    const char* name;  // UTF-8
};

constexpr int dbl(int byte_offset) { return byte_offset / 8; }

}  // namespace

bool header_unit_in_range(double unit) { return within(unit, Range::kUnit); }
bool header_coordinate_in_range(double value) { return within(value, Range::kCoordinate); }

HeaderRangeProblem check_header_ranges(const double header[512])
{
    using namespace gyw_header;
    const double version = header[dbl(kVersion)];
    // Tested first, since a NaN version would compare false below and no field would be skipped.
    if (!std::isfinite(version)) return {"版番号", version};
    static const Field kFields[] = {
        {dbl(kUnit), 1, Range::kUnit, 0, "単位"},
        {dbl(kOrigin), 2, Range::kCoordinate, 0, "原点"},
        {dbl(kSecondOrigin), 2, Range::kCoordinate, 0, "第二原点"},
        {dbl(kMeshOrigin), 2, Range::kCoordinate, 0, "メッシュ原点"},
        {dbl(kMeshPitch), 2, Range::kPositiveOrDefault, 0, "メッシュ間隔"},
        {dbl(kWindow), 3, Range::kCoordinate, 4, "表示範囲"},
        {dbl(kPrintScale), 1, Range::kPrintScale, 4, "印刷縮尺"},
        {dbl(kThirdOrigin), 2, Range::kCoordinate, 4, "第三原点"},
        {dbl(kViews), 27, Range::kCoordinate, 5, "登録した表示範囲"},
    };
    for (const Field& f : kFields) {
        // Fields every version has are checked whatever the version says (a
        // negative version must not let a wild unit through).
        if (f.from_version > 0 && version < f.from_version) continue;
        for (int k = 0; k < f.count; ++k)
            if (!within(header[f.first + k], f.range)) return {f.name, header[f.first + k]};
    }
    return {};
}

void set_header_block_defaults(double h[512])
{
    for (int i = 0; i < 256; ++i) h[i] = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(h);
    h[0] = 5.0;
    h[1] = 0.001;
    h[11] = h[12] = 10.0;
    h[21] = h[22] = 10.0;
    h[31] = h[32] = 10.0;
    h[45] = h[46] = 10.0;
    h[47] = 0;
    h[48] = 0;
    // Together with the two lines before, this is the window: x min 0, y min 0, x max 1000.
    h[49] = 1000.0;
    std::memset(bytes + 400, 0xFF, 32);  // all layers shown
    h[59] = 1.0;
    std::memset(bytes + 496, 0, 32);     // no layer locked
    const char comment[] = "Made by YMOR32.DLL";
    // Copies 19 bytes including the final NUL; the rest of the 80-byte comment is already zero
    // from the loop.
    std::memcpy(bytes + 776, comment, sizeof comment);
}
