// Command icons: the picture of an icon button, cut from the page images
// of the pop-up menu (a page holds 20 buttons in 5 rows of 4).
#include "main/host/view/float_bar.h"
#include "main/host/state/host_neighbours.h"
#include "main/host/state/host_state.h"
#include "main/host/services/small_services.h"
#include "main/host/view/offscreen_bitmap.h"
#include "platform/gfx/device_context.h"

OffscreenBitmap* host_make_command_icon(OffscreenBitmap* bitmap, const char* name, int whole_cell,
                                        int index)
{
    Xproc* t = host_xproc();
    Xval* x = host_xval();
    if (index < 0) {
        const HostNeighbours& hooks = host_neighbours();
        index = name != nullptr && hooks.find_icon_button != nullptr ? hooks.find_icon_button(name)
                                                                     : -1;
    }
    const FloatBar* popup = x != nullptr ? x->popup_bar : nullptr;
    if (index <= 0 || popup == nullptr || t == nullptr || t->offscreen_create == nullptr) {
        if (t != nullptr && t->offscreen_free != nullptr) t->offscreen_free(bitmap);
        return nullptr;
    }
    const int page = index / 20;
    const int column = index % 20 % 4;
    const int row = index % 20 / 4;
    const int pitch = popup->button_pitch;
    int side = pitch + 1;
    int sx = page * popup->page_width + column * pitch;
    int sy = row * pitch;
    if (whole_cell == 0) {
        side = popup->button_image_size;
        sx += 2;
        sy += 2;
    }
    bitmap = t->offscreen_create(bitmap, side, side, 0, 0);
    if (bitmap != nullptr && bitmap->dc != nullptr && popup->image != nullptr &&
        popup->image->dc != nullptr)
        bitmap->dc->bit_blt(0, 0, side, side, popup->image->dc, sx, sy, platform::BLT_SRCCOPY);
    return bitmap;
}
