// The window-system form of the file dialog (file_dialog.h): Qt's own
// (non-native) QFileDialog, so that it looks and behaves the same on every
// desktop and accepts a name that does not exist in open mode.
#pragma once

#include <memory>

#include "platform/system/file_dialog.h"

class QWidget;

namespace platform {

std::unique_ptr<FileDialogBackend> make_qt_file_dialog(QWidget* parent);

}  // namespace platform
