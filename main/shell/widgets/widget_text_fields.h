// Clicking a text-field widget: its caption is typed in the edit box over
// it, or, where the click opens the calculator, computed with the number
// calculator.
#pragma once

#include "main/host/table/panel_records.h"

void widget_edit_text_field(Widget* widget, int screen_x, int screen_y);
