// The installation folder the user types, put right: the wizard installs
// only into a folder text this accepts as it stands.
#pragma once

#include <string>

namespace wizard {

inline constexpr const char* kProductFolder = "Quorvel-CAD";

// ~/.local/opt/Quorvel-CAD/ with the home folder written out.
std::string DefaultInstallPath(const std::string& home);

// Works on the text in place until it is an absolute POSIX folder ending
// in "/": "~/" is written out; an empty or relative text becomes the
// default; "/" becomes "/Quorvel-CAD/"; "//" at the end becomes "/"; a
// text without a final "/" gets one.  Returns true when nothing had to be
// changed.  The parent is everything up to and including the second-to-
// last "/", the name what lies between the last two.
bool NormalizeInstallPath(std::string& text, std::string& parent, std::string& name, const std::string& home);

}  // namespace wizard
