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
    bool fixed;          // fixed pitch
    bool japanese;       // a Japanese face (character set 128)
    bool listed;         // offered in the system font list under this name
};

constexpr FaceEntry kFaces[] = {
    {"ＭＳ 明朝", "IPAMincho", true, true, true},
    {"MS Mincho", "IPAMincho", true, true, false},
    {"ＭＳ Ｐ明朝", "IPAPMincho", false, true, true},
    {"MS PMincho", "IPAPMincho", false, true, false},
    {"ＭＳ ゴシック", "IPAGothic", true, true, true},
    {"MS Gothic", "IPAGothic", true, true, false},
    {"ＭＳ Ｐゴシック", "IPAPGothic", false, true, true},
    {"MS PGothic", "IPAPGothic", false, true, false},
    {"MS UI Gothic", "IPAPGothic", false, true, true},
    {"メイリオ", "IPAPGothic", false, true, true},
    {"Meiryo", "IPAPGothic", false, true, false},
    {"Arial", "Liberation Sans", false, false, true},
    {"Helvetica", "Liberation Sans", false, false, false},
    {"Times New Roman", "Liberation Serif", false, false, true},
    {"Courier New", "Liberation Mono", true, false, true},
    {"Courier", "Liberation Mono", true, false, false},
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

std::vector<WindowsFace> windows_faces()
{
    std::vector<WindowsFace> out;
    for (const auto& e : kFaces)
        if (e.listed) out.push_back(WindowsFace{utf8_to_cp932(e.face), e.family, e.fixed, e.japanese});
    return out;
}

}  // namespace platform
