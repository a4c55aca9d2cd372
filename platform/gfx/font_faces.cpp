// The one table from the Windows faces drawings name to installed families.
// The Japanese faces go to the IPA fonts (proportional to proportional,
// fixed-pitch to fixed-pitch); the Latin ones to their metric-compatible
// Liberation stand-ins.
#include "platform/gfx/font_faces.h"

#include <cctype>

#include "platform/text/cp932.h"

namespace platform {

namespace {

struct FaceEntry {
    const char* face;    // UTF-8, compared ignoring ASCII case
    const char* family;  // installed family
};

constexpr FaceEntry kFaces[] = {
    {"ＭＳ 明朝", "IPAMincho"},
    {"MS Mincho", "IPAMincho"},
    {"ＭＳ Ｐ明朝", "IPAPMincho"},
    {"MS PMincho", "IPAPMincho"},
    {"ＭＳ ゴシック", "IPAGothic"},
    {"MS Gothic", "IPAGothic"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"},
    {"MS PGothic", "IPAPGothic"},
    {"MS UI Gothic", "IPAPGothic"},
    {"メイリオ", "IPAPGothic"},
    {"Meiryo", "IPAPGothic"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
};

constexpr const char* kDefaultFamily = "IPAPGothic";

bool same_ignoring_ascii_case(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string family_for_face(std::string_view cp932_face)
{
    if (!cp932_face.empty() && cp932_face[0] == '@') cp932_face.remove_prefix(1);
    while (!cp932_face.empty() && cp932_face.back() == ' ') cp932_face.remove_suffix(1);
    if (cp932_face.empty()) return kDefaultFamily;
    const std::string utf8 = cp932_to_utf8(cp932_face);
    for (const auto& e : kFaces)
        if (same_ignoring_ascii_case(utf8, e.face)) return e.family;
    return utf8;
}

}  // namespace platform
