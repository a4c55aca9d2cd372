// The window-system forms of the edit box and the colour dialog: a
// one-line QLineEdit child of the view, and QColorDialog.
#pragma once

#include <memory>

#include "platform/system/color_dialog.h"
#include "platform/system/edit_box.h"

class QWidget;

namespace platform {

std::unique_ptr<EditBoxBackend> make_qt_edit_boxes(QWidget* parent);
std::unique_ptr<ColorDialogBackend> make_qt_color_dialog(QWidget* parent);

}  // namespace platform
