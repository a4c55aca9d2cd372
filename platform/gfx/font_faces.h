// The Windows face names that drawings and settings name ("ＭＳ Ｐ明朝",
// "ＭＳ ゴシック", "Arial" ...) and the installed families drawn for them.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The family (UTF-8) drawn for a CP932 face name; a leading "@" is ignored.
// Unknown faces are passed on as they are (the window system then picks a
// replacement); an empty name gives the default proportional gothic.
std::string family_for_face(std::string_view cp932_face);

}  // namespace platform
