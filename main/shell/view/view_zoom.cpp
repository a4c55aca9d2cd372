#include "main/shell/view/view_zoom.h"

#include "main/host/drawing/current_drawing.h"
#include "main/host/state/host_state.h"
#include "main/host/view/view_services.h"

namespace {

// Header doubles 47, 48 and 49: the window stored with the drawing.
constexpr int kStoredLeft = 47;
constexpr int kStoredBottom = 48;
constexpr int kStoredRight = 49;

}  // namespace

int zoom_view_by_mode(int mode, double left, double bottom, double right, double top, int redraw)
{
    ZumenRecord* z = host_current_drawing();
    if (z != nullptr) {
        const double stored_left = z->header[kStoredLeft];
        const double stored_bottom = z->header[kStoredBottom];
        const double stored_right = z->header[kStoredRight];
        if (mode == 1) {
            host_set_view_window(z, left, bottom, right, top, 0);
        } else if (mode == 2 && stored_right - stored_left > 1.0) {
            // No top is stored: the window is fitted by its width.
            host_set_view_window(z, stored_left, stored_bottom, stored_right, stored_bottom, 0);
        } else {
            host_fit_view_to_drawing();
        }
    }
    if (redraw == 1) host_redraw_view();
    return 1;
}
