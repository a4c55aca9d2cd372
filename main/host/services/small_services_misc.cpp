// Small host services: stepping a value by mouse button, the tablet test,
// the document title, and the transform that refuses to leave the 32-bit
// coordinate range.
#include <cmath>

#include "main/drawlib/search/gather_transforms.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/services/host_services.h"
#include "main/host/state/host_state.h"
#include "main/host/services/small_services.h"

#include "platform/widgets/tablet_context.h"

namespace {

HostDocumentTitleSink g_title_sink = nullptr;

}  // namespace

int host_step_by_button(double* value, double step)
{
    const Xval* x = host_xval();
    if (x == nullptr || value == nullptr || x->ctrl_held != 1) return 0;
    if (x->input_result == 1) {
        *value += step;
        return 1;
    }
    if (x->input_result == 2) {
        *value -= step;
        return 1;
    }
    return 0;
}

// Whether the window system knows a tablet.
int host_tablet_available() { return platform::tablet_present() ? 1 : 0; }

void host_set_document_title_sink(HostDocumentTitleSink sink) { g_title_sink = sink; }

void host_show_document_title(const char* path)
{
    if (g_title_sink != nullptr && path != nullptr) g_title_sink(path, 0);
}

void host_update_document_title(int add_to_recent)
{
    const ZumenRecord* z = host_current_drawing();
    if (g_title_sink == nullptr || host_xval() == nullptr || z == nullptr) return;
    g_title_sink(z->file_path, add_to_recent == 1 ? 1 : 0);
}

int host_transform_point_in_range(double x, double y, double base_x, double base_y,
                                  double scale_x, double scale_y, double angle, double new_x,
                                  double new_y)
{
    const double dx = (x - base_x) * scale_x;
    const double dy = (y - base_y) * scale_y;
    const double a = angle / 180.0 * host_pi_value();
    const double tx = std::cos(a) * dx + std::sin(a) * dy + new_x;
    const double ty = -std::sin(a) * dx + std::cos(a) * dy + new_y;
    auto in_range = [](double v) { return v >= -2147483648.0 && v <= 2147483647.0; };
    return in_range(tx) && in_range(ty) ? 1 : 0;
}

int host_transform_primitives_checked(ZumenRecord* z, int start, double base_x, double base_y,
                                      double new_x, double new_y, double scale_x, double scale_y,
                                      double angle, double x1, double y1, double x2, double y2)
{
    const double corners[4][2] = {{x1, y1}, {x1, y2}, {x2, y1}, {x2, y2}};
    for (const auto& c : corners)
        if (host_transform_point_in_range(c[0], c[1], base_x, base_y, scale_x, scale_y, angle,
                                          new_x, new_y) == 0)
            return 0;
    return xtov_henkei(z, start, base_x, base_y, scale_x, scale_y, angle, new_x - base_x,
                       new_y - base_y, 1);
}
