/*
 * Takes a new caption for a text field from the calculator or the edit box; redrawing is left to
 * the caller.
 */
#include "main/shell/widgets/widget_text_fields.h"

#include "main/base/basic_utils.h"
#include "main/base/host_strings.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/shell/panels/panel_poll.h"
#include "main/shell/values/calculator.h"
#include "main/shell/values/value_input.h"

void widget_edit_text_field(Widget* w, int sx, int sy)
{
    Xval* x = host_xval();
    if (x == nullptr || w == nullptr) return;
    if (click_opens_calculator() == 1) {
        const double start = host_parse_number(w->caption);
        const double result = calculator_run(start, nullptr, sx, sy);
        char text[512];
        w->caption = host_string_assign(w->caption, host_format_number_into(result, 1, text), nullptr, 0);
        return;
    }
    // The edit box runs with the second input mode in the first slot; the third moves into the
    // second slot after the box has returned.
    x->input_modes[0] = x->input_modes[1];
    char* text = host_string_assign(nullptr, w->caption != nullptr ? w->caption : "", nullptr, 0);
    char* result = input_text_in_edit_box(text, sx, sy, w->width, w->height);
    // A null result leaves the caption as it was; otherwise the text is copied and the result
    // freed here.
    if (result != nullptr) {
        w->caption = host_string_assign(w->caption, result, nullptr, 0);
        host_string_free(result);
    }
    x->input_modes[1] = x->input_modes[2];
}
