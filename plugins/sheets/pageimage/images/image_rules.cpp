// The rules of image elements that need no host (see image_rules.h).
#include "plugins/sheets/pageimage/images/image_rules.h"

#include <cmath>
#include <cstring>
#include <string>

namespace pageimage {

// Holds the file type tables and the stateless conversions for image elements: quality codes,
// colours, sizes and paths. A type is its index in both tables, so their order must stay the same
// and match stored type indexes. Path checks split off the extension first and then look it up
// here.
const char* const kImageExtensions[kImageTypeCount] = {".bmp", ".jpg", ".tif", ".png", ".gif"};
const char* const kImageDescriptions[kImageTypeCount] = {
    "Windows\x90\xEA\x97p(\xBB\xB2\xBD\xDE\x91\xE5)" /* Windows専用(ｻｲｽﾞ大) */,
    "(\x90\x84\x8F\xA7)\x8E\xCA\x90^\x97p(\x90\xFC\x82\xCD\x89\x98\x82\xA2)" /* (推奨)写真用(線は汚い) */,
    "\x94\x92\x8D\x95\x90}\x96\xCA\x90\xEA\x97p(\xBB\xB2\xBD\xDE\x8F\xAC)" /* 白黒図面専用(ｻｲｽﾞ小) */,
    "(\x90\x84\x8F\xA7)\x90}\x96\xCA\x8E\xCA\x90^\x82\xC8\x82\xF1\x82\xC5\x82\xE0\x82n\x82j" /* (推奨)図面写真なんでもＯＫ */,
    "\x90\x46\x90\x94\x82\xAA\x8F\xAD\x82\xC8\x82\xA2(\xBB\xB2\xBD\xDE\x8F\xAC,\x8C\xC3\x82\xA2)" /* 色数が少ない(ｻｲｽﾞ小,古い) */,
};

namespace {

constexpr bool image_rules_lead_byte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Folds only A-Z, so the result does not depend on the locale.
bool image_lower_equal(const std::string& a, const char* b)
{
    const size_t n = std::strlen(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = a[i], d = b[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (d >= 'A' && d <= 'Z') d = static_cast<char>(d - 'A' + 'a');
        if (c != d) return false;
    }
    return true;
}

}  // namespace

int quality_choice_to_code(int choice)
{
    // Each code lies inside the band that quality_code_to_choice maps back to the same choice. An
    // unknown choice gives 0, which reads back as 2.
    switch (choice) {
    case 0: return 2;
    case 1: return 16;
    case 2: return 255;
    default: return 0;
    }
}

int quality_code_to_choice(int code)
{
    if (code < 2) return 2;
    if (code <= 4) return 0;
    if (code <= 127) return 1;
    return 2;
}

// The sign test reads bit 31. This keeps black, 0x80000000, apart from an unset 0, which is white.
int32_t background_of_word(int32_t word) { return word < 0 ? (word & 0xFFFFFF) : 0xFFFFFF; }

int colour_bits_of(int byte) { return byte == 0 ? 24 : byte; }

int usable_colour_bits(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ? bits : 24;
}

double pixels_of_units(double units, double unit_factor, double scale, double dpi)
{
    if (scale == 0) return 0;
    // Units become millimetres, then inches, then pixels: 25400 units at factor 0.001 and scale
    // 100 are 0.254 mm, or 3 pixels at 300 dpi.
    return units * unit_factor / scale / 25.4 * dpi;
}

int units_of_pixels(double pixels, double dpi, double unit_factor, double scale)
{
    if (dpi == 0 || unit_factor == 0) return 0;
    const double v = pixels / dpi * 25.4 / unit_factor * scale;
    // The limit lies below the largest int, so the cast cannot overflow; NaN and infinity also end
    // as 0.
    if (!std::isfinite(v) || std::fabs(v) > 2.0e9) return 0;
    return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

double resolution_of_paste(int pixel_width, double scale, int width, double unit_factor)
{
    const double d = static_cast<double>(width) * unit_factor;
    return d == 0 ? 0 : pixel_width * scale * 25.4 / d;
}

ImagePathParts split_image_path(const std::string& path)
{
    ImagePathParts p;
    // The folder ends at the last separator that is not the trail byte of
    // a double-byte character.
    size_t cut = 0;
    // The scan runs forward because only the preceding bytes tell whether 0x5C is a separator or a
    // trail byte. A lead byte at the very end counts as a single character.
    for (size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if (image_rules_lead_byte(c) && i + 1 < path.size()) {
            ++i;
            continue;
        }
        // A colon counts only as a drive mark at index 1: "C:x.bmp" is cut at 2.
        if (c == '\\' || c == '/' || (c == ':' && i == 1)) cut = i + 1;
    }
    p.folder = path.substr(0, cut);
    const std::string file = path.substr(cut);
    const size_t dot = file.rfind('.');
    // A leading dot starts no extension, so ".png" is all base name and is_image_type returns
    // false for it.
    if (dot == std::string::npos || dot == 0) {
        p.base = file;
    } else {
        p.base = file.substr(0, dot);
        p.extension = file.substr(dot);
    }
    return p;
}

int image_type_of_extension(const std::string& extension, int fallback)
{
    for (int i = 0; i < kImageTypeCount; ++i)
        if (image_lower_equal(extension, kImageExtensions[i])) return i;
    return fallback;
}

bool is_image_type(const std::string& path) { return image_type_of_extension(split_image_path(path).extension, -1) >= 0; }

}  // namespace pageimage
