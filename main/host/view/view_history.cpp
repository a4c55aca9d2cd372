// The history of the last ten view windows: every repaint records the
// window (unless it equals the current entry or a history step repaints),
// and the user steps back and forth through it.
#include "main/drawlib/primitives/primitive_words.h"
#include "main/base/basic_utils.h"
#include "main/host/drawing/current_drawing.h"
#include "main/host/view/float_bar.h"
#include "main/host/state/host_state.h"
#include "main/host/view/view_services.h"

namespace {

constexpr int kViewHistoryLast = 9;

}  // namespace

void host_push_view_history()
{
    Xval* x = host_xval();
    ZumenRecord* z = host_current_drawing();
    if (x == nullptr || z == nullptr) return;
    // The history holds whole numbers, so the window is truncated before it is compared; two
    // windows that differ only in their fractions count as the same.
    const int32_t v[4] = {pw::trunc_clamped(z->dwxmin), pw::trunc_clamped(z->dwymin),
                          pw::trunc_clamped(z->dwxmax), pw::trunc_clamped(z->dwymax)};
    int i = x->view_history_index;
    // An index outside the ten entries restarts at 0 instead of reaching beyond the arrays.
    if (i < 0 || i > kViewHistoryLast) i = 0;
    if (x->view_history_x1[i] == v[0] && x->view_history_y1[i] == v[1] &&
        x->view_history_x2[i] == v[2] && x->view_history_y2[i] == v[3])
        return;
    if (x->view_history_stepping == 1) return;
    // The index moves first and wraps from 9 to 0, so a full history overwrites its oldest entry.
    i = host_step_index(i, 1.0, 0, kViewHistoryLast);
    x->view_history_index = i;
    x->view_history_x1[i] = v[0];
    x->view_history_y1[i] = v[1];
    x->view_history_x2[i] = v[2];
    x->view_history_y2[i] = v[3];
}

void host_step_view_history(double direction)
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    int i = x->view_history_index;
    if (i < 0 || i > kViewHistoryLast) i = 0;
    if (direction < 0.0)
        i = host_step_index(i, -1.0, 0, kViewHistoryLast);
    else if (direction > 0.0)
        i = host_step_index(i, 1.0, 0, kViewHistoryLast);
    x->view_history_index = i;
    host_set_view_window(host_current_drawing(), x->view_history_x1[i], x->view_history_y1[i],
                         x->view_history_x2[i], x->view_history_y2[i], 5);
    // host_redraw_view pushes the window it shows. The flag makes that push return even if the
    // window differs from the stored entry, and it has to be lowered afterwards or recording would
    // stop.
    x->view_history_stepping = 1;
    host_redraw_view();
    x->view_history_stepping = 0;
}

void host_view_history_by_button()
{
    Xval* x = host_xval();
    if (x == nullptr) return;
    if (x->popup_bar != nullptr) x->popup_bar->shown = 1;
    // Input 1 gives -0.5 (back), 2 gives 0.5 (forward), and 0 gives -1.5, also back.
    host_step_view_history(x->input_result - 1.5);
}
