// The setup programs' pictures, drawn from our own shapes: the wizard's
// side picture, the four pictures of the copy (a house drawn in four
// steps) and the program's icon, which the wizard installs for the desktop.
#pragma once

#include <string>

class QImage;

namespace platform {

enum class SetupPicture { Side, Copy1, Copy2, Copy3, Copy4, Icon };

QImage setup_picture(SetupPicture which, int width, int height);
// The icon as a PNG file of size x size pixels; false when it cannot be
// written.
bool write_setup_icon_png(const std::string& posix_path, int size);

}  // namespace platform
