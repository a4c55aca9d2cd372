// The Windows face names that drawings and settings name ("ＭＳ Ｐ明朝",
// "ＭＳ ゴシック", "Arial" ...) and the installed families drawn for them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The family (UTF-8) drawn for a CP932 face name; a leading "@" is ignored.
// Unknown faces are passed on as they are (the window system then picks a
// replacement); an empty name gives the default proportional gothic.
std::string family_for_face(std::string_view cp932_face);

// The Windows faces a font list offers by the names drawings carry, with
// the family drawn for each, its pitch and whether it is a Japanese face.
struct WindowsFace {
    std::string face;    // CP932
    std::string family;  // UTF-8
    bool fixed = false;
    bool japanese = false;
};
std::vector<WindowsFace> windows_faces();

}  // namespace platform
