// Which drive letters name a folder here (see win_paths.h): "Z:" always,
// another letter only when a root was set for it.
#pragma once

namespace platform {

bool drive_has_root(char letter);

}  // namespace platform
