// A typed point or typed move becomes a point input (a left click at the
// computed world point):
//  "x,y"   relative to the base point (real units, y upwards);
//  "*x,y"  absolute, from the drawing's origin;
//  "/d,a"  polar: distance d at angle a degrees from the base point;
//  "n" and an arrow key: n units right, left, up or down of the base point;
//  "n" alone at a point prompt: n units from the base point towards the
//  pointer (the radius of a circle, the length of a line).
// An empty part reuses the value given last time.
#include <cmath>
#include <string>

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_messages.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/input/typed_commands.h"
#include "main/host/table/xval_fields.h"
#include "main/host/view/view_points.h"

namespace {
bool g_typed_point_taken = false;
}  // namespace

bool host_typed_point_taken() { return g_typed_point_taken; }
void host_forget_typed_point() { g_typed_point_taken = false; }

void host_handle_typed_control_key()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    x->typed_key_pending = 0;

    enum { RELATIVE, ABSOLUTE, POLAR } mode = RELATIVE;
    std::string text = xval_text(x->typed_text);
    double values[2];
    const int arrow = host_typed_arrow_key();
    if (arrow == 0) {
        if (!text.empty() && text[0] == '*') {
            mode = ABSOLUTE;
            text.erase(0, 1);
        } else if (!text.empty() && text[0] == '/') {
            mode = POLAR;
            text.erase(0, 1);
        }
        const size_t comma = text.find(',');
        if (comma == std::string::npos) {
            host_warning_sound();
            return;
        }
        const std::string parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
        for (int k = 0; k < 2; ++k)
            values[k] = parts[k].empty() ? x->typed_key_work[k] : host_evaluate_typed_value(parts[k].c_str());
    } else if (arrow == kTypedDistanceKey) {
        // The distance towards the pointer (to the right when the pointer
        // rests on the base point), as a relative point.
        const double d = host_evaluate_typed_value(text.c_str());
        const double dx = host_screen_to_world_x(x->cursor_x) - x->base_x;
        const double dy = x->base_y - host_screen_to_world_y(x->cursor_y);
        const double length = std::hypot(dx, dy);
        values[0] = length > 0 ? d * dx / length : d;
        values[1] = length > 0 ? d * dy / length : 0.0;
    } else {
        const double v = host_evaluate_typed_value(text.c_str());
        values[0] = arrow == 28 ? v : arrow == 29 ? -v : 0.0;
        values[1] = arrow == 30 ? v : arrow == 31 ? -v : 0.0;
    }
    x->rubber_x1 = x->typed_key_work[0] = values[0];
    x->rubber_y1 = x->typed_key_work[1] = values[1];

    const double u = z->plot_scale;
    switch (mode) {
    case RELATIVE:
        x->click_x = x->base_x + values[0] / u;
        x->click_y = x->base_y - values[1] / u;
        break;
    case ABSOLUTE:
        x->click_x = z->gentenx + values[0] / u;
        x->click_y = z->genteny - values[1] / u;
        break;
    case POLAR: {
        const double angle = values[1] * x->pi_value / 180.0;
        x->click_x = x->base_x + std::cos(angle) * values[0] / u;
        x->click_y = x->base_y - std::sin(angle) * values[0] / u;
        break;
    }
    }
    x->event_result = 1;
    x->event_x = -x->cursor_x;
    x->event_y = -x->cursor_y;
    x->input_result = 1;
    g_typed_point_taken = true;
    host_keep_typed_text();
    host_show_typed_text();
}
