// The font families the window system offers, for the font lists of the
// text settings.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Family names as CP932 (names without a CP932 form are left out), in the
// window system's order.
std::vector<std::string> font_family_names();

// Whether a family (UTF-8) is installed.
bool font_family_installed(const std::string& utf8_family);

}  // namespace platform
