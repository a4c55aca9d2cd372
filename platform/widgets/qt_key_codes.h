// Windows virtual-key codes of the window system's keys: the codes the
// program's key tables, key assignments and Ctrl commands are written in.
#pragma once

namespace platform {

// The virtual-key code of a window-system key code (Qt::Key), 0 when the
// key has none.
int windows_vkey(int qt_key);

}  // namespace platform
