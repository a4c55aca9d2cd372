#include "main/files/format/header_check.h"

#include <cmath>
#include <cstdio>

#include "main/files/format/file_errors.h"
#include "main/files/format/header_conversion.h"

namespace {

enum class Range { kAny, kUnit, kCoordinate, kPositiveOrDefault, kPrintScale };

bool within(double v, Range range)
{
    if (!std::isfinite(v)) return false;
    switch (range) {
    case Range::kAny: return true;
    case Range::kUnit: return v >= DRAWING_UNIT_MIN && v <= DRAWING_UNIT_MAX;
    case Range::kCoordinate: return std::fabs(v) <= DRAWING_COORD_MAX;
    // 0 or less stands for the default and is replaced when read.
    case Range::kPositiveOrDefault: return v <= DRAWING_COORD_MAX;
    case Range::kPrintScale: return v <= DRAWING_PRINT_SCALE_MAX;
    }
    return false;
}

// "The <field> value (<value>) is out of range" for a file being read or
// for the drawing being written.
bool refuse_value(std::string* error, const char* field_utf8, double value, bool reading = true)
{
    if (!error) return false;
    char number[64];
    std::snprintf(number, sizeof number, "%g", value);
    *error = file_message(reading ? "図面ファイルの" : "図面の") + file_message(field_utf8) +
             file_message("の値（") + number +
             file_message(reading ? "）が使える範囲にありません。ファイルが壊れているおそれがあります。"
                                  : "）が使える範囲にないため、書き出せません。");
    return false;
}

struct Field {
    int first;  // double index in the header block
    int count;
    Range range;
    int from_version;
    const char* name;  // UTF-8
};

constexpr int dbl(int byte_offset) { return byte_offset / 8; }

}  // namespace

bool drawing_header_check(const double header[ZUMEN_HEADER_DOUBLES], std::string* error)
{
    using namespace gyw_header;
    const double version = header[dbl(kVersion)];
    if (!std::isfinite(version)) return refuse_value(error, "版番号", version);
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
            if (!within(header[f.first + k], f.range))
                return refuse_value(error, f.name, header[f.first + k]);
    }
    return true;
}

bool drawing_unit_and_origin_check(const ZumenRecord* z, std::string* error)
{
    if (!within(z->plot_scale, Range::kUnit))
        return refuse_value(error, "単位", z->plot_scale, false);
    if (!within(z->gentenx, Range::kCoordinate))
        return refuse_value(error, "原点", z->gentenx, false);
    if (!within(z->genteny, Range::kCoordinate))
        return refuse_value(error, "原点", z->genteny, false);
    return true;
}
