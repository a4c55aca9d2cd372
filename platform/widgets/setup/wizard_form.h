// The install wizard's window on Qt: 700 x 390 pixels of client area, the
// side picture on the left and the controls of the five pages, behind
// platform::WizardView.
#pragma once

#include <memory>

#include "platform/widgets/setup/wizard_view.h"

class QWidget;

namespace platform {

std::unique_ptr<WizardView> make_wizard_form();
// The form's widget (for tests that drive it with QTest), or null.
QWidget* wizard_form_widget(WizardView& view);
// The widget of one control of the form, or null.
QWidget* wizard_form_control(WizardView& view, int control);

}  // namespace platform
